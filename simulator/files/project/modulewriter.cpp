// The constants of the module elements and the one skeleton they share.

#include "simulator/files/project/modulewriter.h"

namespace varnholt {

using platform::xml::Node;
using Kind = ModuleMember::Kind;

namespace {

// These texts go into the Value attribute as they stand: the prefix 2# and groups of four digits,
// 32 digits for a DINT, 16 for an INT and 8 for a SINT. Nothing converts them from a number, so a
// member's text has to match its data type and its Binary radix by hand.
const QString kZeroDint = QStringLiteral("2#0000_0000_0000_0000_0000_0000_0000_0000");
// The low sixteen bits set, 65535 in decimal; the upper sixteen stay clear.
const QString kLow16Dint = QStringLiteral("2#0000_0000_0000_0000_1111_1111_1111_1111");
const QString kZeroInt = QStringLiteral("2#0000_0000_0000_0000");
const QString kZeroSint = QStringLiteral("2#0000_0000");

// Leaves kind at its default, Value, so the result is written as a DataValueMember. Arrays and
// structures need kind set explicitly.
ModuleMember value(const QString &name, const QString &type, const QString &radix, const QString &v)
{
    ModuleMember m;
    m.name = name;
    m.dataType = type;
    m.radix = radix;
    m.value = v;
    return m;
}

// The empty radix is what makes writeMembers leave out the Radix attribute.
ModuleMember boolean(const QString &name, const QString &v = QStringLiteral("0"))
{
    return value(name, QStringLiteral("BOOL"), {}, v);
}

ModuleMember binaryDint(const QString &name, const QString &v = kZeroDint)
{
    return value(name, QStringLiteral("DINT"), QStringLiteral("Binary"), v);
}

ModuleMember real(const QString &name, const QString &v)
{
    return value(name, QStringLiteral("REAL"), QStringLiteral("Float"), v);
}

// Takes the members by value and moves them in, so a caller that passes a const list, as
// channelConfigs does, hands over a separate copy.
ModuleMember structure(const QString &name, const QString &type, std::vector<ModuleMember> members)
{
    ModuleMember m;
    m.kind = Kind::Structure;
    m.name = name;
    m.dataType = type;
    m.members = std::move(members);
    return m;
}

// Bytes from their hex text ("1C 00 ..."); only constants of this file.
std::vector<std::uint8_t> bytes(const char *hex)
{
    // Splits at spaces and skips empty parts, so a trailing space or a double space adds no byte.
    // The conversion result is not checked: a token that is not hex would turn into 0 instead of
    // an error.
    std::vector<std::uint8_t> out;
    for (const QString &token : QString::fromLatin1(hex).split(u' ', Qt::SkipEmptyParts))
        out.push_back(std::uint8_t(token.toUInt(nullptr, 16)));
    return out;
}

// The parentheses select the constructor with a count and a value; braces would mean a list of the
// two elements n and 0.
std::vector<std::uint8_t> zeros(std::size_t n) { return std::vector<std::uint8_t>(n, 0); }

std::vector<ModuleMember> diConfigMembers()
{
    const QString sint = QStringLiteral("SINT"), dec = QStringLiteral("Decimal");
    // The members are written to the file in this order. The filters of points 0 to 15 are 1 and
    // those of 16 to 31 are 0, which agrees with the two masks that set just the low sixteen bits.
    return {value(u"FilterOffOn_0_7"_qs, sint, dec, u"1"_qs),   value(u"FilterOnOff_0_7"_qs, sint, dec, u"1"_qs),
            value(u"FilterOffOn_8_15"_qs, sint, dec, u"1"_qs),  value(u"FilterOnOff_8_15"_qs, sint, dec, u"1"_qs),
            value(u"FilterOffOn_16_23"_qs, sint, dec, u"0"_qs), value(u"FilterOnOff_16_23"_qs, sint, dec, u"0"_qs),
            value(u"FilterOffOn_24_31"_qs, sint, dec, u"0"_qs), value(u"FilterOnOff_24_31"_qs, sint, dec, u"0"_qs),
            binaryDint(u"COSOnOffEn"_qs, kLow16Dint),           binaryDint(u"COSOffOnEn"_qs, kLow16Dint)};
}

// OG16ASpec uses these five members as they are; OB16DSpec appends three more after them, so a
// member added here shows up in both.
std::vector<ModuleMember> doConfigMembers()
{
    return {boolean(u"ProgToFaultEn"_qs), binaryDint(u"FaultMode"_qs), binaryDint(u"FaultValue"_qs),
            binaryDint(u"ProgMode"_qs), binaryDint(u"ProgValue"_qs)};
}

std::vector<ModuleMember> faultAndData() { return {binaryDint(u"Fault"_qs), binaryDint(u"Data"_qs)}; }

// Holds what the digital kinds have in common. Fields not set here stay empty until the caller
// fills them, and OB16DSpec replaces commMethod afterwards.
ModuleSpec digitalBase()
{
    ModuleSpec s;
    s.productType = QStringLiteral("7");
    s.major = QStringLiteral("3");
    s.commMethod = QStringLiteral("536870913");
    s.rpi = QStringLiteral("20000");
    return s;
}

// IB16 and IG16A share everything but name, catalog number, code and slot.
ModuleSpec digitalInput(const QString &name, const QString &catalog, const QString &code, const QString &slot)
{
    // The communication method and the RPI come from the base. The four output fields stay empty,
    // because the connection type "Input" makes WriteModuleElement skip the OutputTag.
    ModuleSpec s = digitalBase();
    s.name = name;
    s.catalogNumber = catalog;
    s.productCode = code;
    s.slot = slot;
    // The image below has 32 bytes, 8 more than this size. The same difference holds for the other
    // module kinds here (48 and 40, 204 and 196, 188 and 180), and nothing computes one from the
    // other, so a change of the image's length touches both.
    s.configSize = QStringLiteral("24");
    s.configImage = bytes("1C 00 00 00 10 00 00 00 01 00 00 00 00 00 00 00 01 01 01 01 00 00 00 00 FF FF 00 00 FF FF 00 00");
    s.configType = QStringLiteral("KM:5120_DI:C:0");
    // The raw image and the decorated members are two separate sets of constants for one
    // configuration. A changed setting has to be changed in both.
    s.configMembers = diConfigMembers();
    s.connectionName = QStringLiteral("StandardInput");
    s.connectionType = QStringLiteral("Input");
    s.inputForceImage = zeros(24);
    s.inputType = QStringLiteral("KM:5120_DI:I:0");
    s.inputMembers = faultAndData();
    return s;
}

// The channel structures of the analog modules: four identical copies.
std::vector<ModuleMember> channelConfigs(const QString &type, const std::vector<ModuleMember> &members)
{
    // Gives Ch0Config to Ch3Config. The members are copied anew for each channel, so the four
    // structures share no data.
    std::vector<ModuleMember> out;
    for (int ch = 0; ch < 4; ++ch)
        out.push_back(structure(QStringLiteral("Ch%1Config").arg(ch), type, members));
    return out;
}

// The analog input structures: fault words, a status block per channel,
// the channel data and the time stamp.
std::vector<ModuleMember> analogInputMembers(const QStringList &statusBits)
{
    // The order of the calls is the order in the file. With the eight status bits of IF8 the list
    // has 9 module members, 4 times 9 for the channels, 4 data values and the time stamp, 50 in
    // all; the seven bits of OF4 give 46.
    std::vector<ModuleMember> out{value(u"ChannelFaults"_qs, u"INT"_qs, u"Binary"_qs, kZeroInt)};
    for (int ch = 0; ch < 4; ++ch)
        out.push_back(boolean(QStringLiteral("Ch%1Fault").arg(ch)));
    out.push_back(value(u"ModuleFaults"_qs, u"INT"_qs, u"Binary"_qs, kZeroInt));
    out.push_back(boolean(u"AnalogGroupFault"_qs));
    out.push_back(boolean(u"Calibrating"_qs));
    out.push_back(boolean(u"CalFault"_qs));
    for (int ch = 0; ch < 4; ++ch) {
        // The prefix keeps channel bits apart from module bits of the same name: "CalFault" in
        // statusBits becomes "Ch0CalFault" to "Ch3CalFault", beside the plain "CalFault" above.
        const QString prefix = QStringLiteral("Ch%1").arg(ch);
        out.push_back(value(prefix + u"Status"_qs, u"SINT"_qs, u"Binary"_qs, kZeroSint));
        for (const QString &bit : statusBits)
            out.push_back(boolean(prefix + bit));
    }
    for (int ch = 0; ch < 4; ++ch)
        out.push_back(real(QStringLiteral("Ch%1Data").arg(ch), u"0.0"_qs));
    out.push_back(value(u"RollingTimestamp"_qs, u"INT"_qs, u"Decimal"_qs, u"0"_qs));
    return out;
}

// The analog modules: identity, then the configuration image of a header
// and four copies of one channel block.
ModuleSpec analogBase(const QString &name, const QString &code, const QString &slot, const QString &configSize,
                      const char *header, const char *channel)
{
    // Sets neither the RPI nor the connection, the structure types or the members; IF8Spec and
    // OF4Spec fill these in.
    ModuleSpec s;
    s.name = name;
    // The catalog number is built from the module name, "IF8" giving "5120-IF8", so another name
    // would change the catalog number too.
    s.catalogNumber = u"5120-"_qs + name;
    s.productType = QStringLiteral("10");
    s.productCode = code;
    s.major = QStringLiteral("1");
    s.slot = slot;
    s.commMethod = QStringLiteral("536870913");
    s.configSize = configSize;
    s.configImage = bytes(header);
    // The block is parsed once and appended four times after the header. For IF8 that is 12 + 4 *
    // 48 = 204 bytes, for OF4 12 + 4 * 44 = 188.
    const auto block = bytes(channel);
    for (int ch = 0; ch < 4; ++ch)
        s.configImage.insert(s.configImage.end(), block.begin(), block.end());
    return s;
}

} // namespace

ModuleSpec IB16Spec(const QString &moduleName)
{
    // The comparison is exact and case-sensitive: "i1_ib16" would get slot 3, not 1. The name is
    // not checked otherwise and goes into the element as given.
    return digitalInput(moduleName, u"5120-IB16"_qs, u"11"_qs, moduleName == u"I1_IB16" ? u"1"_qs : u"3"_qs);
}

ModuleSpec IG16ASpec() { return digitalInput(u"IG16A"_qs, u"5120-IG16A"_qs, u"180"_qs, u"5"_qs); }

ModuleSpec OB16DSpec(const QString &moduleName)
{
    ModuleSpec s = digitalBase();
    s.name = moduleName;
    s.catalogNumber = QStringLiteral("5120-OB16D");
    s.productCode = QStringLiteral("4");
    s.slot = moduleName == u"O2_OB16D" ? QStringLiteral("2") : QStringLiteral("4");
    // Replaces the method set by digitalBase, so this line has to come after that call.
    s.commMethod = QStringLiteral("536870914");
    s.configSize = QStringLiteral("40");
    // Adjacent literals join into one text, so the space at the end of the first two pieces
    // matters. Without it the last byte of one piece and the first of the next would form a single
    // token and the image would come out a byte short.
    s.configImage = bytes("2C 00 00 00 13 00 00 00 01 00 00 00 00 00 00 00 "
                          "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
                          "FF FF 00 00 FF FF 00 00 FF FF 00 00 00 00 00 00");
    s.configType = QStringLiteral("KM:5120_DO_DC_Diag:C:0");
    s.configMembers = doConfigMembers();
    // Appended after the five shared members, which makes eight, with these three as masks over
    // the low sixteen bits.
    for (const char16_t *name : {u"FaultLatchEn", u"NoLoadEn", u"OutputVerifyEn"})
        s.configMembers.push_back(binaryDint(QString::fromUtf16(name), kLow16Dint));
    s.connectionName = QStringLiteral("Diagnostic");
    s.connectionType = QStringLiteral("Output");
    s.inputForceImage = zeros(96);
    s.inputType = QStringLiteral("KM:5120_DO_DC_Diag:I:0");
    s.inputMembers = faultAndData();
    // Filled by hand because value() makes plain values. The dimension "2" and the two elements
    // have to agree; writeMembers writes both as they are and compares nothing.
    ModuleMember stamp;
    stamp.kind = Kind::Array;
    stamp.name = QStringLiteral("CSTTimestamp");
    stamp.dataType = QStringLiteral("DINT");
    stamp.dimensions = QStringLiteral("2");
    stamp.radix = QStringLiteral("Decimal");
    stamp.elements = {u"0"_qs, u"0"_qs};
    // The time stamp goes in before the loop below, so the input members read Fault, Data,
    // CSTTimestamp, FuseBlown, NoLoad, OutputVerifyFault.
    s.inputMembers.push_back(stamp);
    for (const char16_t *name : {u"FuseBlown", u"NoLoad", u"OutputVerifyFault"})
        s.inputMembers.push_back(binaryDint(QString::fromUtf16(name)));
    // In the three output kinds the force image is three times as long as the data image: 4 and 12
    // bytes for the digital ones, 16 and 48 for OF4.
    s.outputDataImage = zeros(4);
    s.outputForceImage = zeros(12);
    // The output structure is the plain type that OG16ASpec names too; just the configuration and
    // input types are the diagnostic ones.
    s.outputType = QStringLiteral("KM:5120_DO:O:0");
    s.outputMembers = {binaryDint(u"Data"_qs)};
    return s;
}

ModuleSpec OG16ASpec()
{
    ModuleSpec s = digitalBase();
    s.name = QStringLiteral("OG16A");
    s.catalogNumber = QStringLiteral("5120-OG16A");
    s.productCode = QStringLiteral("181");
    s.slot = QStringLiteral("6");
    s.configSize = QStringLiteral("24");
    s.configImage = bytes("1C 00 00 00 12 00 00 00 01 00 00 00 00 00 00 00 "
                          "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    // Unlike OB16DSpec this kind takes the plain types throughout, with the shared members and
    // nothing added.
    s.configType = QStringLiteral("KM:5120_DO:C:0");
    s.configMembers = doConfigMembers();
    s.connectionName = QStringLiteral("Standard");
    s.connectionType = QStringLiteral("Output");
    s.inputForceImage = zeros(24);
    s.inputType = QStringLiteral("KM:5120_DO:I:0");
    s.inputMembers = faultAndData();
    s.outputDataImage = zeros(4);
    s.outputForceImage = zeros(12);
    s.outputType = QStringLiteral("KM:5120_DO:O:0");
    s.outputMembers = {binaryDint(u"Data"_qs)};
    return s;
}

ModuleSpec IF8Spec()
{
    // Per channel a zero word and the eleven REAL settings.
    ModuleSpec s = analogBase(u"IF8"_qs, u"7"_qs, u"7"_qs, u"196"_qs, "C8 00 00 00 24 00 00 00 01 02 64 00",
                              "00 00 00 00 00 00 00 00 00 00 20 C1 00 00 20 41 00 00 20 C1 00 00 20 41 "
                              "00 00 20 C1 00 00 20 41 00 00 20 C1 00 00 20 41 00 00 00 00 00 00 00 00");
    // The configuration and input structures name the four-channel float
    // types: the module's own definitions in other programs are those.
    s.configType = QStringLiteral("KM:5120_IF4_Float:C:0");
    const QString dec = QStringLiteral("Decimal");
    // One channel's sixteen members: three BOOL, a SINT, an INT, then eleven REAL as in the
    // channel block of the image. channelConfigs repeats them for the four channels, so a change
    // here applies to all four.
    std::vector<ModuleMember> ch{boolean(u"AlarmDisable"_qs),
                                 boolean(u"ProcessAlarmLatch"_qs),
                                 boolean(u"RateAlarmLatch"_qs),
                                 value(u"RangeType"_qs, u"SINT"_qs, dec, u"0"_qs),
                                 value(u"DigitalFilter"_qs, u"INT"_qs, dec, u"0"_qs),
                                 real(u"RateAlarmLimit"_qs, u"0.0"_qs),
                                 real(u"LowSignal"_qs, u"-10.0"_qs),
                                 real(u"HighSignal"_qs, u"10.0"_qs),
                                 real(u"LowEngineering"_qs, u"-10.0"_qs),
                                 real(u"HighEngineering"_qs, u"10.0"_qs),
                                 real(u"LAlarmLimit"_qs, u"-10.0"_qs),
                                 real(u"HAlarmLimit"_qs, u"10.0"_qs),
                                 real(u"LLAlarmLimit"_qs, u"-10.0"_qs),
                                 real(u"HHAlarmLimit"_qs, u"10.0"_qs),
                                 real(u"AlarmDeadBand"_qs, u"0.0"_qs),
                                 real(u"CalBias"_qs, u"0.0"_qs)};
    // Two settings of the whole module come first and the four channel structures follow, six
    // members in all. This assignment replaces the list, so it has to stand before the loop.
    s.configMembers = {value(u"ModuleFilter"_qs, u"SINT"_qs, dec, u"2"_qs),
                       value(u"RealTimeSample"_qs, u"INT"_qs, dec, u"100"_qs)};
    // The loop keeps the returned temporary vector alive to its end, so its elements can be moved
    // out instead of copied.
    for (ModuleMember &m : channelConfigs(u"KM:5120_NII_Struct:C:0"_qs, ch))
        s.configMembers.push_back(std::move(m));
    s.connectionName = QStringLiteral("FloatDifferential");
    // Needed here because analogBase leaves the RPI empty; each analog kind has its own.
    s.rpi = QStringLiteral("100000");
    s.connectionType = QStringLiteral("Input");
    s.inputForceImage = zeros(84);
    s.inputType = QStringLiteral("KM:5120_IF4_Float:I:0");
    s.inputMembers = analogInputMembers({u"CalFault"_qs, u"Underrange"_qs, u"Overrange"_qs, u"RateAlarm"_qs,
                                         u"LAlarm"_qs, u"HAlarm"_qs, u"LLAlarm"_qs, u"HHAlarm"_qs});
    return s;
}

ModuleSpec OF4Spec()
{
    // Per channel a zero word and the ten REAL settings.
    ModuleSpec s = analogBase(u"OF4"_qs, u"8"_qs, u"8"_qs, u"180"_qs, "B8 00 00 00 24 00 00 00 01 00 00 00",
                              "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 20 C1 00 00 20 41 "
                              "00 00 20 C1 00 00 20 41 00 00 20 C1 00 00 20 41 00 00 00 00");
    s.configType = QStringLiteral("KM:5120_OF4_Float:C:0");
    std::vector<ModuleMember> ch;
    // Nine BOOL members, then RangeType and ten REAL, twenty per channel. FaultMode and ProgMode
    // are BOOL here, while the digital output kinds have DINT masks of the same names.
    for (const char16_t *name : {u"HoldForInit", u"AlarmDisable", u"RampAlarmLatch", u"LimitAlarmLatch",
                                 u"FaultMode", u"ProgMode", u"RampToRun", u"RampToProg", u"RampToFault"})
        ch.push_back(boolean(QString::fromUtf16(name)));
    // An INT here but a SINT in IF8Spec, so the two channel lists are not interchangeable.
    ch.push_back(value(u"RangeType"_qs, u"INT"_qs, u"Decimal"_qs, u"0"_qs));
    ch.push_back(real(u"MaxRampRate"_qs, u"0.0"_qs));
    ch.push_back(real(u"FaultValue"_qs, u"0.0"_qs));
    ch.push_back(real(u"ProgValue"_qs, u"0.0"_qs));
    ch.push_back(real(u"LowSignal"_qs, u"-10.0"_qs));
    ch.push_back(real(u"HighSignal"_qs, u"10.0"_qs));
    ch.push_back(real(u"LowEngineering"_qs, u"-10.0"_qs));
    ch.push_back(real(u"HighEngineering"_qs, u"10.0"_qs));
    ch.push_back(real(u"LowLimit"_qs, u"-10.0"_qs));
    ch.push_back(real(u"HighLimit"_qs, u"10.0"_qs));
    ch.push_back(real(u"CalBias"_qs, u"0.0"_qs));
    s.configMembers = {boolean(u"ProgToFaultEn"_qs)};
    for (ModuleMember &m : channelConfigs(u"KM:5120_NIO_Struct:C:0"_qs, ch))
        s.configMembers.push_back(std::move(m));
    s.connectionName = QStringLiteral("Float");
    s.rpi = QStringLiteral("12000");
    s.connectionType = QStringLiteral("Output");
    s.inputForceImage = zeros(84);
    s.inputType = QStringLiteral("KM:5120_OF4_Float:I:0");
    s.inputMembers = analogInputMembers({u"OpenWire"_qs, u"NotANumber"_qs, u"CalFault"_qs, u"InHold"_qs,
                                         u"RampAlarm"_qs, u"LLimitAlarm"_qs, u"HLimitAlarm"_qs});
    // Sixteen bytes are four REAL values of four bytes, one for each of the Ch0Data to Ch3Data
    // members added below.
    s.outputDataImage = zeros(16);
    s.outputForceImage = zeros(48);
    s.outputType = QStringLiteral("KM:5120_OF4_Float:O:0");
    for (int c = 0; c < 4; ++c)
        s.outputMembers.push_back(real(QStringLiteral("Ch%1Data").arg(c), u"0.0"_qs));
    return s;
}

namespace {

// Writes the members in list order and calls itself for nested structures. It returns no status: a
// failed operation stays recorded in the builder. The caller puts the CR LF before the first
// member; this function puts one after each member.
void writeMembers(XmlBuilder &out, Node parent, const std::vector<ModuleMember> &members)
{
    for (const ModuleMember &m : members) {
        switch (m.kind) {
        case Kind::Value: {
            Node n = out.element(parent, u"DataValueMember"_qs, {{u"Name"_qs, m.name}, {u"DataType"_qs, m.dataType}});
            // Set apart from the element call because it is conditional, and placed before Value
            // so that the attributes come as Name, DataType, Radix, Value.
            if (!m.radix.isEmpty())
                out.attribute(n, u"Radix"_qs, m.radix);
            out.attribute(n, u"Value"_qs, m.value);
            break;
        }
        case Kind::Array: {
            Node n = out.element(parent, u"ArrayMember"_qs,
                                 {{u"Name"_qs, m.name}, {u"DataType"_qs, m.dataType},
                                  {u"Dimensions"_qs, m.dimensions}, {u"Radix"_qs, m.radix}});
            out.crlf(n);
            // The index comes from the position in the list, so two elements give "[0]" and "[1]".
            for (std::size_t i = 0; i < m.elements.size(); ++i) {
                out.element(n, u"Element"_qs, {{u"Index"_qs, QStringLiteral("[%1]").arg(i)}, {u"Value"_qs, m.elements[i]}});
                out.crlf(n);
            }
            break;
        }
        case Kind::Structure: {
            Node n = out.element(parent, u"StructureMember"_qs, {{u"Name"_qs, m.name}, {u"DataType"_qs, m.dataType}});
            out.crlf(n);
            // The new element becomes the parent, so the nested members and their line ends land
            // inside it. A structure without members would hold just the CR LF written above.
            writeMembers(out, n, m.members);
            break;
        }
        }
        // Ends the line in the parent, not in the member, and does so for all three kinds. Moving
        // it into the cases would mean repeating it in each.
        out.crlf(parent);
    }
}

void hexData(XmlBuilder &out, Node parent, const QString &name, const std::vector<std::uint8_t> &image)
{
    // A new HexImage per call, so no bytes carry over from the block written before.
    HexImage hex;
    hex.addBytes(image);
    out.text(out.element(parent, name), hex.text());
    out.crlf(parent);
}

// Writes a Data element that holds one Structure. No CR LF stands between the two opening tags;
// the first comes inside the Structure, the next after it and the last after the Data element.
void decorated(XmlBuilder &out, Node parent, const QString &type, const std::vector<ModuleMember> &members)
{
    Node data = out.element(parent, u"Data"_qs, {{u"Format"_qs, u"Decorated"_qs}});
    Node structure = out.element(data, u"Structure"_qs, {{u"DataType"_qs, type}});
    out.crlf(structure);
    writeMembers(out, structure, members);
    out.crlf(data);
    out.crlf(parent);
}

// The Module element with its eleven attributes, then its CR LF and EKey.
Node moduleStart(XmlBuilder &out, Node modules, const QString &name, const QString &catalog, const QString &type,
                 const QString &code, const QString &major, const QString &minor)
{
    // The attributes stand in file order. Vendor, parent and fault settings are the same for the
    // controller and the I/O modules; the parameters carry what differs.
    Node module = out.element(modules, u"Module"_qs,
                              {{u"Name"_qs, name},
                               {u"CatalogNumber"_qs, catalog},
                               {u"Vendor"_qs, u"1"_qs},
                               {u"ProductType"_qs, type},
                               {u"ProductCode"_qs, code},
                               {u"Major"_qs, major},
                               {u"Minor"_qs, minor},
                               {u"ParentModule"_qs, u"Local"_qs},
                               {u"ParentModPortId"_qs, u"1"_qs},
                               {u"Inhibited"_qs, u"false"_qs},
                               {u"MajorFault"_qs, u"false"_qs}});
    out.crlf(module);
    out.element(module, u"EKey"_qs, {{u"State"_qs, u"CompatibleModule"_qs}});
    out.crlf(module);
    // The element is returned with EKey and its line end in place, so the caller goes on with
    // Ports.
    return module;
}

} // namespace

bool WriteModuleElement(XmlBuilder &out, Node modules, const ModuleSpec &s)
{
    // The minor revision is fixed at 1 for the I/O modules and is no field of ModuleSpec; the
    // controller passes its own.
    Node module = moduleStart(out, modules, s.name, s.catalogNumber, s.productType, s.productCode, s.major, u"1"_qs);
    Node ports = out.element(module, u"Ports"_qs);
    out.crlf(ports);
    // The slot becomes the port address. Upstream is true here, whereas the controller's port has
    // false and holds the Bus element.
    out.element(ports, u"Port"_qs,
                {{u"Id"_qs, u"1"_qs}, {u"Address"_qs, s.slot}, {u"Type"_qs, u"ICP"_qs}, {u"Upstream"_qs, u"true"_qs}});
    out.crlf(ports);
    out.crlf(module);

    Node comms = out.element(module, u"Communications"_qs, {{u"CommMethod"_qs, s.commMethod}});
    out.crlf(comms);
    Node config = out.element(comms, u"ConfigTag"_qs, {{u"ConfigSize"_qs, s.configSize}});
    out.crlf(config);
    // ConfigTag gets two elements named Data: the hex image without attributes, then the decorated
    // form with its Format attribute.
    hexData(out, config, u"Data"_qs, s.configImage);
    decorated(out, config, s.configType, s.configMembers);
    out.crlf(comms);

    Node connections = out.element(comms, u"Connections"_qs);
    out.crlf(connections);
    Node connection = out.element(connections, u"Connection"_qs,
                                  {{u"Name"_qs, s.connectionName},
                                   {u"RPI"_qs, s.rpi},
                                   {u"Type"_qs, s.connectionType},
                                   {u"EventID"_qs, u"0"_qs},
                                   {u"ProgrammaticallySendEventTrigger"_qs, u"false"_qs}});
    out.crlf(connection);
    // Written for both connection types, since the output modules have input data as well, such as
    // their Fault and Data words.
    Node input = out.element(connection, u"InputTag"_qs);
    out.crlf(input);
    hexData(out, input, u"ForceData"_qs, s.inputForceImage);
    decorated(out, input, s.inputType, s.inputMembers);
    out.crlf(connection);
    // An exact comparison: any text other than "Output" leaves the OutputTag out without a
    // message, even if the output fields are filled.
    if (s.connectionType == u"Output") {
        Node output = out.element(connection, u"OutputTag"_qs);
        out.crlf(output);
        hexData(out, output, u"Data"_qs, s.outputDataImage);
        hexData(out, output, u"ForceData"_qs, s.outputForceImage);
        decorated(out, output, s.outputType, s.outputMembers);
        out.crlf(connection);
    }
    // Ends the lines from the inside out: Connections within Communications, that within Module,
    // and Module within the section.
    out.crlf(connections);
    out.crlf(comms);
    out.crlf(module);
    out.crlf(modules);
    // Reports the state of the builder, which keeps failures, so false can also stem from an
    // operation before this module.
    return out.ok();
}

void WriteModulesSection(XmlBuilder &out, Node modules)
{
    // Puts the first module on a line of its own. After that each module ends its own line, so no
    // further CR LF is needed between the calls.
    out.crlf(modules);
    // The controller is written directly, without a ModuleSpec, because it has no Communications
    // part.
    Node local = moduleStart(out, modules, u"Local"_qs, u"5120-L63"_qs, u"14"_qs, u"56"_qs, u"17"_qs, u"2"_qs);
    Node ports = out.element(local, u"Ports"_qs);
    out.crlf(ports);
    Node port = out.element(ports, u"Port"_qs,
                            {{u"Id"_qs, u"1"_qs}, {u"Address"_qs, u"0"_qs}, {u"Type"_qs, u"ICP"_qs}, {u"Upstream"_qs, u"false"_qs}});
    // This port has a child, so it needs a line end before and after Bus; the ports of the I/O
    // modules are empty elements.
    out.crlf(port);
    out.element(port, u"Bus"_qs, {{u"Size"_qs, u"10"_qs}});
    out.crlf(port);
    out.crlf(ports);
    out.crlf(local);
    out.crlf(modules);

    // The results are not looked at, since a failure stays in the builder. The order of the calls
    // gives the slot order 1 to 8, and the names passed here select slots 1 to 4.
    WriteModuleElement(out, modules, IB16Spec(u"I1_IB16"_qs));
    WriteModuleElement(out, modules, OB16DSpec(u"O2_OB16D"_qs));
    WriteModuleElement(out, modules, IB16Spec(u"I3_IB16"_qs));
    WriteModuleElement(out, modules, OB16DSpec(u"O4_OB16D"_qs));
    WriteModuleElement(out, modules, IG16ASpec());
    WriteModuleElement(out, modules, OG16ASpec());
    WriteModuleElement(out, modules, IF8Spec());
    WriteModuleElement(out, modules, OF4Spec());
}

} // namespace varnholt
