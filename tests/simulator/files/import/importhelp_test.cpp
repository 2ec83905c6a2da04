// Every Help of the import windows (Import Configuration, its references,
// the property views, the Find / Replace dialog and each tab of the four
// collision windows) names a page that the help folder holds, so Help opens
// a page instead of a box saying that help is not available.

#include "simulator/files/import/collisionmodel.h"
#include "simulator/files/import/importconfig.h"
#include "simulator/files/import/importfinddialogstate.h"
#include "simulator/files/import/propsview.h"
#include "simulator/files/import/refeditors.h"
#include "tests/simulator/files/import/importfixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

using namespace varnholt;

namespace {

TEST(ImportHelp, EveryTopicTheImportWindowsAskForHasItsPage)
{
    QStringList topics{kImportHelpTopic, kReferencesHelpTopic, importprops::kGeneralHelpTopic,
                       importprops::kDataTypeHelpTopic};
    for (const ComponentKind window : {ComponentKind::AddOnInstruction, ComponentKind::DataType})
        topics << findDialogTable(window).helpTopic;
    for (const CollisionKind kind :
         {CollisionKind::DataType, CollisionKind::Routine, CollisionKind::Tag, CollisionKind::AddOnInstruction})
        for (const QString &topic : collisionFrame(kind).helpTopics)
            topics << topic;
    for (const QString &topic : topics) {
        const QString page = QStringLiteral(VARNHOLT_SOURCE_FOLDER "/help/RU5000/") + topic;
        EXPECT_TRUE(QFile::exists(page)) << page.toStdString();
    }
}

// The Project References page quotes the label each collision window shows
// above its list, in the item about that window.
TEST(ImportHelp, TheProjectReferencesPageQuotesEachWindowsLabel)
{
    class NoReferences final : public CollisionReferences {
    public:
        std::vector<CallingRung> callsOf(const QString &) const override { return {}; }
        std::vector<OperandUse> usesOf(const QString &) const override { return {}; }
        TypedTags tagsOfType(const QString &) const override { return {}; }
        QString scopeName(const QString &scope) const override { return scope; }
    } refs;
    TypeTables t;
    using namespace importtest;
    addAOI(t, Side::Import, AOI(u"Valve"_qs, {Par(u"Speed"_qs)}));
    addAOI(t, Side::Project, AOI(u"Valve"_qs, {Par(u"Speed"_qs)}));
    addUDT(t, Side::Import, u"Motor"_qs, {{u"A"_qs}});
    addUDT(t, Side::Project, u"Motor"_qs, {{u"A"_qs}});

    QFile file(QStringLiteral(VARNHOLT_SOURCE_FOLDER "/help/RU5000/") + collisionFrame(CollisionKind::AddOnInstruction).helpTopics.back());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
    const struct {
        CollisionSubject subject;
        const char *item; // how the page's item about the window begins
        QString named;    // the name in the label
    } cases[] = {
        {{CollisionKind::DataType, u"Motor"_qs, {}, {}}, "For a data type", u"Motor"_qs},
        {{CollisionKind::AddOnInstruction, u"Valve"_qs, {}, {}}, "For an Add-On Instruction", u"Valve"_qs},
        {{CollisionKind::Tag, u"Valve"_qs, {}, u"Speed"_qs}, "For a parameter or local tag", u"Speed"_qs},
        {{CollisionKind::Routine, u"Valve"_qs, {}, u"Valve_Logic"_qs}, "For a routine", u"Valve"_qs},
    };
    for (const auto &c : cases) {
        const CollisionOpen open = PrepareAOI(t, refs, c.subject);
        ASSERT_TRUE(open.ok) << c.item;
        const QString label = open.content.referencesLabel;
        const qsizetype at = label.indexOf(u"'"_qs + c.named + u"'"_qs);
        ASSERT_GE(at, 0) << label.toStdString();
        // The label with its name in italics as a placeholder.
        const QString quoted = QRegularExpression::escape(label.left(at + 1)) + u"<i>[^<]+</i>"_qs
                               + QRegularExpression::escape(label.mid(at + 1 + c.named.size()));
        const QRegularExpression item(u"<li>"_qs + QString::fromLatin1(c.item) + u", \""_qs + quoted + u"\""_qs);
        EXPECT_TRUE(item.match(page).hasMatch()) << c.item << ": " << label.toStdString();
    }
}

} // namespace
