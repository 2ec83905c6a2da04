#pragma once
// Panel tags for tests: bits held by tag text, every write recorded in order.

#include "simulator/process/iopanel/paneltags.h"

#include <QHash>
#include <QStringList>

namespace varnholt::paneltest {

class FakePanelTags : public PanelTags {
public:
    bool SetTheVal(const QString &tag, const QString &value) override
    {
        writes << tag + QLatin1Char('=') + value;
        return true;
    }
    QString LookUpBits(const QString &tag) override
    {
        ++lookups;
        if (forces && forced.contains(tag))
            return forced.value(tag);
        return bits.value(tag, QStringLiteral("0"));
    }
    QString LookUpIBits(const QString &tag) override
    {
        ++lookups;
        return bits.value(tag, QStringLiteral("0"));
    }
    QString LookUpVal(const QString &tag) override { return bits.value(tag, QStringLiteral("0")); }
    QString LookUpForce(const QString &tag) override { return forced.value(tag); }
    bool ForcesEnabled() const override { return forces; }
    std::int32_t WorldOutputWord(int slot) override { return slot >= 0 && slot < 8 ? worldWords[slot] : 0; }

    // Sets the 16 bit texts of a word tag ("Local:6:O.Data") from value.
    void setWord(const QString &word, unsigned value)
    {
        for (int b = 0; b < 16; ++b)
            bits[word + QStringLiteral(".%1").arg(b)] = (value >> b) & 1 ? QStringLiteral("1") : QStringLiteral("0");
    }

    QHash<QString, QString> bits;
    QHash<QString, QString> forced;
    bool forces = false;
    // What the worlds were given, by slot.
    std::int32_t worldWords[8] = {};
    QStringList writes;
    int lookups = 0;
};

} // namespace varnholt::paneltest
