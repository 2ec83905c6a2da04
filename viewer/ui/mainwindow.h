#pragma once
// The course browser's main window: the browser filling it, hidden until the
// first course page has loaded (the page dispatch shows it), the quit
// question on its close box. It
// draws and routes; the viewer's logic lives in viewer/core.

#include <QString>
#include <QWidget>

#include <functional>

namespace morvend {

class MainWindow : public QWidget {
    Q_OBJECT
public:
    // view: the browser's widget, placed to fill the window. endMorvend ends
    // the viewer (the one way out). commandLineGiven: the first instance was
    // started with arguments, so its close box asks nothing.
    MainWindow(QWidget *view, QString userFolder, bool commandLineGiven, std::function<void()> endMorvend,
               QWidget *parent = nullptr);

    void setFromWithfile(bool on) { m_fromWithfile = on; }
    // Shows the window over the whole screen (the first course page does).
    void showOnScreen();
    // Brings the window forward (a second start's request).
    void bringForward();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_view;
    QString m_userFolder;
    bool m_commandLineGiven;
    bool m_fromWithfile = false;
    std::function<void()> m_endMorvend;
};

} // namespace morvend
