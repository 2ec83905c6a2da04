// Hint and Escape of an exam reach the real courseware viewer: the viewer
// runs as its own process on the test's words, and its trace tells what it
// played.

#include "quiz/core/exam.h"
#include "quiz/core/hint.h"
#include "quiz/core/session.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"
#include "tests/support/waits.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

class SilentMarker : public quiz::Marker {
public:
    bool markOne(int) override { return false; }
};

class SilentPlayer : public quiz::SoundPlayer {
public:
    void play(const QString &) override {}
};

// One question of a section of chapter 11: the viewer is asked to play its
// narration, whichever chapters the course has written.
const char kBank[] = "chapter 11\n"
                     "question 1\ntext |Which instruction steps through a table of output words?\nsection 11-4\n";

// The courseware viewer as its own process on the test's words, its trace
// read back; ended by its ID whatever the test fails on.
class Viewer {
public:
    explicit Viewer(const testsupport::TempFolder &runtime, const std::string &wordPrefix)
        : m_trace(runtime.filePath(QStringLiteral("trace.txt")))
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("APPDATA"), runtime.filePath(QStringLiteral("appdata")));
        env.insert(QStringLiteral("VARNHOLT_WORD_PREFIX"), QString::fromStdString(wordPrefix));
        env.insert(QStringLiteral("MORVEND2_TRACE"), m_trace);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
        env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":new_delete_type_mismatch=0"));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.start(QStringLiteral(VIEWER_PROGRAM_FOLDER "/morvend2"), {});
    }
    ~Viewer()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            EXPECT_TRUE(m_process.waitForFinished(10000));
        }
    }
    bool started() { return m_process.waitForStarted(testsupport::waitLeftMs()); }
    QByteArray trace() const
    {
        QFile file(m_trace);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool traced(const QString &text) const { return trace().contains(text.toUtf8()); }

private:
    QString m_trace;
    QProcess m_process;
};

// One hint of position 1 of an exam of the bank: the narration it plays,
// then Escape stops it. The viewer reads its sound word once a second; a
// machine busy with the rest of the suite can hold a sanitizer-built
// viewer's tick back for seconds, so each request is judged by the trace
// line it leaves, and the next is sent only once the viewer has taken it.
void hintPlays(const Viewer &viewer, const std::string &wordPrefix, const QByteArray &bankText, const QString &program,
               const QString &wav)
{
    SCOPED_TRACE(program.toStdString());
    const quiz::BankLoad load = quiz::loadBank(bankText);
    ASSERT_TRUE(load.ok());
    quiz::Exam exam = quiz::Exam::setUp(load.bank, std::min(load.bank.size(), 30), 4, 0);
    quiz::HintWord hints;
    hints.open(wordPrefix, program);
    ASSERT_TRUE(hints.isOpen());
    SilentMarker marker;
    SilentPlayer player;
    quiz::ExamSession session(exam, {exam.count(), 45, load.bank.chapter()}, hints, marker, player, QString());
    session.start();
    session.hint();
    EXPECT_TRUE(testsupport::waitUntil([&] { return viewer.traced(wav); }))
        << "no narration " << wav.toStdString() << ":\n" << viewer.trace().toStdString();
    const qsizetype stops = viewer.trace().count("media stop");
    session.stopNarration();
    EXPECT_TRUE(testsupport::waitUntil([&] { return viewer.trace().count("media stop") > stops; }))
        << "no stop:\n" << viewer.trace().toStdString();
}

class QuizHintThroughTheViewer : public ::testing::Test {
protected:
    void SetUp() override
    {
        QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        viewer = std::make_unique<Viewer>(runtime, words.prefix());
        ASSERT_TRUE(viewer->started());
        // The viewer holds its words once its first page is shown.
        ASSERT_TRUE(testsupport::waitUntil([&] { return viewer->traced(QStringLiteral("page ")); })) << "the viewer showed no page";
    }

    testsupport::TempFolder runtime;
    // The words lie in the runtime folder, for the viewer and for this process alike.
    testsupport::ScopedEnv runtimeEnv{"XDG_RUNTIME_DIR", runtime.path()};
    testsupport::TestWordPrefix words;
    std::unique_ptr<Viewer> viewer;
};

TEST_F(QuizHintThroughTheViewer, HintPlaysTheSectionsNarrationAndEscapeStopsIt)
{
    hintPlays(*viewer, words.prefix(), kBank, QStringLiteral("quiz11"), QStringLiteral("c11/v1104.wav"));
}

// Each chapter bank's first exam question: its Hint asks the viewer for the
// narration of that question's own section (a written chapter's course holds
// every such narration: the course checker sees to it).
TEST_F(QuizHintThroughTheViewer, HintOnAChapterBankPlaysItsQuestionsSection)
{
    for (const char *chapter : {"01", "02", "03", "04", "06", "07", "08", "09", "10", "12", "13", "14", "19"}) {
        QFile file(QStringLiteral(QUIZ_CHAPTERS "/%1/bank.txt").arg(QString::fromLatin1(chapter)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QByteArray text = file.readAll();
        const quiz::BankLoad load = quiz::loadBank(text);
        ASSERT_TRUE(load.ok());
        const quiz::Exam exam = quiz::Exam::setUp(load.bank, std::min(load.bank.size(), 30), 4, 0);
        const std::optional<QString> code = quiz::hintCode(load.bank.field(exam.row(1).bank, quiz::field::kSection));
        ASSERT_TRUE(code.has_value());
        hintPlays(*viewer, words.prefix(), text, QStringLiteral("quiz") + QString::fromLatin1(chapter),
                  QStringLiteral("c%1/%2.wav").arg(QString::fromLatin1(chapter), *code));
    }
}

} // namespace
