#pragma once
// The configuration dialogs of the 5120-IF8 and 5120-OF4: a thin view of
// AnalogDialogModel over the module's Configuration page, with the channel
// and type bars, the five fields, the range list (with an edit part), the
// unit labels and the world data buttons.

#include "simulator/process/windows/iomodules/analogdialog.h"
#include "simulator/process/windows/modulewindows/modulepage.h"
#include "simulator/process/windows/modulewindows/worlddata.h"

#include <array>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace varnholt::modulewindows {

// What the world data buttons use.
struct WorldDataEnv {
    std::function<QString()> projFilePath;
    WorldLogPathFn logPath = worldLogPath;
    AnalysisOpener openAnalysis;
};

class AnalogModuleWindow : public ModulePropsWindow {
public:
    AnalogModuleWindow(const iomodules::AnalogModuleKind &kind, AnalogModule &module,
                       iomodules::AnalogPanelHooks *panel, std::function<bool()> online, WorldDataEnv world,
                       QWidget *owner = nullptr);

    iomodules::AnalogDialogModel &model() { return m_model; }
    // The window opens: the point of return is taken and the controls show
    // the current channel.
    void opened();
    // The controls show what the model holds.
    void showModel();

    // The student's actions.
    void channelClicked(int buttonIndex);
    void typeClicked(int buttonIndex);
    void cmdApply_Click();
    void cmdAnalPrOK_Click();
    void cmdAnalPrCxl_Click();

    // FormEvents: the close box is Cancel; other closes (project change,
    // exit) only close.
    bool formQueryUnload(platform::UnloadReason reason) override;

    std::array<QToolButton *, 4> channelButtons{};
    std::array<QToolButton *, 4> typeButtons{};
    QLineEdit *txtHighS = nullptr;
    QLineEdit *txtLowS = nullptr;
    QLineEdit *txtHighE = nullptr;
    QLineEdit *txtLowE = nullptr;
    QLineEdit *txtSOffset = nullptr;
    QLabel *lblUnit1 = nullptr;
    QLabel *lblUnit2 = nullptr;
    QComboBox *cmbInRange = nullptr;
    QPushButton *cmdApply = nullptr;
    std::array<QPushButton *, 8> worldButtons{};

protected:
    void changeEvent(QEvent *event) override;

private:
    QLineEdit *fieldEdit(iomodules::AnalogField f) const;
    // One of the five number fields, whose keys are filtered.
    bool isField(const QObject *receiver) const;
    void closeDone();

    iomodules::AnalogDialogModel m_model;
    WorldDataEnv m_world;
    bool m_closingDone = false;
};

} // namespace varnholt::modulewindows
