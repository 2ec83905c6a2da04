#include "simulator/tags/db/tagprops.h"
#include "simulator/state/simulator.h"
#include "tests/support/tagdbfixture.h"

using namespace varnholt;
using varnholt::testing::TagDbFixture;

namespace {

const QString kPumps = QStringLiteral("Pumps");
const QStringList kIntegerStyles{"Binary", "Octal", "Decimal", "Hex"};

class TagPropsFill : public TagDbFixture {
protected:
    void SetUp() override
    {
        TagDbFixture::SetUp();
        addRow(0, "Tank", {{"ProgName", kControllerScope}, {"DataType", "DINT"}, {"Style", "Hex"},
                           {"Description", "Main tank\r\nlevel"}});
        addRow(0, "Tank", {{"ProgName", kPumps}, {"DataType", "INT"}, {"Style", "Octal"}});
        addRow(0, "Speed", {{"ProgName", kPumps}, {"DataType", "REAL"}, {"Style", "Exponential"}});
        addRow(0, "Al", {{"ProgName", kControllerScope}, {"AliasFor", "Tank"}, {"DataType", ""}});
        addRow(0, "Tmr", {{"ProgName", kControllerScope}, {"DataType", "TIMER"}});
        addRow(0, "Pt", {{"ProgName", kControllerScope}, {"DataType", "POINT"}, {"Style", "Decimal"}});
        addRow(0, "TmrHex", {{"ProgName", kControllerScope}, {"DataType", "TIMER"}, {"Style", " Hex "}});
        addRow(0, "RealDec", {{"ProgName", kControllerScope}, {"DataType", "REAL"}, {"Style", "Decimal"}});
        addRow(0, "Text", {{"ProgName", kControllerScope}, {"DataType", "DINT[4]"}, {"Style", "ASCII"}});
        addRow(0, "Flag", {{"ProgName", kControllerScope}, {"DataType", "BOOL"}, {"Style", "Decimal"}});
        addRow(0, "Odd", {{"ProgName", kControllerScope}, {"DataType", "REAL"}, {"Style", "Octal"}});
        addRow(0, "Local:1:I", {{"ProgName", kControllerScope}, {"DataType", "KM:5120_DI:I:0"}});
        addRow(1, "Arr[1,2]", {{"ProgName", kPumps}, {"DataType", "DINT"}, {"Style", "Binary"},
                               {"Description", "element"}});
        env.lookup = TagLookupContext{&db, kControllerScope, kControllerScope, QString()};
        env.projectName = QStringLiteral("Plant");
        env.programNames = QStringList{"MainProgram", "", "Pumps"};
        env.lookupType = [](const QString &tag) { return tag == QLatin1String("Tank") ? QStringLiteral("DINT") : QString(); };
    }

    TagPropsResult fill(const QString &text, TagDialogModel &dialog)
    {
        path = text;
        return ShowTagProps(env, path, dialog);
    }

    TagPropsEnv env;
    QString path;
};

TEST_F(TagPropsFill, BitPathShowsItsBaseTag)
{
    TagDialogModel d;
    const TagPropsResult r = fill(QStringLiteral("Tank.5"), d);
    ASSERT_TRUE(r.status);
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.level, 0);
    EXPECT_EQ(path, "Tank");
    EXPECT_EQ(r.clickedOnTag, "Tank");
    EXPECT_EQ(d.caption, "Tag Properties - Tank");
    EXPECT_EQ(d.txtName, "Tank");
    EXPECT_EQ(d.OldTagName, "Tank");
    EXPECT_TRUE(d.EditingTag);
    EXPECT_EQ(d.cmbScopeText, "Plant");
    EXPECT_EQ(d.TagPTV, kControllerScope);
    EXPECT_TRUE(d.cmbScopeLocked);
    EXPECT_EQ(d.cmbScopeItems, (QStringList{"Plant", "MainProgram", "Pumps"}));
    EXPECT_EQ(d.txtDesc, "Main tank\r\nlevel");
    EXPECT_EQ(d.chosenType(), "Base");
    EXPECT_EQ(d.txtDataType, "DINT");
    EXPECT_EQ(d.DataTypeBefore, "DINT");
    EXPECT_EQ(d.cmbStyleItems, kIntegerStyles);
    EXPECT_EQ(d.chosenStyle(), "Hex");
    EXPECT_FALSE(d.txtDataTypeLocked);
    EXPECT_FALSE(d.cmbStyleLocked);
    EXPECT_TRUE(d.txtAliasLocked);
}

TEST_F(TagPropsFill, StylesFollowTheDataType)
{
    const struct {
        const char *path;
        const char *reading;
        QStringList styles;
        const char *chosen;
        bool styleLocked;
    } cases[] = {
        {"Speed", "Pumps", {"Float", "Exponential"}, "Exponential", false},
        {"Flag", "CONTRFLAGX45BZ", kIntegerStyles, "Decimal", false},
        {"Tmr", "CONTRFLAGX45BZ", kIntegerStyles, "Decimal", true}, // the fresh dialog's list, locked
        {"TmrHex", "CONTRFLAGX45BZ", kIntegerStyles, "Hex", true},  // a stored style still picks its place
        {"Pt", "CONTRFLAGX45BZ", kIntegerStyles, "Decimal", true}, // a structure whose name holds "INT"
        {"Odd", "CONTRFLAGX45BZ", {"Float", "Exponential"}, "Exponential", false}, // Octal's place: second
        {"RealDec", "CONTRFLAGX45BZ", {"Float", "Exponential"}, "Float", false}, // a place the list lacks
        {"Text", "CONTRFLAGX45BZ", kIntegerStyles, "Decimal", false}, // a style the views do not offer
        {"Tank", "Pumps", kIntegerStyles, "Octal", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        env.lookup.readingScope = QString::fromUtf8(c.reading);
        TagDialogModel d;
        ASSERT_TRUE(fill(QString::fromUtf8(c.path), d).found);
        EXPECT_EQ(d.cmbStyleItems, c.styles);
        EXPECT_EQ(d.chosenStyle(), QString::fromUtf8(c.chosen));
        EXPECT_EQ(d.cmbStyleLocked, c.styleLocked);
    }
}

TEST_F(TagPropsFill, StructureKeepsTheListTheDialogShows)
{
    env.lookup.readingScope = kPumps;
    TagDialogModel d;
    ASSERT_TRUE(fill(QStringLiteral("Speed"), d).found);
    env.lookup.readingScope = kControllerScope;
    ASSERT_TRUE(fill(QStringLiteral("Tmr"), d).found);
    EXPECT_EQ(d.cmbStyleItems, (QStringList{"Float", "Exponential"}));
    EXPECT_EQ(d.chosenStyle(), "Exponential");
    EXPECT_TRUE(d.cmbStyleLocked);
}

TEST_F(TagPropsFill, ProgramScopeTagOfTheScopeBeingRead)
{
    env.lookup.readingScope = kPumps;
    TagDialogModel d;
    ASSERT_TRUE(fill(QStringLiteral("Tank"), d).found);
    EXPECT_EQ(d.cmbScopeText, "Pumps");
    EXPECT_EQ(d.TagPTV, "Pumps");
    EXPECT_EQ(d.txtDataType, "INT");

    TagDialogModel c;
    ASSERT_TRUE(fill(QStringLiteral("Tank(C)"), c).found);
    EXPECT_EQ(path, "Tank");
    EXPECT_EQ(c.TagPTV, kControllerScope);
    EXPECT_EQ(c.txtDataType, "DINT");
}

TEST_F(TagPropsFill, ArrayElementInEitherSubscriptForm)
{
    TagDialogModel d;
    const TagPropsResult r = fill(QStringLiteral("Arr[1, 2].7"), d);
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.level, 1);
    EXPECT_EQ(d.txtName, "Arr[1, 2]");
    EXPECT_EQ(d.TagPTV, "Pumps");
    EXPECT_EQ(d.txtDesc, "element");
    EXPECT_EQ(d.chosenStyle(), "Binary");
}

TEST_F(TagPropsFill, AliasTakesItsTargetsTypeAndLocksIt)
{
    TagDialogModel d;
    ASSERT_TRUE(fill(QStringLiteral("Al"), d).found);
    EXPECT_EQ(d.chosenType(), "Alias");
    EXPECT_EQ(d.txtAlias, "Tank");
    EXPECT_EQ(d.txtDataType, "DINT");
    EXPECT_EQ(d.DataTypeBefore, "");
    EXPECT_TRUE(d.txtDataTypeLocked);
    EXPECT_TRUE(d.picDataTypeLocked);
    EXPECT_FALSE(d.txtAliasLocked);

    // The same dialog, reused for a base tag, opens the type again.
    d.txtAlias.clear();
    ASSERT_TRUE(fill(QStringLiteral("Flag"), d).found);
    EXPECT_EQ(d.chosenType(), "Base");
    EXPECT_FALSE(d.txtDataTypeLocked);
    EXPECT_FALSE(d.picDataTypeLocked);
}

TEST_F(TagPropsFill, ModuleTagLocksAllButTheDescription)
{
    TagDialogModel d;
    ASSERT_TRUE(fill(QStringLiteral("Local:1:I.Data.3"), d).found);
    EXPECT_EQ(d.caption, "Tag Properties - Local:1:I");
    for (bool locked : {d.txtNameLocked, d.cmbTypeLocked, d.txtAliasLocked, d.picAliasLocked, d.txtDataTypeLocked,
                        d.picDataTypeLocked, d.cmbStyleLocked, d.cmbScopeLocked})
        EXPECT_TRUE(locked);
    EXPECT_EQ(d.txtDataType, "KM:5120_DI:I:0");
}

TEST_F(TagPropsFill, UnknownPathPreparesButFindsNothing)
{
    TagDialogModel d;
    const TagPropsResult r = fill(QStringLiteral("Nowhere"), d);
    EXPECT_TRUE(r.status);
    EXPECT_FALSE(r.found);
    EXPECT_EQ(r.clickedOnTag, "Nowhere");
    EXPECT_TRUE(d.EditingTag);
    EXPECT_EQ(d.caption, "Tag Properties - Nowhere");
    EXPECT_EQ(d.txtDataType, "DINT"); // as the dialog's load left it
}

TEST_F(TagPropsFill, DatabaseFailureIsReported)
{
    db.close();
    TagDialogModel d;
    const TagPropsResult r = fill(QStringLiteral("Tank"), d);
    EXPECT_FALSE(r.status);
    EXPECT_FALSE(r.found);
}

} // namespace
