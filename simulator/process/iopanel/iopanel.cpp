#include "simulator/process/iopanel/iopanel.h"

#include "platform/gfx/imagebackend.h"
#include "platform/images/images.h"

namespace varnholt {

using namespace iopanel;

namespace {

constexpr int kPoints = IOPanelState::kPoints;
constexpr qsizetype kJournalLimit = 4096;

// The four places of the slot-6 display: thousands to units. They stand 23,
// 22 and 23 pixels apart, as the display face's windows do.
constexpr int kDigitX[4] = {407, 430, 452, 475};
constexpr int kDigitY = 96;

constexpr int kLedTop = 54;
constexpr int kSlot2LampX = 71;
constexpr int kSlot4LampX = 193;
constexpr int kSlot2LedX = 92;
constexpr int kSlot4LedX = 214;
constexpr int kSlot5LedX = 365;
constexpr int kSlot6LedX = 507;

QImage named(const QString &name)
{
    return platform::images::picture(name);
}

std::array<InputDevice, kPoints> &devicesOf(IOPanelState &state, int slot)
{
    return slot == 1 ? state.InputDevices1 : state.InputDevices3;
}

// The states GoOnline writes on their own: every device at rest, and the
// latching toggle switch in either position.
bool atRest(InputDevice device)
{
    switch (device) {
    case InputDevice::IONOPB:
    case InputDevice::IONCPB:
    case InputDevice::IONOTS:
    case InputDevice::IONOTSDN:
    case InputDevice::IONOLS:
    case InputDevice::IONCLS:
        return true;
    default:
        return false;
    }
}

} // namespace

IOPanel::IOPanel(IOPanelState &state, AnalogChannelSettings &analog, PanelTags &tags,
                 std::unique_ptr<platform::Surface> surface)
    : m_state(state), m_analog(analog), m_tags(tags), m_surface(std::move(surface)),
      m_ledColorMenu(platform::PopupMenu::fromCaptions(QStringLiteral("mnuLEDColor"),
                                                       {QStringLiteral("Red"), QStringLiteral("Green"),
                                                        QStringLiteral("Yellow"), QStringLiteral("Set All LEDs")})),
      m_ioTypeMenu(platform::PopupMenu::fromCaptions(QStringLiteral("mnuIOTypeSet"),
                                                     {QStringLiteral("Volts"), QStringLiteral("Amps"),
                                                      QStringLiteral("Ohms"), QString::fromUtf8("\u00B0F")}))
{
    if (!m_surface)
        m_surface = platform::Surface::createImage(kPictureSize);
    // The picture is never cleared while the scan runs and every pass paints
    // about a hundred pictures: a short replay journal keeps its memory flat.
    if (auto *image = dynamic_cast<platform::ImageBackend *>(&m_surface->backend()))
        image->setJournalLimit(kJournalLimit);
    m_surface->setName(QStringLiteral("picIO"));
    m_surface->setBackColor(QColor::fromRgb(kBackground));

    for (int d = 0; d < 10; ++d) {
        m_pics.digits[d] = named(QStringLiteral("LCD%1").arg(d));
        m_pics.sliderDigits[d] = named(QStringLiteral("LED%1").arg(d));
    }
    m_pics.meterMinus = named(QStringLiteral("LCDM"));
    m_pics.sliderMinus = named(QStringLiteral("LEDM"));
    for (int c = 0; c < 4; ++c) {
        m_bitTags.inChannels[c] = QStringLiteral("Local:7:I.Ch%1Data").arg(c);
        m_bitTags.outChannels[c] = QStringLiteral("Local:8:O.Ch%1Data").arg(c);
    }
    m_pics.blankDigit = named(QStringLiteral("LCDBLANK"));
    m_pics.lampOff = named(QStringLiteral("LEDBK01"));
    for (int c = 0; c < 3; ++c)
        m_pics.lamps[c] = named(lampName(LampColor(c)));
    for (int i = 0; i < kPoints; ++i) {
        m_pics.ledOn[i] = named(pointLedName(i, true));
        m_pics.ledOff[i] = named(pointLedName(i, false));
        m_bitTags.slot2[i] = QStringLiteral("Local:2:O.Data.%1").arg(i);
        m_bitTags.slot4[i] = QStringLiteral("Local:4:O.Data.%1").arg(i);
        m_bitTags.slot5[i] = QStringLiteral("Local:5:I.Data.%1").arg(i);
        m_bitTags.slot6[i] = QStringLiteral("Local:6:O.Data.%1").arg(i);
    }
    paintChassis();
}

void IOPanel::paintChassis()
{
    m_surface->Cls();
    paint(named(QStringLiteral("IOCHASSIS")), 0, 0);
    for (int slot : {1, 3}) {
        for (int point = 0; point < kPoints; ++point)
            paintPoint(slot, point);
    }
}

void IOPanel::paint(const QImage &picture, int x, int y)
{
    m_surface->paintPicture(picture, QPointF(x, y));
}

void IOPanel::paintPoint(int slot, int point)
{
    const InputDevice device = devicesOf(m_state, slot)[std::size_t(point)];
    if (device == InputDevice::Unknown)
        return;
    const QPoint at = devicePlace(slot, point);
    const QPoint led = deviceLedPlace(slot, point);
    paint(named(deviceName(device)), at.x(), at.y());
    paint(deviceBit(device) ? m_pics.ledOn[point] : m_pics.ledOff[point], led.x(), led.y());
}

void IOPanel::actOnPoint(int slot, int point, const DeviceStep &step)
{
    m_tags.SetTheVal(pointTag(slot, point), step.bit ? QStringLiteral("1") : QStringLiteral("0"));
    devicesOf(m_state, slot)[std::size_t(point)] = step.after;
    paintPoint(slot, point);
}

void IOPanel::MouseDown(int button, double x, double y, QPoint globalPos, QWidget *owner)
{
    // No pending events are let run first: a quick click's release must not
    // be handled before its press, or a push button would stay down.
    if (const auto hit = deviceAt(x, y)) {
        const InputDevice device = devicesOf(m_state, hit->slot)[std::size_t(hit->point)];
        if (const auto step = pressStep(button, device))
            actOnPoint(hit->slot, hit->point, *step);
    }
    ShowLEDColorMenu(button, x, y, globalPos, owner);
    ShowIOTypeMenu(button, x, y, globalPos, owner);
}

void IOPanel::MouseUp(int button, double x, double y)
{
    const auto hit = deviceAt(x, y);
    if (!hit)
        return;
    const InputDevice device = devicesOf(m_state, hit->slot)[std::size_t(hit->point)];
    if (const auto step = releaseStep(button, device))
        actOnPoint(hit->slot, hit->point, *step);
}

void IOPanel::setOutputsDriven(bool driven)
{
    m_outputsDriven = driven;
    ScanOuts();
}

void IOPanel::ScanOuts()
{
    // Offline the controller drives nothing, but a force enabled while it is
    // stopped still reaches the worlds: the outputs show what the worlds
    // were last given, so a forced coil lights its lamp as its world sees it.
    const std::int32_t worldWords[3] = {m_outputsDriven ? 0 : m_tags.WorldOutputWord(2),
                                        m_outputsDriven ? 0 : m_tags.WorldOutputWord(4),
                                        m_outputsDriven ? 0 : m_tags.WorldOutputWord(6)};
    const auto outputOn = [&](const QString &bitTag) {
        if (m_outputsDriven)
            return bitOn(m_tags.LookUpBits(bitTag));
        const int slot = bitTag.mid(6, 1).toInt();
        const int bit = bitTag.mid(bitTag.lastIndexOf(u'.') + 1).toInt();
        return slot >= 2 && slot <= 6 && slot % 2 == 0 && ((std::uint32_t(worldWords[slot / 2 - 1]) >> bit) & 1u) != 0;
    };
    // The BCD display: four bits a place, most significant first. A nibble
    // of 10 to 15 is no BCD digit and shows a blank place; repeating the
    // digit to its left would make 16#1A34 read as 1134.
    for (int place = 0; place < 4; ++place) {
        int nibble = 0;
        const int top = 15 - 4 * place;
        for (int bit = top; bit > top - 4; --bit)
            nibble = nibble * 2 + (outputOn(m_bitTags.slot6[bit]) ? 1 : 0);
        paint(nibble <= 9 ? m_pics.digits[nibble] : m_pics.blankDigit, kDigitX[place], kDigitY);
    }

    for (int i = 0; i < kPoints; ++i) {
        const int y = rowY(i, kLedTop);
        const auto lamp = [&](int entry, bool on, int x) {
            if (!on) {
                paint(m_pics.lampOff, x, y);
                return;
            }
            const LampColor color = m_state.LEDColors[std::size_t(entry)];
            // An entry that names no lamp picture leaves its lamp as it was.
            if (color != LampColor::Unknown)
                paint(m_pics.lamps[int(color)], x, y);
        };
        lamp(i + 1, outputOn(m_bitTags.slot2[i]), kSlot2LampX);
        lamp(i + 17, outputOn(m_bitTags.slot4[i]), kSlot4LampX);
        const auto led = [&](bool on, int x) { paint(on ? m_pics.ledOn[i] : m_pics.ledOff[i], x, y); };
        led(outputOn(m_bitTags.slot2[i]), kSlot2LedX);
        led(outputOn(m_bitTags.slot4[i]), kSlot4LedX);
        led(bitOn(m_tags.LookUpIBits(m_bitTags.slot5[i])), kSlot5LedX);
        led(outputOn(m_bitTags.slot6[i]), kSlot6LedX);
    }
    scanMeters();
}

void IOPanel::ShowLEDColorMenu(int button, double x, double y, QPoint globalPos, QWidget *owner)
{
    if (button != kRightButton)
        return;
    const auto lamp = lampAt(x, y);
    if (!lamp)
        return;
    m_state.SelectedLED = std::uint8_t(*lamp);
    const LampColor color = m_state.LEDColors[std::size_t(*lamp)];
    if (color != LampColor::Unknown) {
        for (int item = 0; item < 3; ++item)
            m_ledColorMenu.item(item)->checked = item == int(color);
    }
    if (const auto choice = platform::showPopup(m_ledColorMenu, globalPos, owner))
        mnuLEDCol_Click(choice->index);
}

void IOPanel::mnuLEDCol_Click(int index)
{
    const std::size_t selected = m_state.SelectedLED;
    if (selected < 1 || selected > std::size_t(IOPanelState::kLamps))
        return;
    if (index >= 0 && index <= 2) {
        m_state.LEDColors[selected] = LampColor(index);
    } else if (index == 3) {
        const LampColor all = m_state.LEDColors[selected];
        for (int k = 1; k <= IOPanelState::kLamps; ++k)
            m_state.LEDColors[std::size_t(k)] = all;
    }
}

void IOPanel::GoOnline()
{
    // Every device in a known state counts in its slot's word by its bit; a
    // held or actuated one is not written on its own and keeps its pictures,
    // but the word must not clear the bit of a button the panel shows pressed.
    std::int32_t words[2] = {0, 0};
    for (int point = 0; point < kPoints; ++point) {
        for (int s = 0; s < 2; ++s) {
            const int slot = s == 0 ? 1 : 3;
            const InputDevice device = devicesOf(m_state, slot)[std::size_t(point)];
            if (device == InputDevice::Unknown)
                continue;
            const bool bit = deviceBit(device);
            if (bit)
                words[s] |= std::int32_t(1) << point;
            if (!atRest(device))
                continue;
            m_tags.SetTheVal(pointTag(slot, point), bit ? QStringLiteral("1") : QStringLiteral("0"));
            paintPoint(slot, point);
        }
    }
    m_tags.SetTheVal(QStringLiteral("Local:1:I.Data"), QString::number(words[0]));
    m_tags.SetTheVal(QStringLiteral("Local:3:I.Data"), QString::number(words[1]));
    for (int i = 0; i < 4; ++i)
        VScroll1_Change(i);
    for (int c = 0; c < 4; ++c)
        sliderScroll(c);
}

void IOPanel::exchangeInputs(const std::function<void()> &readWorldInputs)
{
    if (m_visible)
        ScanOuts();
    else if (readWorldInputs)
        readWorldInputs();
}

void IOPanel::afterLastPass()
{
    if (m_visible)
        ScanOuts();
}

} // namespace varnholt
