#pragma once
// The lab panel: a small top-most picture at the top right of the screen
// while the simulator has a lab open. Left click returns to the course;
// right click asks whether to quit both programs.

#include <QLabel>
#include <QWidget>

#include <functional>

namespace morvend {

class LabPanel : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> returnToCourse; // raise the course, empty VarnholtName
        std::function<void()> quitBoth;       // VarnholtEnd 1, then the viewer ends
    };
    explicit LabPanel(Actions actions, QWidget *parent = nullptr);

    // Shows the panel at (screen width - 322, 0).
    void showOnScreen();
    bool tipShown() const { return m_tip->isVisible(); }

    static QPixmap facePicture();
    static QPixmap tipPicture();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Actions m_actions;
    QLabel *m_face;
    QLabel *m_tip;
};

} // namespace morvend
