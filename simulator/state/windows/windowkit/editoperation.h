#pragma once
// The operations the Edit menu runs, and what runs the editors' share of
// them. The menu's router (app/mainwindow/editrouter.h) decides the
// operation from the clicked caption and the view in front; an editor's
// window wiring implements EditorTarget, so the wiring needs no header of
// the main window to take its Cut, Copy, Paste, Delete and Insert.

#include <QString>

namespace varnholt {

enum class EditOperation {
    None,
    UndoRedo,
    LadderCut, LadderCopy, LadderPaste, LadderDelete, AddLadderElement,
    CutMembers, CopyMembers, PasteMembers, DeleteMembers, InsertMember,
    CutParams, CopyParams, CopyParCell, PasteParams, PasteParCell, DeleteParams, InsertParam,
    CutLTs, CopyLTs, CopyLTCell, PasteLTs, PasteLTCell, DeleteLTs, InsertLT,
    CutText, CopyText, PasteText,
    Properties, ControllerProperties,
    ToggleBit, ForceOn, ForceOff, RemoveForce, CollapseAll,
};

// The data type editor and the Add-On Instruction editor.
class EditorTarget {
public:
    virtual ~EditorTarget() = default;
    virtual void run(EditOperation op) = 0; // CutMembers ... PasteText
};

// The definition window as the Edit menu's target: what the router reads
// of it at a click and the commands it runs there.
struct AOIEditorState {
    int pageInFront = 0; // 1 Parameters, 2 Local Tags, 0 neither (or the window hidden)
    QString menuType;
    bool textFocus = false;
};
class AOIEditorTarget : public EditorTarget {
public:
    virtual AOIEditorState editorState() const = 0;
};

} // namespace varnholt
