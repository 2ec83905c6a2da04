#pragma once
// A test source file's own path, for finding the fixtures beside it. The
// compiler may be handed relative paths (a compiler cache shared between
// checkouts rewrites them so), and then __FILE__ is relative to the build
// folder, not to the folder a test runs in.

#include <QFileInfo>

namespace testsupport {

[[nodiscard]] QFileInfo sourceFile(const char *file);

} // namespace testsupport
