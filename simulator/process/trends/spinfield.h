#pragma once
// A numeric text box with its up and down arrows, as the Trend Properties
// dialog's fields behave: the text and the spin's value between a lower and
// an upper limit, arrow keys that step and clamp, digits only, and the text
// brought within the limits when the box is left, which the box then tells
// the student (or, for a field whose range Apply checks, only refilled when
// empty). Limits are 32-bit.

#include <QChar>
#include <QString>

#include <cstdint>
#include <optional>

namespace varnholt {

class SpinField {
public:
    SpinField(std::int32_t low, std::int32_t high, const QString &text, bool clampOnLeave = true);

    const QString &text() const { return m_text; }
    std::int32_t spin() const { return m_spin; }
    std::int32_t low() const { return m_low; }
    std::int32_t high() const { return m_high; }
    // The limits apply from the field's next event.
    void setLimits(std::int32_t low, std::int32_t high);

    // The text typed, pasted or written: within the limits the spin follows
    // (and a text with leading zeros is rewritten); outside it stays as typed.
    void setText(const QString &text);
    // An arrow of the spin: the text becomes the value.
    void setSpin(std::int32_t value);
    // The Up and Down keys in the box.
    void stepUp();
    void stepDown();
    // Digits, Backspace and Tab are typed; anything else is dropped.
    static bool accepts(QChar typed);
    // The box loses the focus: the limit a number outside the limits was
    // brought to, nullopt when the text was kept (an emptied box takes the
    // spin's value back).
    [[nodiscard]] std::optional<std::int32_t> leave();
    // What the box says when leave brought the number typed to a limit;
    // caption names the field as its label does.
    [[nodiscard]] QString limitNote(const QString &caption, std::int32_t setTo) const;

    // The text as a number: its leading digits, 0 for none; a run of digits
    // too long for 64 bits reads as the largest value.
    static std::int64_t numberOf(const QString &text);

private:
    std::int32_t m_low;
    std::int32_t m_high;
    QString m_text;
    std::int32_t m_spin = 0;
    bool m_clampOnLeave;
};

} // namespace varnholt
