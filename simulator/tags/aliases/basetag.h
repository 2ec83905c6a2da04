#pragma once
// The base path of a tag path: the path with its root tag replaced by the
// root's base tag, as stored in the tag database (BaseTag0).

#include "platform/db/database.h"

#include <QString>

namespace varnholt {

// A tag path cut into its root tag and the rest: the root ends at the first
// "." or "[" (no tag name holds either, however many member levels follow);
// a "(C)" of the root is dropped and remembered.
struct TagPathSplit {
    QString root;
    QString rest; // from the first "." or "[" on
    bool controllerMark = false;
};
TagPathSplit splitTagPath(const QString &tag);

// "U(C).PRE" becomes "U.PRE(C)": the mark goes to the end of the path.
QString moveControllerMark(const QString &path);

// The path of tag in its base tag: the root's BaseTag0 and the rest, or the
// path itself (without a "(C)" of its root) when the root has no base tag;
// the empty text when the root is no base tag. The root is looked up in the
// alias's scope first, then in controller scope; a "(C)" asks for the
// controller's tag. A database failure comes back in status.
QString FindBaseTagC(platform::db::Database &db, const QString &tag, const QString &aliasScope,
                     platform::db::Status *status = nullptr);

} // namespace varnholt
