#pragma once
// The marker window: the results report with a cross under Wg or Rt for
// every line, and the Exit question that ends the program.

#include "quiz/core/report.h"

#include <QWidget>

#include <array>
#include <memory>

class QLabel;
class QPushButton;

namespace platform {
class Surface;
class SurfaceView;
} // namespace platform

namespace quiz {

inline const QString kMarkerTitle = QStringLiteral("PLC Course Management  -  Mark Tests");
inline const QString kExitMarkerQuestion = QStringLiteral("Are you sure you are ready to Exit the Marker?");
inline constexpr int kReportLinePixels = 13; // 195 twips
inline constexpr int kReportBoxes = 30;

class MarkerWindow : public QWidget {
    Q_OBJECT
public:
    MarkerWindow(Report report, QString winTitle, QWidget *parent = nullptr);
    ~MarkerWindow() override;

    // The lines on screen now, as printed.
    const QStringList &printedLines() const { return m_printed; }
    QPushButton *exitButton() const { return m_exit; }
    QLabel *wrongBox(int i) const { return m_wrong[std::size_t(i)]; }
    QLabel *rightBox(int i) const { return m_right[std::size_t(i)]; }
    platform::Surface &surface() const { return *m_surface; }

    // Asks the Exit question; true when the student answered Yes.
    bool askExit();

signals:
    // Yes to the Exit question: the program ends.
    void exitConfirmed();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void showResults();

    Report m_report;
    QString m_winTitle;
    QStringList m_printed;
    bool m_confirmed = false;
    std::unique_ptr<platform::Surface> m_surface;
    platform::SurfaceView *m_view = nullptr;
    QPushButton *m_exit = nullptr;
    std::array<QLabel *, kReportBoxes> m_wrong{};
    std::array<QLabel *, kReportBoxes> m_right{};
};

} // namespace quiz
