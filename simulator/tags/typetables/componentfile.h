#pragma once
// What every reader of a component or project file shares: the header
// fields of the root and of the Controller element, the refusal box of an
// import, the Use="Context" test of a section, and the open dialog of the
// Import commands.
#include "platform/xml/xmldocument.h"
#include "simulator/state/projectheader.h"

#include <QString>

#include <optional>

class QWidget;

namespace varnholt {

// The file's date text ("Thu Dec 17 22:13:14 2026") as the header keeps it;
// a text that is no date in that or the ISO form is kept as it stands.
[[nodiscard]] QString l5xDate(const QString &text);

// The header fields the root element (SchemaRevision … ExportOptions) and
// the Controller element (Use … InhibitAutomaticFirmwareUpdate) carry;
// attributes the header has no field for are passed over.
void readRootHeader(ProjectHeaderRecord &header, const platform::xml::Node &root);
void readControllerHeader(ProjectHeaderRecord &header, const platform::xml::Node &controller);

// The section's Use attribute (its name in any case) is "Context" or absent.
[[nodiscard]] bool isContextUse(const platform::xml::Node &section);

// "Failed to import file '<name>'." and the reason, through the dialog
// provider; targetType: the refusal of a file of another kind, whose Help
// explains the mismatch.
void tellImportRefusal(const QString &path, const QString &reason, QWidget *owner, bool targetType);

// The Import commands read a file as a component export when its name
// (not its folder) holds ".V5X" or ".L5X" anywhere, in any letter case:
// "Valve.L5X", "valve.l5x.bak".
[[nodiscard]] bool isImportFileName(const QString &path);
// The refusal of a file whose name holds neither, with its reason; its Help
// explains the file names an import reads.
void tellImportNameRefusal(const QString &path, QWidget *owner);

// The Import commands' open dialog over folder; the chosen path, or nothing
// when the student cancelled.
[[nodiscard]] std::optional<QString> chooseComponentFile(const QString &title, const QString &folder,
                                                         QWidget *owner);

} // namespace varnholt
