#include "tests/support/onscreenmodals.h"

#include "tests/support/waits.h"

#include <QApplication>
#include <QAction>
#include <QElapsedTimer>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace testsupport {

namespace {

constexpr int kTickMs = 10;
// A modal window that no step takes for this long is stuck: close it.
constexpr int kStuckTicks = 500;

} // namespace

OnScreenModals::OnScreenModals()
{
    m_timer.setInterval(kTickMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
}

OnScreenModals::~OnScreenModals()
{
    for (const auto &step : m_steps)
        ADD_FAILURE() << "The window \"" << step.first.toStdString() << "\" was never on the screen";
}

OnScreenModals &OnScreenModals::when(const QString &objectName, Step step)
{
    m_steps.emplace_back(objectName, std::move(step));
    return *this;
}

int OnScreenModals::runModal(QDialog &window)
{
    m_timer.start();
    return window.exec();
}

void OnScreenModals::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal) {
        m_idleTicks = 0;
        return;
    }
    if (!m_steps.empty() && modal->objectName() == m_steps.front().first && modal->isVisible() &&
        modal->windowHandle() && modal->windowHandle()->isExposed()) {
        m_idleTicks = 0;
        Step step = std::move(m_steps.front().second);
        m_steps.pop_front();
        // Run after this tick: a step that opens a modal window waits in its
        // loop, and this timer does not fire again while its tick runs.
        QTimer::singleShot(0, modal, [step = std::move(step), window = QPointer<QWidget>(modal)] {
            if (window)
                step(*window);
        });
        return;
    }
    if (++m_idleTicks < kStuckTicks)
        return;
    m_idleTicks = 0;
    ADD_FAILURE() << "The modal window \"" << modal->objectName().toStdString() << "\" was left on the screen"
                  << (m_steps.empty() ? std::string() : ", the next step waits for \"" + m_steps.front().first.toStdString() + "\"");
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->reject();
    else
        modal->close();
}

void OnScreenModals::click(QWidget &widget, QPoint at)
{
    QWidget *top = widget.window();
    const QPoint local = at.isNull() ? widget.rect().center() : at;
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, widget.mapTo(top, local));
}

void OnScreenModals::key(QWidget &widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(widget.window()->windowHandle(), key, modifiers);
}

void clickPopupItem(const QString &prefix, QString &clicked, int delayMs)
{
    // Looked for at every tick of the event loop that shows it: a busy
    // machine may take longer than delayMs to get from the click to the menu.
    auto *look = new QTimer;
    look->setInterval(kTickMs);
    auto *waited = new QElapsedTimer;
    waited->start();
    // Only the test that asked: clicked belongs to it.
    const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
    QObject::connect(look, &QTimer::timeout, [look, waited, test, prefix, &clicked] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (testing::UnitTest::GetInstance()->current_test_info() != test) {
            menu = nullptr;
        } else if (!menu) {
            if (waited->elapsed() < kHungMs)
                return;
            ADD_FAILURE() << "no pop-up menu came up to click \"" << prefix.toStdString() << "\" in";
        } else {
            bool found = false;
            for (QAction *action : menu->actions())
                if (action->text().startsWith(prefix)) {
                    clicked = action->text();
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                    found = true;
                    break;
                }
            if (!found)
                menu->close();
        }
        look->stop();
        look->deleteLater();
        delete waited;
    });
    QTimer::singleShot(delayMs, look, [look] { look->start(); });
}

} // namespace testsupport
