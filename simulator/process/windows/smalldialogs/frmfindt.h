#pragma once
// The "Find Text" window over the module catalog lists of Select Module. It
// is modeless beside its owner; the search itself is CatalogFind's.

#include "simulator/process/windows/smalldialogs/catalogfind.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace varnholt {

class frmFindT : public QDialog {
    Q_OBJECT
public:
    // Loading the window puts every search position back to the start. find
    // and lists belong to the owner and outlive this window.
    frmFindT(CatalogFind &find, ModuleCatalogLists &lists, QWidget *owner);

    // Find Next, as the button and the Enter key run it; a text no line of
    // the list holds is told under the box.
    bool findNext();

    QLabel *lblFind = nullptr;
    QLabel *lblNotFound = nullptr;
    QLineEdit *txtFind = nullptr;
    QPushButton *cmdFindN = nullptr;
    QPushButton *cmdClose = nullptr;
    QPushButton *cmdHelp = nullptr;

private:
    CatalogFind &m_find;
    ModuleCatalogLists &m_lists;
};

} // namespace varnholt
