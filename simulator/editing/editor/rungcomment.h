#pragma once
// The rung comment editor without its window: what the panel shows when it
// opens over the visible ladder, and the commit that writes the edited text
// into the grid and the rung's record together.
//
// The grid and the stored project keep a line break as LF; the text box
// shows it as CR LF. The END rung has no record and its comment is not
// editable.

#include <QString>

#include <optional>

namespace varnholt {
class Simulator;
}

namespace varnholt::editor {

struct RungCommentPanel {
    int rung = -1;
    QString rungCaption; // beside "Rung Comment For Rung:"
    QString text;        // CR LF between lines
    int left = 0, top = 0, width = 0; // in the ladder picture
    // Where a click selects the rung's comment area again after closing.
    int selectX = 0, selectY = 0;
};

class RungCommentEditor {
public:
    // Opens for the selected rung and marks the project changed: nullopt
    // (and nothing changes) without a selected rung or on the END rung.
    // rightRailX: the drawn ladder's right rail; vScroll: the top of the
    // visible part of the ladder.
    [[nodiscard]] std::optional<RungCommentPanel> EditRungComment(Simulator &sim, int rightRailX, int vScroll);

    // OK: stores boxText (CR LF back to LF) in both places, marking the
    // project changed when the comment changed. False, with nothing
    // written, when the rung has no record or commentRefusal refuses the
    // text. Closes the editor either way.
    bool cmdRTOK(Simulator &sim, const QString &boxText);
    // Cancel, Escape, a vertical scroll or a mode change: nothing stored.
    void cmdRTCxl() { m_panel.reset(); }

    bool shown() const { return m_panel.has_value(); }
    const std::optional<RungCommentPanel> &panel() const { return m_panel; }

private:
    std::optional<RungCommentPanel> m_panel;
};

// Why the text box's text cannot be stored, or nullopt: half of a broken
// surrogate pair, a control character other than tab, CR and LF, DEL and
// the noncharacters are characters no project file can hold. OK refuses
// them with this reason and stores nothing.
std::optional<QString> commentRefusal(const QString &boxText);

// A LF text as the text box shows it, and back.
QString toBoxText(const QString &stored);
QString fromBoxText(const QString &box);

} // namespace varnholt::editor
