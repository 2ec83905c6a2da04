/*
 * Compiles the two sources one after the other and links them into a program; each failure puts
 * its reason in error, deletes the GL objects made so far and returns 0.
 */
#include "worlds/common/render/shaderprogram.h"

#include <array>

namespace worlds {

unsigned buildShaderProgram(QOpenGLFunctions_3_3_Core &gl, const char *vertexSource, const char *fragmentSource,
                            const QString &linkFailure, QString &error)
{
    auto stage = [&gl, &error](GLenum type, const char *source) -> unsigned {
        const unsigned shader = gl.glCreateShader(type);
        gl.glShaderSource(shader, 1, &source, nullptr);
        gl.glCompileShader(shader);
        GLint ok = 0;
        gl.glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            std::array<char, 1024> log{};
            gl.glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
            error = QString::fromLatin1(log.data());
            gl.glDeleteShader(shader);
            return 0;
        }
        return shader;
    };
    const unsigned vs = stage(GL_VERTEX_SHADER, vertexSource);
    // The fragment stage is tried only when the vertex stage compiled, so error keeps the first
    // failing stage's log and fs is 0 if either failed.
    const unsigned fs = vs ? stage(GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!fs) {
        if (vs)
            gl.glDeleteShader(vs);
        return 0;
    }
    const unsigned program = gl.glCreateProgram();
    gl.glAttachShader(program, vs);
    gl.glAttachShader(program, fs);
    gl.glLinkProgram(program);
    // GL keeps a deleted shader for as long as it is attached to a program, so both can go before
    // the link result is known.
    gl.glDeleteShader(vs);
    gl.glDeleteShader(fs);
    GLint linked = 0;
    gl.glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        error = linkFailure;
        gl.glDeleteProgram(program);
        return 0;
    }
    return program;
}

} // namespace worlds
