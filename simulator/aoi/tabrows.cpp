/*
 * Holds the text and ordering rules shared by the two tag tabs, as plain functions without state.
 * memberDescription and ownDescription are a pair: one puts the instruction's description in
 * front, the other takes it off again, so their separator must stay the same.
 */
#include "simulator/aoi/tabrows.h"

#include "platform/text/numbertext.h"

namespace varnholt::aoi {

QString typeWithDimensions(const QString &type, const QString &dims)
{
    if (dims.isEmpty() || dims == u"0")
        return type;
    QString shown = type + u'[' + dims + u']';
    // Turns every blank into a comma, so dims needs exactly one blank between sizes.
    shown.replace(u' ', u',');
    return shown;
}

QString memberStyle(const QString &radix, const QString &type)
{
    if (!radix.isEmpty())
        return radix;
    if (type == u"BOOL" || type == u"SINT" || type == u"INT" || type == u"DINT")
        return QStringLiteral("Decimal");
    if (type == u"REAL")
        return QStringLiteral("Float");
    return {};
}

QString instructionDescription(const AOIDefnTable &defns, const QString &aoi)
{
    QString found;
    // Runs to the end on purpose: if records 2 and 5 both have a description, 5 wins, but an empty
    // one at 5 leaves that of 2.
    for (std::size_t i = 1; i < defns.size(); ++i)
        if (defns[i][defnfield::Name] == aoi && !defns[i][defnfield::Description].isEmpty())
            found = defns[i][defnfield::Description];
    return found;
}

QString memberDescription(const QString &name, const QString &own, const QString &instruction)
{
    if (name == u"EnableIn")
        return QStringLiteral("Enable Input - System Defined Parameter");
    if (name == u"EnableOut")
        return QStringLiteral("Enable Output - System Defined Parameter");
    return instruction.isEmpty() ? own : instruction + u' ' + own;
}

QString ownDescription(const QString &cellText, const QString &instruction)
{
    const QString front = instruction + u' ';
    // Without the empty test, front would be a single blank and a text starting with a blank would
    // lose it.
    if (instruction.isEmpty() || !cellText.startsWith(front))
        return cellText;
    return cellText.mid(front.size());
}

QString memberRowDescription(const QString &parent, const QString &own)
{
    if (parent.isEmpty() || own.isEmpty())
        return parent + own;
    return parent + u' ' + own;
}

int genericCompare(const QString &a, const QString &b, bool trimmed)
{
    const auto na = platform::text::readPlainNumber(a.trimmed());
    const auto nb = platform::text::readPlainNumber(b.trimmed());
    // Compared as numbers, "10" follows "9"; if only one side is a number, both compare as text.
    if (na && nb)
        return *na < *nb ? -1 : (*na > *nb ? 1 : 0);
    return trimmed ? a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) : a.compare(b, Qt::CaseInsensitive);
}

} // namespace varnholt::aoi
