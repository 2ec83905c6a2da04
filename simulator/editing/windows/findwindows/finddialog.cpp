/*
 * Builds the find and replace dialogs for tags and routines from one class, with m_traits deciding
 * which controls exist and how tall the window is. The constructor lays out the controls part by
 * part and calls load() last, since that fills them from the host's search state. A button press
 * collects the controls into a DialogValues and passes it to the host, which does the searching.
 * The history and settings live in the host's SearchState, so they outlast the dialog. The dialog
 * is modeless and deletes itself on closing, after telling the host.
 */
#include "simulator/editing/windows/findwindows/finddialog.h"

#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"
#include "simulator/ladder/windows/tagpickerwindow/frmsib.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/formlayout.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace varnholt {

using platform::formlayout::place;
using platform::formlayout::placedButton;
using platform::formlayout::twips;

namespace {

// Width of the client area in twips. Unlike the height, it is used without taking off a frame.
constexpr int kWidth = 9165;
// A dialog's height as the table gives it counts its title bar and borders;
// the client area is that much smaller, so the collapsed dialog ends just
// above the Find Within part.
constexpr int kFrameTwips = 375;

QSize clientSize(int windowHeight)
{
    // For example, a window height of 3975 gives a client height of 3975 - 375 = 3600 twips.
    return twips(0, 0, kWidth, windowHeight - kFrameTwips).size();
}
// These captions also hold the state of the Find Within part: toggleWithin compares the button's
// text with kWithinClosed, so nothing else may change that text.
const QString kWithinClosed = QStringLiteral("Find Wit&hin >>");
const QString kWithinOpen = QStringLiteral("<< Find Wit&hin");

// A caption wider than its layout place (the face here is larger than the
// one the places were measured in) keeps its place and grows to the right.
QLabel *label(QWidget *parent, const QString &caption, const QRect &rect, const QString &name, QWidget *buddy = nullptr)
{
    // The buddy gets the focus when the caption's & letter is pressed with Alt. Null is allowed
    // and leaves the caption without a target.
    QLabel *l = place(new QLabel(caption, parent), rect, name);
    l->setBuddy(buddy);
    if (l->sizeHint().width() > rect.width())
        l->resize(l->sizeHint().width(), rect.height());
    return l;
}

QComboBox *combo(QWidget *parent, const QRect &rect, const QString &name)
{
    auto *box = place(new QComboBox(parent), rect, name);
    box->setEditable(true);
    // Enter adds nothing to the list by itself; entries come from the search histories in load()
    // and addToReplaceHistory().
    box->setInsertPolicy(QComboBox::NoInsert);
    // A text is searched for as typed: no history entry of another letter
    // case completes it ("Motor" stays "Motor" after a search for "motor").
    box->setCompleter(nullptr);
    return box;
}

QCheckBox *check(QWidget *parent, const QString &caption, const QRect &rect, const QString &name, bool ticked)
{
    auto *box = place(new QCheckBox(caption, parent), rect, name);
    box->setChecked(ticked);
    return box;
}

// The routine dialogs' Components and their option panels: shown, never read.
struct Panel {
    // Object name of the panel's widget.
    const char *name;
    std::vector<std::pair<const char *, bool>> boxes; // caption, ticked
};
// The order must match the rows that buildRoutineOptions adds to componentList, because row i
// shows panel i: row 1, "Ladder Diagrams", shows picLD.
const std::vector<Panel> &routinePanels()
{
    static const std::vector<Panel> panels = {
        {"picFBD", {{"Descriptions", true}, {"Element Contents", true}, {"Element Types", false}, {"Text Box Contents", false}}},
        {"picLD",
         {{"Instruction Main Operand Comments", false}, {"Instruction Operands", true}, {"Instructions", false},
          {"Rung Comments", true}, {"Rung Types", true}}},
        {"picSFC",
         {{"Descriptions", true}, {"Element Names", true}, {"Entire Routine Except Descriptions and Text Boxes", true},
          {"Text Boxes", true}}},
        {"picST", {{"Comments", true}, {"Statements", true}}},
    };
    return panels;
}

} // namespace

FindReplaceDialog::FindReplaceDialog(Simulator &sim, FindDialogKind kind, FindDialogHost &host, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_sim(sim)
    , m_kind(kind)
    , m_traits(traitsOf(kind))
    , m_host(host)
{
    setObjectName(QString::fromLatin1(m_traits.objectName));
    setWindowTitle(QString::fromLatin1(m_traits.caption));
    // Closing deletes the object, so it has to be created with new, and a pointer to it must not
    // be used once it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    platform::formlayout::useFormFont(*this);
    move(twips(7485, 4635, 0, 0).topLeft());
    setFixedSize(clientSize(m_traits.collapsedHeight));
    // The three build steps come before load(), which writes to their controls and reads them
    // through updateButtons().
    buildTop();
    buildButtons();
    buildWithin();
    load();
}

// How far the controls below the Replace With row move down, in twips. The Find Where box, for
// example, is at 1320 without that row and at 1320 + 480 = 1800 with it.
int FindReplaceDialog::dy() const
{
    return m_traits.replace ? 480 : 0;
}

void FindReplaceDialog::buildTop()
{
    cmbFind = combo(this, twips(1320, 120, 5535, 360), QStringLiteral("cmbFind"));
    label(this, QStringLiteral("Fi&nd What:"), twips(120, 240, 855, 255), QStringLiteral("lblFindWhat"), cmbFind);
    cmdSearch = place(new QPushButton(QStringLiteral("..."), this), twips(6960, 120, 345, 300), QStringLiteral("cmdSearch"));
    cmdSearch->setToolTip(QStringLiteral("Find Next (F3)"));
    cmbLimit = combo(this, twips(1320, 630, 5535, 360), QStringLiteral("cmbLimit"));
    label(this, QStringLiteral("&Limit To:"), twips(120, 720, 855, 255), QStringLiteral("lblLimitTo"), cmbLimit);
    if (m_kind == FindDialogKind::FindRout)
        cmbLimit->addItems({QStringLiteral("Text Only"), QStringLiteral("References to Exact Tag and its Members"),
                            QStringLiteral("References to Tag"), QStringLiteral("Forces"), QStringLiteral("Edit Zones"),
                            QStringLiteral("Active SFC Steps and Actions"), QStringLiteral("Shorted Branches")});
    // Sets the text without needing a matching entry, so the kinds that get no list show "Text
    // Only" too, in a disabled box.
    cmbLimit->setEditText(QStringLiteral("Text Only"));
    cmbLimit->setEnabled(m_kind == FindDialogKind::FindRout);
    // cmbReplace and cmdRepW are created just for the replace kinds, so other code tests the
    // pointer or the trait before using them.
    if (m_traits.replace) {
        cmbReplace = combo(this, twips(1320, 1080, 5535, 360), QStringLiteral("cmbReplace"));
        label(this, QStringLiteral("R&eplace With:"), twips(120, 1200, 1215, 255), QStringLiteral("lblReplaceW"), cmbReplace);
        cmdRepW = place(new QPushButton(QStringLiteral("..."), this), twips(6960, 1080, 345, 300), QStringLiteral("cmdRepW"));
        cmdRepW->setToolTip(QStringLiteral("Find Next (F3)"));
    }
    // The browse buttons open the Search Item Browser into their own box.
    connect(cmdSearch, &QPushButton::clicked, this, [this] { browseInto(cmbFind); });
    if (cmdRepW)
        connect(cmdRepW, &QPushButton::clicked, this, [this] { browseInto(cmbReplace); });
    cmbFindW = combo(this, twips(1320, 1320 + dy(), 5535, 360), QStringLiteral("cmbFindW"));
    label(this, QStringLiteral("Fin&d Where:"), twips(120, m_traits.replace ? 1920 : 1320, 975, 255),
          QStringLiteral("lblFindWhere"), cmbFindW);
    // Both branches preselect the widest scope, the last entry: index 2 of three for tags, index 3
    // of four for routines. A new entry at the end would need a new index.
    if (m_traits.tags) {
        cmbFindW->addItems({QStringLiteral("Current Tags"), QStringLiteral("Current Tags and Controller Tags"),
                            QStringLiteral("All Tags")});
        cmbFindW->setCurrentIndex(2);
    } else {
        cmbFindW->addItems({QStringLiteral("Current Routine"),
                            QStringLiteral("All Routines in Current Program / Equipment Phase"),
                            QStringLiteral("All Routines in Current Task"), QStringLiteral("All Routines")});
        cmbFindW->setCurrentIndex(3);
    }
    chkWrap = check(this, QStringLiteral("&Wrap"), twips(240, 2010 + dy(), 855, 255), QStringLiteral("chkWrap"), true);
    chkMatch = check(this, QStringLiteral("&Match Whole Word Only"), twips(240, 2400 + dy(), 2175, 255),
                     QStringLiteral("chkMatch"), false);
    label(this, QStringLiteral("Direction:"), twips(4560, 2160 + dy(), 1215, 255), QStringLiteral("lblDirection"));
    // Radio buttons exclude each other within one parent, so Up and Down get a widget of their
    // own.
    auto *picUpDn = place(new QWidget(this), twips(4800, 2400 + dy(), 1605, 375), QStringLiteral("picUpDn"));
    optUp = place(new QRadioButton(QStringLiteral("Up"), picUpDn), twips(0, 0, 735, 375), QStringLiteral("Option1_0"));
    optDown = place(new QRadioButton(QStringLiteral("Down"), picUpDn), twips(840, 0, 735, 375), QStringLiteral("Option1_1"));
    optDown->setChecked(true);
}

void FindReplaceDialog::buildButtons()
{
    // Makes one button of the right-hand column; just the top differs from button to button.
    const auto button = [this](const QString &caption, int top, const QString &name) {
        return place(placedButton(this, caption, twips(7800, top, 1245, 375)), twips(7800, top, 1245, 375), name);
    };
    cmdFindN = button(QStringLiteral("&Find Next"), 150, QStringLiteral("cmdFindN"));
    cmdFindN->setDefault(true);
    cmdFindAll = button(QStringLiteral("Find  &All"), 600, QStringLiteral("cmdFindAll"));
    cmdReplace = button(QStringLiteral("&Replace"), 1080, QStringLiteral("cmdReplace"));
    // Replace All takes the place at 1560, which is why Close moves to 1560 + 480 = 2040 and Help
    // to 2040 + 480 = 2520 in a replace dialog.
    if (m_traits.replace)
        cmdReplaceAll = button(QStringLiteral("Repla&ce All"), 1560, QStringLiteral("cmdReplaceAll"));
    cmdClose = button(QStringLiteral("&Close"), 1560 + dy(), QStringLiteral("cmdClose"));
    cmdHelp = button(QStringLiteral("&Help"), 2040 + dy(), QStringLiteral("cmdHelp"));
    cmdFindW = button(kWithinClosed, 3120 + dy(), QStringLiteral("cmdFindW"));

    connect(cmdFindN, &QPushButton::clicked, this, [this] { runFindNext(); });
    // Find All passes just the text, trimmed, while the searches that use values() pass it as
    // typed along with the other settings.
    connect(cmdFindAll, &QPushButton::clicked, this, [this] { m_host.findAll(m_kind, cmbFind->currentText().trimmed()); });
    connect(cmdReplace, &QPushButton::clicked, this, [this] { runReplace(); });
    if (cmdReplaceAll)
        connect(cmdReplaceAll, &QPushButton::clicked, this, [this] { runReplaceAll(); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdHelp, &QPushButton::clicked, this, [] { platform::dialogs().showHelp(kFindHelpFile, kFindHelpTopic, 0); });
    connect(cmdFindW, &QPushButton::clicked, this, [this] { toggleWithin(); });
    // Fires for typing and for setEditText alike, so text put in by the browser or the host also
    // updates the buttons.
    connect(cmbFind, &QComboBox::editTextChanged, this, [this] { updateButtons(); });
}

void FindReplaceDialog::buildWithin()
{
    // This part is built at once for every kind, though it lies below the collapsed client area;
    // toggleWithin merely makes the window taller. The top is 3000, or 3480 in a replace dialog.
    const int top = 3000 + dy();
    label(this, QStringLiteral("Find Within"), twips(600, top, 855, 255), QStringLiteral("lblFindW"));
    platform::formlayout::line(this, 120, top + 105, 480, top + 105, QStringLiteral("Line1"));
    platform::formlayout::line(this, 1560, top + 120, 6960, top + 120, QStringLiteral("Line2"));
    label(this,
          m_traits.tags ? QStringLiteral("Tags")
                        : QStringLiteral("Function Block Diagrams, Ladder Diagrams, Sequential Function Charts, "
                                         "Structured Text"),
          twips(600, top + 360, m_traits.tags ? 855 : 6375, 255), QStringLiteral("lblTags"));
    label(this, QStringLiteral("Components:"), twips(120, top + 840, 1095, 255), QStringLiteral("lblComponents"));
    label(this, QStringLiteral("Options:"), twips(3360, top + 840, 615, 255), QStringLiteral("lblOptions"));
    componentList = place(new QListWidget(this), twips(120, top + 1200, 2895, 2010), QStringLiteral("List1"));
    if (m_traits.tags)
        buildTagOptions(top + 1200);
    else
        buildRoutineOptions(top + 1200);
}

void FindReplaceDialog::buildTagOptions(int top)
{
    componentList->addItem(QStringLiteral("Tags"));
    componentList->setCurrentRow(0);
    auto *picOptions = place(new QWidget(this), twips(3360, top, 5655, 2055), QStringLiteral("picOptions"));
    // All five boxes start unticked; load() ticks Name afterwards. values() reads them, so they
    // must exist whenever m_traits.tags is set.
    const auto box = [picOptions](const QString &caption, int y, const QString &name) {
        return check(picOptions, caption, twips(0, y, 2175, 255), name, false);
    };
    chkAlias = box(QStringLiteral("Alias"), 0, QStringLiteral("chkAlias"));
    chkBaseTag = box(QStringLiteral("Base Tag"), 360, QStringLiteral("chkBaseTag"));
    chkDescr = box(QStringLiteral("Description"), 720, QStringLiteral("chkDescr"));
    chkName = box(QStringLiteral("Name"), 1080, QStringLiteral("chkName"));
    chkType = box(QStringLiteral("Type"), 1440, QStringLiteral("chkType"));
}

void FindReplaceDialog::buildRoutineOptions(int top)
{
    componentList->addItems({QStringLiteral("Function Block Diagrams"), QStringLiteral("Ladder Diagrams"),
                     QStringLiteral("Sequential Function Charts"), QStringLiteral("Structured Text")});
    // The panels all lie at the same place, so just one may be visible at a time.
    for (const Panel &p : routinePanels()) {
        auto *panel = place(new QWidget(this), twips(3360, top, 5655, 2055), QString::fromLatin1(p.name));
        int y = 0;
        for (const auto &[caption, ticked] : p.boxes) {
            const QString text = QString::fromLatin1(caption);
            // Captions over 30 characters get the wider box: "Instruction Main Operand Comments"
            // has 33 and gets 4815 twips, "Instruction Operands" has 20 and gets 3735.
            auto *box = check(panel, text, twips(0, y, text.size() > 30 ? 4815 : 3735, 255), QString(), ticked);
            // "Rung Types" is shown ticked but cannot be changed.
            box->setEnabled(text != u"Rung Types");
            y += 360;
        }
        m_panels.push_back(panel);
    }
    connect(componentList, &QListWidget::currentRowChanged, this, [this](int row) {
        // The row is -1 when the list has no current item; the panel last shown then stays.
        if (row < 0)
            return;
        for (std::size_t i = 0; i < m_panels.size(); ++i)
            m_panels[i]->setVisible(int(i) == row);
    });
    // Has to follow the connect: this change of row runs the handler that hides the other three
    // panels and leaves picLD showing.
    componentList->setCurrentRow(1);
}

void FindReplaceDialog::load()
{
    // A reference, so the changes below go straight into the state the host keeps.
    SearchState &s = m_host.searchState();
    const QString first = prefillText(m_kind, m_host.prefillSources());
    // The list is made from the history as it was before this opening's text joins it. Filling an
    // empty combo box can select its first entry, so the edit text is set after the items.
    cmbFind->addItems(findListAtLoad(s.History.entries(), first));
    cmbFind->setEditText(first);
    s.History.AddToList(first);
    if (cmbReplace) {
        cmbReplace->addItems(s.Replacements.entries());
        // value(0) gives an empty text when there are no replacements yet, where indexing would
        // fail.
        cmbReplace->setEditText(s.Replacements.entries().value(0));
    }
    // A freshly loaded dialog's settings are the ones the searches use.
    if (m_kind == FindDialogKind::FindRout) {
        s.RoutWrap = true;
        s.RoutMatchWholeWord = false;
        s.FindRoutText = first;
    } else if (m_kind == FindDialogKind::FindTag) {
        s.Tag = TagSearchSettings{};
        s.FindTagText = first;
    }
    if (chkName)
        chkName->setChecked(true);
    // Needed even after setEditText: when the text does not change, for instance from empty to
    // empty, no signal comes to set the buttons.
    updateButtons();
}

void FindReplaceDialog::updateButtons()
{
    // The rule for each kind is in buttonsFor; this copies its answer to the buttons. Replace All
    // is skipped in the dialogs that have none.
    const DialogButtons b = buttonsFor(m_kind, cmbFind->currentText());
    cmdFindN->setEnabled(b.findNext);
    cmdFindAll->setEnabled(b.findAll);
    cmdReplace->setEnabled(b.replace);
    if (cmdReplaceAll)
        cmdReplaceAll->setEnabled(b.replaceAll);
}

void FindReplaceDialog::browseInto(QComboBox *box)
{
    Simulator &sim = m_sim;
    SearchItemOpen open;
    open.projectName = sim.ProjectName;
    for (const ProgRow &row : sim.ProgData)
        open.programs << row[progfield::ProgName]; // unnamed rows are left out of the list
    open.tables = &sim.Types;
    // The receiver below keeps plain pointers to the box and the dialog, and the dialog deletes
    // itself on closing, so the box goes along as the guard.
    open.receiverGuard = box;
    open.itemPicked = &sim.Search.ItemPicked;
    open.receiver = [this, box](const QString &item) {
        box->setEditText(item);
        updateButtons();
    };
    // The Replace With button's browser is owned by the main window.
    QWidget *owner = box == cmbReplace && parentWidget() ? parentWidget() : this;
    // open is moved from here and must not be read afterwards.
    showSearchItemBrowser(sim.conn, std::move(open), owner);
}

DialogValues FindReplaceDialog::values() const
{
    DialogValues v;
    v.findText = cmbFind->currentText();
    // Without a Replace With box the replacement is an empty text.
    v.replaceText = cmbReplace ? cmbReplace->currentText() : QString();
    v.up = optUp->isChecked();
    v.wrap = chkWrap->isChecked();
    v.matchWholeWord = chkMatch->isChecked();
    // The tag settings repeat the three general ones and add the five fields. The field boxes
    // exist just in the tag dialogs; in the others v.tag keeps its initial values.
    if (m_traits.tags) {
        v.tag.up = v.up;
        v.tag.wrap = v.wrap;
        v.tag.matchWholeWord = v.matchWholeWord;
        v.tag.name = chkName->isChecked();
        v.tag.alias = chkAlias->isChecked();
        v.tag.baseTag = chkBaseTag->isChecked();
        v.tag.type = chkType->isChecked();
        v.tag.descr = chkDescr->isChecked();
    }
    return v;
}

void FindReplaceDialog::setFindText(const QString &text)
{
    cmbFind->setEditText(text);
}

void FindReplaceDialog::showSettings(const QString &findText, bool up)
{
    // Below, the button to be turned on is ticked rather than the other one cleared: ticking one
    // of an exclusive pair clears its partner, while the ticked one cannot be cleared directly.
    cmbFind->setEditText(findText);
    (up ? optUp : optDown)->setChecked(true);
}

void FindReplaceDialog::toggleWithin()
{
    // The caption still shows the state before the click: ">>" means closed, so this click opens
    // the part, swaps the caption and sets the expanded height.
    const bool open = cmdFindW->text() == kWithinClosed;
    cmdFindW->setText(open ? kWithinOpen : kWithinClosed);
    setFixedSize(clientSize(open ? m_traits.expandedHeight : m_traits.collapsedHeight));
}

void FindReplaceDialog::runFindNext()
{
    // An empty text never reaches the host, whatever state the button is in.
    if (cmbFind->currentText().isEmpty())
        return;
    m_host.findNext(m_kind, values());
    // The dialog takes the focus back after the search so that the next Enter finds again, but not
    // if the host has hidden it meanwhile.
    if (isVisible())
        activateWindow();
}

void FindReplaceDialog::addToReplaceHistory()
{
    // Needs cmbReplace, so it may be called just in a replace dialog. The box gets a new entry
    // when the history reports that it took the text, which keeps repeated texts from being listed
    // twice.
    const QString text = cmbReplace->currentText();
    if (m_host.searchState().Replacements.AddToReplaceHistory(text))
        cmbReplace->addItem(text);
    cmbReplace->setEditText(text);
}

void FindReplaceDialog::runReplace()
{
    // In a find dialog this button does not replace: it hands the find text to the host, which
    // switches to the replace dialog, and nothing is searched here.
    if (!m_traits.replace) {
        m_host.switchToReplace(m_kind, cmbFind->currentText());
        return;
    }
    if (cmbFind->currentText().isEmpty())
        return;
    // The text is recorded before the host is called, so it is in the history whatever the
    // replacement finds.
    addToReplaceHistory();
    m_host.replace(m_kind, values());
    if (isVisible())
        activateWindow();
}

void FindReplaceDialog::runReplaceAll()
{
    // Reached through a button that exists just in the replace dialogs, so cmbReplace is there for
    // the history step.
    if (cmbFind->currentText().isEmpty())
        return;
    addToReplaceHistory();
    m_host.replaceAll(m_kind, values());
}

// Closing unloads the dialog. The dialog's own close handling would reject
// it, which comes back here: the event is taken as it stands.
void FindReplaceDialog::closeEvent(QCloseEvent *event)
{
    // The host is told while the object is still whole; the deletion set by WA_DeleteOnClose
    // follows the accepted event.
    m_host.dialogClosed(m_kind);
    event->accept();
}

void FindReplaceDialog::reject()
{
    // Going through close() makes closeEvent tell the host, just as the Close button does.
    close(); // Escape unloads the dialog
}

} // namespace varnholt
