#pragma once
// What the row menus of both tag views (Monitor Tags, fvmenu.h, and Edit
// Tags, simulator/editing/windows/edittags/etmenu.h) share: the trend-or-editor entry, its
// caption and its command, and the windows beyond the tag tables the two
// menus reach alike.

#include "simulator/editing/windows/monitortags/tagrowwindows.h"

#include <QString>

namespace varnholt {

class Simulator;
struct TypeTables;

// The editors a tag row's menu opens: the main window's quick trend, data
// type editor and definition window (TagRowWindows, set once the main
// window is there; none: Trend and the editors are not offered). Each view's
// menu windows are one of these.
class TagRowEditors {
public:
    virtual ~TagRowEditors() = default;
    void setRowWindows(TagRowWindows *windows) { m_rowWindows = windows; }
    // The trend window: whether there is one, and the quick trend of a tag.
    virtual bool trendAvailable() const { return m_rowWindows != nullptr; }
    virtual void openQuickTrend(const QString &tag, const QString &scope)
    {
        if (m_rowWindows)
            m_rowWindows->showQuickTrend(tag, scope);
    }
    // The data type editor: whether there is one, and a type opened in it.
    virtual bool dataTypeEditorAvailable() const { return m_rowWindows != nullptr; }
    virtual void openDataTypeEditor(const QString &type)
    {
        if (m_rowWindows)
            m_rowWindows->openDataTypeEditor(type);
    }
    // The Add-On Instruction Definition window: whether there is one, and
    // an instruction opened in it.
    virtual bool definitionEditorAvailable() const { return m_rowWindows != nullptr; }
    virtual void openDefinitionEditor(const QString &name)
    {
        if (m_rowWindows)
            m_rowWindows->openDefinitionEditor(name);
    }

private:
    TagRowWindows *m_rowWindows = nullptr;
};

// What a tag row's command reaches outside the tag tables and the view.
// The trend and the two editors go to rowEditors() unless overridden.
class TagRowHooks {
public:
    virtual ~TagRowHooks() = default;
    // The quick trend of a tag in its scope.
    virtual void trend(const QString &tag, const QString &scope)
    {
        if (TagRowEditors *editors = rowEditors())
            editors->openQuickTrend(tag, scope);
    }
    // Find All over the tags for name.
    virtual void findAll(const QString &) {}
    // The Cross Reference pane and the Go To dialog for name.
    virtual void crossRef(const QString &) {}
    virtual void goTo(const QString &) {}
    // The data type editor with the stored type name.
    virtual void editDataType(const QString &type)
    {
        if (TagRowEditors *editors = rowEditors())
            editors->openDataTypeEditor(type);
    }
    // The Add-On Instruction Definition window with the instruction name.
    virtual void editDefinition(const QString &type)
    {
        if (TagRowEditors *editors = rowEditors())
            editors->openDefinitionEditor(type);
    }
    // The editors the defaults above open (null: none).
    virtual TagRowEditors *rowEditors() { return nullptr; }
};

// The trend-or-editor entry's caption for a row: "Edit "<type>" Definition"
// on an Add-On Instruction, "Edit "<type>" Data Type" on a user type, else
// "Trend "<name>"".
[[nodiscard]] QString trendOrEditorCaption(const TypeTables &types, const QString &name, const QString &dataType);

// The entry's command: the definition or the data type opened, or the
// quick trend of a plain tag (other types do nothing).
void RunTrendOrEditor(const Simulator &sim, const QString &name, const QString &dataType, TagRowHooks &hooks);

} // namespace varnholt
