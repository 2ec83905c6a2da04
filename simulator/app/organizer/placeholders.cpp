/*
 * Turns a static table of dialog descriptions into windows: a single dialog class draws whichever
 * row it is handed. showPlaceholder looks the row up by window name and gives the form registry a
 * factory that builds the dialog. The dialog lays real buttons over a face that merely paints the
 * labels and boxes of its fields. The face refers to its row without copying it, which works
 * because the table is built once and not changed afterwards.
 */
#include "simulator/app/organizer/placeholders.h"
#include "platform/dialogs/helptopics.h"

#include "platform/dialogs/dialogs.h"
#include "platform/forms/formlayout.h"
#include "platform/forms/formregistry.h"
#include "simulator/state/windows/windowkit/escapekey.h"

#include <QDialog>
#include <QPainter>
#include <QPushButton>

namespace varnholt {

namespace {


// Fills one row of the table. A null help leaves helpFile and helpTopic empty, which suits only a
// row without a Help button, since the dialog hands both strings to showHelp as they are.
PlaceholderMember member(const char *form, const char *caption, int w, int h, ButtonLayout layout,
                         QStringList buttons, const platform::help::Topic *help, QStringList fields)
{
    PlaceholderMember m;
    m.form = QString::fromLatin1(form);
    m.caption = QString::fromLatin1(caption);
    m.widthTwips = w;
    m.heightTwips = h;
    m.layout = layout;
    m.buttons = std::move(buttons);
    if (help) {
        m.helpFile = help->file;
        m.helpTopic = help->page;
    }
    m.fields = std::move(fields);
    return m;
}

// The face of a member: its caption as a heading and its fields, labelled
// and greyed, since none of them can be used.
class PlaceholderFace : public QWidget {
public:
    PlaceholderFace(const PlaceholderMember &m, QWidget *parent) : QWidget(parent), m_member(m)
    {
        setObjectName(QStringLiteral("picTask"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(240, 240, 240));
        QFont heading = font();
        heading.setBold(true);
        p.setFont(heading);
        p.setPen(QColor(0, 0, 0));
        p.drawText(QRect(12, 8, width() - 24, 18), Qt::AlignLeft | Qt::AlignVCenter, m_member.caption);
        p.setFont(font());
        // Column buttons take a strip at the right: a button starts 85 pixels from the edge, so
        // boxes that end 100 pixels from it leave a gap of 15. The other layouts keep a margin of
        // 12.
        const int right = m_member.layout == ButtonLayout::Column ? width() - 100 : width() - 12;
        int y = 36;
        for (const QString &field : m_member.fields) {
            // Fields that would run into the button row or the bottom edge are dropped, not
            // squeezed. With Row buttons and a face 100 pixels high the limit is 60: the first
            // field at y 36 ends at 58 and is drawn, the second at 64 would end at 86 and stops
            // the loop.
            if (y + 22 > height() - (m_member.layout == ButtonLayout::Row ? 40 : 8))
                break;
            p.setPen(QColor(128, 128, 128));
            p.drawText(QRect(12, y, 130, 20), Qt::AlignLeft | Qt::AlignVCenter, field);
            const QRect box(146, y, std::max(40, right - 146), 20);
            p.fillRect(box, QColor(225, 225, 225));
            p.setPen(QColor(160, 160, 160));
            p.drawRect(box.adjusted(0, 0, -1, -1));
            y += 28;
        }
    }

private:
    const PlaceholderMember &m_member;
};

class PlaceholderDialog : public QDialog {
public:
    PlaceholderDialog(const PlaceholderMember &m, QWidget *owner)
        : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    {
        setObjectName(m.form);
        setWindowTitle(m.caption);
        setFont(platform::formlayout::formFont());
        const QSize size = platform::formlayout::twips(0, 0, m.widthTwips, m.heightTwips).size();
        setFixedSize(size);
        auto *face = new PlaceholderFace(m, this);
        face->setGeometry(QRect(QPoint(0, 0), size));
        const QSize button(75, 23);
        for (int i = 0; i < m.buttons.size(); ++i) {
            // Row buttons are counted back from the right edge so that the last one ends 12 pixels
            // from it. With three buttons the first starts at width - 253 and the third at width -
            // 87; in a column the tops are 10, 41 and 72.
            QPoint at;
            if (m.layout == ButtonLayout::Row)
                at = QPoint(size.width() - (m.buttons.size() - i) * (button.width() + 8) - 4,
                            size.height() - button.height() - 10);
            else
                at = QPoint(size.width() - button.width() - 10, 10 + i * (button.height() + 8));
            QPushButton *b = platform::formlayout::placedButton(face, m.buttons[i], QRect(at, button));
            b->setObjectName(QStringLiteral("cmd") + QString(m.buttons[i]).remove(u'&'));
            // The caption must be exactly "Help" to open the topic; with an ampersand in it the
            // button would just close the dialog. The lambda holds its own copy of the row.
            if (m.buttons[i] == u"Help")
                connect(b, &QPushButton::clicked, this, [m] { platform::dialogs().showHelp(m.helpFile, m.helpTopic, 0); });
            else
                connect(b, &QPushButton::clicked, this, &QWidget::close);
        }
        closeOnEscape(*this);
    }
};

} // namespace

// The table is built at the first call. Pointers and references to its rows stay valid for the
// rest of the run because nothing adds to the vector later.
const std::vector<PlaceholderMember> &placeholderMembers()
{
    using B = ButtonLayout;
    const QStringList okCancelHelp{QStringLiteral("OK"), QStringLiteral("Cancel"), QStringLiteral("Help")};
    const QStringList tagFields{QStringLiteral("Name:"), QStringLiteral("Description:"), QStringLiteral("Usage:"),
                                QStringLiteral("Type:"), QStringLiteral("Data Type:"), QStringLiteral("Scope:")};
    static const std::vector<PlaceholderMember> members = [&] {
        std::vector<PlaceholderMember> m;
        m.push_back(member("frmNewSTR", "String: New String", 10920, 8670, B::Row, okCancelHelp, &platform::help::kDataTypeEditor,
                           {"Name:", "Description:", "Maximum Characters:", "Data Type Size:"}));
        // Eight window names share one description and differ only in form, so each needs its own
        // row to be found by placeholderMember.
        for (const char *form : {"frmNewMG", "frmNewAC", "frmNewAS", "frmNewASD", "frmNewAG", "frmNewAGD", "frmNewAV",
                                 "frmNewCS"})
            m.push_back(member(form, "New Tag", 5835, 5325, B::Column, okCancelHelp, &platform::help::kNewTag, tagFields));
        m.push_back(member("frmNewE", "New Equipment Phase", 5790, 2880, B::Column, okCancelHelp, &platform::help::kNewEquipmentPhase, {"Name:", "Description:"}));
        m.push_back(member("frmProdTags", "Produced Tags", 6180, 3810, B::Column, okCancelHelp, &platform::help::kProducedTags, {"Tag Name:", "Data Type:", "Consumers:"}));
        m.push_back(member("frmMapMess", "PCL2,3,5 / KSC Mapping", 6120, 4905, B::Column, okCancelHelp, &platform::help::kMessageMapping, {"File Number:", "Tag Name:", "PLC 3,5 Map:"}));
        m.push_back(member("frmEquipPh", "Equipment Phase Monitor", 12120, 6690, B::None, {}, nullptr,
                           {"Phase:", "State:", "Owner:", "Step:"}));
        m.push_back(member("frmOpt", "Workstation Options", 10365, 5550, B::Row, okCancelHelp, &platform::help::kWorkstationOptions,
                           {"Category:", "Project Folder:", "Startup:", "Recent Projects:"}));
        m.push_back(member("frmLang", "Project Documentation Language", 6615, 3390, B::Row, okCancelHelp, &platform::help::kDocumentationLanguage,
                           {"Current Language:", "Default Language:"}));
        m.push_back(member("frmTransl", "REZuzer 5000 Translation Tool", 6975, 6270, B::Column,
                           {QStringLiteral("Exit"), QStringLiteral("Help")}, &platform::help::kTranslationTool,
                           {"Source File:", "Export File:", "Log File:"}));
        m.push_back(member("frmPageS", "Page Setup", 5415, 5895, B::Row, okCancelHelp, &platform::help::kPageSetup,
                           {"Paper Size:", "Source:", "Orientation:", "Margins:"}));
        m.push_back(member("frmPrOpt", "Print Options", 10125, 6090, B::Row, okCancelHelp, &platform::help::kPrintOptions, {"Header:", "Footer:", "Cover Page:", "Font:"}));
        m.push_back(member("frmSelRe", "Select Recent Communications Path", 7785, 3885, B::Column,
                           {QStringLiteral("Close"), QStringLiteral("Help")}, &platform::help::kRecentPaths,
                           {"Recent Paths:", "Path:"}));
        return m;
    }();
    return members;
}

const PlaceholderMember *placeholderMember(const QString &form)
{
    for (const PlaceholderMember &m : placeholderMembers())
        if (m.form == form)
            return &m;
    return nullptr;
}

QWidget *showPlaceholder(platform::FormRegistry &forms, const QString &form, QWidget *owner)
{
    const PlaceholderMember *m = placeholderMember(form);
    if (!m)
        return nullptr;
    // The dialog is built without a parent because the registry receives it in a unique_ptr, and a
    // Qt parent would delete it as well; showModeless gets the owner instead. The factory captures
    // only the pointer to a row, which stays valid however late it is called.
    QWidget &window = forms.form(form, [m] { return std::make_unique<PlaceholderDialog>(*m, nullptr); });
    forms.showModeless(window, owner);
    // Showing a visible Qt widget again does not bring it forward, hence the explicit raise and
    // activation.
    window.raise();
    window.activateWindow();
    return &window;
}

} // namespace varnholt
