#include "simulator/editing/editor/palette.h"
#include "simulator/ladder/instructionset/mnemonics.h"

#include "simulator/ladder/model/rungtext.h"
#include "simulator/state/simulator.h"

#include <algorithm>

namespace varnholt::editor {

namespace {
QStringList keys(const char *list)
{
    return QString::fromLatin1(list).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
} // namespace

const std::vector<PaletteTab> &paletteTabs()
{
    // Favorites shows "OTU" before "OTL", Bit the other way round: students
    // have learnt the buttons where they stand.
    static const std::vector<PaletteTab> tabs{
        {"Favorites", keys("XIC XIO OTE OTU OTL")},
        {kAddOnTab, {}},
        {"Alarms", keys("ALMD ALMA")},
        {"Bit", keys("XIC XIO OTE OTL OTU ONS OSR OSF")},
        {"Timer/Counter", keys("TON TOF RTO CTU CTD RES")},
        {"Input/Output", keys("MSG GSV SSV IOT")},
        {"Compare", keys("CMP LIM MEQ EQU NEQ LES GRT LEQ GEQ")},
        {"Compute/Math", keys("CPT ADD SUB MUL DIV MOD SQR NEG ABS")},
        {"Move/Logical", keys("MOV MVM AND OR XOR NOT SWPB CLR BTD")},
        {"File/Misc.", keys("FAL FSC COP FLL AVE SRT STD SIZE CPS")},
        {"File/Shift", keys("BSL BSR FFL FFU LFL LFU")},
        {"Sequencer", keys("SQI SQO SQL")},
        {"Equipment Phase", keys("PSC PFL PCMD PCLF PXRQ PPD PRNP PATT PDET POVR")},
        {"Program Control", keys("JMP LBL JXR JSR RET SBR TND MCR UID UIE SFR SFP EVENT EOT AFI NOP")},
        {"For/Break", keys("FOR BRK")},
        {"Special", keys("FBC DDT DTR PID")},
        {"Trig Functions", keys("SIN COS TAN ASN ACS ATN")},
        {"Advanced Math", keys("LN LOG XPY")},
        {"Math Conversions", keys("DEG RAD TOD FRD TRN")},
        {"Motion State", keys("MSO MSF MASD MASR MDO MDF MAFR")},
        {"Motion Move", keys("MAS MAH MAJ MAM MAG MCD MRP MCCP MCSV MAPC MATC")},
        {"Motion Group", keys("MGS MGSD MGSR MGSP")},
        {"Motion Event", keys("MAW MDW MAR MDR MAOC MDOC")},
        {"Motion Config", keys("MAAT MRAT MAHD MRHD")},
        {"Motion Coordinated", keys("MCS MCLM MCCM MCCD MCSD MCT MCTP MCSR")},
        {"ASCII Serial Port", keys("AWT AWA ARD ARL ABL ACB AHL ACL")},
        {"ASCII String", keys("FIND INSERT CONCAT MID DELETE")},
        {"ASCII Conversion", keys("DTOS STOD RTOS STOR UPPER LOWER")},
        {"Debug", keys("BPT TPT")},
    };
    return tabs;
}

QString paletteTabToolTip(const QString &caption)
{
    return QStringLiteral("Element Group: ") + caption;
}

QString paletteToolTip(const QString &key)
{
    if (key == QLatin1String("BPT"))
        return QStringLiteral("Breakpoint");
    if (key == QLatin1String("TPT"))
        return QStringLiteral("TracePoint");
    return key;
}

std::optional<std::vector<PaletteButton>> paletteButtons(const QString &caption, const QStringList &aoiNames,
                                                         bool branchSelected)
{
    const auto &tabs = paletteTabs();
    const auto tab = std::find_if(tabs.begin(), tabs.end(), [&](const PaletteTab &t) { return t.caption == caption; });
    if (tab == tabs.end())
        return std::nullopt;
    const auto button = [](const QString &key) { return PaletteButton{key, key, paletteToolTip(key), false, true}; };
    std::vector<PaletteButton> out{button(QStringLiteral("Rung")), button(QStringLiteral("Branch")),
                                   button(kBranchLevelKey)};
    out.back().enabled = branchSelected;
    const bool addOn = tab->caption == kAddOnTab;
    if (!addOn)
        out.push_back(PaletteButton{QString(), QString(), QString(), true, true});
    for (const QString &key : addOn ? aoiNames : tab->keys)
        out.push_back(button(key));
    return out;
}

QStringList addOnNames(const TypeTables &types)
{
    QStringList names;
    for (std::size_t i = 1; i < types.AOIDefns.size(); ++i)
        if (!types.AOIDefns[i][defnfield::Name].isEmpty())
            names << types.AOIDefns[i][defnfield::Name];
    return names;
}

bool branchSelected(const Simulator &sim)
{
    const LadderState &lad = sim.Routines;
    if (lad.RungSel < 0 || lad.InstrSel < 1)
        return false;
    const QString cmd = elementMnemonic(lad.LADS.cell(lad.ProgNo, lad.RoutNo, lad.RungSel, lad.InstrSel));
    return hasTrait(cmd, MnemonicTrait::BranchMark);
}

QStringList paletteImageKeys()
{
    QStringList out{QStringLiteral("Rung"), QStringLiteral("Branch"), kBranchLevelKey};
    for (const PaletteTab &tab : paletteTabs())
        for (const QString &key : tab.keys)
            if (!out.contains(key))
                out << key;
    return out;
}

} // namespace varnholt::editor
