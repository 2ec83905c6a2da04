#pragma once
// The words a student reads on a section's page, taken from the course
// source (viewer/course/chNN/sMM.md): the page title, paragraphs, headings,
// lists, tables, notes, pictures' captions and drawn rungs, with their
// markup marks and link targets left out, and the narration (heard, not
// read), the figure videos' scripts and the rungs' tag lines left out too.
// The bank checker holds the keyed options to these words.

#include <QList>
#include <QString>
#include <QStringList>

namespace quiz {

// The course-source file of section "N-M": <course>/chNN/sMM.md; empty
// when the reference is not a chapter and section number.
QString sectionPageFile(const QString &courseSource, const QString &section);

// The words of a text, in reading order and lower case: every run of
// letters and digits, so that marks, blanks and line breaks between words
// make no difference.
QStringList readingWords(const QString &text);

// The words of a section file as the student reads its pages.
QStringList pageWords(const QString &markdown);

// The words of a section file that join an initial to a word with a
// hyphen ("E-stop"), in lower case.
QStringList pageInitialWords(const QString &markdown);

// The sentences of a section file as the student reads its pages, each as
// its words: a paragraph, heading, list item or table row ends one too.
QList<QStringList> pageSentences(const QString &markdown);

// Whether the phrase's words stand on the page together and in order.
bool standsOnPage(const QStringList &phrase, const QStringList &page);

} // namespace quiz
