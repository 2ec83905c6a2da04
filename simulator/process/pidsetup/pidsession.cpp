/*
 * Runs the editing of one PID setup window without touching widgets: events change the per-field
 * state, and the window learns where the focus belongs through a pending request that it collects
 * with takeFocusRequest. At most one edit is open at a time, and m_editing and m_editTxt change
 * together in beginEdit and endEdit. A closing edit goes through commit, which turns text or list
 * choice into a word or bit, writes the tag first and the block second, then shows what the block
 * holds. The block is looked up again by number in each handler, so a table that has shrunk yields
 * null instead of a stale pointer.
 */
#include "simulator/process/pidsetup/pidsession.h"

#include "platform/forms/keycodes.h"

#include <algorithm>
#include <utility>

namespace varnholt::pidsetup {

namespace {

namespace keys = platform::keys;

const QString kGone = QStringLiteral("The PID instruction of this window is no longer in the program, so nothing "
                                     "was stored.");

// A 16-bit whole number as a tag's value text holds it.
std::optional<std::int16_t> word16(const QString &text)
{
    const auto d = parseDecimal(text);
    // The magnitude may reach 32768 here so that "-32768" survives; the check after the sign is
    // applied then turns away "32768" itself.
    if (!d || d->decimals != 0 || d->mantissa > 32768)
        return std::nullopt;
    const std::int64_t v = d->negative ? -d->mantissa : d->mantissa;
    if (v > 32767)
        return std::nullopt;
    return std::int16_t(v);
}

// True for the fields where a typed character, Left, Right or Backspace opens the edit. Mode
// fields are left out because keyDown uses keys there to open or toggle the list.
bool keepsTextOnKey(int f)
{
    return isNumeric(f) || (f >= 0 && field(f).kind == FieldKind::Flag);
}

} // namespace

// Both tables are held by reference and must outlive the session. The texts stay "0" until
// Filltxts is called.
PidSession::PidSession(PIDBlockTable &blocks, TagAccess &tags, int pidno, QString controlBlockAddr)
    : m_blocks(blocks), m_tags(tags), m_pidno(pidno), m_addr(std::move(controlBlockAddr)),
      m_focusTxt(fieldIndex(u"txtKc"))
{
    for (FieldState &s : m_fields)
        s.text = QStringLiteral("0");
}

const PIDControlBlock *PidSession::block() const
{
    if (m_pidno < 0 || std::size_t(m_pidno) >= m_blocks.size())
        return nullptr;
    return &m_blocks[std::size_t(m_pidno)];
}

PIDControlBlock *PidSession::blockRef()
{
    // The cast only removes the const that block() adds; m_blocks itself is a non-const reference.
    return const_cast<PIDControlBlock *>(block());
}

void PidSession::Filltxts()
{
    const PIDControlBlock *b = block();
    if (!b)
        return;
    for (int f = 0; f < kFieldCount; ++f) {
        st(f).text = fieldText(f, *b);
        if (field(f).kind == FieldKind::Mode)
            st(f).listIndex = bitOf(*b, field(f).bit) ? 1 : 0;
    }
}

void PidSession::Updatetxts()
{
    const PIDControlBlock *b = block();
    if (!b)
        return;
    static const int cv = fieldIndex(u"txtCV");
    for (int f = 0; f < kFieldCount; ++f) {
        // The field being edited is skipped, or a loop update would overwrite what the student is
        // typing.
        if (!field(f).live || (m_editing && m_editTxt == f))
            continue;
        if (f == cv && bitOf(*b, AM))
            continue; // in manual the student's output stays
        st(f).text = fieldText(f, *b);
    }
}

void PidSession::setText(int f, const QString &text)
{
    if (f >= 0 && f < kFieldCount)
        st(f).text = text;
}

void PidSession::gotFocus(int f)
{
    if (f < 0 || f >= kFieldCount)
        return;
    if (field(f).kind == FieldKind::ReadOnly) {
        // The read-only field still becomes the current one, although the focus itself is sent on
        // to the fake box.
        m_focusTxt = f;
        m_focusRequest = kFakeBox;
        return;
    }
    // A refused entry leaves its edit open while the focus is elsewhere, so an editable field
    // reached meanwhile does not become current.
    if (m_editing)
        return;
    st(f).look = Look::Selected;
    m_focusTxt = f;
}

void PidSession::beginEdit(int f, bool wholeSelected)
{
    if (!isEditable(f) || m_editing)
        return;
    FieldState &s = st(f);
    s.wholeSelected = wholeSelected;
    const FieldKind kind = field(f).kind;
    if (kind == FieldKind::Flag)
        s.text.remove(u'.');
    // Taken after the point is stripped from a flag's text, so Escape or a refusal brings back the
    // stripped form.
    s.oldText = s.text;
    if (isNumeric(f)) {
        // The edit starts from the value shown, never from zero: leaving the
        // field untouched must store what it showed. The spin steps from it.
        if (const PIDControlBlock *b = block()) {
            const SpinRange r = spinRange(f, *b);
            // Only the spin value is clamped. A loaded value outside the range keeps its text
            // until a step or spin move rewrites it.
            s.spin = std::clamp(spinValueOf(f, s.text), r.lo, r.hi);
        }
        s.companionShown = true;
    } else if (kind == FieldKind::Mode) {
        // The list opens on the mode in force, so leaving it unchanged
        // stores nothing new.
        s.oldIndex = s.listIndex;
        s.companionShown = true;
    }
    m_editing = true;
    m_editTxt = f;
    s.look = Look::Editing;
    m_focusRequest = f;
}

// Closes the edit but leaves text, spin and list index alone; the caller restores the old ones or
// refills them from the block.
void PidSession::endEdit(int f)
{
    m_editing = false;
    m_editTxt = -1;
    st(f).look = Look::Plain;
    st(f).companionShown = false;
}

// m_editing and m_editTxt are deliberately left set, so the next commit of this field tries again,
// now starting from the old text.
std::optional<QString> PidSession::refuse(int f, const QString &message)
{
    FieldState &s = st(f);
    s.text = s.oldText;
    if (isNumeric(f))
        s.spin = spinValueOf(f, s.text);
    s.look = Look::Editing;
    // The spin control went with the commit. The field's edit stays open,
    // but the focus stays where the student moved it (Enter keeps it on the
    // field itself).
    if (isNumeric(f))
        s.companionShown = false;
    return message;
}

std::optional<QString> PidSession::commit(int f)
{
    if (f < 0 || f >= kFieldCount)
        return std::nullopt;
    FieldState &s = st(f);
    // Only an edited field stores: a loaded value outside its limits is
    // left alone when the focus merely passes.
    if (!m_editing || m_editTxt != f) {
        if (s.look == Look::Selected)
            s.look = Look::Plain;
        return std::nullopt;
    }
    PIDControlBlock *b = blockRef();
    if (!b) {
        endEdit(f);
        s.text = s.oldText;
        return kGone;
    }
    switch (field(f).kind) {
    case FieldKind::Hundredths:
    case FieldKind::Whole:
        return commitNumeric(f, *b);
    case FieldKind::Mode:
        return commitBit(f, *b, s.listIndex > 0);
    case FieldKind::Flag: {
        const auto on = flagEntry(s.text);
        if (!on)
            return refuse(f, kFlagMessage);
        return commitBit(f, *b, *on);
    }
    case FieldKind::ReadOnly:
        break;
    }
    return std::nullopt;
}

std::optional<QString> PidSession::commitNumeric(int f, PIDControlBlock &b)
{
    // A refused entry keeps the edit open, whereas a refusal by the tag in storeWord still closes
    // it, and the text then shows whatever the block ended up with.
    const Entry entry = entryWord(f, b, st(f).text);
    if (const QString *message = std::get_if<QString>(&entry))
        return refuse(f, *message);
    const auto result = storeWord(b, field(f).word, std::get<std::int16_t>(entry));
    endEdit(f);
    // The stored value, not the typed one (2.34 with a scale of 10 is 2.30).
    st(f).text = fieldText(f, b);
    return result;
}

std::optional<QString> PidSession::commitBit(int f, PIDControlBlock &b, bool on)
{
    const FieldRow &row = field(f);
    const auto result = storeBit(b, row.bit, on);
    endEdit(f);
    // A mode field and its flag field show the same bit, so both are redrawn from the block. This
    // also holds after a refused write, when the block may have taken the tag's word.
    for (int g : {f, row.partner}) {
        if (g < 0)
            continue;
        st(g).text = fieldText(g, b);
        if (field(g).kind == FieldKind::Mode)
            st(g).listIndex = bitOf(b, row.bit) ? 1 : 0;
    }
    return result;
}

std::optional<QString> PidSession::storeWord(PIDControlBlock &b, int k, std::int16_t value)
{
    // An unchanged value writes nothing, so opening a field and leaving it again does not touch
    // the tag.
    if (b[std::size_t(k)] == value)
        return std::nullopt;
    const CheckedBlock checked = checkBlockTag(m_tags, m_addr);
    if (!checked.tag)
        return checked.message;
    const QString tag = checked.tag->word(k);
    const WriteOutcome out = m_tags.write(tag, QString::number(value));
    if (!out.stored()) {
        // The block follows the tag after a refusal; if the tag's text is no 16-bit whole number,
        // the block keeps its old word.
        if (const auto held = word16(m_tags.read(tag)))
            b[std::size_t(k)] = *held;
        return refusalText(tag, out);
    }
    b[std::size_t(k)] = value;
    return std::nullopt;
}

std::optional<QString> PidSession::storeBit(PIDControlBlock &b, int bit, bool on)
{
    if (bitOf(b, bit) == on)
        return std::nullopt;
    const CheckedBlock checked = checkBlockTag(m_tags, m_addr);
    if (!checked.tag)
        return checked.message;
    // Word 0 as the tag holds it now: the executor keeps DB, UL, LL, DN and
    // EN there, and the window must not put back an older copy of them.
    const QString tag = checked.tag->word(0);
    const std::int16_t now = word16(m_tags.read(tag)).value_or(b[0]);
    const auto mask = std::uint16_t(1u << bit);
    // Only the chosen bit changes. With now = 16400 (EN and RG set), setting AM, mask 2, gives
    // 16402, and clearing it again gives 16400. The unsigned casts keep the bit pattern of a
    // negative word intact.
    const auto next = std::int16_t(on ? (std::uint16_t(now) | mask) : (std::uint16_t(now) & ~mask));
    const WriteOutcome out = m_tags.write(tag, QString::number(next));
    if (!out.stored()) {
        // The requested change is dropped, but the block still takes the other bits just read from
        // the tag.
        b[0] = now;
        return refusalText(tag, out);
    }
    b[0] = next;
    return std::nullopt;
}

// Works from the block's words only, so text in an edit that is still open is not included. A
// refused word does not stop the loop; the remaining words are still written.
std::optional<QString> PidSession::WriteBlockToTags()
{
    PIDControlBlock *b = blockRef();
    if (!b)
        return kGone;
    const CheckedBlock checked = checkBlockTag(m_tags, m_addr);
    if (!checked.tag)
        return checked.message;
    std::optional<QString> first;
    for (int k = 0; k < kBlockWords; ++k) {
        const QString tag = checked.tag->word(k);
        const WriteOutcome out = m_tags.write(tag, QString::number((*b)[std::size_t(k)]));
        if (out.stored())
            continue;
        if (const auto held = word16(m_tags.read(tag)))
            (*b)[std::size_t(k)] = *held;
        if (!first)
            first = refusalText(tag, out);
    }
    return first;
}

void PidSession::spinMoved(int f, std::int64_t value)
{
    if (!m_editing || m_editTxt != f || !isNumeric(f) || !block())
        return;
    const SpinRange r = spinRange(f, *block());
    // The text is made from the clamped value, so box and spin control agree at the limits.
    st(f).spin = std::clamp(value, r.lo, r.hi);
    st(f).text = spinText(f, st(f).spin);
    m_focusRequest = f;
}

void PidSession::listChosen(int f, int index)
{
    // Only the choice is recorded; the bit is stored when the field is committed. An index of -1
    // counts as the first item.
    if (m_editing && m_editTxt == f && field(f).kind == FieldKind::Mode)
        st(f).listIndex = index > 0 ? 1 : 0;
}

// Unlike escape, this neither selects the field again nor asks for the focus.
void PidSession::discardEdit()
{
    if (!m_editing)
        return;
    const int f = m_editTxt;
    st(f).text = st(f).oldText;
    st(f).listIndex = st(f).oldIndex;
    endEdit(f);
}

void PidSession::escape()
{
    if (!m_editing)
        return;
    const int f = m_editTxt;
    FieldState &s = st(f);
    s.text = s.oldText;
    if (isNumeric(f))
        s.spin = spinValueOf(f, s.text);
    if (field(f).kind == FieldKind::Mode)
        s.listIndex = s.oldIndex;
    // The edit must be closed before gotFocus, which does nothing for an editable field while
    // m_editing is set. The index was copied to f because endEdit resets m_editTxt.
    endEdit(f);
    gotFocus(f);
    m_focusRequest = f;
}

void PidSession::step(int direction)
{
    const int f = m_editTxt;
    const PIDControlBlock *b = block();
    if (!m_editing || !isNumeric(f) || !b)
        return;
    // At a limit spinStep gives no value, and text, spin and focus stay as they are.
    if (const auto v = spinStep(f, st(f).spin, direction)) {
        st(f).spin = *v;
        st(f).text = spinText(f, *v);
        m_focusRequest = f;
    }
}

KeyOutcome PidSession::keyDown(int keyCode, int shift)
{
    if (shift & keys::AltMask)
        return {};
    KeyOutcome out;
    if (keyCode == keys::Return) {
        out.swallow = true;
        if (m_editing) {
            const int f = m_editTxt;
            if (const auto message = commit(f))
                out.message = *message;
            // Only an accepted entry turns the field back to selected; after a refusal m_editing
            // is still set and the caret look remains.
            if (!m_editing)
                gotFocus(f);
            m_focusRequest = f;
        } else {
            beginEdit(m_focusTxt);
        }
        return out;
    }
    if (keyCode == keys::Escape) {
        escape();
        out.swallow = true;
        return out;
    }
    const bool modeCurrent = m_focusTxt >= 0 && field(m_focusTxt).kind == FieldKind::Mode;
    // Return and Escape are handled above, since this branch takes nearly every other key. The
    // first key opens the list, and each further one flips between items 0 and 1.
    if (modeCurrent && keyCode != keys::Tab && keyCode != keys::Shift && keyCode != keys::Control
        && keyCode != keys::Menu) {
        FieldState &s = st(m_focusTxt);
        if (m_editing && m_editTxt == m_focusTxt && s.companionShown)
            s.listIndex = s.listIndex <= 0 ? 1 : 0;
        else
            beginEdit(m_focusTxt);
        out.swallow = true;
        return out;
    }
    if ((keyCode == keys::Left || keyCode == keys::Right || keyCode == keys::Back) && !m_editing
        && keepsTextOnKey(m_focusTxt)) {
        beginEdit(m_focusTxt, false);
        return out; // the key then moves the caret or deletes in the box
    }
    if (keyCode == keys::Up || keyCode == keys::Down) {
        step(keyCode == keys::Up ? 1 : -1);
        // During an edit the arrows are used up even in a flag field, where step does nothing;
        // otherwise they pass on.
        out.swallow = m_editing;
    }
    return out;
}

CharOutcome PidSession::keyPress(QChar c)
{
    using A = CharOutcome::Action;
    if (c == u'\r' || c == QChar(27))
        return {A::Cancel, {}, -1};
    // Control characters such as Backspace pass through to the box; quotes and characters beyond
    // ASCII are not inserted by this path.
    if (c.unicode() < 32 || c.unicode() > 126 || c == u'"' || c == u'\'')
        return {};
    // A character goes in as typed: a letter in a number field is refused
    // when the field is left, never read as another number.
    if (m_editing)
        return {A::Insert, c, -1};
    if (!keepsTextOnKey(m_focusTxt))
        return {};
    // Typing replaces the value: the old text is kept for Escape and the
    // character starts the new entry.
    beginEdit(m_focusTxt, false);
    // Must follow beginEdit, which saves the old text. Typing "3" over "2.50" keeps "2.50" in
    // oldText, empties the box and then inserts the "3".
    st(m_focusTxt).text.clear();
    return {A::Insert, c, m_focusTxt};
}

std::optional<int> PidSession::takeFocusRequest()
{
    // Reading clears the request, so it is served once; a later request replaces one not yet
    // taken.
    return std::exchange(m_focusRequest, std::nullopt);
}

} // namespace varnholt::pidsetup
