#include "viewer/course/pictures/rungpictures.h"

#include "platform/clock/virtualclock.h"
#include "platform/gfx/fonts.h"
#include "platform/gfx/surface.h"
#include "simulator/ladder/executors/computeexpr.h"
#include "simulator/ladder/executors/instructiontable.h"
#include "simulator/ladder/model/rungtext.h"
#include "simulator/ladder/renderer/boxrefresh.h"
#include "simulator/ladder/renderer/elementsplit.h"
#include "simulator/ladder/renderer/ladderrenderer.h"
#include "simulator/ladder/renderer/simulatorvalues.h"
#include "simulator/ladder/scan/rungcompiler.h"
#include "simulator/ladder/scan/scanengine.h"
#include "simulator/ladder/scan/worlds.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/values/memorywrite.h"
#include "simulator/tags/values/valuetexts.h"
#include "simulator/tags/values/tagtables.h"
#include "simulator/tags/values/valueaccess.h"

#include <QPainter>
#include <QRegularExpression>
#include <QSet>

#include <array>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

namespace course {

namespace {

using varnholt::ladder::LadderEnv;
using varnholt::ladder::LadderRenderer;

// The right rail stands this far inside the picture's right edge.
constexpr int kRightMargin = 20;
// The drawing pass gives the rungs LadWidth = WinWidth - 344.
constexpr int kWinWidthOverLadder = 344;
// The picture ends this far above the END rung: under the last rung's
// lowest branch, with the rails still running on.
constexpr int kAboveEndRung = 24;
constexpr int kNoteBand = 40;
// The viewer shows a video 0.6 of the window wide and 0.7 of it high: on a
// 16:9 screen a frame of these sides fills that box without being stretched.
constexpr int kFrameHeightPerMille = 656;
// The simulator's scan driver runs one rung every 10 ms.
constexpr int kRungPaceMs = 10;

struct Grid {
    std::vector<std::vector<QString>> rungs; // cell 0 the comment; the END rung last
    QString error;
};

// The rungs split as the ladder model splits a loaded rung.
Grid gridOf(const std::vector<RungSpec> &rungs)
{
    Grid grid;
    if (rungs.empty()) {
        grid.error = QStringLiteral("no rung to draw");
        return grid;
    }
    for (const RungSpec &rung : rungs) {
        const varnholt::SplitResult split = varnholt::SplitRung(rung.text, false);
        if (split.fault != varnholt::SplitFault::None) {
            grid.error = QStringLiteral("the rung \"%1\" does not follow the rung syntax").arg(rung.text);
            return grid;
        }
        std::vector<QString> cells{rung.comment};
        for (const QString &element : split.elements)
            cells.push_back(element);
        grid.rungs.push_back(std::move(cells));
    }
    grid.rungs.push_back({QString(), QStringLiteral("END")});
    return grid;
}

LadderEnv envFor(int width, bool online)
{
    LadderEnv env;
    env.WinWidth = width - kRightMargin + kWinWidthOverLadder;
    // A holder as wide as the picture and low: the picture is as tall as
    // the rungs, and a rung comment is centred on the picture.
    env.holder = {width, 10};
    env.ScanningIsOn = online;
    return env;
}

// The drawn rungs down to just above the END rung, at the width asked for
// (a rung wider than that keeps its own width).
QImage cropped(const QImage &picture, const varnholt::LadderViewState &state, int endRung, int width)
{
    const int bottom = std::max(1, std::min(picture.height(), state.Posns.RungTop(endRung) - kAboveEndRung));
    const int right = std::max(width, state.LadWidth + kRightMargin);
    return picture.copy(0, 0, std::min(right, picture.width()), bottom).convertToFormat(QImage::Format_RGB32);
}

bool ensureFonts()
{
    static const bool pinned = platform::pinFonts();
    return pinned;
}

QString declare(varnholt::Simulator &sim, const TagSpec &tag)
{
    const QString type = tag.type.toUpper();
    varnholt::TagTables &tables = sim.Tags;
    if (type == QLatin1String("TIMER") || type == QLatin1String("COUNTER")) {
        bool numeric = false;
        const int preset = tag.value.toInt(&numeric);
        if (!numeric)
            return QStringLiteral("the %1 %2 needs a whole-number preset").arg(type, tag.name);
        varnholt::AddToListOfDTs(tables, tag.name, type);
        if (!varnholt::AddToT4C5R6(tables, tag.name, type, QString())
            || !varnholt::AddToT4C5R6(tables, tag.name + QStringLiteral(".PRE"), QStringLiteral("DINT"),
                                      QString::number(preset))
            || !varnholt::AddToT4C5R6(tables, tag.name + QStringLiteral(".ACC"), QStringLiteral("DINT"),
                                      QStringLiteral("0")))
            return QStringLiteral("the %1 %2 could not be made").arg(type, tag.name);
        return {};
    }
    if (type == QLatin1String("CONTROL")) {
        // The length the shifts, stacks and sequencers work to; the
        // position starts at 0.
        bool numeric = false;
        const int length = tag.value.toInt(&numeric);
        if (!numeric)
            return QStringLiteral("the CONTROL %1 needs a whole-number length").arg(tag.name);
        varnholt::AddToListOfDTs(tables, tag.name, type);
        if (!varnholt::AddToT4C5R6(tables, tag.name, type, QString())
            || !varnholt::AddToT4C5R6(tables, tag.name + QStringLiteral(".LEN"), QStringLiteral("DINT"),
                                      QString::number(length))
            || !varnholt::AddToT4C5R6(tables, tag.name + QStringLiteral(".POS"), QStringLiteral("DINT"),
                                      QStringLiteral("0")))
            return QStringLiteral("the CONTROL %1 could not be made").arg(tag.name);
        return {};
    }
    const QString base = varnholt::baseTypeOf(type);
    if (!varnholt::isAtomicType(base))
        return QStringLiteral("the tag %1 has the type %2; a rung or video block knows BOOL, SINT, INT, DINT, REAL, "
                              "TIMER, COUNTER, CONTROL and arrays such as DINT[5]")
            .arg(tag.name, tag.type);
    if (base != type) {
        // A one-dimensional array, its elements' start values listed from
        // element 0 and separated by commas; the rest start at 0.
        static const QRegularExpression dimension(QStringLiteral("^[A-Z]+\\[([1-9][0-9]{0,2})\\]$"));
        const QRegularExpressionMatch match = dimension.match(type);
        const QStringList starts = tag.value.isEmpty() ? QStringList() : tag.value.split(u',');
        const int size = match.hasMatch() ? match.captured(1).toInt() : 0;
        if (size == 0 || starts.size() > size)
            return QStringLiteral("the array %1 needs one dimension of 1 to 999 elements and no more start values").arg(tag.name);
        varnholt::AddToListOfDTs(tables, tag.name, type);
        for (int i = 0; i < size; ++i)
            if (!varnholt::AddArrayTag(tables, QStringLiteral("%1[%2]").arg(tag.name).arg(i),
                                       i < starts.size() ? starts[i] : QStringLiteral("0")))
                return QStringLiteral("the element %1[%2] cannot take the value %3").arg(tag.name).arg(i).arg(starts[i]);
        return {};
    }
    varnholt::AddToListOfDTs(tables, tag.name, type);
    // A start value may be written as the rungs write numbers: 16#5517 is 21783.
    const QString start = tag.value.isEmpty()                        ? QStringLiteral("0")
                          : varnholt::values::isRadixText(tag.value) ? varnholt::values::decimalOfRadix(tag.value)
                                                                     : tag.value;
    if (!varnholt::AddArrayTag(tables, tag.name, start))
        return QStringLiteral("the tag %1 cannot take the value %2").arg(tag.name, tag.value);
    return {};
}

// The words of the simulator's chassis, as a new controller's tag tables
// name them (Local:1:I.Data ... Local:8:O.Ch3Data), with their types.
const std::vector<varnholt::TextEntry> &chassisWords()
{
    static const std::vector<varnholt::TextEntry> words = [] {
        varnholt::TagTables tables;
        varnholt::ResetTagTables(tables);
        std::vector<varnholt::TextEntry> out;
        for (int i = 0; i < tables.ListOfDTs.size(); ++i)
            if (tables.ListOfDTs[i].Name.startsWith(QLatin1String("Local:")))
                out.push_back(tables.ListOfDTs[i]);
        return out;
    }();
    return words;
}

// A word of the chassis, or one of the 32 bits of a DINT word.
bool onTheChassis(const QString &address)
{
    const auto word = [](const QString &name) -> const varnholt::TextEntry * {
        for (const varnholt::TextEntry &w : chassisWords())
            if (w.Name == name)
                return &w;
        return nullptr;
    };
    if (word(address))
        return true;
    const qsizetype dot = address.lastIndexOf(u'.');
    bool numeric = false;
    const int bit = dot > 0 ? address.mid(dot + 1).toInt(&numeric) : -1;
    const varnholt::TextEntry *whole = numeric ? word(address.left(dot)) : nullptr;
    return whole && whole->Value == QLatin1String("DINT") && bit >= 0 && bit < 32
           && address.mid(dot + 1) == QString::number(bit);
}

// The fault of one operand text: a tag the block does not declare, an
// address the chassis does not have; empty when every name it holds is
// known. A subscript's tag ("Recipe[Step]") is an operand too.
QString operandFault(const QString &text, const QSet<QString> &declared)
{
    const std::optional<std::vector<varnholt::CptToken>> tokens = varnholt::tokenizeExpression(text);
    if (!tokens)
        return QStringLiteral("the operand %1 is no tag, number or expression the simulator reads").arg(text);
    for (const varnholt::CptToken &token : *tokens) {
        if (token.kind != varnholt::CptToken::Kind::Name)
            continue;
        const QString &name = token.text;
        if (name.compare(QLatin1String("S:FS"), Qt::CaseInsensitive) == 0)
            continue;
        if (name.startsWith(QLatin1String("Local:"))) {
            if (!onTheChassis(name))
                return QStringLiteral("the address %1 is not on the simulator's chassis").arg(name);
            continue;
        }
        // The tag itself or a member a block declares by its full name
        // ("Fill_Timer.PRE", "Tank2.HighAlarm").
        bool known = false;
        for (QString part = name.toLower(); !known && !part.isEmpty();) {
            known = declared.contains(part);
            const qsizetype cut = std::max(part.lastIndexOf(u'.'), part.lastIndexOf(u'['));
            part = cut > 0 ? part.left(cut) : QString();
        }
        if (!known) {
            const qsizetype cut = name.indexOf(QRegularExpression(QStringLiteral("[.\\[]")));
            return QStringLiteral("the rungs use the tag %1, which the block does not declare")
                .arg(cut < 0 ? name : name.left(cut));
        }
        const qsizetype open = name.indexOf(u'[');
        for (qsizetype at = open; at >= 0; at = name.indexOf(u'[', at + 1)) {
            const qsizetype close = name.indexOf(u']', at);
            if (close < 0)
                break;
            for (const QString &index : name.mid(at + 1, close - at - 1).split(u','))
                if (QString fault = operandFault(index.trimmed(), declared); !fault.isEmpty())
                    return fault;
        }
    }
    return {};
}

// Why the rungs would not scan on the simulator's engine with the tags
// declared: an instruction the engine does not know, a tag the block does
// not declare, an address the chassis does not have. Empty when they scan.
// Routine and label names (JSR, JMP, LBL) are names, not tags.
QString unscannable(const std::vector<std::vector<std::vector<QString>>> &routines, const std::vector<TagSpec> &tags)
{
    varnholt::ScanProgram program;
    program.prog = 1;
    program.mainRoutine = QStringLiteral("MainRoutine");
    for (const auto &rungs : routines) {
        varnholt::ScanRoutine routine;
        routine.rungs = rungs;
        routine.rungCount = int(rungs.size()) - 1;
        program.routines.push_back(routine);
    }
    varnholt::InstructionTable table = varnholt::makeInstructionTable();
    const varnholt::SymbolTable symbols;
    const varnholt::TypeTables types;
    const varnholt::CompiledProgram compiled = varnholt::compileProgram(program, symbols, table, types);
    if (!compiled.unknownMnemonics.isEmpty())
        return QStringLiteral("the simulator knows no instruction %1").arg(compiled.unknownMnemonics.join(u", "));
    QSet<QString> declared;
    for (const TagSpec &tag : tags)
        declared.insert(tag.name.toLower());
    for (const auto &routine : compiled.rungs)
        for (const varnholt::CompiledRung &rung : routine)
            for (const varnholt::CompiledInstr &in : rung.instrs) {
                if (!in.info)
                    continue;
                for (int k = 1; k < in.Param.size(); ++k) {
                    const QString &text = in.Param[k];
                    if ((in.info->nameSlots & (1u << k)) || varnholt::isUnset(text) || varnholt::isNumberOperand(text))
                        continue;
                    if (QString fault = operandFault(text, declared); !fault.isEmpty())
                        return fault;
                }
            }
    return {};
}

} // namespace

PictureOutcome drawStill(const StillRequest &request)
{
    PictureOutcome out;
    if (!ensureFonts()) {
        out.error = QStringLiteral("the ladder fonts could not be loaded");
        return out;
    }
    Grid grid = gridOf(request.rungs);
    if (!grid.error.isEmpty()) {
        out.error = grid.error;
        return out;
    }
    // A picture shows rungs the simulator can scan, with the tags its block
    // declares typed as the simulator types them. It shows no live values,
    // so a timer, counter or control may leave out its preset or length.
    {
        varnholt::Simulator sim;
        varnholt::ResetTagTables(sim.Tags);
        for (TagSpec tag : request.tags) {
            // An element ("Recipe[Step]") is given only the value its box
            // shows; its array's subscript is checked where the rungs use it.
            if (tag.name.contains(u'['))
                continue;
            // A word of the chassis is the simulator's own: the block gives
            // it only the value its box shows.
            if (tag.name.startsWith(QLatin1String("Local:"))) {
                if (!onTheChassis(tag.name)) {
                    out.error = QStringLiteral("the address %1 is not on the simulator's chassis").arg(tag.name);
                    return out;
                }
                continue;
            }
            if (tag.value.isEmpty() && varnholt::values::isStructureType(tag.type.toUpper()))
                tag.value = QStringLiteral("0");
            out.error = declare(sim, tag);
            if (!out.error.isEmpty())
                return out;
        }
    }
    out.error = unscannable({grid.rungs}, request.tags);
    if (!out.error.isEmpty())
        return out;
    varnholt::ladder::VectorRoutine routine;
    routine.rungs = std::move(grid.rungs);
    varnholt::LadderViewState state;
    varnholt::ladder::MapValues values;
    for (const TagSpec &tag : request.tags) {
        const QString type = tag.type.toUpper();
        const bool structure = type == QLatin1String("TIMER") || type == QLatin1String("COUNTER");
        values.types[tag.name] = type;
        values.values[tag.name] = structure || tag.value.isEmpty() ? QStringLiteral("0") : tag.value;
    }
    varnholt::TypeTables types;
    LadderRenderer renderer(state, routine, values, types);
    auto surface = platform::Surface::createImage({request.width, 10});
    LadderEnv env = envFor(request.width, false);
    if (!renderer.DrawLadder(*surface, env).drawn) {
        out.error = QStringLiteral("the renderer drew nothing");
        return out;
    }
    out.image = cropped(surface->grab(), state, int(routine.rungs.size()) - 1, request.width);
    return out;
}

namespace {

// The values of the running program as the ladder view reads them Online;
// a tag exists when the tables know its type (the tool keeps no database).
class RunningValues : public varnholt::ladder::SimulatorValues {
public:
    explicit RunningValues(varnholt::Simulator &sim) : SimulatorValues(sim), m_sim(sim) {}
    bool TagExists(const QString &tag) const override
    {
        return !varnholt::LookupType(m_sim.Tags, tag).isEmpty();
    }

private:
    varnholt::Simulator &m_sim;
};

// Writes a value as the scan would see it written between two rungs.
bool setValue(varnholt::Simulator &sim, const QString &target, const QString &value)
{
    const bool was = std::exchange(sim.ScanningIsOn, true);
    const bool ok = varnholt::SetTheVal(sim, target, value);
    sim.ScanningIsOn = was;
    return ok;
}

// A value as a page writes it: a whole number (16#, 8# and 2# included) or a
// decimal one; nullopt for a text that is no number.
std::optional<double> numberOf(const QString &text)
{
    static const QRegularExpression based(QStringLiteral("^(-?)(16|8|2)#([0-9A-Fa-f_]+)$"));
    const QRegularExpressionMatch m = based.match(text.trimmed());
    bool ok = false;
    if (m.hasMatch()) {
        const qlonglong v = m.captured(3).remove(u'_').toLongLong(&ok, m.captured(2).toInt());
        return ok ? std::optional<double>(m.captured(1).isEmpty() ? double(v) : -double(v)) : std::nullopt;
    }
    const double v = text.trimmed().toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// Whether the value the scan left in a tag is the one the page says it has.
bool holds(const QString &held, const QString &expected)
{
    const std::optional<double> a = numberOf(held);
    const std::optional<double> b = numberOf(expected);
    if (a && b)
        return *a == *b;
    return held.trimmed() == expected.trimmed();
}

// The frame: the ladder and its note band in the middle of a white page of
// the frame's size.
QImage withNote(const QImage &ladder, const QString &note, QSize size)
{
    QImage frame(size, QImage::Format_RGB32);
    frame.fill(Qt::white);
    const int top = std::max(0, (size.height() - ladder.height() - kNoteBand) / 2);
    QPainter p(&frame);
    p.drawImage(0, top, ladder);
    const int band = top + ladder.height();
    p.setPen(QColor(0xd0, 0xd0, 0xd0));
    p.drawLine(0, band, size.width(), band);
    p.setFont(platform::pinnedFont({QStringLiteral("Arial"), 12.0, 700, false}, 96.0));
    p.setPen(Qt::black);
    p.drawText(QRect(12, band, size.width() - 24, kNoteBand), Qt::AlignVCenter | Qt::AlignLeft, note);
    return frame;
}

int even(int n) { return n + (n & 1); }

// What the last execution of a box left for the view: its slots and status
// outputs.
struct BoxShown {
    QStringList param;
    std::array<std::optional<bool>, 3> balls{};
};

// Paints a box's live values over a fresh drawing, as the ladder view does
// while the scan runs.
void refreshBox(platform::Surface &surface, varnholt::LadderViewState &state,
                const varnholt::ladder::RoutineSource &routine, const varnholt::ladder::RenderValues &values,
                const varnholt::TypeTables &types, int rout, int rung, int elem, const BoxShown &box)
{
    varnholt::CurrentInstruction &ci = state.Instr;
    varnholt::ladder::SplitInstr(ci, routine, rung, elem, values, types, varnholt::ladder::SplitKind::Scan);
    if (box.param.size() - 1 == ci.ParCount)
        for (int k = 1; k <= ci.ParCount && std::size_t(k) < ci.Param.size(); ++k)
            ci.Param[std::size_t(k)] = box.param[k];
    varnholt::ladder::BoxRefreshPlace place;
    place.scanProg = place.openProg = 1;
    place.scanRout = place.openRout = rout;
    place.scanRung = rung;
    place.scanElem = elem;
    place.balls = box.balls;
    varnholt::ladder::RefreshBoxValues(surface, state, values, place);
}

// The rungs of one routine of a video.
struct RoutineRungs {
    QString name;
    std::vector<RungSpec> rungs;
};

const QString kMainRoutine = QStringLiteral("MainRoutine");
// The band above each routine's rungs that names it, when a video has more
// than one routine.
constexpr int kRoutineBand = 30;

// The video's rungs by routine, the main routine first; each routine's
// rungs stand together, as a routine's rungs do in a project.
std::vector<RoutineRungs> routinesOf(const std::vector<RungSpec> &rungs, QString &error)
{
    std::vector<RoutineRungs> routines;
    for (const RungSpec &rung : rungs) {
        const QString name = rung.routine.isEmpty() ? kMainRoutine : rung.routine;
        if (routines.empty() || routines.back().name != name) {
            if (routines.empty() && name != kMainRoutine) {
                error = QStringLiteral("the main routine has no rung");
                return {};
            }
            for (const RoutineRungs &seen : routines)
                if (seen.name == name) {
                    error = QStringLiteral("the rungs of routine %1 stand in two places").arg(name);
                    return {};
                }
            routines.push_back({name, {}});
        }
        routines.back().rungs.push_back(rung);
    }
    return routines;
}

// The routines' drawings one below the other, each under its name when
// there are several.
QImage stacked(const std::vector<QImage> &ladders, const std::vector<RoutineRungs> &routines)
{
    if (ladders.size() == 1)
        return ladders.front();
    int width = 0, height = 0;
    for (const QImage &ladder : ladders) {
        width = std::max(width, ladder.width());
        height += kRoutineBand + ladder.height();
    }
    QImage out(width, height, QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.setFont(platform::pinnedFont({QStringLiteral("Arial"), 11.0, 700, false}, 96.0));
    p.setPen(QColor(0x20, 0x30, 0x60));
    int y = 0;
    for (std::size_t r = 0; r < ladders.size(); ++r) {
        p.drawText(QRect(12, y, width - 24, kRoutineBand), Qt::AlignBottom | Qt::AlignLeft,
                   QStringLiteral("Routine %1").arg(routines[r].name));
        y += kRoutineBand;
        p.drawImage(0, y, ladders[r]);
        y += ladders[r].height();
    }
    return out;
}

} // namespace

FramesOutcome scanFrames(const VideoRequest &request)
{
    FramesOutcome out;
    if (!ensureFonts()) {
        out.error = QStringLiteral("the ladder fonts could not be loaded");
        return out;
    }
    if (request.fps < 1 || request.fps > 30 || request.lengthMs < 500 || request.lengthMs > 30000) {
        out.error = QStringLiteral("a video runs 0.5 to 30 seconds at 1 to 30 frames a second");
        return out;
    }
    if (request.posterMs >= request.lengthMs) {
        out.error = QStringLiteral("the poster frame lies past the video's end");
        return out;
    }
    if (request.rungs.empty()) {
        out.error = QStringLiteral("no rung to draw");
        return out;
    }
    const std::vector<RoutineRungs> routines = routinesOf(request.rungs, out.error);
    if (!out.error.isEmpty())
        return out;
    std::vector<Grid> grids;
    for (const RoutineRungs &routine : routines) {
        grids.push_back(gridOf(routine.rungs));
        if (!grids.back().error.isEmpty()) {
            out.error = grids.back().error;
            return out;
        }
    }
    platform::VirtualClock clock(1000);
    varnholt::Simulator sim;
    varnholt::ResetTagTables(sim.Tags);
    for (const TagSpec &tag : request.tags) {
        out.error = declare(sim, tag);
        if (!out.error.isEmpty())
            return out;
    }
    {
        std::vector<std::vector<std::vector<QString>>> rungs;
        for (const Grid &grid : grids)
            rungs.push_back(grid.rungs);
        out.error = unscannable(rungs, request.tags);
        if (!out.error.isEmpty())
            return out;
    }
    // Every PID of the rungs has its control block row, numbered from 1 as
    // a project's PIDs are when it is read.
    qsizetype pids = 0;
    for (const RungSpec &rung : request.rungs)
        pids += rung.text.count(QStringLiteral("PID("));
    sim.PIDControlBlocks.resize(std::size_t(pids) + 1);

    varnholt::ScanProgram program;
    program.prog = 1;
    program.name = QStringLiteral("MainProgram");
    program.mainRoutine = kMainRoutine;
    for (std::size_t r = 0; r < routines.size(); ++r) {
        varnholt::ScanRoutine routine;
        routine.name = routines[r].name;
        routine.rungs = grids[r].rungs;
        routine.rungCount = int(grids[r].rungs.size()) - 1;
        program.routines.push_back(routine);
    }

    // The instructions the simulator runs, math, move and the rest included.
    varnholt::InstructionTable table = varnholt::makeInstructionTable();
    varnholt::ScanEngine engine(sim, table);
    // The latest energised state of each contact and coil, as the ladder
    // view keeps it on its picture between two drawings.
    // Both are kept by routine (numbered from 1, as the scan numbers them),
    // rung and element.
    using Place = std::tuple<int, int, int>;
    std::map<Place, std::pair<QString, bool>> marks;
    engine.hooks.afterMark = [&marks](const varnholt::ElementMark &mark) {
        marks[{mark.rout, mark.rung, mark.elem}] = {mark.mnemonic, mark.on};
    };
    std::map<Place, BoxShown> boxes;
    engine.hooks.afterBox = [&boxes](const varnholt::ExecutedBox &box) {
        BoxShown &shown = boxes[{box.rout, box.rung, box.elem}];
        shown.param = box.frame.Param;
        for (std::size_t k = 0; k < 3; ++k)
            shown.balls[k] = box.frame.balls[k] == varnholt::Ball::Untouched
                                 ? std::nullopt
                                 : std::optional<bool>(box.frame.balls[k] == varnholt::Ball::Lit);
    };
    // An instruction the scan could not run (an index outside its list)
    // would show a video of something else than its rungs say.
    QString runTimeFailure;
    engine.hooks.runTimeFailure = [&runTimeFailure](const QString &text) {
        if (runTimeFailure.isEmpty())
            runTimeFailure = text;
    };
    sim.ScanningIsOn = true;
    const QString refusal = engine.start(program, varnholt::startRoutine(program, 1));
    if (!refusal.isEmpty()) {
        out.error = QStringLiteral("the rungs cannot be scanned: %1").arg(refusal);
        return out;
    }

    std::vector<varnholt::ladder::VectorRoutine> shown(grids.size());
    for (std::size_t r = 0; r < grids.size(); ++r)
        shown[r].rungs = std::move(grids[r].rungs);
    RunningValues values(sim);
    const int frameMs = 1000 / request.fps;
    const int frameCount = request.lengthMs / frameMs;
    std::size_t nextEvent = 0;
    QString note;
    QSize frameSize;
    for (int f = 0; f < frameCount; ++f) {
        const int now = f * frameMs;
        for (; nextEvent < request.events.size() && request.events[nextEvent].atMs <= now; ++nextEvent) {
            const VideoEvent &event = request.events[nextEvent];
            if (event.target.isEmpty()) {
                note = event.value;
            } else if (event.expect) {
                const QString held = varnholt::LookUpVal(sim, event.target);
                if (!holds(held, event.value)) {
                    out.error = QStringLiteral("at %1 s the page says %2 is %3, but the scan gives %4")
                                    .arg(QString::number(event.atMs / 1000.0), event.target, event.value, held);
                    return out;
                }
            } else if (!setValue(sim, event.target, event.value)) {
                out.error = QStringLiteral("%1 cannot take the value %2").arg(event.target, event.value);
                return out;
            }
        }
        for (int t = 0; t < frameMs; t += kRungPaceMs) {
            clock.advance(kRungPaceMs);
            if (engine.step() == varnholt::ScanEngine::Step::Finished) {
                out.error = QStringLiteral("the scan stopped: %1").arg(engine.majorFault());
                return out;
            }
            if (!runTimeFailure.isEmpty()) {
                out.error = QStringLiteral("an instruction did not run: %1").arg(runTimeFailure);
                return out;
            }
        }
        std::vector<QImage> drawn;
        for (std::size_t r = 0; r < shown.size(); ++r) {
            const int rout = int(r) + 1;
            varnholt::LadderViewState state;
            varnholt::TypeTables types;
            LadderRenderer renderer(state, shown[r], values, types);
            auto surface = platform::Surface::createImage({request.width, 10});
            LadderEnv env = envFor(request.width, true);
            (void)renderer.DrawLadder(*surface, env);
            for (const auto &[place, box] : boxes)
                if (std::get<0>(place) == rout)
                    refreshBox(*surface, state, shown[r], values, types, rout, std::get<1>(place), std::get<2>(place),
                               box);
            // A fresh drawing carries no marks: only the lit ones are painted.
            for (const auto &[place, mark] : marks)
                if (std::get<0>(place) == rout && mark.second)
                    renderer.ShowElemState(*surface, mark.first, std::get<1>(place), std::get<2>(place), true);
            drawn.push_back(cropped(surface->grab(), state, int(shown[r].rungs.size()) - 1, request.width));
        }
        const QImage ladder = stacked(drawn, routines);
        if (frameSize.isEmpty()) {
            const int height = request.height > 0 ? request.height : request.width * kFrameHeightPerMille / 1000;
            frameSize = QSize(even(ladder.width()), even(std::max(height, ladder.height() + kNoteBand)));
        }
        out.frames.push_back(withNote(ladder, note, frameSize));
        const bool posterFrame = request.posterMs >= 0 ? now <= request.posterMs && request.posterMs < now + frameMs
                                                       : f == frameCount - 1;
        if (posterFrame)
            out.poster = withNote(ladder, note, QSize(frameSize.width(), ladder.height() + kNoteBand));
    }
    // A claimed value the frames never reach would pass unchecked.
    for (; nextEvent < request.events.size(); ++nextEvent) {
        const VideoEvent &event = request.events[nextEvent];
        if (event.expect) {
            out.error = QStringLiteral("at %1 s the page says %2 is %3, but the video ends before")
                            .arg(QString::number(event.atMs / 1000.0), event.target, event.value);
            return out;
        }
    }
    for (const QString &tag : request.readAtEnd)
        out.valuesAtEnd << varnholt::LookUpVal(sim, tag);
    sim.ScanningIsOn = false;
    while (engine.step() != varnholt::ScanEngine::Step::Finished) {
    }
    return out;
}

SimulatorFacts simulatorFacts()
{
    SimulatorFacts facts;
    for (const varnholt::WorldInfo &world : varnholt::worldTable())
        facts.worlds << QString::fromLatin1(world.caption).remove(u'&');
    for (const varnholt::TextEntry &word : chassisWords())
        facts.chassis.emplace_back(word.Name, word.Value);
    return facts;
}

} // namespace course
