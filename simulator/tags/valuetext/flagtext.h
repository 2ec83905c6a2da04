#pragma once
// The one reading of a yes/no field: the flags a project or component file
// holds in its attributes (Required, Visible, ExecutePrescan, Constant ...)
// and the flags of the tables they are read into, which hold "true" or
// "false".

#include <QString>
#include <QStringView>

#include <optional>

namespace varnholt {

// "true" or "false" in any letter case, or a plain number (any but 0 is
// true), blanks around it allowed. Nothing for any other text.
[[nodiscard]] std::optional<bool> readFlagText(QStringView text);

// The flag as the tables hold it: "true" or "false".
[[nodiscard]] QString flagText(bool on);

// readFlagText, with a text that reads as no flag counted as "false".
[[nodiscard]] inline bool isFlagSet(QStringView text) { return readFlagText(text).value_or(false); }

// The text of a flag field as the tables keep it: "true" or "false" for any
// text that reads as a flag, the text itself otherwise.
[[nodiscard]] QString flagInTableForm(const QString &text);

} // namespace varnholt
