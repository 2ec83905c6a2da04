/*
 * Asks a yes-or-no question about changed parameters, with the calling locations listed in a grid
 * under the text. The constructor builds everything at once: the text from AOIChangeText, the rows
 * from AOIChangeRows, then the buttons. The answer travels through the caller's flags and not
 * through the dialog's result: Yes hands them to AOIChangeYes, while No, Escape and Help leave
 * them alone. ShowAOIChange wraps this in a modal run.
 */
#include "simulator/aoi/windows/aoidialogs/aoichangedialog.h"
#include "platform/dialogs/helptopics.h"

#include "platform/controls/flexgrid.h"
#include "platform/dialogs/dialogs.h"
#include "platform/forms/formlayout.h"
#include "platform/forms/keycodes.h"
#include "platform/forms/keypreview.h"
#include "platform/images/images.h"
#include "platform/units.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace varnholt {

using platform::kTwipsPerPixel;

namespace {

using platform::formlayout::twips;

constexpr int kGridWidth = 6900; // twips

} // namespace

// m_flags refers to the caller's own object, which must outlive the dialog. sim is read during
// construction and not kept, so the listed rows do not follow later changes.
frmAOICh::frmAOICh(const Simulator &sim, const QString &name, AOIChangeFlags &flags, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      AOIName(name), m_flags(flags)
{
    setObjectName(QStringLiteral("frmAOICh"));
    setWindowTitle(platform::kAppTitle);
    setFont(platform::formlayout::formFont());
    setFixedSize(twips(0, 0, 7260, 5700).size());

    Label1 = platform::formlayout::place(new QLabel(this), twips(180, 120, kGridWidth, 2160), QStringLiteral("Label1"));
    // Plain text keeps a name that looks like markup from being rendered as such.
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setText(QString(AOIChangeText(AOIName)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));

    MSFlexGrid1 = platform::formlayout::place(new platform::FlexGrid(this), twips(180, 2340, kGridWidth, 2220),
                                              QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setCols(3);
    MSFlexGrid1->setRows(2);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(0);
    MSFlexGrid1->setRowHeightMin(19 * kTwipsPerPixel);
    MSFlexGrid1->setFocusRect(platform::FlexGrid::FocusRectHeavy);
    // Each column gets (6900 - 60) / 3 = 2280 twips, 6840 in all, which leaves 60 of the grid's
    // width free.
    for (int c = 0; c < 3; ++c)
        MSFlexGrid1->setColWidth(c, (kGridWidth - 60) / 3);
    MSFlexGrid1->setTextMatrix(0, 0, QStringLiteral("Container"));
    MSFlexGrid1->setTextMatrix(0, 1, QStringLiteral("Routine"));
    MSFlexGrid1->setTextMatrix(0, 2, QStringLiteral("Location"));
    const std::vector<AOIChangeRow> rows = AOIChangeRows(sim);
    const QPixmap program = QPixmap::fromImage(platform::images::organizerImage(6));
    const QPixmap routine = QPixmap::fromImage(platform::images::organizerImage(8));
    // Row 0 is the header, so location i goes to row i + 1, which already exists: the grid starts
    // with two rows and each pass adds the next. Two locations fill rows 1 and 2 and end with four
    // rows, the last one blank; with no locations, row 1 stays blank.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r = int(i) + 1;
        MSFlexGrid1->setTextMatrix(r, 0, rows[i].container);
        MSFlexGrid1->setTextMatrix(r, 1, rows[i].routine);
        MSFlexGrid1->setTextMatrix(r, 2, rows[i].location);
        // The picture calls take no coordinates and act on the current cell, so row and column are
        // set first.
        MSFlexGrid1->setRow(r);
        MSFlexGrid1->setCol(0);
        MSFlexGrid1->setCellPicture(program);
        MSFlexGrid1->setCol(1);
        MSFlexGrid1->setCellPicture(routine);
        MSFlexGrid1->setRows(r + 2);
    }
    // The loop leaves the current cell on the last location; this returns it to row 1, which
    // exists even when nothing is listed.
    MSFlexGrid1->setRow(1);
    MSFlexGrid1->setCol(0);

    Check1 = platform::formlayout::place(new QCheckBox(QStringLiteral("Open Cross Reference"), this),
                                         twips(180, 4680, 3000, 300), QStringLiteral("Check1"));
    cmdYes = platform::formlayout::place(new QPushButton(QStringLiteral("Yes"), this), twips(3480, 5160, 1095, 375),
                                         QStringLiteral("cmdYes"));
    cmdNo = platform::formlayout::place(new QPushButton(QStringLiteral("No"), this), twips(4680, 5160, 1095, 375),
                                        QStringLiteral("cmdNo"));
    cmdHelp = platform::formlayout::place(new QPushButton(QStringLiteral("Help"), this), twips(5880, 5160, 1095, 375),
                                          QStringLiteral("cmdHelp"));
    // QDialog makes its push buttons auto-default, which would let Enter answer the question.
    for (QPushButton *b : {cmdYes, cmdNo, cmdHelp})
        b->setAutoDefault(false);
    connect(cmdYes, &QPushButton::clicked, this, [this] {
        // The flags are written before accept() ends the modal run, so they are ready when the
        // caller continues. The check box counts on Yes alone.
        AOIChangeYes(m_flags, Check1->isChecked());
        accept();
    });
    connect(cmdNo, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [] {
        platform::dialogs().showHelp(
            QString(platform::help::kRU5000),
            platform::help::kParameterChanges.page,
            0);
    });
    platform::setKeyPreview(*this, [this](platform::KeyMessage &key) {
        if (key.kind == platform::KeyMessage::Kind::Down && key.keyCode == platform::keys::Escape) {
            key.keyCode = 0;
            reject();
        }
    });
}

void ShowAOIChange(const Simulator &sim, const QString &AOIName, AOIChangeFlags &flags, QWidget *owner)
{
    frmAOICh dialog(sim, AOIName.trimmed(), flags, owner);
    // The dialog's result is dropped because the flags carry the answer.
    static_cast<void>(platform::dialogs().runModal(dialog));
}

} // namespace varnholt
