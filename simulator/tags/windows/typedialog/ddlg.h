#pragma once
// The "Select Data Type" window: the type box, the catalogue list, the
// "Array Dimensions" frame, OK, Cancel and Help. It shows the state of a
// SelectDataType and passes the student's input to it; every rule runs there.

#include "simulator/tags/datatypes/selectdatatype.h"

#include <QDialog>
#include <QPoint>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QGroupBox;
class QPushButton;

namespace varnholt {

struct TypeTables;
class UpDown;

class ddlg : public QDialog {
    Q_OBJECT
public:
    explicit ddlg(SelectDataType &model, QWidget *owner = nullptr);

    SelectDataType &model() { return m_model; }
    QLineEdit *txtDataT() const { return m_txtDataT; }
    QListWidget *ListDataT() const { return m_list; }
    QLineEdit *txtDim(int n) const { return m_boxes.at(std::size_t(n)); }
    UpDown *spin(int n) const { return m_spins.at(std::size_t(n)); }
    QPushButton *OKButton() const { return m_ok; }
    QPushButton *CancelButton() const { return m_cancel; }
    QPushButton *cmdHelp() const { return m_help; }

    // Shows the model's state: box texts, selections, enabled and closed
    // fields, the type text and the list selection.
    void refresh();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onOK();
    void showSelection(int n);
    void paintBox(int n);
    int boxIndex(QObject *watched) const;

    SelectDataType &m_model;
    QLineEdit *m_txtDataT;
    QListWidget *m_list;
    QGroupBox *m_frame;
    std::array<QLineEdit *, DimensionFields::kFieldCount> m_boxes{};
    std::array<UpDown *, DimensionFields::kFieldCount> m_spins{};
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QPushButton *m_help;
};

// What an opener passes to show the dialog.
struct SelectDataTypeRequest {
    QString typeText;                      // the current type of the edited field
    // The usage chosen in the New Parameter or Local Tag dialog, which the
    // Dim 0 rules look at; Other lets them ask that dialog whether it is on
    // screen (setNewMemberDialogUsage), whoever opens the picker.
    TypeUsage usage = TypeUsage::Other;
    DataTypeReceiver *receiver = nullptr;  // takes the chosen type on OK
    QWidget *owner = nullptr;
    QPoint position;                       // the window's top-left, next to the edited field
    bool selectCurrentType = false;        // select the current base type in the list
    bool disableBoxes = true;              // disable the Dim 1 and Dim 2 boxes as well as their spins
    // The opener edits an Input or Output parameter, which holds one value:
    // the Dim 0 spin opens disabled (its box as the usage above leaves it).
    bool dim0SpinClosed = false;
};

// Builds the dialog from the catalogue of types (the project's tables as
// they are at the moment), sets it up as the request says and shows it
// modally through the dialog provider. True when OK handed a type over.
bool showSelectDataType(const TypeTables &types, const SelectDataTypeRequest &request);

// The New Parameter or Local Tag dialog tells the picker its usage while it
// is on screen (Other when it is not): with "Local Tag" chosen there Dim 0
// leaves Dim 1 closed, with an Input or Output Dim 0 itself is closed. Any
// other opener's row (a Local row of an instruction's Edit Tags, a
// Properties dialog) leaves the dimensions open. An empty probe: no such
// dialog.
void setNewMemberDialogUsage(std::function<TypeUsage()> probe);
[[nodiscard]] TypeUsage newMemberDialogUsage();

} // namespace varnholt
