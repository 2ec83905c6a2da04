// The viewer's list work at its limit of 12000 lines. Targets: reading a
// 12000-line list under 100 ms; a search over 12000 words with their pages
// under 50 ms; a filter change over 12000 words under 30 ms; a history of
// 12000 records rebuilt against 12000 pages under 100 ms.

#include "viewer/core/history.h"
#include "viewer/core/index.h"
#include "viewer/core/lists.h"
#include "viewer/core/search.h"

#include <QFile>
#include <QTemporaryDir>

#include "bench/benchrun.h"

#include <benchmark/benchmark.h>

namespace {

using namespace morvend;

// Course-like names and titles: every page a module page, every word with
// four pages, a few hundred words beginning alike.
QByteArray pageListBytes()
{
    QByteArray bytes;
    for (int i = 1; i <= kListLimit; ++i)
        bytes += QStringLiteral("%1\tpl%2.mv2\tModule %3: page %1 of the course\r\n")
                     .arg(i)
                     .arg(10000 + i, 6, 10, QLatin1Char('0'))
                     .arg(i % 19 + 1)
                     .toUtf8();
    return bytes;
}

QString wordOf(int i)
{
    static const char *const stems[] = {"motor", "motion", "starter", "coil", "contact", "timer", "counter", "rung"};
    return QStringLiteral("%1%2").arg(QLatin1String(stems[i % 8])).arg(i, 5, 10, QLatin1Char('0'));
}

QByteArray wordListBytes()
{
    QByteArray bytes;
    for (int i = 1; i <= kListLimit; ++i)
        bytes += QStringLiteral("%1\t%2\t%3\t%4\t%5\t\r\n")
                     .arg(wordOf(i))
                     .arg(i)
                     .arg((i * 7) % kListLimit + 1)
                     .arg((i * 13) % kListLimit + 1)
                     .arg((i * 31) % kListLimit + 1)
                     .toUtf8();
    return bytes;
}

QByteArray historyBytes()
{
    QByteArray bytes;
    for (int i = 1; i <= kListLimit; ++i)
        bytes += QStringLiteral("\"pl%1.mv2\"\r\n").arg(10000 + (i * 17) % kListLimit + 1, 6, 10, QLatin1Char('0')).toUtf8();
    return bytes;
}

// The three files written once into a folder of the run's own.
const QString &folder()
{
    static QTemporaryDir dir;
    static const bool written = [] {
        const std::pair<const char *, QByteArray> files[] = {
            {"files.mv2", pageListBytes()}, {"words.mv2", wordListBytes()}, {"history.mv2", historyBytes()}};
        for (const auto &[name, bytes] : files) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                return false;
        }
        return true;
    }();
    static const QString path = written ? dir.path() + QLatin1Char('/') : QString();
    return path;
}

void BM_ReadPageList(benchmark::State &state)
{
    if (folder().isEmpty())
        return state.SkipWithError("cannot write the lists");
    int last = 0;
    for (auto _ : state) {
        const ListFileRead read = readListFile(folder() + kPagesFile);
        const PageTable table = readPageTable(read.lines.lines);
        last = table.lastPage();
        benchmark::DoNotOptimize(last);
    }
    state.counters["pages"] = last;
}

void BM_ReadWordList(benchmark::State &state)
{
    if (folder().isEmpty())
        return state.SkipWithError("cannot write the lists");
    qsizetype words = 0;
    for (auto _ : state) {
        const ListFileRead read = readListFile(folder() + kWordsFile);
        const WordTable table = readWordTable(read.lines.lines);
        words = table.words.size() - 1;
        benchmark::DoNotOptimize(words);
    }
    state.counters["words"] = double(words);
}

// One word that begins 1500 words (6000 page references) and two words
// whose pages meet.
void BM_Search(benchmark::State &state, const char *text)
{
    if (folder().isEmpty())
        return state.SkipWithError("cannot write the lists");
    const PageTable pages = readPageTable(readListFile(folder() + kPagesFile).lines.lines);
    const WordTable words = readWordTable(readListFile(folder() + kWordsFile).lines.lines);
    qsizetype found = 0;
    for (auto _ : state) {
        const auto result = fullTextSearch(QString::fromLatin1(text), pages, words);
        found = result ? result->files.size() : -1;
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = double(found);
}
BENCHMARK_CAPTURE(BM_Search, one_word, "mot")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, two_words, "motor coil")->Unit(benchmark::kMillisecond);

// A filter change: from an empty text (every word) and from one letter.
void BM_IndexFilter(benchmark::State &state, const char *text)
{
    if (folder().isEmpty())
        return state.SkipWithError("cannot write the lists");
    const WordTable words = readWordTable(readListFile(folder() + kWordsFile).lines.lines);
    qsizetype listed = 0;
    for (auto _ : state) {
        const IndexFilter shown = filterWords(QString::fromLatin1(text), words.words);
        listed = shown.lines.size();
        benchmark::DoNotOptimize(listed);
    }
    state.counters["listed"] = double(listed);
}
BENCHMARK_CAPTURE(BM_IndexFilter, empty, "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IndexFilter, m, "m")->Unit(benchmark::kMillisecond);

// A history window's opening: both files read, then the rebuild.
void BM_HistoryLoad(benchmark::State &state)
{
    if (folder().isEmpty())
        return state.SkipWithError("cannot write the lists");
    qsizetype lines = 0;
    for (auto _ : state) {
        const ListFileRead records = readListFile(folder() + QStringLiteral("history.mv2"));
        const PageTable pages = readPageTable(readListFile(folder() + kPagesFile).lines.lines);
        HistoryList list;
        benchmark::DoNotOptimize(list.load(records.lines.lines, &pages));
        lines = list.lines().size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = double(lines);
}

// The rebuild alone, the files already read.
void BM_HistoryRebuild(benchmark::State &state)
{
    if (folder().isEmpty())
        return state.SkipWithError("cannot write the lists");
    const QStringList records = readListFile(folder() + QStringLiteral("history.mv2")).lines.lines;
    const PageTable pages = readPageTable(readListFile(folder() + kPagesFile).lines.lines);
    qsizetype lines = 0;
    for (auto _ : state) {
        HistoryList list;
        benchmark::DoNotOptimize(list.load(records, &pages));
        lines = list.lines().size();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = double(lines);
}

} // namespace

BENCHMARK(BM_ReadPageList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWordList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryRebuild)->Unit(benchmark::kMillisecond);
VARNHOLT_BENCHMARK_MAIN();
