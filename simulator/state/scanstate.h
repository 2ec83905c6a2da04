#pragma once
// The scan's process-wide flags that other areas read or set: the mode
// selector's requests and the world selection. (The write-back skip and the
// ".RSL" mark are the lifecycle's, in LifecycleState; the first-scan value
// that reads of "S:FS" answer is Simulator::STATUSSCOLONFS.)

#include <QString>
#include <QStringList>

namespace varnholt {

struct ScanState {
    // The mode selector's state (Offline / Online / Step Mode).
    bool SinglePass = false;    // Step Mode: the run ends after one pass of the main routine
    bool ScanRequested = false; // Online chosen; the scan starts in lostFocus, which follows the choice
    // The world connected through VarnholtZZ: 0 none, 1 to 15.
    int CurrentWorld = 0;
    // The major fault that stopped the last run (its box's text), which the
    // controller's Major Fault field shows; empty once a run starts again
    // or another project opens.
    QString MajorFault;
};

// A major fault on one line, as the controller's Major Fault field shows
// it: the box's first line, then the place it names in parentheses
// ("POS or LEN > array size => Major Fault (Program: P, Routine: R, ...)").
inline QString majorFaultLine(const QString &fault)
{
    QStringList lines = fault.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    if (lines.size() < 2)
        return lines.value(0);
    const QString first = lines.takeFirst();
    return first + QStringLiteral(" (") + lines.join(QStringLiteral(", ")) + u')';
}

} // namespace varnholt
