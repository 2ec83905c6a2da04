#pragma once
// How the Trend Properties pages place their controls: positions and sizes
// in twips (15 to a pixel), the small makers of labels, ticks, options,
// lists, frames, colour boxes and spin boxes, and the colour a box shows.
// Only the dialog's own files include it.

#include "simulator/process/trends/trendstyle.h"
#include "simulator/process/windows/trendwindow/spinedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace varnholt::trprlayout {

inline constexpr int kTw = 15;

inline QRect tw(int left, int top, int width, int height)
{
    return QRect(left / kTw, top / kTw, std::max(1, width / kTw), std::max(1, height / kTw));
}

template <class W>
inline W *at(W *w, int left, int top, int width, int height)
{
    w->setGeometry(tw(left, top, width, height));
    return w;
}

inline QLabel *label(QWidget *in, const QString &text, int left, int top, int width, int height = 255)
{
    return at(new QLabel(text, in), left, top, width, height);
}

inline QCheckBox *check(QWidget *in, const QString &text, int left, int top, int width, bool on)
{
    auto *c = at(new QCheckBox(text, in), left, top, width, 255);
    c->setChecked(on);
    return c;
}

inline QRadioButton *option(QWidget *in, const QString &text, int left, int top, int width)
{
    return at(new QRadioButton(text, in), left, top, width, 255);
}

inline QComboBox *list(QWidget *in, const QStringList &entries, int left, int top, int width)
{
    auto *c = at(new QComboBox(in), left, top, width, 315);
    c->addItems(entries);
    return c;
}

inline QGroupBox *frame(QWidget *in, const QString &caption, int left, int top, int width, int height)
{
    return at(new QGroupBox(caption, in), left, top, width, height);
}

inline QPushButton *colourBox(QWidget *in, int left, int top, ColorNumber colour)
{
    auto *b = at(new QPushButton(in), left, top, 255, 255);
    // Only the space bar opens the chooser from the keyboard: Return is not
    // the box's key.
    b->setAutoDefault(false);
    b->setFlat(true);
    b->setAutoFillBackground(true);
    b->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(toQColor(colour).name()));
    b->setProperty("colour", toQColor(colour));
    return b;
}

inline void setColour(QPushButton *box, const QColor &c)
{
    box->setProperty("colour", c);
    box->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(c.name()));
}

inline ColorNumber colourOf(const QPushButton *box)
{
    return fromQColor(box->property("colour").value<QColor>());
}

inline SpinEdit *spin(QWidget *in, int left, int top, int width, SpinField field, const QString &caption)
{
    auto *s = new SpinEdit(in, std::move(field), caption);
    s->setGeometry(tw(left, top, width, 315));
    return s;
}

inline void select(QComboBox *box, const QString &text)
{
    const int i = box->findText(text);
    if (i >= 0)
        box->setCurrentIndex(i);
}

inline const QStringList kUnits3 = {QStringLiteral("Millisecond(s)"), QStringLiteral("Second(s)"), QStringLiteral("Minute(s)")};

} // namespace varnholt::trprlayout
