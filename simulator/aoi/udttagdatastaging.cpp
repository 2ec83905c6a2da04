#include "simulator/aoi/udttagdata.h"

#include "simulator/aoi/aoiprops.h"
#include "simulator/tags/valuetext/showvalue2.h"
#include "simulator/tags/values/memorywrite.h"

#include "platform/text/numbertext.h"

#include <optional>

namespace varnholt::aoi {

namespace {

bool isBaseType(QStringView t)
{
    return t == u"BIT" || t == u"BOOL" || t == u"REAL" || t == u"DINT" || t == u"INT" || t == u"SINT" ||
           t == u"TIMER" || t == u"COUNTER" || t == u"CONTROL";
}

// The marker a row one level deeper than marker carries; empty when marker
// asks for no expansion.
QString deeperMarker(const QString &marker)
{
    for (int level = 2; level <= 5; ++level)
        if (marker == QStringLiteral("UDTMember%1").arg(level))
            return QStringLiteral("UDTMember%1").arg(level + 1);
    return QString();
}

// A value as the file's staged rows carry it: a plain number as it stands,
// a radix literal in decimal (the number survives, the row's radix keeps
// the style), as the value of type its bits are (16#FF is -1 as a SINT),
// anything else 0.
QString stagedValue(const QString &value, const QString &type)
{
    if (value.isEmpty() || platform::text::IsNumeric(value))
        return value;
    if (values::isRadixText(value)) {
        if (type == u"SINT" || type == u"INT" || type == u"DINT") {
            const QString inType = valueTextInStyle(value, QStringLiteral("Decimal"), type);
            if (inType != u"?")
                return inType;
        }
        return values::decimalOfRadix(value);
    }
    return QStringLiteral("0");
}

struct Pending {
    QString structure;  // the type whose members follow
    QString deeper;     // the marker of a row one level deeper
    QString path;       // the structure row's instance tag and parameter
};

class Stager {
public:
    Stager(const TypeTables &types, const ValueLookup &lookUp, UDTParData &out)
        : m_types(types), m_lookUp(lookUp), m_out(out)
    {
    }

    void copy(const AOIParRow &row)
    {
        AOIParRow staged = row;
        // A parameter bound to a tag has that tag's value, as the plain image.
        const bool bound = !row[propfield::Usage].isEmpty() && namesBoundTag(row[propfield::Value]);
        staged[propfield::Value] = stagedValue(
            bound && m_lookUp ? m_lookUp(row[propfield::Value]) : row[propfield::Value], row[propfield::DataType]);
        m_out.rows.push_back(staged);
    }

    // The members of the data type, then (unless the next row lies a level
    // deeper and so holds them itself) the local tags of the instruction.
    void expand(const Pending &p, const QString &nextMarker)
    {
        const UDTTable &udts = m_types.UDTData;
        std::size_t header = 0;
        for (std::size_t i = 1; i < udts.size() && header == 0; ++i)
            if (udts[i][udtfield::Name] == p.structure)
                header = i;
        if (header != 0) {
            for (std::size_t i = header + 1; i < udts.size() && udts[i][udtfield::Name].isEmpty(); ++i) {
                AOIParRow row{};
                row[propfield::Member] = udts[i][udtfield::MemberName];
                row[propfield::DataType] = udts[i][udtfield::DataType];
                row[propfield::Description] = udts[i][udtfield::MemberDescription];
                row[propfield::Dimensions] = udts[i][udtfield::Dimensions];
                row[propfield::Radix] = udts[i][udtfield::Radix];
                // The member of this instance, never a tag of the member's name.
                row[propfield::Value]
                    = stagedValue(m_lookUp(p.path + u'.' + udts[i][udtfield::MemberName]), udts[i][udtfield::DataType]);
                m_out.rows.push_back(row);
            }
        }
        if (!p.deeper.isEmpty() && nextMarker == p.deeper)
            return;
        const AOITagTable &tags = m_types.AOITags;
        std::size_t first = 0;
        for (std::size_t i = 1; i < tags.size() && first == 0; ++i)
            if (tags[i][aoitagfield::Owner] == p.structure)
                first = i;
        if (first == 0)
            return;
        for (std::size_t i = first; i < tags.size(); ++i) {
            if (!tags[i][aoitagfield::Owner].isEmpty() && tags[i][aoitagfield::Owner] != p.structure)
                break;
            AOIParRow row{};
            row[propfield::Member] = tags[i][aoitagfield::Name];
            row[propfield::DataType] = tags[i][aoitagfield::DataType];
            row[propfield::Dimensions] = tags[i][aoitagfield::Dimensions];
            row[propfield::Radix] = tags[i][aoitagfield::Radix];
            row[propfield::Value] = tags[i][aoitagfield::Value];
            row[propfield::Index] = tags[i][aoitagfield::Index];
            m_out.rows.push_back(row);
        }
    }

private:
    const TypeTables &m_types;
    const ValueLookup &m_lookUp;
    UDTParData &m_out;
};

} // namespace

std::optional<int> markerDepth(const QString &marker)
{
    const QLatin1String prefix(kDepthMarker);
    if (!marker.startsWith(prefix))
        return std::nullopt;
    if (marker.size() == prefix.size())
        return 0;
    bool ok = false;
    const int n = marker.mid(prefix.size()).toInt(&ok);
    return ok && n >= 2 ? std::optional<int>(n - 1) : std::nullopt;
}

UDTParData FillUDTParData(const TypeTables &types, const TextTable<23> &AOIProps, std::size_t StartRow,
                          const ValueLookup &lookUp)
{
    UDTParData out;
    if (StartRow == 0 || StartRow >= AOIProps.size()) {
        out.error = QStringLiteral("row %1 is no instance row").arg(StartRow);
        return out;
    }
    Stager stager(types, lookUp, out);
    const QString &instance = AOIProps[StartRow][propfield::Instance];
    std::optional<Pending> pending;
    for (std::size_t j = StartRow; j < AOIProps.size(); ++j) {
        const AOIParRow &row = AOIProps[j];
        if (pending) {
            stager.expand(*pending, row[propfield::Depth]);
            pending.reset();
        }
        if (row[propfield::Instance] != instance)
            break;
        const QString &type = row[propfield::DataType];
        QString structure;
        if (type.isEmpty() && UDTExists(types, row[propfield::Aoi])) {
            structure = row[propfield::Aoi];
        } else if (type.isEmpty() && !row[propfield::Aoi].isEmpty() && row[propfield::Usage].isEmpty()) {
        } else if (type.isEmpty() || row[propfield::Usage] == u"InOut") {
            continue;
        } else if (!isBaseType(type) && (IsAOI(types, type) || UDTExists(types, type))) {
            structure = type;
        }
        stager.copy(row);
        const QString deeper = deeperMarker(row[propfield::Depth]);
        if (!structure.isEmpty() && !deeper.isEmpty())
            pending = Pending{structure, deeper, row[propfield::Instance] + u'.' + row[propfield::Member]};
    }
    if (pending)
        stager.expand(*pending, QString());
    return out;
}

TextTable<23> udtParDataRows(const UDTParData &data)
{
    TextTable<23> rows(data.rows.begin(), data.rows.end());
    rows.emplace_back();
    return rows;
}

std::optional<UDTInstanceImage> CalcBytesInstance(ImageBuilder &builder, const InstanceRecords &records,
                                                  const TypeTables &types, const QString &aoi,
                                                  const QString &tagText, const ValueLookup &lookUp,
                                                  ImagedRows *kept)
{
    std::optional<ImageResult> image = builder.instance(records, aoi, tagText, lookUp);
    if (!image)
        return std::nullopt;
    UDTInstanceImage out;
    out.image = std::move(*image);
    // The staging starts at the instance's first row that is no InOut
    // parameter and runs to the end of its rows.
    if (const InstanceRecords::Rows *rows = records.of(aoi, tagText))
        for (std::size_t row : rows->parameters)
            if (records.props[row][propfield::Usage] != u"InOut") {
                out.parData = FillUDTParData(types, records.props, row, lookUp);
                break;
            }
    if (kept)
        kept->UDTParData = udtParDataRows(out.parData);
    return out;
}

} // namespace varnholt::aoi
