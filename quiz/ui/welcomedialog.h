#pragma once
// The first window of a quiz: the welcome text, the number of questions and
// the minutes, OK to start the exam and Cancel to end the program.

#include "quiz/core/welcome.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quiz {

class WelcomeDialog : public QDialog {
    Q_OBJECT
public:
    explicit WelcomeDialog(const QString &chapter, QWidget *parent = nullptr);

    const ExamSettings &settings() const { return m_settings; }
    QLineEdit *questionsBox() const { return m_questions; }
    QLineEdit *minutesBox() const { return m_minutes; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

signals:
    // OK was pressed: the dialog is hidden and the exam is to start.
    void startExam(const quiz::ExamSettings &settings);

private:
    void okClicked();

    ExamSettings m_settings;
    QLabel *m_welcome = nullptr;
    QLineEdit *m_questions = nullptr;
    QLineEdit *m_minutes = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace quiz
