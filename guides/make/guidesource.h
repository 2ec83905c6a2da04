#pragma once
// The source of a guide of the Help menu: a plain text of chapters,
// sections, paragraphs, lists, pictures of the program and example rungs,
// read into blocks the guide build turns into pages.
//
//   title: Varnholt User Guide             the guide's title (first line)
//   # The window                           a chapter: a new page
//   ## The organizer                       a section of the chapter
//   ## instruction XIC                     the section of one instruction
//   Text of a paragraph, **bold** and `code`, lines joined up to a blank line.
//   - a bullet                             1. a numbered step
//   ![The main window](screen:window)      a picture the screenshot tools take
//   @notrun                                the list of instructions the scan does not run
//   ```rung Start runs the motor           an example rung, scanned on the engine
//   tag: Start BOOL 1                      a tag and its start value (a timer's preset)
//   set: Local:1:I.Data.0 1                a value written before the first scan
//   at: 600 Local:1:I.Data.0 0             a value written at a time of the run, ms
//   run: 2000                              how long the rung is scanned (ms; 1000 when not given)
//   gives: Motor 1                         a value the text claims: the tag holds it after the run
//   comment: The motor                     the comment of the next rung
//   routine: Lamp_Sub                      the rungs below belong to this subroutine
//   XIC(Start)OTE(Motor);                  a rung
//   ```
//
// Blank lines end a paragraph or list; a remark of the writer, from a line
// starting with "<!--" to the line holding "-->", is skipped.

#include "viewer/course/pictures/rungpictures.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace guides {

// A value the guide claims an example gives: the tag (or member, bit,
// element) reads it at the end of the run; line is the source line.
struct ClaimedValue {
    QString tag;
    QString value;
    int line = 0;
};

struct RungExample {
    QString caption;
    std::vector<course::TagSpec> tags;
    std::vector<course::RungSpec> rungs;
    std::vector<course::VideoEvent> events; // in time order
    int runMs = 1000;
    std::vector<ClaimedValue> gives;
};

struct Block {
    enum class Kind { Paragraph, Bullets, Steps, Picture, Rung, NotRun };
    Kind kind = Kind::Paragraph;
    int line = 0;       // where it begins in the source
    QStringList items;  // a paragraph's one text, a list's items
    QString picture;    // a picture's screen name
    QString caption;    // a picture's caption
    RungExample rung;
};

struct Section {
    int level = 1;     // 1: a chapter, 2: a section of one
    int line = 0;
    QString title;
    QString mnemonic;  // an instruction's section: its mnemonic
    std::vector<Block> blocks;
};

struct GuideSource {
    QString title;
    std::vector<Section> sections;
};

struct [[nodiscard]] SourceRead {
    GuideSource guide;
    QStringList faults; // "<origin>:<line>: <fault>", one each
    bool ok() const { return faults.isEmpty(); }
};

// origin names the source in each fault ("userguide/guide.md").
SourceRead readGuideSource(const QString &text, const QString &origin);

} // namespace guides
