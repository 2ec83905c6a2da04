#pragma once
// What must hold of any file the program is given, as the fuzz targets and
// the seeds' test ask it: each check takes the bytes of one file and
// answers empty when every property holds, else what broke.
//
// - A project file (.V5X/.L5X): refused by the open with its reason, or
//   opened; an opened file saves (the save's read-back included), its saved
//   file opens again and saves to the same bytes.
// - An .RSL text project: imported as File > Open imports it; the imported
//   project saves, and its saved file opens again and saves to the same
//   bytes.
// - A component file (a data type or Add-On Instruction export): read by
//   the import and merged into a small project, or refused with its
//   reason; a project that took it saves, and its saved file opens again and
//   saves to the same bytes.
//
// Every message box is answered with OK, every question with its first
// answer, and nothing waits for a window.

#include <QByteArray>
#include <QString>

namespace varnholt::fuzz {

[[nodiscard]] QString checkProjectFile(const QByteArray &bytes);
[[nodiscard]] QString checkRslFile(const QByteArray &bytes);
[[nodiscard]] QString checkComponentFile(const QByteArray &bytes);

} // namespace varnholt::fuzz
