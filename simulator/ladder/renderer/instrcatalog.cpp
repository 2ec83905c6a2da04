/*
 * Holds what is known of each instruction by name: captions, operand count, value lines, height,
 * width and the drawer that paints it. OperandCaptions is the entry for a split element: it sets
 * the captions and operand count, sizes the operand arrays and calls BuildParamSlots, which lists
 * the box lines that InstrBoxHeight then counts. Built-ins come from kCatalog, while JSR, SBR, RET
 * and Add-On Instructions are worked out from their operands or the project's type tables. Width,
 * value lines and drawer are kept in separate lists of names, so a new instruction has to be
 * entered in several places.
 */
#include "simulator/ladder/renderer/instrcatalog.h"
#include "simulator/ladder/instructionset/mnemonics.h"

#include "platform/text/numbertext.h"
#include "simulator/tags/valuetext/flagtext.h"

#include <QHash>
#include <QStringList>

#include <array>

namespace varnholt::ladder {

namespace {

// Bit n - 1 stands for operand n, so V(1) | V(3) is 5. Operands count from 1, and 0 would shift by
// a negative amount, so callers check the range first.
constexpr unsigned V(int n) { return 1u << (n - 1); }

// One built-in instruction of the catalogue. Captions are separated by "|".
struct CatalogRow {
    const char *mnemonic;
    const char *longName;
    // There is one caption for each operand, in order. A missing one leaves that operand's caption
    // empty.
    const char *captions;
    // The operands the box has, whatever the rung's text holds. SplitInstr cuts the text into this
    // many.
    int parCount;
    // The operands that get a second line below them for their value, as bits made by V.
    unsigned valueLines;
    // Many rows come to 11 plus 13 for each line: MOV has two operands and two values, so 11 + 52
    // = 63. Others do not, such as CMP with 37 for one line, so the height is stored and not
    // worked out.
    int height;
    // Says that the box has status outputs on its side, for which AddBallsWidth adds width.
    bool statusOutputs;
};

// clang-format off
const CatalogRow kCatalog[] = {
    {"END", "", "", 1, 0, 10, false},
    {"NOP", "", "", 0, 0, 10, false},
    {"AFI", "", "", 0, 0, 10, false},
    {"OTE", "", "", 1, 0, 10, false},
    {"OTL", "", "", 1, 0, 10, false},
    {"OTU", "", "", 1, 0, 10, false},
    {"RES", "", "", 1, 0, 10, false},
    {"JMP", "", "", 1, 0, 10, false},
    {"MCR", "", "", 0, 0, 15, false},
    {"TND", "", "", 0, 0, 15, false},
    {"XIC", "", "", 1, 0, 10, false},
    {"XIO", "", "", 1, 0, 10, false},
    {"ONS", "", "", 1, 0, 10, false},
    {"LBL", "", "", 1, 0, 10, false},
    {"CTU", "Count Up", "Counter|Preset|Accum", 3, 0, 50, true},
    {"CTD", "Count Down", "Counter|Preset|Accum", 3, 0, 50, true},
    {"TON", "Timer On Delay", "Timer|Preset|Accum", 3, 0, 50, true},
    {"RTO", "Retentive Timer On", "Timer|Preset|Accum", 3, 0, 50, true},
    {"TOF", "Timer Off Delay", "Timer|Preset|Accum", 3, 0, 50, true},
    {"CLR", "Clear", "Dest", 1, V(1), 37, false},
    {"CMP", "Compare", "Expression", 1, 0, 37, false},
    {"TOD", "To BCD", "Source|Dest", 2, V(1) | V(2), 63, false},
    {"FRD", "From BCD", "Source|Dest", 2, V(1) | V(2), 63, false},
    {"TRN", "Truncate", "Source|Dest", 2, V(1) | V(2), 63, false},
    {"SIN", "Sine", "Source|Dest", 2, V(1) | V(2), 63, false},
    {"COS", "Cosine", "Source|Dest", 2, V(1) | V(2), 63, false},
    {"TAN", "Tangent", "Source|Dest", 2, V(1) | V(2), 63, false},
    {"ASN", "Arc Sine", "Source|Dest", 2, V(1) | V(2), 63, false},
    {"ACS", "Arc Cosine", "Source|Dest", 2, V(1) | V(2), 63, false},
    {"ATN", "Arc Tangent", "Source|Dest", 2, V(1) | V(2), 63, false},
    {"LN", "Natural Log", "Source|Dest", 2, V(1) | V(2), 63, false},
    {"LOG", "Log Base 10", "Source|Dest", 2, V(1) | V(2), 63, false},
    {"XPY", "X To Power Of Y", "Source X|Source Y|Dest", 3, V(1) | V(2) | V(3), 89, false},
    {"SWPB", "Swap Byte", "Source|Order Mode|Dest", 3, V(1) | V(3), 93, false},
    {"MOV", "Move", "Source|Dest", 2, V(1) | V(2), 63, false},
    {"SQR", "Square Root", "Source|Dest", 2, V(1) | V(2), 63, false},
    {"LES", "Less Than (A<B)", "Source A|Source B", 2, V(1) | V(2), 63, false},
    {"LEQ", "Less Than Or Eql (A<=B)", "Source A|Source B", 2, V(1) | V(2), 63, false},
    {"GRT", "Greater Than (A>B)", "Source A|Source B", 2, V(1) | V(2), 63, false},
    {"GEQ", "Grtr Than Or Eql (A>=B)", "Source A|Source B", 2, V(1) | V(2), 63, false},
    {"MEQ", "Masked Equal", "Source|Mask|Compare", 3, V(1) | V(2) | V(3), 89, false},
    {"EQU", "Equal", "Source A|Source B", 2, V(1) | V(2), 63, false},
    {"NEQ", "Not Equal", "Source A|Source B", 2, V(1) | V(2), 63, false},
    {"LIM", "Limit Test", "Low Limit|Test|High Limit", 3, V(1) | V(2) | V(3), 89, false},
    {"ADD", "ADD", "Source A|Source B|Dest", 3, V(1) | V(2) | V(3), 89, false},
    {"SUB", "Subtract", "Source A|Source B|Dest", 3, V(1) | V(2) | V(3), 89, false},
    {"MUL", "Multiply", "Source A|Source B|Dest", 3, V(1) | V(2) | V(3), 89, false},
    {"MOD", "Modulo", "Source A|Source B|Dest", 3, V(1) | V(2) | V(3), 89, false},
    {"XOR", "Bitwise Exclusive OR", "Source A|Source B|Dest", 3, V(1) | V(2) | V(3), 89, false},
    {"OR", "Bitwise Inclusive OR", "Source A|Source B|Dest", 3, V(1) | V(2) | V(3), 89, false},
    {"AND", "Bitwise AND", "Source A|Source B|Dest", 3, V(1) | V(2) | V(3), 89, false},
    {"NOT", "Bitwise NOT", "Source|Dest", 2, V(1) | V(2), 63, false},
    {"DIV", "Divide", "Source A|Source B|Dest", 3, V(1) | V(2) | V(3), 89, false},
    {"NEG", "Negate", "Source|Dest", 2, V(1) | V(2), 63, false},
    {"DEG", "Radians To Degrees", "Source|Dest", 2, V(1) | V(2), 63, false},
    {"RAD", "Degrees To Radians", "Source|Dest", 2, V(1) | V(2), 63, false},
    {"ABS", "Absolute Value", "Source|Dest", 2, V(1) | V(2), 63, false},
    {"CPT", "Compute", "Dest|Expression", 2, V(1), 50, false},
    {"FOR", "For", "Routine Name|Index|Initial Value|Terminal Value|Step Size", 5, V(2), 89, false},
    {"SIZE", "Size in Elements", "Source|Dim. To Vary|Size", 3, V(1) | V(3), 76, false},
    {"MVM", "Masked Move", "Source|Mask|Dest", 3, V(1) | V(2) | V(3), 89, false},
    {"DTR", "Data Transition", "Source|Mask|Reference", 3, V(1) | V(2) | V(3), 89, false},
    {"COP", "Copy File", "Source|Dest|Length", 3, 0, 50, false},
    {"CPS", "Synchronous Copy File", "Source|Dest|Length", 3, 0, 50, false},
    {"GSV", "Get System Value", "Class Name|Instance Name|Attribute Name|Dest", 4, V(4), 76, false},
    {"SSV", "Set System Value", "Class Name|Instance Name|Attribute Name|Source", 4, V(4), 76, false},
    {"SQI", "Sequencer Input", "Array|Mask|Source|Control|Length|Position", 6, 0, 89, false},
    {"DTOS", "DINT To String", "Source|Dest", 2, V(1) | V(2), 63, false},
    {"PID", "PID", "Control Block|Process Variable|Control Variable|Control Block Length|               Setup Screen", 5, 0, 80, false},
    {"PCM", "Equipment Phase Command", "Phase Name|Command|Result", 3, 0, 50, false},
    {"MAM", "Motion Axis Move", "Axis|Motion Control|Move Type|Position|Speed|Speed Units|More >>", 7, 0, 102, false},
    {"MCL", "Motion Coordinated Linear Move", "Coordinate System|Motion Control|Move Type|Position|Speed|Speed Units|More >>", 7, 0, 102, false},
    {"MSF", "Motion Servo Off", "Axis|Motion Control", 2, 0, 37, false},
    {"MAS", "Motion Axis Stop", "Axis|Motion Control|Stop Type|Change Decel|Decel Rate|Decel Units|More >>", 7, 0, 102, false},
    {"MAF", "Motion Axis Fault Reset", "Axis|Motion Control", 2, 0, 37, false},
    {"MAH", "Motion Axis Home", "Axis|Motion Control", 2, 0, 37, false},
    {"MAJ", "Motion Axis Jog", "Axis|Motion Control|Direction|Speed|Speed Units|Accel Rate|More >>", 7, 0, 102, false},
    {"BTD", "Bit Field Distribute", "Source|Source Bit|Dest|Dest Bit|Length", 5, V(1) | V(3), 102, false},
    {"FAL", "File Arith/Logical", "Control|Length|Position|Mode|Dest|Expression", 6, 0, 102, false},
    {"FLL", "Fill File", "Source|Dest|Length", 3, 0, 50, false},
    {"IOT", "Immediate Output", "Update Tag", 1, 0, 24, false},
    {"MSG", "Message", "Message Control", 1, 0, 63, true},
    {"MSO", "Motion Servo On", "Axis|Motion Control", 2, 0, 63, true},
    {"MRP", "Motion Redefine Position", "Axis|Motion Control|Type|Position Select|Position", 5, V(5), 89, true},
    {"SQO", "Sequencer Output", "Array|Mask|Dest|Control|Length|Position", 6, 0, 89, true},
    {"SQL", "Sequencer Load", "Array|Source|Control|Length|Position", 5, 0, 76, true},
    {"SQC", "Sequencer Compare", "File|Mask|Source|Control|Length|Position", 6, 0, 89, true},
    {"AVE", "Average File", "Array|Dim. to vary|Dest|Control|Length|Position", 6, V(3), 102, true},
    {"STD", "Standard Deviation", "Array|Dim. to vary|Dest|Control|Length|Position", 6, V(3), 102, true},
    {"SRT", "Sort File", "Array|Dim. to vary|Control|Length|Position", 5, 0, 76, true},
    {"FFL", "FIFO Load", "Source|FIFO|Control|Length|Position", 5, 0, 76, true},
    {"FFU", "FIFO Unload", "FIFO|Dest|Control|Length|Position", 5, 0, 76, true},
    {"LFL", "LIFO Load", "Source|LIFO|Control|Length|Position", 5, 0, 76, true},
    {"LFU", "LIFO Unload", "LIFO|Dest|Control|Length|Position", 5, 0, 76, true},
    {"BSL", "Bit Shift Left", "Array|Control|Source Bit|Length", 4, 0, 63, true},
    {"BSR", "Bit Shift Right", "Array|Control|Source Bit|Length", 4, 0, 63, true},
    {"OSR", "One Shot Rising", "Storage Bit|Output Bit", 2, 0, 37, true},
    {"OSF", "One Shot Falling", "Storage Bit|Output Bit", 2, 0, 37, true},
    {"FSC", "File Search/Compare", "Control|Length|Position|Mode|Expression", 5, 0, 76, true},
};
// clang-format on

const CatalogRow *findRow(const QString &cmd)
{
    // Built on the first call and kept. The pointers stay valid because kCatalog lives as long as
    // the program. The lookup goes by the canonical name, so a short spelling finds the same row,
    // and nullptr means the name is not a catalogued built-in.
    static const QHash<QString, const CatalogRow *> index = [] {
        QHash<QString, const CatalogRow *> h;
        for (const auto &row : kCatalog)
            h.insert(QString::fromLatin1(row.mnemonic), &row);
        return h;
    }();
    return index.value(canonicalMnemonic(cmd), nullptr);
}

bool isCall(const QString &cmd)
{
    return hasTrait(cmd, MnemonicTrait::Subroutine);
}

bool inList(const QString &text, std::initializer_list<const char *> list)
{
    for (const char *m : list)
        if (text == QLatin1String(m))
            return true;
    return false;
}

// The first Add-On Instruction definition named cmd; 0 when none.
std::size_t aoiRow(const TypeTables &types, const QString &cmd)
{
    // Row 0 is skipped, which leaves 0 free to mean "not found" and lets callers use the result as
    // a condition. With two definitions of one name the first is used.
    for (std::size_t i = 1; i < types.AOIDefns.size(); ++i)
        if (types.AOIDefns[i][defnfield::Name] == cmd)
            return i;
    return 0;
}

// The one reading of a yes/no field; a text that is neither counts as not
// required, so one odd field never cuts the box.
bool readsRequired(const QString &field) { return isFlagSet(field); }

// Entry 0 of each list belongs to the instruction itself, so there is one entry more than
// operands, and one even when ParCount is 0 or negative. operandsToo is false for calls, whose
// Param the split has filled already and which would be lost here.
void resizeOperandState(CurrentInstruction &ci, bool operandsToo)
{
    const auto n = std::size_t(std::max(ci.ParCount, 0) + 1);
    if (operandsToo) {
        ci.Param.assign(n, QStringLiteral("?"));
        ci.Param[0].clear();
    }
    ci.HoldPVal.assign(n, QStringLiteral("??"));
    ci.HoldPVal[0].clear();
    ci.ParWidths.assign(n, 0);
    ci.ValWidths.assign(n, 0);
    ci.ShowParVal.assign(n, false);
}

// Gives keys such as "Param(2)" or "HoldPVal(2)". ReturnParam builds the same texts to find its
// way back, so the form has to stay the same for both.
QString slotKey(const char *kind, int n)
{
    return QString::fromLatin1(kind) + QLatin1Char('(') + QString::number(n) + QLatin1Char(')');
}

} // namespace

bool IsItBox(const QString &inst)
{
    // The palette's rung and branch items are no boxes either.
    return !hasTrait(inst, MnemonicTrait::Glyph) && !inList(inst, {"Rung", "Branch", "Branch Level"});
}

// Goes by the trait of the mnemonic, whereas AddBallsWidth and catalogueHasStatusOutputs go by the
// catalogue row. An instruction with status outputs has to be marked in both.
bool HasBalls(const QString &cmd)
{
    return hasTrait(cmd, MnemonicTrait::StatusOutputs);
}

// The lists are tried in order and the first hit counts. Glyph widths include the wire on both
// sides, so with widthSepn 10 an XIC is 40 wide. Box widths are fixed and take no account of
// widthSepn.
int WidthInstr(const QString &cmd, int widthSepn, const TypeTables &types)
{
    const QString key = canonicalMnemonic(cmd);
    struct Glyph {
        const char *m;
        int extra;
    };
    // The extra is the glyph's own width. paintElemState takes the two separations off again to
    // get it, so both have to use the same separation.
    static const Glyph glyphs[] = {{"OTL", 13}, {"OTU", 14}, {"OTE", 16}, {"XIO", 18}, {"XIC", 20},
                                   {"LBL", 24}, {"JMP", 26}, {"NOP", 27}, {"AFI", 27}, {"RES", 27},
                                   {"ONS", 28}, {"TND", 28}, {"MCR", 29}};
    for (const auto &g : glyphs)
        if (cmd == QLatin1String(g.m))
            return 2 * widthSepn + g.extra;
    struct Fixed {
        int width;
        std::initializer_list<const char *> names;
    };
    // END and ZQH have width 0 and take no room along the rung.
    static const Fixed fixed[] = {
        {0, {"END", "ZQH"}},
        {40, {"Branch Level"}},
        {45, {"Branch"}},
        {121, {"JSR", "CLR", "CMP", "SBR", "TOD", "FRD", "TRN", "EQU", "NEQ", "SIN", "COS", "TAN", "ASN", "ACS",
               "ATN", "LN", "LOG", "XPY", "MOV", "MAM", "MSF", "MAS", "MAH", "MAJ", "COP", "FLL", "IOT", "BTD",
               "FAL", "DTOS", "SQR", "LES", "MEQ", "LIM", "DEG", "RAD", "ABS", "CPT", "FOR", "SIZE"}},
        {122, {"NEG"}},
        {127, {"MVM", "DTR"}},
        {131, {"RET", "SWPB"}},
        {133, {"ADD", "SUB", "MUL", "MOD", "XOR", "OR", "AND", "NOT", "DIV"}},
        {141, {"SQL", "AVE", "SRT", "MAF", "CPS", "GRT"}},
        {143, {"CTU", "CTD", "TON", "RTO", "TOF"}},
        {146, {"PCM", "BSR"}},
        {151, {"SQO", "MSG", "FFL", "FFU", "LFL", "LFU", "BSL"}},
        {153, {"OSR", "OSF"}},
        {161, {"SQC", "SQI", "STD", "MSO", "LEQ", "GEQ"}},
        {164, {"PID"}},
        {170, {"GSV", "SSV"}},
    };
    for (const auto &f : fixed)
        if (inList(key, f.names))
            return f.width;
    if (inList(key, {"FSC", "MCL", "MRP"}))
        return 181;
    // An Add-On Instruction's width comes only after every built-in row, so
    // one named like a built-in keeps the built-in's width.
    if (aoiRow(types, cmd) != 0)
        return 180;
    // Reached by a name that is in none of the lists and is no Add-On Instruction.
    return 111;
}

// Answers for built-ins only, and an Add-On Instruction gets false for each operand. The rows
// repeat the value lines of kCatalog and drawerFor, and nothing compares them at run time, so a
// changed value line has to be changed in all three.
bool ValueVisible(const QString &cmd, int parNo)
{
    struct Rows {
        unsigned rows;
        std::initializer_list<const char *> names;
    };
    static const Rows table[] = {
        {V(1), {"CLR", "CPT"}},
        {V(2), {"FOR"}},
        {V(3), {"AVE", "STD"}},
        {V(4), {"GSV", "SSV"}},
        {V(5), {"MRP"}},
        {V(1) | V(3), {"SWPB", "SIZE", "BTD"}},
        {V(1) | V(2), {"TOD", "FRD", "TRN", "SIN", "COS", "TAN", "ASN", "ACS", "ATN", "LN", "LOG", "MOV", "SQR",
                       "LES", "LEQ", "GRT", "GEQ", "EQU", "NEQ", "NOT", "NEG", "DEG", "RAD", "ABS", "DTOS"}},
        {V(1) | V(2) | V(3),
         {"XPY", "MEQ", "LIM", "ADD", "SUB", "MUL", "MOD", "XOR", "OR", "AND", "DIV", "MVM", "DTR"}},
    };
    // Checked before V is called, since a shift by a negative amount or past the width of the type
    // is undefined.
    if (parNo < 1 || parNo > 31)
        return false;
    const QString key = canonicalMnemonic(cmd);
    for (const auto &t : table)
        if (inList(key, t.names))
            return (t.rows & V(parNo)) != 0;
    return false;
}

// Takes the name between "AOI_" and the last underscore, so underscores within the name are kept:
// "AOI_My_Valve_Logic" gives "My_Valve".
QString AOIOfRoutine(const QString &routineName)
{
    if (!routineName.startsWith(QLatin1String("AOI_")))
        return QString();
    const qsizetype last = routineName.lastIndexOf(QLatin1Char('_'));
    // In "AOI_Valve" the last underscore is the one of the prefix, at 3, and in "AOI__X" it is at
    // 4 with no name before it. Both give an empty text, which callers read as "not an Add-On
    // Instruction routine".
    return last > 4 ? routineName.mid(4, last - 4) : QString();
}

// A built-in is settled by the table alone, whatever the routine. The type tables are consulted
// only for a name the table does not list, and only while latestRout belongs to an Add-On
// Instruction.
bool LookUpHasLine(const QString &cmd, int parNo, const TypeTables &types, const QString &latestRout)
{
    struct Rows {
        unsigned rows;
        std::initializer_list<const char *> names;
    };
    static const Rows table[] = {
        {V(1), {"CLR", "CPT"}},
        {V(3), {"AVE", "STD"}},
        {V(4), {"GSV", "SSV"}},
        {V(5), {"MRP"}},
        {V(1) | V(3), {"SWPB"}},
        {V(1) | V(2), {"TOD", "FRD", "TRN", "EQU", "NEQ", "SIN", "COS", "TAN", "ASN", "ACS", "ATN", "LN", "LOG",
                       "MOV", "SQR", "LES", "LEQ", "GRT", "GEQ", "NEG", "DEG", "RAD", "ABS"}},
        {V(1) | V(2) | V(3), {"XPY", "MEQ", "LIM", "ADD", "SUB", "MUL", "DIV", "MVM", "DTR"}},
    };
    const QString key = canonicalMnemonic(cmd);
    for (const auto &t : table)
        if (inList(key, t.names))
            return parNo >= 1 && parNo <= 31 && (t.rows & V(parNo)) != 0;
    // An Add-On Instruction call, inside an Add-On Instruction routine only.
    if (AOIOfRoutine(latestRout).isEmpty())
        return false;
    // parNo counts the visible parameters of this instruction only. If its rows are visible,
    // hidden, visible, then parNo 2 means the third row. A number beyond the last visible one ends
    // in false.
    int counted = 0;
    for (std::size_t i = 1; i < types.AOIPars.size(); ++i) {
        const auto &row = types.AOIPars[i];
        if (row[parfield::Owner] != cmd || row[parfield::Visible] != QLatin1String("true"))
            continue;
        if (++counted == parNo)
            return row[parfield::Usage] != QLatin1String("InOut") && row[parfield::Required] == QLatin1String("false");
    }
    return false;
}

bool IsInputMnemonic(const QString &cmd)
{
    return hasTrait(cmd, MnemonicTrait::ConditionsRung);
}

// The names are tried from top to bottom, so a built-in wins over an Add-On Instruction of the
// same name, as it does in WidthInstr. For an Add-On Instruction valueLines is not set here: its
// value lines depend on its parameters, and BuildParamSlots marks them in ShowParVal.
DrawerChoice drawerFor(const QString &mnemonic, const TypeTables &types)
{
    // A project file's short spelling ("SIZ") is drawn as the instruction it
    // names; an Add-On Instruction is found by the name as written.
    const QString cmd = canonicalMnemonic(mnemonic);
    DrawerChoice c;
    // Fills in a box with status outputs. An empty third text means that the instruction has only
    // two, as with TON, which shows (EN) and (DN).
    auto status = [&c](const char *b1, const char *b2, const char *b3, unsigned lines) {
        c.kind = DrawerKind::StatusBox;
        c.balls[0] = b1;
        c.balls[1] = b2;
        c.balls[2] = b3;
        c.valueLines = lines;
    };
    if (inList(cmd, {"TON", "RTO", "TOF", "SQL", "SRT", "SQO", "BSL", "BSR"}))
        status("(EN)", "(DN)", "", 0);
    else if (inList(cmd, {"FSC", "MSO", "MSG"}))
        status("(EN)", "(DN)", "(ER)", 0);
    else if (cmd == QLatin1String("CTU"))
        status("(CU)", "(DN)", "", 0);
    else if (cmd == QLatin1String("CTD"))
        status("(CD)", "(DN)", "", 0);
    else if (cmd == QLatin1String("SQC"))
        status("(EN)", "(DN)", "(FD)", 0);
    else if (inList(cmd, {"AVE", "STD"}))
        status("(EN)", "(DN)", "(ER)", V(3));
    else if (cmd == QLatin1String("MRP"))
        status("(EN)", "(DN)", "(ER)", V(5));
    else if (inList(cmd, {"FFL", "FFU", "LFL", "LFU"}))
        status("(EN)", "(DN)", "(EM)", 0);
    else if (inList(cmd, {"OSR", "OSF"}))
        status("(OB)", "(SB)", "", 0);
    else if (inList(cmd, {"JSR", "CMP", "SBR", "RET", "SQI", "PID", "PCM", "MAM", "MCL", "MSF", "MAS", "MAF",
                          "MAH", "MAJ", "FLL", "IOT", "FAL", "COP", "CPS"}))
        c.kind = DrawerKind::PlainBox;
    else if (inList(cmd, {"CLR", "CPT"}))
        c = {DrawerKind::PlainBox, {"", "", ""}, V(1)};
    else if (inList(cmd, {"TOD", "FRD", "TRN", "EQU", "NEQ", "SIN", "COS", "TAN", "ASN", "ACS", "ATN", "LN", "LOG",
                          "DTOS", "SQR", "LES", "LEQ", "GRT", "GEQ", "NOT", "NEG", "DEG", "RAD", "ABS", "MOV"}))
        c = {DrawerKind::PlainBox, {"", "", ""}, V(1) | V(2)};
    else if (inList(cmd, {"XPY", "MEQ", "LIM", "ADD", "SUB", "MUL", "DIV", "MOD", "XOR", "OR", "AND", "MVM", "DTR"}))
        c = {DrawerKind::PlainBox, {"", "", ""}, V(1) | V(2) | V(3)};
    else if (inList(cmd, {"SWPB", "BTD", "SIZE"}))
        c = {DrawerKind::PlainBox, {"", "", ""}, V(1) | V(3)};
    else if (cmd == QLatin1String("FOR"))
        c = {DrawerKind::PlainBox, {"", "", ""}, V(2)};
    else if (inList(cmd, {"GSV", "SSV"}))
        c = {DrawerKind::PlainBox, {"", "", ""}, V(4)};
    else if (cmd == QLatin1String("ZQH"))
        c.kind = DrawerKind::Empty;
    else if (cmd == QLatin1String("END"))
        c.kind = DrawerKind::End;
    else if (inList(cmd, {"AFI", "NOP", "XIC", "XIO", "ONS", "LBL", "OTE", "OTL", "OTU", "MCR", "TND", "RES", "JMP"}))
        c.kind = DrawerKind::Glyph;
    else if (aoiRow(types, mnemonic) != 0)
        c.kind = DrawerKind::AOIBox;
    else
        c.kind = DrawerKind::Unknown;
    return c;
}

// ParCount goes both ways here. For JSR, SBR and RET the caller has set it from the text and it is
// only read, while for the others it is set here. Caption 0 is the title of the box and caption n
// belongs to operand n.
void OperandCaptions(CurrentInstruction &ci, const TypeTables &types)
{
    const QString &cmd = ci.CurCmd;
    auto &caps = ci.InstrCaptions;
    if (const CatalogRow *row = findRow(cmd)) {
        ci.ParCount = row->parCount;
        // One entry more than operands, for the title. An instruction without operands gets the
        // title only, and its caption text is not split.
        caps.assign(std::size_t(row->parCount + 1), QString());
        caps[0] = QString::fromLatin1(row->longName);
        if (row->parCount > 0) {
            const QStringList parts = QString::fromLatin1(row->captions).split(QLatin1Char('|'));
            for (int n = 1; n <= row->parCount && n <= parts.size(); ++n)
                caps[std::size_t(n)] = parts[n - 1];
        }
    } else if (cmd == QLatin1String("JSR")) {
        caps = {QStringLiteral("Jump To Subroutine"), QStringLiteral("Routine Name")};
        if (ci.ParCount > 1) {
            // The number of inputs is the last operand, where SplitInstr puts it. The index is
            // held within Param, which may be shorter than ParCount says.
            const int last = std::min<int>(ci.ParCount, int(ci.Param.size()) - 1);
            const auto k = platform::text::readPlainNumber(last >= 0 ? ci.Param[std::size_t(last)] : QString());
            // A number that cannot be read counts as 0, and then the operands between name and
            // number are all captioned as return values.
            const int inputs = k ? int(*k) : 0;
            // Operand 1 is the routine name, so inputs start at 2. With the operands Sub, A, B, R,
            // 2 the captions for A and B are "Input Par", R gets "Return Par" and the closing 2
            // gets an empty one.
            int i = 2;
            for (; i <= inputs + 1; ++i)
                caps.push_back(QStringLiteral("Input Par"));
            for (; i <= ci.ParCount - 1; ++i)
                caps.push_back(QStringLiteral("Return Par"));
            caps.push_back(QString());
        }
    } else if (cmd == QLatin1String("SBR") || cmd == QLatin1String("RET")) {
        const bool sbr = cmd == QLatin1String("SBR");
        caps = {sbr ? QStringLiteral("Subroutine") : QStringLiteral("Return from Subroutine")};
        for (int i = 1; i <= ci.ParCount; ++i)
            caps.push_back(sbr ? QStringLiteral("Input Par") : QStringLiteral("Return Par"));
    } else if (const std::size_t d = aoiRow(types, cmd)) {
        // Operand 1 is the instance tag, captioned with the name of the instruction, and each
        // visible parameter adds one. A definition with three visible parameters therefore has
        // ParCount 4.
        ci.ParCount = 1;
        caps = {types.AOIDefns[d][defnfield::Description], cmd};
        for (std::size_t i = 1; i < types.AOIPars.size(); ++i) {
            const auto &row = types.AOIPars[i];
            if (row[parfield::Owner] == cmd && row[parfield::Visible] == QLatin1String("true")) {
                caps.push_back(row[parfield::Name]);
                ++ci.ParCount;
            }
        }
    } else {
        // An unknown name is treated as having one operand, with neither title nor caption.
        ci.ParCount = 1;
        caps = {QString(), QString()};
    }
    // This has to come before BuildParamSlots, which sets entries of ShowParVal that the resize
    // would clear again.
    resizeOperandState(ci, !isCall(cmd));
    BuildParamSlots(ci, types);
}

// Lists the lines of the box from top to bottom as keys, with an unused entry 0 so that line n is
// entry n. MOV gives Param(1), HoldPVal(1), Param(2), HoldPVal(2). Each value line follows its
// operand directly.
void BuildParamSlots(CurrentInstruction &ci, const TypeTables &types)
{
    const QString &cmd = ci.CurCmd;
    std::vector<QString> lines{QString()};
    if (const CatalogRow *row = findRow(cmd)) {
        for (int n = 1; n <= row->parCount; ++n) {
            // The order mode of SWPB gets a key of its own, which ReturnParam resolves to operand
            // 2.
            if (canonicalMnemonic(cmd) == QLatin1String("SWPB") && n == 2)
                lines.push_back(QStringLiteral("SWPParam(2)"));
            else
                lines.push_back(slotKey("Param", n));
            if (row->valueLines & V(n))
                lines.push_back(slotKey("HoldPVal", n));
        }
    } else if (cmd == QLatin1String("JSR")) {
        lines.push_back(slotKey("Param", 1));
        // Stops one before ParCount, as the last operand is the number of inputs and gets no line
        // in the box.
        for (int i = 2; i <= ci.ParCount - 1; ++i)
            lines.push_back(slotKey("Param", i));
    } else if (isCall(cmd)) {
        for (int i = 1; i <= ci.ParCount; ++i)
            lines.push_back(slotKey("Param", i));
    } else if (aoiRow(types, cmd) != 0) {
        lines.push_back(slotKey("Param", 1));
        // Counted again from the type tables by the same test as in OperandCaptions, so both
        // arrive at the same number. The instance tag is 1 and the first visible parameter is 2.
        ci.ParCount = 1;
        for (std::size_t i = 1; i < types.AOIPars.size(); ++i) {
            const auto &row = types.AOIPars[i];
            if (row[parfield::Owner] != cmd || row[parfield::Visible] != QLatin1String("true"))
                continue;
            ++ci.ParCount;
            lines.push_back(slotKey("Param", ci.ParCount));
            // An InOut parameter never gets a value line, whether it is required or not.
            if (readsRequired(row[parfield::Required]) && row[parfield::Usage] != QLatin1String("InOut")) {
                lines.push_back(slotKey("HoldPVal", ci.ParCount));
                // ShowParVal is grown here if it is too short, so the write below stays inside the
                // list even when the arrays were not sized beforehand.
                if (std::size_t(ci.ParCount) >= ci.ShowParVal.size())
                    ci.ShowParVal.resize(std::size_t(ci.ParCount) + 1, false);
                ci.ShowParVal[std::size_t(ci.ParCount)] = true;
            }
        }
    } else {
        lines.push_back(slotKey("Param", 1));
    }
    ci.ParamSlots = std::move(lines);
    // Kept as long as ParamSlots, so one line number serves for both lists.
    ci.DragParam.assign(ci.ParamSlots.size(), QString());
}

// Uses ParCount and ParamSlots, so OperandCaptions has to have run for the same element. A JSR
// with five operands has four lines, as its number is not drawn: 24 + 13 * 3 = 63. A SBR with
// three comes to 50 and a RET with three to 54. An Add-On Instruction with four operands and two
// values has six lines and comes to 89.
void InstrBoxHeight(CurrentInstruction &ci)
{
    const QString &cmd = ci.CurCmd;
    if (const CatalogRow *row = findRow(cmd))
        ci.InstrHeight = row->height;
    else if (cmd == QLatin1String("JSR"))
        ci.InstrHeight = ci.ParCount <= 1 ? 24 : 24 + 13 * (ci.ParCount - 2);
    else if (cmd == QLatin1String("SBR"))
        ci.InstrHeight = ci.ParCount == 0 ? 24 : 11 + 13 * ci.ParCount;
    else if (cmd == QLatin1String("RET"))
        ci.InstrHeight = ci.ParCount == 0 ? 28 : 15 + 13 * ci.ParCount;
    else if (cmd == QLatin1String("ZQH"))
        ci.InstrHeight = 20;
    else if (cmd == QLatin1String("Branch") || cmd == QLatin1String("Branch Level"))
        ci.InstrHeight = 30;
    else if (ci.ParCount == 1)
        ci.InstrHeight = 24;
    else
        ci.InstrHeight = 11 + 13 * (int(ci.ParamSlots.size()) - 1);
}

// Adds to the width already there, so calling it twice for one element widens the box twice.
// InstrWidth has to be set anew before each call. Names outside the catalogue are left as they
// are.
void AddBallsWidth(CurrentInstruction &ci, int ballsWidth)
{
    const CatalogRow *row = findRow(ci.CurCmd);
    if (row && row->statusOutputs)
        ci.InstrWidth += ballsWidth;
}

// Turns a key from ParamSlots back into the text it stands for: "HoldPVal(2)" gives entry 2 of
// HoldPVal. The operand number is found by building the key for each n and comparing, and not by
// parsing. The number of lines serves as the upper limit for n. A key that matches nothing gives
// an empty text.
QString ReturnParam(const CurrentInstruction &ci, const QString &slotKeyText)
{
    QString result;
    const int lines = int(ci.ParamSlots.size()) - 1;
    // A list shorter than the line count gives an empty text instead of a read past its end. This
    // happens because value lines make more lines than there are operands.
    auto at = [](const std::vector<QString> &v, int n) { return n < int(v.size()) ? v[std::size_t(n)] : QString(); };
    for (int n = 1; n <= lines; ++n) {
        if (slotKeyText == slotKey("Param", n))
            result = at(ci.Param, n);
        else if (slotKeyText == QLatin1String("SWPParam(2)"))
            result = at(ci.Param, 2);
        else if (slotKeyText == slotKey("HoldPVal", n))
            result = at(ci.HoldPVal, n);
    }
    return result;
}

// Gives the names in table order. JSR, SBR, RET and the project's Add-On Instructions are not
// among them, as they have no row.
QStringList catalogueMnemonics()
{
    QStringList list;
    for (const auto &row : kCatalog)
        list << QString::fromLatin1(row.mnemonic);
    return list;
}

// 0 can mean either that the instruction shows no values or that the name has no row, so it cannot
// be used to test whether a name is known.
unsigned catalogueValueLines(const QString &cmd)
{
    const CatalogRow *row = findRow(cmd);
    return row ? row->valueLines : 0;
}

bool catalogueHasStatusOutputs(const QString &cmd)
{
    const CatalogRow *row = findRow(cmd);
    return row && row->statusOutputs;
}

} // namespace varnholt::ladder
