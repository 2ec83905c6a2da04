#pragma once
// The compute expression editor: a larger box for CPT's expression, shown
// modeless over the ladder. A click into the ladder takes the text back into
// the rung (takeCPTText); Escape drops it. New Tag creates a tag and appends
// its name; Browse Tags appends a tag picked from the tag picker.

#include "platform/forms/formregistry.h"
#include "simulator/tags/values/ladderhooks.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QPlainTextEdit;
class QToolButton;

namespace varnholt {

class Simulator;

class frmCPT : public QWidget, public platform::FormEvents {
    Q_OBJECT
public:
    frmCPT(Simulator &sim, platform::FormRegistry &forms);

    QPlainTextEdit *txtExp = nullptr;
    QToolButton *cmdBrowse = nullptr;
    QToolButton *cmdNew = nullptr;
    // The CPT element whose expression the window edits (OpenCPTForElement).
    std::optional<LadderElementRef> target;
    // The tag picker while it is open over the editor.
    QWidget *tagPicker() const { return m_tagPicker; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    Simulator &m_sim;
    platform::FormRegistry &m_forms;
    QPointer<QWidget> m_tagPicker;
};

inline const QString kCPTFormName = QStringLiteral("frmCPT");

// Loads the window with the entry box's expression and shows it modeless,
// owned by owner; its buttons browse and create the tags of sim's project.
frmCPT &openCPTEditor(Simulator &sim, platform::FormRegistry &forms, QWidget *owner, const QString &expression);
// The edited expression when the window is open, which it unloads; nullopt
// when it is not (Escape closed it, or it was never opened).
std::optional<QString> takeCPTText(platform::FormRegistry &forms);

} // namespace varnholt
