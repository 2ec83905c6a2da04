#pragma once
// I/O forces: installing, changing and removing the force of one point, the
// application of all installed forces to the I/O image and the output words
// the worlds poll, the three controller-wide commands (Enable, Disable,
// Remove All I/O Forces) with their confirmations, and the indicators of the
// status panel (Simulator::ForceView) that follow each of them.
//
// States: no forces; installed and disabled (the lamp blinks); installed and
// enabled (the lamp is lit). A released output point gets its unforced value
// back and is published again, so the world never keeps a force that is gone.

#include <QString>

class QWidget;

namespace varnholt {

class Simulator;
class SymbolTable;

// What EnterForce did: the text the force was entered under (without "(C)"
// and, when it named an alias, the "Local:" point it stands for) and the
// force value used ("" for a force removed).
struct EnteredForce {
    QString tag;
    QString value;
};

// Installs (fm "1"/"0" for a bit, a number for a channel), changes or removes
// (fm "", "." or " ") the force of tagName. A bit forced with any other text
// loses its force. For a whole word of a digital module (or an alias of one)
// fm is a mask: each of its characters sets the force of its bit, "." (or a
// bit the mask does not reach) none, so the word's forces are what was typed.
EnteredForce EnterForce(Simulator &sim, const QString &tagName, const QString &fm);

// Applies every installed force to the I/O image, publishes each forced
// output word and channel once, and merges the stored masks of input words
// into their stored values.
void ApplyIOForces(Simulator &sim);

// Why every force goes.
enum class ForceRemoval {
    Command,      // Remove All I/O Forces: released outputs get their own values back
    ProjectReset, // the project closes: nothing of it is published to the world
};
// Disables and removes every force, empties every stored mask and resets
// the indicators.
void RemoveIOForces(Simulator &sim, ForceRemoval why = ForceRemoval::Command);

// The three commands of both force menus. Each asks first (Yes and No, at
// the owner's top-left corner + (100, 80)); No changes nothing. True when the
// command ran.
bool EnableAllIOForces(Simulator &sim, QWidget *owner = nullptr);
bool DisableAllIOForces(Simulator &sim, QWidget *owner = nullptr);
bool RemoveAllIOForces(Simulator &sim, QWidget *owner = nullptr);
// The menu item index (0 Enable, 1 Disable, 2 Remove) of either force menu.
bool RunForceMenuItem(Simulator &sim, int index, QWidget *owner = nullptr);

// The status panel: a left click on the force text or picture, with a
// project open, brings up the force group (the picture pops up the force
// menu first). False when the click does nothing.
bool ForceIndicatorClicked(Simulator &sim, bool leftButton);

// The tag, followed through its aliases, is an output / input module tag,
// or a bit of a "Local:" tag. "(C)" is cut from the caller's text.
bool IsOutputIOTag(const SymbolTable &symbols, QString &tag);
bool IsInputIOTag(const SymbolTable &symbols, QString &tag);
bool IsIOBitTag(const SymbolTable &symbols, QString &tag);

} // namespace varnholt
