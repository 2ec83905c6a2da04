/*
 * Answers the program's dialogs from a first-in, first-out script and reports mismatches as
 * non-fatal gtest failures, so the code under test still gets an answer and runs on. The expect
 * methods fill in a Step and queue it through push; the answering methods fetch the front step
 * through take, which hands it over only when its kind fits. Help and document requests are
 * recorded without using a step. The destructor reports the steps left, then puts the previous
 * provider back.
 */
#include "tests/support/scripteddialogs.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace testsupport {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

const char *kindName(ScriptedDialogs::Kind kind)
{
    switch (kind) {
    case ScriptedDialogs::Kind::Box: return "message box";
    case ScriptedDialogs::Kind::OpenFile: return "Open dialog";
    case ScriptedDialogs::Kind::SaveFile: return "Save dialog";
    case ScriptedDialogs::Kind::Folder: return "folder chooser";
    case ScriptedDialogs::Kind::Color: return "colour chooser";
    case ScriptedDialogs::Kind::Font: return "font chooser";
    case ScriptedDialogs::Kind::Modal: return "modal window";
    }
    return "?";
}

// The answer to a box nobody expected: the one least likely to change
// anything, so one failure does not set off a cascade of others.
MsgAnswer safeAnswer(MsgButtons buttons)
{
    // The answer must be one the box offers: YesNo has no Cancel, so No takes its place.
    switch (buttons) {
    case MsgButtons::OK: return MsgAnswer::OK;
    case MsgButtons::OKCancel:
    case MsgButtons::YesNoCancel:
    case MsgButtons::RetryCancel: return MsgAnswer::Cancel;
    case MsgButtons::YesNo: return MsgAnswer::No;
    case MsgButtons::AbortRetryIgnore: return MsgAnswer::Abort;
    }
    return MsgAnswer::Cancel;
}

std::string utf8(const QString &text) { return text.toStdString(); }

} // namespace

QString describe(const platform::MessageBoxRequest &request)
{
    // One arg call fills both places in a single pass; with chained calls, a title holding "%2"
    // would have the text put into it.
    return QStringLiteral("title \"%1\", text \"%2\"").arg(request.title, request.text);
}

QString describe(const ScriptedDialogs::Step &step)
{
    // A fragment step reads, for example: message box with title "File Error", text containing
    // "Cannot read".
    QString text = QString::fromLatin1(kindName(step.kind));
    if (step.kind == ScriptedDialogs::Kind::Box)
        text += QStringLiteral(" with title \"%1\", text %2\"%3\"")
                    .arg(step.title, step.textIsFragment ? QStringLiteral("containing ") : QString(), step.text);
    else if (step.kind == ScriptedDialogs::Kind::Modal && !step.title.isEmpty())
        text += QStringLiteral(" \"%1\"").arg(step.title);
    return text;
}

// Nested objects must be destroyed in reverse order of construction, or a destructor would put
// back a provider that is already gone.
ScriptedDialogs::ScriptedDialogs() : m_previous(platform::setDialogProvider(this)) {}

ScriptedDialogs::~ScriptedDialogs()
{
    verifyAllShown();
    platform::setDialogProvider(m_previous);
}

void ScriptedDialogs::verifyAllShown()
{
    for (const Step &step : m_script)
        ADD_FAILURE() << "Expected " << utf8(describe(step)) << " was never shown";
    // Clearing allows a check halfway through a test without the destructor reporting the same
    // steps again.
    m_script.clear();
}

ScriptedDialogs &ScriptedDialogs::push(Step step)
{
    m_script.push_back(std::move(step));
    return *this;
}

ScriptedDialogs &ScriptedDialogs::expectBox(const QString &title, const QString &text, MsgAnswer answer)
{
    // Kind stays at its default, Box, and the empty buttons and icon tell messageBox not to
    // compare them.
    Step step;
    step.title = title;
    step.text = text;
    step.answer = answer;
    return push(std::move(step));
}

ScriptedDialogs &ScriptedDialogs::expectBox(const QString &title, const QString &text, MsgButtons buttons,
                                            MsgIcon icon, MsgAnswer answer)
{
    Step step;
    step.title = title;
    step.text = text;
    step.buttons = buttons;
    step.icon = icon;
    step.answer = answer;
    return push(std::move(step));
}

ScriptedDialogs &ScriptedDialogs::expectBoxContaining(const QString &title, const QString &fragment,
                                                      MsgAnswer answer)
{
    Step step;
    step.title = title;
    step.text = fragment;
    // Only the text check is loosened: the title must still match in full. An empty fragment fits
    // any text.
    step.textIsFragment = true;
    step.answer = answer;
    return push(std::move(step));
}

ScriptedDialogs &ScriptedDialogs::expectOpenFile(const std::optional<QString> &path, int filterIndex)
{
    Step step;
    step.kind = Kind::OpenFile;
    step.path = path;
    step.filterIndex = filterIndex;
    return push(std::move(step));
}

ScriptedDialogs &ScriptedDialogs::expectSaveFile(const std::optional<QString> &path, int filterIndex)
{
    Step step;
    step.kind = Kind::SaveFile;
    step.path = path;
    step.filterIndex = filterIndex;
    return push(std::move(step));
}

ScriptedDialogs &ScriptedDialogs::expectFolder(const std::optional<QString> &path)
{
    Step step;
    step.kind = Kind::Folder;
    step.path = path;
    return push(std::move(step));
}

ScriptedDialogs &ScriptedDialogs::expectColor(const std::optional<QColor> &color)
{
    Step step;
    step.kind = Kind::Color;
    step.color = color;
    return push(std::move(step));
}

ScriptedDialogs &ScriptedDialogs::expectFont(const std::optional<QFont> &font)
{
    Step step;
    step.kind = Kind::Font;
    step.font = font;
    return push(std::move(step));
}

ScriptedDialogs &ScriptedDialogs::expectModal(const QString &objectName, ModalDriver drive)
{
    Step step;
    step.kind = Kind::Modal;
    // For a modal step, title holds the window's object name, not its caption.
    step.title = objectName;
    step.drive = std::move(drive);
    return push(std::move(step));
}

// With a Box and then an OpenFile queued, an early openFile call fails and leaves both steps, so
// the box still gets its scripted answer.
std::optional<ScriptedDialogs::Step> ScriptedDialogs::take(Kind kind, const QString &what)
{
    if (m_script.empty()) {
        ADD_FAILURE() << "Unexpected " << utf8(what) << " (nothing more was expected)";
        return std::nullopt;
    }
    if (m_script.front().kind != kind) {
        // The expected step stays: the code may still show it after this one.
        ADD_FAILURE() << "Unexpected " << utf8(what) << "; expected " << utf8(describe(m_script.front()));
        return std::nullopt;
    }
    // The step leaves the script before the caller compares titles or texts, so a box with the
    // wrong title uses up its step.
    Step step = std::move(m_script.front());
    m_script.pop_front();
    return step;
}

MsgAnswer ScriptedDialogs::messageBox(const platform::MessageBoxRequest &request)
{
    // Recorded before matching, so boxes() also holds the unexpected ones.
    m_boxes.append(request);
    const QString what = QStringLiteral("message box with ") + describe(request);
    std::optional<Step> step = take(Kind::Box, what);
    if (!step)
        return safeAnswer(request.buttons);
    const bool textMatches =
        step->textIsFragment ? request.text.contains(step->text) : request.text == step->text;
    if (request.title != step->title || !textMatches) {
        ADD_FAILURE() << "Unexpected " << utf8(what) << "; expected " << utf8(describe(*step));
        return safeAnswer(request.buttons);
    }
    // Wrong buttons or a wrong icon fail the test, but the scripted answer still goes back, since
    // title and text have already matched.
    if (step->buttons && *step->buttons != request.buttons)
        ADD_FAILURE() << "Box " << utf8(describe(request)) << " has buttons " << int(request.buttons)
                      << ", expected " << int(*step->buttons);
    if (step->icon && *step->icon != request.icon)
        ADD_FAILURE() << "Box " << utf8(describe(request)) << " has icon " << int(request.icon) << ", expected "
                      << int(*step->icon);
    return step->answer;
}

std::optional<platform::FileDialogResult> ScriptedDialogs::fileAnswer(Kind kind,
                                                                      const platform::FileDialogRequest &request)
{
    m_fileRequests.append(request);
    std::optional<Step> step =
        take(kind, QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(kindName(kind)), request.title));
    // A failed match and a scripted Cancel look the same to the code under test; only the first
    // fails the test.
    if (!step || !step->path)
        return std::nullopt;
    return platform::FileDialogResult{*step->path, step->filterIndex};
}

std::optional<platform::FileDialogResult> ScriptedDialogs::openFile(const platform::FileDialogRequest &request)
{
    return fileAnswer(Kind::OpenFile, request);
}

std::optional<platform::FileDialogResult> ScriptedDialogs::saveFile(const platform::FileDialogRequest &request)
{
    return fileAnswer(Kind::SaveFile, request);
}

std::optional<QString> ScriptedDialogs::chooseFolder(const QString &title, const QString &, QWidget *)
{
    std::optional<Step> step = take(Kind::Folder, QStringLiteral("folder chooser \"%1\"").arg(title));
    return step ? step->path : std::nullopt;
}

std::optional<QColor> ScriptedDialogs::chooseColor(const QColor &initial, QWidget *)
{
    m_colorsOffered << initial;
    std::optional<Step> step = take(Kind::Color, QStringLiteral("colour chooser"));
    return step ? step->color : std::nullopt;
}

std::optional<QFont> ScriptedDialogs::chooseFont(const QFont &initial, QWidget *)
{
    m_fontsOffered << initial;
    std::optional<Step> step = take(Kind::Font, QStringLiteral("font chooser"));
    return step ? step->font : std::nullopt;
}

void ScriptedDialogs::showHelp(const QString &helpFile, const QString &topic, int context)
{
    m_helpRequests.append(HelpRequest{helpFile, topic, context});
}

void ScriptedDialogs::openDocument(const QString &fileName, QWidget *)
{
    m_documentRequests.append(fileName);
}

int ScriptedDialogs::runModal(QDialog &window)
{
    const QString name = window.objectName();
    std::optional<Step> step = take(Kind::Modal, QStringLiteral("modal window \"%1\"").arg(name));
    if (!step)
        return QDialog::Rejected;
    // A window with another name is never shown, and its step is used up.
    if (!step->title.isEmpty() && step->title != name) {
        ADD_FAILURE() << "Unexpected modal window \"" << utf8(name) << "\"; expected " << utf8(describe(*step));
        return QDialog::Rejected;
    }
    // Driving the window may destroy it; the guard then turns null, while the reference would
    // dangle.
    QPointer<QDialog> guard(&window);
    int finishedWith = QDialog::Rejected;
    // Keeps the result for a window that is gone before result() can be asked: accept() emits
    // finished with 1, and that 1 is returned below.
    const QMetaObject::Connection finished =
        QObject::connect(&window, &QDialog::finished, [&finishedWith](int result) { finishedWith = result; });
    // Clears the code of an earlier run, so a window that is merely hidden does not return an old
    // Accepted.
    window.setResult(QDialog::Rejected);
    // Unlike exec(), show() returns at once, so drive runs within this call.
    window.show();
    if (step->drive)
        step->drive(window);
    if (!guard) // a window that deletes itself on close has answered already
        return finishedWith;
    // The lambda refers to a local variable; a window finishing again after this call would
    // otherwise write to a dead stack slot.
    QObject::disconnect(finished);
    if (window.isVisible()) {
        ADD_FAILURE() << "Modal window \"" << utf8(name) << "\" was left open by the test";
        window.hide();
        return QDialog::Rejected;
    }
    return window.result();
}

} // namespace testsupport
