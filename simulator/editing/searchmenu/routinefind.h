#pragma once
// Find and replace over the ladder routines of the project: Find Next and
// Find Previous in the open routine or, with Wrap, across every routine of
// every program (Add-On Instruction routines included); Replace on the
// current element and Replace All over the project. The engine works on the
// element grid and the selection of Simulator::Routines; opening a hit's
// routine, the marks, the operand highlight and the status bar are reached
// through RoutineFindView, so no window is needed to run it.
//
// Find texts are plain substrings, letter case ignored, never patterns.
// Replacements go in field by field (the mnemonic, then each operand) and
// only when every changed element stays an instruction the rung can hold;
// otherwise nothing changes and the status bar says why.

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {
class Surface;
}

namespace varnholt {

class Simulator;
struct LadderMarks;

// The settings of the dialog that drives the engine (Find in Routines or
// Replace in Routines).
struct RoutineFindSettings {
    QString findText;
    QString replaceText;
    bool matchWholeWord = false; // "Match Whole Word Only"
    bool wrap = false;           // "Wrap": the whole project, not only the open routine
    bool up = false;             // "Up" (else "Down")
};

// An element found: program, routine, rung, element (0: the rung comment)
// and the field made current (0 the mnemonic, operands from 1, -1 none).
struct RoutineHit {
    int prog = 0;
    int rout = 0;
    int rung = 0;
    int elem = 0;
    int field = -1;
    bool operator==(const RoutineHit &) const = default;
};

// What the engine asks of the main window and the ladder view.
class RoutineFindView {
public:
    virtual ~RoutineFindView() = default;
    // Opens the routine named in Simulator::Routines.Organizer (CurrentProg,
    // CurrentRout, LatestProg, LatestRout), as the organizer opens one.
    virtual void OpenRout() = 0;
    // Erases the selection marks of the ladder picture (ClearSelMarks).
    virtual void ClearSelMarks() = 0;
    // Erases the operand highlight when one is shown, then sets ParamSel to -1.
    virtual void ClearParam() = 0;
    // Shows the selection of the element and of its operand ParamSel.
    virtual void ShowParamSel(int rung, int elem) = 0;
    // The status bar in its single-text style, showing text.
    virtual void showStatusText(const QString &text) = 0;
    // A search found its text: a "not found" notice an earlier search left
    // in the status bar is taken away.
    virtual void clearSearchNotice() {}
};

// The Results window's lines and the counts a Replace All reports.
struct ReplaceResults {
    bool ReplacingAll = false; // lines are written only while set
    QStringList lines;
    int Founds = 0;    // replacements made (each field or occurrence counts)
    int NoOfRouts = 0; // routines of the program last replaced in; kept when nothing is replaced
    int Searched = 0;  // routines the search went through (the closing line's count)
    // Why nothing was replaced although the text was there, or why no search
    // ran (the controller scans): the list's closing line in place of a count.
    QString refusal;
};

// The status texts.
QString notFoundText(const QString &findText);
// A notice of a routine or tag search that found nothing.
bool isSearchNotice(const QString &text);
extern const QString kReplaceWhileScanningText;

// Find Next and Find Previous with the settings of either dialog. The hit
// is left as the selection (RungSel, InstrSel, ParamSel); nullopt when
// nothing was found (the not-found text is in the status bar).
std::optional<RoutineHit> FindNextRout(Simulator &sim, RoutineFindView &view, const RoutineFindSettings &settings);
std::optional<RoutineHit> FindPrevRout(Simulator &sim, RoutineFindView &view, const RoutineFindSettings &settings);
// The Replace in Routines dialog's walks: the same engine on its settings.
inline std::optional<RoutineHit> FindNextRoutR(Simulator &sim, RoutineFindView &view, const RoutineFindSettings &s)
{
    return FindNextRout(sim, view, s);
}
inline std::optional<RoutineHit> FindPrevRoutR(Simulator &sim, RoutineFindView &view, const RoutineFindSettings &s)
{
    return FindPrevRout(sim, view, s);
}

// Replaces the Find text in the current element: in whole-word mode the
// current field when it equals (else the first that does), otherwise the
// first occurrence inside the current field (else the first field holding
// it). Without a current element a Find in the dialog's direction runs
// first. One edit: undo snapshot, rung text, project marked changed. False
// when nothing was replaced.
bool ReplaceinRouts(Simulator &sim, RoutineFindView &view, const RoutineFindSettings &settings,
                    ReplaceResults &results);

// Replaces, in every element of every routine that holds the Find text,
// its first occurrence: the first equal field (whole word) or the first
// occurrence inside the first field holding it; one edit; the open routine
// and the selection stay. Refused, with the reason in the status line,
// while the controller scans. Reverse walks from the last program, routine, rung and element.
bool ReplaceAllRouts(Simulator &sim, RoutineFindView &view, const RoutineFindSettings &settings,
                     ReplaceResults &results);
bool ReplaceAllRoutsReverse(Simulator &sim, RoutineFindView &view, const RoutineFindSettings &settings,
                            ReplaceResults &results);

// Erases every selection mark remembered for the picture pixel-exactly (XOR
// marks drawn again in XOR, frames painted in the background colour) and
// forgets them. A null picture only forgets.
void ClearSelMarks(platform::Surface *picture, LadderMarks &marks);

} // namespace varnholt
