#pragma once
// Expected-dump files: a test's text dump compared line by line with a file
// under tests/fixtures/. On a difference the whole actual dump is left in the
// temporary folder for review and the first differing line is shown.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace varnholt::testing {

inline QStringList readGoldenLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// expectedPath: the fixture; actualName: the file name the actual dump gets.
inline void expectGoldenLines(const QStringList &actual, const QString &expectedPath, const QString &actualName)
{
    const QStringList expected = readGoldenLines(expectedPath);
    if (actual == expected)
        return;
    QFile out(QDir::temp().absoluteFilePath(actualName));
    if (out.open(QIODevice::WriteOnly | QIODevice::Text))
        out.write((actual.join(u'\n') + u'\n').toUtf8());
    qsizetype i = 0;
    while (i < actual.size() && i < expected.size() && actual[i] == expected[i])
        ++i;
    ADD_FAILURE() << "dump differs from " << expectedPath.toStdString() << " at line " << i + 1 << " (of "
                  << actual.size() << " / " << expected.size() << ")\n  actual:   "
                  << (i < actual.size() ? actual[i].toStdString() : "<end>") << "\n  expected: "
                  << (i < expected.size() ? expected[i].toStdString() : "<end>") << "\nfull dump in "
                  << out.fileName().toStdString();
}

} // namespace varnholt::testing
