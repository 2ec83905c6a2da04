// Hint and Escape of an exam reach the real courseware viewer: the viewer
// runs as its own process on the test's words, and its trace tells what it
// played, also for questions of the chapters' own banks.

#include "quiz/core/exam.h"
#include "quiz/core/hint.h"
#include "quiz/core/session.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"

#include <QFile>
#include <QProcess>
#include <QTest>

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

// One question of the course section the sample course narrates.
const char kBank[] = "chapter 11\n"
                     "question 1\ntext |Which instruction steps through a table of output words?\nsection 11-4\n";

TEST(QuizHintThroughTheViewer, HintPlaysTheSectionsNarrationAndEscapeStopsIt)
{
    testsupport::TempFolder runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The words lie in the runtime folder, for the viewer and for this process alike.
    testsupport::ScopedEnv runtimeEnv("XDG_RUNTIME_DIR", runtime.path());
    testsupport::TestWordPrefix words;
    const QString trace = runtime.filePath(QStringLiteral("trace.txt"));

    QProcess viewer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.insert(QStringLiteral("APPDATA"), runtime.filePath(QStringLiteral("appdata")));
    env.insert(QStringLiteral("VARNHOLT_WORD_PREFIX"), QString::fromStdString(words.prefix()));
    env.insert(QStringLiteral("MORVEND2_TRACE"), trace);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":new_delete_type_mismatch=0"));
    viewer.setProcessEnvironment(env);
    viewer.setProcessChannelMode(QProcess::ForwardedChannels);
    viewer.start(QStringLiteral(VIEWER_PROGRAM_FOLDER "/morvend2"), {});
    ASSERT_TRUE(viewer.waitForStarted(10000));
    const auto traceText = [&] {
        QFile file(trace);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const auto traced = [&](const char *text) { return traceText().contains(text); };
    // The viewer holds its words once its first page is shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return traced("page "); }, 60000)) << "the viewer showed no page";

    const quiz::BankLoad load = quiz::loadBank(kBank);
    ASSERT_TRUE(load.ok());
    quiz::Exam exam = quiz::Exam::setUp(load.bank, 1, 4, 0);
    quiz::HintWord hints;
    hints.open(words.prefix(), QStringLiteral("quiz11"));
    ASSERT_TRUE(hints.isOpen());
    SilentMarker marker;
    SilentPlayer player;
    quiz::ExamSession session(exam, {1, 45, QStringLiteral("11")}, hints, marker, player, QString());
    session.start();
    session.hint();
    EXPECT_TRUE(QTest::qWaitFor([&] { return traced("c11/v1104.wav"); }, 2000)) << "no narration within two seconds:\n" << traceText().toStdString();
    session.stopNarration();
    EXPECT_TRUE(QTest::qWaitFor([&] { return traced("media stop"); }, 2000)) << "no stop within two seconds:\n" << traceText().toStdString();

    // A question drawn from each chapter's own bank: its Hint plays the
    // narration the course has for that question's section.
    for (const char *chapter : {"05", "10", "11", "12", "13", "14"}) {
        SCOPED_TRACE(chapter);
        QFile file(QStringLiteral(QUIZ_CHAPTERS "/%1/bank.txt").arg(QString::fromLatin1(chapter)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const quiz::BankLoad real = quiz::loadBank(file.readAll());
        ASSERT_TRUE(real.ok());
        quiz::Exam drawn = quiz::Exam::setUp(real.bank, 1, 4, 0);
        const std::optional<QString> code = quiz::hintCode(real.bank.field(drawn.row(1).bank, quiz::field::kSection));
        ASSERT_TRUE(code.has_value());
        const QByteArray narration = QStringLiteral("c%1/%2.wav").arg(QString::fromLatin1(chapter), *code).toUtf8();
        quiz::HintWord chapterHints;
        chapterHints.open(words.prefix(), QStringLiteral("quiz") + QString::fromLatin1(chapter));
        ASSERT_TRUE(chapterHints.isOpen());
        quiz::ExamSession chapterSession(drawn, {1, 45, QString::fromLatin1(chapter)}, chapterHints, marker, player, QString());
        const qsizetype before = traceText().count(narration);
        chapterSession.start();
        chapterSession.hint();
        EXPECT_TRUE(QTest::qWaitFor([&] { return traceText().count(narration) > before; }, 2000))
            << "no " << narration.constData() << " within two seconds:\n" << traceText().toStdString();
        chapterSession.stopNarration();
    }

    viewer.terminate();
    if (!viewer.waitForFinished(10000)) {
        viewer.kill();
        EXPECT_TRUE(viewer.waitForFinished(10000));
    }
}

} // namespace
