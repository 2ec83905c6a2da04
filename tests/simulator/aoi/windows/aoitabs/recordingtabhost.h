#pragma once
// A host of the instruction tag tabs' wirings that writes down, in order,
// what a wiring asked of the main window: one line per call, its arguments
// after a colon. Host is AOIEditWiringHost or AOIMonitorWiringHost; what
// both ask is answered here, the tab's own questions by the test's class.

#include "platform/forms/formregistry.h"
#include "simulator/aoi/windows/aoitabs/aoitabpanes.h"

#include <QString>
#include <QStringList>
#include <QWidget>

namespace aoitabstest {

using namespace varnholt;

// A row of the tabs' row menus: an Input BOOL parameter named name.
inline aoimonitor::MenuRow rowNamed(const QString &name)
{
    aoimonitor::MenuRow row;
    row.name = name;
    row.usage = QStringLiteral("Input");
    row.dataType = QStringLiteral("BOOL");
    return row;
}

template <typename Host>
class RecordingTabHost : public Host {
public:
    QStringList calls;
    QString scope; // what the scope box shows
    QWidget window;
    QWidget area{&window};
    platform::FormRegistry registry;

    void note(const QString &call, const QStringList &args = {})
    {
        calls << (args.isEmpty() ? call : call + u':' + args.join(u','));
    }

    QWidget &mainWindow() override { return window; }
    platform::FormRegistry &forms() override { return registry; }
    QWidget *ladderArea() override { return &area; }
    [[nodiscard]] int toolbarBand() const override { return 28; }
    void placeTabPane(QWidget &) override { note("placeTabPane"); }
    void drawRoutine() override { note("drawRoutine"); }
    [[nodiscard]] QString scopeText() const override { return scope; }
    void closeCrossRef() override { note("closeCrossRef"); }
    void leaveTagViews(const QString &) override { note("leaveTagViews"); }
    void tabStripPressed() override { note("tabStripPressed"); }
    void bringIOPanelToFront() override { note("bringIOPanelToFront"); }
    void setHourglass(bool on) override { note("setHourglass", {on ? "on" : "off"}); }
    void showAOICrossRef(const QString &aoi, const QString &name) override { note("showAOICrossRef", {aoi, name}); }
    void showAOIGoTo(const QString &aoi, const QString &name, bool definitionWindow) override
    {
        note("showAOIGoTo", {aoi, name, definitionWindow ? "definition" : "tab"});
    }
    void newMember(const QString &aoi, bool localTag) override
    {
        note("newMember", {aoi, localTag ? "local tag" : "parameter"});
    }
    void openAOIDefinition(const QString &aoi, int row) override
    {
        note("openAOIDefinition", {aoi, QString::number(row)});
    }
    void openDataType(const QString &type) override { note("openDataType", {type}); }
    void findAllTags(const QString &text) override { note("findAllTags", {text}); }
};

} // namespace aoitabstest
