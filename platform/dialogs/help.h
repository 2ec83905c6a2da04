#pragma once
// Help topics. Callers name topics of compiled help files ("RU5000.chm");
// there is no viewer for those here. A topic is shown (in the help window,
// helpwindow.h) when the program folder holds it as HTML, unpacked under
// help/<help file name without extension>/; otherwise the student is told
// which topic was asked for and where it was looked for.

#include <QString>

namespace platform {

struct HelpTarget {
    QString path;    // the HTML file to open; empty when there is none
    QString message; // what to tell the student when there is no file
};

// topic is a page of the help file ("Tags.htm", "html/Alias.htm"); without
// one the page is the help file's "index.htm" or "index.html". A topic that
// climbs out of the help folder or is absolute is never opened.
// The entry of folder named name when letter case is ignored (an exact
// match first); empty when there is none.
QString entryIgnoringCase(const QString &folder, const QString &name);

HelpTarget resolveHelp(const QString &programFolder, const QString &helpFile, const QString &topic, int context);

// A document of the program folder by its plain file name (no folders),
// matched ignoring letter case; the message names the missing file.
HelpTarget resolveDocument(const QString &programFolder, const QString &fileName);

} // namespace platform
