#include "quiz/core/key.h"

#include <QTextStream>

#include <cmath>

namespace quiz {

ChapterKey::ChapterKey(int chapter, int size, QMap<int, KeyEntry> entries, QList<int> singleChoice)
    : m_chapter(chapter), m_size(size), m_entries(std::move(entries)), m_singleChoice(std::move(singleChoice))
{
}

bool ChapterKey::isComplete() const
{
    for (int b : m_singleChoice) {
        const auto found = m_entries.constFind(b);
        if (found == m_entries.cend() || found->kind != EntryKind::Letter)
            return false;
    }
    return true;
}

LoadedEntry ChapterKey::load(int question, const Values &values) const
{
    const auto found = m_entries.constFind(question);
    if (found == m_entries.cend())
        return {};
    LoadedEntry entry{true, found->kind, found->text, found->flags};
    if (found->compute) {
        try {
            entry.text = found->compute(values);
        } catch (const KeyComputeError &) {
            QTextStream(stderr) << "Answer key of chapter " << m_chapter << ", question " << question
                                << ": the entry cannot be computed from the values shown; it reads 0\n";
            entry.text = QStringLiteral("0");
        }
    }
    return entry;
}

QString numberPattern(double value, int decimals)
{
    if (!std::isfinite(value))
        throw KeyComputeError{};
    const double scale = decimals > 0 ? std::pow(10.0, decimals) : 1.0;
    const double rounded = std::round(value * scale) / scale; // std::round: halves away from zero
    QString text = QString::number(rounded, 'f', decimals);
    if (text.startsWith(u'-') && text.mid(1) == QString::number(0.0, 'f', decimals))
        text.remove(0, 1);
    return text;
}

QString valueText(float value)
{
    return QString::number(double(value), 'g', 7);
}

KeyEntry letter(const char *t) { return {EntryKind::Letter, QString::fromLatin1(t), {}, {}}; }
KeyEntry letterSet(const char *t) { return {EntryKind::LetterSet, QString::fromLatin1(t), {}, {}}; }
KeyEntry text(const char *t) { return {EntryKind::Text, QString::fromUtf8(t), {}, {}}; }
KeyEntry exact(const char *t, KeyFlags flags) { return {EntryKind::Exact, QString::fromUtf8(t), {}, flags}; }
KeyEntry computed(std::function<QString(const Values &)> compute, KeyFlags flags)
{
    return {EntryKind::Computed, QString(), std::move(compute), flags};
}

} // namespace quiz
