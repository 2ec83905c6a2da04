#include "platform/dialogs/qtdialogs.h"

#include "platform/dialogs/askedframe.h"

#include "platform/controls/qtpopupmenu.h"
#include "platform/dialogs/filefilters.h"
#include "platform/dialogs/documentwindow.h"
#include "platform/dialogs/help.h"
#include "platform/dialogs/placement.h"
#include "platform/dialogs/staysshown.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

namespace platform {

namespace {

int execShown(QDialog &window)
{
    const StaysShown shown(window);
    return window.exec();
}

QMessageBox::Icon qtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// Places itself when it opens: only then is its size known.
class PlacedMessageBox : public QMessageBox {
public:
    explicit PlacedMessageBox(const MessageBoxRequest &request)
        : QMessageBox(request.owner), m_owner(request.owner), m_offsetX(request.offsetX),
          m_offsetY(request.offsetY), m_foreground(request.foreground)
    {
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        QMessageBox::showEvent(event);
        QRect reference;
        if (m_owner)
            reference = m_owner->window()->frameGeometry();
        else if (m_offsetX || m_offsetY)
            reference = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry() : QRect();
        if (reference.isValid()) {
            m_at = placeBox(reference, frameGeometry().size(), m_offsetX, m_offsetY);
            move(*m_at);
        }
        if (m_foreground) {
            raise();
            activateWindow();
        }
        // A key held down when the box came up (the Enter a refusal
        // answered) repeats its press: the box takes a fresh press only, so
        // it is not gone before it is read, and the key cannot bring the
        // same refusal back again and again.
        installEventFilter(this);
        for (QAbstractButton *button : buttons())
            button->installEventFilter(this);
    }
    // The point is where the box's frame goes, as the owner's frame is the
    // reference; until the desktop has framed the box, a move places its
    // inside there, its title bar above the point. Once the frame is known
    // (the box moved by the desktop or first active), the box goes where
    // its frame belongs, once.
    bool event(QEvent *event) override
    {
        const bool handled = QMessageBox::event(event);
        if (m_at && (event->type() == QEvent::Move || event->type() == QEvent::WindowActivate)
            && frameGeometry() != geometry()) {
            const QPoint at = *m_at;
            m_at.reset();
            if (frameGeometry().topLeft() != at)
                move(at);
        }
        return handled;
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The desktop repeats a held key as a release and a press of one
        // moment, unmarked when the key went down in another window.
        if (event->type() == QEvent::KeyRelease) {
            const auto *key = static_cast<QKeyEvent *>(event);
            m_lastRelease = {key->key(), key->timestamp()};
        } else if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->isAutoRepeat()
                || (m_lastRelease.key == key->key() && m_lastRelease.time == key->timestamp() && key->timestamp() != 0))
                return true;
        }
        return QMessageBox::eventFilter(watched, event);
    }

private:
    struct KeyMoment {
        int key = 0;
        quint64 time = 0;
    };
    KeyMoment m_lastRelease;
    QPointer<QWidget> m_owner;
    std::optional<int> m_offsetX;
    std::optional<int> m_offsetY;
    bool m_foreground;
    std::optional<QPoint> m_at; // where the frame goes, until it is there
};

// What the desktop's caption takes beside the title: the window's icon and
// its minimise, maximise and close buttons, with their gaps.
constexpr int kCaptionRoom = 110;

// A box as wide as its whole title needs in the caption: the desktop cuts a
// title that does not fit ("Quit M...vend?"), and the box's own width comes
// only from its text and buttons. The caption's face is the desktop's; the
// box's own face in bold stands in for it.
void widenForTitle(QMessageBox &box)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    QFont caption = box.font();
    caption.setBold(true);
    const int width = QFontMetrics(caption).horizontalAdvance(box.windowTitle()) + kCaptionRoom;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

} // namespace

QMessageBox::StandardButtons qtButtons(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::OK: return QMessageBox::Ok;
    case MsgButtons::OKCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case MsgButtons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton qtButton(MsgAnswer answer)
{
    switch (answer) {
    case MsgAnswer::OK: return QMessageBox::Ok;
    case MsgAnswer::Cancel: return QMessageBox::Cancel;
    case MsgAnswer::Abort: return QMessageBox::Abort;
    case MsgAnswer::Retry: return QMessageBox::Retry;
    case MsgAnswer::Ignore: return QMessageBox::Ignore;
    case MsgAnswer::Yes: return QMessageBox::Yes;
    case MsgAnswer::No: return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

MsgAnswer answerFor(int qtButton, MsgButtons buttons)
{
    switch (qtButton) {
    case QMessageBox::Ok: return MsgAnswer::OK;
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    case QMessageBox::Abort: return MsgAnswer::Abort;
    case QMessageBox::Retry: return MsgAnswer::Retry;
    case QMessageBox::Ignore: return MsgAnswer::Ignore;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    default: break;
    }
    // Closed without a button: the answer Escape gives, which callers treat as
    // the student backing out.
    switch (buttons) {
    case MsgButtons::OK: return MsgAnswer::OK;
    case MsgButtons::YesNo: return MsgAnswer::No;
    case MsgButtons::AbortRetryIgnore: return MsgAnswer::Abort;
    default: return MsgAnswer::Cancel;
    }
}

std::unique_ptr<QMessageBox> buildMessageBox(const MessageBoxRequest &request)
{
    auto box = std::make_unique<PlacedMessageBox>(request);
    box->setWindowTitle(request.title.isEmpty() ? kAppTitle : request.title);
    box->setText(request.text);
    box->setIcon(qtIcon(request.icon));
    box->setStandardButtons(qtButtons(request.buttons));
    if (request.defaultAnswer)
        box->setDefaultButton(qtButton(*request.defaultAnswer));
    if (!request.helpFile.isEmpty()) {
        // Help opens the topic and leaves the question open: the student reads
        // the help and still has to answer.
        QAbstractButton *help = box->addButton(QMessageBox::Help);
        QObject::disconnect(help, &QAbstractButton::clicked, nullptr, nullptr);
        QObject::connect(help, &QAbstractButton::clicked, box.get(),
                         [file = request.helpFile, topic = request.helpTopic, context = request.helpContext] {
                             dialogs().showHelp(file, topic, context);
                         });
        // Beside Help, OK is no longer the only button, and Qt would leave
        // such a box without an Escape key.
        if (request.buttons == MsgButtons::OK)
            box->setEscapeButton(QMessageBox::Ok);
    }
    // Last: setting the icon lays the box out afresh.
    widenForTitle(*box);
    return box;
}

QtDialogProvider::QtDialogProvider()
    : m_programFolder(QCoreApplication::applicationDirPath()),
      m_openUrl([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
}

MsgAnswer QtDialogProvider::messageBox(const MessageBoxRequest &request)
{
    std::unique_ptr<QMessageBox> box = buildMessageBox(request);
    return answerFor(execShown(*box), request.buttons);
}

std::unique_ptr<QFileDialog> buildFileDialog(const FileDialogRequest &request, bool save)
{
    // Qt's own dialog on every desktop, so that filters, the overwrite
    // question and the default extension behave alike everywhere.
    auto dialog = std::make_unique<QFileDialog>(request.owner, request.title, request.initialFolder);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    dialog->setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = qtNameFilters(request.filters);
    const QString fallback = extensionOf(request.defaultExtension);
    // A name typed without an extension gets that of the file type selected,
    // else the default extension (none without one), so the student's
    // "Lab1" is saved as the project file the Open dialog will list.
    auto suffixFor = [fallback](const QString &filter) {
        const QString extension = fallback.isEmpty() ? QString() : filterExtension(filter);
        return extension.isEmpty() ? fallback : extension;
    };
    dialog->setDefaultSuffix(fallback);
    if (!filters.isEmpty()) {
        dialog->setNameFilters(filters);
        const int index = request.filterIndex >= 1 && request.filterIndex <= filters.size() ? request.filterIndex : 1;
        dialog->selectNameFilter(filters.at(index - 1));
        dialog->setDefaultSuffix(suffixFor(filters.at(index - 1)));
        QFileDialog *d = dialog.get();
        QObject::connect(d, &QFileDialog::filterSelected, d,
                         [d, suffixFor](const QString &filter) { d->setDefaultSuffix(suffixFor(filter)); });
    }
    if (!request.fileName.isEmpty())
        dialog->selectFile(request.fileName);
    return dialog;
}

std::optional<FileDialogResult> QtDialogProvider::runFileDialog(const FileDialogRequest &request, bool save)
{
    const std::unique_ptr<QFileDialog> dialog = buildFileDialog(request, save);
    if (execShown(*dialog) != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    const int chosen = int(dialog->nameFilters().indexOf(dialog->selectedNameFilter()));
    return FileDialogResult{dialog->selectedFiles().constFirst(), chosen >= 0 ? chosen + 1 : 1};
}

std::optional<FileDialogResult> QtDialogProvider::openFile(const FileDialogRequest &request)
{
    return runFileDialog(request, false);
}

std::optional<FileDialogResult> QtDialogProvider::saveFile(const FileDialogRequest &request)
{
    return runFileDialog(request, true);
}

std::optional<QString> QtDialogProvider::chooseFolder(const QString &title, const QString &initialFolder,
                                                      QWidget *owner)
{
    const QString folder = QFileDialog::getExistingDirectory(owner, title, initialFolder,
                                                             QFileDialog::ShowDirsOnly |
                                                                 QFileDialog::DontUseNativeDialog);
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

std::optional<QColor> QtDialogProvider::chooseColor(const QColor &initial, QWidget *owner)
{
    const QColor color = QColorDialog::getColor(initial, owner);
    if (!color.isValid())
        return std::nullopt;
    return color;
}

std::optional<QFont> QtDialogProvider::chooseFont(const QFont &initial, QWidget *owner)
{
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, owner);
    if (!ok)
        return std::nullopt;
    return font;
}

namespace {

// A window opened from a modal dialog (its Help button, F1) must take the
// mouse and keys while the dialog waits: only the dialog's own windows do.
// Otherwise it stands on its own beside the program.
void placeBeside(QWidget &window)
{
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != &window && window.parentWidget() != modal)
        window.setParent(modal, Qt::Window);
    else if (!modal && window.parentWidget())
        window.setParent(nullptr, Qt::Window);
}

// Shown, restored when minimised, in front and active: the student asked
// for it just now.
void bringToFront(QWidget &window)
{
    window.show();
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.raise();
    window.activateWindow();
}

// The windows the provider opened end with the event loop, before the
// application that owns their screen goes.
void endWithTheProgram(QWidget *window)
{
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, window, &QObject::deleteLater);
}

} // namespace

QtDialogProvider::~QtDialogProvider()
{
    if (!QCoreApplication::instance())
        return;
    delete m_help.data();
    for (auto &[name, window] : m_documents)
        delete window.data();
}

UrlOpener QtDialogProvider::otherProgram()
{
    // The opener in force when the student asks, not when the window opened.
    return [this](const QUrl &url) { return m_openUrl && m_openUrl(url); };
}

DocumentWindow *QtDialogProvider::documentWindow(const QString &fileName) const
{
    const auto found = m_documents.find(fileName);
    return found == m_documents.end() ? nullptr : found->second.data();
}

void QtDialogProvider::showHelp(const QString &helpFile, const QString &topic, int context)
{
    const HelpTarget target = resolveHelp(m_programFolder, helpFile, topic, context);
    if (target.path.isEmpty()) {
        MsgBox(target.message, MsgButtons::OK, MsgIcon::Information);
        return;
    }
    if (!m_help) {
        m_help = new HelpWindow(QDir(m_programFolder).filePath(QStringLiteral("help")), otherProgram());
        endWithTheProgram(m_help);
    }
    placeBeside(*m_help);
    m_help->showPage(target.path);
    bringToFront(*m_help);
}

void QtDialogProvider::openDocument(const QString &fileName, QWidget *)
{
    const HelpTarget target = resolveDocument(m_programFolder, fileName);
    if (target.path.isEmpty()) {
        MsgBox(target.message, MsgButtons::OK, MsgIcon::Information);
        return;
    }
    const QString name = QFileInfo(target.path).fileName();
    QPointer<DocumentWindow> &window = m_documents[name];
    if (!window) {
        auto view = std::make_unique<DocumentWindow>(target.path, otherProgram());
        if (const QString reason = view->load(); !reason.isEmpty()) {
            MsgBox(reason, MsgButtons::OK, MsgIcon::Information);
            return;
        }
        window = view.release();
        endWithTheProgram(window);
    }
    placeBeside(*window);
    bringToFront(*window);
}

int QtDialogProvider::runModal(QDialog &window)
{
    return execShown(window);
}

void answerWithoutWindows()
{
    setDefaultDialogProvider(nullptr);
    setDefaultPopupPresenter(nullptr);
    // A dialog's done ends its own event loop only: each waiting dialog
    // returns, innermost first, once the loop it runs in gets back.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<QDialog *>(window);
        if (dialog && dialog->isVisible() && dialog->isModal())
            dialog->done(QDialog::Rejected);
        else if (auto *menu = qobject_cast<QMenu *>(window); menu && menu->isVisible())
            menu->close();
    }
}

void useQtDialogs()
{
    static QtDialogProvider provider;
    static QtPopupPresenter popups;
    setDefaultDialogProvider(&provider);
    setDefaultPopupPresenter(&popups);
    // Fixed dialogs and message boxes show only the title bar's parts they ask for.
    if (QCoreApplication *app = QCoreApplication::instance())
        keepFramesAsAsked(*app);
}

} // namespace platform
