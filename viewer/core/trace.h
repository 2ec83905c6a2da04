#pragma once
// The viewer's trace: when MORVEND2_TRACE names a file, a line is appended
// to it for every completed course page, media start and stop, and
// messenger request, so tests and the student's helpers can follow a run.

#include <QString>

namespace morvend {

class Trace {
public:
    // An empty path traces nothing.
    explicit Trace(QString path = {})
        : m_path(std::move(path))
    {
    }
    static Trace fromEnvironment();

    bool isOn() const { return !m_path.isEmpty(); }
    // Appends "<kind> <detail>" and a line end; failures are dropped (the
    // trace never stops the viewer).
    void line(const QString &kind, const QString &detail) const;

private:
    QString m_path;
};

} // namespace morvend
