#pragma once
// Choosing a data type: the normaliser every editor passes a typed type text
// through (EnterADT), and the hand-over of the accepted text to the one
// editor that asked for it.
//
// The Select Data Type dialog runs both on OK; the Edit Tags view runs them
// when a type typed into its grid is committed, without the dialog. The text
// reaches only the receiver its opener passed in, whatever other editor
// windows are on screen.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

class QWidget;

namespace varnholt {

// Implemented by every editor that takes a chosen data type: the New Tag
// dialog, the Edit Tags type cell, the data type editor, the Add-On
// Instruction definition editor, the parameter and local-tag dialogs and the
// AOI edit view.
class DataTypeReceiver {
public:
    virtual ~DataTypeReceiver() = default;
    // Runs the editor's own data type check and, when the text passes, writes
    // it into the editor's type field (which runs that field's own reaction).
    // Returns false when the check refused the text; the check has shown its
    // own message then, and the text stays with the student. typeText may be
    // empty (an empty type box): the editor decides what that means.
    // A refusal leaves Select Data Type open with the student's text for
    // another choice.
    virtual bool receiveDataType(const QString &typeText) = 0;
};

// How the opener uses the type; only the dimension fields' Dim 0 rules read
// it. The New Parameter or Local Tag dialog passes its selected usage; every
// other opener passes Other.
enum class TypeUsage { Other, LocalTag, InputParameter, OutputParameter, InOutParameter };

// The normalised type text, or why it was refused.
struct [[nodiscard]] EnterADTResult {
    QString text;   // accepted: the text to hand over; refused: the trimmed text
    QString reason; // empty when accepted
    bool ok() const { return reason.isEmpty(); }
};

// Normalises a typed data type text against the catalogue
// (DataTypeCatalog(tables)):
// - blanks at both ends go;
// - a base name held by the catalogue in another letter case takes the
//   catalogue's spelling ("bool[5]" is a BOOL array);
// - a dimension part "0", an empty one or one that holds no number at all
//   ("abc") is dropped with its brackets: DINT[0], DINT[] and DINT[abc] are
//   DINT;
// - a BOOL array keeps only its first number, taken to a whole number, a
//   count below 1 counted as 1, raised to a multiple of 32 (BOOL[5] is
//   BOOL[32], BOOL[-4] BOOL[32], BOOL[2,3] BOOL[32]);
// - any other type text must pass checkTypeText: one to three whole numbers
//   from 1 to 32767 (DINT[0,5], DINT[-4] and DINT[1,2,3,4] are refused).
// Shows nothing; the caller shows the reason of a refusal.
EnterADTResult EnterADT(const QString &txtDataTText, const QStringList &catalog);

enum class HandOverOutcome {
    HandedOver,      // the receiver took the text
    Refused,         // EnterADT refused it; nothing was handed over
    ReceiverRefused, // the receiver's own check refused it and said why
};

struct [[nodiscard]] HandOverResult {
    HandOverOutcome outcome = HandOverOutcome::Refused;
    QString text;   // the normalised text (the trimmed text when refused)
    QString reason; // EnterADT's reason for Refused
};

// EnterADT, then, when it accepts, the hand-over to receiver (none: the text
// is only normalised).
HandOverResult handOverDataType(const QString &typeText, const QStringList &catalog, DataTypeReceiver *receiver);

// Tells the student why a type text was refused, through the dialog provider.
void showTypeRefusal(const HandOverResult &result, QWidget *owner = nullptr);

// The style list of the New Tag dialog for a chosen base type: the integer
// types offer "Binary", "Octal", "Decimal", "Hex" with "Decimal" selected,
// REAL "Float", "Exponential" with "Float" selected. std::nullopt for every
// other type: the list is emptied of its text, nothing is selected and it is
// disabled, its items staying as they were.
struct StyleChoices {
    QStringList items;
    int selected = -1;
};
std::optional<StyleChoices> styleChoicesFor(QStringView baseType);

// The style a tag of the Edit Tags view takes with a new base type:
// "Decimal" for the integer types and BOOL, "Float" for REAL; std::nullopt
// keeps the style it has.
std::optional<QString> defaultStyleFor(QStringView baseType);

} // namespace varnholt
