// The Import Configuration window's cell editors and details windows: the
// reference grids' editor widgets, the details of a row and cmdColl.

#include "simulator/files/windows/importwindow/importconfigwindow.h"
#include "simulator/files/windows/importwindow/refeditorwidgets.h"

#include "platform/controls/flexgrid.h"
#include "platform/controls/treeview.h"
#include "platform/forms/keycodes.h"
#include "simulator/state/simulator.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>

namespace varnholt::importwindow {

namespace {

const QString kCollisionCaption = QStringLiteral("Collision Details...");

// Routes Tab and Shift+Tab of one control, and Enter of the tree.
class TabRouter : public QObject {
public:
    TabRouter(QObject *parent, std::function<bool(QKeyEvent *)> key) : QObject(parent), m_key(std::move(key)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && m_key(static_cast<QKeyEvent *>(event)))
            return true;
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(QKeyEvent *)> m_key;
};

} // namespace

void ImportConfigWindow::buildRefEditors()
{
    for (int n = 1; n <= 4; ++n) {
        if (!refGridConfig(m_kind, n)) {
            // A grid takes every key, so the window's Escape comes from it.
            connect(m_grids[std::size_t(n - 1)], &platform::FlexGrid::KeyDown, this, [this](int &key, int) {
                if (key == platform::keys::Escape) {
                    key = 0;
                    escapeKey();
                }
            });
            continue;
        }
        QWidget *page = m_gridPages[std::size_t(n - 1)];
        RefEditorWidgets::Hooks hooks;
        hooks.gridChanged = [this, n] { copyGrid(n); };
        hooks.focus = [this](RefFocus focus) {
            if (focus == RefFocus::OKButton)
                m_ok->setFocus();
            else if (focus == RefFocus::Tree)
                m_tree->setFocus();
        };
        hooks.runOK = [this] { cmdOK_Click(); };
        hooks.flagsEnabled = [this] {
            m_prevFlag->setEnabled(true);
            m_nextFlag->setEnabled(true);
        };
        // The data type window's instruction references caution on its
        // component page.
        hooks.componentCaution = [this](const RefCaution &caution) {
            if (caution.text.isEmpty())
                return;
            m_caution->setText(caution.text);
            m_caution->setVisible(caution.shown);
            m_cautionPic->setVisible(caution.shown);
        };
        hooks.pageVisible = [page] { return page->isVisible(); };
        hooks.escape = [this] { escapeKey(); };
        m_refWidgets[std::size_t(n - 1)] = new RefEditorWidgets(page, m_grids[std::size_t(n - 1)], m_kind, n, std::move(hooks));
    }
}

void ImportConfigWindow::buildTabRoutes()
{
    if (m_kind != ComponentKind::DataType)
        return;
    const auto focusOn = [this](TabTarget target) {
        QWidget *to = nullptr;
        switch (target) {
        case TabTarget::Stay: return;
        case TabTarget::OperationBox: to = m_operation; break;
        case TabTarget::AOIRefsGrid: to = m_grids[0]; break;
        case TabTarget::DataTypeRefsGrid: to = m_grids[2]; break;
        case TabTarget::ErrorText: to = m_errors; break;
        // The find bar's buttons, where the window has them.
        case TabTarget::FindButton: to = findChild<QWidget *>(QStringLiteral("cmdFind")); break;
        case TabTarget::FindNextButton: to = findChild<QWidget *>(QStringLiteral("cmdFindNext")); break;
        case TabTarget::Tree: to = &tree(); break;
        case TabTarget::OKButton: to = m_ok; break;
        case TabTarget::CollisionButton: to = m_coll; break;
        }
        if (to)
            to->setFocus(Qt::TabFocusReason);
    };
    const auto route = [this, focusOn](QWidget *control, TabControl kind) {
        control->installEventFilter(new TabRouter(control, [this, focusOn, kind](QKeyEvent *key) {
            const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
            if (tab) {
                if (kind == TabControl::Tree && m_model)
                    m_model->DoGrey(1);
                focusOn(tabTarget(kind, key->key() == Qt::Key_Backtab || key->modifiers().testFlag(Qt::ShiftModifier),
                                  m_pages->currentIndex()));
                return true;
            }
            if (kind == TabControl::Tree && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
                cmdOK_Click();
                return true;
            }
            return false;
        }));
    };
    // The keys reach the tree's inner view, which has the focus; on it the
    // filter sees Tab before the view's own focus chain moves it on.
    route(tree().focusProxy() ? tree().focusProxy() : &tree(), TabControl::Tree);
    route(m_descr, TabControl::Description);
    if (QWidget *find = findChild<QWidget *>(QStringLiteral("cmdFind")))
        route(find, TabControl::FindButton);
    // Tabbing onto the operation list drops it down; a click does that itself.
    class DropDown : public QObject {
    public:
        using QObject::QObject;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::FocusIn) {
                const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
                if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
                    static_cast<QComboBox *>(watched)->showPopup();
            }
            return QObject::eventFilter(watched, event);
        }
    };
    m_operation->installEventFilter(new DropDown(m_operation));
}

void ImportConfigWindow::buildTabStops()
{
    if (m_kind != ComponentKind::DataType)
        return;
    // Runs the window's procedures on a control's focus gain and loss.
    class FocusWatch : public QObject {
    public:
        FocusWatch(QObject *parent, std::function<void()> in, std::function<void()> out)
            : QObject(parent), m_in(std::move(in)), m_out(std::move(out))
        {
        }

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::FocusIn && m_in)
                m_in();
            else if (event->type() == QEvent::FocusOut && m_out)
                m_out();
            return QObject::eventFilter(watched, event);
        }

    private:
        std::function<void()> m_in;
        std::function<void()> m_out;
    };
    const auto clear = [this] { m_tabStops.ClearTabStops(); };
    const auto restore = [this] { m_tabStops.RestoreTabStops(); };
    const auto watch = [this](QWidget *control, std::function<void()> in, std::function<void()> out) {
        if (!control)
            return;
        auto *w = new FocusWatch(control, std::move(in), std::move(out));
        control->installEventFilter(w);
        m_focusWatches.emplace_back(w);
    };
    watch(m_grids[0], clear, restore);
    watch(m_grids[2], clear, restore);
    // The tree's focus is its inner view's.
    watch(tree().focusProxy() ? tree().focusProxy() : &tree(), clear, restore);
    watch(m_find, clear, restore);
    watch(m_descr, clear, restore);
    // The operation editors give the tab stops back when they lose the
    // focus on their page; only grid 1's takes them away.
    for (int n : {1, 3}) {
        RefEditorWidgets *editors = refEditorWidgets(n);
        if (!editors)
            continue;
        QWidget *page = m_gridPages[std::size_t(n - 1)];
        watch(&editors->operationBox(), n == 1 ? std::function<void()>(clear) : std::function<void()>(), [this, page] {
            if (page->isVisible())
                m_tabStops.RestoreTabStops();
        });
    }
}

void ImportConfigWindow::HideAOIRefEditors()
{
    if (RefEditorWidgets *editors = refEditorWidgets(1))
        static_cast<void>(editors->hideEditors());
}

void ImportConfigWindow::HideDataTypeRefEditors()
{
    if (RefEditorWidgets *editors = refEditorWidgets(3))
        static_cast<void>(editors->hideEditors());
}

void ImportConfigWindow::HideNameBoxes()
{
    m_nameBox->hide();
    for (RefEditorWidgets *editors : m_refWidgets)
        if (editors)
            editors->fakeDescription().hide();
}

void ImportConfigWindow::escapeKey()
{
    bool hid = false;
    for (RefEditorWidgets *editors : m_refWidgets)
        hid = (editors && editors->hideEditors()) || hid;
    if (!hid)
        unload();
}

bool ImportConfigWindow::settleRefEditors()
{
    for (RefEditorWidgets *editors : m_refWidgets)
        if (editors && !editors->settle(true))
            return false;
    return true;
}

void ImportConfigWindow::attachRefEditors()
{
    for (int n = 1; n <= 4; ++n)
        if (RefEditorWidgets *editors = m_refWidgets[std::size_t(n - 1)])
            editors->attach(m_model ? m_model->refEditors(n) : nullptr);
    const std::optional<DetailsRequest> component = componentDetails();
    m_coll->setEnabled(component && m_details && m_details->enabled(component->kind));
}

RefEditorWidgets *ImportConfigWindow::refEditorWidgets(int number)
{
    return number >= 1 && number <= 4 ? m_refWidgets[std::size_t(number - 1)] : nullptr;
}

void ImportConfigWindow::openRowDetails(int number, int row)
{
    RefEditors *editors = m_model ? m_model->refEditors(number) : nullptr;
    if (!editors || !m_details)
        return;
    const std::optional<DetailsRequest> request =
        editors->detailsFor(row, m_model->pageTitle(), m_coll->text() == kCollisionCaption);
    if (request)
        runRowDetails(number, row, *request);
}

void ImportConfigWindow::runRowDetails(int number, int row, DetailsRequest request)
{
    if (!m_model || !m_details || !m_details->enabled(request.kind))
        return;
    // The data type window opens an instruction's collision over the main
    // window it stands over itself; every other details window opens over
    // the import window.
    const bool overMain =
        m_kind == ComponentKind::DataType && request.kind == DetailsKind::AOICollision && parentWidget();
    request.owner = overMain ? parentWidget() : this;
    if (request.modeless) {
        // The window stays open beside this one, which goes on taking the
        // student's clicks; its choice comes into the row of the component
        // it shows, wherever a sort has moved that row meanwhile.
        request.chosenLater = [self = QPointer<ImportConfigWindow>(this), number, row,
                               name = request.importName](const QString &operation) {
            if (self)
                self->laterDetailsChosen(number, row, name, operation);
        };
        static_cast<void>(m_details->open(request));
        return;
    }
    const DetailsChoice choice = m_details->open(request);
    // The window may have closed while the modal one was open.
    if (!m_model)
        return;
    // Only this row takes the choice: another import window's grid is not
    // the student's target.
    if (RefEditors *editors = m_model->refEditors(number))
        editors->detailsChosen(row, choice);
    else
        m_model->memberDetailsChosen(number, row, choice);
    copyGrid(number);
}

void ImportConfigWindow::laterDetailsChosen(int number, int row, const QString &importName, const QString &operation)
{
    RefEditors *editors = m_model ? m_model->refEditors(number) : nullptr;
    ImportGrid *grid = m_model ? m_model->grid(number) : nullptr;
    if (!editors || !grid)
        return;
    if (grid->TextMatrix(row, 1) != importName) {
        row = 0;
        for (int r = 1; r < grid->Rows() && row == 0; ++r)
            if (grid->TextMatrix(r, 1) == importName)
                row = r;
    }
    if (row == 0)
        return;
    editors->detailsChosen(row, operation);
    copyGrid(number);
}

std::optional<DetailsRequest> ImportConfigWindow::componentDetails() const
{
    if (!m_model)
        return std::nullopt;
    const bool aoi = m_kind == ComponentKind::AddOnInstruction;
    const bool collision = m_model->componentPage().collCaption == kCollisionCaption;
    DetailsRequest request;
    request.kind = collision ? (aoi ? DetailsKind::AOICollision : DetailsKind::DataTypeCollision)
                             : (aoi ? DetailsKind::AOIProperties : DetailsKind::DataTypeProperties);
    request.importName = m_model->importedName();
    request.importRow = importRowOf(m_sim.Types, request.kind, request.importName);
    request.operation = m_operation->currentText();
    if (request.importRow == 0)
        return std::nullopt;
    return request;
}

void ImportConfigWindow::cmdColl_Click()
{
    std::optional<DetailsRequest> request = componentDetails();
    if (!request || !m_details || !m_details->enabled(request->kind))
        return;
    // The component's collision or properties window opens modal over the
    // main window this window stands over, in both import windows.
    QWidget *main = parentWidget();
    const bool overMain = main != nullptr;
    request->owner = overMain ? main : this;
    if (overMain) {
        std::vector<QPointer<QDialog>> before;
        for (QDialog *d : main->findChildren<QDialog *>(Qt::FindDirectChildrenOnly))
            before.emplace_back(d);
        m_mainDialogsBefore = std::move(before);
    }
    const DetailsChoice choice = m_details->open(*request);
    m_mainDialogsBefore.reset();
    // The main window came forward with the view: the student goes on in
    // this window, not behind it.
    if (overMain && isVisible()) {
        raise();
        activateWindow();
    }
    // The window may have closed while the modal one was open.
    if (!m_model || !choice || operationFromText(*choice) == ImportOperation::Unselected)
        return;
    // The component's own operation box, nothing else.
    m_model->setOperation(*choice);
    m_operation->setCurrentText(*choice);
}

} // namespace varnholt::importwindow
