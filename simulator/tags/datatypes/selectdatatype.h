#pragma once
// The Select Data Type dialog without its window: the catalogue list, the
// type box, the dimension fields, and what OK, Cancel and Help do.
//
// Each opening is a new instance (nothing is kept between uses) built from
// the catalogue of the moment, the opener's usage and the opener's receiver.
// The opener then sets the fields up (open), optionally selects the current
// type in the list, places the window and shows it.

#include "simulator/tags/datatypes/dimensionfields.h"
#include "platform/dialogs/helptopics.h"
#include "simulator/tags/datatypes/enteradt.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace varnholt {

// The help page the dialog's Help button opens.
inline const QString kSelectDataTypeHelpFile = QString(platform::help::kRU5000);
inline const QString kSelectDataTypeHelpTopic = platform::help::kSelectDataType.page;

class SelectDataType {
public:
    // receiver may be null: OK then only normalises the text.
    SelectDataType(QStringList catalog, TypeUsage usage, DataTypeReceiver *receiver);

    const QStringList &catalog() const { return m_catalog; }
    int selectedIndex() const { return m_selected; }
    DimensionFields &fields() { return m_fields; }
    const DimensionFields &fields() const { return m_fields; }
    QString typeText() const { return m_fields.typeText(); }
    void setTypeText(const QString &text) { m_fields.setTypeText(text); }

    // The opener's set-up: fields prepared, the current type text written
    // into the type box and its numbers into the dimension boxes.
    void open(const QString &typeText, bool disableBoxes = true);
    // Selects the catalogue entry spelled exactly as the current base type,
    // which runs the list rule; false when the catalogue has none.
    bool selectCurrentType();

    // The list rule: the selected name followed by the type text's bracket
    // part; BOOL closes Dim 1 and Dim 2.
    void selectItem(int index);
    // Writes the numbers of a type text's bracket part into the boxes, Dim 0
    // first (DINT[2,3] puts 3 into Dim 0 and 2 into Dim 1); trims DTcoming.
    void SetTheIncomingDims(QString &DTcoming);

    // OK (the button, Enter, or a double click in the list): normalises the
    // type box's text and hands it to the receiver. True when the dialog
    // closes; after a refusal it stays open with the student's text, and the
    // refusal has been shown (EnterADT's reason here, the receiver's check
    // its own).
    bool ok(QWidget *owner = nullptr);
    // The outcome of the last OK.
    const HandOverResult &lastHandOver() const { return m_lastHandOver; }
    void help() const;

private:
    QStringList m_catalog;
    DataTypeReceiver *m_receiver;
    DimensionFields m_fields;
    int m_selected = -1;
    HandOverResult m_lastHandOver;
};

} // namespace varnholt
