#pragma once
// What every Module Properties window of the chassis shares: the module's
// Configuration page painted in code, the status that reads Online while
// the controller scans (taken from the scan state at every paint, so a
// repaint never loses it), and the OK, Cancel and Help buttons.

#include "platform/forms/formregistry.h"

#include <QDialog>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <functional>

class QPainter;
class QPushButton;

namespace varnholt::modulewindows {

// The page, in pixels: tabs with the Configuration tab in front, group
// frames, captions, pictured boxes and check boxes that are not live, the
// module's Type line and the status line.
struct PageArt {
    QSize size;
    QStringList tabs;
    int front = 0;
    struct Item {
        QRect rect;
        QString text;
    };
    QList<Item> groups;  // frame with a title
    QList<Item> texts;   // captions
    QList<Item> boxes;   // pictured fields with their text
    QList<Item> checks;  // pictured check boxes with their caption
    QString typeLine;
    int typeTop = 0;
    QPoint marker; // top-left of the status value
    QRect apply;   // the greyed Apply button, part of the picture
};

// Paints the page; online puts the Online marker over the status value.
void paintPage(QPainter &p, const PageArt &art, bool online);

// The page widget "picAnalProps".
class ModulePage : public QWidget {
public:
    ModulePage(const PageArt &art, std::function<bool()> online, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    const PageArt &m_art;
    std::function<bool()> m_online;
};

// Button places (twips) of a window.
struct ModuleButtons {
    QRect ok, cancel, help;
};

class ModulePropsWindow : public QDialog, public platform::FormEvents {
public:
    // size: the client area in twips.
    ModulePropsWindow(const QString &form, const QSize &size, const PageArt &art, const ModuleButtons &buttons,
                      std::function<bool()> online, QWidget *owner = nullptr);

    // The scan state changed: only the status follows.
    void refreshScanState();

    ModulePage *picAnalProps = nullptr;
    QPushButton *cmdAnalPrOK = nullptr;
    QPushButton *cmdAnalPrCxl = nullptr;
    QPushButton *cmdHelp = nullptr;
};

} // namespace varnholt::modulewindows
