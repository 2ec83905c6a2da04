#include "simulator/editing/editor/operandentry.h"
#include "platform/dialogs/helptopics.h"

#include "platform/db/database.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/numbertext.h"
#include "platform/text/storabletext.h"
#include "simulator/aoi/aoiprops.h"
#include "simulator/aoi/aoivalues.h"
#include "simulator/aoi/monitor/monitorwrite.h"
#include "simulator/ladder/model/aoicalls.h"
#include "simulator/editing/editor/ladderpress.h"
#include "simulator/ladder/executors/copyfill.h"
#include "simulator/ladder/instructionset/mnemonics.h"
#include "simulator/ladder/model/callarguments.h"
#include "simulator/ladder/model/editsupport.h"
#include "simulator/ladder/model/ladderedits.h"
#include "simulator/ladder/model/operandrewrite.h"
#include "simulator/ladder/model/routinetables.h"
#include "simulator/ladder/model/rungtext.h"
#include "simulator/ladder/renderer/elementsplit.h"
#include "simulator/ladder/renderer/simulatorvalues.h"
#include "simulator/ladder/search/languageelementcatalog.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/lookups.h"
#include "simulator/tags/names/namerules.h"
#include "simulator/tags/valuetext/rangetests.h"
#include "simulator/tags/valuetext/valuereader.h"
#include "simulator/tags/valuetext/valuetypes.h"
#include "simulator/tags/values/arrays.h"
#include "simulator/tags/values/ladderops.h"
#include "simulator/tags/values/memorywrite.h"
#include "simulator/tags/values/symbols.h"
#include "simulator/tags/values/tagtables.h"
#include "simulator/tags/values/typedvalue.h"
#include "simulator/tags/values/valueaccess.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace varnholt::editor {

namespace {

QString paramKey(int k)
{
    return QStringLiteral("Param(%1)").arg(k);
}

void valueMessage(const QString &why)
{
    platform::MessageBoxRequest box;
    box.text = QStringLiteral("Failed to modify the tag value.\r\n") + why;
    box.icon = platform::MsgIcon::Information;
    box.helpFile = QString(platform::help::kRU5000);
    box.helpTopic = platform::help::kFailedToModifyTheTagValue.page;
    platform::dialogs().messageBox(box);
}

// A text that cannot stand as the line's one operand (or mnemonic) would
// break the rung around it in the saved project.
void invalidMessage()
{
    valueMessage(QStringLiteral("String Invalid."));
}

// What the project file cannot keep as typed: a save would change it, so
// the rung reopened would not be the one the student saw. The box stays
// open with the reason; nothing is stored.
std::optional<QString> unstorableEntry(const QString &text)
{
    // (Half a surrogate pair is no operand either: "String Invalid." below.)
    const bool control = std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.unicode() < 0x20 || c.unicode() == 0x7f || c.unicode() == 0xfffe || c.unicode() == 0xffff;
    });
    if (control)
        return QStringLiteral("An operand cannot hold control characters (a line break, a tab or a character "
                              "that cannot be typed). Type the operand again without them.");
    if (text.contains(u'"'))
        return QStringLiteral("An operand cannot hold a quotation mark (\").");
    // Names and numbers run in letters, digits and "_": none of them is
    // longer than a tag name may be.
    qsizetype run = 0;
    for (const QChar c : text) {
        run = isTagNameChar(c) ? run + 1 : 0;
        if (run > kMaxNameLength)
            return QStringLiteral("A tag name has at most %1 characters; the operand holds a name or number of "
                                  "more.")
                .arg(kMaxNameLength);
    }
    return std::nullopt;
}

void overflowMessage()
{
    valueMessage(QStringLiteral(" Value overflow."));
}

// A typed value its place cannot hold as typed: the reason, after the
// overflow words of the line when the number is beyond its type.
void typedValueMessage(const TypedValue &typed, const QString &overflowWords)
{
    const bool beyond = typed.refusal == TypedRefusal::OutOfRange || typed.refusal == TypedRefusal::RealOverflow;
    if (typed.refusal == TypedRefusal::RealOverflow)
        valueMessage(u' ' + overflowWords);
    else
        valueMessage(u' ' + (beyond ? overflowWords + u' ' : QString()) + typed.reason);
}

bool isNameStart(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool isWordChar(QChar c)
{
    return isNameStart(c) || (c >= u'0' && c <= u'9');
}

// Why text cannot stand where a tag is named (a contact's or coil's bit, a
// timer, a box's operand): nothing when it names a tag, a member
// ("Tank.Level"), a bit ("Flags.3", "Local:1:I.Data.0"), an element
// ("Recipe[2]", "Grid[1,2]") or a controller tag ("Start(C)").
std::optional<QString> referenceRefusal(const QString &text)
{
    const QString quoted = u'\'' + text + u'\'';
    const QString grammar = QStringLiteral(" A tag name holds letters, digits and _; a member or bit follows a \".\" "
                                           "(Tank.Level, Flags.3), an element's number stands in [ ] (Recipe[2]).");
    // Typed blanks are never turned into another name behind the student's
    // back: "Run x" names no tag, whatever "Run_x" might be. Beside a name's
    // characters a reference holds its members', bits' and elements' marks.
    if (const std::optional<QString> refused = nameCharacterRefusal(text, u".:[],+-*/()"))
        return quoted + QStringLiteral(" cannot name a tag: ") + *refused + u'.' + grammar;
    if (!isNameStart(text.front()))
        return quoted + QStringLiteral(" cannot name a tag: a tag name begins with a letter or _.") + grammar;
    qsizetype i = 0;
    const auto word = [&] {
        const qsizetype from = i;
        while (i < text.size() && isWordChar(text[i]))
            ++i;
        return i > from;
    };
    bool ok = word();
    while (ok && i < text.size()) {
        const QChar c = text[i++];
        if (c == u'.' || c == u':') {
            ok = word();
        } else if (c == u'[') {
            // An element's subscripts: numbers, tags and what joins them.
            const qsizetype close = text.indexOf(u']', i);
            ok = close > i && !QStringView(text).mid(i, close - i).contains(u'[');
            i = close + 1;
        } else if (c == u'(') {
            ok = QStringView(text).mid(i - 1).startsWith(u"(C)");
            i += 2;
        } else {
            ok = false;
        }
    }
    if (!ok)
        return quoted + QStringLiteral(" cannot name a tag: it is not a tag, a member, a bit or an element.") + grammar;
    return std::nullopt;
}

// Why an operand cannot name part of a BOOL: a BOOL tag (an alias of an
// input point among them) has no elements and no bits, so "Start[0]" and
// "Start.5" name nothing, whatever the picture of the alias would make of
// them. Nothing when the operand is no such part.
std::optional<QString> boolPartRefusal(Simulator &sim, const QString &text)
{
    if (!sim.conn.isOpen())
        return std::nullopt;
    qsizetype end = 0;
    while (end < text.size() && isWordChar(text[end]))
        ++end;
    if (end == 0 || end >= text.size() || (text[end] != u'[' && text[end] != u'.'))
        return std::nullopt;
    const QString program = sim.Routines.Organizer.LatestProg;
    if (const TagRowHit whole = findTagRow(sim.conn, text, program); whole.found)
        return std::nullopt;
    const QString base = text.left(end);
    const TagRowHit hit = findTagRow(sim.conn, base, program);
    if (!hit.found || hit.row[u"DataType"].trimmed().compare(QLatin1String("BOOL"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return QStringLiteral("'%1' cannot name a tag: %2 is a BOOL, which has no elements or bits. Type %2 alone.")
        .arg(text, hit.row[u"Path"].isEmpty() ? base : hit.row[u"Path"]);
}

// The spelling the catalogue or the project gives a typed mnemonic: as
// typed when it is one, else the one it names ignoring letter case ("xio"
// is XIO), else the text as typed.
QString mnemonicSpelling(const Simulator &sim, const QString &text)
{
    if (findLanguageElement(text))
        return text;
    for (std::size_t i = 1; i < sim.Types.AOIDefns.size(); ++i)
        if (sim.Types.AOIDefns[i][defnfield::Name] == text)
            return text;
    if (const LanguageElement *element = findLanguageElement(text, Qt::CaseInsensitive))
        return element->mnemonic;
    for (std::size_t i = 1; i < sim.Types.AOIDefns.size(); ++i)
        if (!sim.Types.AOIDefns[i][defnfield::Name].isEmpty()
            && QString::compare(sim.Types.AOIDefns[i][defnfield::Name], text, Qt::CaseInsensitive) == 0)
            return sim.Types.AOIDefns[i][defnfield::Name];
    return text;
}

// An operand that is a number: a decimal number or a radix literal.
bool typedAsNumber(const QString &text)
{
    return readTypedValue(text, ValueHolder{}).accepted();
}

// An operand the line cannot take, with the reason.
void operandMessage(const QString &why)
{
    platform::MsgBox(QStringLiteral("The operand was not changed.\r\n") + why, platform::MsgButtons::OK,
                     platform::MsgIcon::Exclamation);
}

// A write the value store refused, with its own reason.
void refusedMessage(const QString &reason)
{
    valueMessage(u' ' + reason);
}

// What a write of the plan did: nothing refused, or why not.
using WriteResult = std::optional<QString>;

WriteResult tagWrite(Simulator &sim, const QString &tag, const QString &value)
{
    const WriteOutcome outcome = WriteTagValue(sim, tag, value);
    if (outcome.stored())
        return std::nullopt;
    return writeRefusalText(outcome);
}

// An operand of the instruction whose logic is on view names its own local
// tag or parameter: its default while the selector shows the definition,
// the value of the instance it shows otherwise.
WriteResult instructionWrite(Simulator &sim, const QString &aoi, const QString &operand, const QString &value)
{
    if (!selectedContextCall(sim)) {
        const aoi::AOIWrite w = aoi::storeDefault(sim.Types, aoi, operand, value);
        return w ? WriteResult() : WriteResult(w.reason);
    }
    const aoimonitor::MonitorWrite w = aoimonitor::WriteInstanceLocalValue(sim, aoi, operand, value);
    return w ? WriteResult() : WriteResult(w.reason);
}

bool isRadixLiteral(const QString &text)
{
    return text.startsWith(QLatin1String("2#")) || text.startsWith(QLatin1String("8#")) ||
           text.startsWith(QLatin1String("16#"));
}

// The entry as a number, when it is one (plain decimal or a radix literal).
std::optional<double> entryNumber(const QString &text)
{
    if (isRadixLiteral(text)) {
        const ReadValue v = readValueText(text, ReadRules{});
        return v.isNumber() && !v.conversionError ? std::optional<double>(v.value) : std::nullopt;
    }
    if (!platform::text::IsNumeric(text))
        return std::nullopt;
    return platform::text::Val(text);
}

bool fitsType(double value, const QString &dataType)
{
    // Past the largest REAL a value has no single to be judged as (the cast
    // would be undefined).
    if (!std::isfinite(value) || realFit(value) == RealFit::Overflow)
        return false;
    return CheckSize(float(value), baseTypeOf(dataType));
}

// A timer's, counter's or control's member line: a whole number of the
// member's DINT, never negative but for a counter's preset and count.
ValueHolder memberHolder(const InstructionFamily &f, const InstructionFamily::Member &line)
{
    const QString member = QLatin1String(line.member);
    const bool counter = f.dataType == u"COUNTER";
    const bool timer = f.dataType == u"TIMER";
    QString what = member == u".PRE"   ? QStringLiteral("preset")
                   : member == u".ACC" ? (counter ? QStringLiteral("count") : QStringLiteral("accumulated time"))
                   : member == u".LEN" ? QStringLiteral("length")
                                       : QStringLiteral("position");
    ValueHolder h = ValueHolder::of(u"DINT");
    h.name = QStringLiteral("the %1 of a %2").arg(what, f.dataType);
    h.notNegative = !counter;
    h.numberHint = QStringLiteral("The %1 is a whole number%2 typed into the box, not a tag.")
                       .arg(what, timer ? QStringLiteral(" of milliseconds") : QString());
    return h;
}

// What an acceptance writes, gathered while it checks.
struct Plan {
    QString element;
    std::vector<std::function<WriteResult()>> writes; // a reason: refused, nothing stored
    bool refreshPresets = false;
    std::optional<std::pair<QString, QString>> newTag; // name, type
};

enum class Step { Go, KeepOpen, Drop };

class Acceptor {
public:
    Acceptor(Simulator &sim, const OperandEntry &entry) : m_sim(sim), m_entry(entry) {}

    AcceptOutcome run(AutoTags &autoTags);

private:
    void showInstanceValues(const Plan &plan);
    bool typedTextFits() const;
    Step boxLine(Plan &plan);
    std::optional<QString> operandLineRefusal(const std::optional<InstructionFamily> &f) const;
    bool namesATag(const Plan &plan) const;
    QString undeclaredNotice(const Plan &plan) const;
    Step valueLine(Plan &plan, int k);
    Step family(Plan &plan, const InstructionFamily &f);
    Step pidBlock();
    Step aoiParameter(Plan &plan);
    QString boxElement();
    QString renamedElement(const QString &operands);
    void swapWithNewOrder(Plan &plan);

    Simulator &m_sim;
    const OperandEntry &m_entry;
    QString m_typed; // the entry as typed, less what no project file can keep
    QString m_text;
    QString m_cmd;       // m
    QStringList m_slots; // 0: the mnemonic, then the operands
    QString m_curSlot;
    int m_n = 0;
    QString m_aoi;      // a
    QString m_instance; // i
    std::vector<QString> m_captions; // the box's line captions, by operand
    QString m_leftOut; // the operands a new mnemonic that takes fewer left out
};

AcceptOutcome Acceptor::run(AutoTags &autoTags)
{
    LadderState &lad = m_sim.Routines;
    if (lad.InstrSel < 1 || lad.RungSel < 0)
        return {Acceptance::Ignored, {}};
    m_typed = platform::text::storableText(m_entry.text);
    m_text = cleanEntryText(m_typed);
    const QString stored = lad.LADS.cell(lad.ProgNo, lad.RoutNo, lad.RungSel, lad.InstrSel);
    m_cmd = elementMnemonic(stored);
    if (m_cmd.isEmpty())
        return {Acceptance::Ignored, m_text};
    const QString operands = elementOperandList(stored);
    m_slots = splitOperands(operands);
    m_slots.prepend(m_cmd);
    const QString newTag =
        m_entry.newTagName && !m_entry.newTagName->trimmed().isEmpty() ? *m_entry.newTagName : QString();

    if (m_entry.line == EntryLine::None)
        return {Acceptance::Ignored, m_text};
    if (const std::optional<QString> why = unstorableEntry(m_entry.text)) {
        valueMessage(*why);
        return {Acceptance::KeptOpen, m_text};
    }
    if (!typedTextFits()) {
        invalidMessage();
        return {Acceptance::KeptOpen, m_text};
    }
    const bool mnemonicLine =
        m_entry.line == EntryLine::Symbol || (m_entry.line == EntryLine::BoxLine && m_entry.ParamSel == 0);
    if (mnemonicLine && newTag.isEmpty())
        m_text = mnemonicSpelling(m_sim, m_text);

    Plan plan;
    switch (m_entry.line) {
    case EntryLine::None:
        return {Acceptance::Ignored, m_text};
    case EntryLine::OperandName:
        // A contact, coil, jump or label names a tag (a bit, a label):
        // a text no tag name takes would name nothing in the program.
        if (newTag.isEmpty() && m_text != u"?") {
            const QString asTyped = cleanEntryText(m_typed, true);
            std::optional<QString> why = referenceRefusal(asTyped);
            if (!why)
                why = boolPartRefusal(m_sim, asTyped);
            if (why) {
                operandMessage(*why);
                return {Acceptance::KeptOpen, m_text};
            }
        }
        plan.element = m_cmd + u',' + (newTag.isEmpty() ? m_text : newTag);
        break;
    case EntryLine::Symbol:
        plan.element = newTag.isEmpty() ? renamedElement(operands) : m_cmd + u',' + newTag;
        break;
    case EntryLine::BoxLine:
        switch (boxLine(plan)) {
        case Step::KeepOpen:
            return {Acceptance::KeptOpen, m_text};
        case Step::Drop:
            return {Acceptance::Closed, m_text};
        case Step::Go:
            break;
        }
        break;
    }

    // The running scan keeps the program it started with: an entry that
    // only changes the program's text would show on the rung and do
    // nothing. Values reach the running tags.
    if (m_sim.ScanningIsOn && plan.writes.empty())
        return {Acceptance::NotWhileRunning, m_text};
    if (plan.newTag && !autoTags.addTag(plan.newTag->first, plan.newTag->second, lad.Organizer.LatestProg))
        return {Acceptance::KeptOpen, m_text};

    const int prog = lad.ProgNo, rout = lad.RoutNo, rung = lad.RungSel, elem = lad.InstrSel;
    WriteResult refusal;
    const bool done = runEdit(m_sim, [&] {
        // A member the tags in view do not hold may belong to a tag of the
        // routine's own program, such as the one the entry has just made there.
        const auto writeInView = [&](const auto &write) {
            if (!write())
                return WriteResult();
            const ScopeSwap routineScope(m_sim.Tags, lad.Organizer.LatestProg);
            return write();
        };
        for (const auto &write : plan.writes)
            if ((refusal = writeInView(write)))
                throw EditAbort{};
        if (plan.refreshPresets)
            UpdateRungPresets(m_sim, m_aoi, m_instance);
        lad.ProgNo = prog, lad.RoutNo = rout, lad.RungSel = rung, lad.InstrSel = elem;
        lad.LADS.cellRef(prog, rout, rung, elem) = plan.element;
        if (!isEndRung(m_sim, prog, rout, rung))
            writeBackRung(m_sim);
    });
    lad.ProgNo = prog, lad.RoutNo = rout, lad.RungSel = rung, lad.InstrSel = elem;
    if (refusal)
        refusedMessage(*refusal);
    if (done && m_entry.line == EntryLine::BoxLine && m_n == 1 && IsAOI(m_sim.Types, m_cmd))
        showInstanceValues(plan);
    if (!done)
        return {Acceptance::KeptOpen, m_text};
    QString notice = undeclaredNotice(plan);
    if (!m_leftOut.isEmpty())
        notice = notice.isEmpty() ? m_leftOut : m_leftOut + u' ' + notice;
    return {Acceptance::Stored, m_text, notice};
}

// Whether the entry stands where a tag is named: a contact's or coil's
// bit, or a box line that takes a tag or a number and got no number. Not
// a jump's label, a subroutine's names, an expression, a value line, nor
// the tag of a timer, counter or control (the entry makes that one).
bool Acceptor::namesATag(const Plan &plan) const
{
    if (m_entry.newTagName || m_text.isEmpty() || m_text == u"?" || plan.newTag)
        return false;
    if (OpenAOIOf(RoutName4No(m_sim, m_sim.Routines.ProgNo, m_sim.Routines.RoutNo)).size() > 0)
        return false; // an Add-On Instruction's logic names its parameters
    if (m_entry.line == EntryLine::OperandName)
        return m_cmd != u"JMP" && m_cmd != u"LBL";
    if (m_entry.line != EntryLine::BoxLine || !m_curSlot.startsWith(QLatin1String("Param(")) || m_n < 1)
        return false;
    if (m_cmd == u"JSR" || m_cmd == u"SBR" || m_cmd == u"RET" || m_cmd == u"CPT")
        return false;
    const QString caption = std::size_t(m_n) < m_captions.size() ? m_captions[std::size_t(m_n)] : QString();
    if (caption == u"Expression")
        return false;
    if (const std::optional<InstructionFamily> f = familyOf(m_cmd)) {
        if (m_n == f->tagSlot)
            return false;
        for (const auto &line : f->members)
            if (line.slot == m_n)
                return false;
    }
    return !typedAsNumber(m_text);
}

QString Acceptor::undeclaredNotice(const Plan &plan) const
{
    if (!namesATag(plan))
        return {};
    QString base = m_text;
    (void)cutControllerSuffix(base);
    base = base.section(u'.', 0, 0).section(u'[', 0, 0);
    if (base.isEmpty() || TagVisibleInProgram(m_sim, base, m_sim.Routines.Organizer.LatestProg))
        return {};
    return QStringLiteral("'%1' is not a tag yet: right-click it and choose New \"%1\" to make it.").arg(base);
}

// The instance just entered on a call: the lines that hold values (visible
// parameters neither required nor InOut) show the instance's own, as its
// calls do once the project is opened again.
void Acceptor::showInstanceValues(const Plan &plan)
{
    const QStringList operands = splitOperands(elementOperandList(plan.element));
    const QString instance = operands.isEmpty() ? QString() : operands.front().trimmed();
    if (instance.isEmpty() || instance == u"?")
        return;
    const QString program = m_sim.Routines.Organizer.LatestProg;
    // The routine's program sees its own tags and the controller's.
    std::optional<ScopeSwap> inProgram;
    if (!program.isEmpty())
        inProgram.emplace(m_sim.Tags, program);
    (void)UpdateCallValues(m_sim, m_cmd, instance, program, [this](const QString &path) {
        return values::numberInType(LookUpVal(m_sim, path).trimmed(), LookupType(m_sim.Tags, path));
    });
}

// The typed text must stand as one operand, or as a mnemonic on a symbol
// or a box title; a tag the New Tag dialog made has passed the name rules.
bool Acceptor::typedTextFits() const
{
    if (m_entry.newTagName && !m_entry.newTagName->trimmed().isEmpty())
        return true;
    if (platform::text::hasLoneSurrogate(m_entry.text))
        return false;
    const QString text = cleanEntryText(m_typed, true);
    const bool mnemonic =
        m_entry.line == EntryLine::Symbol || (m_entry.line == EntryLine::BoxLine && m_entry.ParamSel == 0);
    return mnemonic ? isInstructionName(text) || text == u"?" : isOneOperand(text);
}

Step Acceptor::boxLine(Plan &plan)
{
    LadderState &lad = m_sim.Routines;
    const ladder::GridRoutine routine(lad.LADS, lad.ProgNo, lad.RoutNo);
    const ladder::SimulatorValues values(m_sim);
    CurrentInstruction ci;
    ladder::SplitInstr(ci, routine, lad.RungSel, lad.InstrSel, values, m_sim.Types);
    m_captions = ci.InstrCaptions;
    // The preset, accumulator, length and position lines are built as they
    // show: one still "?" shows, and is stored, as 0.
    if (const auto f = familyOf(m_cmd))
        for (const auto &line : f->members)
            if (line.slot < m_slots.size() && std::size_t(line.slot) < ci.Param.size())
                m_slots[line.slot] = ci.Param[std::size_t(line.slot)];
    const int sel = m_entry.ParamSel;
    if (m_entry.newTagName) {
        m_text = *m_entry.newTagName;
        if (sel < 0)
            m_curSlot = paramKey(1);
    }
    if (m_curSlot.isEmpty()) {
        if (sel > 0 && sel < int(ci.ParamSlots.size()))
            m_curSlot = ci.ParamSlots[std::size_t(sel)];
        else if (sel == 0)
            m_curSlot = paramKey(0);
        else
            return Step::KeepOpen;
    }
    m_n = slotNumberOf(m_curSlot);
    // A compute expression keeps its blanks: "A AND B" is no tag name.
    if (m_cmd == u"CPT" && m_curSlot == paramKey(2) && !m_entry.newTagName)
        m_text = cleanEntryText(m_typed, true);
    m_aoi = OpenAOIOf(RoutName4No(m_sim, lad.ProgNo, lad.RoutNo));
    m_instance = dataContextInstance(m_sim);

    const std::optional<InstructionFamily> family = familyOf(m_cmd);
    if (const std::optional<QString> why = operandLineRefusal(family)) {
        operandMessage(*why);
        return Step::KeepOpen;
    }
    Step step = Step::Go;
    if (m_curSlot.startsWith(u'H'))
        step = valueLine(plan, m_n);
    if (step != Step::Go)
        return step;
    if (family)
        step = this->family(plan, *family);
    else if (m_cmd == u"PID")
        step = pidBlock();
    else if (!m_curSlot.startsWith(u'H'))
        step = aoiParameter(plan);
    if (step != Step::Go)
        return step;
    plan.element = boxElement();
    if (m_curSlot.startsWith(u'S'))
        swapWithNewOrder(plan);
    return Step::Go;
}

// What an operand line of a box takes: an expression line its expression,
// the tag line of a timer, counter or control a tag, its preset,
// accumulator, length and position lines a number (checked with the member
// they write), any other line a tag or a number.
std::optional<QString> Acceptor::operandLineRefusal(const std::optional<InstructionFamily> &f) const
{
    if (m_entry.newTagName || !m_curSlot.startsWith(QLatin1String("Param(")) || m_n < 1 || m_text == u"?")
        return std::nullopt;
    const QString caption = std::size_t(m_n) < m_captions.size() ? m_captions[std::size_t(m_n)] : QString();
    if (caption == u"Expression" || (m_cmd == u"CPT" && m_n == 2))
        return std::nullopt;
    // The blanks as typed: a name with a blank is refused, never stored with "_".
    const QString asTyped = cleanEntryText(m_typed, true);
    const auto tagRefusal = [&]() -> std::optional<QString> {
        if (std::optional<QString> why = referenceRefusal(asTyped))
            return why;
        return boolPartRefusal(m_sim, asTyped);
    };
    if (f) {
        for (const auto &line : f->members)
            if (line.slot == m_n)
                return std::nullopt;
        if (m_n == f->tagSlot)
            return tagRefusal();
    }
    return typedAsNumber(asTyped) ? std::nullopt : tagRefusal();
}

// A new order mode shows at once: the destination takes the source's bytes
// in the new order, as the next true pass of the rung would leave them. The
// swap runs once, so a source that is its own destination is swapped, not
// swapped back.
void Acceptor::swapWithNewOrder(Plan &plan)
{
    Simulator &sim = m_sim;
    const QString source = m_slots.value(1), order = m_text, dest = m_slots.value(3);
    plan.writes.push_back([&sim, source, order, dest] {
        if (source == u"?" || dest == u"?")
            return WriteResult();
        ExecSWPB(sim, source, order, dest);
        QString text = dest;
        // What the swap could not write (a destination of another type) is
        // left as it was; the order mode is stored all the same.
        (void)StoreTagValue(sim, text, LookUpVal(sim, dest));
        return WriteResult();
    });
}

Step Acceptor::valueLine(Plan &plan, int k)
{
    if (k < 1 || k >= m_slots.size())
        return Step::KeepOpen;
    const QString target = m_slots[k];
    const bool aoiContext = !m_aoi.isEmpty() || !m_instance.isEmpty();
    // Inside an instruction's logic the operand is one of its own local tags
    // or parameters, which the tag tables do not hold.
    const QString targetType =
        m_aoi.isEmpty() ? LookupType(m_sim.Tags, target) : aoi::LookUpAOIDT(m_sim.Types, m_aoi, target);
    const std::optional<double> v = typedAsNumber(m_text) ? entryNumber(m_text) : std::nullopt;
    // The value the operand's tag takes, as typed: a text that is no number
    // (inside an instruction's logic: the tag it stands for) or a number the
    // type cannot hold is refused with the reason.
    if (!v && !aoiContext) {
        const TypedValue typed = readTypedValue(m_typed, ValueHolder::of(targetType));
        valueMessage(u' ' + (typed.accepted() ? QStringLiteral("'%1' is not a number.").arg(m_typed.trimmed())
                                              : typed.reason));
        return Step::KeepOpen;
    }
    if (!v) {
        if (const std::optional<QString> why = referenceRefusal(m_text)) {
            operandMessage(*why);
            return Step::KeepOpen;
        }
    } else if (readsTypedValues(targetType)) {
        if (const TypedValue typed = readTypedValue(m_typed, ValueHolder::of(targetType)); !typed.accepted()) {
            typedValueMessage(typed, QStringLiteral("Value overflow."));
            return Step::KeepOpen;
        }
    } else if (!fitsType(*v, targetType)) {
        overflowMessage();
        return Step::KeepOpen;
    }
    Simulator &sim = m_sim;
    const QString text = m_text;
    if (!v) {
        plan.writes.push_back([&sim, target, text] {
            QString base = text;
            SetSymbol(sim.Tags.Symbols, base, target);
            return WriteResult();
        });
    } else if (!m_aoi.isEmpty()) {
        const QString aoi = m_aoi;
        plan.writes.push_back([&sim, aoi, target, text] {
            DelSymb(sim.Tags, target);
            return instructionWrite(sim, aoi, target, text);
        });
    } else {
        plan.writes.push_back([&sim, target, text, aoiContext] {
            if (aoiContext)
                DelSymb(sim.Tags, target);
            return tagWrite(sim, target, text);
        });
    }
    plan.refreshPresets = true;
    return Step::Go;
}

Step Acceptor::family(Plan &plan, const InstructionFamily &f)
{
    if (m_curSlot == paramKey(f.tagSlot)) {
        if (!m_entry.newTagName && m_aoi.isEmpty()
            && !TagVisibleInProgram(m_sim, m_text, m_sim.Routines.Organizer.LatestProg))
            plan.newTag = std::make_pair(m_text, f.dataType);
        return Step::Go;
    }
    for (const auto &line : f.members) {
        if (m_curSlot != paramKey(line.slot))
            continue;
        const QString member =
            (f.tagSlot < m_slots.size() ? m_slots[f.tagSlot] : QString()) + QLatin1String(line.member);
        const TypedValue typed = readTypedValue(m_typed, memberHolder(f, line));
        if (!typed.accepted()) {
            typedValueMessage(typed, QStringLiteral("Signed value overflow."));
            return Step::KeepOpen;
        }
        Simulator &sim = m_sim;
        const QString text = m_text;
        if (!m_aoi.isEmpty()) {
            // The structure is the instruction's own local tag (or parameter).
            const QString aoi = m_aoi;
            plan.writes.push_back([&sim, aoi, member, text] { return instructionWrite(sim, aoi, member, text); });
        } else {
            plan.writes.push_back([&sim, member, text] { return tagWrite(sim, member, text); });
        }
    }
    return Step::Go;
}

Step Acceptor::pidBlock()
{
    if (m_curSlot != paramKey(1))
        return Step::Go;
    const QString base = m_text.section(u'[', 0, 0);
    const std::optional<std::int32_t> size = LookUpArraySize(m_sim.Tags, base);
    if (size && *size >= 23)
        return Step::Go;
    platform::MsgBox(QStringLiteral("The Control Block length is 23 words and should be entered as an integer tag."));
    return Step::Drop;
}

Step Acceptor::aoiParameter(Plan &plan)
{
    if (m_curSlot == paramKey(1) || m_slots.size() < 2)
        return Step::Go;
    // Line n is the definition's n-1-th required or visible parameter: the
    // instance's records list its InOut parameters last, so they are found
    // by name.
    const std::optional<CallParameter> parameter = callParameterAt(m_sim.Types, m_slots[0], m_n);
    if (!parameter)
        return Step::Go;
    if (const std::optional<QString> refused = valueOnlyRefusal(*parameter, m_slots[0], m_text)) {
        platform::MsgBox(*refused, platform::MsgButtons::OK, platform::MsgIcon::Exclamation);
        return Step::KeepOpen;
    }
    TextTable<23> &props = m_sim.AOIProps;
    for (std::size_t r = 0; r < props.size(); ++r) {
        const TextRow<23> &row = props[r];
        if (row[aoi::propfield::Aoi] != m_slots[0] || row[aoi::propfield::Instance] != m_slots[1]
            || row[aoi::propfield::Member] != parameter->name)
            continue;
        const QString member = m_slots[1] + u'.' + row[aoi::propfield::Member];
        const QString dataType = row[aoi::propfield::DataType];
        const std::optional<double> v = typedAsNumber(m_text) ? entryNumber(m_text) : std::nullopt;
        if (v && readsTypedValues(dataType)) {
            if (const TypedValue typed = readTypedValue(m_typed, ValueHolder::of(dataType)); !typed.accepted()) {
                typedValueMessage(typed, QStringLiteral("Value overflow."));
                return Step::KeepOpen;
            }
        } else if (v && !fitsType(*v, dataType)) {
            overflowMessage();
            return Step::KeepOpen;
        }
        Simulator &sim = m_sim;
        const QString text = m_text, aoi = m_aoi;
        const bool number = v.has_value();
        plan.writes.push_back([&sim, r, member, dataType, text, aoi, number] {
            TextRow<23> &p = sim.AOIProps[r];
            p[aoi::propfield::Value] = text;
            if (p[aoi::propfield::Usage] == u"InOut")
                p[aoi::propfield::CallingAOI] = aoi;
            if (!number) {
                QString base = text;
                SetSymbol(sim.Tags.Symbols, base, member);
                DelFromArrays(sim.Tags, member, dataType);
                return WriteResult();
            }
            // The parameter gets its own value entry back before the value
            // is written, so the write finds it in memory.
            DelSymb(sim.Tags, member);
            DelFromArrays(sim.Tags, member, dataType);
            if (!AddToArrays(sim.Tags, member, dataType, text))
                return WriteResult(writeRefusalText({WriteRefusal::ValueDoesNotFit, {}}));
            SetTheVal(sim, member, text);
            return WriteResult();
        });
        break;
    }
    return Step::Go;
}

QString Acceptor::boxElement()
{
    QStringList ops = m_slots;
    // A JSR box shows its stored second operand last: line k (from 2) is
    // stored operand k + 1.
    const bool jsr = m_cmd == u"JSR";
    // A new order mode rewrites the element in the short spelling SWP.
    if (m_curSlot.startsWith(u'S'))
        return QStringList{QStringLiteral("SWP"), ops.value(1), m_text, ops.value(3)}.join(u',');
    if (m_curSlot == paramKey(0))
        return renamedElement(ops.mid(1).join(u','));
    const QString mnemonic = m_cmd;
    for (int k = 1; k < ops.size(); ++k) {
        if (m_curSlot != paramKey(k))
            continue;
        const int into = jsr && k != 1 ? k + 1 : k;
        if (into < ops.size())
            ops[into] = m_text;
    }
    ops[0] = mnemonic;
    return ops.size() > 1 ? ops.join(u',') : mnemonic + u',';
}

// The element a new mnemonic typed over this one makes: the operands stay
// in their places, as XIC to XIO, ADD to SUB or MOV to ADD; an instruction
// that takes more gets its further lines "?" each, as the palette gives
// them, and one that takes fewer leaves the last ones out, which the
// student is told (m_leftOut), so no line is missing and none left over.
QString Acceptor::renamedElement(const QString &operands)
{
    QStringList held = splitOperands(operands);
    if (m_text == u"?" || canonicalMnemonic(m_text) == canonicalMnemonic(m_cmd))
        return m_text + u',' + operands;
    const int takes = std::max(OperandCount(m_sim, m_text), 0);
    if (held.size() == takes)
        return m_text + u',' + operands;
    QStringList leftOut;
    for (qsizetype k = takes; k < held.size(); ++k)
        if (const QString op = held[k].trimmed(); !op.isEmpty() && op != u"?")
            leftOut << op;
    if (!leftOut.isEmpty())
        m_leftOut = QStringLiteral("%1 takes %2 operand%3, so %4 %5 left out.")
                        .arg(m_text)
                        .arg(takes)
                        .arg(takes == 1 ? QString() : QStringLiteral("s"))
                        .arg(leftOut.join(QStringLiteral(", ")))
                        .arg(leftOut.size() == 1 ? QStringLiteral("was") : QStringLiteral("were"));
    held.resize(takes, QStringLiteral("?"));
    return takes > 0 ? joinElement(m_text, held) : m_text + u',';
}

} // namespace

QString cleanEntryText(const QString &text, bool keepBlanks)
{
    QString t = text.trimmed();
    if (t.isEmpty() || t == u"txtLabel")
        t = QStringLiteral("?");
    return keepBlanks ? t : t.replace(u' ', u'_');
}

int slotNumberOf(const QString &slotKey)
{
    const int open = slotKey.indexOf(u'(');
    const int close = slotKey.indexOf(u')');
    if (open < 0 || close <= open)
        return 0;
    return slotKey.mid(open + 1, close - open - 1).toInt();
}

QString dataContextInstance(const Simulator &sim)
{
    const DataContextSelector &context = sim.Routines.DataContext;
    if (context.entries.size() <= 1 || context.selected < 1 || context.selected >= int(context.entries.size()))
        return {};
    const QString &text = context.entries[std::size_t(context.selected)].text;
    const int open = text.indexOf(u'(');
    if (text.contains(QLatin1String("<definition>")) || open < 1)
        return {};
    return text.left(open - 1);
}

std::optional<InstructionFamily> familyOf(const QString &m)
{
    auto in = [&m](std::initializer_list<const char *> names) {
        for (const char *n : names)
            if (m == QLatin1String(n))
                return true;
        return false;
    };
    if (in({"TON", "TOF", "RTO"}))
        return InstructionFamily{1, QStringLiteral("TIMER"), {{2, ".PRE"}, {3, ".ACC"}}};
    if (in({"CTU", "CTD"}))
        return InstructionFamily{1, QStringLiteral("COUNTER"), {{2, ".PRE"}, {3, ".ACC"}}};
    if (in({"SQC", "SQI", "SQO", "AVE", "STD"}))
        return InstructionFamily{4, QStringLiteral("CONTROL"), {{5, ".LEN"}, {6, ".POS"}}};
    if (in({"BSL", "BSR"}))
        return InstructionFamily{2, QStringLiteral("CONTROL"), {{4, ".LEN"}}};
    if (in({"FFL", "FFU", "LFL", "LFU", "SQL", "SRT"}))
        return InstructionFamily{3, QStringLiteral("CONTROL"), {{4, ".LEN"}, {5, ".POS"}}};
    return std::nullopt;
}

bool TagVisibleInProgram(Simulator &sim, const QString &name, const QString &program)
{
    if (!sim.conn.isOpen())
        return false;
    const TagRowHit hit = findTagRow(sim.conn, name, program);
    if (!hit.found)
        return false;
    const QString scope = hit.row[u"Scope"];
    return platform::db::compareTagText(scope, program) == 0 || platform::db::compareTagText(scope, kControllerScope) == 0;
}

AcceptOutcome AccepttxtLabel(Simulator &sim, const OperandEntry &entry, AutoTags &autoTags)
{
    return Acceptor(sim, entry).run(autoTags);
}

void ToggleSelectedBit(Simulator &sim, const QString &instance)
{
    const LadderState &lad = sim.Routines;
    const WriteOutcome outcome =
        ToggleBit(sim, LadderSelection{lad.ProgNo, lad.RoutNo, lad.RungSel, lad.InstrSel}, instance);
    if (!outcome.stored())
        refusedMessage(writeRefusalText(outcome));
}

} // namespace varnholt::editor
