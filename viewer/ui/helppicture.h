#pragma once
// The help picture all four viewer windows lay over their content: the
// toolbar, one line per button, the keys and what a page's links start,
// drawn here at 780 x 590. A click on it hides it.

#include <QImage>
#include <QLabel>
#include <QList>
#include <QString>

namespace morvend {

inline constexpr int kHelpWidth = 780;
inline constexpr int kHelpHeight = 590;
// Its place in every window: 600, 720 twips.
inline constexpr int kHelpLeft = 40;
inline constexpr int kHelpTop = 48;

// One line of the picture: what to press or click, and what it does.
struct HelpItem {
    QString caption;
    QString meaning;
};
// The viewer's own buttons (each a button of the toolbar of a viewer
// window), its keys, and the links of a course page.
const QList<HelpItem> &helpButtons();
const QList<HelpItem> &helpKeys();
const QList<HelpItem> &helpLinks();

QImage helpPicture();

class HelpPicture : public QLabel {
    Q_OBJECT
public:
    explicit HelpPicture(QWidget *parent);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

} // namespace morvend
