#pragma once
// The dialog provider of the tests. A test states, in order, every box,
// file dialog, chooser and modal window it expects; the provider answers
// them from the script and fails the test on anything it did not expect.
//
//   ScriptedDialogs dialogs;   // installed until the end of the scope
//   dialogs.expectBox("File Error", "Cannot read C:/x", MsgAnswer::Retry)
//          .expectBox("File Error", "Cannot read C:/x", MsgAnswer::Cancel);
//   ...code under test...
//   // the destructor fails the test if a scripted step was never reached
//
// A modal window is never run in a real modal loop: runModal shows it,
// hands it to the test's callback, which drives its controls (and usually
// clicks OK or Cancel), and returns the window's result code.

#include "platform/dialogs/dialogs.h"

#include <QDialog>
#include <QList>

#include <deque>
#include <functional>
#include <optional>

namespace testsupport {

// One help request the code under test made.
struct HelpRequest {
    QString helpFile;
    QString topic;
    int context = 0;
};

class ScriptedDialogs : public platform::DialogProvider {
public:
    // Installs itself as the provider in force; the destructor restores the
    // previous one.
    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs &) = delete;
    ScriptedDialogs &operator=(const ScriptedDialogs &) = delete;

    // A message box with exactly this title and text, answered with answer.
    ScriptedDialogs &expectBox(const QString &title, const QString &text,
                               platform::MsgAnswer answer = platform::MsgAnswer::OK);
    // The same with checks of the buttons and icon as well.
    ScriptedDialogs &expectBox(const QString &title, const QString &text, platform::MsgButtons buttons,
                               platform::MsgIcon icon, platform::MsgAnswer answer);
    // A box whose text contains fragment (for texts that carry a temporary path).
    ScriptedDialogs &expectBoxContaining(const QString &title, const QString &fragment,
                                         platform::MsgAnswer answer = platform::MsgAnswer::OK);

    // File dialogs; std::nullopt answers Cancel.
    ScriptedDialogs &expectOpenFile(const std::optional<QString> &path, int filterIndex = 1);
    ScriptedDialogs &expectSaveFile(const std::optional<QString> &path, int filterIndex = 1);
    ScriptedDialogs &expectFolder(const std::optional<QString> &path);
    ScriptedDialogs &expectColor(const std::optional<QColor> &color);
    ScriptedDialogs &expectFont(const std::optional<QFont> &font);

    // A modal window (any window when objectName is empty). drive runs while
    // the caller waits in runModal; it should close the window (accept(),
    // reject(), done() or a click on its OK or Cancel button). A window left
    // open fails the test and is answered with QDialog::Rejected.
    using ModalDriver = std::function<void(QDialog &window)>;
    ScriptedDialogs &expectModal(const QString &objectName, ModalDriver drive);
    ScriptedDialogs &expectModal(ModalDriver drive) { return expectModal(QString(), std::move(drive)); }

    // What was asked so far, for checks beyond title and text.
    const QList<platform::MessageBoxRequest> &boxes() const { return m_boxes; }
    const QList<platform::FileDialogRequest> &fileRequests() const { return m_fileRequests; }
    const QList<HelpRequest> &helpRequests() const { return m_helpRequests; }
    // The colour and the font each chooser opened on, in order.
    const QList<QColor> &colorsOffered() const { return m_colorsOffered; }
    const QList<QFont> &fontsOffered() const { return m_fontsOffered; }
    // The documents asked to be opened, by the name given.
    const QStringList &documentRequests() const { return m_documentRequests; }

    // Scripted steps not reached yet.
    int pending() const { return int(m_script.size()); }
    // Fails the test for every step not reached yet and forgets them. The
    // destructor does this as well.
    void verifyAllShown();

    // DialogProvider
    platform::MsgAnswer messageBox(const platform::MessageBoxRequest &request) override;
    std::optional<platform::FileDialogResult> openFile(const platform::FileDialogRequest &request) override;
    std::optional<platform::FileDialogResult> saveFile(const platform::FileDialogRequest &request) override;
    std::optional<QString> chooseFolder(const QString &title, const QString &initialFolder, QWidget *owner) override;
    std::optional<QColor> chooseColor(const QColor &initial, QWidget *owner) override;
    std::optional<QFont> chooseFont(const QFont &initial, QWidget *owner) override;
    void showHelp(const QString &helpFile, const QString &topic, int context) override;
    void openDocument(const QString &fileName, QWidget *owner) override;
    int runModal(QDialog &window) override;

    enum class Kind { Box, OpenFile, SaveFile, Folder, Color, Font, Modal };
    struct Step {
        Kind kind = Kind::Box;
        QString title;
        QString text;
        bool textIsFragment = false;
        std::optional<platform::MsgButtons> buttons;
        std::optional<platform::MsgIcon> icon;
        platform::MsgAnswer answer = platform::MsgAnswer::OK;
        std::optional<QString> path;
        int filterIndex = 1;
        std::optional<QColor> color;
        std::optional<QFont> font;
        ModalDriver drive;
    };

private:
    ScriptedDialogs &push(Step step);
    // The next step when it is of kind; otherwise reports the unexpected
    // request (described by what) and returns nothing.
    std::optional<Step> take(Kind kind, const QString &what);
    std::optional<platform::FileDialogResult> fileAnswer(Kind kind, const platform::FileDialogRequest &request);

    platform::DialogProvider *m_previous = nullptr;
    std::deque<Step> m_script;
    QList<platform::MessageBoxRequest> m_boxes;
    QList<platform::FileDialogRequest> m_fileRequests;
    QList<HelpRequest> m_helpRequests;
    QList<QColor> m_colorsOffered;
    QList<QFont> m_fontsOffered;
    QStringList m_documentRequests;
};

// Answers every box with OK and keeps it, cancels every file dialog and
// chooser, for tests whose boxes are checked afterwards or not at all
// (generated or damaged files). Installed until the end of its scope.
class AnsweringDialogs : public platform::DialogProvider {
public:
    AnsweringDialogs() : m_previous(platform::setDialogProvider(this)) {}
    ~AnsweringDialogs() override { platform::setDialogProvider(m_previous); }
    AnsweringDialogs(const AnsweringDialogs &) = delete;
    AnsweringDialogs &operator=(const AnsweringDialogs &) = delete;

    platform::MsgAnswer messageBox(const platform::MessageBoxRequest &request) override
    {
        boxes << request;
        return platform::MsgAnswer::OK;
    }
    std::optional<platform::FileDialogResult> openFile(const platform::FileDialogRequest &) override { return {}; }
    std::optional<platform::FileDialogResult> saveFile(const platform::FileDialogRequest &) override { return {}; }
    std::optional<QString> chooseFolder(const QString &, const QString &, QWidget *) override { return {}; }
    std::optional<QColor> chooseColor(const QColor &, QWidget *) override { return {}; }
    std::optional<QFont> chooseFont(const QFont &, QWidget *) override { return {}; }
    void showHelp(const QString &, const QString &, int) override {}
    void openDocument(const QString &, QWidget *) override {}
    int runModal(QDialog &) override { return 0; }

    // The texts of the boxes shown so far.
    QStringList texts() const
    {
        QStringList out;
        for (const platform::MessageBoxRequest &box : boxes)
            out << box.text;
        return out;
    }

    QList<platform::MessageBoxRequest> boxes;

private:
    platform::DialogProvider *m_previous;
};

// How a request or a step reads in a failure message.
QString describe(const platform::MessageBoxRequest &request);
QString describe(const ScriptedDialogs::Step &step);

} // namespace testsupport
