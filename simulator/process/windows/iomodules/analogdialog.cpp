/*
 * Holds the state and rules of the analog module dialogs, apart from any widget. Type and range
 * choices are written to the module's shown channel at once, while typed numbers wait in m_fields
 * until ValidateFields passes and StoreFields writes them. open takes a snapshot of the channels,
 * Cancel puts it back, and Apply replaces it. After its own writes the model copies the shown
 * channel to m_seen, which lets followOutsideChanges tell changes made elsewhere from its own.
 */
#include "simulator/process/windows/iomodules/analogdialog.h"
#include "platform/dialogs/helptopics.h"

#include "platform/dialogs/dialogs.h"
#include "platform/forms/formlayout.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <limits>

namespace varnholt::iomodules {

using platform::formlayout::twips;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// In the order of m_fields: ValidateFields uses one index for the name and the field.
const char *const kFieldNames[kAnalogFields] = {"High Engineering", "High Signal", "Low Engineering", "Low Signal",
                                                "Sensor Offset"};

// Exact float comparison is right here, because m_seen is a plain copy of the channel: any
// difference means somebody wrote to it.
bool sameSettings(const AnalogChannel &a, const AnalogChannel &b)
{
    return a.RangeIndex == b.RangeIndex && a.LoSig == b.LoSig && a.HiSig == b.HiSig && a.LoEng == b.LoEng &&
           a.HiEng == b.HiEng && a.SOffset == b.SOffset && a.IOType == b.IOType;
}

// The type must have ranges at 0, 1 and 2, since each result of analogRange is used without a null
// test.
QStringList rangeTexts(int type)
{
    QStringList texts;
    for (int i = 0; i < 3; ++i)
        texts << analogRange(type, i)->text;
    return texts;
}

} // namespace

const AnalogModuleKind &if8Kind()
{
    // Made once, on the first call, and the same object is returned from then on. The values are
    // given by position, so their order must follow AnalogModuleKind.
    static const AnalogModuleKind kind{QStringLiteral("frmAnal"),
                                       QStringLiteral("Module Properties: Local:7 (5120-IF8 1.1)"),
                                       7,
                                       platform::help::kAnalogInputModule.page,
                                       false,
                                       twips(3480, 2805, 1485, 525),
                                       twips(3480, 3840, 1485, 525),
                                       twips(7035, 990, 3255, 420),
                                       twips(7035, 1605, 1680, 525)};
    return kind;
}

const AnalogModuleKind &of4Kind()
{
    static const AnalogModuleKind kind{QStringLiteral("frmAnalO"),
                                       QStringLiteral("Module Properties: Local:8 (5120-OF4 1.1)"),
                                       8,
                                       platform::help::kAnalogOutputModule.page,
                                       true,
                                       twips(3210, 2805, 1485, 525),
                                       twips(3210, 3840, 1485, 525),
                                       twips(7380, 1020, 3255, 420),
                                       twips(7380, 1635, 1680, 540)};
    return kind;
}

// Gives a text with at least one decimal: 5 becomes "5.0" and 0.1f stays "0.1". Infinities and NaN
// show as "0.0".
QString analogFieldText(float value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0.0");
    if (value == 0.0f)
        return QStringLiteral("0.0"); // never "-0.0"
    // Long enough for any float in fixed form: the largest has 39 digits before the point, and the
    // tiniest stay below 50 characters with their leading zeros.
    char buf[64];
    // The single's shortest fixed text; more than nine decimals are rounded.
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    std::string text(buf, r.ptr);
    const auto point = text.find('.');
    if (point != std::string::npos && text.size() - point - 1 > 9) {
        r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 9);
        text.assign(buf, r.ptr);
        // Stops at the point at the latest. 1e-10 has ten decimals, is rounded to "0.000000000",
        // shrinks to "0." here and gets its last zero back below.
        while (text.back() == '0')
            text.pop_back();
    }
    if (text.find('.') == std::string::npos)
        text += ".0";
    if (text.back() == '.')
        text += '0';
    // A tiny negative value such as -1e-10 passes the zero test above and only becomes "-0.0"
    // through the rounding.
    if (text == "-0.0")
        text = "0.0";
    return QString::fromStdString(text);
}

// Returns nothing for text that is no number, so that callers can tell it from a real 0. An
// exponent is read, "1e3" as 1000, though analogFieldKeyPasses does not let the letter e through.
std::optional<float> analogFieldValue(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Only plain decimal numbers: no "inf", "nan" or hexadecimal forms.
    for (const QChar c : t) {
        if (!(c.isDigit() && c.unicode() < 128) && c != u'.' && c != u'+' && c != u'-' && c != u'e' && c != u'E')
            return std::nullopt;
    }
    bool ok = false;
    // The C locale keeps the point as decimal sign whatever the system's language, matching what
    // analogFieldText writes.
    const double v = QLocale::c().toDouble(t, &ok);
    // Checked before the cast, because converting a double beyond float's range, such as 1e39, is
    // undefined.
    if (!ok || !std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return float(v);
}

// Passes Backspace (8) and Escape (27) and stops Enter (13). It judges single keys only, so "1-2"
// can be typed; analogFieldValue refuses it later.
bool analogFieldKeyPasses(int keyAscii)
{
    if (keyAscii == 8 || keyAscii == 27)
        return true;
    if (keyAscii == 13)
        return false;
    // The range test comes before the cast: code 304 cut to eight bits would be 48, the digit 0.
    return keyAscii > 0 && keyAscii < 128 && QByteArrayView("0123456789.+-").contains(char(keyAscii));
}

AnalogDialogModel::AnalogDialogModel(const AnalogModuleKind &kind, AnalogModule &module, AnalogPanelHooks *panel)
    : m_kind(kind)
    , m_module(module)
    , m_panel(panel)
    , m_fields{QStringLiteral("10.0"), QStringLiteral("10.0"), QStringLiteral("0.0"), QStringLiteral("0.0"),
               QStringLiteral("0.0")}
    , m_rangeItems(rangeTexts(kVolts))
    , m_unit(analogUnit(kVolts, 0))
{
}

// Null when m_shown is outside the module's channels; callers then leave the channel alone.
AnalogChannel *AnalogDialogModel::shown()
{
    if (m_shown < 0 || m_shown >= AnalogModule::kChannels)
        return nullptr;
    return &m_module.Ch[std::size_t(m_shown)];
}

// Must follow each write the model makes to the shown channel, or followOutsideChanges would take
// that write for someone else's.
void AnalogDialogModel::remember()
{
    if (const AnalogChannel *ch = shown())
        m_seen = *ch;
}

void AnalogDialogModel::open()
{
    // The channel number and the snapshot are taken before SelectChannel, which writes to the
    // channel through SetIOType.
    m_savedChannel = m_module.CurrentChannel;
    TakeSnapshot();
    m_shown = m_module.CurrentChannel;
    LoadFields();
    SelectChannel(m_module.CurrentChannel + 2);
}

// Buttons 2 to 5 stand for channels 0 to 3. Another index keeps the channel and only refreshes its
// type. The number fields are not loaded here; callers do that themselves.
void AnalogDialogModel::SelectChannel(int buttonIndex)
{
    if (buttonIndex >= 2 && buttonIndex <= 5) {
        m_module.CurrentChannel = std::int16_t(buttonIndex - 2);
        m_shown = buttonIndex - 2;
    }
    if (const AnalogChannel *ch = shown())
        SetIOType(ch->IOType + 1);
}

// Buttons 2 to 5 stand for types 1 to 4, which is why callers pass IOType + 1. The type goes into
// the channel at once, but RangeIndex and the limits stay; typeClicked resets the limits
// afterwards.
void AnalogDialogModel::SetIOType(int buttonIndex)
{
    AnalogChannel *ch = shown();
    if (!ch)
        return;
    if (buttonIndex >= 2 && buttonIndex <= 5) {
        const int type = buttonIndex - 1;
        m_pressedType = type;
        m_unit = analogUnit(type, 0);
        m_rangeItems = rangeTexts(type);
        m_rangeText.clear(); // the list is filled anew, its edit part emptied
        ch->IOType = std::int16_t(type);
    }
    // The dialog's own selection: no range-selected handling follows.
    m_rangeSelected = ch->RangeIndex >= 0 && ch->RangeIndex < m_rangeItems.size() ? ch->RangeIndex : -1;
    // For ohms the unit depends on the range, so the unit set above for range 0 is replaced.
    if (ch->IOType == kOhms)
        m_unit = analogUnit(kOhms, ch->RangeIndex);
    remember();
}

void AnalogDialogModel::LoadFields()
{
    const AnalogChannel *ch = shown();
    if (!ch)
        return;
    setField(AnalogField::HighE, analogFieldText(ch->HiEng));
    setField(AnalogField::LowE, analogFieldText(ch->LoEng));
    setField(AnalogField::HighS, analogFieldText(ch->HiSig));
    setField(AnalogField::LowS, analogFieldText(ch->LoSig));
    setField(AnalogField::SOffset, analogFieldText(ch->SOffset));
    remember();
}

// Writes the fields and the selected range, but not the type, which SetIOType has already stored.
// Both callers run ValidateFields first, so the fallback of 0 does not come into play for them.
void AnalogDialogModel::StoreFields()
{
    AnalogChannel *ch = shown();
    if (!ch)
        return;
    const auto value = [this](AnalogField f) { return analogFieldValue(field(f)).value_or(0.0f); };
    ch->RangeIndex = std::int16_t(m_rangeSelected);
    ch->LoSig = value(AnalogField::LowS);
    ch->HiSig = value(AnalogField::HighS);
    ch->LoEng = value(AnalogField::LowE);
    ch->HiEng = value(AnalogField::HighE);
    ch->SOffset = value(AnalogField::SOffset);
    remember();
}

void AnalogDialogModel::refuse(const QString &message) const
{
    platform::MsgBox(message + kCrLf + QStringLiteral("Channel ") + QString::number(m_shown));
}

// Tells the student of the first problem only and changes nothing. The sensor offset just has to
// be a number, and the engineering values are not held to the range.
bool AnalogDialogModel::ValidateFields()
{
    std::array<float, kAnalogFields> v{};
    for (int f = 0; f < kAnalogFields; ++f) {
        const auto number = analogFieldValue(m_fields[std::size_t(f)]);
        if (!number) {
            refuse(QStringLiteral("Enter a number for %1.").arg(QLatin1String(kFieldNames[f])));
            return false;
        }
        v[std::size_t(f)] = *number;
    }
    const auto at = [&v](AnalogField f) { return v[std::size_t(f)]; };
    // Equal values are refused too: 10 for both High and Low Signal fails.
    if (!(at(AnalogField::HighS) > at(AnalogField::LowS))) {
        refuse(QStringLiteral("Enter a Low Signal Scaling value that is less than the High Scaling value."));
        return false;
    }
    if (!(at(AnalogField::HighE) > at(AnalogField::LowE))) {
        refuse(QStringLiteral("Low Engineering scaling value must be less than High Engineering scaling value."));
        return false;
    }
    const AnalogChannel *ch = shown();
    // Uses the selection in the dialog, not ch->RangeIndex, which may differ until StoreFields
    // runs. Without a known range the limits are not checked.
    if (const AnalogRange *range = ch ? analogRange(ch->IOType, m_rangeSelected) : nullptr) {
        if (at(AnalogField::LowS) < range->low || at(AnalogField::HighS) > range->high) {
            refuse(QStringLiteral("Signal settings must be within range."));
            return false;
        }
    }
    return true;
}

// Sets engineering values equal to signal values, a one-to-one scale: a range of 0 to 10 gives 0
// and 10 for both. The sensor offset is kept.
void AnalogDialogModel::SetRangeDefaults()
{
    AnalogChannel *ch = shown();
    const AnalogRange *range = ch ? analogRange(ch->IOType, ch->RangeIndex) : nullptr;
    if (!range)
        return;
    ch->LoSig = ch->LoEng = range->low;
    ch->HiSig = ch->HiEng = range->high;
    remember();
}

void AnalogDialogModel::TakeSnapshot()
{
    m_snapshot = m_module.Ch;
}

void AnalogDialogModel::RestoreSnapshot()
{
    m_module.Ch = m_snapshot;
    remember();
}

void AnalogDialogModel::UpdatePanelSlider()
{
    const int n = m_module.CurrentChannel;
    if (!m_panel || n < 0 || n >= AnalogModule::kChannels)
        return;
    const AnalogChannel &ch = m_module.Ch[std::size_t(n)];
    // The fields passed the check, so both tenfold limits fit a position.
    const auto low = std::int32_t(std::lround(double(ch.LoSig) * 10.0));
    const auto high = std::int32_t(std::lround(double(ch.HiSig) * 10.0));
    // The new minimum must never exceed the maximum in force.
    if (double(ch.LoSig) * 10.0 >= double(m_panel->sliderMax(n)))
        m_panel->setSliderMax(n, high);
    m_panel->setSliderMin(n, low);
    m_panel->setSliderMax(n, high);
    m_panel->setSliderValue(n, ch.IOType == kVolts && ch.RangeIndex == 1 ? 0 : low);
    m_panel->sliderScroll(n);
}

bool AnalogDialogModel::channelClicked(int buttonIndex)
{
    if (!ValidateFields())
        return false;
    // Store before select: StoreFields writes to the shown channel, and SelectChannel changes
    // which one that is. A failed check leaves the old channel and its fields as they were.
    StoreFields();
    SelectChannel(buttonIndex);
    LoadFields();
    return true;
}

void AnalogDialogModel::rangeClicked(int index)
{
    AnalogChannel *ch = shown();
    if (!ch || index < 0 || index >= m_rangeItems.size())
        return;
    m_rangeSelected = index;
    m_rangeText.clear();
    // Must be set before SetRangeDefaults, which looks the range up by the channel's own index.
    ch->RangeIndex = std::int16_t(index);
    if (ch->IOType == kOhms)
        m_unit = analogUnit(kOhms, index);
    SetRangeDefaults();
    LoadFields();
}

// Leaves the channel untouched; the -1 reaches RangeIndex only when StoreFields runs.
void AnalogDialogModel::rangeTyped(const QString &text)
{
    m_rangeSelected = -1;
    m_rangeText = text;
}

void AnalogDialogModel::typeClicked(int buttonIndex)
{
    SetIOType(buttonIndex);
    SetRangeDefaults();
    LoadFields();
}

bool AnalogDialogModel::Apply()
{
    if (!ValidateFields())
        return false;
    // The dialog stores into the channel it shows, whatever the panel made
    // current meanwhile.
    m_module.CurrentChannel = std::int16_t(m_shown);
    StoreFields();
    if (!m_kind.output)
        UpdatePanelSlider();
    // From here on Cancel returns to the applied settings, not to those the dialog opened with.
    m_savedChannel = m_module.CurrentChannel;
    TakeSnapshot();
    if (m_panel) {
        if (m_kind.output) {
            m_panel->ClearO8();
            m_panel->ScanOuts();
        }
        m_panel->DrawIOTypes();
    }
    return true;
}

bool AnalogDialogModel::OK()
{
    return Apply();
}

// Takes back the type and range choices already written to the module. The slider needs no
// undoing, since only Apply moves it.
void AnalogDialogModel::Cancel()
{
    m_module.CurrentChannel = std::int16_t(m_savedChannel);
    RestoreSnapshot();
    if (m_panel)
        m_panel->DrawIOTypes();
}

// Returns true when it reloaded the dialog; numbers typed but not yet stored are then replaced by
// the channel's values. Only the shown channel is compared.
bool AnalogDialogModel::followOutsideChanges()
{
    const AnalogChannel *ch = shown();
    if (!ch || sameSettings(*ch, m_seen))
        return false;
    SetIOType(ch->IOType + 1);
    LoadFields();
    return true;
}

} // namespace varnholt::iomodules
