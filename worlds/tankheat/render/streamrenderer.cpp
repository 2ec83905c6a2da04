#include "worlds/tankheat/render/streamrenderer.h"

#include "worlds/common/render/shaderprogram.h"

#include "platform/clock/clock.h"
#include "worlds/common/scene/texturefile.h"
#include "worlds/common/scene/transforms.h"

#include <QOpenGLContext>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace worlds::tankheat {

namespace {

// 12 bytes a point: its place. Every droplet takes the droplet picture's
// own colours, so a point carries no colour of its own: the driver sets up
// no colour for each of the thousands of points a frame.
struct PointVertex {
    float x, y, z;
};
static_assert(sizeof(PointVertex) == 12);

const char *const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
uniform mat4 worldView;
uniform mat4 projection;
uniform float pointScale;
void main()
{
    vec4 eye = worldView * vec4(position, 1.0);
    vec4 clip = projection * eye;
    gl_Position = vec4(clip.x, clip.y, 2.0 * clip.z - clip.w, clip.w);
    gl_PointSize = max(1.0, pointScale / max(length(eye.xyz), 0.001));
}
)";

const char *const kFragmentShader = R"(#version 330 core
uniform sampler2D droplet;
out vec4 colour;
void main()
{
    colour = texture(droplet, gl_PointCoord);
}
)";

} // namespace

Mat4 blueStreamPlace() { return translation(-28, -40, 600) * lookAtLH({0, 0, -25}, {0, 0, 0}, {0, 1, 0}); }

Mat4 yellowStreamPlace() { return translation(77, -40, 600) * lookAtLH({0, 0, -25}, {0, 0, 0}, {0, 1, 0}); }

StreamRenderer::StreamRenderer() = default;

StreamRenderer::~StreamRenderer()
{
    if (!m_gl || !QOpenGLContext::currentContext())
        return;
    for (const auto &t : m_textures)
        m_gl->glDeleteTextures(1, &t.second);
    m_gl->glDeleteBuffers(1, &m_vbo);
    m_gl->glDeleteVertexArrays(1, &m_vao);
    m_gl->glDeleteProgram(m_program);
}

bool StreamRenderer::initialize(QOpenGLFunctions_3_3_Core &gl)
{
    m_program = buildShaderProgram(gl, kVertexShader, kFragmentShader,
                                   QStringLiteral("the streams' shaders do not link"), m_error);
    if (m_program == 0)
        return false;
    m_gl = &gl;
    m_worldViewAt = gl.glGetUniformLocation(m_program, "worldView");
    m_projectionAt = gl.glGetUniformLocation(m_program, "projection");
    m_pointScaleAt = gl.glGetUniformLocation(m_program, "pointScale");
    m_dropletAt = gl.glGetUniformLocation(m_program, "droplet");
    gl.glGenVertexArrays(1, &m_vao);
    gl.glBindVertexArray(m_vao);
    gl.glGenBuffers(1, &m_vbo);
    gl.glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    gl.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(ParticleStream::kBufferSize * sizeof(PointVertex)), nullptr,
                    GL_STREAM_DRAW);
    gl.glEnableVertexAttribArray(0);
    gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(PointVertex), nullptr);
    gl.glBindVertexArray(0);
    return true;
}

unsigned StreamRenderer::texture(QOpenGLFunctions_3_3_Core &gl, const QImage &droplet)
{
    for (const auto &t : m_textures)
        if (t.first == droplet.cacheKey())
            return t.second;
    const QImage image = droplet.convertToFormat(QImage::Format_RGBA8888);
    unsigned id = 0;
    gl.glGenTextures(1, &id);
    gl.glBindTexture(GL_TEXTURE_2D, id);
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                    image.constBits());
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    m_textures.emplace_back(droplet.cacheKey(), id);
    return id;
}

void StreamRenderer::draw(QOpenGLFunctions_3_3_Core &gl, ParticleStream &stream, const QImage &droplet,
                          const Mat4 &place, const Mat4 &view, const Mat4 &projection, QSize size)
{
    m_lastDraws.clear();
    if (m_failed)
        return;
    if (!m_gl && !initialize(gl)) {
        m_failed = true;
        std::fprintf(stderr, "tankheat: the liquid streams cannot be drawn here (%s)\n", qPrintable(m_error));
        return;
    }
    // The points of this frame, newest first as the batches take them, in
    // storage kept from frame to frame (thousands of points a frame).
    std::vector<float> &points = m_points;
    points.resize(std::size_t(stream.liveCount()) * 3);
    float *at = points.data();
    stream.forEachLive([&at](const Particle &p) {
        at[0] = p.position.x;
        at[1] = p.position.y;
        at[2] = p.position.z;
        at += 3;
    });

    gl.glUseProgram(m_program);
    const Mat4 worldView = place * view;
    gl.glUniformMatrix4fv(m_worldViewAt, 1, GL_FALSE, &worldView.m[0][0]);
    gl.glUniformMatrix4fv(m_projectionAt, 1, GL_FALSE, &projection.m[0][0]);
    gl.glUniform1f(m_pointScaleAt, float(size.height()) * stream.pointSize);
    gl.glUniform1i(m_dropletAt, 0);
    gl.glActiveTexture(GL_TEXTURE0);
    gl.glBindTexture(GL_TEXTURE_2D, texture(gl, droplet));
    gl.glEnable(GL_PROGRAM_POINT_SIZE);
    gl.glEnable(GL_BLEND);
    gl.glBlendEquation(GL_FUNC_ADD);
    gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.glEnable(GL_DEPTH_TEST);
    gl.glDepthMask(GL_FALSE);
    gl.glBindVertexArray(m_vao);
    gl.glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    std::size_t next = 0;
    for (const PointBatch &b : stream.planBatches()) {
        // A wrapped ring starts on fresh storage, so no draw still reading
        // the old points waits for this write.
        if (b.discard)
            gl.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(ParticleStream::kBufferSize * sizeof(PointVertex)), nullptr,
                            GL_STREAM_DRAW);
        gl.glBufferSubData(GL_ARRAY_BUFFER, GLintptr(b.offset * sizeof(PointVertex)),
                           GLsizeiptr(b.count * sizeof(PointVertex)), points.data() + next * 3);
        gl.glDrawArrays(GL_POINTS, GLint(b.offset), GLsizei(b.count));
        m_lastDraws.push_back(b.count);
        next += b.count;
    }
    gl.glBindVertexArray(0);
    gl.glDepthMask(GL_TRUE);
    gl.glDisable(GL_BLEND);
    gl.glDisable(GL_PROGRAM_POINT_SIZE);
    gl.glUseProgram(0);
}

} // namespace worlds::tankheat



namespace worlds::tankheat {

namespace {

// The picture of a stream's texture file; without one, its droplets take
// the stream's own colour, opaque white.
QImage dropletPicture(const ParticleStream &stream, const char *which, const QString &folder, QStringList &errors)
{
    TextureFile read = readTextureFile(folder, stream.textureFile());
    if (read.ok())
        return read.image;
    errors << QStringLiteral("the %1 stream's droplets are drawn without their texture (%2)")
                  .arg(QLatin1String(which), read.error);
    std::fprintf(stderr, "tankheat: %s\n", qPrintable(errors.back()));
    QImage plain(1, 1, QImage::Format_ARGB32);
    plain.fill(Qt::white);
    return plain;
}

} // namespace

TankStreamOverlay::TankStreamOverlay(TankStreams &streams, const BatchTank &tank, const QString &textureFolder)
    : m_streams(streams), m_tank(tank)
{
    m_blue = dropletPicture(streams.blue, "blue", textureFolder, m_textureErrors);
    m_yellow = dropletPicture(streams.yellow, "yellow", textureFolder, m_textureErrors);
}

void TankStreamOverlay::advance()
{
    m_streams.advance(m_tank.BlueFlowing, m_tank.YellowFlowing, platform::clock().ticks());
}

namespace {

// The box round sprites, its edges as a rectangle's union would give them.
struct SpriteBounds {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
};

// The pixels stream's sprites cover, joined to area, as the stream's vertex
// stage places and sizes them; false when one lies at or behind the eye.
bool spriteArea(const ParticleStream &stream, const Mat4 &place, const Mat4 &view, const Mat4 &projection,
                QSize size, SpriteBounds &area)
{
    const Mat4 worldView = place * view;
    const float scale = float(size.height()) * stream.pointSize;
    const float width = float(size.width()), height = float(size.height());
    bool inFront = true;
    // Thousands of droplets a frame: their edges are kept as plain numbers,
    // a rectangle made and joined for each cost more than placing it.
    double left = area.left, top = area.top, right = area.right, bottom = area.bottom;
    bool any = area.any;
    stream.forEachLive([&](const Particle &p) {
        if (!inFront)
            return;
        const Vec4 eye = transform({p.position.x, p.position.y, p.position.z, 1}, worldView);
        const Vec4 clip = transform(eye, projection);
        if (!(clip[3] > 1e-6f)) {
            inFront = false;
            return;
        }
        const float side =
            std::max(1.0f, scale / std::max(std::sqrt(eye[0] * eye[0] + eye[1] * eye[1] + eye[2] * eye[2]), 0.001f));
        const float x = (clip[0] / clip[3] + 1) * 0.5f * width;
        const float y = (1 - clip[1] / clip[3]) * 0.5f * height;
        const double l = double(x - side / 2), t = double(y - side / 2);
        const double r = l + double(side), b = t + double(side);
        if (!any) {
            left = l, top = t, right = r, bottom = b;
            any = true;
            return;
        }
        left = std::min(left, l);
        top = std::min(top, t);
        right = std::max(right, r);
        bottom = std::max(bottom, b);
    });
    area = {left, top, right, bottom, any};
    return inFront;
}

} // namespace

QRect TankStreamOverlay::area(const Mat4 &view, const Mat4 &projection, QSize size)
{
    m_advancedByArea = true;
    advance();
    m_areaView = view;
    m_areaProjection = projection;
    m_areaSize = size;
    SpriteBounds covered;
    const QRect whole(QPoint(0, 0), size);
    if ((m_tank.BlueFlowing && !spriteArea(m_streams.blue, blueStreamPlace(), view, projection, size, covered)) ||
        (m_tank.YellowFlowing && !spriteArea(m_streams.yellow, yellowStreamPlace(), view, projection, size, covered)))
        m_area = whole;
    else if (!covered.any)
        m_area = {};
    else
        // Whole pixels, and two more round them for the sprites' rounding.
        m_area = QRectF(QPointF(covered.left, covered.top), QPointF(covered.right, covered.bottom))
                     .toAlignedRect()
                     .adjusted(-2, -2, 2, 2) &
                 whole;
    return m_area;
}

bool TankStreamOverlay::mayShow(QOpenGLFunctions_3_3_Core &gl, const Mat4 &view, const Mat4 &projection,
                                QSize size) const
{
    // Only the area of this very frame tells where the droplets are.
    if (!m_advancedByArea || size != m_areaSize || !(view == m_areaView) || !(projection == m_areaProjection) ||
        !gl.glIsEnabled(GL_SCISSOR_TEST))
        return true;
    GLint box[4] = {};
    gl.glGetIntegerv(GL_SCISSOR_BOX, box);
    // The scissor's rows run from the bottom up.
    return QRect(box[0], size.height() - box[1] - box[3], box[2], box[3]).intersects(m_area);
}

void TankStreamOverlay::operator()(QOpenGLFunctions_3_3_Core &gl, const Mat4 &view, const Mat4 &projection,
                                   QSize size)
{
    m_sent = 0;
    if (!m_advancedByArea)
        advance();
    else if (!mayShow(gl, view, projection, size))
        return;
    const auto sent = [this] {
        for (const unsigned n : m_renderer.lastDraws())
            m_sent += n;
    };
    if (m_tank.BlueFlowing) {
        m_renderer.draw(gl, m_streams.blue, m_blue, blueStreamPlace(), view, projection, size);
        sent();
    }
    if (m_tank.YellowFlowing) {
        m_renderer.draw(gl, m_streams.yellow, m_yellow, yellowStreamPlace(), view, projection, size);
        sent();
    }
}

} // namespace worlds::tankheat
