// Stored and typed value texts read and write the same under a locale whose
// decimal point is a comma: project files, the tag database and the other
// programs all use ".".
//
// The comma locale is generated for the test into a temporary folder, so the
// test does not depend on which locales the machine has installed.

#include "platform/text/numbertext.h"
#include "simulator/tags/loaders/sortkey.h"
#include "simulator/tags/valuetext/l5xformat.h"
#include "simulator/tags/valuetext/rangetests.h"
#include "simulator/tags/valuetext/rsltimebase.h"
#include "simulator/tags/valuetext/showvalue.h"
#include "simulator/tags/valuetext/showvalue2.h"
#include "simulator/tags/valuetext/valuereader.h"
#include "tests/support/tempfolder.h"
#include "tests/support/waits.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <locale>

namespace {

const char *const kCommaLocale = "de_DE.UTF-8";

// Compiles the locale into folder (localedef from the C library's tools, the
// sources from the "locales" package). Empty on success, else the reason.
QString generateCommaLocale(const QString &folder)
{
    const QString localedef = QStandardPaths::findExecutable(QStringLiteral("localedef"));
    if (localedef.isEmpty())
        return QStringLiteral("localedef not found");
    QProcess p;
    // -c: a warning about characters the charmap lacks must not stop it.
    p.start(localedef, {QStringLiteral("-c"), QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                        QStringLiteral("UTF-8"), QDir(folder).filePath(QString::fromLatin1(kCommaLocale))});
    if (!p.waitForFinished(testsupport::waitLeftMs()))
        return QStringLiteral("localedef did not finish");
    if (!QFileInfo::exists(QDir(folder).filePath(QString::fromLatin1(kCommaLocale) + QStringLiteral("/LC_NUMERIC"))))
        return QStringLiteral("localedef made no LC_NUMERIC: ") + QString::fromLocal8Bit(p.readAllStandardError());
    return {};
}

// Switches the C library, the C++ library and Qt to the comma locale and
// back again.
class CommaLocale {
public:
    explicit CommaLocale(const QString &folder) : m_env("LOCPATH", folder)
    {
        m_switched = std::setlocale(LC_ALL, kCommaLocale) != nullptr;
        if (m_switched)
            m_previousStd = std::locale::global(std::locale(kCommaLocale));
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    ~CommaLocale()
    {
        if (m_switched)
            std::locale::global(m_previousStd);
        std::setlocale(LC_ALL, "C");
        QLocale::setDefault(m_previousQt);
    }
    bool switched() const { return m_switched; }

private:
    testsupport::ScopedEnv m_env;
    bool m_switched = false;
    std::locale m_previousStd;
    QLocale m_previousQt;
};

TEST(ValueTextUnderCommaLocale, EveryNumberReaderIgnoresTheLocale)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString problem = generateCommaLocale(folder.path());
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();

    CommaLocale comma(folder.path());
    ASSERT_TRUE(comma.switched()) << "setlocale refused " << kCommaLocale;
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5"); // the switch really happened

    QString style = QStringLiteral("Float");
    QString type = QStringLiteral("REAL");
    EXPECT_EQ(varnholt::ShowValue2(QStringLiteral("1234.5"), style, type), QStringLiteral("1234.5"));
    style = QStringLiteral("Decimal");
    EXPECT_EQ(varnholt::ShowValue2(QStringLiteral("1,5"), style, type), QStringLiteral("0"));
    EXPECT_EQ(varnholt::ShowValue(QStringLiteral("0.000123"), QStringLiteral("Exponential"), type).text,
              QStringLiteral("1.23000000e-004"));
    EXPECT_EQ(varnholt::ShowValue(QStringLiteral("1,5"), QStringLiteral("Decimal"), type).text, QStringLiteral("?"));
    EXPECT_EQ(varnholt::L5XFormat(QStringLiteral("TON,T4:0,0.1,1.5,0")).text, QStringLiteral("TON,T4[0],150,0"));
    EXPECT_TRUE(varnholt::IsItReal(QStringLiteral("2.5")));
    EXPECT_FALSE(varnholt::IsItDint(QStringLiteral("2,5")));
    EXPECT_EQ(varnholt::rslTimeBaseFactor(u"0.01"), 10);
    EXPECT_EQ(varnholt::rslTimerPresetMs(u"2.5", 100), 250);

    const varnholt::ReadValue read = varnholt::readValueText(u"2.75", varnholt::ReadRules{});
    EXPECT_EQ(read.form, varnholt::ValueForm::Decimal);
    EXPECT_EQ(read.value, 2.75);

    EXPECT_EQ(platform::text::Val(u"1.5"), 1.5);
    EXPECT_EQ(platform::text::readPlainNumber(u"-2.5e3"), -2500.0);
    EXPECT_FALSE(platform::text::IsNumeric(u"2,5"));
    EXPECT_EQ(platform::text::CLng(u"2.5"), 2);

    // Bit values of the tag rows: 3.0e9 is past the DINT range, so every bit
    // is "0"; a range check that read "3" would let it fold to a negative DINT.
    EXPECT_EQ(varnholt::BitOfDint(QStringLiteral("3.0e9"), 31), QStringLiteral("0"));
    EXPECT_EQ(varnholt::BitOfDint(QStringLiteral("3.0e9"), 30), QStringLiteral("0"));
    EXPECT_EQ(varnholt::BitOfDint(QStringLiteral("2.5e1"), 3), QStringLiteral("1")); // 25
    EXPECT_EQ(varnholt::dintOfValueText(QStringLiteral("-1.5")), -2);
}

} // namespace
