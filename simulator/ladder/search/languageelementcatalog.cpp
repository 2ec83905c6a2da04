/*
 * Turns constant tables of ladder instructions into the strings and orders that a grouped and a
 * flat view show. The first call that needs the catalogue converts the raw entries into one
 * vector, which then stays unchanged; the group names, the flat order and the lookup are derived
 * from it, and the last two hand out pointers into it. Node texts are made separately: the
 * mnemonic picks a run of blanks from the table of its view, and name, blanks and description are
 * strung together. The derived lists are function-local statics, built on first use and kept until
 * the program ends.
 */
#include "simulator/ladder/search/languageelementcatalog.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <utility>

namespace varnholt {

namespace {

// One row of the built-in table, made of plain literals so that the array can be constexpr. The
// order of the rows carries meaning: the grouped view follows it, and the rows of one group must
// stand together because LanguageElementGroups compares a row only with the last name it stored.
struct Entry {
    // Repeated on each row of a group. The text has to match letter for letter, since a differing
    // spelling would start a new group.
    const char *group;
    // Also the key into kGroupedRuns and kFlatRuns, which are matched with case, so a spelling
    // changed here must be changed there too or the instruction falls back to the usual run.
    const char *mnemonic;
    const char *description;
};

// clang-format off
constexpr std::array kEntries = std::to_array<Entry>({
    {"Alarms", "ALMD", "Digital Alarm"},
    {"Alarms", "ALMA", "Analog Alarm"},
    {"Bit", "XIC", "Examine On"},
    {"Bit", "XIO", "Examine Off"},
    {"Bit", "OTE", "Output Energize"},
    {"Bit", "OTL", "Output Latch"},
    {"Bit", "OTU", "Output Unlatch"},
    {"Bit", "ONS", "One Shot"},
    {"Bit", "OSR", "One Shot Rising"},
    {"Bit", "OSF", "One Shot Falling"},
    {"Timer/Counter", "TON", "Timer On Delay"},
    {"Timer/Counter", "TOF", "Timer Off Delay"},
    {"Timer/Counter", "RTO", "Retentive Timer On"},
    {"Timer/Counter", "CTU", "Count Up"},
    {"Timer/Counter", "CTD", "Count Down"},
    {"Timer/Counter", "RES", "Reset"},
    {"Input/Output", "MSG", "Message"},
    {"Input/Output", "GSV", "Get System Value"},
    {"Input/Output", "SSV", "Set System Value"},
    {"Input/Output", "IOT", "Immediate Output"},
    {"Compare", "CMP", "Compare"},
    {"Compare", "LIM", "Limit Test (CIRC)"},
    {"Compare", "MEQ", "Mask Equal"},
    {"Compare", "EQU", "Equal"},
    {"Compare", "NEQ", "Not Equal"},
    {"Compare", "LES", "Less Than (A<B)"},
    {"Compare", "GRT", "Greater Than (A>B)"},
    {"Compare", "LEQ", "Less Than or Eql (A<=B)"},
    {"Compare", "GEQ", "Grtr Than or Eql (A>=B)"},
    {"Compute/Math", "CPT", "Compute"},
    {"Compute/Math", "ADD", "Add"},
    {"Compute/Math", "SUB", "Subtract"},
    {"Compute/Math", "MUL", "Multiply"},
    {"Compute/Math", "DIV", "Divide"},
    {"Compute/Math", "MOD", "Modulo"},
    {"Compute/Math", "SQR", "Square Root"},
    {"Compute/Math", "NEG", "Negate"},
    {"Compute/Math", "ABS", "Absolute Value"},
    {"Move/Logical", "MOV", "Move"},
    {"Move/Logical", "MVM", "Masked Move"},
    {"Move/Logical", "AND", "Bitwise AND"},
    {"Move/Logical", "OR", "Bitwise Inclusive OR"},
    {"Move/Logical", "XOR", "Bitwise Exclusive OR"},
    {"Move/Logical", "NOT", "Bitwise NOT"},
    {"Move/Logical", "SWPB", "Swap Byte"},
    {"Move/Logical", "CLR", "Clear"},
    {"Move/Logical", "BTD", "Bit Field Distribute"},
    {"File/Misc.", "FAL", "File Arith/Logical"},
    {"File/Misc.", "FSC", "File Search/Compare"},
    {"File/Misc.", "COP", "Copy File"},
    {"File/Misc.", "FLL", "Fill File"},
    {"File/Misc.", "AVE", "Average File"},
    {"File/Misc.", "SRT", "Sort File"},
    {"File/Misc.", "STD", "Standard Deviation"},
    {"File/Misc.", "SIZE", "Size in Elements"},
    {"File/Misc.", "CPS", "Synchronous Copy File"},
    {"File/Shift", "BSL", "Bit Shift Left"},
    {"File/Shift", "BSR", "Bit Shift Right"},
    {"File/Shift", "FFL", "FIFO Load"},
    {"File/Shift", "FFU", "FIFO Unload"},
    {"File/Shift", "LFL", "LIFO Load"},
    {"File/Shift", "LFU", "LIFO Unload"},
    {"Sequencer", "SQI", "Sequencer Input"},
    {"Sequencer", "SQO", "Sequencer Output"},
    {"Sequencer", "SQL", "Sequencer Load"},
    {"Equipment Phase", "PSC", "Equipment Phase State Complete"},
    {"Equipment Phase", "PFL", "Equipment Phase Failure"},
    {"Equipment Phase", "PCMD", "Equipment Phase Command"},
    {"Equipment Phase", "PCLF", "Equipment Phase Clear Failure"},
    {"Equipment Phase", "PXRQ", "Equipment Phase External Request"},
    {"Equipment Phase", "PPD", "Equipment Phase Pause"},
    {"Equipment Phase", "PRNP", "Equipment Phase New Parameters"},
    {"Equipment Phase", "PATT", "Attach to Equipment Phase"},
    {"Equipment Phase", "PDET", "Detach From Equipment Phase"},
    {"Equipment Phase", "POVR", "Equipment Phase Override Command"},
    {"Program Control", "JMP", "Jump to Label"},
    {"Program Control", "LBL", "Label"},
    {"Program Control", "JXR", "Jump To External Routine"},
    {"Program Control", "JSR", "Jump To Subroutine"},
    {"Program Control", "RET", "Return from Subroutine"},
    {"Program Control", "SBR", "Subroutine"},
    {"Program Control", "TND", "Temporary End"},
    {"Program Control", "MCR", "Master Control Reset"},
    {"Program Control", "UID", "User Interrupt Disable"},
    {"Program Control", "UIE", "User Interrupt Enable"},
    {"Program Control", "SFR", "SFC Reset"},
    {"Program Control", "SFP", "SFC Pause"},
    {"Program Control", "EVENT", "Trigger Event Task"},
    {"Program Control", "EOT", "End Of Transition"},
    {"Program Control", "AFI", "Always False"},
    {"Program Control", "NOP", "No Operation"},
    {"For/Break", "FOR", "For"},
    {"For/Break", "BRK", "Break"},
    {"Special", "FBC", "File Bit Comparison"},
    {"Special", "DDT", "Diagnostic Detect"},
    {"Special", "DTR", "Data Transition"},
    {"Special", "PID", "Proportional Integral Derivative"},
    {"Trig Functions", "SIN", "Sine"},
    {"Trig Functions", "COS", "Cosine"},
    {"Trig Functions", "TAN", "Tangent"},
    {"Trig Functions", "ASN", "Arcsine"},
    {"Trig Functions", "ACS", "Arccosine"},
    {"Trig Functions", "ATN", "Arctangent"},
    {"Advanced Math", "LN", "Natural Log"},
    {"Advanced Math", "LOG", "Log Base 10"},
    {"Advanced Math", "XPY", "X To Power Of Y"},
    {"Math Conversions", "DEG", "Radians To Degrees"},
    {"Math Conversions", "RAD", "Degrees To Radians"},
    {"Math Conversions", "TOD", "To BCD"},
    {"Math Conversions", "FRD", "From BCD"},
    {"Math Conversions", "TRN", "Truncate"},
    {"Motion State", "MSO", "Motion Servo On"},
    {"Motion State", "MSF", "Motion Servo Off"},
    {"Motion State", "MASD", "Motion Axis Shutdown"},
    {"Motion State", "MASR", "Motion Axis Shutdown Reset"},
    {"Motion State", "MDO", "Motion Direct Drive On"},
    {"Motion State", "MDF", "Motion Direct Drive Off"},
    {"Motion State", "MAFR", "Motion Axis Fault Reset"},
    {"Motion Move", "MAS", "Motion Axis Stop"},
    {"Motion Move", "MAH", "Motion Axis Home"},
    {"Motion Move", "MAJ", "Motion Axis Jog"},
    {"Motion Move", "MAM", "Motion Axis Move"},
    {"Motion Move", "MAG", "Motion Axis Gear"},
    {"Motion Move", "MCD", "Motion Change Dynamics"},
    {"Motion Move", "MRP", "Motion Redefine Position"},
    {"Motion Move", "MCCP", "Motion Calculate Cam Profile"},
    {"Motion Move", "MCSV", "Motion Calculate Slave Values"},
    {"Motion Move", "MAPC", "Motion Axis Position Cam"},
    {"Motion Move", "MATC", "Motion Axis Time Cam"},
    {"Motion Group", "MGS", "Motion Group Stop"},
    {"Motion Group", "MGSD", "Motion Group Shutdown"},
    {"Motion Group", "MGSR", "Motion Group Shutdown Reset"},
    {"Motion Group", "MGSP", "Motion Group Strobe Position"},
    {"Motion Event", "MAW", "Motion Arm Watch"},
    {"Motion Event", "MDW", "Motion Disarm Watch"},
    {"Motion Event", "MAR", "Motion Arm Registration"},
    {"Motion Event", "MDR", "Motion Disarm Registration"},
    {"Motion Event", "MAOC", "Motion Arm Output Cam"},
    {"Motion Event", "MDOC", "Motion Disarm Output Cam"},
    {"Motion Config", "MAAT", "Motion Apply Axis Tuning"},
    {"Motion Config", "MRAT", "Motion Run Axis Tuning"},
    {"Motion Config", "MAHD", "Motion Apply Hookup Diagnostics"},
    {"Motion Config", "MRHD", "Motion Run Hookup Diagnostics"},
    {"Motion Coordinated", "MCS", "Motion Coordinated Stop"},
    {"Motion Coordinated", "MCLM", "Motion Coordinated Linear Move"},
    {"Motion Coordinated", "MCCM", "Motion Coordinated Circular Move"},
    {"Motion Coordinated", "MCCD", "Motion Coordinated Change Dynamics"},
    {"Motion Coordinated", "MCSD", "Motion Coordinated Shutdown"},
    {"Motion Coordinated", "MCT", "Motion Coordinated Transform"},
    {"Motion Coordinated", "MCTP", "Motion Coordinated Transform Position"},
    {"Motion Coordinated", "MCSR", "Motion Coordinated Shutdown Reset"},
    {"ASCII Serial Port", "AWT", "ASCII Write"},
    {"ASCII Serial Port", "AWA", "ASCII Write Append"},
    {"ASCII Serial Port", "ARD", "ASCII Read"},
    {"ASCII Serial Port", "ARL", "ASCII Read Line"},
    {"ASCII Serial Port", "ABL", "ASCII Test For Buffer Line"},
    {"ASCII Serial Port", "ACB", "ASCII Chars in Buffer"},
    {"ASCII Serial Port", "AHL", "ASCII Handshake Lines"},
    {"ASCII Serial Port", "ACL", "ASCII Clear Buffer"},
    {"ASCII String", "FIND", "Find String"},
    {"ASCII String", "INSERT", "Insert String"},
    {"ASCII String", "CONCAT", "String Concatenate"},
    {"ASCII String", "MID", "Middle String"},
    {"ASCII String", "DELETE", "String Delete"},
    {"ASCII Conversion", "DTOS", "DINT to String"},
    {"ASCII Conversion", "STOD", "String To DINT"},
    {"ASCII Conversion", "RTOS", "Real to String"},
    {"ASCII Conversion", "STOR", "String to Real"},
    {"ASCII Conversion", "UPPER", "Upper Case"},
    {"ASCII Conversion", "LOWER", "Lower Case"},
    {"Debug", "BPT", "Breakpoint"},
    {"Debug", "TPT", "Tracepoint"},
});
// clang-format on

struct BlankRun {
    // Number of spaces between the mnemonic and its description, not a column position: "CONCAT"
    // with 43 blanks starts its description at character 49, "LN" with 53 at character 55.
    int blanks;
    // An initializer_list does not own its strings. This works because the runs are
    // namespace-scope constants whose backing arrays live as long as they do; a BlankRun copied
    // out of a function would be left pointing at a dead array.
    std::initializer_list<const char *> mnemonics;
};

// Every other instruction gets the view's usual run.
constexpr int kGroupedBlanks = 43;
// Seven more than in the grouped view, so the two constants and their exception tables cannot
// stand in for each other.
constexpr int kFlatBlanks = 50;
// Equal to kGroupedBlanks in value but kept apart from it, as addOnText uses this run for any name
// without consulting the exception tables.
constexpr int kAddOnBlanks = 43;

// Exceptions of the grouped view. A mnemonic that is missing here is not an error, it gets
// kGroupedBlanks, so a misspelled one goes unnoticed except for its description standing out of
// line.
const BlankRun kGroupedRuns[] = {
    {44, {"XIC", "XIO", "IOT", "LIM", "AFI"}},
    {40, {"ALMD", "ALMA"}},
};

// Exceptions of the flat view, sorted by run length for the reader; the lookup does not depend on
// the order. A mnemonic should stand in one run, and an instruction new to the catalogue needs an
// entry here unless 50 blanks suit it. The runs are set by mnemonic and not by length: "BSL" takes
// 51 and "DIV" 52, though both have three letters.
const BlankRun kFlatRuns[] = {
    {43, {"CONCAT"}},
    {44, {"DELETE", "INSERT"}},
    {45, {"LOWER"}},
    {46, {"EVENT", "UPPER"}},
    {47, {"ALMA", "ALMD"}},
    {48, {"DTOS", "MAAT", "MAFR", "MAHD", "MASD", "MASR", "MRHD", "STOD", "STOR", "SWPB"}},
    {49, {"AWA", "AWT", "FIND", "MAOC", "MAPC", "MATC", "MCCD", "MCCM", "MDOC", "MGSD", "MGSP", "MGSR", "MRAT",
          "PCMD", "PDET", "POVR", "PRNP", "PXRQ", "RTOS"}},
    {51, {"BSL", "FFU", "FLL", "FSC", "IOT", "LFL", "LIM", "MAJ", "MCD", "MCR", "MCS", "MCT", "MDF", "MID", "PFL",
          "PID", "PPD", "PSC", "SIN", "SQI", "UID", "XPY"}},
    {52, {"AFI", "DIV", "FAL", "FBC", "FFL", "OR", "UIE", "XIC", "XIO"}},
    {53, {"LN"}},
};

// Turns the runs inside out, from blanks with their mnemonics to a hash from mnemonic to blanks. N
// is deduced from the array, so runs can be added or removed without keeping a count in step.
template <std::size_t N>
QHash<QString, int> runTable(const BlankRun (&runs)[N])
{
    // Inserting a key again replaces its value, so a mnemonic listed in two runs would take the
    // blanks of the later one.
    QHash<QString, int> table;
    for (const BlankRun &run : runs)
        for (const char *mnemonic : run.mnemonics)
            table.insert(QString::fromLatin1(mnemonic), run.blanks);
    return table;
}

// Length of the blank run for a mnemonic in one view. "XIC" gives 44 by groups and 52 flat; "TON"
// is in neither table and gives 43 and 50. Case counts, so "xic" would get the usual run.
int blanksAfter(const QString &mnemonic, bool byGroups)
{
    // Both tables are built on the first call, whichever view asks, and serve the later calls.
    // Passing the usual run as the default of value() leaves the hash unchanged for a mnemonic it
    // lacks, which a const table requires.
    static const QHash<QString, int> grouped = runTable(kGroupedRuns);
    static const QHash<QString, int> flat = runTable(kFlatRuns);
    return byGroups ? grouped.value(mnemonic, kGroupedBlanks) : flat.value(mnemonic, kFlatBlanks);
}

// The one place where node texts are put together, so the texts of both views keep the same shape:
// name, spaces, description, with nothing after it.
QString joined(const QString &name, int blanks, const QString &description)
{
    return name + QString(blanks, QLatin1Char(' ')) + description;
}

// The single converted copy of kEntries that the other functions share. Its elements must keep
// their addresses, because flatLanguageElements and findLanguageElement give out pointers to them;
// the vector is const and is not changed after it is built.
const std::vector<LanguageElement> &catalog()
{
    // The lambda lets the vector be filled step by step and still be const. C++ runs the
    // initializer of a local static once, even when several threads make the first call together.
    static const std::vector<LanguageElement> elements = [] {
        std::vector<LanguageElement> list;
        list.reserve(kEntries.size());
        for (const Entry &entry : kEntries)
            list.push_back({QString::fromLatin1(entry.group), QString::fromLatin1(entry.mnemonic),
                            QString::fromLatin1(entry.description)});
        return list;
    }();
    return elements;
}

} // namespace

// A view of the shared vector, not a copy. It stays valid until static objects are destroyed at
// program exit.
std::span<const LanguageElement> LanguageElementCatalog()
{
    return catalog();
}

// Collects the group names in one pass by adding a name when it differs from the last one added.
// "ALMD" adds "Alarms", "ALMA" adds nothing and "XIC" adds "Bit". A group whose rows were split
// into two places would be listed twice.
const QStringList &LanguageElementGroups()
{
    static const QStringList groups = [] {
        QStringList list;
        for (const LanguageElement &element : catalog())
            if (list.isEmpty() || list.last() != element.group)
                list.append(element.group);
        return list;
    }();
    return groups;
}

// Alphabetical, except that a mnemonic other mnemonics begin with comes
// after all of them ("MASD" and "MASR" before "MAS"), as though each were
// filled up on the right with a character above every letter.
bool flatLess(const QString &a, const QString &b)
{
    // Strings of equal length cannot be proper prefixes of one another, so they go straight to the
    // plain comparison. This also keeps the order strict, as std::sort requires: equal strings
    // reach a < b, which is false.
    if (a.size() != b.size()) {
        // Here a is the shorter, as "MAS" against "MASD", and must come later; the test below is
        // the mirror case and gives the opposite answer for the swapped arguments.
        if (b.startsWith(a))
            return false;
        if (a.startsWith(b))
            return true;
    }
    return a < b;
}

// Sorts pointers instead of elements, so the catalogue keeps its grouped order and both views
// refer to the same objects.
const std::vector<const LanguageElement *> &flatLanguageElements()
{
    static const std::vector<const LanguageElement *> flat = [] {
        std::vector<const LanguageElement *> list;
        for (const LanguageElement &element : catalog())
            list.push_back(&element);
        // std::sort does not keep the order of equal items, so the result is fixed only as long as
        // no two instructions share a mnemonic.
        std::sort(list.begin(), list.end(),
                  [](const LanguageElement *a, const LanguageElement *b) { return flatLess(a->mnemonic, b->mnemonic); });
        return list;
    }();
    return flat;
}

// These are the names structuralText knows; a name added here without a branch there would get an
// empty text.
const QStringList &structuralElements()
{
    static const QStringList names = {kRung, kBranch, kBranchLevel};
    return names;
}

// Gives the text of a structural node with its own run, since these names are not in the run
// tables. "Rung" takes 47 blanks in both views, while the two branch names take one blank less by
// groups than flat.
QString structuralText(const QString &name, bool byGroups)
{
    if (name == kRung)
        return joined(name, 47, QStringLiteral("(SOR - EOR)"));
    if (name == kBranch)
        return joined(name, byGroups ? 45 : 46, QStringLiteral("(BST - BND)"));
    if (name == kBranchLevel)
        return joined(name, byGroups ? 35 : 36, QStringLiteral("(NXB)"));
    // A null string marks a name that is not structural; the comparison is exact, so "rung" ends
    // up here as well.
    return QString();
}

// For "AFI" this puts 44 blanks before the description, where flatElementText puts 52.
QString groupedElementText(const LanguageElement &element)
{
    return joined(element.mnemonic, blanksAfter(element.mnemonic, true), element.description);
}

// Looks up the flat table by the element's own mnemonic, so a text for this view must not be taken
// from groupedElementText.
QString flatElementText(const LanguageElement &element)
{
    return joined(element.mnemonic, blanksAfter(element.mnemonic, false), element.description);
}

// The run is the same for short and long names, so a longer name moves its description to the
// right instead of shortening the gap.
QString addOnText(const QString &name, const QString &description)
{
    return joined(name, kAddOnBlanks, description);
}

// Walks the catalogue in grouped order and returns the first whole match; "MAS" does not find
// "MASD", and an empty text finds nothing. The pointer belongs to the catalogue, must not be
// deleted, and equals the one the flat list holds for that instruction.
const LanguageElement *findLanguageElement(const QString &mnemonic, Qt::CaseSensitivity cs)
{
    for (const LanguageElement &element : catalog())
        if (QString::compare(element.mnemonic, mnemonic, cs) == 0)
            return &element;
    return nullptr;
}

} // namespace varnholt
