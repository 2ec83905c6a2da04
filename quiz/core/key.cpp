/*
 * Holds a chapter's key and yields each entry as text ready for comparison. The small factory
 * functions build entries, literal or computed; the chapter collects them in a map, and load runs
 * a computation on the candidate's values when a position is marked. The number helpers throw
 * KeyComputeError when no value can be given, and load turns that into "0", so helpers and load
 * have to agree on that type.
 */
#include "quiz/core/key.h"

#include <QTextStream>

#include <cmath>

namespace quiz {

ChapterKey::ChapterKey(int chapter, int size, QMap<int, KeyEntry> entries, QList<int> singleChoice, KeyProfile profile)
    : m_chapter(chapter), m_size(size), m_entries(std::move(entries)), m_singleChoice(std::move(singleChoice)),
      m_profile(std::move(profile))
{
    // The members are read here because the parameters have been moved from. With size 3 and
    // entries for 1 and 3, the list becomes {2}, and the key stays incomplete, as 2 has no letter.
    // If every question has an entry, the list stays empty.
    if (m_singleChoice.isEmpty()) {
        for (int b = 1; b <= m_size; ++b) {
            if (!m_entries.contains(b))
                m_singleChoice << b;
        }
    }
}

QuestionType ChapterKey::questionType(int question) const
{
    const auto found = m_entries.constFind(question);
    // The list outranks the entry: a question named there is single choice whatever type its entry
    // carries.
    if (found == m_entries.cend() || m_singleChoice.contains(question))
        return QuestionType::Single;
    return found->question;
}

// An empty list counts as complete. Only the entry's kind is checked, not the letter text in it.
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
            // Kind and flags stay as the entry set them, so a computed "0" is compared under the
            // same rules as a normal result. Only KeyComputeError is caught; any other exception
            // leaves load.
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
    // Rounding is done on the scaled value: 2.25 with one decimal becomes 22.5, then 23, then 2.3,
    // and -2.5 with none becomes -3.
    const double rounded = std::round(value * scale) / scale; // std::round: halves away from zero
    QString text = QString::number(rounded, 'f', decimals);
    // A small negative value can round to minus zero: -0.04 with one decimal prints as "-0.0", and
    // the sign is removed to leave "0.0".
    if (text.startsWith(u'-') && text.mid(1) == QString::number(0.0, 'f', decimals))
        text.remove(0, 1);
    return text;
}

QString valueText(float value)
{
    // Seven digits hide what widening a float to double brings out: 0.1f widens to about
    // 0.100000001 but is still written "0.1".
    return QString::number(double(value), 'g', 7);
}

double divided(double numerator, double denominator)
{
    if (denominator == 0)
        throw KeyComputeError{};
    return numerator / denominator;
}

float divided(float numerator, float denominator)
{
    if (denominator == 0)
        throw KeyComputeError{};
    const float q = numerator / denominator;
    // A divisor other than zero can still overflow single precision: 1e38 / 0.1 is beyond the
    // largest float, about 3.4e38.
    if (!std::isfinite(q))
        throw KeyComputeError{};
    return q;
}

// Like over and withUnits, this changes a copy and returns it, so calls can be chained and the
// entry they start from stays as it was.
KeyEntry KeyEntry::on(QuestionType type) const
{
    KeyEntry e = *this;
    e.question = type;
    return e;
}

KeyEntry KeyEntry::over(QList<VarRange> variableRanges) const
{
    KeyEntry e = *this;
    e.ranges = std::move(variableRanges);
    return e;
}

KeyEntry KeyEntry::withUnits(const char *unitsText) const
{
    KeyEntry e = *this;
    e.units = QString::fromUtf8(unitsText);
    return e;
}

namespace {

KeyEntry literal(EntryKind kind, QString t, KeyFlags flags, QuestionType type)
{
    KeyEntry e;
    e.kind = kind;
    e.text = std::move(t);
    e.flags = flags;
    e.question = type;
    return e;
}

// The text stays empty until load fills it, so such an entry has to be read through load and not
// from the map.
KeyEntry computedEntry(EntryKind kind, std::function<QString(const Values &)> compute, KeyFlags flags, bool byProcedure)
{
    KeyEntry e;
    e.kind = kind;
    e.compute = std::move(compute);
    e.flags = flags;
    e.procedure = byProcedure;
    e.question = QuestionType::Vars;
    return e;
}

} // namespace

KeyEntry letter(const char *t) { return literal(EntryKind::Letter, QString::fromLatin1(t), {}, QuestionType::Single); }
KeyEntry letterSet(const char *t) { return literal(EntryKind::LetterSet, QString::fromLatin1(t), {}, QuestionType::Multiple); }
KeyEntry text(const char *t) { return literal(EntryKind::Text, QString::fromUtf8(t), {}, QuestionType::Typed); }
KeyEntry exact(const char *t, KeyFlags flags)
{
    KeyEntry e = literal(EntryKind::Exact, QString::fromUtf8(t), flags, QuestionType::Typed);
    e.procedure = true;
    return e;
}
KeyEntry computed(std::function<QString(const Values &)> compute, KeyFlags flags)
{
    // Whether the entry counts as given by a procedure follows from its flags: kNoFlag gives
    // false, any set flag gives true. inKey and procedureComputed fix that mark themselves.
    return computedEntry(EntryKind::Computed, std::move(compute), flags, flags != KeyFlags{});
}
KeyEntry procedure(const char *t, KeyFlags flags)
{
    // Only exactKey decides the kind: kExactSame gives Exact, while kSameAllowed and kChapterFlag
    // give Text.
    KeyEntry e = literal(flags.exactKey ? EntryKind::Exact : EntryKind::Text, QString::fromUtf8(t), flags, QuestionType::Typed);
    e.procedure = true;
    return e;
}
KeyEntry number(const char *t) { return literal(EntryKind::Number, QString::fromLatin1(t), {}, QuestionType::Vars); }
KeyEntry inKey(std::function<QString(const Values &)> compute)
{
    return computedEntry(EntryKind::Computed, std::move(compute), {}, false);
}
KeyEntry procedureComputed(std::function<QString(const Values &)> compute, KeyFlags flags)
{
    // The procedure mark is set even when the flags are empty, unlike in computed.
    return computedEntry(EntryKind::Computed, std::move(compute), flags, true);
}

} // namespace quiz
