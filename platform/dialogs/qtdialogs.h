#pragma once
// The dialog provider of the running program: Qt's message box, file
// dialog and choosers, shown modally.

#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/helpwindow.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <map>
#include <memory>

namespace platform {

// Maps between the standard answers and Qt's buttons.
QMessageBox::StandardButtons qtButtons(MsgButtons buttons);
MsgAnswer answerFor(int qtButton, MsgButtons buttons);

// A message box as the Qt provider would show it, not yet shown: the title,
// text, icon and buttons of request, a Help button that opens the request's
// help topic without closing the box, and the placement of request applied
// when it opens.
std::unique_ptr<QMessageBox> buildMessageBox(const MessageBoxRequest &request);
// An Open (save false) or Save dialog set up from request, not yet shown.
std::unique_ptr<QFileDialog> buildFileDialog(const FileDialogRequest &request, bool save);

class DocumentWindow;

// Help pages open in the provider's help window and the guides in a document
// view of their own, inside the program; the desktop's program for the kind
// of file opens one only from those windows' "Open in another program".
class QtDialogProvider : public DialogProvider {
public:
    using UrlOpener = platform::UrlOpener;

    QtDialogProvider();
    ~QtDialogProvider() override;

    // The folder help files are looked up in (the executable's by default).
    void setProgramFolder(const QString &folder) { m_programFolder = folder; }
    // How "Open in another program" hands a file on (QDesktopServices by
    // default); tests replace it.
    void setUrlOpener(UrlOpener opener) { m_openUrl = std::move(opener); }
    // The help window, once a page was shown; null before.
    HelpWindow *helpWindow() const { return m_help; }
    // The view of a document of the program folder (its file name as found
    // there), once shown; null before.
    DocumentWindow *documentWindow(const QString &fileName) const;

    MsgAnswer messageBox(const MessageBoxRequest &request) override;
    std::optional<FileDialogResult> openFile(const FileDialogRequest &request) override;
    std::optional<FileDialogResult> saveFile(const FileDialogRequest &request) override;
    std::optional<QString> chooseFolder(const QString &title, const QString &initialFolder, QWidget *owner) override;
    std::optional<QColor> chooseColor(const QColor &initial, QWidget *owner) override;
    std::optional<QFont> chooseFont(const QFont &initial, QWidget *owner) override;
    void showHelp(const QString &helpFile, const QString &topic, int context) override;
    void openDocument(const QString &fileName, QWidget *owner) override;
    int runModal(QDialog &window) override;

private:
    std::optional<FileDialogResult> runFileDialog(const FileDialogRequest &request, bool save);
    UrlOpener otherProgram();

    QString m_programFolder;
    UrlOpener m_openUrl;
    QPointer<HelpWindow> m_help;
    std::map<QString, QPointer<DocumentWindow>> m_documents;
};

// Makes the Qt provider the default of platform::dialogs(), and the Qt
// pop-up menus the default of platform::showPopup(), for the rest of the
// process; every program with windows calls it once, after making its
// QApplication.
void useQtDialogs();

// Nobody is there to answer any more (the program was asked to end by the
// system): every modal dialog or box on the screen closes as its Escape
// would, and every later one is answered so without a window, so whatever
// was waiting for the student goes on to the way out.
void answerWithoutWindows();

} // namespace platform
