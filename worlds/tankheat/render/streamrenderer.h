#pragma once
// The liquid streams drawn as textured point sprites: the live particles
// written batch by batch into a ring of points and drawn translucent over
// the scene without writing depth, so the liquid and the tank show through.
// A point's size falls with its distance from the eye as the viewport
// height times the stream's point size over that distance.

#include "worlds/tankheat/model/batchtank.h"
#include "worlds/tankheat/model/particlestream.h"

#include "worlds/common/render/scenerenderer.h"

#include <QImage>
#include <QRect>
#include <QStringList>

namespace worlds::tankheat {

// Where each stream's own space lies in the scene: the view from (0, 0, -25)
// towards the origin (a move of 25 along z), after the move to its inlet's
// mouth, (-28, -40, 600) for the blue stream and (77, -40, 600) for the
// yellow one.
Mat4 blueStreamPlace();
Mat4 yellowStreamPlace();

class StreamRenderer {
public:
    StreamRenderer();
    ~StreamRenderer();
    StreamRenderer(const StreamRenderer &) = delete;
    StreamRenderer &operator=(const StreamRenderer &) = delete;

    // With the context current. A renderer that could not be made draws
    // nothing (and says why once), the scene going on without streams.
    void draw(QOpenGLFunctions_3_3_Core &gl, ParticleStream &stream, const QImage &droplet, const Mat4 &place,
              const Mat4 &view, const Mat4 &projection, QSize size);
    const QString &error() const { return m_error; }
    // The point counts of the last draw's calls, for tests.
    const std::vector<unsigned> &lastDraws() const { return m_lastDraws; }

private:
    [[nodiscard]] bool initialize(QOpenGLFunctions_3_3_Core &gl);
    unsigned texture(QOpenGLFunctions_3_3_Core &gl, const QImage &droplet);

    QOpenGLFunctions_3_3_Core *m_gl = nullptr;
    unsigned m_program = 0, m_vao = 0, m_vbo = 0;
    int m_worldViewAt = -1, m_projectionAt = -1, m_pointScaleAt = -1, m_dropletAt = -1;
    std::vector<float> m_points; // the last draw's points, three floats each
    std::vector<std::pair<qint64, unsigned>> m_textures; // image key -> texture
    bool m_failed = false;
    QString m_error;
    std::vector<unsigned> m_lastDraws;
};

} // namespace worlds::tankheat

namespace worlds::tankheat {

// The tank's two streams over the scene, each frame: advanced by the time
// since the last drawn frame while its valve flows, then drawn.
class TankStreamOverlay {
public:
    // Each stream's droplets are drawn with the picture of its texture file
    // in textureFolder. A file that cannot be read leaves that stream's
    // droplets plain white points, and says why once on standard error.
    TankStreamOverlay(TankStreams &streams, const BatchTank &tank, const QString &textureFolder);

    void operator()(QOpenGLFunctions_3_3_Core &gl, const Mat4 &view, const Mat4 &projection, QSize size);
    // The streams advanced to now, and the pixels (from the top left) their
    // droplets cover in a frame of size: a box round the sprites of both,
    // empty while neither valve flows. Once asked, the streams advance here
    // only, once a frame, and the drawing draws them where they are: a
    // drawing scissored to pixels that box does not meet sends no droplet
    // to the driver (each costs its vertex and its setup wherever it lands).
    [[nodiscard]] QRect area(const Mat4 &view, const Mat4 &projection, QSize size);
    // The droplets the last drawing sent to the driver, for tests.
    unsigned dropletsSent() const { return m_sent; }
    // The pictures the streams' droplets are drawn with, and why a stream
    // has none of its file (empty when both were read).
    const QImage &blueDroplet() const { return m_blue; }
    const QImage &yellowDroplet() const { return m_yellow; }
    const QStringList &textureErrors() const { return m_textureErrors; }

private:
    void advance();
    // Whether a drawing through view and projection into size, within the
    // scissor gl has set, may show a droplet.
    bool mayShow(QOpenGLFunctions_3_3_Core &gl, const Mat4 &view, const Mat4 &projection, QSize size) const;

    TankStreams &m_streams;
    const BatchTank &m_tank;
    StreamRenderer m_renderer;
    QImage m_blue, m_yellow;
    QStringList m_textureErrors;
    bool m_advancedByArea = false;
    // The last area asked for, and the frame it was asked for.
    QRect m_area;
    Mat4 m_areaView, m_areaProjection;
    QSize m_areaSize;
    unsigned m_sent = 0;
};

} // namespace worlds::tankheat
