#include "guides/make/guidebook.h"
#include "guides/make/pdfoutline.h"

#include "tests/support/tempfolder.h"

#include <QFile>
#include <QImage>
#include <QPdfBookmarkModel>
#include <QPdfDocument>
#include <QProcess>

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace {

using guides::buildGuide;
using guides::readGuideSource;

guides::BuiltGuide built(const QString &text, const QString &pictures = QString())
{
    const guides::SourceRead read = readGuideSource(text, "g.md");
    EXPECT_TRUE(read.ok()) << read.faults.join(u'\n').toStdString();
    return buildGuide(read.guide, pictures, "g.md");
}

// A small reference: every instruction's section but those a case leaves out.
QString reference(const QStringList &leaveOut, const QString &extra = QString())
{
    QString text = QStringLiteral("title: R\n# Instructions\n");
    for (const QString &m : guides::instructionsTheScanRuns()) {
        if (leaveOut.contains(m))
            continue;
        text += QStringLiteral("## instruction %1\nWhat it does.\n```rung Its use\nAFI()%1();\n```\n").arg(m);
    }
    return text + extra;
}

// One fault of a guide's source and the refusal that names its line.
struct SourceFault {
    const char *name;
    QString text;
    const char *fault;
};
// Named in CTest's list by what it is.
void PrintTo(const SourceFault &c, std::ostream *os) { *os << c.name; }

// Each case builds on its own, so CTest runs them side by side: the
// reference's cases scan an example of every instruction, which on a busy
// machine took the cases together past the time one test may take.
std::vector<SourceFault> sourceFaults()
{
    return {
        {"a picture the tools did not make", "title: T\n# A\n![The rack](screen:iorack)\n",
         "g.md:3: the picture iorack was not made"},
        {"a chapter with no content", "title: T\n# A\n# B\nText.\n", "g.md:2: the chapter \"A\" has no content"},
        {"a section with no content", "title: T\n# A\nText.\n## S\n", "g.md:4: the section \"S\" has no content"},
        {"a chapter whose only section is empty", "title: T\n# A\n## S\n# B\nText.\n",
         "g.md:2: the chapter \"A\" has no content"},
        {"a rung with a tag it does not declare", "title: T\n# A\n```rung R\nXIC(Start)OTE(Motor);\n```\n",
         "g.md:3: the example rung does not scan: the rungs use the tag Start, which the block does not declare"},
        {"a rung with an instruction the scan does not run", "title: T\n# A\n```rung R\nMSG(Msg1);\n```\n",
         "g.md:3: the example rung does not scan: the simulator knows no instruction MSG"},
        {"an address the chassis does not have", "title: T\n# A\n```rung R\nXIC(Local:9:I.Data.0)NOP();\n```\n",
         "g.md:3: the example rung does not scan: the address Local:9:I.Data.0 is not on the simulator's chassis"},
        {"a rung that stops the run", "title: T\n# A\n```rung R\ntag: Q DINT[2]\ntag: C CONTROL 4\ntag: V DINT 1\n"
                                    "FFL(V,Q[0],C,4,0);\n```\n",
         "g.md:3: the example rung does not scan: the scan stopped"},
        {"an instruction of the scan without its section", reference({"XIO"}),
         "g.md:0: the scan runs XIO, and the reference has no section for it"},
        {"a section of an instruction the scan does not run",
         reference({}, "## instruction MSG\nSends.\n```rung R\nNOP();\n```\n"),
         "the reference has a section for MSG, which the scan does not run"},
        {"an example that does not use its instruction",
         "title: R\n# I\n## instruction XIC\nText.\n```rung R\nNOP();\n```\n",
         "g.md:5: the example of XIC does not use XIC"},
        {"an instruction section without its example", "title: R\n# I\n## instruction XIC\nText.\n",
         "g.md:3: the section of XIC has no example rung"},
        {"a value the text claims that the engine does not give",
         "title: T\n# A\n```rung R\ntag: A DINT 7\ntag: Q REAL 0\ngives: Q 3.5\nDIV(A,2,Q);\n```\n",
         "g.md:6: the example claims Q is 3.5, the engine gives 3"},
        {"a claimed REAL compared as its 32-bit value",
         "title: T\n# A\n```rung R\ntag: S REAL 0\ngives: S 3.3\nADD(1.1,2.2,S);\n```\n",
         "g.md:5: the example claims S is 3.3, the engine gives 3.3000002"},
    };
}

// The pictures' folder of the cases: the window's picture was made, the
// rack's was not.
class GuideSourceFault : public testing::TestWithParam<SourceFault> {
protected:
    void SetUp() override { ASSERT_TRUE(QImage(10, 10, QImage::Format_RGB32).save(folder.filePath("window.png"))); }
    testsupport::TempFolder folder;
};

TEST_P(GuideSourceFault, IsRefusedWithItsLine)
{
    const SourceFault &c = GetParam();
    const guides::BuiltGuide guide = built(c.text, folder.path());
    ASSERT_FALSE(guide.ok());
    EXPECT_TRUE(guide.faults.join(u'\n').contains(QString::fromUtf8(c.fault)))
        << guide.faults.join(u'\n').toStdString();
}

// "a picture the tools did not make" reads APictureTheToolsDidNotMake.
std::string caseName(const testing::TestParamInfo<SourceFault> &info)
{
    std::string name;
    bool wordStart = true;
    for (const char *c = info.param.name; *c; ++c) {
        if (!std::isalnum(static_cast<unsigned char>(*c))) {
            wordStart = true;
            continue;
        }
        name += wordStart ? char(std::toupper(static_cast<unsigned char>(*c))) : *c;
        wordStart = false;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(GuideBuild, GuideSourceFault, testing::ValuesIn(sourceFaults()), caseName);

// The sources without those faults build: a picture that was made, and the
// reference with a section for every instruction the scan runs.
TEST(GuideBuild, BuildsTheSourcesWithoutTheFaults)
{
    testsupport::TempFolder folder;
    ASSERT_TRUE(QImage(10, 10, QImage::Format_RGB32).save(folder.filePath("window.png")));
    const guides::BuiltGuide whole = built("title: T\n# A\n![The window](screen:window)\n", folder.path());
    EXPECT_TRUE(whole.ok()) << whole.faults.join(u'\n').toStdString();
    EXPECT_TRUE(built(reference({})).ok());
}

TEST(GuideBuild, AnExampleRungIsScannedAndDrawnAsItRan)
{
    // The same rung with its input off and on: the picture is of the scan,
    // so the energised contact and coil make the two pictures differ.
    const QString rung = QStringLiteral("title: T\n# A\n```rung R\ntag: Start BOOL %1\ntag: Motor BOOL 0\n"
                                        "XIC(Start)OTE(Motor);\n```\n");
    const guides::BuiltGuide off = built(rung.arg(0));
    const guides::BuiltGuide on = built(rung.arg(1));
    ASSERT_TRUE(off.ok() && on.ok());
    ASSERT_EQ(off.images.size(), 1u);
    ASSERT_EQ(on.images.size(), 1u);
    EXPECT_NE(off.images[0].second, on.images[0].second);
    EXPECT_TRUE(on.html.contains("XIC(Start)OTE(Motor);"));
    EXPECT_TRUE(on.html.contains("scanned for 1000 ms"));

    // The values it claims are the engine's, and the caption gives them.
    const guides::BuiltGuide claims = built(QStringLiteral(
        "title: T\n# A\n```rung R\ntag: A DINT 7\ntag: Q REAL 0\ntag: D DINT 0\ngives: Q 3.0\ngives: D 4\n"
        "DIV(A,2,Q)CPT(D,7/2);\n```\n"));
    EXPECT_TRUE(claims.ok()) << claims.faults.join(u'\n').toStdString();
    EXPECT_TRUE(claims.html.contains("gives Q = 3.0, D = 4")) << claims.html.toStdString();
}

// An instruction's heading names its group as the palette does, one point
// ending the sentence ("File/Misc.", never "File/Misc..").
TEST(GuideBuild, TheGroupLineEndsInOnePoint)
{
    const guides::BuiltGuide guide = built(QStringLiteral(
        "title: R\n# I\n## instruction COP\nCopies.\n```rung R\ntag: A DINT[2]\ntag: B DINT[2]\n"
        "COP(A[0],B[0],2);\n```\n## instruction XIC\nExamines.\n```rung R\ntag: S BOOL 0\nXIC(S)NOP();\n```\n"));
    EXPECT_TRUE(guide.html.contains("Group: File/Misc. Box lines")) << guide.html.toStdString();
    EXPECT_FALSE(guide.html.contains("File/Misc.."));
    EXPECT_TRUE(guide.html.contains("Group: Bit. Drawn")) << guide.html.toStdString();
}

TEST(GuideBuild, TheListOfInstructionsNotRunIsTheElementListLessTheScan)
{
    const QStringList runs = guides::instructionsTheScanRuns();
    EXPECT_TRUE(runs.contains("XIC"));
    EXPECT_TRUE(runs.contains("PID"));
    EXPECT_FALSE(runs.contains("AOI call"));
    QStringList notRun;
    for (const auto &[mnemonic, name] : guides::instructionsNotRun()) {
        EXPECT_FALSE(runs.contains(mnemonic)) << mnemonic.toStdString();
        EXPECT_FALSE(name.isEmpty()) << mnemonic.toStdString();
        notRun << mnemonic;
    }
    for (const char *m : {"MSG", "GSV", "FOR", "ALMD", "CMP"})
        EXPECT_TRUE(notRun.contains(m)) << m;
    const guides::BuiltGuide guide = built("title: T\n# Not run\n@notrun\n");
    ASSERT_TRUE(guide.ok());
    EXPECT_TRUE(guide.html.contains("<b>MSG</b>"));
    EXPECT_FALSE(guide.html.contains("<b>XIC</b>"));
}

// The text of pages first to last of a PDF, as pdftotext reads it.
QString pdfText(const QString &path, int first, int last)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(first), QStringLiteral("-l"),
                                            QString::number(last), QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!text.waitForFinished(30000) || text.exitCode() != 0)
        return {};
    return QString::fromUtf8(text.readAllStandardOutput());
}

TEST(GuidePdf, EachChapterStartsAPageTheContentsName)
{
    testsupport::TempFolder folder;
    const guides::BuiltGuide guide = built("title: T\n# Alpha\nText.\n# Beta\n```rung R\ntag: Start BOOL 1\n"
                                           "XIC(Start)NOP();\n```\n# Gamma\nText.\n");
    ASSERT_TRUE(guide.ok());
    const QString path = folder.filePath("g.pdf");
    EXPECT_EQ(guides::writePdf(guide, path), QString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
    // The title page with the contents, then a page a chapter.
    const QString contents = pdfText(path, 1, 1).simplified();
    EXPECT_TRUE(contents.contains("1. Alpha 2 2. Beta 3 3. Gamma 4")) << contents.toStdString();
    EXPECT_TRUE(pdfText(path, 3, 3).simplified().startsWith("2. Beta")) << pdfText(path, 3, 3).toStdString();
    EXPECT_TRUE(pdfText(path, 4, 4).contains("page 4 of 4"));
    EXPECT_FALSE(guides::writePdf(guide, folder.filePath("no/such/folder/g.pdf")).isEmpty());
}

// A PDF viewer lists the chapters beside the pages and goes to each one's
// page; the outline is refused where it cannot be right.
TEST(GuidePdf, TheChaptersAreThePdfsOutline)
{
    testsupport::TempFolder folder;
    const guides::BuiltGuide guide = built("title: T\n# Alpha\nText.\n# Beta (two)\nText.\n# Gamma\nText.\n");
    ASSERT_TRUE(guide.ok());
    const QString path = folder.filePath("g.pdf");
    ASSERT_EQ(guides::writePdf(guide, path), QString());
    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(path), QPdfDocument::Error::None);
    EXPECT_EQ(pdf.pageCount(), 4);
    QPdfBookmarkModel outline;
    outline.setDocument(&pdf);
    ASSERT_EQ(outline.rowCount({}), 3);
    const struct {
        const char *title;
        int page; // from 0
    } chapters[] = {{"1. Alpha", 1}, {"2. Beta (two)", 2}, {"3. Gamma", 3}};
    for (int i = 0; i < 3; ++i) {
        const QModelIndex row = outline.index(i, 0);
        EXPECT_EQ(row.data().toString(), QString::fromLatin1(chapters[i].title));
        EXPECT_EQ(row.data(int(QPdfBookmarkModel::Role::Page)).toInt(), chapters[i].page);
    }
    pdf.close();

    const struct {
        const char *name;
        QString file;
        std::vector<int> pages;
        const char *fault;
    } refused[] = {
        {"outline twice", path, {2, 3, 4}, "has an outline already"},
        {"not a whole PDF", folder.writeFile("plain.pdf", "%PDF-1.4\n"), {2, 3, 4}, "has no trailer"},
        {"no file", folder.filePath("none.pdf"), {2, 3, 4}, "could not be read"},
        {"a page a chapter", path, {2}, "one page for each"},
    };
    for (const auto &r : refused) {
        SCOPED_TRACE(r.name);
        const QString fault = guides::addOutline(r.file, {"a", "b", "c"}, r.pages);
        EXPECT_TRUE(fault.contains(QLatin1String(r.fault))) << fault.toStdString();
    }
}

} // namespace
