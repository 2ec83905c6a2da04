#pragma once
// What the screenshot tools of the simulator's windows share: the course's
// coursescreens and the guides' guidescreens make the program's parts
// offscreen and grab them the same way.
//
//   int main(int argc, char **argv)
//   {
//       return screenkit::runTool(argc, argv, "coursescreens", "<project> <output folder>", 2,
//                                 [](const QStringList &args, const screenkit::Sandbox &sandbox) {
//                                     return takeAll(args[1], args[2], sandbox);
//                                 });
//   }

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

class QPainter;
class QWidget;

namespace screenkit {

// A data, configuration and runtime folder of the tool's own (the
// environment points the program at them) and shared words no other
// simulator uses (named after the tool and its process), made before the
// application starts.
class Sandbox {
public:
    explicit Sandbox(const QByteArray &tool);
    [[nodiscard]] bool ok() const { return m_ok; }
    // The folder the project is copied into before it is opened.
    [[nodiscard]] QString projectFolder() const;

private:
    QTemporaryDir m_home;
    bool m_ok = false;
};

// The window's size in the pictures: a laptop's screen less its desktop.
inline constexpr QSize kWindowSize(1100, 700);
// The title band drawn above a dialog or a window of its own: the offscreen
// display has no window manager to draw it.
inline constexpr int kTitleBand = 24;

// Fills band in the title colour and writes title on it.
void drawTitleBand(QPainter &p, const QRect &band, const QString &title);

// The picture of a window of its own, under a plain title band, in a frame
// of one pixel at its sides and foot.
[[nodiscard]] QImage framed(QWidget &top);

// How a dialog open over the window is drawn in its picture.
enum class DialogFrame {
    // The title band over the dialog's width and a one-pixel outline round
    // band and dialog (the course's pictures).
    Outlined,
    // The dialog as framed() draws it (the guides' pictures).
    Framed,
};

// What the student sees: the window with every menu, list and dialog that
// is open over it, each where it stands.
[[nodiscard]] QImage screenImage(QWidget &window, DialogFrame dialogs);

// Takes the tool's pictures with the command line's arguments (the program's
// name first); the fault of the first step that went wrong, or empty.
using TakeAll = std::function<QString(const QStringList &args, const Sandbox &sandbox)>;

// The tool's main(): the offscreen display unless another is asked for, the
// sandbox, the application with the Qt dialogs, then take with the command
// line when it holds argumentCount arguments. Ends 2 with the usage line
// when it does not, 1 with the fault when there is no sandbox or take
// fails, else 0.
[[nodiscard]] int runTool(int &argc, char **argv, const char *tool, const QString &usage, int argumentCount,
                          const TakeAll &take);

} // namespace screenkit
