#pragma once
// A real mouse click on the upper or the lower arrow of a vertical scroll
// bar, found where the widget's own style draws it.

#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

namespace testsupport {

inline void clickScrollArrow(QScrollBar *bar, bool upper)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    option.subControls = QStyle::SC_All;
    const QRect arrow = bar->style()->subControlRect(
        QStyle::CC_ScrollBar, &option, upper ? QStyle::SC_ScrollBarSubLine : QStyle::SC_ScrollBarAddLine, bar);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, arrow.center());
}

} // namespace testsupport
