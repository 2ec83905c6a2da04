#pragma once
// The ladder view's process-wide state: the current instruction that every
// split fills and the drawers, hit test, editors and scan read; the element
// position tables of the last drawing; the drawing width; and the selection
// marks that a redraw must forget because it wipes them from the picture.
//
// Positions are pixels of the ladder picture held in 32-bit integers: a
// routine of many hundred rungs is taller than 32,767 pixels.

#include <QString>

#include <cstddef>
#include <vector>

namespace varnholt {

// The element being drawn, measured, hit-tested or executed: filled by the
// splits and the instruction catalogue, overwritten by the next split.
struct CurrentInstruction {
    QString CurCmd;
    int ParCount = 0;
    std::vector<QString> Param{QString()};    // 0: the mnemonic
    std::vector<QString> HoldPVal{QString()}; // "??" unresolved, "" literal
    QString CurTag;                           // the operand of a one-operand element
    std::vector<QString> InstrCaptions{QString()};
    std::vector<QString> ParamSlots{QString()}; // box lines from 1: "Param(n)", "HoldPVal(n)", "SWPParam(2)"
    std::vector<QString> DragParam{QString()};
    std::vector<int> ParWidths{0};
    std::vector<int> ValWidths{0};
    std::vector<bool> ShowParVal{false};

    // Geometry of the last measuring.
    int Par1Width = 0;
    int AliasWidth = 0;
    int BoxTextWidth = 0;
    int InstrWidth = 0;
    int InstrSpan = 0;
    int InstrHeight = 0;

    // Left by the box drawers for the frame drawers and the selection code.
    QString Ball1, Ball2, Ball3;
    int CmdWidth = 0;
    int BoxLeft = 0;
    int BoxRight = 0;
};

// One cell of the element position tables (rung, element). 0 in a link
// means no link (element 0 is never part of a branch).
struct ElemPosn {
    int ElemX = 0;
    int ElemY = 0;
    int HitLeft = 0;
    int HitTop = 0;
    int HitWidth = 0;
    int HitHeight = 0;
    int SlotWidth = 0; // width of an instruction's whole slot (the energised marks span it)
    int LastNXBOfBST = 0;
    int BNDOfBST = 0;
    int BSTOfNXB = 0;
    int BNDOfNXB = 0;
    int BSTOfBND = 0;
    int NXBOfBND = 0;

    bool operator==(const ElemPosn &) const = default;
};

// ElemPosns: rungs 0..RungCount (one spare row), elements 0..MaxElemNo.
class ElemPosns {
public:
    void reset(int rungCount, int maxElemNo)
    {
        m_rungs = rungCount + 1;
        m_elems = maxElemNo + 1;
        m_cells.assign(std::size_t(m_rungs) * std::size_t(m_elems), ElemPosn{});
        m_rungTop.assign(std::size_t(m_rungs), 0);
    }
    int rungs() const { return m_rungs; }
    int elems() const { return m_elems; }
    bool holds(int rung, int elem) const { return rung >= 0 && rung < m_rungs && elem >= 0 && elem < m_elems; }
    // Cells outside the tables read as all 0.
    const ElemPosn &at(int rung, int elem) const
    {
        static const ElemPosn none;
        return holds(rung, elem) ? m_cells[index(rung, elem)] : none;
    }
    ElemPosn &ref(int rung, int elem) { return m_cells[index(rung, elem)]; }
    int RungTop(int rung) const { return rung >= 0 && rung < m_rungs ? m_rungTop[std::size_t(rung)] : 0; }
    void setRungTop(int rung, int y) { m_rungTop[std::size_t(rung)] = y; }
    bool operator==(const ElemPosns &) const = default;

private:
    std::size_t index(int rung, int elem) const { return std::size_t(rung) * std::size_t(m_elems) + std::size_t(elem); }
    int m_rungs = 0;
    int m_elems = 0;
    std::vector<ElemPosn> m_cells;
    std::vector<int> m_rungTop;
};

// One mark on the picture with the geometry it was drawn with: erasing draws
// the same outlines again (XOR marks) or in the background colour (frames).
enum class MarkKind { Frame, CommentBox, BranchBox, NameBox, SymbolBox, PIDLineBox, RungNoXor, RungFrame, ParamRect };
struct DrawnMark {
    MarkKind kind = MarkKind::Frame;
    int L = 0, T = 0, W = 0, H = 0, Ey = 0; // element rectangle and row y
    int Rt = 0, B = 0;                      // rung marks: rung wire y, bottom
    bool operator==(const DrawnMark &) const = default;
};

// The marks the selection code draws on the picture (selection frame, XOR
// highlights, the operand rectangle). A clear of the picture wipes them, so
// every clear forgets all of them: flags, remembered rectangles and the list
// of drawn marks together, so no later click XORs a stray box.
struct LadderMarks {
    bool HiFrameOn = false;
    bool HiComment = false;
    bool HiUpper = false;
    bool HiLower = false;
    bool HiPIDLine = false;
    bool BoxClicked = false;
    bool HiRungNo = false;
    bool HiXorOn = false;
    bool CommentHit = false;
    int RungFrameBot = 0;
    // The remembered rectangle of the marked element.
    int HiLeft = 0, HiTop = 0, HiWidth = 0, HiHeight = 0, HiElemX = 0, HiElemY = 0, HiRungTop = 0;
    // The operand rectangle of a box line; all 0: none.
    int ParamRectLeft = 0, ParamRectTop = 0, ParamRectEnd = 0;
    // What is on the picture now, in drawing order.
    std::vector<DrawnMark> drawn;

    void clear() { *this = LadderMarks{}; }
};

struct LadderViewState {
    static constexpr int WidthSepn = 25;
    static constexpr int BallsWidth = 40;

    CurrentInstruction Instr;
    ElemPosns Posns;
    int RungCount = 0;
    int LadWidth = 0;
    LadderMarks Marks;
    bool ClearSel = false;
};

} // namespace varnholt
