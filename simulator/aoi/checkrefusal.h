#pragma once
// The box that says why a definition check refused what the student typed:
// the check's message with the exclamation mark, Help on the check's page,
// owned by the window the text was typed in (none: the main window's).

#include "simulator/aoi/defchecks.h"

#include <QString>

class QWidget;

namespace varnholt::aoi {

void showCheckRefusal(const QString &message, const QString &helpTopic, QWidget *owner);

inline void showCheckRefusal(const CheckResult &refused, QWidget *owner)
{
    showCheckRefusal(refused.message, refused.helpTopic, owner);
}

} // namespace varnholt::aoi
