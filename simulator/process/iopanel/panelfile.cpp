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

// The one line layout, walked by the writer and the reader alike.
template <class Visitor>
void visitLayout(PanelFileData &f, Visitor &v)
{
    for (InputDevice &d : f.Devices1)
        v.device(d);
    for (InputDevice &d : f.Devices3)
        v.device(d);
    for (int &digit : f.Digits)
        v.digit(digit);
    for (std::int32_t &position : f.Sliders)
        v.position(position);
    for (LampColor &lamp : f.Lamps)
        v.lamp(lamp);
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
    void device(InputDevice &d) { line(deviceName(d)); }
    void lamp(LampColor &c) { line(lampName(c)); }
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

// Reads the lines in layout order. A number line that holds no number, or a
// number its setting cannot take, ends the reading there: that line and
// every one after it keep their defaults. A number beyond the range of
// settings the panel offers (a range index, a world, a signal type) is read
// as the default of that one setting.
class LineReader {
public:
    explicit LineReader(QList<QString> lines) : m_lines(std::move(lines)) {}

    void device(InputDevice &d)
    {
        const auto text = next();
        if (text)
            d = deviceFromName(*text) == InputDevice::Unknown ? InputDevice::IONOTS : deviceFromName(*text);
    }
    void lamp(LampColor &c)
    {
        const auto text = next();
        if (text)
            c = lampFromName(*text) == LampColor::Unknown ? LampColor::LEDGN01 : lampFromName(*text);
    }
    void digit(int &d)
    {
        if (const auto n = integer(0, 9))
            d = int(*n);
    }
    void position(std::int32_t &p)
    {
        if (const auto n = integer(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()))
            p = std::int32_t(*n);
    }
    void channelNumber(int) { (void)whole(); }
    void rangeIndex(std::int16_t &r) { capped(r, 0, 2, 0); }
    void world(int &w)
    {
        std::int16_t v = 0;
        capped(v, 0, 15, 0);
        w = v;
    }
    void type(std::int16_t &t) { capped(t, kVolts, kDegreesF, kVolts); }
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
    void capped(std::int16_t &value, std::int16_t low, std::int16_t high, std::int16_t fallback)
    {
        if (const auto n = whole())
            value = *n < low || *n > high ? fallback : std::int16_t(*n);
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
    f.Digits = state.ThumbwheelDigits;
    for (std::size_t c = 0; c < 4; ++c)
        f.Sliders[c] = state.Sliders[c].Value;
    for (std::size_t k = 0; k < 32; ++k)
        f.Lamps[k] = state.LEDColors[k + 1];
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
    visitLayout(copy, writer);
    return writer.bytes;
}

ParsedPanelFile parsePanelFile(const QByteArray &bytes)
{
    ParsedPanelFile parsed;
    parsed.file = defaultPanelFile();
    LineReader reader(splitLines(bytes));
    visitLayout(parsed.file, reader);
    if (reader.badLine()) {
        // No repair follows a line that ended the reading.
        parsed.badLine = reader.badLine();
        parsed.badText = reader.badText();
        return parsed;
    }
    // Repairs: an empty second device line resets every device, an empty
    // first lamp line makes every lamp green; both write the file back.
    const auto line2 = reader.raw(2);
    if (!line2 || line2->isEmpty()) {
        parsed.file.Devices1.fill(InputDevice::IONOTS);
        parsed.file.Devices3.fill(InputDevice::IONOTS);
        parsed.rewrite = true;
    }
    const auto lamp1 = reader.raw(41);
    if (!lamp1 || lamp1->isEmpty()) {
        parsed.file.Lamps.fill(LampColor::LEDGN01);
        parsed.rewrite = true;
    }
    return parsed;
}

} // namespace varnholt
