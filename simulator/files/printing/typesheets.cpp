#include "simulator/files/printing/typesheets.h"

namespace varnholt::printing {

namespace {

using platform::LineEnd;

struct Member {
    QString name;
    QString type;
    QString style;
    QString description;
};

struct Sheet {
    QString name;
    QStringList description; // lines, already shaped
    QString size;            // decimal digits
    std::vector<Member> members;
    std::array<int, 4> columns{1, 32, 64, 96};
    int memberColumn = 1;
};

void rule(ListingFrame &frame)
{
    platform::PrinterSurface &p = frame.printer();
    const double y = p.CurrentY();
    p.line(0, y, frame.width() - 100, y, QColor(Qt::black));
    p.setCurrentX(0);
    p.setCurrentY(y);
}

void cells(ListingFrame &frame, const std::array<int, 4> &columns, int firstColumn, const std::array<QString, 4> &text)
{
    platform::PrinterSurface &p = frame.printer();
    if (!frame.room(2))
        return;
    for (std::size_t c = 0; c < 4; ++c) {
        const int column = c == 0 ? firstColumn : columns[c];
        if (column > 1)
            p.tab(column);
        if (c < 3)
            p.print(oneLine(text[c]), LineEnd::No);
        else
            p.print(elided(p, oneLine(text[c]), frame.width() - 100 - p.CurrentX()));
    }
}

PrintResult printSheet(PrintContext &ctx, FrameKind kind, const Sheet &sheet, bool endJob)
{
    ListingFrame frame(ctx, frameFor(kind, ctx, sheet.name));
    const std::array<QString, 4> titles = {QStringLiteral("Name"), QStringLiteral("Data Type"), QStringLiteral("Style"),
                                           QStringLiteral("Description")};
    frame.begin();
    platform::PrinterSurface &p = frame.printer();
    bool ok = frame.room(3);
    p.print(QStringLiteral("Data Type Name: ") + oneLine(sheet.name));
    p.newLine();
    p.print(QStringLiteral("Description:"));
    for (const QString &line : sheet.description)
        ok = ok && frame.printWrapped(line, 0);
    if (!sheet.description.isEmpty())
        p.newLine();
    ok = ok && frame.room(2);
    p.print(QStringLiteral("Size: ") + sheet.size + QStringLiteral(" byte(s)"));
    p.newLine();

    // The column heading between two rules comes again on a following page.
    auto heading = [&] {
        p.setFontWeight(700);
        rule(frame);
        cells(frame, sheet.columns, 1, titles);
        rule(frame);
    };
    frame.setHeading(heading);
    if (ok && frame.room(3))
        heading();
    for (const Member &m : sheet.members) {
        if (!p.ok())
            break;
        cells(frame, sheet.columns, sheet.memberColumn, {m.name, m.type, m.style, m.description});
    }
    return frame.finish(endJob);
}

// A size the sizing could not work out is stored as "??": such a sheet stops
// before it prints anything, in the print's failure path.
std::optional<PrintResult> unknownSize(const QString &typeName, const QString &size)
{
    bool digits = !size.isEmpty();
    for (QChar c : size)
        digits = digits && c.isDigit();
    if (digits)
        return std::nullopt;
    return PrintResult{PrintStatus::Failed,
                       QStringLiteral("the size of %1 is not known (\"%2\")").arg(typeName, size)};
}

} // namespace

PrintResult PrintUDTSheet(PrintContext &ctx, const QString &typeName, bool endJob)
{
    if (auto refused = refusal(ctx))
        return *refused;
    const TextTable<14> &udt = ctx.sim.Types.UDTData;
    std::size_t header = 1;
    while (header < udt.size() && (typeName.isEmpty() || udt[header][udtfield::Name] != typeName))
        ++header;
    if (header >= udt.size())
        return notFound(typeName);
    Sheet sheet;
    sheet.name = typeName;
    const QString description = oneLine(udt[header][udtfield::Description]).trimmed();
    if (!udt[header][udtfield::Description].isEmpty())
        sheet.description << description;
    sheet.size = udt[header][udtfield::ByteSize].trimmed();
    if (auto failed = unknownSize(typeName, sheet.size))
        return *failed;
    for (std::size_t i = header + 1; i < udt.size() && udt[i][udtfield::Name].isEmpty(); ++i) {
        // Every member row prints its fields as the file holds them: a BOOL
        // member as "BIT", an array member by its element type alone.
        const UDTRow &row = udt[i];
        sheet.members.push_back({row[udtfield::MemberName], row[udtfield::DataType], row[udtfield::Radix],
                                 row[udtfield::MemberDescription]});
    }
    return printSheet(ctx, FrameKind::UDTSheet, sheet, endJob);
}

PrintResult PrintAOIDTSheet(PrintContext &ctx, const QString &aoiName, bool endJob)
{
    if (auto refused = refusal(ctx))
        return *refused;
    const TypeTables &types = ctx.sim.Types;
    std::size_t row = 1;
    while (row < types.AOIDefns.size() && (aoiName.isEmpty() || types.AOIDefns[row][defnfield::Name] != aoiName))
        ++row;
    if (row >= types.AOIDefns.size())
        return notFound(aoiName);
    Sheet sheet;
    sheet.name = aoiName;
    const QString description = cleanLines(types.AOIDefns[row][defnfield::Description]);
    if (!description.isEmpty())
        for (const QString &line : description.split(u'\n'))
            sheet.description << line.trimmed();
    sheet.size = types.AOIDefns[row][defnfield::ByteSize].trimmed();
    if (auto failed = unknownSize(aoiName, sheet.size))
        return *failed;
    sheet.columns = {1, 34, 46, 58};
    sheet.memberColumn = 2;
    for (std::size_t i = 1; i < types.AOIPars.size(); ++i) {
        const AOIParRow &par = types.AOIPars[i];
        if (par[parfield::Owner] == aoiName)
            sheet.members.push_back(
                {par[parfield::Name], par[parfield::DataType], par[parfield::Radix], par[parfield::Description]});
    }
    return printSheet(ctx, FrameKind::AOIDTSheet, sheet, endJob);
}

PrintResult PrintStringType(PrintContext &ctx, bool endJob)
{
    if (auto refused = refusal(ctx))
        return *refused;
    Sheet sheet;
    sheet.name = QStringLiteral("STRING");
    sheet.size = QStringLiteral("88");
    sheet.columns = {1, 34, 46, 58};
    sheet.memberColumn = 2;
    sheet.members = {{QStringLiteral("LEN"), QStringLiteral("DINT"), QStringLiteral("Decimal"), QString()},
                     {QStringLiteral("DATA"), QStringLiteral("SINT[82]"), QStringLiteral("ASCII"), QString()}};
    return printSheet(ctx, FrameKind::StringSheet, sheet, endJob);
}

} // namespace varnholt::printing
