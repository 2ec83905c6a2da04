#pragma once
// The exam window: one question at a time with its option rows or answer
// boxes, its figure, the position and the time left. It paints the
// ExamView and routes its clicks into it; the rules live there.

#include "quiz/core/examview.h"
#include "quiz/core/session.h"
#include "quiz/core/welcome.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QRadioButton;
class QWindow;

namespace platform {
class Surface;
class SurfaceView;
} // namespace platform

namespace quiz {

class ExamWindow : public QWidget {
    Q_OBJECT
public:
    // Without a session the window shows questions and takes answers only
    // (as the drawing tests use it); with one, its buttons, timers and keys
    // run the exam.
    ExamWindow(Exam &exam, const ExamSettings &settings, ExamSession *session = nullptr, QWidget *parent = nullptr);
    ~ExamWindow() override;

    ExamView &model() { return m_model; }
    // Keeps the answer boxes' texts and draws the question at a position.
    void showPosition(int position);
    // Draws the question at a position with the answers the exam keeps.
    void drawPosition(int position);
    void saveTyped();

    // The controls, by their names, for the tests.
    QWidget *control(const QString &name) const;
    QLineEdit *answerBox() const { return m_answer; }
    QLineEdit *answer1Box() const { return m_answer1; }
    platform::Surface &questionSurface() const { return *m_questionSurface; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void build(const ExamSettings &settings);
    void buildRows();
    void buildAnswerBoxes();
    void buildFigures();
    void buildButtons();
    void attachSession();
    void showWarning();
    void endWarning();
    void showFeedback(bool right);
    void setNavigationEnabled(bool enabled);
    void refresh();
    void refreshRows();
    void refreshTyped();
    void refreshFigure();
    void onClick(QWidget *control, std::function<void()> action);
    void onFocusWindowChanged(QWindow *focus);
    template <typename T>
    T *add(const QString &name, double leftTwips, double topTwips, double widthTwips, double heightTwips);

    ExamView m_model;
    ExamSession *m_session = nullptr;
    QHash<QObject *, std::function<void()>> m_clicks;
    QPointer<QWindow> m_lastFocus; // the program's window that had the focus last; null while another program has it

    std::unique_ptr<platform::Surface> m_questionSurface;
    platform::SurfaceView *m_question = nullptr;
    std::array<std::unique_ptr<platform::Surface>, 5> m_optionSurfaces;
    std::array<platform::SurfaceView *, 5> m_options{};
    std::array<QRadioButton *, 5> m_optionButtons{};
    std::array<QLabel *, 5> m_checks{};
    std::array<QLabel *, 5> m_rightLetters{};
    std::array<QLabel *, 5> m_leftStrips{};
    QLabel *m_mmcq = nullptr;
    QLineEdit *m_answer = nullptr;
    QLineEdit *m_answer1 = nullptr;
    QLineEdit *m_units = nullptr;
    QLabel *m_answerCaption = nullptr;
    QLabel *m_answer1Caption = nullptr;
    QLabel *m_answer2Caption = nullptr;
    QList<QWidget *> m_examName; // lblMod, lblChNo, lblFinal
    QLabel *m_positionLabel = nullptr;
    QLabel *m_timeLabel = nullptr;
    QLabel *m_figureIcon = nullptr;
    QLabel *m_figure = nullptr;
    QLabel *m_figure2 = nullptr;
    QPushButton *m_calc = nullptr;
    QPushButton *m_mark = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_exit = nullptr;
    QPushButton *m_hint = nullptr;
    QPushButton *m_back = nullptr;
    QTextEdit *m_markIt = nullptr;
};

} // namespace quiz
