#include "simulator/files/project/typeswritable.h"

#include "simulator/tags/typetables/udtreader.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <optional>

namespace varnholt {

namespace {

bool isBuiltIn(const QString &type)
{
    static const QSet<QString> kTypes{QStringLiteral("BOOL"),    QStringLiteral("BIT"),     QStringLiteral("SINT"),
                                      QStringLiteral("INT"),     QStringLiteral("DINT"),    QStringLiteral("REAL"),
                                      QStringLiteral("TIMER"),   QStringLiteral("COUNTER"), QStringLiteral("CONTROL"),
                                      QStringLiteral("PID"),     QStringLiteral("PID_ENHANCED")};
    return kTypes.contains(type) || type.contains(QLatin1String("KM:"));
}

// A dimension text a member may have: empty, or up to three whole numbers
// from 0 to the largest member dimension.
bool isMemberDimension(const QString &dims)
{
    static const QRegularExpression kSep(QStringLiteral("[\\s,]+"));
    const QStringList parts = dims.trimmed().split(kSep, Qt::SkipEmptyParts);
    if (parts.size() > 3)
        return false;
    for (const QString &part : parts) {
        bool ok = false;
        const int n = part.toInt(&ok);
        if (!ok || n < 0 || n > kMaxMemberDimension)
            return false;
    }
    return true;
}

// Why a value of type could not be imaged by a save; nothing when it can.
// Types are judged once each; a type that holds itself was refused before.
class Writability {
public:
    explicit Writability(const TypeTables &types) : m_types(types) {}

    std::optional<QString> reasonFor(const QString &typeText)
    {
        QString type = typeText.trimmed();
        if (const qsizetype open = type.indexOf(u'['); open >= 0)
            type = type.left(open).trimmed();
        if (type.isEmpty() || isBuiltIn(type))
            return std::nullopt;
        if (const auto it = m_judged.constFind(type); it != m_judged.constEnd())
            return *it;
        if (m_visiting.contains(type))
            return std::nullopt;
        m_visiting.insert(type);
        const std::optional<QString> reason = judge(type);
        m_visiting.remove(type);
        m_judged.insert(type, reason);
        return reason;
    }

    // The parameters and local tags of an instruction.
    std::optional<QString> instructionReason(const QString &aoi)
    {
        for (std::size_t i = 1; i < m_types.AOIPars.dataEnd(); ++i) {
            const AOIParRow &p = m_types.AOIPars[i];
            if (p[parfield::Owner] == aoi && p[parfield::Usage] != u"InOut")
                if (const std::optional<QString> r = member(QStringLiteral("its parameter %1").arg(p[parfield::Name]),
                                                            p[parfield::DataType], p[parfield::Dimensions]))
                    return r;
        }
        for (std::size_t i = 1; i < m_types.AOITags.dataEnd(); ++i) {
            const AOITagRow &t = m_types.AOITags[i];
            if (t[aoitagfield::Owner] == aoi)
                if (const std::optional<QString> r = member(QStringLiteral("its local tag %1").arg(t[aoitagfield::Name]),
                                                            t[aoitagfield::DataType], t[aoitagfield::Dimensions]))
                    return r;
        }
        return std::nullopt;
    }

private:
    std::optional<QString> judge(const QString &type)
    {
        if (IsAOI(m_types, type))
            return instructionReason(type);
        const std::vector<std::size_t> rows = m_types.UDTData.rowsOf(type);
        if (rows.empty())
            return QStringLiteral("'%1' is no data type or instruction of the project").arg(type);
        for (std::size_t k = 1; k < rows.size(); ++k) {
            const UDTRow &row = m_types.UDTData[rows[k]];
            if (const std::optional<QString> r = member(QStringLiteral("its member %1").arg(row[udtfield::MemberName]),
                                                        row[udtfield::DataType], row[udtfield::Dimensions]))
                return r;
        }
        return std::nullopt;
    }

    std::optional<QString> member(const QString &what, const QString &type, const QString &dims)
    {
        if (!isMemberDimension(dims))
            return QStringLiteral("%1 has the dimension \"%2\", which is no size of an array").arg(what, dims);
        if (const std::optional<QString> r = reasonFor(type))
            return QStringLiteral("%1: %2").arg(what, *r);
        return std::nullopt;
    }

    const TypeTables &m_types;
    QHash<QString, std::optional<QString>> m_judged;
    QSet<QString> m_visiting;
};

} // namespace

ReadStatus checkTypesWritable(const StagingRecords &staging, const TypeTables &types, const QString &unreadInstructions)
{
    Writability writable(types);
    for (std::size_t i = 1; i < types.AOIDefns.size(); ++i) {
        const QString &aoi = types.AOIDefns[i][defnfield::Name];
        if (aoi.isEmpty())
            continue;
        if (const std::optional<QString> reason = writable.instructionReason(aoi))
            return ReadStatus::failure(QStringLiteral("The Add-On Instruction '%1' cannot be saved: %2. No save could "
                                                      "write it, so the file cannot be opened.")
                                           .arg(aoi, *reason));
    }
    for (std::size_t r = 1; r < staging.size(); ++r) {
        const TagDataRecord &t = staging.TagData[r];
        if (t.Name.isEmpty() || !t.AliasFor.isEmpty() || t.TagType == u"Alias" || isBuiltIn(t.DataType))
            continue;
        const bool defined = IsAOI(types, t.DataType) || !types.UDTData.rowsOf(t.DataType).empty();
        if (!defined) {
            // A type none defines keeps the file's data (told at the open);
            // one of the instructions that could not be read has none a
            // save could write.
            if (!unreadInstructions.isEmpty())
                return ReadStatus::failure(
                    QStringLiteral("The tag '%1' is of the data type '%2', which no section the program could read "
                                   "defines; the file's Add-On Instructions could not be read (%3). No save could "
                                   "write the tag, so the file cannot be opened.")
                        .arg(t.Name, t.DataType, unreadInstructions));
            continue;
        }
        if (const std::optional<QString> reason = writable.reasonFor(t.DataType))
            return ReadStatus::failure(QStringLiteral("The tag '%1' of the data type '%2' cannot be saved: %3. No save "
                                                      "could write it, so the file cannot be opened.")
                                           .arg(t.Name, t.DataType, *reason));
    }
    return {};
}

} // namespace varnholt
