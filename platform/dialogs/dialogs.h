#pragma once
// Every message box, file dialog, chooser, help request and modal window of
// the suite goes through one replaceable provider: the Qt provider at run
// time (platform_widgets, platform/dialogs/qtdialogs.h, which a program with
// windows makes the default with useQtDialogs()), a scripted one in tests
// (tests/support/scripteddialogs.h). The interface is logic's: it names the
// owner window and the modal window by pointer only and needs no widget.

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;
class QDialog;

namespace platform {

enum class MsgButtons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgIcon { None, Exclamation, Question, Critical, Information };
// The standard answers; callers compare the numbers, so they are fixed.
enum class MsgAnswer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

inline const QString kAppTitle = QStringLiteral("Varnholt");

struct MessageBoxRequest {
    QString text;
    QString title = kAppTitle;
    MsgButtons buttons = MsgButtons::OK;
    MsgIcon icon = MsgIcon::None;
    QString helpFile;        // empty: no Help button
    QString helpTopic;       // a topic page of the help file, or by context number
    int helpContext = 0;
    QWidget *owner = nullptr;
    bool foreground = false; // bring the box to the foreground
    // The button Return presses; std::nullopt leaves the toolkit's choice
    // (the first affirmative button). A question whose Yes loses work names
    // the answer that keeps it.
    std::optional<MsgAnswer> defaultAnswer;
    // Placement relative to the owner's top-left corner; std::nullopt centres
    // on the owner (or the screen without one). Either axis may be centred.
    std::optional<int> offsetX;
    std::optional<int> offsetY;
};

struct FileDialogRequest {
    QString title;
    // Filters as the callers write them ("Project Files (*.V5X)|*.V5X|All Files (*.*)|*.*")
    // or one Qt filter per entry.
    QStringList filters;
    int filterIndex = 1;        // 1-based, as the windows store it
    QString defaultExtension;   // without the dot ("*.V5X" and ".V5X" are read as "V5X")
    QString initialFolder;
    QString fileName;           // proposed file name
    QWidget *owner = nullptr;
    bool overwritePrompt = false; // Save: ask before replacing a file (only when told to)
};

struct FileDialogResult {
    QString path;
    int filterIndex = 1;
};

class DialogProvider {
public:
    virtual ~DialogProvider() = default;
    virtual MsgAnswer messageBox(const MessageBoxRequest &request) = 0;
    // std::nullopt is Cancel: an answer, never an error.
    virtual std::optional<FileDialogResult> openFile(const FileDialogRequest &request) = 0;
    virtual std::optional<FileDialogResult> saveFile(const FileDialogRequest &request) = 0;
    virtual std::optional<QString> chooseFolder(const QString &title, const QString &initialFolder, QWidget *owner) = 0;
    virtual std::optional<QColor> chooseColor(const QColor &initial, QWidget *owner) = 0;
    virtual std::optional<QFont> chooseFont(const QFont &initial, QWidget *owner) = 0;
    // Opens a topic of a help file of the program folder ("RU5000.chm", ...).
    virtual void showHelp(const QString &helpFile, const QString &topic, int context) = 0;
    // Opens a document of the program folder ("VarnholtUserGuide.pdf") in the
    // desktop's viewer for its kind; the name is matched ignoring letter case.
    // A missing document is reported to the student by name.
    virtual void openDocument(const QString &fileName, QWidget *owner) = 0;
    // Shows a window modally and returns its result code once it closes.
    virtual int runModal(QDialog &window) = 0;
};

// The provider in force. Never null: the installed one, else the default
// (the Qt provider in a program with windows), else one for a program
// without windows, which writes each message to standard error and answers
// as a cancel would.
DialogProvider &dialogs();
// Installs a provider (nullptr restores the default) and returns the
// previous one. The caller keeps ownership.
DialogProvider *setDialogProvider(DialogProvider *provider);
// Sets the provider used when none is installed and returns the previous
// default; the caller keeps it alive.
DialogProvider *setDefaultDialogProvider(DialogProvider *provider);

// The plain message box: text, buttons and title ("Varnholt" by default).
MsgAnswer MsgBox(const QString &text, MsgButtons buttons = MsgButtons::OK, MsgIcon icon = MsgIcon::None,
                 const QString &title = kAppTitle);

} // namespace platform
