#pragma once
// A state with an in-memory tag database for the project writer's tests,
// a short way to add tag rows, and the text of single written elements.

#include "platform/db/database.h"
#include "simulator/files/project/projectwriter.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <map>

namespace varnholt::testing {

using Columns = std::map<QString, QString>; // column stem without level digit -> text

class WriterFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
        ASSERT_TRUE(createTagSchema(sim.conn));
        sim.ProjectName = QStringLiteral("Plant");
    }

public:
    void addRow(int level, const QString &path, const Columns &columns)
    {
        const TagTable &t = tagTable(level);
        QStringList names{t.pathColumn}, marks{QStringLiteral("?")};
        std::vector<QString> values{path};
        for (const auto &[stem, value] : columns) {
            names << (stem.startsWith(u"Prev") || stem.startsWith(u"PCol") ? stem : t.column(stem));
            marks << QStringLiteral("?");
            values.push_back(value);
        }
        platform::db::Statement insert = sim.conn.prepare(
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t.table, names.join(u','), marks.join(u',')));
        ASSERT_TRUE(insert.isValid()) << sim.conn.lastError().toStdString();
        for (std::size_t i = 0; i < values.size(); ++i)
            insert.bind(int(i) + 1, values[i]);
        ASSERT_TRUE(insert.execute());
    }

    // A base tag row of Table00 in the controller scope unless given.
    void addTag(const QString &name, const QString &type, const QString &value, const QString &style = {},
                const QString &scope = kControllerScope, const QString &description = {})
    {
        addRow(0, name, {{u"Name"_qs, name}, {u"ProgName"_qs, scope}, {u"DataType"_qs, type},
                         {u"Value"_qs, value}, {u"Style"_qs, style}, {u"Description"_qs, description}});
    }

    // A row one level below its tag, sorted by the order of the calls.
    void addMember(int level, const QString &tag, const QString &path, const QString &value,
                   const QString &style = {}, const QString &description = {}, const QString &scope = kControllerScope)
    {
        Columns c{{u"ProgName"_qs, scope}, {u"Value"_qs, value}, {u"Style"_qs, style},
                  {u"Description"_qs, description}, {u"Name"_qs, tag + QStringLiteral(" %1").arg(++m_sort, 5, 10, QChar(u'0'))}};
        c[level == 1 ? u"PrevCol0"_qs : u"PrevC0"_qs] = tag;
        addRow(level, path, c);
    }

    // The CR LF and Tag element a writer appends, as file text.
    template <typename Writer>
    QString tagText(Writer writer, const QString &type, const QString &name, const QString &value,
                    const QString &style = u"Decimal"_qs, TagWriteResult *result = nullptr)
    {
        TagRowArgs a;
        a.DataType0 = type;
        a.TagName = name;
        a.Value0 = value;
        a.Style0 = style;
        splitDataType(a);
        platform::xml::Document doc = NewXMLDoc();
        XmlBuilder out;
        platform::xml::Node tags = doc.appendElement(u"Tags"_qs);
        const TagWriteResult r = writer(out, tags, a, TagSource{sim.conn, kControllerScope});
        if (result)
            *result = r;
        EXPECT_TRUE(out.ok()) << out.error().toStdString();
        const QString text = QString::fromUtf8(doc.toBytes());
        if (!text.contains(u"<Tags>"))
            return {};
        const qsizetype from = text.indexOf(u"<Tags>") + 6;
        return text.mid(from, text.indexOf(u"</Tags>") - from);
    }

    Simulator sim;
    int m_sort = 0;
};

} // namespace varnholt::testing
