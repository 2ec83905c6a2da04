// A chapter quiz: the bank in this program's resources decides the chapter.

#include "platform/dialogs/qtdialogs.h"
#include "quiz/ui/quizprogram.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    platform::useQtDialogs();
    quiz::QuizProgram program;
    QObject::connect(&program, &quiz::QuizProgram::ended, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    if (!program.start())
        return program.exitCode();
    return app.exec();
}
