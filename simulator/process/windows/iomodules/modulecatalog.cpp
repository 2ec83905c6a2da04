#include "simulator/process/windows/iomodules/modulecatalog.h"

#include <algorithm>

namespace varnholt::iomodules {

namespace {

const CatalogEntry kCatalog[] = {
    {"Analog", "5120-IF16", "16 Channel Non-Isolated Voltage/Current Analog Input", 45},
    {"Analog", "5120-IF4FXOF2F/A", "4 Current/Volt Inputs/2 Current/Volt Outputs Fast Analog", 46},
    {"Analog", "5120-IF4FXOF2F/B", "4 Current/Volt Inputs/2 Current/Volt Outputs Fast Analog", 47},
    {"Analog", "5120-IF6CIS/A", "6 Channel Isolated Current Analog Input", 48},
    {"Analog", "5120-IF6I", "6 Channel Isolated Voltage/Current Analog Input", 49},
    {"Analog", "5120-IF8", "8 Channel Non-Isolated Voltage/Current Analog Input", 50},
    {"Analog", "5120-IF8H", "8 Channel HART Analog Input", 51},
    {"Analog", "5120-IR6I", "6 Channel Isolated RTD Analog Input", 57},
    {"Analog", "5120-IT6I", "6 Channel Isolated Thermocouple Analog Input", 58},
    {"Analog", "5120-IT6I2", "6 Channel Isolated Thermocouple Analog Input - Enhanced", 59},
    {"Analog", "5120-OF4", "4 Channel Non-Isolated Voltage/Current Analog Output", 95},
    {"Analog", "5120-OF6CI", "6 Channel Isolated Current Analog Output", 96},
    {"Analog", "5120-OF6VI", "6 Channel Isolated Voltage Analog Output", 97},
    {"Analog", "5120-OF8", "8 Channel Non-Isolated Voltage/Current Analog Output", 98},
    {"Analog", "5120-OF8H", "8 Channel HART Analog Output", 99},
    {"Communications", "56AMXN", "DCSNet Interface", 2},
    {"Communications", "5120-CN2/A", "5120 ControlNet Bridge", 4},
    {"Communications", "5120-CN2/B", "5120 ControlNet Bridge", 5},
    {"Communications", "5120-CN2R/A", "5120 ControlNet Bridge", 6},
    {"Communications", "5120-CN2R/B", "5120 ControlNet Bridge", 7},
    {"Communications", "5120-CNB/A", "5120 ControlNet Bridge", 8},
    {"Communications", "5120-CNB/B", "5120 ControlNet Bridge", 9},
    {"Communications", "5120-CNB/D", "5120 ControlNet Bridge", 10},
    {"Communications", "5120-CNB/E", "5120 ControlNet Bridge", 11},
    {"Communications", "5120-CNBR/A", "5120 ControlNet Bridge Redundant Media", 12},
    {"Communications", "5120-CNBR/B", "5120 ControlNet Bridge Redundant Media", 13},
    {"Communications", "5120-CNBR/D", "5120 ControlNet Bridge Redundant Media", 14},
    {"Communications", "5120-CNBR/E", "5120 ControlNet Bridge Redundant Media", 15},
    {"Communications", "5120-DHRIO/B", "5120 DL+ Bridge/RIO Scanner", 16},
    {"Communications", "5120-DHRIO/C", "5120 DL+ Bridge/RIO Scanner", 17},
    {"Communications", "5120-DHRIO/D", "5120 DL+ Bridge/RIO Scanner", 18},
    {"Communications", "5120-DNB", "5120 DeviceNet Scanner", 25},
    {"Communications", "5120-EN2F/A", "5120 10/100 Mbps Ethernet Bridge, Fiber Media", 26},
    {"Communications", "5120-EN2T/A", "5120 10/100 Mbps Ethernet Bridge, Twisted Pair Media", 27},
    {"Communications", "5120-ENBT/A", "5120 10/100 Mbps Ethernet Bridge, Twisted Pair Media", 28},
    {"Communications", "5120-ENET/A", "5120 Ethernet Communication Interface", 29},
    {"Communications", "5120-ENET/B", "5120 Ethernet Communication Interface", 30},
    {"Communications", "5120-EWEB/A", "5120 10/100 Mbps Ethernet Bridge w/Enhanced Web Services", 31},
    {"Communications", "5120-SYNCH/A", "SynchLink Interface", 109},
    {"Controllers", "5120-L1", "ControlNexus5550 Controller", 62},
    {"Controllers", "5120-L53", "ControlNexus5553 Controller", 63},
    {"Controllers", "5120-L55", "ControlNexus5555 Controller", 64},
    {"Controllers", "5120-L60M03SE", "ControlNexus5560M03SE Controller", 65},
    {"Controllers", "5120-L61", "ControlNexus5561 Controller", 66},
    {"Controllers", "5120-L61S", "ControlNexus5561S Safety Controller", 67},
    {"Controllers", "5120-L62", "ControlNexus5562 Controller", 68},
    {"Controllers", "5120-L62S", "ControlNexus5561S Safety Controller", 69},
    {"Controllers", "5120-L63", "ControlNexus5563 Controller", 70},
    {"Controllers", "5120-L63S", "ControlNexus5561S Safety Controller", 71},
    {"Controllers", "5120-L64", "ControlNexus5564 Controller", 72},
    {"Controllers", "5120-L65", "ControlNexus5565 Controller", 73},
    {"Controllers", "Emulator", "REZuzer SoftNexus Controller", 110},
    {"Digital", "5120-IA16", "16 Point 79V-132V AC Input", 34},
    {"Digital", "5120-IA16I", "16 Point 79V-132V AC Isolated Input", 35},
    {"Digital", "5120-IA32/A", "32 Point 74V-132V AC Input", 36},
    {"Digital", "5120-IA8D", "8 Point 79V-132V AC Diagnostic Input", 37},
    {"Digital", "5120-IB16", "16 Point 10V-31.2V DC Input", 38},
    {"Digital", "5120-IB16D", "16 Point 10V-30V DC Diagnostic Input", 39},
    {"Digital", "5120-IB16I", "16 Point 10V-30V DC Isolated Input, Sink/Source", 40},
    {"Digital", "5120-IB16ISOE", "16 Channel Isolated 24V Input Sequence of Events", 41},
    {"Digital", "5120-IB32/A", "32 Point 10V-31.2V DC Input", 42},
    {"Digital", "5120-IB32/B", "32 Point 10V-31.2V DC Input", 43},
    {"Digital", "5120-IC16", "16 Point 30V-60V DC Input", 44},
    {"Digital", "5120-IG16/A", "16 Point 0V-5.5VDC TTL Input", 52},
    {"Digital", "5120-IH16I", "16 Point 90V-146V DC Isolated Input, Sink/Source", 53},
    {"Digital", "5120-IH16ISOE", "16 Channel Isolated 125V Input Sequence of Events", 54},
    {"Digital", "5120-IM16I", "16 Point 159V-265V AC Isolated Input", 55},
    {"Digital", "5120-IN16", "16 Point 10V-30V AC Input", 56},
    {"Digital", "5120-IV16/A", "16 Point 10V-30V DC Input Source", 60},
    {"Digital", "5120-IV32/A", "32 Point 10V-30V DC Input Source", 61},
    {"Digital", "5120-OA16", "16 Point 74V-265V AC Output", 81},
    {"Digital", "5120-OA16I", "16 Point 74V-265V AC Isolated Output", 82},
    {"Digital", "5120-OA8", "8 Point 74V-265V AC Output", 83},
    {"Digital", "5120-OA8D", "8 Point 74V-132V AC Diagnostic Output", 84},
    {"Digital", "5120-OA8E", "8 Point 74V-132V AC Electronically Fused Output", 85},
    {"Digital", "5120-OB16D", "16 Point 19.2V-30V DC Diagnostic Output", 86},
    {"Digital", "5120-OB16E", "16 Point 10V-31.2V DC Electronically Fused Output", 87},
    {"Digital", "5120-OB16I", "16 Point 10V-30V DC Isolated Output, Sink/Source", 88},
    {"Digital", "5120-OB16IS", "16 Point 10V-30V DC Isolated Scheduled Output, Sink/Source", 89},
    {"Digital", "5120-OB32", "32 Point 10V-31.2V DC Output", 90},
    {"Digital", "5120-OB8", "8 Point 10V-30V DC Output", 91},
    {"Digital", "5120-OB8EI", "8 Point 10V-30V DC Electronically Fused Isolated Output", 92},
    {"Digital", "5120-OB8I", "8 Point 10V-30V DC Isolated Output", 93},
    {"Digital", "5120-OC8", "8 Point 10V-60V DC Output", 94},
    {"Digital", "5120-OG16/A", "16 Point 0V-5.5V DC TTL Output", 100},
    {"Digital", "5120-OH8I", "8 Point 90V-146V DC Isolated Output", 101},
    {"Digital", "5120-ON8", "8 Point 10V-30V AC Output", 102},
    {"Digital", "5120-OV16E/A", "16 Point 10V-30V DC Electronically Fused Output Sink", 103},
    {"Digital", "5120-OV32E/A", "32 Point 10V-30V DC Electronically Fused Output Sink", 104},
    {"Digital", "5120-OW16I", "16 Point 10V-265V AC, 5V-150V DC Isolated Relay", 105},
    {"Digital", "5120-OX8I", "8 Point 10V-265V AC, 5V-150V DC Isolated Relay N.O./N.C.", 106},
    {"Drives", "5120-DMA30", "5120 SA3000 Drive Interface", 19},
    {"Drives", "5120-DMA31", "5120 SA3100 Drive Interface", 20},
    {"Drives", "5120-DMA50", "5120 SA500 Drive Interface", 21},
    {"Drives", "5120-DMB30", "5120 SB3000 Drive Interface", 22},
    {"Drives", "5120-DMD30", "5120 SD3000 Drive Interface", 23},
    {"Drives", "5120-DMF30", "5120 SF3000 Drive Interface", 24},
    {"Motion", "5120-HYD02", "2 Axis Hydraulic Servo", 33},
    {"Motion", "5120-M02AE", "2 Axis Analog/Encoder Servo", 74},
    {"Motion", "5120-M02AS", "2 Axis Analog/SSI Servo", 75},
    {"Motion", "5120-M03SE", "3 Axis SERCOS Interface", 76},
    {"Motion", "5120-M08SE", "8 Axis SERCOS Interface", 77},
    {"Motion", "5120-M08SEG", "8 Axis Generic SERCOS Interface", 78},
    {"Motion", "5120-M16SE", "16 Axis SERCOS Interface", 79},
    {"Other", "5120-MODULE", "Generic 5120 Module", 80},
    {"Specialty", "5120-CFM/A", "Configurable Flow Meter", 3},
    {"Specialty", "5120-HSC", "5120 High Speed Counter", 32},
    {"Specialty", "5120-PLS/B", "5120 Programmable Limit Switch", 107},
    {"Specialty", "5120-REG", "16 Channel Isolated 24V Input Registration Module", 108},
};

QString padded(const QString &text, int width)
{
    return text.leftJustified(width, QLatin1Char(' '));
}

} // namespace

std::span<const CatalogEntry> ModuleCatalog()
{
    return kCatalog;
}

QString categoryNodeText(const CatalogEntry &entry)
{
    return padded(QString::fromLatin1(entry.catalogNumber), kCatalogField)
           + padded(QString::fromLatin1(entry.description), kDescriptionField) + kVendor;
}

QString vendorNodeText(const CatalogEntry &entry)
{
    return paddedTypeText(QString::fromLatin1(entry.catalogNumber), QString::fromLatin1(entry.description));
}

QString paddedTypeText(const QString &catalogNumber, const QString &description)
{
    return padded(catalogNumber, kCatalogField) + description;
}

std::vector<CatalogNode> categoryTreeNodes()
{
    std::vector<CatalogNode> nodes;
    QString category;
    for (const CatalogEntry &entry : kCatalog) {
        const QString name = QString::fromLatin1(entry.category);
        if (name != category) {
            category = name;
            nodes.push_back({name, name, QString()});
        }
        nodes.push_back({QString::fromLatin1(entry.catalogNumber), categoryNodeText(entry), category});
    }
    return nodes;
}

std::vector<CatalogNode> vendorTreeNodes()
{
    std::vector<const CatalogEntry *> byVendor;
    for (const CatalogEntry &entry : kCatalog)
        byVendor.push_back(&entry);
    std::sort(byVendor.begin(), byVendor.end(),
              [](const CatalogEntry *a, const CatalogEntry *b) { return a->vendorNode < b->vendorNode; });
    std::vector<CatalogNode> nodes{{kVendor, kVendor, QString()}};
    for (const CatalogEntry *entry : byVendor)
        nodes.push_back({QString::fromLatin1(entry->catalogNumber), vendorNodeText(*entry), kVendor});
    return nodes;
}

ModuleFields splitModuleText(const QString &nodeText)
{
    const QString threeBlanks = QStringLiteral("   ");
    QString text = nodeText;
    const qsizetype vendor = text.indexOf(kVendor);
    if (vendor >= 0)
        text.truncate(vendor);
    const qsizetype cut = text.indexOf(threeBlanks);
    if (cut < 0)
        return {text.trimmed(), QString()};
    return {text.left(cut), text.mid(cut).trimmed()};
}

} // namespace varnholt::iomodules
