// The Qt provider's pieces that can be checked without a modal loop: filter
// translation, placement, the boxes it builds, help resolution.

#include "platform/dialogs/askedframe.h"
#include "platform/dialogs/filefilters.h"
#include "platform/dialogs/help.h"
#include "platform/dialogs/placement.h"
#include "platform/controls/qtpopupmenu.h"
#include "platform/dialogs/qtdialogs.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <QApplication>
#include <QDialog>
#include <QWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <QFontMetrics>

#include <gtest/gtest.h>

#include <algorithm>

namespace platform {
namespace {

// Checks the Qt dialog code by building boxes, file dialogs and help targets directly, then
// comparing their state with tables of cases. Most tests loop over a local table, and a trace or
// streamed name tells which row failed. Pure translations such as filters, placement and frame
// flags are compared by value, while message boxes are built from a request, shown without waiting
// for an answer and inspected. Where the code under test raises a box or asks for help itself, a
// scripted provider is put in force first and receives that request. The help tests share a
// fixture that lays out a small program folder on disk.
struct FilterCase {
    const char *name;
    QStringList filters;
    QStringList expected;
};

// Input is the bar-separated form of description, patterns, description, patterns; output is one
// Qt filter per pair with the patterns in parentheses. The patterns after the bar win over those
// in the description, so "Text (*.txt)|*.csv" gives "Text (*.csv)". Parentheses holding no pattern
// belong to the description and stay, as in "Tags (CSV) (*.csv)".
TEST(FileFilters, WindowsFormBecomesQtNameFilters)
{
    // Edge cases to keep: "*.*" turns into "*", a trailing bar adds no filter, and a blank entry
    // is dropped. A description left over after a complete pair gets "(*)", so "A (*.a)|*.a|Rest"
    // ends in "Rest (*)", whereas a lone "Any" stays as it is.
    const FilterCase cases[] = {
        {"pairs in order",
         {"Project Files (*.V5X)|*.V5X|All Files (*.*)|*.*"},
         {"Project Files (*.V5X)", "All Files (*)"}},
        {"open dialog of the project files", {"Ladder Circuits|*.V5X;*.RSL;*.L5X"}, {"Ladder Circuits (*.V5X *.RSL *.L5X)"}},
        {"several patterns", {"Ladder Files (*.V5X;*.L5X)|*.V5X;*.L5X"}, {"Ladder Files (*.V5X *.L5X)"}},
        {"description without patterns", {"RSL Files|*.RSL"}, {"RSL Files (*.RSL)"}},
        {"description naming other patterns", {"Text (*.txt)|*.csv"}, {"Text (*.csv)"}},
        {"parentheses that are no patterns", {"Tags (CSV)|*.csv"}, {"Tags (CSV) (*.csv)"}},
        {"trailing bar", {"XML (*.L5X)|*.L5X|"}, {"XML (*.L5X)"}},
        {"description without pattern at the end", {"Any"}, {"Any"}},
        {"odd part count", {"A (*.a)|*.a|Rest"}, {"A (*.a)", "Rest (*)"}},
        {"Qt filter kept", {"Images (*.png *.bmp)"}, {"Images (*.png *.bmp)"}},
        {"Qt filter with star dot star", {"All Files (*.*)"}, {"All Files (*)"}},
        {"one entry per list item", {"A (*.a)|*.a", "B (*.b)"}, {"A (*.a)", "B (*.b)"}},
        {"empty", {}, {}},
        {"blank entry", {"  "}, {}},
        {"duplicate patterns once", {"A|*.a;*.a"}, {"A (*.a)"}},
    };
    for (const FilterCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(qtNameFilters(c.filters), c.expected);
    }
}

// Two helpers are covered: extensionOf takes a default extension in whichever form the caller
// wrote it, filterExtension takes a finished Qt filter. Both return the extension without its dot,
// and an empty string when there is none to add.
TEST(FileFilters, ExtensionsForNamesTypedWithoutOne)
{
    struct Case {
        const char *text;
        const char *expected;
    };
    // A wildcard extension and a text with a path separator both give the empty string, so "*.*"
    // and "a/b" never end up as a suffix on a typed name.
    const Case defaults[] = {{"V5X", "V5X"}, {".V5X", "V5X"}, {"*.V5X", "V5X"}, {"*.*", ""}, {"*", ""}, {"", ""},
                             {"a/b", ""}};
    for (const Case &c : defaults) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(extensionOf(c.text), QString::fromLatin1(c.expected));
    }
    // With several patterns the first one decides: "(*.V5X *.RSL *.L5X)" gives "V5X".
    const Case filters[] = {{"Ladder Circuits (*.V5X)", "V5X"},
                            {"Ladder Circuits (*.V5X *.RSL *.L5X)", "V5X"},
                            {"All Files (*)", ""},
                            {"L5X Circuits (*.L5X)", "L5X"}};
    for (const Case &c : filters) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(filterExtension(c.text), QString::fromLatin1(c.expected));
    }
}

// An axis without a value is centred on the reference; an axis with a value is an offset from the
// reference's left or top edge. Zero is a real offset and not the same as no value.
struct PlaceCase {
    const char *name;
    QRect reference;
    QSize box;
    std::optional<int> x;
    std::optional<int> y;
    QPoint expected;
};

TEST(Placement, OffsetsFromTheOwnerOrCentredPerAxis)
{
    // Centring adds half the size difference, truncated toward zero. An owner 801 wide with a box
    // of 400 gives 401 / 2 = 200. A box of 301 on an owner of 200 at x 100 gives 100 + (-101 / 2)
    // = 50; rounding down instead would give 49. Results may be negative: an owner at -1000 with
    // offset 100 puts the box at -900, so it stays on the owner's screen.
    const PlaceCase cases[] = {
        {"offset 100, 80", {300, 200, 640, 480}, {200, 100}, 100, 80, {400, 280}},
        {"centred, half truncated", {0, 0, 801, 600}, {400, 100}, std::nullopt, std::nullopt, {200, 250}},
        {"centred x only", {10, 20, 500, 300}, {100, 50}, std::nullopt, 80, {210, 100}},
        {"centred y only", {10, 20, 500, 300}, {100, 51}, 100, std::nullopt, {110, 144}},
        {"owner left of the primary screen", {-1000, 50, 800, 600}, {200, 100}, 100, 80, {-900, 130}},
        {"box wider than owner", {100, 100, 200, 200}, {301, 100}, std::nullopt, 0, {50, 100}},
    };
    for (const PlaceCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(placeBox(c.reference, c.box, c.x, c.y), c.expected);
    }
}

// The desktop's minimise on a window that waits for an answer hides the
// program with it: the window comes back with the one it was opened from.
TEST(QtModal, AMinimisedModalWindowComesBackWithItsOwner)
{
    QWidget owner;
    owner.resize(300, 200);
    owner.show();
    QDialog dialog(&owner);
    bool dialogBack = false, ownerBack = false;
    // The zero timer cannot fire before events are processed, so the lambda runs inside the loop
    // that runModal starts below. The captured locals stay valid because runModal does not return
    // until the dialog is done.
    QTimer::singleShot(0, &dialog, [&] {
        // Owner and dialog are both minimised, since the restore has to bring back the two
        // together.
        owner.setWindowState(Qt::WindowMinimized);
        dialog.setWindowState(Qt::WindowMinimized);
        // Waits up to five seconds while still processing events, because window state changes may
        // arrive later than the call that caused them. The owner is read straight afterwards, so
        // it must be back by the time the dialog is.
        dialogBack = QTest::qWaitFor([&] { return !dialog.isMinimized(); }, 5000);
        ownerBack = !owner.isMinimized();
        // Ends the modal loop even if the window never came back; otherwise a failure would hang
        // the test instead of reporting it.
        dialog.done(QDialog::Accepted);
    });
    QtDialogProvider provider;
    EXPECT_EQ(provider.runModal(dialog), QDialog::Accepted);
    EXPECT_TRUE(dialogBack);
    EXPECT_TRUE(ownerBack);
    EXPECT_TRUE(dialog.isHidden()); // closed by its answer, not left shown by the return
}

// The rule under test: a window that names a title or close box but no minimise or maximise box
// gets the customise and title hints added. Other windows come back with their flags unchanged.
TEST(AskedFrame, AFixedWindowGetsOnlyTheTitleBarPartsItNames)
{
    using F = Qt::WindowFlags;
    const F titleClose = Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    // The title hint is part of the addition, so a dialog asking for a close box alone also gains
    // a title bar to hold it.
    const F customised = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    struct Case {
        const char *name;
        F flags;
        F expected;
    };
    // The unchanged rows matter as much as the changed ones. A bare Qt::Dialog names no title bar
    // parts and keeps the desktop's choice, frameless windows and popups have no title bar to
    // customise, and flags that already carry the hint must not change again.
    const Case cases[] = {
        {"fixed dialog", Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | titleClose,
         Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | titleClose | customised},
        {"close box alone", Qt::Dialog | Qt::WindowCloseButtonHint, Qt::Dialog | Qt::WindowCloseButtonHint | customised},
        {"tool window", Qt::Tool | titleClose, Qt::Tool | titleClose | customised},
        {"asks for nothing: the desktop's frame", F(Qt::Dialog), F(Qt::Dialog)},
        {"asks for minimise and maximise", Qt::Window | titleClose | Qt::WindowMinMaxButtonsHint,
         Qt::Window | titleClose | Qt::WindowMinMaxButtonsHint},
        {"customised already", Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint,
         Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint},
        {"frameless", Qt::Dialog | Qt::FramelessWindowHint | titleClose, Qt::Dialog | Qt::FramelessWindowHint | titleClose},
        {"popup", Qt::Popup | titleClose, Qt::Popup | titleClose},
    };
    for (const Case &c : cases)
        EXPECT_EQ(askedFrame(c.flags), c.expected) << c.name;
}

// Once the program keeps frames as asked, a fixed dialog and a message box
// shown carry the customise hint: the desktop draws only a title and a close box.
TEST(AskedFrame, ShownFixedDialogsAndMessageBoxesAreFramedAsAsked)
{
    // Applied to the application object and not to one window, so it has to come before the
    // windows below are shown. The test does not take it back at its end.
    keepFramesAsAsked(*QCoreApplication::instance());
    QDialog dialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dialog.show();
    EXPECT_TRUE(dialog.windowFlags() & Qt::CustomizeWindowHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);
    // The native window exists only once the dialog has been shown, and the next check
    // dereferences it. Its flags are checked as well as the widget's because the desktop sees
    // those of the native window.
    ASSERT_TRUE(dialog.windowHandle());
    EXPECT_TRUE(dialog.windowHandle()->flags() & Qt::CustomizeWindowHint);

    // A message box is framed by the same rule although the request says nothing about flags.
    MessageBoxRequest request;
    request.text = QStringLiteral("Save the project?");
    request.buttons = MsgButtons::YesNo;
    const auto box = buildMessageBox(request);
    box->show();
    EXPECT_TRUE(box->windowFlags() & Qt::CustomizeWindowHint);
    EXPECT_FALSE(box->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    // A window asking for its own minimise box keeps the desktop's frame.
    QWidget trend(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    trend.show();
    EXPECT_FALSE(trend.windowFlags() & Qt::CustomizeWindowHint);
}

// Each button set must map to exactly the matching standard buttons. The comparison is for
// equality, so an extra button, such as Help without a help file, would fail too.
TEST(QtMessageBox, HasTheRequestedButtonsIconAndTitle)
{
    struct Case {
        MsgButtons buttons;
        QMessageBox::StandardButtons expected;
    };
    const Case cases[] = {
        {MsgButtons::OK, QMessageBox::Ok},
        {MsgButtons::OKCancel, QMessageBox::Ok | QMessageBox::Cancel},
        {MsgButtons::YesNo, QMessageBox::Yes | QMessageBox::No},
        {MsgButtons::YesNoCancel, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel},
        {MsgButtons::RetryCancel, QMessageBox::Retry | QMessageBox::Cancel},
        {MsgButtons::AbortRetryIgnore, QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.buttons));
        MessageBoxRequest request;
        request.text = QStringLiteral("Question?");
        request.buttons = c.buttons;
        request.icon = MsgIcon::Question;
        const auto box = buildMessageBox(request);
        EXPECT_EQ(box->standardButtons(), c.expected);
        // The request sets no title, so this checks the default one.
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Varnholt"));
        EXPECT_EQ(box->text(), QStringLiteral("Question?"));
        EXPECT_EQ(box->icon(), QMessageBox::Question);
    }
}

// The desktop writes the title in the caption beside the window's icon and
// three buttons and cuts what does not fit ("Quit M...vend?"): a box with a
// short text is made wide enough for its whole title; a long text decides
// the width as before.
TEST(QtMessageBox, WideEnoughForItsWholeTitle)
{
    struct Case {
        const char *title;
        const char *text;
    };
    const Case cases[] = {
        {"Quit Morvend?", "Do you want to quit?"},
        {"Morvend Practice Exam - Module 08", "Are you sure?"},
        {"Varnholt", "A message far longer than its title, so the text alone sets the width of the box."},
    };
    // Lower bound of the room beside the title. The upper bound below allows 160, which leaves 60
    // pixels of play for differences between styles and fonts.
    constexpr int kCaptionButtons = 100; // the icon and three caption buttons take at least this
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        MessageBoxRequest request;
        request.title = QString::fromLatin1(c.title);
        request.text = QString::fromLatin1(c.text);
        request.buttons = MsgButtons::YesNo;
        request.icon = MsgIcon::Question;
        const auto box = buildMessageBox(request);
        box->show();
        // The title is measured in the bold form of the box's font, so the width asked for also
        // covers a caption drawn in bold.
        QFont caption = box->font();
        caption.setBold(true);
        EXPECT_GE(box->width(), QFontMetrics(caption).horizontalAdvance(request.title) + kCaptionButtons);
        // Guards against boxes that are simply made very wide. The longer of title and text sets
        // the limit: for "Quit Morvend?" either may be the longer one, while in the last case the
        // text far outgrows its title and decides alone.
        EXPECT_LE(box->width(), std::max(QFontMetrics(caption).horizontalAdvance(request.title) + 160,
                                         QFontMetrics(box->font()).horizontalAdvance(request.text) + 160))
            << "no wider than the title or the text asks";
    }
}

// The numeric values are those of the Windows message box results, so they are compared as plain
// integers: renumbering the enum would break code that stores or compares the numbers.
TEST(QtMessageBox, AnswersNumberedAsOnWindows)
{
    EXPECT_EQ(int(answerFor(QMessageBox::Ok, MsgButtons::OK)), 1);
    EXPECT_EQ(int(answerFor(QMessageBox::Cancel, MsgButtons::OKCancel)), 2);
    EXPECT_EQ(int(answerFor(QMessageBox::Retry, MsgButtons::RetryCancel)), 4);
    EXPECT_EQ(int(answerFor(QMessageBox::Yes, MsgButtons::YesNo)), 6);
    EXPECT_EQ(int(answerFor(QMessageBox::No, MsgButtons::YesNoCancel)), 7);
    // Closed by the title bar: what Escape answers.
    EXPECT_EQ(answerFor(QMessageBox::NoButton, MsgButtons::YesNoCancel), MsgAnswer::Cancel);
    // With no button pressed the answer depends on the button set: Cancel where there is one, No
    // for a Yes and No question, and OK when that is the only button.
    EXPECT_EQ(answerFor(QMessageBox::NoButton, MsgButtons::OK), MsgAnswer::OK);
    EXPECT_EQ(answerFor(QMessageBox::NoButton, MsgButtons::YesNo), MsgAnswer::No);
}

TEST(QtMessageBox, HelpButtonOpensTheTopicAndKeepsTheBoxOpen)
{
    // Must be in force before the click, because the Help button sends its request to the current
    // provider and this one records it instead of opening a window.
    testsupport::ScriptedDialogs dialogs;
    MessageBoxRequest request;
    request.text = QStringLiteral("Invalid tag name.");
    request.helpFile = QStringLiteral("RU5000.chm");
    request.helpContext = 1012;
    const auto box = buildMessageBox(request);
    box->show();
    QAbstractButton *help = box->button(QMessageBox::Help);
    // Help is there because the request names a help file. The assertion also protects the click
    // below from a null pointer.
    ASSERT_NE(help, nullptr);
    help->click();
    // A standard button normally closes a QMessageBox, so staying visible shows that Help is
    // handled apart from the answers.
    EXPECT_TRUE(box->isVisible());
    ASSERT_EQ(dialogs.helpRequests().size(), 1);
    EXPECT_EQ(dialogs.helpRequests().at(0).helpFile, QStringLiteral("RU5000.chm"));
    EXPECT_EQ(dialogs.helpRequests().at(0).context, 1012);
}

// Escape on a box that carries Help answers as the box without Help would:
// a box of OK alone is closed with OK, a question with its No or Cancel.
TEST(QtMessageBox, EscapeClosesABoxWithHelp)
{
    struct Case {
        MsgButtons buttons;
        MsgAnswer answer;
    };
    for (const Case c : {Case{MsgButtons::OK, MsgAnswer::OK}, Case{MsgButtons::OKCancel, MsgAnswer::Cancel},
                         Case{MsgButtons::YesNo, MsgAnswer::No}}) {
        SCOPED_TRACE(int(c.buttons));
        MessageBoxRequest request;
        request.text = QStringLiteral("Failed to set parameter Start default value. Signed value overflow.");
        request.buttons = c.buttons;
        // A help file without topic or context is enough to give the box its Help button.
        request.helpFile = QStringLiteral("ru5000.chm");
        const auto box = buildMessageBox(request);
        box->show();
        // The key event needs a window that is really on screen, so the test stops here if it is
        // not exposed in time.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
        // Focus on Help is the hard case: Escape must still close the box and not act on the
        // focused button.
        box->button(QMessageBox::Help)->setFocus();
        QTest::keyClick(box.get(), Qt::Key_Escape);
        EXPECT_FALSE(box->isVisible());
        // The raw result passes through answerFor with the same button set, so a result that names
        // no button is translated as well.
        EXPECT_EQ(answerFor(box->result(), c.buttons), c.answer);
    }
}

TEST(QtMessageBox, OpensAtTheOffsetFromItsOwner)
{
    QWidget owner;
    owner.setGeometry(300, 200, 640, 480);
    owner.show();
    MessageBoxRequest request;
    request.text = QStringLiteral("Save changes?");
    request.owner = &owner;
    request.offsetX = 100;
    request.offsetY = 80;
    const auto box = buildMessageBox(request);
    box->show();
    // Offsets are measured between outer frames, title bars included, and not between client
    // areas. With the owner's frame at its corner, the box's frame lies 100 to the right and 80
    // below.
    EXPECT_EQ(box->frameGeometry().topLeft(), owner.frameGeometry().topLeft() + QPoint(100, 80));
}

TEST(QtMessageBox, CentredOnItsOwnerWithoutOffsets)
{
    QWidget owner;
    // The odd size makes the halving matter when the box's own size is even: the truncated half
    // must agree with the arithmetic below.
    owner.setGeometry(100, 100, 801, 601);
    owner.show();
    MessageBoxRequest request;
    request.text = QStringLiteral("Centred");
    request.owner = &owner;
    const auto box = buildMessageBox(request);
    box->show();
    const QRect ownerFrame = owner.frameGeometry();
    const QRect boxFrame = box->frameGeometry();
    EXPECT_EQ(boxFrame.left(), ownerFrame.left() + (ownerFrame.width() - boxFrame.width()) / 2);
    EXPECT_EQ(boxFrame.top(), ownerFrame.top() + (ownerFrame.height() - boxFrame.height()) / 2);
}

// The second argument of buildFileDialog selects saving when true and opening when false. The
// filter index counts from 1, so 2 selects the L5X filter.
TEST(QtFileDialog, SetUpAsTheWindowsDialogWas)
{
    FileDialogRequest request;
    request.title = QStringLiteral("Save As");
    request.filters = {QStringLiteral("Ladder Circuits (*.V5X)|*.V5X|L5X Circuits (*.L5X)|*.L5X")};
    request.filterIndex = 2;
    request.defaultExtension = QStringLiteral("*.V5X");
    request.fileName = QStringLiteral("Tank");
    const auto dialog = buildFileDialog(request, true);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Save As"));
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite)); // no question of its own
    EXPECT_EQ(dialog->nameFilters(), QStringList({"Ladder Circuits (*.V5X)", "L5X Circuits (*.L5X)"}));
    EXPECT_EQ(dialog->selectedNameFilter(), QStringLiteral("L5X Circuits (*.L5X)"));
    // The suffix follows the selected filter and not the default extension: the request says
    // "*.V5X", yet the L5X filter is selected, so a typed "Tank" is completed with L5X.
    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("L5X"));
    // Stands for the user picking another filter; the suffix has to change with it, or the name
    // would be saved with the extension of the former filter.
    emit dialog->filterSelected(QStringLiteral("Ladder Circuits (*.V5X)"));
    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("V5X"));

    request.overwritePrompt = true;
    // The default extension acts as the switch: once it is empty no suffix is set, even though the
    // selected filter still has a pattern.
    request.defaultExtension.clear();
    const auto asking = buildFileDialog(request, true);
    EXPECT_FALSE(asking->testOption(QFileDialog::DontConfirmOverwrite));
    EXPECT_TRUE(asking->defaultSuffix().isEmpty()); // no default extension: none added
}

// One filter and an index of 3: the dialog falls back to the first filter. The file mode also
// shows that the open dialog accepts just an existing file.
TEST(QtFileDialog, FilterIndexOutOfRangeSelectsTheFirst)
{
    FileDialogRequest request;
    request.filters = {QStringLiteral("Ladder Circuits|*.V5X;*.RSL;*.L5X")};
    request.filterIndex = 3;
    const auto dialog = buildFileDialog(request, false);
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(dialog->selectedNameFilter(), QStringLiteral("Ladder Circuits (*.V5X *.RSL *.L5X)"));
}

// GoogleTest creates a new fixture object for each test, so each starts with its own folder and
// these files. Files that one test adds do not reach another.
class HelpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        folder.writeFile("help/RU5000/Tags.htm", "<html/>");
        folder.writeFile("help/RU5000/html/Alias.htm", "<html/>");
        folder.writeFile("help/relnote/index.html", "<html/>");
        // Lies beside the help folder and really exists, so refusing a topic that climbs to it
        // cannot be mistaken for a missing page.
        folder.writeFile("secret.htm", "<html/>");
    }
    testsupport::TempFolder folder;
};

// The help file's base name becomes a folder below "help" and the topic a path inside it:
// "RU5000.chm" with "Tags.htm" gives help/RU5000/Tags.htm. An empty topic leads to the contents
// page.
TEST_F(HelpTest, ResolvesTopicsInsideTheHelpFolderOnly)
{
    struct Case {
        const char *name;
        QString helpFile;
        QString topic;
        QString expected; // relative to the folder; empty: no page
    };
    // A leading slash means the root of the help file's folder, not of the disk, and backslashes
    // count as separators. "../../secret.htm" from help/RU5000 would reach the program folder, so
    // it gives no page. The help file itself must be a plain name, but its letter case may differ
    // from the folder's.
    const Case cases[] = {
        {"topic page", "RU5000.chm", "Tags.htm", "help/RU5000/Tags.htm"},
        {"page in a subfolder", "RU5000.chm", "html/Alias.htm", "help/RU5000/html/Alias.htm"},
        {"backslash page", "RU5000.chm", "html\\Alias.htm", "help/RU5000/html/Alias.htm"},
        {"contents page", "relnote.chm", "", "help/relnote/index.html"},
        {"missing page", "RU5000.chm", "Nope.htm", ""},
        {"missing help file", "voviza.chm", "Tags.htm", ""},
        {"climbing out", "RU5000.chm", "../../secret.htm", ""},
        {"page rooted in the help file", "RU5000.chm", "/html/Alias.htm", "help/RU5000/html/Alias.htm"},
        {"rooted page never leaves the help folder", "RU5000.chm", "/etc/passwd", ""},
        {"help file with a path", "../RU5000.chm", "Tags.htm", ""},
        {"help file named in another letter case", "ru5000.chm", "Tags.htm", "help/RU5000/Tags.htm"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const HelpTarget target = resolveHelp(folder.path(), c.helpFile, c.topic, 0);
        // Exactly one outcome is usable: a path, or an empty path with a message that can be shown
        // to the user.
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(target.path.isEmpty()) << target.path.toStdString();
            EXPECT_FALSE(target.message.isEmpty());
        } else {
            EXPECT_EQ(target.path, QFileInfo(folder.filePath(c.expected)).absoluteFilePath());
        }
    }
}

TEST_F(HelpTest, ProviderShowsThePageOrNamesTheMissingTopicAndItsFolder)
{
    testsupport::ScriptedDialogs dialogs;
    QtDialogProvider provider;
    provider.setProgramFolder(folder.path());
    QList<QUrl> opened;
    // Takes the place of the desktop's opener and records each address; returning true reports
    // that opening worked. An empty list at the end proves nothing was passed on.
    provider.setUrlOpener([&opened](const QUrl &url) {
        opened.append(url);
        return true;
    });

    // The page is shown in the program's own help window; the desktop's
    // program gets it only from that window's "Open in another program".
    provider.showHelp("RU5000.chm", "Tags.htm", 0);
    ASSERT_NE(provider.helpWindow(), nullptr);
    EXPECT_TRUE(provider.helpWindow()->isVisible());
    EXPECT_EQ(provider.helpWindow()->pagePath(), folder.filePath("help/RU5000/Tags.htm"));
    EXPECT_TRUE(opened.isEmpty());

    // Without a topic name the context number names the topic, hence "topic 2001". The box appears
    // through the scripted provider although showHelp is called on the Qt one.
    dialogs.expectBox("Varnholt", QStringLiteral("Help is not available: \"topic 2001\" of DURoduv.chm is not in the "
                                                 "help folder %1.")
                                      .arg(folder.filePath("help/DURoduv")));
    provider.showHelp("DURoduv.chm", QString(), 2001);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(HelpTest, DocumentsOfTheProgramFolderOpenByNameIgnoringCase)
{
    // Just the start of a PDF, so the file is found by name but cannot be read as a document.
    folder.writeFile("VarnholtUserGuide.pdf", "%PDF");
    testsupport::ScriptedDialogs dialogs;
    QtDialogProvider provider;
    provider.setProgramFolder(folder.path());
    QList<QUrl> opened;
    provider.setUrlOpener([&opened](const QUrl &url) {
        opened.append(url);
        return true;
    });

    // Found by name ignoring case; a file the PDF reader cannot read is named
    // with its folder and the reason, never handed to another program.
    dialogs.expectBox("Varnholt", QStringLiteral("The guide VarnholtUserGuide.pdf in %1 cannot be shown: the file is "
                                                 "not a whole PDF document (it may be damaged, or its build did not "
                                                 "finish).")
                                      .arg(folder.path()));
    // Asked for in another letter case; the message expected above uses the name as it is on disk.
    provider.openDocument("varnholtuserguide.PDF", nullptr);
    // Checked here and not left to the end, so a box that did not appear is reported at the call
    // that should have raised it.
    dialogs.verifyAllShown();
    EXPECT_EQ(provider.documentWindow(QStringLiteral("VarnholtUserGuide.pdf")), nullptr);

    // A missing guide, and names that would leave the program folder, are
    // reported by name and never opened.
    for (const char *name : {"REZuzer5000.pdf", "../secret.htm", "help"}) {
        SCOPED_TRACE(name);
        dialogs.expectBoxContaining("Varnholt", QStringLiteral("\"%1\" cannot be found").arg(QLatin1String(name)));
        provider.openDocument(name, nullptr);
        dialogs.verifyAllShown();
    }
    EXPECT_TRUE(opened.isEmpty());
}

TEST(DialogProvider, TheQtProviderIsInForceOnceUsedUnlessOneIsInstalled)
{
    // The test runner keeps a scripted provider installed underneath every
    // test; a program with windows calls useQtDialogs() at its start.
    DialogProvider *outer = setDialogProvider(nullptr);
    DialogProvider *formerDefault = setDefaultDialogProvider(nullptr);
    PopupPresenter *formerPopups = setDefaultPopupPresenter(nullptr);
    useQtDialogs();
    DialogProvider *qt = &dialogs();
    // These checks must stay non-fatal: an ASSERT would leave the test early and skip the
    // restoring calls, and later tests would run without the scripted provider.
    EXPECT_NE(dynamic_cast<QtDialogProvider *>(qt), nullptr);
    EXPECT_NE(dynamic_cast<QtPopupPresenter *>(&popupPresenter()), nullptr);
    {
        // A provider installed for a scope takes precedence over the default, and leaving the
        // scope brings the same Qt provider back.
        testsupport::ScriptedDialogs scripted;
        EXPECT_EQ(&dialogs(), &scripted);
    }
    EXPECT_EQ(&dialogs(), qt);
    setDefaultPopupPresenter(formerPopups);
    setDefaultDialogProvider(formerDefault);
    setDialogProvider(outer);
}

// A question whose Yes replaces work names No as its default: Return keeps it.
TEST(QtMessageBox, DefaultAnswerIsTheButtonReturnPresses)
{
    MessageBoxRequest request;
    request.text = QStringLiteral("Replace it?");
    request.buttons = MsgButtons::YesNo;
    // No default is set when the request names none, so the choice is left to Qt.
    EXPECT_EQ(buildMessageBox(request)->defaultButton(), nullptr) << "no default asked: the toolkit's own";
    request.defaultAnswer = MsgAnswer::No;
    const auto box = buildMessageBox(request);
    ASSERT_NE(box->defaultButton(), nullptr);
    // The default is stored as a button pointer, so it is mapped back to its standard button for
    // the comparison.
    EXPECT_EQ(box->standardButton(box->defaultButton()), QMessageBox::No);
}

} // namespace
} // namespace platform
