/*
 * Draws a fixture routine on an 800 by 600 surface and keeps the view state this fills, so that a
 * test can aim its clicks at the element positions. Clicks are resolved against that same state.
 * After a change to the routine or its tables, redraw() must therefore run before the next click.
 */
#pragma once
// A fixture routine drawn on a surface, with the selection the editor tests
// click on.

#include "tests/simulator/ladder/renderer/fixtureroutines.h"

#include "platform/gfx/surface.h"
#include "simulator/editing/editor/ladderselect.h"
#include "simulator/ladder/renderer/ladderrenderer.h"

#include <QImage>

namespace editortest {

using namespace varnholt;
using namespace varnholt::editor;
using namespace varnholt::ladder;

struct Picture {
    LadderViewState state;
    VectorRoutine routine;
    MapValues values;
    TypeTables types;
    std::unique_ptr<platform::Surface> surface;
    int RungSel = -1;
    int InstrSel = -1;
    LadderLineSelection sel;
    LadderEnv env;

    explicit Picture(std::vector<std::vector<QString>> rungs, bool pixels = true)
        : routine(renderertest::routine(std::move(rungs)))
    {
        surface = pixels ? platform::Surface::createImage({800, 600}) : platform::Surface::createRecording({800, 600});
        redraw();
    }
    void redraw()
    {
        LadderRenderer r(state, routine, values, types);
        env.WinWidth = 1044;
        env.holder = {800, 600};
        r.DrawLadder(*surface, env);
    }
    // Built anew for each click, but it works on the selection fields of this struct, so a test
    // can read there what a click selected.
    LadderSelector selector() { return LadderSelector(RungSel, InstrSel, sel, {state, routine, values, types, surface.get()}); }
    SelectOutcome click(double x, double y) { return selector().SelectAtPoint(x, y); }
    const ElemPosn &at(int r, int e) const { return state.Posns.at(r, e); }
    QImage image() const { return surface->grab({0, 0, 800, 600}); }
};


} // namespace editortest
