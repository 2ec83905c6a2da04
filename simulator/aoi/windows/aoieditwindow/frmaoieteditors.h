#pragma once
// The Edit Tags tab's five cell editors (txtGetName, cmbUsage, txtDataType,
// cmbStyle, txtDescription): widgets over the grid's viewport that the
// definition grids' editor controller shows, places and hides, with every
// key, pick and focus change routed into that controller. What an accepted
// edit stores is this tab's own: the checks of editchecks.h before the cell
// is written, the commits of editcommit.h into the instruction tables.

#include "simulator/aoi/windows/aoiwindow/celleditors.h"
#include "simulator/aoi/edit/editcommit.h"
#include "simulator/aoi/edit/editlists.h"

#include <QObject>

#include <array>
#include <functional>

class QComboBox;
class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;

namespace platform {
class FlexGrid;
}

namespace varnholt {

class Simulator;

class AOIEditEditors : public QObject, public aoi::CellEditorView, public aoi::CellCommitter {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void(const QString &)> editMenuState;
        // The definition window's "*"; a refill after a stored change.
        std::function<void()> markChanged;
        std::function<void()> stored;
        // The open windows a stored change refreshes (may give null).
        std::function<aoiedit::EditCommitViews *()> views;
        // A right release on an editor: the grid's menu for its row and column.
        std::function<void(int row, int col)> gridMenu;
        // An editor was hidden (a refill that waited for it may run).
        std::function<void()> closed;
        // Ctrl+V in the name editor: true when the grid took it as its own
        // Paste of copied rows.
        std::function<bool()> pasteRows;
    };
    // The usage list drops down this wide, wider than its cell, so that
    // "Output Parameter" shows whole.
    static constexpr int kUsageListWidth = 110;
    // widgets: the window's editors in kind order (Name, Usage, DataType,
    // Default (null), Style, Description); they move into the grid's viewport.
    AOIEditEditors(Simulator &sim, aoiedit::EditSession &session, aoi::CellEditorController &controller,
                   platform::FlexGrid &grid, QWidget *window, const std::array<QWidget *, 6> &widgets, Hooks hooks);

    [[nodiscard]] QWidget *widget(aoi::EditorKind kind) const { return m_widgets[std::size_t(kind)]; }

    // CellEditorView
    void showEditor(aoi::GridKind grid, aoi::EditorKind kind, const QRect &place, const QString &text,
                    const QStringList &items, bool typed) override;
    void placeEditor(aoi::GridKind grid, aoi::EditorKind kind, const QRect &place) override;
    void hideEditor(aoi::GridKind grid, aoi::EditorKind kind) override;
    [[nodiscard]] bool editorShown(aoi::GridKind grid, aoi::EditorKind kind) const override;
    void focusGrid(aoi::GridKind grid) override;
    void editMenuState(const QString &context) override;
    void markChanged(bool par) override;
    void sizeUnknown() override {}
    [[nodiscard]] bool chooseDataType(aoi::GridKind grid, const QString &typeText, const QRect &cell,
                                      DataTypeReceiver &receiver) override;

    // CellCommitter
    [[nodiscard]] QStringList usageList() const override;
    [[nodiscard]] QString usageItemOf(const QString &usage) const override;
    [[nodiscard]] bool opens(aoi::EditorKind kind, int row) const override;
    // A row below level 1 (not the new-row line), and the level-1 row it
    // belongs to.
    [[nodiscard]] bool memberRow(int row) const;
    [[nodiscard]] QString itemOf(int row) const;
    [[nodiscard]] QString openingText(aoi::EditorKind kind, int row, const QString &cellText) const override;
    [[nodiscard]] aoi::CheckResult check(aoi::EditorKind kind, int row, const QString &text,
                                         bool newMember) const override;
    [[nodiscard]] aoi::CheckResult store(aoi::EditorKind kind, int row, const QString &text) override;
    [[nodiscard]] std::optional<ListWalk> listAfterEnter(aoi::EditorKind kind, int row) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // This tab's side of the shared key routing, for one editor widget.
    class KeyTarget;
    [[nodiscard]] int kindOf(QObject *watched) const; // -1: none of the editors
    void leave(aoi::EditorKind kind, aoi::CommitReason reason);
    bool listLetter(QComboBox &box, QChar letter);
    bool listKey(aoi::EditorKind kind, QComboBox &box, int key);
    bool popupEnter(aoi::EditorKind kind, QComboBox &box);
    // A key in the dropped-down style list that is the editor's own: Left,
    // Right and the six style letters. True when taken.
    [[nodiscard]] bool popupStyleKey(QComboBox &box, const QKeyEvent &key);
    // Where Enter takes the open list of kind; nowhere when it is not open.
    [[nodiscard]] aoiedit::ListStep enterStep(aoi::EditorKind kind) const;
    void dropDown(aoi::EditorKind kind, QComboBox &box);
    void fitListText(QComboBox &box);
    [[nodiscard]] aoiedit::RowCells cells(int row) const;

    Simulator &m_sim;
    aoiedit::EditSession &m_session;
    aoi::CellEditorController &m_controller;
    platform::FlexGrid &m_grid;
    QWidget *m_window;
    std::array<QWidget *, 6> m_widgets;
    std::array<QObject *, 6> m_listViews{}; // the dropped-down list of each box
    Hooks m_hooks;
    int m_filling = 0; // the editors are being filled by code, not typed into
};

} // namespace varnholt
