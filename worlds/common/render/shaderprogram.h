#pragma once
// A shader program from a vertex and a fragment stage, as every renderer of
// the worlds builds its own.

#include <QOpenGLFunctions_3_3_Core>
#include <QString>

namespace worlds {

// The two stages compiled and linked. 0 when a stage does not compile (the
// compiler's log in error) or the two do not link (linkFailure in error);
// nothing is left behind then.
[[nodiscard]] unsigned buildShaderProgram(QOpenGLFunctions_3_3_Core &gl, const char *vertexSource,
                                          const char *fragmentSource, const QString &linkFailure, QString &error);

} // namespace worlds
