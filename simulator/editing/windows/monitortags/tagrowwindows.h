#pragma once
// The main window's windows that a tag row's menu opens, in either tag
// view: the quick trend of a tag, the data type editor on a type and the
// Add-On Instruction Definition window on an instruction. The main window
// implements it; the views' menu windows hold one (none: those entries are
// not offered), so neither view calls into the window's class.
//
// The window outlives the menu windows that hold it.

class QString;

namespace varnholt {

class TagRowWindows {
public:
    virtual void showQuickTrend(const QString &tag, const QString &scope) = 0;
    virtual void openDataTypeEditor(const QString &type) = 0;
    virtual void openDefinitionEditor(const QString &name) = 0;

protected:
    ~TagRowWindows() = default;
};

} // namespace varnholt
