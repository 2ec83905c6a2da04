#include "simulator/process/windows/smalldialogs/frmselma.h"
#include "platform/dialogs/helptopics.h"

#include "platform/dialogs/dialogs.h"
#include "platform/forms/keycodes.h"
#include "platform/forms/keypreview.h"
#include "platform/forms/formlayout.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>

namespace varnholt {

frmSelMa::frmSelMa(const QString &modForRev, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmSelMa"));
    setWindowTitle(QStringLiteral("Select Major Revision"));
    setFont(platform::formlayout::formFont());
    setFixedSize(platform::formlayout::twips(0, 0, 5700, 2610).size());

    lblSelect = new QLabel(MajorRevisionChoice::prompt(modForRev), this);
    lblSelect->setTextFormat(Qt::PlainText);
    lblSelect->setWordWrap(true);
    lblSelect->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblSelect->setGeometry(platform::formlayout::twips(240, 180, 5220, 570));

    lblMajor = new QLabel(QStringLiteral("Major Revision:"), this);
    lblMajor->setGeometry(platform::formlayout::twips(240, 1020, 1500, 315));

    ComboA = new QComboBox(this);
    ComboA->setEditable(true);
    ComboA->setInsertPolicy(QComboBox::NoInsert);
    ComboA->addItems(MajorRevisionChoice::revisions());
    ComboA->setGeometry(platform::formlayout::twips(1800, 975, 1200, 330));
    ComboA->setCurrentIndex(0);
    m_choice.choose(0);
    // Only an entry chosen from the list or with the arrow keys counts;
    // text typed into the box does not, even where the box completes it to
    // an entry.
    connect(ComboA->lineEdit(), &QLineEdit::textEdited, this, [this] { m_typed = true; });
    connect(ComboA->view(), &QAbstractItemView::pressed, this, [this] { m_typed = false; });
    connect(ComboA, &QComboBox::activated, this, [this](int index) {
        if (!m_typed)
            m_choice.choose(index);
    });

    cmdOK = platform::formlayout::placedButton(this, QStringLiteral("&OK"), platform::formlayout::twips(1560, 2040, 1215, 375));
    cmdCancel = platform::formlayout::placedButton(this, QStringLiteral("&Cancel"), platform::formlayout::twips(2880, 2040, 1215, 375));
    cmdHelp = platform::formlayout::placedButton(this, QStringLiteral("&Help"), platform::formlayout::twips(4200, 2040, 1215, 375));
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this,
            [] { platform::dialogs().showHelp(QString(platform::help::kRU5000), platform::help::kSelectModule.page, 0); });

    // Escape closes the question and leaves the revision as chosen: the
    // favourite is added with the revision shown in the list, as with OK,
    // and so does the close box (closeEvent). Only Cancel says no.
    platform::setKeyPreview(*this, [this](platform::KeyMessage &key) {
        if (key.kind != platform::KeyMessage::Kind::Down)
            return;
        if (key.keyCode == platform::keys::Escape) {
            key.keyCode = 0;
            QDialog::accept();
        } else if (key.keyCode == platform::keys::Up || key.keyCode == platform::keys::Down) {
            m_typed = false; // an arrow key chooses the next entry
        }
    });
}

void frmSelMa::reject()
{
    // Cancel ends here.
    m_choice.cancel();
    QDialog::reject();
}

void frmSelMa::closeEvent(QCloseEvent *event)
{
    // The close box keeps the revision chosen in the list, as Escape does.
    event->accept();
    if (isVisible())
        QDialog::accept();
}

} // namespace varnholt
