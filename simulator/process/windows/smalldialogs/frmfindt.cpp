/*
 * Builds the modeless search box and passes its text to the owner's CatalogFind, which walks
 * whichever catalog list is shown and selects the hit. The button and the Enter key both end in
 * findNext(), so they behave alike. The search positions live in CatalogFind and not here, so
 * repeated searches go on behind the last hit.
 */
#include "simulator/process/windows/smalldialogs/frmfindt.h"
#include "platform/dialogs/helptopics.h"

#include "platform/dialogs/dialogs.h"
#include "platform/forms/keycodes.h"
#include "platform/forms/keypreview.h"
#include "platform/forms/formlayout.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace varnholt {

frmFindT::frmFindT(CatalogFind &find, ModuleCatalogLists &lists, QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_find(find)
    , m_lists(lists)
{
    setObjectName(QStringLiteral("frmFindT"));
    setWindowTitle(QStringLiteral("Find Text"));
    setFont(platform::formlayout::formFont());
    setFixedSize(platform::formlayout::twips(0, 0, 5700, 2070).size());
    setModal(false);
    // Construction is what resets the positions, not showing: a window hidden and shown again goes
    // on from where its last search stopped.
    m_find.reset();

    lblFind = new QLabel(QStringLiteral("Find What:"), this);
    lblFind->setGeometry(platform::formlayout::twips(240, 180, 2400, 255));
    txtFind = new QLineEdit(this);
    txtFind->setGeometry(platform::formlayout::twips(240, 480, 5220, 330));
    lblNotFound = new QLabel(this);
    lblNotFound->setGeometry(platform::formlayout::twips(240, 900, 5220, 480));
    lblNotFound->setWordWrap(true);
    // textEdited fires for the user's typing only, not for setText(), so a miss message disappears
    // as soon as the word is changed.
    connect(txtFind, &QLineEdit::textEdited, lblNotFound, &QLabel::clear);

    cmdFindN = platform::formlayout::placedButton(this, QStringLiteral("&Find Next"), platform::formlayout::twips(1560, 1500, 1215, 375));
    cmdClose = platform::formlayout::placedButton(this, QStringLiteral("&Close"), platform::formlayout::twips(2880, 1500, 1215, 375));
    cmdHelp = platform::formlayout::placedButton(this, QStringLiteral("&Help"), platform::formlayout::twips(4200, 1500, 1215, 375));
    connect(cmdFindN, &QPushButton::clicked, this, [this] { findNext(); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdHelp, &QPushButton::clicked, this, [] {
        platform::dialogs().showHelp(
            QString(platform::help::kRU5000),
            platform::help::kFindModuleText.page, 0);
    });

    // Only the key-down is acted on, so releasing Enter does not search a second time.
    platform::setKeyPreview(*this, [this](platform::KeyMessage &key) {
        if (key.kind != platform::KeyMessage::Kind::Down)
            return;
        if (key.keyCode == platform::keys::Escape) {
            key.keyCode = 0;
            close();
        } else if (key.keyCode == platform::keys::Return) {
            key.keyCode = 0; // the text box never receives the Enter
            findNext();
        }
    });
}

bool frmFindT::findNext()
{
    // An empty box matches every text that is not empty, so the search then just steps to the next
    // entry.
    const bool found = m_find.findNext(txtFind->text(), m_lists);
    // Without a word the list would look searched and found wanting, or the
    // key not pressed.
    lblNotFound->setText(found ? QString()
                               : QStringLiteral("No line of the list shown holds \"%1\".").arg(txtFind->text()));
    return found;
}

} // namespace varnholt
