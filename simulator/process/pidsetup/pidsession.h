#pragma once
// One PID setup window's fields and edit state, without the window: the
// texts, looks and companions (spin control or mode list) of the fields,
// which field is current (FocusTxt) and which is being edited (Editing,
// EditTxt), and the handlers the window's focus, mouse and key events call.
// Every accepted entry is stored in the block and in exactly the tag of the
// word it changed; a flag or mode changes one bit of word 0 as the tag holds
// it just before.

#include "simulator/process/pidsetup/pidfields.h"
#include "simulator/process/pidsetup/pidtags.h"
#include "simulator/state/projectheader.h"

#include <QString>

#include <array>
#include <optional>

namespace varnholt::pidsetup {

enum class Look : std::uint8_t {
    Plain,    // the system's colours
    Selected, // the current field: white on blue, all text selected, no caret
    Editing,  // the system's colours with the caret at the end
};

struct FieldState {
    QString text;
    QString oldText;        // put back by Escape and by a refusal
    Look look = Look::Plain;
    bool companionShown = false; // spin control or mode list
    std::int64_t spin = 0;  // numeric field: the spin control's value in shown units
    int listIndex = 0;      // mode field: the list's item
    int oldIndex = 0;
    bool wholeSelected = false; // the edit began with the whole text selected
};

// The off-screen box that takes the focus from the read-only fields.
inline constexpr int kFakeBox = -2;

struct KeyOutcome {
    bool swallow = false; // the key was used here and goes no further
    QString message;      // a refused entry
};

struct CharOutcome {
    enum class Action : std::uint8_t { Pass, Cancel, Insert };
    Action action = Action::Pass;
    QChar ch;        // what to insert
    int field = -1;  // where (-1: the control that has the focus)
};

class PidSession {
public:
    PidSession(PIDBlockTable &blocks, TagAccess &tags, int pidno, QString controlBlockAddr);

    int pidno() const { return m_pidno; }
    void setPidNo(int pidno) { m_pidno = pidno; }
    const QString &ControlBlockAddr() const { return m_addr; }
    void setControlBlockAddr(const QString &addr) { m_addr = addr; }

    int FocusTxt() const { return m_focusTxt; }
    int EditTxt() const { return m_editTxt; }
    bool Editing() const { return m_editing; }
    const FieldState &state(int f) const { return m_fields[std::size_t(f)]; }
    // The block of this window's number; null when the table no longer has it.
    const PIDControlBlock *block() const;

    // Every field from the block (at load).
    void Filltxts();
    // The live fields after a loop update, except the one being edited; CV
    // only in automatic mode.
    void Updatetxts();

    // The student's typing into a field.
    void setText(int f, const QString &text);
    // The field took the focus (select).
    void gotFocus(int f);
    // Double click or Enter: begin the edit from the text shown, all of it
    // selected so that typing replaces it; Left, Right and Backspace begin
    // it with the caret after the text (wholeSelected false).
    void beginEdit(int f, bool wholeSelected = true);
    // The field lost the focus: an edited field stores its entry. A refused
    // entry puts the field's own old text back, hides its spin control and
    // keeps the edit open there, the focus staying where it went; the
    // message says why.
    [[nodiscard]] std::optional<QString> commit(int f);
    // The mouse moved field f's spin control to value (shown units).
    void spinMoved(int f, std::int64_t value);
    // The student picked item index of mode field f's open list.
    void listChosen(int f, int index);
    // Cancel and the close box: the open edit is dropped, nothing stored.
    void discardEdit();
    // OK: words 0 to 22 of the block, as the block holds them, into
    // <base>[n] to <base>[n+22], changed or not. A word a tag refuses takes
    // the tag's value back; the message names the first refusal (or why no
    // word could be written at all).
    [[nodiscard]] std::optional<QString> WriteBlockToTags();

    [[nodiscard]] KeyOutcome keyDown(int keyCode, int shift);
    [[nodiscard]] CharOutcome keyPress(QChar c);

    // The field (or kFakeBox) that should take the focus now; cleared by taking it.
    std::optional<int> takeFocusRequest();

private:
    PIDControlBlock *blockRef();
    FieldState &st(int f) { return m_fields[std::size_t(f)]; }
    std::optional<QString> refuse(int f, const QString &message);
    void endEdit(int f);
    void escape();
    void step(int direction);
    std::optional<QString> commitNumeric(int f, PIDControlBlock &b);
    std::optional<QString> commitBit(int f, PIDControlBlock &b, bool on);
    std::optional<QString> storeWord(PIDControlBlock &b, int k, std::int16_t value);
    std::optional<QString> storeBit(PIDControlBlock &b, int bit, bool on);

    PIDBlockTable &m_blocks;
    TagAccess &m_tags;
    int m_pidno;
    QString m_addr;
    std::array<FieldState, kFieldCount> m_fields{};
    int m_focusTxt;
    int m_editTxt = -1;
    bool m_editing = false;
    std::optional<int> m_focusRequest;
};

} // namespace varnholt::pidsetup
