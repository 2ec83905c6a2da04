#include "simulator/aoi/monitor/monitorgrid.h"

#include "simulator/aoi/monitor/boundoperand.h"

namespace varnholt::aoimonitor {

namespace {

bool isAtomicBase(const QString &dataType)
{
    const qsizetype bracket = dataType.indexOf(u'[');
    const QString base = bracket < 0 ? dataType : dataType.left(bracket);
    return base == u"BOOL" || base == u"SINT" || base == u"INT" || base == u"DINT" || base == u"REAL";
}

} // namespace

RowFacts factsOf(const MonitorRow &row)
{
    RowFacts f;
    f.level = row.level;
    f.itemUsage = row.itemUsage;
    f.name = row.name();
    f.dataType = row.text[col::DataType];
    f.value = row.text[col::Value];
    f.binding = row.text[col::Binding];
    return f;
}

MonitorRow rowOfCells(const std::array<QString, col::Count> &cells, const QString &itemUsage)
{
    MonitorRow row;
    row.text = cells;
    const QString &mark = cells[col::Mark];
    row.level = !mark.isEmpty() && mark[0].isDigit() ? mark[0].digitValue() : 1;
    row.itemUsage = row.level <= 1 && !cells[col::Usage].isEmpty() ? cells[col::Usage] : itemUsage;
    row.path = cells[col::Name].trimmed();
    row.opens = mark.size() == 2 && (mark[1] == u'C' || (mark[1] == u'O' && row.level == 1));
    row.open = mark.size() == 2 && mark[1] == u'O' && row.opens;
    return row;
}

RowFacts factsOfCells(const std::array<QString, col::Count> &cells, const QString &itemUsage)
{
    return factsOf(rowOfCells(cells, itemUsage));
}

bool valueEditable(const DataContext &context, const RowFacts &row)
{
    if (row.value == kStructured)
        return false;
    if (row.itemUsage == u"InOut")
        return !context.definition && isTagPathOperand(row.binding);
    if (row.level == 1 && row.itemUsage != u"Local" && (row.name == u"EnableIn" || row.name == u"EnableOut"))
        return !context.definition;
    return true;
}

bool styleEditable(const RowFacts &row)
{
    return isAtomicBase(row.dataType);
}

std::array<int, col::Count> rowColours(const DataContext &context, const RowFacts &row)
{
    std::array<int, col::Count> c{};
    c[col::Fixed] = kSilver;
    for (int k : {col::Name, col::Usage, col::ForceMask, col::DataType, col::AliasFor, col::BaseTag, col::Filler})
        c[std::size_t(k)] = kGrey;
    c[col::Value] = valueEditable(context, row) ? kWhite : kGrey;
    c[col::Style] = styleEditable(row) ? kWhite : kGrey;
    // The definition's description is edited with the definition, not
    // from one instance's values.
    c[col::Description] = context.definition ? kWhite : kGrey;
    return c;
}

Repaint repaintOf(const DataContext &context, const RowFacts &row)
{
    Repaint r;
    r.colours = rowColours(context, row);
    if (row.itemUsage == u"InOut") {
        // A bound InOut of an instance keeps the live value its tag holds:
        // "??" over it would claim a value nobody failed to read.
        const bool liveValue = valueEditable(context, row) && row.value != kNoMeaning && row.value != kStructured;
        if (!liveValue) {
            r.colours[col::Value] = kGrey;
            r.value = kNoMeaning;
        }
    } else {
        r.colours[col::Value] = kWhite;
    }
    if (!styleEditable(row))
        r.style = kStructured;
    // Every description may be typed over: in an instance the writer says
    // that descriptions belong to the definition.
    r.colours[col::Description] = kWhite;
    return r;
}

std::array<QString, col::Count> headerCaptions(const QString &valueCaption)
{
    std::array<QString, col::Count> h;
    h[col::Name] = QStringLiteral("Name");
    h[col::Usage] = QStringLiteral("Usage");
    h[col::Value] = valueCaption;
    h[col::ForceMask] = QStringLiteral("Force Mask");
    h[col::Style] = QStringLiteral("Style");
    h[col::DataType] = QStringLiteral("Data Type");
    h[col::Description] = QStringLiteral("Description");
    h[col::AliasFor] = QStringLiteral("Alias For");
    h[col::BaseTag] = QStringLiteral("Base Tag");
    return h;
}

const std::array<int, col::Count> &columnWidths()
{
    static const std::array<int, col::Count> widths{285, 3300, 1080, 1500, 1500, 1320, 1800, 4650, 0, 0, 2400, 0, 0, 0};
    return widths;
}

} // namespace varnholt::aoimonitor
