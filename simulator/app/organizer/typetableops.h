#pragma once
// The organizer's routine, data type and Add-On Instruction clipboards and
// deletions, over the project's tables (simulator/tags/typetables/tableops.h).

#include "simulator/app/organizer/nodecommands.h"

namespace varnholt {

class ProjectTypeTableOps : public TypeTableOps {
public:
    explicit ProjectTypeTableOps(Simulator &sim) : m_sim(sim) {}

    bool available() const override { return true; }
    void CopyProgAttrs(const QString &program, const QString &routine) override;
    // Pastes into program and renumbers the routine tables.
    [[nodiscard]] bool PasteProgAttrs(const QString &program) override;
    void CopyUDT(const QString &name) override;
    void DelFromUDTData(const QString &name) override;
    [[nodiscard]] bool PasteUDT() override;
    QString AOIClipName() const override;
    void CopyAOI(const QString &name) override;
    void DeleteAOI(const QString &name) override;
    void PasteAOI(const QString &newName) override;

private:
    Simulator &m_sim;
};

} // namespace varnholt
