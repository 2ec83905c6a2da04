#pragma once
// The chapters of a written guide as its PDF's outline, so a PDF viewer
// (the simulator's document view, or the desktop's) lists them beside the
// pages and goes to one on a click. The PDF writer has no outline of its
// own; the outline is added to the written file as an update at its end,
// which every reader of the format applies over the first version.

#include <QString>
#include <QStringList>

#include <vector>

namespace guides {

// Adds titles[i] at page pages[i] (from 1) to the PDF file at path as its
// outline. The fault (naming the file), or empty. A file that already has
// an outline, or a page out of the file's range, is refused.
[[nodiscard]] QString addOutline(const QString &path, const QStringList &titles, const std::vector<int> &pages);

} // namespace guides
