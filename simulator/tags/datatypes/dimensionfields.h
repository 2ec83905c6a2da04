#pragma once
// The three array dimension fields of the Select Data Type dialog, without
// the window: box texts, spin values, open and enabled state, selection, and
// the type text they keep in step ("DINT[2,3,5]": Dim 2 first, Dim 0 last).
//
// The rules run one inside another, as the controls' change events ran them:
// writing a box (writeBox) or a spin (writeSpin) from code runs that
// control's rule at once, and only when the value really changes; a rule
// writes other boxes and spins and so runs their rules before it goes on.
// The window shows this state after every event and passes the student's
// typing, clicks, arrow keys and spin arrows in; it never runs a rule itself.

#include "simulator/tags/datatypes/enteradt.h"

#include <QString>

#include <array>

namespace varnholt {

class DimensionFields {
public:
    static constexpr int kFieldCount = 3;
    static constexpr int kNoBox = -1;

    struct Field {
        QString text = QStringLiteral("0");
        int spin = 0;             // 0 to 32767
        bool boxEnabled = true;
        bool spinEnabled = true;
        bool greyed = false;      // shown in the closed colour
        int selStart = 0;         // caret, or start of the selection
        int selLength = 0;
    };

    // usage: what New Parameter or Local Tag has chosen while it is on
    // screen (Other when it is not): with LocalTag Dim 0 leaves Dim 1
    // alone, as it does for BOOL.
    explicit DimensionFields(TypeUsage usage = TypeUsage::Other);

    // The set-up every opener performs before the dialog shows: spins at 0,
    // boxes "0", Dim 1 and Dim 2 spins disabled and their boxes greyed (and
    // disabled too when disableBoxes).
    void prepare(bool disableBoxes = true);
    // Closes Dim 0 when the dialog opens for an Input or Output parameter,
    // which hold one element or one dimension only.
    void applyCreationRule();

    const Field &field(int n) const { return m_fields.at(std::size_t(n)); }
    const QString &typeText() const { return m_typeText; }
    TypeUsage usage() const { return m_usage; }

    // The type box as the student or the type list writes it: no rule reacts.
    void setTypeText(const QString &text) { m_typeText = text; }
    // Whether the dialog is on screen: only then do the rules move the focus.
    void setOnScreen(bool onScreen) { m_onScreen = onScreen; }
    // The box a rule last gave the focus, handed to the window once.
    int takeFocusRequest();

    // Writes from code (the event chain).
    void writeBox(int n, const QString &text);
    void writeSpin(int n, int value);
    // Closes Dim 1 or Dim 2: spin to 0 while still enabled, spin disabled,
    // box "0", box disabled and greyed.
    void closeField(int n);
    void openField(int n);
    // Disables one spin alone; its box stays as it is (a click on an open
    // box opens the spin again, as for any field).
    void disableSpin(int n) { m_fields.at(std::size_t(n)).spinEnabled = false; }

    // The student's input.
    void boxEdited(int n, const QString &text, int caret);
    void clickBox(int n);
    void keyDown(int n, int keyCode);
    void spinUp(int n);
    void spinDown(int n);

private:
    void spinRule(int n);
    void boxRule(int n);
    void openOrCloseAbove(int n, const QString &base, bool lockOnEmptyBase);
    void mirrorIntoSpins();
    bool dim0Locked(const QString &base) const;
    QString boxBase() const;
    // A box that counts as empty for every rule: blank, or a text its own
    // rule ignores (not a number, negative, above 32767).
    bool countsEmpty(int n) const;
    int boxValue(int n) const;

    std::array<Field, kFieldCount> m_fields;
    QString m_typeText;
    TypeUsage m_usage;
    bool m_onScreen = false;
    int m_focusRequest = kNoBox;
    int m_depth = 0; // rules running inside each other
};

} // namespace varnholt
