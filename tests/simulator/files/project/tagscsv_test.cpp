// The CSV tag export: the header with the owner and company, tag rows of
// the controller scope and of any program, an instruction's parameters and
// local tags, quoting, reserved rows, the Windows-1252 bytes, and the
// command's dialog, refusals and failures.

#include "simulator/files/project/tagscsv.h"

#include "simulator/tags/definition/reservednames.h"
#include "tests/simulator/files/project/writerfixture.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"

#include <QFile>

#include <vector>

namespace varnholt::testing {
namespace {

// The hour, minute and second are single digits, so the header has to pad them: 9:05:07 must come
// out as "09:05:07".
const QDateTime kNow(QDate(2026, 12, 16), QTime(9, 5, 7));
// Passed to ExportTagsCSV as its clock. The command takes a function and not a time, so it decides
// itself when the time is read.
QDateTime atNow() { return kNow; }

// Builds the expected text up to and including the column line, so a test appends its rows
// directly and an export without rows equals this text alone. Both values go in with one arg call,
// so a placeholder inside the owner text would not be filled with the company.
QString header(const char *owner, const char *company)
{
    return QStringLiteral("remark,\"CSV-Import-Export\"\r\nremark,\"Date = Wed Dec 16 09:05:07 2026\"\r\n"
                          "remark,\"Version = REZuzer 5000 v17.00\"\r\nremark,\"Owner = %1\"\r\n"
                          "remark,\"Company = %2\"\r\n0.3\r\nTYPE,SCOPE,NAME,DESCRIPTION,DATATYPE,SPECIFIER,ATTRIBUTES\r\n")
        .arg(QString::fromUtf8(owner), QString::fromUtf8(company));
}

class TagsCSV : public WriterFixture {
protected:
    // An alias names its target in AliasFor and gets no data type here. Its exported line has the
    // type column empty and the target in the specifier column.
    void addAlias(const QString &name, const QString &target, const QString &scope = kControllerScope)
    {
        addRow(0, name, {{u"Name"_qs, name}, {u"ProgName"_qs, scope}, {u"AliasFor"_qs, target}});
    }
    // Runs the two halves of the export, collecting the rows and then formatting them, without a
    // dialog or a file. A collection error is reported with EXPECT, because ASSERT cannot be used
    // in a function that returns a value.
    QString text(const TagsCSVScope &scope, const QString &owner = {})
    {
        const TagsCSVRows rows = tagsCSVRows(sim, scope);
        EXPECT_TRUE(rows.error.isEmpty()) << rows.error.toStdString();
        return tagsCSVText(rows.rows, owner, kNow);
    }
};

TEST_F(TagsCSV, OwnerAndCompanyFromTheLastFileRead)
{
    // The owner text is split at the comma. The part before it keeps its trailing space ("Plant A
    // "), the part after it is trimmed ("Works"). Without a comma the whole text serves as both,
    // and an empty text leaves both empty.
    const struct {
        const char *owner;
        const char *ownerText;
        const char *company;
    } cases[] = {
        {"Varnholt, Brenmark Inc.", "Varnholt", "Brenmark Inc."},
        {"Plant A , Works ", "Plant A ", "Works"},
        {"Alone", "Alone", "Alone"},
        {"", "", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tagsCSVText({}, QString::fromUtf8(c.owner), kNow), header(c.ownerText, c.company)) << c.owner;
}

TEST_F(TagsCSV, ControllerScopeRows)
{
    // Five of these eight tags are expected in the file. The two with reserved names are left out
    // although they have controller scope, and Other is left out because it belongs to
    // MainProgram. Delay and the module tag have no radix, so their attribute column is an empty
    // quoted text.
    addTag(u"Start"_qs, u"BOOL"_qs, u"0"_qs, u"Decimal"_qs);
    addTag(u"Counts"_qs, u"DINT[10]"_qs, {}, u"Decimal"_qs);
    addTag(u"Delay"_qs, u"TIMER"_qs, {});
    addTag(u"Local:1:I"_qs, u"KM:5120_DI:I:0"_qs, {});
    addAlias(u"Go"_qs, u"Start"_qs);
    addTag(kCutMarkerName.toString(), u"DINT"_qs, u"0"_qs);
    addAlias(kAliasTemporaryName.toString(), {});
    addTag(u"Other"_qs, u"DINT"_qs, u"0"_qs, u"Decimal"_qs, u"MainProgram"_qs);
    // The rows stand in the order the table holds them, not by name.
    EXPECT_EQ(text({TagsCSVScope::Kind::Controller, {}}, u"Varnholt, Brenmark Inc."_qs),
              header("Varnholt", "Brenmark Inc.") +
                  u"TAG,,Start,\"\",\"BOOL\",\"\",\"(RADIX := Decimal)\"\r\n"
                  "TAG,,Counts,\"\",\"DINT[10]\",\"\",\"(RADIX := Decimal)\"\r\n"
                  "TAG,,Delay,\"\",\"TIMER\",\"\",\"\"\r\n"
                  "TAG,,Local:1:I,\"\",\"KM:5120_DI:I:0\",\"\",\"\"\r\n"
                  "ALIAS,,Go,\"\",\"\",\"Start\",\"\"\r\n"_qs);
}

TEST_F(TagsCSV, EveryProgramHasItsOwnRows)
{
    addTag(u"Fill"_qs, u"DINT"_qs, u"0"_qs, u"Decimal"_qs, u"Filler"_qs);
    // This description holds a quote, a comma and a line feed at once. The quotes are doubled; the
    // comma and the bare line feed stay as they are inside the quoted field.
    addTag(u"Cap"_qs, u"BOOL"_qs, u"0"_qs, {}, u"Capper"_qs, u"Say \"hi\", then\nstop"_qs);
    EXPECT_EQ(text({TagsCSVScope::Kind::Program, u"Capper"_qs}),
              header("", "") + u"TAG,Capper,Cap,\"Say \"\"hi\"\", then\nstop\",\"BOOL\",\"\",\"\"\r\n"_qs);
    EXPECT_EQ(text({TagsCSVScope::Kind::Program, u"Filler"_qs}),
              header("", "") + u"TAG,Filler,Fill,\"\",\"DINT\",\"\",\"(RADIX := Decimal)\"\r\n"_qs);
}

TEST_F(TagsCSV, InstructionParametersThenLocalTags)
{
    // Required and Visible are the same for every parameter built here, so the expected attribute
    // lists differ only in radix and usage.
    auto par = [](const char *owner, const char *name, const char *type, const char *radix, const char *usage) {
        AOIParRow p{};
        p[parfield::Owner] = QString::fromUtf8(owner);
        p[parfield::Name] = QString::fromUtf8(name);
        p[parfield::DataType] = QString::fromUtf8(type);
        p[parfield::Radix] = QString::fromUtf8(radix);
        p[parfield::Required] = u"false"_qs;
        p[parfield::Usage] = QString::fromUtf8(usage);
        p[parfield::Visible] = u"true"_qs;
        return p;
    };
    // A local tag keeps its size in a field of its own, so the export has to join "DINT" and "4"
    // to "DINT[4]". Empty dimensions add no brackets.
    auto local = [](const char *owner, const char *name, const char *type, const char *dims, const char *radix) {
        AOITagRow t{};
        t[aoitagfield::Owner] = QString::fromUtf8(owner);
        t[aoitagfield::Name] = QString::fromUtf8(name);
        t[aoitagfield::DataType] = QString::fromUtf8(type);
        t[aoitagfield::Dimensions] = QString::fromUtf8(dims);
        t[aoitagfield::Radix] = QString::fromUtf8(radix);
        return t;
    };
    // EnableIn and EnableOut are stored like the other parameters but get no line in the expected
    // text, and neither does Speed, whose owner is Pump.
    sim.Types.AOIPars.push_back(par("Valve", "EnableIn", "BOOL", "Decimal", "Input"));
    sim.Types.AOIPars.push_back(par("Valve", "EnableOut", "BOOL", "Decimal", "Output"));
    sim.Types.AOIPars.push_back(par("Valve", "Open", "BOOL", "Decimal", "Input"));
    sim.Types.AOIPars.push_back(par("Pump", "Speed", "REAL", "Float", "Input"));
    // Without a radix the RADIX entry is missing from the attribute list altogether; it is not
    // written with an empty value.
    sim.Types.AOIPars.push_back(par("Valve", "Ref", "Motor", "", "InOut"));
    sim.Types.AOITags.push_back(local("Valve", "Steps", "DINT", "4", "Decimal"));
    sim.Types.AOITags.push_back(local("Valve", "State", "Motor", "", ""));
    EXPECT_EQ(text({TagsCSVScope::Kind::Instruction, u"Valve"_qs}),
              header("", "") +
                  u"TAG,Valve:AOI,Open,\"\",\"BOOL\",\"\",\"(RADIX := Decimal, Usage := Input, Required := false, Visible := true)\"\r\n"
                  "TAG,Valve:AOI,Ref,\"\",\"Motor\",\"\",\"(Usage := InOut, Required := false, Visible := true)\"\r\n"
                  "TAG,Valve:AOI,Steps,\"\",\"DINT[4]\",\"\",\"(RADIX := Decimal, Usage := Local)\"\r\n"
                  "TAG,Valve:AOI,State,\"\",\"Motor\",\"\",\"(Usage := Local)\"\r\n"_qs);
}

// Row numbers have no 16-bit limit: every row past 32,767 is written.
TEST_F(TagsCSV, RowsPastSixteenBitNumbers)
{
    AOITagRow t{};
    t[aoitagfield::Owner] = u"Big"_qs;
    t[aoitagfield::DataType] = u"DINT"_qs;
    // 33000 rows go 233 past 32767, enough for a signed 16-bit row number to overflow. One row
    // object is reused, since push_back stores a copy with the name it has at that moment.
    for (int i = 0; i < 33000; ++i) {
        t[aoitagfield::Name] = QStringLiteral("T%1").arg(i);
        sim.Types.AOITags.push_back(t);
    }
    const TagsCSVRows rows = tagsCSVRows(sim, {TagsCSVScope::Kind::Instruction, u"Big"_qs});
    // ASSERT ends the test here on a wrong count, so back() below is not called on an empty
    // vector.
    ASSERT_EQ(rows.rows.size(), 33000u);
    EXPECT_EQ(rows.rows.back().name, u"T32999"_qs);
}

TEST_F(TagsCSV, Windows1252Bytes)
{
    QStringList unmapped;
    // The accented e, the euro sign and the long dash have the bytes e9, 80 and 97. The Cyrillic
    // letter has none, and each of its two occurrences becomes a question mark.
    EXPECT_EQ(toWindows1252(u"a\u00e9\u20ac\u2014\u0416\u0416"_qs, unmapped), QByteArray("a\xe9\x80\x97??"));
    EXPECT_EQ(unmapped, QStringList{u"\u0416"_qs});
}

class TagsCSVCommand : public TagsCSV {
protected:
    // The project file is only named here, not created. The dialog's proposed name takes "Plant"
    // from it, and its start folder is the one set in FilePathAlone.
    void SetUp() override
    {
        TagsCSV::SetUp();
        ASSERT_TRUE(folder.isValid());
        sim.FilePathAlone = folder.path();
        sim.ProjFilePath = folder.filePath(u"Plant.V5X"_qs);
        sim.ProjectHeader.Owner = u"Varnholt, Brenmark Inc."_qs;
    }
    // A file that cannot be opened gives empty bytes, which fail the content checks below, so
    // those need no separate check that the file exists.
    QByteArray read(const QString &name) const
    {
        QFile f(folder.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    testsupport::TempFolder folder;
    testsupport::ScriptedDialogs dialogs;
};

TEST_F(TagsCSVCommand, DialogNameAndBytes)
{
    // The degree sign has a Windows-1252 byte (b0) and the arrow has none, so the file is still
    // written but the closing box must name the arrow.
    addTag(u"Temp"_qs, u"REAL"_qs, u"0"_qs, u"Float"_qs, kControllerScope, u"\u00b0C \u2192 \u00b0F"_qs);
    // The name is chosen without a suffix; the box and the file read below show that ".CSV" is
    // added.
    dialogs.expectSaveFile(folder.filePath(u"tags"_qs))
        .expectBox(u"Varnholt"_qs, u"tags.CSV was saved; these characters cannot be written in it and were written as \"?\": \u2192"_qs);
    EXPECT_EQ(ExportTagsCSV(sim, {TagsCSVScope::Kind::Controller, {}}, nullptr, atNow), TagsCSVOutcome::Written);
    const platform::FileDialogRequest &r = dialogs.fileRequests().front();
    EXPECT_EQ(r.title, u"Export"_qs);
    EXPECT_EQ(r.fileName, u"Plant-Controller-Tags.CSV"_qs);
    EXPECT_EQ(r.initialFolder, folder.path());
    EXPECT_EQ(r.filters, QStringList{u"Varnholt Import/Export File (*.CSV)|*.CSV"_qs});
    // The literal is cut after each \xb0 because a hex escape takes in all hex digits that follow
    // it, and both C and F are hex digits.
    EXPECT_TRUE(read(u"tags.CSV"_qs).endsWith("TAG,,Temp,\"\xb0" "C ? \xb0" "F\",\"REAL\",\"\",\"(RADIX := Float)\"\r\n"));
    EXPECT_TRUE(r.overwritePrompt) << "an existing tag file is replaced only when the student says so";

    // The date is the moment the file is written: the clock is read once
    // the dialog has given the name, not when the command began.
    std::vector<std::size_t> dialogsAskedAtRead;
    const QDateTime later(QDate(2026, 12, 16), QTime(9, 6, 30));
    dialogs.expectSaveFile(folder.filePath(u"later.CSV"_qs))
        .expectBoxContaining(u"Varnholt"_qs, u"later.CSV was saved; "_qs);
    // Each read of the clock notes how many file dialogs have been asked so far. The single entry
    // 2 shows one read, made after the first export's dialog and this one's.
    EXPECT_EQ(ExportTagsCSV(sim, {TagsCSVScope::Kind::Controller, {}}, nullptr,
                            [&] {
                                dialogsAskedAtRead.push_back(dialogs.fileRequests().size());
                                return later;
                            }),
              TagsCSVOutcome::Written);
    EXPECT_EQ(dialogsAskedAtRead, std::vector<std::size_t>{2});
    EXPECT_TRUE(read(u"later.CSV"_qs).contains("remark,\"Date = Wed Dec 16 09:06:30 2026\"\r\n"));

    dialogs.expectSaveFile(std::nullopt);
    EXPECT_EQ(ExportTagsCSV(sim, {TagsCSVScope::Kind::Program, u"Filler"_qs}, nullptr, atNow), TagsCSVOutcome::Cancelled);
    EXPECT_EQ(dialogs.fileRequests().back().fileName, u"Plant-Filler-Tags.CSV"_qs);

    // The project file gets known bytes, so the read after the refused export can prove that it
    // was not overwritten.
    ASSERT_FALSE(folder.writeFile(u"Plant.V5X"_qs, "project").isEmpty());
    dialogs.expectSaveFile(folder.filePath(u"Plant.V5X"_qs))
        .expectBox(u"Varnholt"_qs, u"Plant.V5X is the open project. Please choose another name for the tag file."_qs);
    EXPECT_EQ(ExportTagsCSV(sim, {TagsCSVScope::Kind::Controller, {}}, nullptr, atNow), TagsCSVOutcome::Failed);
    EXPECT_EQ(read(u"Plant.V5X"_qs), QByteArray("project"));

    // The folder "gone" does not exist, so the file cannot be opened for writing and the export
    // must report that.
    const QString missing = folder.filePath(u"gone/tags.CSV"_qs);
    dialogs.expectSaveFile(missing).expectBoxContaining(u"Varnholt"_qs, u" was not saved.\n"_qs);
    EXPECT_EQ(ExportTagsCSV(sim, {TagsCSVScope::Kind::Controller, {}}, nullptr, atNow), TagsCSVOutcome::Failed);
    dialogs.verifyAllShown();
}

} // namespace
} // namespace varnholt::testing
