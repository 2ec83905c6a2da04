#pragma once
// Moves the rows below a base tag (levels 1 to 5) from its old name to a new
// one after the caller renamed the base row. The rows chosen are those whose
// root is the old name in the scope shown, and the rows of a pending cut (in
// any scope); in each of them the old name is exchanged where it stands as
// the base tag's name: at the start of a column or after a blank, followed by
// ".", "[", a blank or the end. Other occurrences (inside a member name or a
// longer tag name) stay. All levels move in one transaction: a failure leaves
// every row as it was and is returned.

#include "platform/db/database.h"

#include <QString>

namespace varnholt {

// What the Edit Tags view hands over.
struct RenameRequest {
    QString PrevName;       // the old name; empty: nothing to move
    QString AliasNameToSet; // the temporary alias name while a new alias has no name yet
    QString NameToSet;      // the new name
};

// May set request.PrevName to the temporary alias name (the rows of a new
// alias were built under it).
platform::db::Status SetName(platform::db::Database &db, const QString &scope, RenameRequest &request);

// text with every base-name occurrence of from exchanged for to, trimmed.
QString exchangeBaseName(const QString &text, const QString &from, const QString &to);

} // namespace varnholt
