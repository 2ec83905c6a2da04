/*
 * Builds the Controller Properties dialog as a painted sheet with real controls laid over it at
 * fixed positions. showControllerProperties gets the window from the form registry and fills it
 * just when it was not loaded yet, so a description being typed survives a second request. Texts
 * come in from controllerPropsTexts; on OK the description alone goes back, through
 * storeControllerDescription, and descriptionStored tells listeners. showProjectFile can refresh
 * the file name and path by itself while the dialog stays open.
 */
#include "simulator/app/mainwindow/frmcontrprops.h"
#include "platform/dialogs/helptopics.h"

#include "platform/dialogs/dialogs.h"
#include "platform/forms/formlayout.h"
#include "platform/forms/formregistry.h"
#include "platform/forms/textbox.h"
#include "simulator/app/mainwindow/controllerprops.h"
#include "simulator/state/windows/windowkit/escapekey.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

namespace varnholt {

using platform::formlayout::twips;

namespace {

const QColor kFace(240, 240, 240);
const QColor kDateFace(192, 192, 192);

// The property sheet's face: tab labels, the General tab's fixed texts and
// frames. A press on its top right corner closes the dialog as Cancel does;
// the title bar's close box is the one drawn.
class ContrPropsFace : public QWidget {
public:
    ContrPropsFace(frmContrProps &dialog, QWidget *parent) : QWidget(parent), m_dialog(dialog)
    {
        setObjectName(QStringLiteral("picContrProps"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), kFace);
        p.setPen(Qt::black);
        // Tabs across the top; General is the one in front.
        const char *tabs[] = {"General", "Serial Port", "System Protocol", "User Protocol", "Major Faults",
                              "Minor Faults", "Date/Time"};
        int x = 6;
        const int tabTop = 24;
        for (int i = 0; i < int(std::size(tabs)); ++i) {
            const QString text = QString::fromLatin1(tabs[i]);
            const int w = p.fontMetrics().horizontalAdvance(text) + 12;
            // The front tab starts 2 pixels higher and is 2 pixels taller (22 to 44, the others 24
            // to 44), so all the tabs end where the page frame begins. Each tab is as wide as its
            // text plus 12 pixels, and x carries the running left edge.
            const QRect tab(x, i == 0 ? tabTop - 2 : tabTop, w, i == 0 ? 22 : 20);
            p.fillRect(tab, i == 0 ? kFace : QColor(228, 228, 228));
            p.setPen(QColor(160, 160, 160));
            p.drawRect(tab.adjusted(0, 0, -1, 0));
            p.setPen(Qt::black);
            p.drawText(tab, Qt::AlignCenter, text);
            x += w;
        }
        // The frame leaves 4 pixels free on the left and right, and its lower edge lies at 6430
        // twips, above the button row at 6570.
        const QRect page(4, tabTop + 20, width() - 9, twips(0, 0, 0, 6430).height() - tabTop - 20);
        p.setPen(QColor(160, 160, 160));
        p.drawRect(page);
        p.setPen(Qt::black);

        // Captions share the coordinate system of the controls made in the constructor: "Name:" at
        // 2190 stands beside lblContrName at 2190. Moving a control means moving its caption here
        // as well.
        auto text = [&p](int l, int t, int w, const char *s) {
            p.drawText(twips(l, t, w, 255), Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(s));
        };
        text(240, 900, 1400, "Vendor:");
        text(1730, 900, 4000, "Kestrel-Marsh");
        text(240, 1230, 1400, "Type:");
        text(1730, 1230, 5000, "5120-L63 ControlNexus5563 Controller");
        text(240, 1560, 1400, "Revision:");
        text(1730, 1560, 2000, "17.2");
        text(240, 2190, 1400, "Name:");
        text(240, 2580, 1400, "Description:");
        text(240, 3600, 1400, "Chassis Type:");
        text(1730, 3600, 5500, "5120-A10 10-Slot ControlNexus Chassis");
        text(240, 3930, 1400, "Slot:");
        text(1730, 3930, 1000, "0");
        text(240, 4740, 700, "File:");
        text(240, 5190, 700, "Path:");
        text(240, 5745, 800, "Created:");
        text(240, 6045, 800, "Edited:");
        // Apply is drawn only: OK stores the description.
        const QRect apply = twips(5845, 6570, 1125, 350);
        // This fills the gap between Cancel, which ends at 5765 twips, and Help, which starts at
        // 7050. A press on it reaches the face like any other press on the painting.
        p.setPen(QColor(160, 160, 160));
        p.drawRect(apply.adjusted(0, 0, -1, -1));
        p.drawText(apply, Qt::AlignCenter, QStringLiteral("Apply"));
    }
    // The position is relative to the face, which covers the dialog from its top left corner. The
    // buttons and text fields are child widgets and handle their own presses.
    void mousePressEvent(QMouseEvent *event) override { m_dialog.picContrProps_MouseDown(event->position()); }

private:
    frmContrProps &m_dialog;
};

QLabel *label(QWidget *parent, const QRect &rect, const QString &name, const QColor &back)
{
    auto *l = platform::formlayout::place(new QLabel(parent), rect, name);
    // Project texts are shown literally; QLabel would otherwise guess whether a name containing
    // markup is rich text.
    l->setTextFormat(Qt::PlainText);
    // Without this the label would not paint the palette's Window colour set below, and the face
    // would show through.
    l->setAutoFillBackground(true);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, back);
    l->setPalette(pal);
    return l;
}

} // namespace

// CustomizeWindowHint switches off the default title bar buttons, so just the title and the close
// box asked for here appear. The simulator is kept by reference and must outlive the dialog.
frmContrProps::frmContrProps(Simulator &sim, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_sim(sim)
{
    setObjectName(QStringLiteral("frmContrProps"));
    setWindowTitle(QStringLiteral("Controller Properties"));
    setFont(platform::formlayout::formFont());
    const QSize size = twips(0, 0, 8310, 7065).size();
    // Painting and controls both use fixed coordinates, so the dialog must not be resized.
    setFixedSize(size);
    // The face is made first because it is the parent of every control below; Qt's parent chain
    // deletes them all with the dialog.
    picContrProps = new ContrPropsFace(*this, this);
    picContrProps->setGeometry(QRect(QPoint(0, 0), size));

    lblContrName = label(picContrProps, twips(1730, 2190, 4240, 245), QStringLiteral("lblContrName"), kFace);
    txtContrDesc = platform::formlayout::place(new platform::TextBox(picContrProps), twips(1670, 2580, 4350, 870),
                                               QStringLiteral("txtContrDesc"));
    txtContrDesc->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of typing a tab character into the description.
    txtContrDesc->setTabChangesFocus(true);
    lblFileName = label(picContrProps, twips(960, 4740, 6885, 245), QStringLiteral("lblFileName"), kFace);
    txtFilePath = platform::formlayout::place(new QLineEdit(picContrProps), twips(930, 5145, 6990, 330),
                                              QStringLiteral("txtFilePath"));
    // The path can still be selected and copied, but not edited.
    txtFilePath->setReadOnly(true);
    lblFileCr = label(picContrProps, twips(1060, 5745, 4000, 270), QStringLiteral("lblFileCr"), kDateFace);
    lblFileEd = label(picContrProps, twips(1060, 6045, 4005, 250), QStringLiteral("lblFileEd"), kDateFace);

    cmdContrPrOK = platform::formlayout::placedButton(picContrProps, QStringLiteral("OK"), twips(3405, 6570, 1125, 350));
    cmdContrPrOK->setObjectName(QStringLiteral("cmdContrPrOK"));
    cmdContrPrCxl = platform::formlayout::placedButton(picContrProps, QStringLiteral("Cancel"), twips(4640, 6570, 1125, 350));
    cmdContrPrCxl->setObjectName(QStringLiteral("cmdContrPrCxl"));
    cmdHelp = platform::formlayout::placedButton(picContrProps, QStringLiteral("Help"), twips(7050, 6570, 1125, 350));
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    connect(cmdContrPrOK, &QPushButton::clicked, this, &frmContrProps::cmdContrPrOK_Click);
    connect(cmdContrPrCxl, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdHelp, &QPushButton::clicked, this, [] {
        platform::dialogs().showHelp(QString(platform::help::kRU5000), platform::help::kControllerProperties.page, 0);
    });
    closeOnEscape(*this);
}

// Overwrites whatever has been typed in the description, so it suits a newly made window and not
// one the user is working in.
void frmContrProps::fill()
{
    const ControllerPropsTexts t = controllerPropsTexts(m_sim);
    txtContrDesc->setPlainText(t.description);
    lblFileCr->setText(t.created);
    lblFileEd->setText(t.edited);
    lblContrName->setText(t.name);
    showProjectFile();
}

// Reads the texts afresh, so it must be called after the project's new name and path are in the
// simulator.
void frmContrProps::showProjectFile()
{
    const ControllerPropsTexts t = controllerPropsTexts(m_sim);
    lblFileName->setText(t.fileName);
    txtFilePath->setText(t.filePath);
}

void frmContrProps::cmdContrPrOK_Click()
{
    // The description is stored before the signal goes out, because the main window's slot reads
    // it back from the project header. When storing returns false there is no signal, yet the
    // dialog closes all the same.
    if (storeControllerDescription(m_sim, txtContrDesc->toPlainText()))
        emit descriptionStored();
    close();
}

void frmContrProps::picContrProps_MouseDown(QPointF point)
{
    // A press elsewhere on the face has no effect; closing this way skips
    // storeControllerDescription.
    if (closesDialogAt(point))
        close();
}

frmContrProps &showControllerProperties(platform::FormRegistry &forms, Simulator &sim, QWidget *owner)
{
    // Must be asked before forms.form below, which makes the window if it is missing; afterwards
    // the answer could no longer tell a new window from an open one.
    const bool open = forms.isLoaded(QStringLiteral("frmContrProps"));
    // The cast relies on this name standing for a frmContrProps throughout the registry. The
    // window is made without an owner, which showModeless receives below.
    auto &window = static_cast<frmContrProps &>(
        forms.form(QStringLiteral("frmContrProps"), [&sim] { return std::make_unique<frmContrProps>(sim); }));
    if (!open)
        window.fill();
    forms.showModeless(window, owner);
    return window;
}

} // namespace varnholt
