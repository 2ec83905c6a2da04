#pragma once
// Opening project files in tests: the fixture files under
// tests/fixtures/projects/, a state with an in-memory tag database, the
// reader's stand-ins, and text dumps of the project tables, the staging
// records and the tag database that expected files are compared with.

#include "tests/support/sourcefile.h"
#include "platform/db/database.h"
#include "simulator/files/project/projectreader.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "simulator/tags/loaders/aliassetup.h"
#include "tests/support/fillfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

namespace varnholt::testing {

// Full path of a file under tests/fixtures/projects/.
inline QString projectFixture(const QString &relative)
{
    return testsupport::sourceFile(__FILE__).dir().absoluteFilePath(QStringLiteral("../fixtures/projects/") + relative);
}

// A field's text in a dump line: line breaks shown as \n, so that a dump
// line is one line.
inline QString dumpText(QString text)
{
    return text.replace(u'\\', QStringLiteral("\\\\")).replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
}

// One line per row: "<index>: <field>=<text> | ..." for the non-empty fields.
template <std::size_t Width>
QStringList dumpTable(const TextTable<Width> &table)
{
    QStringList lines;
    for (std::size_t r = 0; r < table.size(); ++r) {
        QStringList cells;
        for (std::size_t f = 0; f < Width; ++f)
            if (!table[r][f].isEmpty())
                cells << QString::number(f) + u'=' + dumpText(table[r][f]);
        lines << QString::number(r) + QStringLiteral(": ") + cells.join(QStringLiteral(" | "));
    }
    return lines;
}

// One line per staging record with its non-empty fields by name.
inline QStringList dumpStaging(const StagingRecords &s)
{
    // Every record, those an element run stands for in their place,
    // numbered as the records they are.
    QStringList lines;
    std::size_t r = 0;
    s.visit([&](const TagDataRecord &t, const TagData2Record &u) {
        QStringList cells;
        const std::pair<const char *, const QString *> fields[] = {
            {"Name", &t.Name},
            {"Description", &t.Description.get()},
            {"TagType", &t.TagType.get()},
            {"DataType", &t.DataType},
            {"AliasFor", &t.AliasFor.get()},
            {"Dimensions", &t.Dimensions},
            {"Class", &t.Class.get()},
            {"Radix", &t.Radix.get()},
            {"Usage", &t.Usage.get()},
            {"ExternalAccess", &t.ExternalAccess.get()},
            {"Constant", &t.Constant.get()},
            {"Depth", &t.Depth},
            {"Format", &u.DataFormat.get()},
            {"MemberName", &u.MemberName},
            {"MemberDims", &u.MemberDims},
            {"MemberType", &u.MemberType},
            {"MemberRadix", &u.MemberRadix},
            {"Index", &u.Index},
            {"Value", &u.Value},
            {"ForceValue", &u.ForceValue},
            {"Length", &u.DataLength.get()},
            {"Comments", &u.Comments.get()},
            {"Operand", &u.CommentOperand.get()},
            {"Scope", &u.Scope},
            {"MemberDescription", &u.MemberDescription.get()}};
        for (const auto &[name, value] : fields)
            if (!value->isEmpty())
                cells << QString::fromLatin1(name) + u'=' + dumpText(*value);
        lines << QString::number(r++) + QStringLiteral(": ") + cells.join(QStringLiteral(" | "));
        return true;
    });
    return lines;
}

// Every row of Table00 to Table04 in insertion order.
inline QStringList dumpTagDatabase(platform::db::Database &db)
{
    QStringList lines;
    for (int level = 0; level <= 4; ++level)
        for (const QString &line : dumpTagTable(db, level))
            lines << dumpText(line); // a description may hold line breaks
    return lines;
}

// A freshly reset state with an in-memory tag database and the reader's
// stand-ins, ready for ReadProjectSections.
struct ProjectReadFixture {
    Simulator sim;
    AliasSetupStandIn aliases{&sim.HoldPTV};
    TagValueStoreStandIn values;
    ComponentReadersStandIn components;
    LoadStepsStandIn steps;
    ProjectReadContext ctx{sim, aliases, values, components, steps};

    ProjectReadFixture()
    {
        const auto opened = sim.conn.open(QStringLiteral(":memory:"));
        EXPECT_TRUE(opened.ok) << opened.error.toStdString();
        const auto created = createTagSchema(sim.conn);
        EXPECT_TRUE(created.ok) << created.error.toStdString();
    }

    ReadStatus open(const QString &fixture) { return ReadProjectSections(ctx, projectFixture(fixture)); }
};

// Compares lines with an expected file under tests/fixtures/projects/expected/,
// showing every line that differs. With VARNHOLT_WRITE_EXPECTED=1 in the
// environment the file is written instead (review it before committing).
inline void expectDump(const QStringList &lines, const QString &expectedName)
{
    const QString path = projectFixture(QStringLiteral("expected/") + expectedName);
    if (qEnvironmentVariableIntValue("VARNHOLT_WRITE_EXPECTED") == 1) {
        QDir().mkpath(QFileInfo(path).path());
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write((lines.join(u'\n') + u'\n').toUtf8());
        return;
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << "missing " << path.toStdString();
    QStringList expected = QString::fromUtf8(in.readAll()).split(u'\n');
    if (!expected.isEmpty() && expected.last().isEmpty())
        expected.removeLast();
    const qsizetype n = std::max(expected.size(), lines.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QString want = i < expected.size() ? expected[i] : QStringLiteral("<none>");
        const QString got = i < lines.size() ? lines[i] : QStringLiteral("<none>");
        EXPECT_EQ(got.toStdString(), want.toStdString()) << expectedName.toStdString() << " line " << i + 1;
    }
}

} // namespace varnholt::testing
