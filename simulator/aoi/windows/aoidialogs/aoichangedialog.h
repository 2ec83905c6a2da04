#pragma once
// frmAOICh: asks before changed parameters of an instruction are applied
// while the ladders call it, listing every calling location. The text, the
// rows and what Yes sets are aoichange.h's.

#include "simulator/aoi/aoichange.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace platform {
class FlexGrid;
}

namespace varnholt {

class Simulator;

class frmAOICh : public QDialog {
    Q_OBJECT
public:
    // Built for the instruction AOIName from AOIInstances as they stand;
    // Yes sets flags.
    frmAOICh(const Simulator &sim, const QString &AOIName, AOIChangeFlags &flags, QWidget *owner);

    QString AOIName;
    QLabel *Label1 = nullptr;
    platform::FlexGrid *MSFlexGrid1 = nullptr;
    QCheckBox *Check1 = nullptr;
    QPushButton *cmdYes = nullptr;
    QPushButton *cmdNo = nullptr;
    QPushButton *cmdHelp = nullptr;

private:
    AOIChangeFlags &m_flags;
};

// Shows the dialog modally over owner (through the dialog provider) and
// returns once it is closed; flags hold what the student chose.
void ShowAOIChange(const Simulator &sim, const QString &AOIName, AOIChangeFlags &flags, QWidget *owner);

} // namespace varnholt
