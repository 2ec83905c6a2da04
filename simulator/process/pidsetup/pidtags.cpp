/*
 * Checks the operand that names a PID control block and gives the setup window its way to the
 * block's words. checkBlockTag parses the operand, then asks a TagAccess for the tag's type and
 * size, and hands back either a BlockTag or a message, never both. SimulatorTags answers from the
 * simulator's own tags and holds only a reference, so the simulator must outlive it. A refused
 * write comes back as a WriteOutcome, which refusalText turns into a sentence.
 */
#include "simulator/process/pidsetup/pidtags.h"

#include "simulator/state/simulator.h"
#include "simulator/tags/values/tagtables.h"

namespace varnholt::pidsetup {

namespace {

bool isNameStart(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool isNameChar(QChar c)
{
    return isNameStart(c) || (c >= u'0' && c <= u'9');
}

} // namespace

// Takes the longest run of name characters as the base: "PD" gives start 0 and "PD[4]" start 4,
// while "PD[]", "PD[-1]" and "PD[1][2]" give nullopt.
std::optional<BlockTag> parseControlBlockAddr(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (t.isEmpty() || !isNameStart(t[0]))
        return std::nullopt;
    while (i < t.size() && isNameChar(t[i]))
        ++i;
    BlockTag tag{t.left(i), 0};
    if (i == t.size())
        return tag;
    if (t[i] != u'[' || !t.endsWith(u']'))
        return std::nullopt;
    const QStringView digits = QStringView(t).mid(i + 1, t.size() - i - 2);
    // Five digits at most keep toInt within an int, the largest being 99999.
    if (digits.isEmpty() || digits.size() > 5)
        return std::nullopt;
    for (QChar c : digits)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    tag.start = digits.toInt();
    return tag;
}

QString SimulatorTags::read(const QString &tag)
{
    return LookUpVal(m_sim, tag);
}

WriteOutcome SimulatorTags::write(const QString &tag, const QString &value)
{
    return WriteTagValue(m_sim, tag, value);
}

QString SimulatorTags::dataType(const QString &tag)
{
    return LookupType(m_sim.Tags, tag);
}

int SimulatorTags::arraySize(const QString &tag)
{
    return LookUpArraySize(m_sim.Tags, tag).value_or(0);
}

CheckedBlock checkBlockTag(TagAccess &tags, const QString &controlBlockAddr)
{
    const auto tag = parseControlBlockAddr(controlBlockAddr);
    if (!tag)
        return {std::nullopt, QStringLiteral("The control block \"%1\" is not a tag name with one subscript, so "
                                             "nothing was stored.")
                                  .arg(controlBlockAddr)};
    const int needed = tag->start + kBlockWords;
    // For "PD[4]" needed is 27, since the last word sits at PD[26]. A missing tag has size 0 and
    // fails here too.
    if (baseTypeOf(tags.dataType(tag->base)) != u"INT" || tags.arraySize(tag->base) < needed)
        return {std::nullopt, QStringLiteral("The control block \"%1\" needs an INT array tag of at least %2 "
                                             "elements, so nothing was stored.")
                                  .arg(controlBlockAddr)
                                  .arg(needed)};
    return {tag, QString()};
}

QString refusalText(const QString &tag, const WriteOutcome &outcome)
{
    switch (outcome.refusal) {
    case WriteRefusal::None:
        return {};
    case WriteRefusal::ForcedInput:
        return QStringLiteral("\"%1\" is forced, so the value was not stored.").arg(tag);
    case WriteRefusal::UnknownTag:
        return QStringLiteral("There is no tag \"%1\", so the value was not stored.").arg(tag);
    case WriteRefusal::NoSuchBit:
    case WriteRefusal::NoSuchElement:
    case WriteRefusal::ValueDoesNotFit:
        return QStringLiteral("\"%1\" cannot hold this value, so it was not stored.").arg(tag);
    case WriteRefusal::DatabaseFailed:
        // The two-argument arg fills both places in one pass, so a "%2" inside the tag is not
        // taken for a place.
        return QStringLiteral("The value of \"%1\" could not be stored: %2").arg(tag, outcome.reason);
    }
    return {};
}

} // namespace varnholt::pidsetup
