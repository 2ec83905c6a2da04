#pragma once
// What the routine commands ask of the parts around the ladder model: the
// undo snapshot of the edit operations, and the organizer and tag views,
// which redraw themselves. The main window installs an implementation in
// Simulator::Routines.Views; without one the model does its own part only.

#include <QString>

namespace varnholt {

class LadderViews {
public:
    virtual ~LadderViews() = default;

    // Told that the undo snapshot was just taken before a structural change
    // (the model takes it itself, SaveUndo in ladderedits.h).
    virtual void SaveUndo() {}
    // The routine set changed; the grid is already reloaded. The organizer
    // rebuilds its tree and expands it.
    virtual void RefillOrganizer() {}
    // Removes the node of routine rout of program prog (the routine's own
    // node, also when another program has a routine of that name).
    virtual void RemoveRoutineNode(int prog, const QString &rout) { (void)prog, (void)rout; }
    // Gives the node of routine from of program prog the name unto.
    virtual void RenameRoutineNode(int prog, const QString &from, const QString &unto)
    {
        (void)prog, (void)from, (void)unto;
    }
    // The routine on view was deleted: show the Monitor Tags tab for the
    // controller-scope tags.
    virtual void ShowMonitorTags() {}

    // The renderer's side (the main window passes both to its ladder view):
    // makes an element the current instruction, and redraws the open routine.
    virtual void SplitInstr(int prog, int rout, int rung, int elem) { (void)prog, (void)rout, (void)rung, (void)elem; }
    virtual void DrawLadder() {}
    // Selects what lies at a point of the drawn ladder as a click there
    // would, and shows it selected.
    virtual void SelectAtPoint(double x, double y) { (void)x, (void)y; }
    // Selects an element of the drawn ladder as a click would and shows it
    // selected: element 0 a click on its rung's number area, any other a
    // click on its name, which lies on the wire when onWire (an element
    // without operands), else above it. The view knows where it drew them.
    virtual void SelectShown(int rung, int elem, bool onWire) { (void)rung, (void)elem, (void)onWire; }
    // Selects line `line` of the instruction box at (rung, elem) of the
    // drawn ladder as a click on it would (0: the box title), so the box and
    // the line show selected.
    virtual void SelectBoxLine(int rung, int elem, int line) { (void)rung, (void)elem, (void)line; }
    // Refills whichever tag view (Edit Tags, else Monitor Tags) is showing.
    virtual void RefreshTagView() {}
    // A choice of the controller mode: the rung comment editor closes
    // without storing, and the ladder selection and its marks are forgotten.
    virtual void ModeChosen() {}
    // Going Online: the routine that will run (the organizer's LatestProg
    // and LatestRout, already the one on view) is named on the ladder's tab
    // and selected in the organizer, the view scrolled to its top left and
    // the data-context selector hidden.
    virtual void ShowRunRoutine() {}
};

} // namespace varnholt
