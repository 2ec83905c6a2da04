/*
 * Opens the two member dialogs from the forms registry and brings an open Properties dialog back
 * in line after a store. New Parameter or Local Tag is unloaded before it is opened again, while
 * Properties is taken from the registry as it is, so one dialog can show several members in turn.
 * instructionMemberOf turns a ladder operand into the pair openMemberProperties takes. Where a
 * fill can enable boxes again, lockSystemParameter has to run after it.
 */
#include "simulator/aoi/windows/aoimemberdialogs/aoimemberwiring.h"
#include "simulator/state/tablefields.h"

#include "platform/forms/formregistry.h"
#include "simulator/state/simulator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <initializer_list>
#include <memory>

namespace varnholt {

namespace {

// The static casts below are unchecked: they rely on each name standing for one dialog class.
const QString kNewForm = QStringLiteral("frmNewPL");
const QString kPropertiesForm = QStringLiteral("frmEdtPL");

bool isParameter(const Simulator &sim, const QString &aoi, const QString &name)
{
    // Entries count from 1, so a match in row 0 is not seen. Owner and name must agree letter for
    // letter.
    for (std::size_t i = 1; i < sim.Types.AOIPars.size(); ++i) {
        const auto &row = sim.Types.AOIPars[i];
        if (row[parfield::Owner] == aoi && row[parfield::Name] == name)
            return true;
    }
    return false;
}


// EnableIn and EnableOut are the instruction's own: only their description
// is the student's to change. Other entries keep what the usage rules of
// the fill enabled.
void lockSystemParameter(aoi::frmEdtPL &dlg, const QString &name)
{
    if (name == u"EnableIn" || name == u"EnableOut")
        for (QWidget *control : std::initializer_list<QWidget *>{dlg.txtName, dlg.cmbUsage, dlg.txtDataType,
                                                                dlg.picDataType, dlg.cmbStyle, dlg.chkVisible,
                                                                dlg.chkReqd})
            control->setEnabled(false);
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

std::optional<InstructionMember> instructionMemberOf(const Simulator &sim, const QString &routine,
                                                    const QString &operand)
{
    // The instruction's name may hold "_" itself: it runs to the last one.
    const qsizetype last = routine.lastIndexOf(u'_');
    // In "AOI_Valve_Logic" the last "_" is at 9, so mid(4, 5) gives "Valve". "AOI_Valve" has its
    // last one at 3 and "AOI__Logic" at 4: neither leaves a name between the two, and both are
    // refused.
    if (!routine.startsWith(QLatin1String("AOI_")) || last <= 4)
        return std::nullopt;
    const QString aoi = routine.mid(4, last - 4);
    QString name = operand.trimmed();
    // "Cmd.Done[2]" is cut at the "." to "Cmd"; "[0]" is cut to nothing and refused below.
    const qsizetype cut = name.indexOf(QRegularExpression(QStringLiteral("[.\\[]")));
    if (cut >= 0)
        name.truncate(cut);
    if (name.isEmpty())
        return std::nullopt;
    if (isParameter(sim, aoi, name))
        return InstructionMember{aoi, name};
    for (std::size_t i = 1; i < sim.Types.AOITags.size(); ++i) {
        const auto &row = sim.Types.AOITags[i];
        if (row[aoitagfield::Owner] == aoi && row[aoitagfield::Name] == name)
            return InstructionMember{aoi, name};
    }
    return std::nullopt;
}

aoi::frmEdtPL &openMemberProperties(platform::FormRegistry &forms, Simulator &sim, QWidget *owner,
                                    const InstructionMember &member, aoi::MemberDialogHooks hooks)
{
    auto &dlg = static_cast<aoi::frmEdtPL &>(
        forms.form(kPropertiesForm, [&sim, owner] { return std::make_unique<aoi::frmEdtPL>(sim, owner); }));
    // Set on each opening, since a dialog already open may still hold the hooks of an earlier
    // call.
    dlg.setHooks(std::move(hooks));
    dlg.show();
    dlg.open(member.aoi, member.name);
    // The fill sets the enabled state of Required and Visible itself, so a lock placed before it
    // would be undone.
    lockSystemParameter(dlg, member.name);
    dlg.raise();
    dlg.activateWindow();
    return dlg;
}

bool refreshMemberProperties(platform::FormRegistry &forms, const QString &aoi)
{
    auto *dlg = qobject_cast<aoi::frmEdtPL *>(forms.find(kPropertiesForm));
    if (!dlg || !dlg->isVisible() || dlg->aoiName() != aoi)
        return false;
    // Read before refreshStored, whose refill turns Apply off. With edits pending only the
    // recorded entry is read again and the controls stay as they are, so no new lock is needed.
    const bool unapplied = dlg->cmdApply->isEnabled();
    dlg->refreshStored();
    if (!unapplied)
        lockSystemParameter(*dlg, dlg->memberName());
    return true;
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
    // Unlike refreshMemberProperties, this refills the boxes even when edits are pending.
    dlg->open(aoi, name);
    lockSystemParameter(*dlg, name);
    dlg->show();
    return true;
}

} // namespace varnholt
