#include "simulator/files/project/trendfile.h"

#include "simulator/process/trends/trendclip.h"
#include "simulator/files/project/xmlread.h"
#include "simulator/state/simulator.h"
#include "simulator/tags/valuetext/flagtext.h"
#include "simulator/process/trends/trendtables.h"

namespace varnholt {

using platform::xml::Node;
using namespace projectxml;

namespace {

namespace f = trendfield;
namespace p = trendfield::pen;

constexpr auto kEventTrigger = u"Event Trigger";

// The trigger details as attributes of TriggerDetails, by record field.
struct DetailField {
    std::size_t field;
    const char16_t *name;
};
constexpr DetailField kTriggerDetails[] = {
    {f::StartTargetTag, u"StartTargetTag"}, {f::StartOperation, u"StartOperation"},  {f::StartTargetKind, u"StartTargetKind"},
    {f::StartTargetValue, u"StartTargetValue"}, {f::PreSampleKind, u"PreSampleKind"}, {f::PreSampleAmount, u"PreSampleAmount"},
    {f::StopTargetTag, u"StopTargetTag"},  {f::StopOperation, u"StopOperation"},   {f::StopTargetKind, u"StopTargetKind"},
    {f::StopTargetValue, u"StopTargetValue"}, {f::PostSampleKind, u"PostSampleKind"}, {f::PostSampleAmount, u"PostSampleAmount"},
};

// The attributes of Trend read by exact name.
struct TrendField {
    std::size_t field;
    const char16_t *name;
};
constexpr TrendField kTrendAttributes[] = {
    {f::Name, u"Name"},
    {f::SamplePeriod, u"SamplePeriod"},
    {f::NumberOfCaptures, u"NumberOfCaptures"},
    {f::CaptureSizeType, u"CaptureSizeType"},
    {f::CaptureSize, u"CaptureSize"},
    {f::RoduviVersion, u"RoduviVersion"},
    {f::StartTriggerType, u"StartTriggerType"},
    {f::StopTriggerType, u"StopTriggerType"},
};

// The attributes of Pen, read in any case.
constexpr TrendField kPenAttributes[] = {
    {p::Name, u"NAME"},   {p::Color, u"COLOR"},   {p::Visible, u"VISIBLE"}, {p::Width, u"WIDTH"},
    {p::Type, u"TYPE"},   {p::Style, u"STYLE"},   {p::Marker, u"MARKER"},   {p::Min, u"MIN"},
    {p::Max, u"MAX"},     {p::EngUnits, u"ENGUNITS"},
};

bool hasEventTrigger(const TrendRow &trend)
{
    return trend[f::StartTriggerType] == kEventTrigger || trend[f::StopTriggerType] == kEventTrigger;
}

void writePen(XmlBuilder &out, Node pens, const TrendRow &trend, int slot)
{
    const std::size_t at = f::penTag(slot);
    Node pen = out.element(pens, u"Pen"_qs,
                           {{u"Name"_qs, trend[at + p::Name]},
                            {u"Color"_qs, trend[at + p::Color]},
                            {u"Visible"_qs, trend[at + p::Visible]},
                            {u"Width"_qs, trend[at + p::Width]},
                            {u"Type"_qs, trend[at + p::Type]},
                            {u"Style"_qs, trend[at + p::Style]},
                            {u"Marker"_qs, trend[at + p::Marker]},
                            {u"Min"_qs, trend[at + p::Min]},
                            {u"Max"_qs, trend[at + p::Max]}});
    if (!trend[at + p::EngUnits].isEmpty())
        out.attribute(pen, u"EngUnits"_qs, trend[at + p::EngUnits]);
    if (!trend[at + p::Description].isEmpty()) {
        out.crlf(pen);
        out.cdataBlock(out.element(pen, u"Description"_qs), trend[at + p::Description]);
        out.crlf(pen);
    }
}

// The value of the attribute whose name is upperName in any case.
QString anyCaseAttribute(const Node &node, QStringView upperName, bool *found = nullptr)
{
    for (const auto &[name, value] : node.attributes())
        if (name.compare(upperName, Qt::CaseInsensitive) == 0) {
            if (found)
                *found = true;
            return value;
        }
    return QString();
}

bool isWholeNumberOfAtLeastOne(const QString &text)
{
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    return ok && n >= 1 && n <= std::numeric_limits<int>::max() && text == QString::number(n);
}

// Reads one Trend element into a fresh record; the pens go to the record
// only, the pen list is filled once the name is settled.
struct ReadTrend {
    TrendRow record;
    QStringList tags;
    QStringList pastEight; // the pens from the ninth on, which are not read
};

ReadTrend readTrend(const Node &element, TrendReadReport &report)
{
    ReadTrend read;
    TrendRow &rec = read.record;
    for (const TrendField &a : kTrendAttributes)
        rec[a.field] = element.attribute(a.name);
    const QString name = rec[f::Name];
    if (!rec[f::SamplePeriod].isEmpty() && !isWholeNumberOfAtLeastOne(rec[f::SamplePeriod])) {
        report.warnings << QStringLiteral("Trend '%1': the sample period '%2' is not a whole number of at least 1 "
                                          "millisecond; the default is used.")
                               .arg(name, rec[f::SamplePeriod]);
        rec[f::SamplePeriod].clear();
    }
    int slot = 0;
    bool full = false;
    for (const Node &child : elementChildren(element)) {
        if (full)
            break;
        if (isNamed(child, u"DESCRIPTION")) {
            rec[f::Description] = textOf(child);
        } else if (isNamed(child, u"TEMPLATE")) {
            rec[f::Template] = textOf(child);
        } else if (isNamed(child, u"TRIGGERDETAILS")) {
            for (const DetailField &d : kTriggerDetails)
                rec[d.field] = child.attribute(d.name);
        } else if (isNamed(child, u"PENS")) {
            for (const Node &pen : elementChildren(child)) {
                if (!isNamed(pen, u"PEN"))
                    continue;
                if (slot == f::Pens || full) {
                    // Named in the report, so the student learns which
                    // pens of which trend were not read.
                    read.pastEight << u'\'' + anyCaseAttribute(pen, u"NAME") + u'\'';
                    full = true;
                    continue;
                }
                const QString tag = anyCaseAttribute(pen, u"NAME");
                if (const auto problem = penTagProblem(tag)) {
                    report.warnings << QStringLiteral("Trend '%1': the pen '%2' is passed over: %3")
                                           .arg(name, tag, *problem);
                    continue;
                }
                const std::size_t at = f::penTag(slot++);
                for (const TrendField &a : kPenAttributes)
                    rec[at + a.field] = anyCaseAttribute(pen, a.name);
                // The trend window shows a pen only when the field holds
                // "true": another spelling of a flag is stored in that form,
                // and a text that is no flag is cleared, so the pen is shown
                // as a pen without the field is, and told, not hidden.
                QString &visible = rec[at + p::Visible];
                if (!visible.isEmpty() && !readFlagText(visible)) {
                    report.warnings << QStringLiteral("Trend '%1': the pen '%2' has Visible '%3', which is neither "
                                                      "true nor false; the pen is shown.")
                                           .arg(name, tag, visible);
                    visible.clear();
                }
                visible = flagInTableForm(visible);
                const Node first = firstContentChild(pen);
                if (first && isNamed(first, u"DESCRIPTION"))
                    rec[at + p::Description] = textOf(first);
                read.tags << tag;
            }
            if (full)
                report.warnings << QStringLiteral("Trend '%1': only 8 tags can be trended at a time; the pens %2 "
                                                  "and what follows them in the trend are passed over.")
                                       .arg(name, read.pastEight.join(QStringLiteral(", ")));
        }
    }
    return read;
}

} // namespace

std::optional<QString> penTagProblem(const QString &tag)
{
    const qsizetype slash = tag.indexOf(u'\\');
    const bool controls = std::any_of(tag.begin(), tag.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
    if (slash <= 0 || slash == tag.size() - 1 || tag.indexOf(u'\\', slash + 1) >= 0 || controls
        || tag.trimmed() != tag)
        return QStringLiteral("a pen tag is the scope, a backslash and the tag name.");
    return std::nullopt;
}

void TrendToXML(XmlBuilder &out, Node parent, const TrendRow &trend, TrendFileForm form)
{
    Node node = out.element(parent, u"Trend"_qs);
    if (form == TrendFileForm::Component)
        out.attribute(node, u"Use"_qs, u"Target"_qs);
    out.attribute(node, u"Name"_qs, trend[f::Name]);
    out.attribute(node, u"SamplePeriod"_qs, trend[f::SamplePeriod]);
    out.attribute(node, u"NumberOfCaptures"_qs, trend[f::NumberOfCaptures]);
    out.attribute(node, u"CaptureSizeType"_qs, trend[f::CaptureSizeType]);
    out.attribute(node, u"CaptureSize"_qs, trend[f::CaptureSize]);
    out.attribute(node, u"StartTriggerType"_qs, trend[f::StartTriggerType]);
    out.attribute(node, u"StopTriggerType"_qs, trend[f::StopTriggerType]);
    out.attribute(node, u"RoduviVersion"_qs, trend[f::RoduviVersion]);
    out.crlf(node);
    if (!trend[f::Description].isEmpty()) {
        out.cdataBlock(out.element(node, u"Description"_qs), trend[f::Description]);
        out.crlf(node);
    }
    // The template a file brought is read but never written back: nothing
    // here shows or changes it, so every trend is saved with an empty one.
    (void)out.element(node, u"Template"_qs);
    out.crlf(node);
    Node pens = out.element(node, u"Pens"_qs);
    out.crlf(pens);
    // Only the eight slots the trend window shows are written; a free slot
    // is passed over and the later ones still written.
    for (int slot = 0; slot < f::Pens; ++slot) {
        if (trend[f::penTag(slot)].isEmpty())
            continue;
        writePen(out, pens, trend, slot);
        out.crlf(pens);
    }
    out.crlf(node);
    // A project keeps the condition of an event trigger, so that it comes
    // back whole when the project is opened again.
    if (form == TrendFileForm::Project && hasEventTrigger(trend)) {
        Node details = out.element(node, u"TriggerDetails"_qs);
        for (const DetailField &d : kTriggerDetails)
            out.attribute(details, QString::fromUtf16(d.name), trend[d.field]);
        out.crlf(node);
    }
}

void writeTrends(XmlBuilder &out, Node trends, const TrendTable &table)
{
    for (const TrendRow &trend : table) {
        // A quick trend ("<tag>") belongs to the session, not the project:
        // the reader would refuse its name.
        if (trend[f::Name].isEmpty() || trend[f::Name].startsWith(u'<'))
            continue;
        out.crlf(trends);
        TrendToXML(out, trends, trend, TrendFileForm::Project);
    }
    out.crlf(trends);
}

TrendReadReport DoTrends(const Node &trends, Simulator &sim)
{
    TrendReadReport report;
    TrendTables tables(sim);
    std::size_t index = tables.records().empty() ? 0 : tables.records().size() - 1;
    for (const Node &child : elementChildren(trends)) {
        if (!isNamed(child, u"TREND"))
            continue;
        ReadTrend read = readTrend(child, report);
        QString name = read.record[f::Name];
        if (const auto problem = trendNameProblem(name)) {
            report.refused << QStringLiteral("The trend '%1' is passed over: %2").arg(name, *problem);
            continue;
        }
        if (TrendExists(sim, name) || tables.find(name) < tables.records().size()) {
            const QString free = FreeName(name, [&](const QString &n) { return TrendExists(sim, n); });
            report.renamed << QStringLiteral("%1 -> %2").arg(name, free);
            report.warnings << QStringLiteral("A trend named '%1' is there already; this one is kept as '%2'.")
                                   .arg(name, free);
            name = free;
            read.record[f::Name] = name;
        }
        // One empty record always follows the last trend, as the tables
        // of a read project have it.
        TrendTable &data = tables.records();
        ++index;
        data.resize(std::max(data.size(), index + 2));
        data[index] = read.record;
        report.LatestTrend = name;
        ++report.read;
        for (const QString &tag : read.tags)
            (void)tables.AddToList(tag, name);
        if (read.tags.isEmpty())
            (void)tables.AddToList(QString(), name);
        if (!read.pastEight.isEmpty())
            ++report.pastEight;
    }
    return report;
}

} // namespace varnholt
