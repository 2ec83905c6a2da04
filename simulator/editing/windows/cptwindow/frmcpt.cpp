/*
 * Builds the floating expression box with its Browse Tags and New Tag buttons, and gives callers a
 * way to open it and to take its text back. Browse Tags writes its pick straight into the text
 * box, whereas a new tag's name comes back through CPTEditorNewTags. The window does not touch the
 * rung itself: takeCPTText returns the text and unloads the form, and the caller stores it. The
 * form registry finds the window by kCPTFormName, so there is one name for opening, finding and
 * closing.
 */
#include "simulator/editing/windows/cptwindow/frmcpt.h"
#include "platform/dialogs/helptopics.h"

#include "platform/forms/textbox.h"
#include "simulator/aoi/windows/aoibrowserwindow/frmaoitg.h"
#include "simulator/editing/windows/cptwindow/cptedit.h"
#include "simulator/ladder/executors/computeexpr.h"
#include "simulator/ladder/tagpicker/placement.h"
#include "simulator/ladder/windows/tagpickerwindow/adlg.h"
#include "simulator/editing/windows/newtagdialog/ndlg.h"
#include "simulator/state/simulator.h"

#include "platform/dialogs/dialogs.h"
#include "platform/forms/keycodes.h"
#include "platform/forms/keypreview.h"
#include "platform/units.h"

#include <QPlainTextEdit>
#include <QScreen>
#include <QToolButton>

namespace varnholt {

frmCPT::frmCPT(Simulator &sim, platform::FormRegistry &forms) : m_sim(sim), m_forms(forms)
{
    setObjectName(kCPTFormName);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // Where the editor always opened: over the ladder's lower right, clear
    // of the organizer (7020, 4905 twips on the screen).
    move(int(platform::twipsToPixels(7020)), int(platform::twipsToPixels(4905)));
    // The window is still hidden, so Qt holds the resize event back until the first show.
    // resizeEvent uses txtExp, which exists by then.
    resize(412, 185);
    txtExp = new platform::TextBox(this);
    txtExp->setObjectName(QStringLiteral("txtExp"));
    // A starting size only: the first resizeEvent makes the box 352 by 165 in a window of 412 by
    // 185.
    txtExp->setGeometry(8, 8, 369, 177);
    txtExp->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtExp->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtExp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmdBrowse = new QToolButton(this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    cmdBrowse->setGeometry(384, 16, 25, 25);
    cmdBrowse->setToolTip(QStringLiteral("Browse Tags"));
    cmdBrowse->setText(QStringLiteral("..."));
    cmdNew = new QToolButton(this);
    cmdNew->setObjectName(QStringLiteral("cmdNew"));
    cmdNew->setGeometry(384, 48, 25, 25);
    cmdNew->setToolTip(QStringLiteral("New Tag..."));
    cmdNew->setText(QStringLiteral("+"));
    // Browse Tags appends the picked tag to the expression, without a
    // separator; an Add-On Instruction's routine has its own browser.
    connect(cmdBrowse, &QToolButton::clicked, this, [this] {
        Simulator &sim = m_sim;
        // The open routine's name decides which browser appears: the prefix "AOI_" marks a routine
        // of an Add-On Instruction.
        if (sim.Routines.Organizer.LatestRout.startsWith(QLatin1String("AOI_"))) {
            // The browser belongs to the main window, above the editor.
            QWidget *owner = m_forms.owner(*this);
            frmAOITg &browser =
                openAOITagBrowser(m_forms, sim, owner ? owner : this,
                                  aoibrowser::AOINameOfRoutine(sim.Routines.Organizer.LatestRout),
                                  expressionReceiver(txtExp));
            const QRect at = frameGeometry();
            // At the opening size this is 103 pixels right and 23 down from the editor's corner,
            // which leaves part of the expression in view.
            browser.move(at.left() + at.width() / 4, at.top() + at.height() / 8);
            browser.raise();
            return;
        }
        PickerOpen open;
        open.receiverGuard = txtExp;
        // Appends at the end whatever the cursor position, so "A+" and a pick of B give "A+B".
        open.receiver = [this](const QString &path) { txtExp->setPlainText(txtExp->toPlainText() + path); };
        auto *picker = new adlg(sim.conn, std::move(open), this);
        const QScreen *shown = screen();
        picker->move(tagpicker::placeForEditor(frameGeometry(), picker->size(),
                                               shown ? shown->availableGeometry() : QRect(0, 0, 1024, 768)));
        picker->show();
        picker->raise();
        // Held in a QPointer, so tagPicker() gives null once the picker has been deleted.
        m_tagPicker = picker;
    });
    // New Tag proposes the expression's first name, in the program shown;
    // the tag's commit appends the tag it created to the expression, which
    // the rung takes at once (CPTEditorNewTags), as after any New Tag run
    // while the editor is open.
    connect(cmdNew, &QToolButton::clicked, this, [this] {
        Simulator &sim = m_sim;
        NewTagOpen open;
        open.name = FirstTagName(txtExp->toPlainText());
        open.scope = sim.Routines.Organizer.LatestProg;
        open.owner = this;
        (void)showNewTag(sim, open);
    });
    platform::setKeyPreview(*this, [this](platform::KeyMessage &m) {
        if (m.kind != platform::KeyMessage::Kind::Down)
            return;
        // Unloads without reading the text, so typed changes are dropped. A name New Tag added may
        // already be in the rung and stays there.
        if (m.keyCode == platform::keys::Escape) {
            m.keyCode = 0;
            m_forms.unload(*this);
        } else if (m.keyCode == platform::keys::F1) {
            m.keyCode = 0;
            platform::dialogs().showHelp(QString(platform::help::kRU5000), platform::help::kDefineAnExpression.page, 0);
        }
    });
}

void frmCPT::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A window narrower than 60 or lower than 20 pixels gives a size of 0, not a negative one.
    txtExp->resize(std::max(0, width() - 60), std::max(0, height() - 20));
}

frmCPT &openCPTEditor(Simulator &sim, platform::FormRegistry &forms, QWidget *owner, const QString &expression)
{
    auto &window = static_cast<frmCPT &>(
        forms.form(kCPTFormName, [&sim, &forms] { return std::make_unique<frmCPT>(sim, forms); }));
    // Replaces whatever text the window held. The target is left alone here; OpenCPTForElement
    // sets it after this returns.
    window.txtExp->setPlainText(expression);
    forms.showModeless(window, owner);
    return window;
}

std::optional<QString> takeCPTText(platform::FormRegistry &forms)
{
    auto *window = static_cast<frmCPT *>(forms.find(kCPTFormName));
    // A window that is loaded but hidden counts as not open, and is not unloaded here.
    if (!window || !window->isVisible())
        return std::nullopt;
    const QString text = window->txtExp->toPlainText();
    forms.unload(*window);
    return text;
}

} // namespace varnholt
