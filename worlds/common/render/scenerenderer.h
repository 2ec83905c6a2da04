#pragma once
// Draws a world's scene with OpenGL 3.3 core in whatever context is
// current: the world window's view or an offscreen frame buffer. Five
// white directional lights and an ambient of 0.2 light the parts; each draw sets
// its own blend and depth state from its material, so what came before it
// never changes how it looks. A part whose triangles each have one normal
// (a box, a wall) is lit once a corner, which gives each triangle the one
// colour a pixel's lighting would; a rounded part is lit a pixel. On a
// software driver the pixels are most of a frame's cost.

#include "worlds/common/scene/scene.h"

#include <QOpenGLFunctions_3_3_Core>
#include <QRect>
#include <QSize>

#include <array>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace worlds {

// A white light of a strength (0..1 of each colour) from far away.
struct DirectionalLight {
    float strength;
    Vec3 direction; // the way the light travels
};

// The lights every world uses.
const std::array<DirectionalLight, 5> &worldLights();

inline constexpr Colour kBackdrop{90 / 255.0f, 90 / 255.0f, 90 / 255.0f, 1};

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer &) = delete;
    SceneRenderer &operator=(const SceneRenderer &) = delete;

    // With the context current: false when it offers no OpenGL 3.3 core or
    // the shaders do not build (error() says why).
    [[nodiscard]] bool initialize();
    const QString &error() const { return m_error; }

    // Whether a part with a visibility rule shows now.
    using VisibleFn = std::function<bool(const Visibility &)>;

    // A world's own drawing after the scene's parts, in the same frame and
    // context (particles, say); it sets every GL state it needs.
    using OverlayFn = std::function<void(QOpenGLFunctions_3_3_Core &gl, const Mat4 &view, const Mat4 &projection,
                                         QSize size)>;

    // What of a scene a render draws. The background is the scene's opaque
    // parts walked before its first shown part that is not opaque (how such
    // a part looks depends on what was drawn before it), but for those of
    // the nodes that move; the foreground is every other part. A frame drawn as
    // its background and then its foreground over it, in walk order, shows
    // what the whole scene drawn at once shows: opaque parts hide one
    // another by depth whatever their order, and every part that is not
    // opaque, and all after it, is drawn in its place in the walk.
    enum class Layer { Whole, Background, Foreground };

    // Clears to the backdrop and draws scene (its combined matrices) seen
    // through view and projection, into the viewport of size, then overlay.
    // With within (pixels from the top left; the scissor the caller set),
    // a part whose box lies wholly outside it is not sent to the driver:
    // it would fill none of those pixels, and on a software driver each
    // part sent costs its vertices and its triangles' setup. The background
    // layer is cleared and drawn alone (no overlay); the foreground is drawn
    // over what the frame buffer holds, not cleared, overlay after it.
    // moving: by node index, the nodes that move (empty: none).
    void render(const Scene &scene, const Mat4 &view, const Mat4 &projection, QSize size,
                const VisibleFn &visible = {}, const OverlayFn &overlay = {}, QRect within = {},
                Layer layer = Layer::Whole, const std::vector<bool> &moving = {});

    // By node index, whether the node has a part that the background may
    // hold: one walked before the scene's first shown part that is not
    // opaque (visible decides the parts with a visibility rule).
    [[nodiscard]] static std::vector<bool> backgroundNodes(const Scene &scene, const VisibleFn &visible = {});
    // Whether part shows now: not hidden, and its visibility rule holds.
    [[nodiscard]] static bool shows(const Part &part, const VisibleFn &visible)
    {
        return !part.material.hidden &&
               (!part.material.visibility || (visible && visible(*part.material.visibility)));
    }

    // The parts the last render() sent to the driver, for tests.
    int partsSent() const { return m_partsSent; }

    // Frees the GL objects; the context must be current. Also run by the
    // destructor when it still is.
    void release();

private:
    struct GpuPart;
    GpuPart &gpuPart(const Part &part);
    void draw(const Part &part, const Mat4 &world);
    // Whether part's box, through clip (its node, the view and the
    // projection), may cover any pixel of within on a frame of size.
    bool mayCover(const GpuPart &part, const Mat4 &clip, QSize size, const QRect &within) const;
    // Whether part's box, through clip, crosses the near plane inside the
    // view: its inside may show through the cut.
    bool nearPlaneCuts(const GpuPart &part, const Mat4 &clip) const;
    void applyState(Blend blend);

    // A shader program and its uniforms' places, looked up once.
    struct Program {
        unsigned id = 0;
        int world = -1, viewProjection = -1, diffuse = -1, emissive = -1, ambient = -1, picture = -1;
        std::array<int, 5> lightToward{};
    };
    // The scene's program, lit a corner or a pixel, with a texture or without.
    [[nodiscard]] bool build(Program &program, bool flat, bool textured);
    // The frame's camera and lights into program.
    void setFrameUniforms(const Program &program, const Mat4 &viewProjection);

    QOpenGLFunctions_3_3_Core *m_gl = nullptr;
    // [lit a corner][with a texture]: a part is drawn by the program that
    // does only the work its mesh and material need.
    Program m_programs[2][2];
    const Program *m_current = nullptr; // in use while a frame is drawn
    std::vector<std::unique_ptr<GpuPart>> m_parts;
    std::unordered_map<const Part *, GpuPart *> m_partOf; // the part's buffers, found at once
    QString m_error;
    int m_partsSent = 0;
};

} // namespace worlds
