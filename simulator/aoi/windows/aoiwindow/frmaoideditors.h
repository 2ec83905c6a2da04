#pragma once
// The widgets of the definition grids' cell editors: a line edit for the
// name, data type and default, a multi-line edit for the description and
// drop-down lists for usage and style, laid over the cell of each grid.
// They show what the CellEditorController decides and pass the student's
// keys, characters, picks and focus changes to it; nothing is decided here.

#include "simulator/aoi/windows/aoiwindow/celleditors.h"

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

namespace varnholt::aoi {

// Fills the editor widget w of kind over place with text (a list gets items
// with text current). A name, type or default is selected, replaced by what
// is typed next; typed: text is the first character the student typed, the
// caret goes after it and a type is completed from catalog, what was not
// typed selected and handed to controller. Both instruction windows' grids
// open their editors through it.
void fillCellEditor(QWidget &w, EditorKind kind, const QRect &place, const QString &text, const QStringList &items,
                    bool typed, const QStringList &catalog, CellEditorController &controller);

class DefinitionEditorWidgets : public QObject, public CellEditorView {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void(bool par)> markChanged;
        std::function<void()> sizeUnknown;
        // The type catalogue of the moment, for completion.
        std::function<QStringList()> catalog;
        std::function<void(const QString &)> editMenuState;
    };
    // types: the project's tables, for Select Data Type's catalogue.
    DefinitionEditorWidgets(CellEditorController &controller, const TypeTables &types, platform::FlexGrid &parameters,
                            platform::FlexGrid &localTags, QWidget *window, Hooks hooks);

    // The widget of an editor (nullptr: the Local Tags grid has no usage).
    [[nodiscard]] QWidget *widget(GridKind grid, EditorKind kind) const;
    [[nodiscard]] QLineEdit *lineEdit(GridKind grid, EditorKind kind) const;
    [[nodiscard]] QComboBox *list(GridKind grid, EditorKind kind) const;
    [[nodiscard]] QPlainTextEdit *description(GridKind grid) const;

    // CellEditorView
    void showEditor(GridKind grid, EditorKind kind, const QRect &place, const QString &text, const QStringList &items,
                    bool typed) override;
    void placeEditor(GridKind grid, EditorKind kind, const QRect &place) override;
    void showChoice(GridKind grid, EditorKind kind, const QStringList &items, const QString &text) override;
    void hideEditor(GridKind grid, EditorKind kind) override;
    void focusGrid(GridKind grid) override;
    void editMenuState(const QString &context) override;
    void markChanged(bool par) override;
    void sizeUnknown() override;
    [[nodiscard]] bool chooseDataType(GridKind grid, const QString &typeText, const QRect &cell,
                                      DataTypeReceiver &receiver) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Slot {
        GridKind grid;
        EditorKind kind;
    };
    // This window's side of the shared key routing, for one editor widget.
    class KeyTarget;
    void build(GridKind grid, platform::FlexGrid &host, const char *suffix);
    [[nodiscard]] bool find(QObject *watched, Slot &slot) const;
    [[nodiscard]] bool listLetter(const Slot &slot, QComboBox &box, QChar letter);
    void leave(const Slot &slot, CommitReason reason);
    // Enter in a style list's drop-down: the highlighted style is the
    // row's, and the list walks on down. True when taken.
    [[nodiscard]] bool popupEnter(const Slot &slot, QComboBox &box);
    [[nodiscard]] bool popupKeyIsEditors(const Slot &slot, const QKeyEvent &key) const;
    [[nodiscard]] bool popupKey(const Slot &slot, QComboBox &box, const QKeyEvent &key);
    [[nodiscard]] bool listView(QObject *watched, Slot &slot) const;
    [[nodiscard]] platform::FlexGrid &host(GridKind grid) const;

    CellEditorController &m_controller;
    const TypeTables &m_types;
    platform::FlexGrid &m_pars;
    platform::FlexGrid &m_locals;
    QWidget *m_window;
    Hooks m_hooks;
    // [grid][kind]
    std::array<std::array<QWidget *, 6>, 2> m_widgets{};
    int m_filling = 0;
};

} // namespace varnholt::aoi
