#include "simulator/files/project/typeswritable.h"

namespace varnholt {

ReadStatus checkTagsOfUnreadInstructions(const StagingRecords &staging, const TypeTables &types,
                                         const QString &unreadInstructions)
{
    if (unreadInstructions.isEmpty())
        return {};
    for (std::size_t r = 1; r < staging.size(); ++r) {
        const TagDataRecord &t = staging.TagData[r];
        if (t.Name.isEmpty() || !t.AliasFor.isEmpty() || t.TagType == u"Alias")
            continue;
        // A type none defines keeps the file's data (told at the open); one
        // of the instructions that could not be read has none a save could
        // write.
        if (IsAOI(types, t.DataType) || !types.UDTData.rowsOf(t.DataType).empty())
            continue;
        static const QStringList kBuiltIn{u"BOOL"_qs,  u"SINT"_qs,    u"INT"_qs,     u"DINT"_qs,
                                          u"REAL"_qs,  u"TIMER"_qs,   u"COUNTER"_qs, u"CONTROL"_qs,
                                          u"PID"_qs,   u"PID_ENHANCED"_qs};
        if (kBuiltIn.contains(t.DataType) || t.DataType.contains(QLatin1String("KM:")))
            continue;
        return ReadStatus::failure(
            QStringLiteral("The tag '%1' is of the data type '%2', which no section the program could read "
                           "defines; the file's Add-On Instructions could not be read (%3). No save could "
                           "write the tag, so the file cannot be opened.")
                .arg(t.Name, t.DataType, unreadInstructions));
    }
    return {};
}

} // namespace varnholt
