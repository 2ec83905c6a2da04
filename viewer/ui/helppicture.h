#pragma once
// The help picture all four viewer windows lay over their content: the
// toolbar, one line per button, the page icons, the quiz buttons and the
// lab button, drawn here at 780 x 590. A click on it hides it.

#include <QImage>
#include <QLabel>

namespace morvend {

inline constexpr int kHelpWidth = 780;
inline constexpr int kHelpHeight = 590;
// Its place in every window: 600, 720 twips.
inline constexpr int kHelpLeft = 40;
inline constexpr int kHelpTop = 48;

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
