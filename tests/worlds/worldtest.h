#pragma once
// A world test: the test's own words (under a prefix of this test only)
// and virtual clock, a temporary folder with a data folder for the world's
// log, and the log read back.

#include "platform/clock/virtualclock.h"
#include "tests/support/tempfolder.h"
#include "tests/support/testwords.h"
#include "tests/worlds/simwords.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

namespace testsupport {

class WorldTest : public ::testing::Test {
protected:
    // The log's bytes, or "<missing>" when there is no log.
    [[nodiscard]] static QByteArray readLog(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    TestWordPrefix m_prefix;
    platform::VirtualClock m_clock;
    SimWords m_sim{m_prefix.prefix()};
    TempFolder m_dir;
    QString m_dataFolder = m_dir.makeFolder(QStringLiteral("data"));
};

} // namespace testsupport
