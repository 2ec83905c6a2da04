// The I/O rack panel's slot 5 thumbwheels and its analog side: the slider
// displays of slot 7, the meters of slot 8 and the signal-type pictures and
// menu of both. Values go through the one conversion core (analogconvert.h).

#include "simulator/process/iopanel/iopanel.h"

#include "simulator/ladder/analog/analogconvert.h"

#include "platform/images/images.h"

namespace varnholt {

using namespace iopanel;

namespace {

constexpr int kChannels = AnalogModule::kChannels;

// Slot 5: the point LED column and its first row.
constexpr int kSlot5LedX = 365;
constexpr int kLedTop = 54;

// The four places of a meter (slot 8) and of a slider display (slot 7),
// left to right; the wider last gap holds the decimal point of the face.
constexpr int kMeterX[4] = {698, 721, 744, 770};
constexpr int kMeterTop[kChannels] = {93, 200, 320, 430};
constexpr int kSliderDigitX[4] = {570, 590, 609, 631};
constexpr int kSliderDigitTop[kChannels] = {53, 169, 285, 401};

// Signal-type places: the symbol picture (which is also the hit area, one
// column wider) and the unit picture of every channel.
struct TypePlace {
    QPoint symbol;
    QPoint unit;
};
constexpr int kSymbolWidth = 90;
constexpr int kSymbolHeight = 44;
const TypePlace kInputPlaces[kChannels] = {
    {{555, 118}, {650, 49}}, {{555, 233}, {650, 165}}, {{555, 349}, {650, 281}}, {{555, 462}, {650, 397}}};
const TypePlace kOutputPlaces[kChannels] = {
    {{687, 35}, {790, 97}}, {{687, 143}, {790, 204}}, {{687, 263}, {790, 324}}, {{687, 372}, {790, 434}}};

// The channel whose symbol picture (plus one column) holds the point.
std::optional<int> typeChannelAt(const TypePlace (&places)[kChannels], double x, double y)
{
    const double left = places[0].symbol.x();
    if (x < left || x > left + kSymbolWidth)
        return std::nullopt;
    for (int c = 0; c < kChannels; ++c) {
        const double top = places[c].symbol.y();
        if (y >= top && y < top + kSymbolHeight)
            return c;
    }
    return std::nullopt;
}

// The stems of a type's pictures: Volts for 1 and for any unknown type.
QString typeStem(int type)
{
    switch (type) {
    case kAmps:
        return QStringLiteral("AMPPIC");
    case kOhms:
        return QStringLiteral("OHMPIC");
    case kDegreesF:
        return QStringLiteral("TEMPPIC");
    default:
        return QStringLiteral("VOLTPIC");
    }
}

} // namespace

void IOPanel::paintPlaces(const QString &places, const QImage (&digits)[10], const QImage &minus, const int (&xs)[4],
                          int y)
{
    for (int k = 0; k < 4 && k < places.size(); ++k) {
        const QChar c = places[k];
        paint(c.isDigit() ? digits[c.digitValue()] : minus, xs[k], y);
    }
}

void IOPanel::notifyControls()
{
    if (controlsChanged)
        controlsChanged();
}

// ---- meters ----------------------------------------------------------------

void IOPanel::scanMeters()
{
    const bool forces = m_tags.ForcesEnabled();
    for (int c = 0; c < kChannels; ++c) {
        const QString &tag = m_bitTags.outChannels[c];
        QString text = forces ? m_tags.LookUpForce(tag) : QString();
        if (text.isEmpty() && !m_outputsDriven) {
            // Offline only a channel forced while forces are enabled reaches
            // the worlds; the others read zero.
            for (int x : kMeterX)
                paint(m_pics.digits[0], x, kMeterTop[c]);
            continue;
        }
        if (text.isEmpty())
            text = m_tags.LookUpVal(tag);
        paintPlaces(analog::meterPlaces(m_analog.Outputs.Ch[std::size_t(c)], text), m_pics.digits, m_pics.meterMinus,
                    kMeterX, kMeterTop[c]);
    }
}

void IOPanel::ClearO8()
{
    for (int x : kMeterX) {
        for (int top : kMeterTop)
            paint(m_pics.digits[0], x, top);
    }
}

// ---- thumbwheels -------------------------------------------------------------

bool IOPanel::setThumbwheel(int index, int digit)
{
    if (index < 0 || index > 3 || digit < 0 || digit > 9)
        return false;
    int &held = m_state.ThumbwheelDigits[std::size_t(index)];
    if (held == digit)
        return false;
    held = digit;
    VScroll1_Change(index);
    return true;
}

void IOPanel::VScroll1_Change(int index)
{
    if (index < 0 || index > 3)
        return;
    const int digit = m_state.ThumbwheelDigits[std::size_t(index)];
    for (int k = 3; k >= 0; --k) {
        m_tags.SetTheVal(m_bitTags.slot5[4 * index + k], (digit >> k) & 1 ? QStringLiteral("1") : QStringLiteral("0"));
    }
    DrawThumbwheelBCD();
    notifyControls();
}

void IOPanel::DrawThumbwheelBCD()
{
    for (int i = 0; i < 4; ++i) {
        const int digit = m_state.ThumbwheelDigits[std::size_t(i)];
        for (int k = 0; k < 4; ++k) {
            const int n = 4 * i + k;
            paint((digit >> k) & 1 ? m_pics.ledOn[n] : m_pics.ledOff[n], kSlot5LedX, rowY(n, kLedTop));
        }
    }
}

// ---- sliders -----------------------------------------------------------------

void IOPanel::setSliderPosition(int channel, std::int32_t position)
{
    if (channel < 0 || channel >= kChannels)
        return;
    m_state.Sliders[std::size_t(channel)].setValue(position);
    notifyControls();
}

void IOPanel::sliderScroll(int channel)
{
    if (channel < 0 || channel >= kChannels)
        return;
    const std::int32_t position = m_state.Sliders[std::size_t(channel)].Value;
    paintPlaces(analog::fourPlaces(position), m_pics.sliderDigits, m_pics.sliderMinus, kSliderDigitX,
                kSliderDigitTop[channel]);
    // A value that is not finite is not written: the tag keeps what it held.
    if (const auto text = analog::sliderValueText(m_analog.Inputs.Ch[std::size_t(channel)], position))
        m_tags.SetTheVal(m_bitTags.inChannels[channel], *text);
}

void IOPanel::sliderMoved(int channel, std::int32_t position)
{
    if (channel < 0 || channel >= kChannels)
        return;
    m_state.Sliders[std::size_t(channel)].setValue(position);
    sliderScroll(channel);
}

void IOPanel::SetSliderRanges()
{
    for (int c = 0; c < kChannels; ++c) {
        const AnalogChannel &ch = m_analog.Inputs.Ch[std::size_t(c)];
        PanelSlider &slider = m_state.Sliders[std::size_t(c)];
        const auto low = analog::sliderLimit(ch.LoSig);
        const auto high = analog::sliderLimit(ch.HiSig);
        // A limit whose tenfold does not fit a position leaves that end as
        // it is.
        const auto setLow = [&] {
            if (low)
                slider.setMin(*low);
        };
        const auto setHigh = [&] {
            if (high)
                slider.setMax(*high);
        };
        if (double(ch.LoSig) * 10.0 >= double(slider.Max)) {
            setHigh();
            setLow();
        } else {
            setLow();
            setHigh();
        }
    }
    notifyControls();
}

void IOPanel::ClearI7()
{
    for (int top : kSliderDigitTop) {
        for (int x : kSliderDigitX)
            paint(m_pics.sliderDigits[0], x, top);
    }
}

// ---- signal types --------------------------------------------------------------

void IOPanel::ShowIOTypeMenu(int button, double x, double y, QPoint globalPos, QWidget *owner)
{
    m_state.ChannelIsOutput = false;
    if (button != kRightButton)
        return;
    const auto popUp = [&](const AnalogChannel &ch) {
        if (ch.IOType >= kVolts && ch.IOType <= kDegreesF) {
            for (int item = 0; item < 4; ++item)
                m_ioTypeMenu.item(item)->checked = item == ch.IOType - 1;
        }
        if (const auto choice = platform::showPopup(m_ioTypeMenu, globalPos, owner))
            mnuIOType_Click(choice->index);
    };
    if (const auto c = typeChannelAt(kInputPlaces, x, y)) {
        m_analog.Inputs.CurrentChannel = std::int16_t(*c);
        popUp(m_analog.Inputs.Ch[std::size_t(*c)]);
    }
    if (const auto c = typeChannelAt(kOutputPlaces, x, y)) {
        m_analog.Outputs.CurrentChannel = std::int16_t(*c);
        m_state.ChannelIsOutput = true;
        popUp(m_analog.Outputs.Ch[std::size_t(*c)]);
    }
}

void IOPanel::mnuIOType_Click(int index)
{
    if (index < 0 || index > 3)
        return;
    (m_state.ChannelIsOutput ? m_analog.Outputs : m_analog.Inputs).SetIOType(index + 2);
    DrawIOTypes();
}

void IOPanel::DrawIOTypes()
{
    const auto draw = [&](const AnalogChannel &ch, const TypePlace &place, bool output) {
        const QString stem = typeStem(ch.IOType);
        paint(platform::images::picture(stem + (output ? QStringLiteral("4") : QStringLiteral("1"))), place.symbol.x(),
              place.symbol.y());
        const QString unitStem = ch.IOType == kOhms && ch.RangeIndex == 2 ? QStringLiteral("OHMKPIC") : stem;
        paint(platform::images::picture(unitStem + (output ? QStringLiteral("3") : QStringLiteral("2"))), place.unit.x(),
              place.unit.y());
    };
    for (int c = 0; c < kChannels; ++c)
        draw(m_analog.Inputs.Ch[std::size_t(c)], kInputPlaces[c], false);
    for (int c = 0; c < kChannels; ++c)
        draw(m_analog.Outputs.Ch[std::size_t(c)], kOutputPlaces[c], true);
}

} // namespace varnholt
