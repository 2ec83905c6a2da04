#pragma once
// A backend that keeps no pixels: every drawing call becomes one line of
// text, so a test can compare a drawing with a golden list.
//
//   cls #ffffff
//   line 50,35 53,35 #0000ff            (w7 for a wider pen, xor in XOR mode)
//   box 0,20 47,60 #ffff00 xor
//   fill 47,0 49,15 #00ff00
//   ellipse 47,20 r8x7.2 #000000 fill #00ff00
//   text 10,28 "0" Arial 8 400 #0000ff   (italic, back #rrggbb when opaque)
//   picture 16,13 6x12 from 0,0 6x12 sum 3f1a
//   copy picLadder 10,10 40x20 to 0,0
//   newpage 2 / endjob / abortjob       (when used as a page backend)
//
// It also serves as a page backend (a printer stand-in) with a page size
// and resolution of the caller's choice.

#include "platform/gfx/surfacebackend.h"

#include <QStringList>

namespace platform {

class RecordingBackend : public PageBackend {
public:
    explicit RecordingBackend(const QSize &size, double dotsPerInch = 96.0, double paperHeight = 0);

    const QStringList &calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    // The calls as one text, a line each.
    QString text() const { return m_calls.join(QLatin1Char('\n')); }

    // The next drawing call (or new page) fails with this error, as a
    // printer that is switched off would; the open job is discarded.
    void failNextOutput(const QString &error) { m_pendingFailure = error; }

    QSize size() const override { return m_size; }
    void resize(const QSize &size) override;
    double dotsPerInch() const override { return m_dpi; }
    void clear(const QColor &color) override;
    void draw(const DrawCall &call) override;
    QImage grab(const QRect &rect) const override;
    void render(QPainter &painter, const QRect &region) override;

    int pageNumber() const override { return m_page; }
    void newPage() override;
    void endJob() override;
    double paperHeight() const override { return m_paperHeight; }
    QString error() const override { return m_error; }
    void clearError() override { m_error.clear(); }

    // The log line of one call (also used by other backends' diagnostics).
    static QString describe(const DrawCall &call);

private:
    bool output();

    QSize m_size;
    double m_dpi;
    double m_paperHeight;
    QColor m_clearColor = Qt::white;
    QStringList m_calls;
    int m_page = 1;
    bool m_jobOpen = false;
    QString m_error;
    QString m_pendingFailure;
};

} // namespace platform
