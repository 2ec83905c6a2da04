#pragma once
// Accepting a tag from the New Tag / Tag Properties dialog, or from the
// ladder editor that creates a TIMER, COUNTER or CONTROL operand without
// showing the dialog: the dialog's fields are copied into a request, checked
// (the tag name rule, the scope, the data type and its dimensions, the alias
// target), then written in one transaction (the base row, the rows below it,
// a retyped tag's old rows under the marker name and their removal), then
// the in-memory lists, the symbol table and the rungs follow, the project is
// marked changed and the tag view shown is rebuilt (the Edit Tags grid shows
// a tag typed in it itself). A refusal or a failure
// changes nothing, shows why (the auto-add's clash excepted) and sets
// FailedToSet; the dialog stays open.

#include "platform/db/database.h"
#include "simulator/tags/db/tagprops.h"
#include "simulator/tags/definition/structuredrows.h"
#include "simulator/tags/definition/tagrows.h"

#include <QString>

namespace varnholt {

class Simulator;
class TagGridViews;

// The dialog's Type list, by index.
enum class TagKind { Base = 0, Alias = 1, Produced = 2, Consumed = 3 };

enum class TagCommitMode {
    NewTag,     // a New Tag command: a clash is refused with a message
    AutoAdd,    // the ladder editor's operand: a clash only sets FailedToSet
    Properties, // Tag Properties of OldTagName
};

struct TagCommitRequest {
    TagCommitMode mode = TagCommitMode::NewTag;
    QString name;        // txtName
    QString dataType;    // txtDataType
    TagKind kind = TagKind::Base;
    QString aliasFor;    // txtAlias
    QString style;       // cmbStyle text
    QString description; // txtDesc
    QString scope;       // cmbScope text: the project's name (controller scope) or a program's
    QString OldTagName;     // Tag Properties: the tag as opened
    QString DataTypeBefore; // Tag Properties: its data type as opened
    // The New Tag writer's pause between a new or retyped tag's base row and
    // its member rows (PauseOneSecond); the Edit Tags grid writes both at once.
    bool pauseBeforeMembers = false;
    // The Edit Tags grid shows the new tag itself, in the row it was typed
    // in: no tag view is rebuilt, which would move the tag to its sorted place.
    bool shownWhereTyped = false;
};

struct [[nodiscard]] TagCommitResult {
    platform::db::Status status = platform::db::Status::success();
    bool FailedToSet = false;
    QString NewTagName; // the tag created (new tag, auto-add, a retype)
    QString name;       // the Name box afterwards (trimmed)
    QString dataType;   // the Data Type box afterwards (trimmed, the catalogue's spelling)
    QString aliasFor;   // the Alias For box afterwards: as stored, "(C)" for a controller target
    QString TagPTV;     // the scope the tag was filed under
};

// The ladder's operand entry, which takes the name of a tag a New Tag
// command created (or a retype re-created) for the operand being entered
// (the ladder view's OperandEditing). The auto-add never calls it, as the
// operand entry itself is waiting for the tag.
class OperandAcceptance {
public:
    virtual ~OperandAcceptance() = default;
    virtual void AccepttxtLabel(const QString &newTagName) = 0;
};

// The compute expression editor, which may stand open over the ladder while
// a New Tag command runs from another window (Monitor Tags, the organizer,
// the File menu): a tag the dialog creates meanwhile joins the expression
// being edited, as its own New Tag button would have it. The window that
// owns the editor implements it and sets Simulator::ExpressionEditor.
class ExpressionEditorHooks {
public:
    virtual ~ExpressionEditorHooks() = default;
    // When the editor is shown: newTagName goes onto the end of its text, and
    // the CPT it edits takes that text at once. Nothing while it is closed.
    virtual void AppendNewTag(const QString &newTagName) = 0;
};

// views: the tag views to rebuild (null: none); props: the instance records
// of instruction-typed tags; operand: null when no operand waits;
// expression: the New Tag dialog's commit hands a tag it created (a retype
// included) to the expression editor (null: the Edit Tags grid, the
// auto-add).
TagCommitResult CommitTag(Simulator &sim, const TagCommitRequest &request, AOIPropsRebuild &props,
                          TagGridViews *views, OperandAcceptance *operand = nullptr,
                          ExpressionEditorHooks *expression = nullptr);

// The one way a tag whose rows are stored enters the in-memory lists: its
// TIMER, COUNTER or CONTROL record, its type and style, and its values (the
// tag's or each element's) as its rows hold them, under scope; a tag of an
// instruction or a data type of the project with its members
// (fileMemberValues).
platform::db::Status FileTagInLists(Simulator &sim, const QString &name, const QString &dataType,
                                    const QString &style, const QString &scope);

// One second by the clock in force, the window thread handling its
// messages meanwhile: repaints and timers (the scan) run, the student's keys
// and clicks are held until after it, so that no second OK or edit runs
// into a tag half written.
void PauseOneSecond();

// The request of the dialog's fields as they stand (with the writer's pause).
TagCommitRequest requestFrom(const TagDialogModel &dialog, TagCommitMode mode);

// An alias target picked for the dialog: the Alias For text takes it as
// given; the data type and style come from the target's row, looked up in
// the dialog's scope, then controller scope ("(C)": controller only). A
// target not found changes nothing else. The style box keeps its lock.
void SetAliasB(TagDialogModel &dialog, platform::db::Database &db, const QString &TheAlias);

// The New Tag dialog's row builders: the engine's builders with the dialog's
// styles (REAL elements "Float", integers and BOOL "Decimal"). During a type
// change TIMER and COUNTER keep PRE from either, CONTROL arrays keep LEN from
// a CONTROL, atomic types keep their values converted.
platform::db::Status NewREALArray(TagRowsContext &ctx, const QString &name, const QString &Dimx, const QString &Dimy,
                                  const QString &Dimz);
platform::db::Status NewBOOLArray(TagRowsContext &ctx, const QString &name, const QString &Dimx, const QString &Dimy,
                                  const QString &Dimz);
platform::db::Status NewSINTArray(TagRowsContext &ctx, const QString &name, const QString &Dimx, const QString &Dimy,
                                  const QString &Dimz, const QString &AliasFor, const QString &BaseTag);
platform::db::Status NewINTArray(TagRowsContext &ctx, const QString &name, const QString &Dimx, const QString &Dimy,
                                 const QString &Dimz, const QString &AliasFor, const QString &BaseTag);
platform::db::Status NewDINTArray(TagRowsContext &ctx, const QString &name, const QString &Dimx, const QString &Dimy,
                                  const QString &Dimz, const QString &AliasFor, const QString &BaseTag);
platform::db::Status NewTimerTag(TagRowsContext &ctx, const QString &name, const QString &Dimx, const QString &Dimy,
                                 const QString &Dimz);
platform::db::Status NewCounterTag(TagRowsContext &ctx, const QString &name, const QString &Dimx,
                                   const QString &Dimy, const QString &Dimz);
platform::db::Status NewControlTag(TagRowsContext &ctx, const QString &name, const QString &Dimx,
                                   const QString &Dimy, const QString &Dimz);

// The texts of the lookups that file a committed tag's values, for the check
// that each finds its rows by path or parent, never by reading a scope.
QStringList TagCommitStatementTexts();

} // namespace varnholt
