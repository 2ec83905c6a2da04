#pragma once
// A lifecycle with everything around it recorded: a project file reader and
// writer that accept "<Project>" files, the controller stand-in, a view that
// logs what it was asked, scripted dialogs, private shared words, a tag
// database in memory and a working folder in a temporary folder.

#include "simulator/tags/aliases/aliasrowssetup.h"
#include "simulator/files/lifecycle/lifecycleservices.h"
#include "simulator/files/lifecycle/projectlifecycle.h"
#include "simulator/files/lifecycle/startup.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/db/schema.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"

#include <QFile>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

namespace varnholt::testing {

// Reads files that begin with "<Project" as a one-program project; writes
// "<Project/>" unless told to fail.
class FakeProjectFiles : public ProjectFiles {
public:
    bool ReadProjectXML(Simulator &, const QString &path) override
    {
        checked << path;
        return contents(path).startsWith("<Project");
    }
    FileResult ReadProjectSections(Simulator &sim, const QString &path) override
    {
        if (contents(path).contains("damaged"))
            return FileResult::failure(QStringLiteral("Line 3: the Programs section is damaged."));
        sim.TaskData = TaskTable(3);
        sim.TaskData[0][taskfield::Name] = QStringLiteral("Periodic");
        sim.TaskData[0][taskfield::Type] = QStringLiteral("PERIODIC");
        sim.TaskData[1][taskfield::ScheduledProgram] = QStringLiteral("Other");
        sim.TaskData[2][taskfield::Name] = QStringLiteral("MainTask");
        sim.TaskData[2][taskfield::Type] = QStringLiteral("CONTINUOUS");
        sim.TaskData.push_back({});
        sim.TaskData[3][taskfield::ScheduledProgram] = QStringLiteral("Mixer");
        sim.ProgData = ProgTable(2);
        sim.ProgData[0][progfield::ProgName] = QStringLiteral("Mixer");
        sim.ProgData[0][progfield::MainRoutine] = QStringLiteral("Fill");
        return {};
    }
    FileResult WriteProjectXML(Simulator &, const QString &path) override
    {
        written << path;
        if (whileWriting)
            whileWriting();
        if (!writeError.isEmpty())
            return FileResult::failure(writeError);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return FileResult::failure(file.errorString());
        file.write("<Project/>");
        return {};
    }

    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList checked;
    QStringList written;
    QString writeError;
    std::function<void()> whileWriting; // runs inside the write, as a long save's loops do
};

class RecordingView : public LifecycleView {
public:
    QWidget *ownerWindow() override { return &owner; }
    void openMainRoutine(const QString &program, const QString &routine) override
    {
        opened = program + u'/' + routine;
    }
    void updateCaption(const QString &text) override { caption = text; }
    void exitProgram() override { ++exits; }
    void closePIDWindows() override { ++pidWindowsClosed; }
    void setViewerTimer(bool enabled) override { timer = enabled; }
    void showNoProject() override { ++noProjectShown; }
    void showOpenProgress(const QString &step) override { progress << step; }
    void keepAnswering() override { ++answers; }

    QWidget owner;
    QString opened;
    QString caption;
    int exits = 0;
    int pidWindowsClosed = 0;
    int noProjectShown = 0;
    int answers = 0;
    QStringList progress;
    bool timer = true;
};

class LifecycleFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        tmp.useAsAppData();
        sim.Words.setPrefix(words.prefix());
        sim.Words.openAtStartUp();
        ASSERT_TRUE(sim.conn.open(QStringLiteral(":memory:")));
        ASSERT_TRUE(createTagSchema(sim.conn));
        ASSERT_TRUE(findWorkingFolder(sim, platform::paths::Environment::fromProcess()));
    }

    QString ladders() const { return sim.FilePathAlone; }
    QString writeProject(const QString &name, const QByteArray &text = "<Project/>")
    {
        return tmp.writeFile(QStringLiteral("AppData/Brenmark/Varnholt/Ladders/") + name, text);
    }
    QString recentText() const { return QString::fromUtf8(FakeProjectFiles::contents(sim.RecentListPath)); }
    int rowsOf(const QString &table)
    {
        return sim.conn.query(QStringLiteral("SELECT COUNT(*) AS n FROM ") + table).rows[0][u"n"].toInt();
    }

    testsupport::TempFolder tmp;
    testsupport::TestWordPrefix words;
    testsupport::ScriptedDialogs dialogs;
    Simulator sim;
    FakeProjectFiles files;
    LifecycleControllerStandIn controller;
    RecordingView view;
    AliasRowsSetup aliases{sim};
    ProjectLifecycle lifecycle{sim, {files, controller, view, aliases}};
};

} // namespace varnholt::testing
