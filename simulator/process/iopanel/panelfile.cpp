#include "simulator/process/iopanel/panelfile.h"

#include "platform/text/numberformat.h"
#include "platform/text/numbertext.h"

#include <QList>
#include <QString>

#include <cmath>
#include <limits>
#include <optional>

namespace varnholt {

namespace {

// The one line layout, walked by the writer and the reader alike: the
// panel's lines (1 to 72), then the channels' and the world's (73 to 137).
template <class Visitor>
void visitPanelLines(PanelFileData &f, Visitor &v)
{
    for (std::size_t i = 0; i < f.Devices1.size(); ++i)
        v.device(f.Devices1[i], f.DeviceTexts1[i]);
    for (std::size_t i = 0; i < f.Devices3.size(); ++i)
        v.device(f.Devices3[i], f.DeviceTexts3[i]);
    for (int &digit : f.Digits)
        v.digit(digit);
    for (std::int32_t &position : f.Sliders)
        v.position(position);
    for (std::size_t i = 0; i < f.Lamps.size(); ++i)
        v.lamp(f.Lamps[i], f.LampTexts[i]);
}

template <class Visitor>
void visitChannelLines(PanelFileData &f, Visitor &v)
{
    const auto block = [&](AnalogChannel &ch, int number) {
        v.channelNumber(number);
        v.rangeIndex(ch.RangeIndex);
        v.real(ch.LoSig, 0.0f);
        v.real(ch.HiSig, 10.0f);
        v.real(ch.LoEng, 0.0f);
        v.real(ch.HiEng, 10.0f);
        v.real(ch.SOffset, 0.0f);
    };
    block(f.Inputs[0], 0);
    block(f.Outputs[0], 0);
    v.world(f.World);
    for (int c = 1; c < 4; ++c)
        block(f.Inputs[std::size_t(c)], c);
    for (int c = 1; c < 4; ++c)
        block(f.Outputs[std::size_t(c)], c);
    for (AnalogChannel &ch : f.Inputs)
        v.type(ch.IOType);
    for (AnalogChannel &ch : f.Outputs)
        v.type(ch.IOType);
}

// ---- writing ----

class LineWriter {
public:
    // A name that names no picture goes back as it was read.
    void device(InputDevice &d, QString &text) { line(d == InputDevice::Unknown ? text : deviceName(d)); }
    void lamp(LampColor &c, QString &text) { line(c == LampColor::Unknown ? text : lampName(c)); }
    void digit(int &d) { integer(d); }
    void position(std::int32_t &p) { integer(p); }
    void channelNumber(int n) { integer(n); }
    void rangeIndex(std::int16_t &r) { integer(r); }
    void world(int &w) { integer(w); }
    void type(std::int16_t &t) { integer(t); }
    void real(float &value, float)
    {
        QString text = platform::text::singleText(std::fabs(value));
        if (text.startsWith(QLatin1String("0.")))
            text.remove(0, 1);
        line((std::signbit(value) && value != 0.0f ? QLatin1Char('-') : QLatin1Char(' ')) + text + QLatin1Char(' '));
    }

    QByteArray bytes;

private:
    void integer(std::int64_t value)
    {
        line((value < 0 ? QLatin1Char('-') : QLatin1Char(' ')) + QString::number(value < 0 ? -value : value)
             + QLatin1Char(' '));
    }
    void line(const QString &value)
    {
        bytes += QByteArray(14, ' ');
        bytes += value.toLatin1();
        bytes += "\r\n";
    }
};

// ---- reading ----

// A number as the file writes it, "." or "," as its point; none for
// anything else.
std::optional<double> number(QString text)
{
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return platform::text::readPlainNumber(text);
}

// Reads the lines in layout order onto what the panel held. A device, a
// digit or a lamp whose line is missing keeps what it held; a missing slider
// position is 0; the channel settings and the world take their defaults as
// the reading reaches them, each then replaced by its line. A number line
// that holds no number, or a number its setting cannot take, ends the
// reading there: what was taken before it stays, nothing after it is read.
// A range index, a world or a signal type is kept as read, within 16 bits;
// a device or lamp name that names no picture is kept as no picture, its
// name kept to be written back as read.
class LineReader {
public:
    explicit LineReader(QList<QString> lines) : m_lines(std::move(lines)) {}

    void device(InputDevice &d, QString &name)
    {
        if (const auto text = next()) {
            d = deviceFromName(*text);
            name = d == InputDevice::Unknown ? *text : QString();
        }
    }
    void lamp(LampColor &c, QString &name)
    {
        if (const auto text = next()) {
            c = text->isEmpty() ? LampColor::LEDGN01 : lampFromName(*text);
            name = c == LampColor::Unknown ? *text : QString();
        }
    }
    void digit(int &d)
    {
        if (const auto n = integer(0, 9))
            d = int(*n);
    }
    // Written from 32 bits and read back whole: a position the slider held
    // comes back as it was.
    void position(std::int32_t &p)
    {
        p = 0;
        if (const auto n = integer(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()))
            p = std::int32_t(*n);
    }
    void channelNumber(int) { (void)whole(); }
    void rangeIndex(std::int16_t &r) { kept(r); }
    void world(int &w)
    {
        std::int16_t v = std::int16_t(w);
        kept(v);
        w = v;
    }
    void type(std::int16_t &t) { kept(t); }
    void real(float &value, float)
    {
        const auto text = next();
        if (!text)
            return;
        const auto n = number(*text);
        if (n && std::isfinite(float(*n)))
            value = float(*n);
        else
            fail(*text);
    }

    // The text of a line (1-based) as read, blanks removed; none when the
    // file ends before it.
    std::optional<QString> raw(int line) const
    {
        if (line < 1 || line > m_lines.size())
            return std::nullopt;
        return m_lines[line - 1];
    }
    int badLine() const { return m_bad; }
    QString badText() const { return m_badText; }

private:
    std::optional<QString> next()
    {
        const int at = m_next++;
        if (m_bad || at >= m_lines.size() || at >= kPanelFileLines)
            return std::nullopt;
        return m_lines[at];
    }
    void fail(const QString &text)
    {
        m_bad = m_next;
        m_badText = text;
    }
    // A whole number within low to high; a missing line is none, any other
    // text ends the reading.
    std::optional<std::int64_t> integer(std::int64_t low, std::int64_t high)
    {
        const auto text = next();
        if (!text)
            return std::nullopt;
        const auto n = number(*text);
        const double r = n && std::isfinite(*n) ? platform::text::roundHalfEven(*n) : 0.0;
        if (!n || !std::isfinite(*n) || r < double(low) || r > double(high)) {
            fail(*text);
            return std::nullopt;
        }
        return std::int64_t(r);
    }
    std::optional<std::int64_t> whole()
    {
        return integer(std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max());
    }
    void kept(std::int16_t &value)
    {
        if (const auto n = whole())
            value = std::int16_t(*n);
    }

    QList<QString> m_lines;
    int m_next = 0;
    int m_bad = 0;
    QString m_badText;
};

QList<QString> splitLines(const QByteArray &bytes)
{
    QList<QByteArray> raw = bytes.split('\n');
    if (!raw.isEmpty() && raw.last().isEmpty())
        raw.removeLast(); // the end of the last line, not a line
    QList<QString> lines;
    lines.reserve(raw.size());
    for (QByteArray &line : raw) {
        if (line.endsWith('\r'))
            line.chop(1);
        lines << QString::fromLatin1(line).trimmed();
    }
    return lines;
}

} // namespace

AnalogChannel defaultAnalogChannel()
{
    return AnalogChannel{0, 0.0f, 10.0f, 0.0f, 10.0f, 0.0f, kVolts};
}

PanelFileData defaultPanelFile()
{
    PanelFileData f;
    f.Devices1.fill(InputDevice::IONOTS);
    f.Devices3.fill(InputDevice::IONOTS);
    f.Lamps.fill(LampColor::LEDGN01);
    f.Inputs.fill(defaultAnalogChannel());
    f.Outputs.fill(defaultAnalogChannel());
    return f;
}

PanelFileData panelFileOf(const IOPanelState &state, const AnalogChannelSettings &analog, int world)
{
    PanelFileData f;
    f.Devices1 = state.InputDevices1;
    f.Devices3 = state.InputDevices3;
    f.DeviceTexts1 = state.DeviceTexts1;
    f.DeviceTexts3 = state.DeviceTexts3;
    f.Digits = state.ThumbwheelDigits;
    for (std::size_t c = 0; c < 4; ++c)
        f.Sliders[c] = state.Sliders[c].Value;
    for (std::size_t k = 0; k < 32; ++k) {
        f.Lamps[k] = state.LEDColors[k + 1];
        f.LampTexts[k] = state.LEDTexts[k + 1];
    }
    f.Inputs = analog.Inputs.Ch;
    f.Outputs = analog.Outputs.Ch;
    f.World = world;
    return f;
}

QByteArray renderPanelFile(const PanelFileData &file)
{
    PanelFileData copy = file;
    LineWriter writer;
    writer.bytes.reserve(kPanelFileLines * 24);
    visitPanelLines(copy, writer);
    visitChannelLines(copy, writer);
    return writer.bytes;
}

ParsedPanelFile parsePanelFile(const QByteArray &bytes, const PanelFileData &held)
{
    ParsedPanelFile parsed;
    PanelFileData &f = parsed.file;
    f = held;
    LineReader reader(splitLines(bytes));
    visitPanelLines(f, reader);
    if (!reader.badLine()) {
        // The channel settings and the world start from their defaults here;
        // their lines replace them.
        f.Inputs.fill(defaultAnalogChannel());
        f.Outputs.fill(defaultAnalogChannel());
        f.World = 0;
        visitChannelLines(f, reader);
    }
    if (reader.badLine()) {
        // Nothing after the line is read, and no repair follows.
        parsed.badLine = reader.badLine();
        parsed.badText = reader.badText();
        // Only a file read to its end moves the sliders.
        f.Sliders = held.Sliders;
        return parsed;
    }
    // An input channel of type 0 is Volts; an output channel keeps its type.
    for (AnalogChannel &ch : f.Inputs)
        if (ch.IOType == 0)
            ch.IOType = kVolts;
    // Repairs: the device of point 1 of slot 1 empty resets every device,
    // and the first lamp with no colour at all makes every lamp green; both
    // write the file back. A lamp line read empty is green already.
    const auto line2 = reader.raw(2);
    if (line2 ? line2->isEmpty() : held.Devices1[1] == InputDevice::Unknown) {
        f.Devices1.fill(InputDevice::IONOTS);
        f.Devices3.fill(InputDevice::IONOTS);
        f.DeviceTexts1.fill(QString());
        f.DeviceTexts3.fill(QString());
        parsed.rewrite = true;
    }
    if (!reader.raw(41) && f.Lamps[0] == LampColor::Unknown) {
        f.Lamps.fill(LampColor::LEDGN01);
        f.LampTexts.fill(QString());
        parsed.rewrite = true;
    }
    return parsed;
}

} // namespace varnholt
