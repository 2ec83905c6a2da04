#pragma once
// What a window's Help shows with the program's own dialog provider over the
// source tree's help folder: the help window's title, or why there is none.

#include <QString>

#include <functional>

namespace testsupport {

// page: the topic's file below help/ ("RU5000/ru5000/Select_Data_Type.htm").
// A missing page is told without clicking: the provider's box would wait for
// a click that no test gives.
[[nodiscard]] QString helpShownBy(const QString &page, const std::function<void()> &click);

} // namespace testsupport
