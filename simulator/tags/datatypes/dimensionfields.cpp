/*
 * Keeps three dimension boxes, their spins and one type text in step through rules that call each
 * other. A changed box runs boxRule, which opens or closes the higher dimensions, rebuilds the
 * type text and copies the boxes into the spins; a changed spin runs spinRule, which writes its
 * box and does the same from the spin side. The chain ends because a value is stored before its
 * rule runs and an equal value runs no rule. A shared depth counter tells the outermost rule,
 * which alone may ask for the focus.
 */
#include "simulator/tags/datatypes/dimensionfields.h"

#include "platform/forms/keycodes.h"
#include "platform/text/numbertext.h"
#include "simulator/tags/typetext/typedims.h"

#include <algorithm>

namespace varnholt {

namespace {

// Long enough to reach the end of any box text.
constexpr int kSelectToEnd = 1000;

// A box's value: its trimmed text read as a plain number and taken to the
// nearest whole number, a half to the even neighbour ("2.5" is 2, "3.5" 4).
std::optional<double> readBox(const QString &text)
{
    const std::optional<double> value = platform::text::readPlainNumber(text.trimmed());
    if (!value)
        return std::nullopt;
    return platform::text::roundHalfEven(*value);
}

// A box text that its own rule ignores: the student is still typing it.
bool isIgnored(const QString &text)
{
    if (text.trimmed().isEmpty())
        return false;
    // The range is tested after rounding: "32767.4" becomes 32767 and is accepted, "32767.5"
    // becomes 32768 and is ignored.
    const std::optional<double> value = readBox(text);
    return !value || *value < 0 || *value > kMaxDimension;
}

// Keeps a rule's nesting depth for the rules that run inside it.
class Nesting {
public:
    explicit Nesting(int &depth) : m_depth(depth) { ++m_depth; }
    ~Nesting() { --m_depth; }
    // A copy would lower the shared depth a second time when it is destroyed.
    Nesting(const Nesting &) = delete;
    Nesting &operator=(const Nesting &) = delete;

private:
    int &m_depth;
};

} // namespace

DimensionFields::DimensionFields(TypeUsage usage) : m_usage(usage) {}

void DimensionFields::prepare(bool disableBoxes)
{
    for (int n = 0; n < kFieldCount; ++n)
        writeSpin(n, 0);
    // The spin rules above have already reset the boxes of spins that changed. This loop catches
    // boxes whose spin was 0 all along, such as a blank one or one holding "abc".
    for (int n = 0; n < kFieldCount; ++n)
        writeBox(n, QStringLiteral("0"));
    // The flags are set last and directly: on a fresh object no value changes, so no rule has run
    // to close anything, and on a used one this overrides what the rules opened.
    for (int n = 1; n < kFieldCount; ++n) {
        Field &f = m_fields[std::size_t(n)];
        f.spinEnabled = false;
        f.greyed = true;
        if (disableBoxes)
            f.boxEnabled = false;
    }
}

void DimensionFields::applyCreationRule()
{
    if (m_usage != TypeUsage::InputParameter && m_usage != TypeUsage::OutputParameter)
        return;
    Field &f = m_fields[0];
    f.spinEnabled = false;
    f.boxEnabled = false;
    f.greyed = true;
}

int DimensionFields::takeFocusRequest()
{
    return std::exchange(m_focusRequest, kNoBox);
}

void DimensionFields::writeBox(int n, const QString &text)
{
    Field &f = m_fields.at(std::size_t(n));
    if (f.text == text)
        return;
    // Stored before the rule runs, because boxRule can come back to this box through its spin and
    // must find the new text there.
    f.text = text;
    f.selStart = 0;
    f.selLength = 0;
    boxRule(n);
}

void DimensionFields::writeSpin(int n, int value)
{
    Field &f = m_fields.at(std::size_t(n));
    // Clamping comes before the comparison, so 40000 on a spin already at 32767 changes nothing
    // and runs no rule.
    value = std::clamp(value, 0, kMaxDimension);
    if (f.spin == value)
        return;
    f.spin = value;
    spinRule(n);
}

void DimensionFields::openField(int n)
{
    Field &f = m_fields.at(std::size_t(n));
    f.spinEnabled = true;
    f.boxEnabled = true;
    f.greyed = false;
}

void DimensionFields::closeField(int n)
{
    // A field closed by the list or by another rule never takes the focus.
    Nesting nesting(m_depth);
    // The spin's rule normally writes "0" into the box already; the later writeBox matters when
    // the spin was 0 but the box held other text.
    writeSpin(n, 0);
    m_fields.at(std::size_t(n)).spinEnabled = false;
    writeBox(n, QStringLiteral("0"));
    Field &f = m_fields.at(std::size_t(n));
    f.boxEnabled = false;
    f.greyed = true;
}

bool DimensionFields::dim0Locked(const QString &base) const
{
    return base == u"BOOL" || m_usage == TypeUsage::LocalTag;
}

QString DimensionFields::boxBase() const
{
    const QString trimmed = m_typeText.trimmed();
    return baseTypeOf(trimmed).trimmed().toString();
}

bool DimensionFields::countsEmpty(int n) const
{
    const QString &text = field(n).text;
    return text.trimmed().isEmpty() || isIgnored(text);
}

// Callers test countsEmpty first, since this applies no range limit: "40000" would come back as
// 40000.
int DimensionFields::boxValue(int n) const
{
    return int(readBox(field(n).text).value_or(0));
}

void DimensionFields::spinRule(int n)
{
    Nesting nesting(m_depth);
    const QString trimmed = m_typeText.trimmed();
    // Taken before the box is written, because that write runs boxRule, which may replace the type
    // text.
    const QString dim0Base = baseTypeOf(trimmed).toString();

    writeBox(n, QString::number(field(n).spin));

    const QString base = n == 0 ? dim0Base : baseTypeOf(m_typeText).toString();
    // Read only now, as the box write above may have closed higher dimensions and set their spins
    // to 0.
    const int s0 = field(0).spin, s1 = field(1).spin, s2 = field(2).spin;
    // Spins 5, 3 and 2 for Dim 0, 1 and 2 give "[2,3,5]". With Dim 0 at 0 nothing is built here;
    // boxRule has the branch that cuts the text back to its base type.
    if (s0 > 0) {
        QString dims = QString::number(s0);
        if (s1 > 0)
            dims = QString::number(s1) + u',' + dims;
        if (s1 > 0 && s2 > 0)
            dims = QString::number(s2) + u',' + dims;
        m_typeText = base + u'[' + dims + u']';
    }

    if (n == 0 && !dim0Locked(base)) {
        if (s0 == 0) {
            closeField(1);
            closeField(2);
        } else {
            openField(1);
        }
    } else if (n == 1) {
        if (s1 == 0)
            closeField(2);
        else
            openField(2);
    }

    Field &f = m_fields.at(std::size_t(n));
    // A box just written from code has selStart 0 and is selected whole; a box being typed into
    // keeps its caret, so nothing is selected when the caret is at the end.
    f.selLength = std::min(kSelectToEnd, int(f.text.size()) - f.selStart);
    // Only the rule the student started moves the focus: a field closed on
    // the way must not pull the caret out of the box being typed into.
    if (m_onScreen && m_depth == 1)
        m_focusRequest = n;
}

void DimensionFields::openOrCloseAbove(int n, const QString &base, bool lockOnEmptyBase)
{
    if (n == 0) {
        if (dim0Locked(base) || (lockOnEmptyBase && base.isEmpty()))
            return;
        if (!countsEmpty(0) && boxValue(0) > 0) {
            openField(1);
        } else {
            closeField(1);
            closeField(2);
        }
    } else if (n == 1) {
        if (!countsEmpty(1) && boxValue(1) > 0)
            openField(2);
        else
            closeField(2);
    }
}

void DimensionFields::mirrorIntoSpins()
{
    for (int i = 0; i < kFieldCount; ++i)
        if (!countsEmpty(i))
            writeSpin(i, boxValue(i));
}

void DimensionFields::boxRule(int n)
{
    Nesting nesting(m_depth);
    // An ignored text stops the rule here, so type text, spins and open fields stay as they were;
    // a blank box goes on.
    if (isIgnored(field(n).text))
        return;
    const QString base = boxBase();
    openOrCloseAbove(n, base, true);

    const QString d0 = field(0).text.trimmed(), d1 = field(1).text.trimmed(), d2 = field(2).text.trimmed();
    if (countsEmpty(0)) {
        if (n == 0)
            m_typeText = base;
    } else if (boxValue(0) <= 0) {
        m_typeText = base;
    } else if (countsEmpty(1)) {
    } else if (boxValue(1) <= 0) {
        m_typeText = base + u'[' + d0 + u']';
    } else if (countsEmpty(2)) {
    } else if (boxValue(2) <= 0) {
        m_typeText = base + u'[' + d1 + u',' + d0 + u']';
    } else {
        m_typeText = base + u'[' + d2 + u',' + d1 + u',' + d0 + u']';
    }

    // Typing "5" for "DINT" has already produced "DINT[5]"; the spin's rule then runs at depth 2
    // and builds the same text without asking for the focus.
    mirrorIntoSpins();
}

void DimensionFields::boxEdited(int n, const QString &text, int caret)
{
    Field &f = m_fields.at(std::size_t(n));
    if (f.text == text)
        return;
    f.text = text;
    // Unlike writeBox, this keeps the caret where the student has it, limited to the length of the
    // text.
    f.selStart = std::clamp(caret, 0, int(text.size()));
    f.selLength = 0;
    boxRule(n);
}

void DimensionFields::clickBox(int n)
{
    if (!field(n).boxEnabled)
        return;
    // Raises the depth so that spins changed by the mirroring below do not request the focus.
    Nesting nesting(m_depth);
    // "0.5" counts as above 0 here: the number is not taken to a whole one.
    const auto aboveZero = [this](int i) {
        const std::optional<double> v = platform::text::readPlainNumber(field(i).text.trimmed());
        return !countsEmpty(i) && v && *v > 0;
    };
    if (n == 0) {
        const QString base = boxBase();
        openField(0);
        openOrCloseAbove(0, base, true);
    } else if (n == 1) {
        if (aboveZero(0))
            openField(1);
        openOrCloseAbove(1, boxBase(), false);
    } else if (aboveZero(1)) {
        openField(2);
    }
    mirrorIntoSpins();
}

void DimensionFields::keyDown(int n, int keyCode)
{
    const int spin = field(n).spin;
    // A step at either end of the range is dropped, so the value never wraps round.
    if (keyCode == platform::keys::Up && spin < kMaxDimension)
        writeSpin(n, spin + 1);
    else if (keyCode == platform::keys::Down && spin > 0)
        writeSpin(n, spin - 1);
}

void DimensionFields::spinUp(int n)
{
    if (field(n).spinEnabled)
        keyDown(n, platform::keys::Up);
}

void DimensionFields::spinDown(int n)
{
    if (field(n).spinEnabled)
        keyDown(n, platform::keys::Down);
}

} // namespace varnholt
