#pragma once
// A small project and a 600 dpi letter page recorded call by call, for the
// printed listings' tests: the pages come back as lists of printed texts
// with their device-pixel positions.

#include "platform/gfx/recordingbackend.h"
#include "platform/print/printersurface.h"
#include "simulator/files/printing/printframe.h"
#include "simulator/state/progfields.h"
#include "simulator/state/simulator.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace printtest {

using namespace varnholt;
using namespace varnholt::printing;

// Letter paper at 600 dpi with quarter-inch margins.
inline constexpr int kPageWidth = 4800;
inline constexpr int kPageHeight = 6300;
inline constexpr int kPaperHeight = 6600;

struct PrintedText {
    int x = 0;
    int y = 0;
    QString text;
    int weight = 400;
    bool italic = false;
};

struct PrintedPage {
    int number = 1;
    std::vector<PrintedText> texts;
    QStringList calls;
    // One line of the body font; a gap of whole lines shows as empty lines.
    double lineHeight = 0;

    QStringList lines() const
    {
        QStringList out;
        for (const PrintedText &t : texts)
            out << t.text;
        return out;
    }
    // Texts on one line joined by " | ", lines in order of their y.
    QString layout() const
    {
        QStringList out;
        int lastY = -1;
        for (const PrintedText &t : texts) {
            if (t.y == lastY) {
                out.last() += QStringLiteral(" | ") + t.text;
                continue;
            }
            if (lastY >= 0 && lineHeight > 0)
                for (int blank = int((t.y - lastY) / lineHeight + 0.25) - 1; blank > 0; --blank)
                    out << QString();
            out << t.text;
            lastY = t.y;
        }
        return out.join(u'\n');
    }
    const PrintedText *find(const QString &text) const
    {
        for (const PrintedText &t : texts)
            if (t.text == text)
                return &t;
        return nullptr;
    }
};

// The pages of the recorded calls from index from on; a job ends a page run.
inline std::vector<PrintedPage> pagesOf(const QStringList &calls, double lineHeight = 0)
{
    static const QRegularExpression kText(QStringLiteral(R"re(^text (-?\d+),(-?\d+) "(.*)" (\S+) (\S+) (\d+) (#\w+)(.*)$)re"));
    std::vector<PrintedPage> pages(1);
    pages.front().lineHeight = lineHeight;
    bool jobEnded = false;
    for (const QString &call : calls) {
        // Output after the end of a job starts the next job's first page.
        if (jobEnded) {
            pages.push_back({});
            pages.back().lineHeight = lineHeight;
            jobEnded = false;
        }
        if (call.startsWith(u"newpage ")) {
            pages.push_back({});
            pages.back().number = call.mid(8).toInt();
            pages.back().lineHeight = lineHeight;
            continue;
        }
        if (call == u"endjob" || call == u"abortjob") {
            pages.back().calls << call;
            jobEnded = true;
            continue;
        }
        pages.back().calls << call;
        const auto m = kText.match(call);
        if (m.hasMatch())
            pages.back().texts.push_back({m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3),
                                          m.captured(6).toInt(), m.captured(8).contains(u"italic")});
    }
    return pages;
}

class PrintFixture : public ::testing::Test {
protected:
    PrintFixture()
    {
        usePage(QSize(kPageWidth, kPageHeight), kPaperHeight);
        sim.ProjectHeader.Name = QStringLiteral("Tanks");
        sim.ProjFilePath = QStringLiteral("/home/student/Projects/Tanks.V5X");
        sim.ProjectHeader.ProjectCreationDate = QStringLiteral("Wed Oct 29 14:32:10 2008");
        sim.ProjectHeader.LastModifiedDate = QStringLiteral("Sun Jan 04 00:05:09 2009");
    }

    // A printer of another page size at 600 dpi.
    void usePage(const QSize &printable, int paperHeight)
    {
        auto backend = std::make_unique<platform::RecordingBackend>(printable, 600.0, paperHeight);
        m_backend = backend.get();
        m_printer = std::make_unique<platform::PrinterSurface>(std::move(backend));
    }

    // The desktop of every listing test writes its dates as in the United States.
    PrintContext context() { return PrintContext{*m_printer, sim, [] { return kNow; }, {}, kLocale}; }
    // Where the footer's rule runs when the body leaves that weight: the
    // paper's height less 100, raised so the mark ends in the printable area.
    int footerTop(int weight = 400)
    {
        const platform::FontSpec kept = m_printer->font();
        m_printer->setFont({QStringLiteral("Arial"), 10, weight, false});
        const double mark = m_printer->TextHeight(kFooterMark);
        m_printer->setFont(kept);
        return int(std::min(m_printer->paperHeight() - 100, m_printer->printableHeight() - mark));
    }
    platform::RecordingBackend &backend() { return *m_backend; }
    platform::PrinterSurface &printer() { return *m_printer; }
    std::vector<PrintedPage> pages() { return pagesOf(m_backend->calls(), lineHeight()); }
    double lineHeight()
    {
        const platform::FontSpec kept = m_printer->font();
        m_printer->setFont({QStringLiteral("Arial"), 10, 400, false});
        const double h = m_printer->TextHeight(QString());
        m_printer->setFont(kept);
        return h;
    }

    // ProgData: a program row, then routines of rungs; the spare row last.
    void program(const QString &name, const QString &mainRoutine)
    {
        ProgRow row{};
        row[progfield::ProgName] = name;
        row[progfield::MainRoutine] = mainRoutine;
        insertRow(row);
    }
    void routine(const QString &name, const QStringList &rungs)
    {
        ProgRow row{};
        row[progfield::RoutName] = name;
        row[progfield::RungCount] = QString::number(rungs.size());
        insertRow(row);
        for (qsizetype i = 0; i < rungs.size(); ++i) {
            ProgRow rung{};
            rung[progfield::RungText] = rungs[i];
            rung[progfield::RungNumber] = QString::number(i);
            insertRow(rung);
        }
    }
    // A staging record of a tag; scope empty for the controller.
    TagDataRecord &tag(const QString &name, const QString &type, const QString &value, const QString &scope = {})
    {
        const std::size_t i = sim.TagStaging.upperBound();
        sim.TagStaging.grow();
        sim.TagStaging.TagData[i].Name = name;
        sim.TagStaging.TagData[i].DataType = type;
        sim.TagStaging.TagData2[i].Value = value;
        sim.TagStaging.TagData2[i].Scope = scope.isEmpty() ? kControllerScope : scope;
        return sim.TagStaging.TagData[i];
    }

    static inline const QDateTime kNow{QDate(2026, 12, 18), QTime(14, 5, 9)};
    static inline const QLocale kLocale{QLocale::English, QLocale::UnitedStates};

    Simulator sim;

private:
    void insertRow(const ProgRow &row)
    {
        // The readers keep one spare empty row last.
        if (sim.ProgData.empty())
            sim.ProgData.emplace_back();
        sim.ProgData.insert(sim.ProgData.end() - 1, row);
    }

    platform::RecordingBackend *m_backend = nullptr;
    std::unique_ptr<platform::PrinterSurface> m_printer;
};

} // namespace printtest
