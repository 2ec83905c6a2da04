/*
 * Keeps a typed text and a number side by side: the text may stand outside the limits while the
 * user types, the number may not. New text is read by numberOf, and setSpin brings both into
 * agreement. The arrow-key steps start from the text, not from the number, and leave settles what
 * typing left open.
 */
#include "simulator/process/trends/spinfield.h"

#include <algorithm>
#include <limits>

namespace varnholt {

SpinField::SpinField(std::int32_t low, std::int32_t high, const QString &text, bool clampOnLeave)
    : m_low(low), m_high(high), m_text(text), m_clampOnLeave(clampOnLeave)
{
    const std::int64_t v = numberOf(text);
    // With limits 1 to 100 the text 250 is kept as given while the spin starts at 1.
    m_spin = v >= low && v <= high ? std::int32_t(v) : low;
}

void SpinField::setLimits(std::int32_t low, std::int32_t high)
{
    m_low = low;
    m_high = high;
    // The text is left as it is. low must not exceed high, or std::clamp is undefined.
    m_spin = std::clamp(m_spin, low, high);
}

std::int64_t SpinField::numberOf(const QString &text)
{
    std::int64_t v = 0;
    for (const QChar c : text) {
        // isDigit also accepts digits of other scripts, whose codes would break the subtraction
        // below.
        if (!c.isDigit() || c.unicode() > 127)
            break;
        // Stops before v * 10 + 9 could overflow.
        if (v > (std::numeric_limits<std::int64_t>::max() - 9) / 10)
            return std::numeric_limits<std::int64_t>::max();
        v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}

void SpinField::setSpin(std::int32_t value)
{
    m_spin = std::clamp(value, m_low, m_high);
    const QString written = QString::number(m_spin);
    if (written != m_text)
        m_text = written;
}

void SpinField::setText(const QString &text)
{
    m_text = text;
    if (text.isEmpty())
        return;
    const std::int64_t v = numberOf(text);
    if (v < m_low || v > m_high)
        return;
    // A new value rewrites the text, so leading zeros go as they are typed.
    if (std::int32_t(v) != m_spin)
        setSpin(std::int32_t(v));
}

void SpinField::stepUp()
{
    const std::int64_t v = numberOf(m_text);
    // With limits 1 to 100 both arrow keys turn 250 into 100 and 0 into 1.
    setText(QString::number(v < m_low ? m_low : v >= m_high ? m_high : v + 1));
}

void SpinField::stepDown()
{
    const std::int64_t v = numberOf(m_text);
    setText(QString::number(v > m_high ? m_high : v <= m_low ? m_low : v - 1));
}

bool SpinField::accepts(QChar typed)
{
    return (typed.isDigit() && typed.unicode() < 128) || typed == u'\b' || typed == u'\t';
}

std::optional<std::int32_t> SpinField::leave()
{
    if (m_text.isEmpty()) {
        m_text = QString::number(m_spin);
        return std::nullopt;
    }
    std::optional<std::int32_t> broughtTo;
    if (m_clampOnLeave) {
        const std::int64_t v = numberOf(m_text);
        if (v < m_low)
            broughtTo = m_low;
        else if (v > m_high)
            broughtTo = m_high;
        if (broughtTo)
            m_text = QString::number(*broughtTo);
    }
    // Read again because the clamp may have rewritten the text; setSpin also drops leading zeros,
    // so 007 becomes 7.
    const std::int64_t v = numberOf(m_text);
    if (v >= m_low && v <= m_high)
        setSpin(std::int32_t(v));
    return broughtTo;
}

QString SpinField::limitNote(const QString &caption, std::int32_t setTo) const
{
    return QStringLiteral("%1 should be in the range of (%2 - %3). It is set to %4.")
        .arg(caption)
        .arg(m_low)
        .arg(m_high)
        .arg(setTo);
}

} // namespace varnholt
