#pragma once
// What a course page's name says: its family, the caption and module number
// it gives the window, the sized page an entry page forwards to, and the
// media a video or narration link plays. Pure functions of the name.

#include <QString>

#include <optional>

namespace morvend {

enum class PageFamily {
    Video,          // "title.mv2", "fig…", "ttv…"
    Narration,      // "v…"
    Module,         // "mod…"
    Objectives,     // "obj…"
    Search,         // "search.mv2"
    Index,          // "index.mv2"
    History,        // "hist.mv2"
    Contents,       // "plca.mv2" to "plcg.mv2"
    ContentsReturn, // "plccra.mv2" to "plccrg.mv2"
    Entry,          // one of the 38 entry pages
    Other,
};

PageFamily pageFamily(const QString &page);

struct Caption {
    QString text;                 // "Morvend - Module 5" or "Morvend"
    std::optional<int> moduleNo;  // the module the page belongs to
};
Caption pageCaption(const QString &page);

// The sized page an entry page forwards to, without its letter ("mod05").
std::optional<QString> entryTarget(const QString &page);

struct MediaRequest {
    bool video = false;
    QString path; // relative to the course base
};
// What a video or narration link page plays; nothing for other pages.
std::optional<MediaRequest> mediaFor(const QString &page);

} // namespace morvend
