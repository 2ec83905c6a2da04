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

} // namespace varnholt
