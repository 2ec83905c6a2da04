#include "simulator/mainwindow/aoimemberwiring.h"

#include "platform/forms/formregistry.h"
#include "simulator/state/simulator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <initializer_list>
#include <memory>

namespace varnholt {

namespace {

const QString kNewForm = QStringLiteral("frmNewPL");
const QString kPropertiesForm = QStringLiteral("frmEdtPL");
// AOIPars: the instruction and the parameter's name.
constexpr std::size_t kParOwner = 0, kParName = 1;

bool isParameter(const Simulator &sim, const QString &aoi, const QString &name)
{
    for (std::size_t i = 1; i < sim.Types.AOIPars.size(); ++i) {
        const auto &row = sim.Types.AOIPars[i];
        if (row[kParOwner] == aoi && row[kParName] == name)
            return true;
    }
    return false;
}

} // namespace

aoi::frmNewPL &openNewMember(platform::FormRegistry &forms, Simulator &sim, QWidget *owner, const QString &aoi,
                             int usage, aoi::MemberDialogHooks hooks)
{
    // A dialog left open for another instruction or usage starts afresh.
    (void)forms.unload(kNewForm);
    forms.deleteUnloaded();
    auto &dlg = static_cast<aoi::frmNewPL &>(
        forms.form(kNewForm, [&sim, owner] { return std::make_unique<aoi::frmNewPL>(sim, owner); }));
    dlg.setHooks(std::move(hooks));
    dlg.show();
    dlg.open(aoi, usage);
    dlg.raise();
    dlg.activateWindow();
    dlg.txtName->setFocus();
    return dlg;
}

bool reshowMemberProperties(platform::FormRegistry &forms, const Simulator &sim, const QString &aoi)
{
    auto *dlg = qobject_cast<aoi::frmEdtPL *>(forms.find(kPropertiesForm));
    if (!dlg || !dlg->isVisible())
        return false;
    const QString name = dlg->txtName->text().trimmed();
    // Only parameters come back: the applied definition rewrote its local
    // tags, whose dialog would hold what the student had not applied.
    if (!isParameter(sim, aoi, name)) {
        dlg->close();
        return true;
    }
    dlg->open(aoi, name);
    // EnableIn and EnableOut are the instruction's own: only their
    // description is the student's to change. Other entries keep what the
    // usage rules of the fill enabled.
    if (name == u"EnableIn" || name == u"EnableOut")
        for (QWidget *control : std::initializer_list<QWidget *>{dlg->txtName, dlg->cmbUsage, dlg->txtDataType,
                                                                dlg->picDataType, dlg->cmbStyle, dlg->chkVisible,
                                                                dlg->chkReqd})
            control->setEnabled(false);
    dlg->show();
    return true;
}

} // namespace varnholt
