#include "worlds/common/render/scenerenderer.h"

#include "worlds/common/render/shaderprogram.h"
#include "worlds/common/scene/transforms.h"

#include <QOpenGLContext>
#include <QOpenGLVersionFunctionsFactory>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>

namespace worlds {

namespace {

// Every part is lit alike: five white directional lights and an ambient,
// each light given as the way towards it scaled by its strength. A light's
// share is max(n . l, 0) of the unit normal, which is that of the normal as
// interpolated divided by its length: one division for the five lights in
// place of making the normal unit length, and the diffuse colour taken out
// of the sum, so a part lit a pixel costs the software driver about half
// the arithmetic a pixel.
const char *const kLighting = R"(
uniform vec3 lightToward[5];
uniform vec3 ambient;
uniform vec4 diffuse;
uniform vec3 emissive;
vec3 shade(vec3 normal)
{
    float lit = 0.0;
    for (int i = 0; i < 5; ++i)
        lit += max(dot(normal, lightToward[i]), 0.0);
    lit *= inversesqrt(dot(normal, normal));
    return min(emissive + diffuse.rgb * (ambient + lit), vec3(1.0));
}
)";

// Matrices go to the shaders as their rows laid out one after another,
// which GL reads as columns: the shader's m * v is then the scene's v x M.
// Depth comes out 0..1 as the projection makes it and is spread to GL's
// -1..1.
//
// FLAT: a part whose every triangle has one normal at its three corners
// (a box, a wall) has one colour across each triangle, so it is lit once
// a corner, here, instead of once a pixel; a part with normals that
// differ along a triangle (a cylinder's round side) is lit a pixel.
const char *const kVertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
uniform mat4 world;
uniform mat4 viewProjection;
#ifdef FLAT
flat out vec3 lit;
#else
out vec3 worldNormal;
#endif
out vec2 texCoord;
void main()
{
    vec4 clip = viewProjection * (world * vec4(position, 1.0));
    gl_Position = vec4(clip.x, clip.y, 2.0 * clip.z - clip.w, clip.w);
#ifdef FLAT
    lit = shade(mat3(world) * normal);
#else
    worldNormal = mat3(world) * normal;
#endif
    texCoord = uv;
}
)";

// TEXTURED: a part without a texture is drawn by a program built without
// it, which samples nothing (a software driver would sample for every
// pixel of every part otherwise): its base colour is white.
const char *const kFragmentShader = R"(
#ifdef FLAT
flat in vec3 lit;
uniform vec4 diffuse;
#else
in vec3 worldNormal;
#endif
in vec2 texCoord;
#ifdef TEXTURED
uniform sampler2D picture;
#endif
out vec4 colour;
void main()
{
#ifndef FLAT
    vec3 lit = shade(worldNormal);
#endif
#ifdef TEXTURED
    vec4 base = texture(picture, texCoord);
    colour = vec4(lit * base.rgb, diffuse.a * base.a);
#else
    colour = vec4(lit, diffuse.a);
#endif
}
)";

// Whether every triangle of mesh has the same normal at its three corners.
bool isFlat(const Mesh &mesh)
{
    const auto same = [&mesh](std::uint32_t a, std::uint32_t b) {
        const Vec3 &p = mesh.vertices[a].normal, &q = mesh.vertices[b].normal;
        return p.x == q.x && p.y == q.y && p.z == q.z;
    };
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        if (!same(mesh.indices[i], mesh.indices[i + 1]) || !same(mesh.indices[i], mesh.indices[i + 2]))
            return false;
    return true;
}

} // namespace

const std::array<DirectionalLight, 5> &worldLights()
{
    static const std::array<DirectionalLight, 5> lights{{
        {0.7f, {1, 0.3f, 0}},
        {1.0f, {0, -0.7f, 0.7f}},
        {0.7f, {0, 0.3f, -1}},
        {0.6f, {-1, 0.3f, 0}},
        {0.2f, {0, -1, 0}},
    }};
    return lights;
}

struct SceneRenderer::GpuPart {
    const Part *part = nullptr;
    unsigned vao = 0, vbo = 0, ibo = 0, texture = 0;
    int count = 0;
    bool flat = false; // lit once a corner (isFlat)
    Vec3 lo{}, hi{};   // the mesh's box in its own space
};

SceneRenderer::SceneRenderer() = default;

SceneRenderer::~SceneRenderer()
{
    if (m_gl && QOpenGLContext::currentContext())
        release();
}

bool SceneRenderer::initialize()
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    m_gl = context ? QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(context) : nullptr;
    if (!m_gl || !m_gl->initializeOpenGLFunctions()) {
        m_gl = nullptr;
        m_error = QStringLiteral("no OpenGL 3.3 core context");
        return false;
    }
    for (const bool flat : {false, true})
        for (const bool textured : {false, true})
            if (!build(m_programs[flat][textured], flat, textured))
                return false;
    return true;
}

bool SceneRenderer::build(Program &program, bool flat, bool textured)
{
    std::string vertex = "#version 330 core\n";
    if (flat)
        vertex.append("#define FLAT\n");
    if (textured)
        vertex.append("#define TEXTURED\n");
    std::string fragment = vertex;
    vertex.append(flat ? kLighting : "").append(kVertexShader);
    fragment.append(flat ? "" : kLighting).append(kFragmentShader);
    program.id = buildShaderProgram(*m_gl, vertex.c_str(), fragment.c_str(),
                                    QStringLiteral("the scene's shaders do not link"), m_error);
    if (program.id == 0)
        return false;
    auto place = [&](const std::string &name) { return m_gl->glGetUniformLocation(program.id, name.c_str()); };
    program.world = place("world");
    program.viewProjection = place("viewProjection");
    program.diffuse = place("diffuse");
    program.emissive = place("emissive");
    program.ambient = place("ambient");
    program.picture = place("picture");
    for (std::size_t i = 0; i < program.lightToward.size(); ++i)
        program.lightToward[i] = place(std::string("lightToward[").append(std::to_string(i)).append("]"));
    return true;
}

void SceneRenderer::release()
{
    if (!m_gl)
        return;
    for (const auto &p : m_parts) {
        m_gl->glDeleteVertexArrays(1, &p->vao);
        m_gl->glDeleteBuffers(1, &p->vbo);
        m_gl->glDeleteBuffers(1, &p->ibo);
        if (p->texture)
            m_gl->glDeleteTextures(1, &p->texture);
    }
    m_parts.clear();
    m_partOf.clear();
    for (Program *program : {&m_programs[0][0], &m_programs[0][1], &m_programs[1][0], &m_programs[1][1]}) {
        if (program->id)
            m_gl->glDeleteProgram(program->id);
        *program = Program();
    }
    m_current = nullptr;
    m_gl = nullptr;
}

SceneRenderer::GpuPart &SceneRenderer::gpuPart(const Part &part)
{
    if (const auto found = m_partOf.find(&part); found != m_partOf.end())
        return *found->second;
    auto p = std::make_unique<GpuPart>();
    p->part = &part;
    p->count = int(part.mesh.indices.size());
    p->flat = isFlat(part.mesh);
    if (!part.mesh.vertices.empty()) {
        p->lo = p->hi = part.mesh.vertices.front().position;
        for (const Vertex &v : part.mesh.vertices) {
            p->lo = {std::min(p->lo.x, v.position.x), std::min(p->lo.y, v.position.y), std::min(p->lo.z, v.position.z)};
            p->hi = {std::max(p->hi.x, v.position.x), std::max(p->hi.y, v.position.y), std::max(p->hi.z, v.position.z)};
        }
    }
    m_gl->glGenVertexArrays(1, &p->vao);
    m_gl->glBindVertexArray(p->vao);
    m_gl->glGenBuffers(1, &p->vbo);
    m_gl->glBindBuffer(GL_ARRAY_BUFFER, p->vbo);
    m_gl->glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(part.mesh.vertices.size() * sizeof(Vertex)),
                       part.mesh.vertices.data(), GL_STATIC_DRAW);
    m_gl->glGenBuffers(1, &p->ibo);
    m_gl->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, p->ibo);
    m_gl->glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(part.mesh.indices.size() * sizeof(std::uint32_t)),
                       part.mesh.indices.data(), GL_STATIC_DRAW);
    const auto stride = GLsizei(sizeof(Vertex));
    m_gl->glEnableVertexAttribArray(0);
    m_gl->glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void *>(offsetof(Vertex, position)));
    m_gl->glEnableVertexAttribArray(1);
    m_gl->glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void *>(offsetof(Vertex, normal)));
    m_gl->glEnableVertexAttribArray(2);
    m_gl->glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void *>(offsetof(Vertex, u)));
    m_gl->glBindVertexArray(0);
    if (!part.material.texture.isNull()) {
        const QImage image = part.material.texture.convertToFormat(QImage::Format_RGBA8888);
        m_gl->glGenTextures(1, &p->texture);
        m_gl->glBindTexture(GL_TEXTURE_2D, p->texture);
        m_gl->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width(), image.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                           image.constBits());
        m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        m_gl->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    m_partOf.emplace(&part, p.get());
    m_parts.push_back(std::move(p));
    return *m_parts.back();
}

void SceneRenderer::applyState(Blend blend)
{
    // Every mode sets the whole blend state, so no draw inherits a blend
    // equation or factor from the one before it.
    m_gl->glBlendEquation(GL_FUNC_ADD);
    switch (blend) {
    case Blend::Opaque:
        m_gl->glDisable(GL_BLEND);
        m_gl->glEnable(GL_DEPTH_TEST);
        m_gl->glDepthMask(GL_TRUE);
        break;
    case Blend::Grille:
        // Bright wires show, dark gaps let what lies behind through; it is
        // drawn over everything, as a grille in front of the parts.
        m_gl->glEnable(GL_BLEND);
        m_gl->glBlendFunc(GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR);
        m_gl->glDisable(GL_DEPTH_TEST);
        m_gl->glDepthMask(GL_FALSE);
        break;
    case Blend::Translucent:
        m_gl->glEnable(GL_BLEND);
        m_gl->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        m_gl->glEnable(GL_DEPTH_TEST);
        m_gl->glDepthMask(GL_FALSE);
        break;
    case Blend::Additive:
        m_gl->glEnable(GL_BLEND);
        m_gl->glBlendFunc(GL_ONE, GL_ONE);
        m_gl->glEnable(GL_DEPTH_TEST);
        m_gl->glDepthMask(GL_FALSE);
        break;
    case Blend::Glow:
        m_gl->glEnable(GL_BLEND);
        m_gl->glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR);
        m_gl->glEnable(GL_DEPTH_TEST);
        m_gl->glDepthMask(GL_FALSE);
        break;
    }
}

void SceneRenderer::draw(const Part &part, const Mat4 &world)
{
    const GpuPart &p = gpuPart(part);
    const Material &mat = part.material;
    applyState(mat.blend);
    const Program &program = m_programs[p.flat][p.texture != 0];
    if (m_current != &program) {
        m_gl->glUseProgram(program.id);
        m_current = &program;
    }
    m_gl->glUniformMatrix4fv(program.world, 1, GL_FALSE, &world.m[0][0]);
    m_gl->glUniform4f(program.diffuse, mat.diffuse.r, mat.diffuse.g, mat.diffuse.b, mat.diffuse.a);
    m_gl->glUniform3f(program.emissive, mat.emissive.r, mat.emissive.g, mat.emissive.b);
    m_gl->glUniform3f(program.ambient, mat.ambientLight.r, mat.ambientLight.g, mat.ambientLight.b);
    m_gl->glActiveTexture(GL_TEXTURE0);
    m_gl->glBindTexture(GL_TEXTURE_2D, p.texture);
    m_gl->glBindVertexArray(p.vao);
    m_gl->glDrawElements(GL_TRIANGLES, p.count, GL_UNSIGNED_INT, nullptr);
    m_gl->glBindVertexArray(0);
}

bool SceneRenderer::mayCover(const GpuPart &part, const Mat4 &clip, QSize size, const QRect &within) const
{
    // Every corner in front of the eye: the box's picture lies inside the
    // box of its corners' pictures (the near plane only cuts it smaller).
    // A corner at or behind the eye: drawn, as the driver clips it.
    float left = 0, right = 0, top = 0, bottom = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec4 c = transform({corner & 1 ? part.hi.x : part.lo.x, corner & 2 ? part.hi.y : part.lo.y,
                                  corner & 4 ? part.hi.z : part.lo.z, 1},
                                 clip);
        if (!(c[3] > 1e-6f))
            return true;
        const float x = (c[0] / c[3] + 1) * 0.5f * float(size.width());
        const float y = (1 - c[1] / c[3]) * 0.5f * float(size.height());
        if (corner == 0) {
            left = right = x;
            top = bottom = y;
        } else {
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // A pixel of margin for the rasteriser's rounding.
    return right + 1 >= float(within.left()) && left - 1 <= float(within.right() + 1) &&
           bottom + 1 >= float(within.top()) && top - 1 <= float(within.bottom() + 1);
}

bool SceneRenderer::nearPlaneCuts(const GpuPart &part, const Mat4 &clip) const
{
    // Where the box's edges cross the near plane bound the cut, which
    // shows when it reaches into the view (a little margin for the rounding).
    const std::vector<Vec4> crossings = nearPlaneCrossings(boxCorners(part.lo, part.hi, clip));
    if (crossings.empty())
        return false;
    float left = 0, right = 0, bottom = 0, top = 0;
    for (std::size_t i = 0; i < crossings.size(); ++i) {
        const Vec4 &c = crossings[i];
        if (!(c[3] > 1e-6f))
            return true;
        const float x = c[0] / c[3], y = c[1] / c[3];
        if (i == 0) {
            left = right = x;
            bottom = top = y;
        } else {
            left = std::min(left, x);
            right = std::max(right, x);
            bottom = std::min(bottom, y);
            top = std::max(top, y);
        }
    }
    constexpr float kView = 1.01f;
    return right >= -kView && left <= kView && top >= -kView && bottom <= kView;
}

void SceneRenderer::setFrameUniforms(const Program &program, const Mat4 &viewProjection)
{
    m_gl->glUseProgram(program.id);
    m_gl->glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, &viewProjection.m[0][0]);
    if (program.picture >= 0)
        m_gl->glUniform1i(program.picture, 0);
    const auto &lights = worldLights();
    for (std::size_t i = 0; i < lights.size(); ++i) {
        const Vec3 &d = lights[i].direction;
        const float scale = lights[i].strength / std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        m_gl->glUniform3f(program.lightToward[i], -d.x * scale, -d.y * scale, -d.z * scale);
    }
}

std::vector<bool> SceneRenderer::backgroundNodes(const Scene &scene, const VisibleFn &visible)
{
    std::vector<bool> nodes(scene.nodes().size(), false);
    for (int index : scene.walkOrder()) {
        const Node &n = scene.node(index);
        for (const Part &part : n.parts) {
            // A part not drawn blends with nothing: it ends no background.
            if (part.material.blend != Blend::Opaque && shows(part, visible))
                return nodes;
            nodes[std::size_t(index)] = true;
        }
    }
    return nodes;
}

void SceneRenderer::render(const Scene &scene, const Mat4 &view, const Mat4 &projection, QSize size,
                           const VisibleFn &visible, const OverlayFn &overlay, QRect within, Layer layer,
                           const std::vector<bool> &moving)
{
    if (!m_gl || !m_programs[1][1].id)
        return;
    m_gl->glViewport(0, 0, size.width(), size.height());
    m_gl->glClearColor(kBackdrop.r, kBackdrop.g, kBackdrop.b, 1);
    m_gl->glDepthMask(GL_TRUE);
    m_gl->glClearDepth(1.0);
    if (layer != Layer::Foreground)
        m_gl->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    bool culling = scene.cullsBackFaces();
    if (culling)
        m_gl->glEnable(GL_CULL_FACE);
    else
        m_gl->glDisable(GL_CULL_FACE);
    m_gl->glFrontFace(GL_CW);
    m_gl->glCullFace(GL_BACK);
    m_gl->glDepthFunc(GL_LESS);
    const Mat4 viewProjection = view * projection;
    for (const auto &flatOrNot : m_programs)
        for (const Program &program : flatOrNot)
            setFrameUniforms(program, viewProjection);
    m_current = nullptr;
    m_partsSent = 0;
    // Whether the parts shown so far in the walk are all opaque: those the
    // background may hold.
    bool opaqueSoFar = true;
    for (int index : scene.walkOrder()) {
        const Node &n = scene.node(index);
        const bool nodeMoves = std::size_t(index) < moving.size() && moving[std::size_t(index)];
        for (const Part &part : n.parts) {
            if (!shows(part, visible))
                continue;
            opaqueSoFar = opaqueSoFar && part.material.blend == Blend::Opaque;
            if (layer != Layer::Whole && (layer == Layer::Background) != (opaqueSoFar && !nodeMoves))
                continue;
            if (!within.isEmpty() && !mayCover(gpuPart(part), n.combined * viewProjection, size, within))
                continue;
            // Each part's sides: the scene's rule, or both for a part that
            // asks for them or that the near plane cuts open.
            const bool cull = scene.cullsBackFaces() && !part.material.bothSides &&
                              !(scene.bothSidesWhereCut() && nearPlaneCuts(gpuPart(part), n.combined * viewProjection));
            if (cull != culling) {
                if (cull)
                    m_gl->glEnable(GL_CULL_FACE);
                else
                    m_gl->glDisable(GL_CULL_FACE);
                culling = cull;
            }
            draw(part, n.combined);
            ++m_partsSent;
        }
    }
    m_gl->glUseProgram(0);
    m_current = nullptr;
    if (overlay && layer != Layer::Background)
        overlay(*m_gl, view, projection, size);
}

} // namespace worlds
