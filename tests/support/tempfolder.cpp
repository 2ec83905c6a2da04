#include "tests/support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>

namespace testsupport {

ScopedEnv::~ScopedEnv()
{
    // Last set, first restored: a variable set twice ends as it began.
    for (auto it = m_saved.crbegin(); it != m_saved.crend(); ++it) {
        if (it->value)
            qputenv(it->name.constData(), *it->value);
        else
            qunsetenv(it->name.constData());
    }
}

void ScopedEnv::remember(const char *name)
{
    Saved saved{QByteArray(name), std::nullopt};
    if (qEnvironmentVariableIsSet(name))
        saved.value = qgetenv(name);
    m_saved.append(saved);
}

void ScopedEnv::set(const char *name, const QString &value)
{
    remember(name);
    qputenv(name, value.toLocal8Bit());
}

void ScopedEnv::unset(const char *name)
{
    remember(name);
    qunsetenv(name);
}

TempFolder::TempFolder() : m_dir(QDir::tempPath() + QStringLiteral("/varnholt-test-XXXXXX")) {}

QString TempFolder::makeFolder(const QString &relative) const
{
    const QString full = filePath(relative);
    QDir().mkpath(full);
    return full;
}

QString TempFolder::writeFile(const QString &relative, const QByteArray &contents) const
{
    const QString full = filePath(relative);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        return QString();
    return full;
}

QByteArray TempFolder::readFile(const QString &relative) const
{
    QFile file(filePath(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TempFolder::useAsAppData()
{
    m_env.set("APPDATA", makeFolder(QStringLiteral("AppData")));
    m_env.set("ALLUSERSPROFILE", makeFolder(QStringLiteral("AllUsers")));
    m_env.set("XDG_DATA_HOME", makeFolder(QStringLiteral("XdgData")));
}

} // namespace testsupport
