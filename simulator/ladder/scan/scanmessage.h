#pragma once
// The scan area's messages to the student: an exclamation box titled
// "Varnholt" with an OK button, through the dialog provider.

#include <QString>

namespace varnholt {

void showScanMessage(const QString &text);

} // namespace varnholt
