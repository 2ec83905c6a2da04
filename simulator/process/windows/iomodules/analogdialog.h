#pragma once
// The Module Properties dialogs of the two analog modules without their
// windows: which channel the dialog shows, the texts of its five fields, the
// range list and its choice, the unit labels, the pressed type, the point of
// return for Cancel, and every step of the dialog. The settings themselves
// live in Simulator::Analog (an AnalogModule): the I/O panel, its state file
// and the scan read and write them whether a window is open or not. The
// 5120-IF8 (slot 7) and 5120-OF4 (slot 8) dialogs differ only by the
// AnalogModuleKind table and by what Apply drives on the panel.

#include "simulator/state/analogchannels.h"
#include "platform/dialogs/helptopics.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace varnholt::iomodules {

// What Apply and Cancel drive on the I/O rack panel.
class AnalogPanelHooks {
public:
    virtual ~AnalogPanelHooks() = default;
    // Slider channel + 1 of slot 7, in tenths of the signal unit.
    virtual std::int32_t sliderMax(int channel) const = 0;
    virtual void setSliderMin(int channel, std::int32_t value) = 0;
    virtual void setSliderMax(int channel, std::int32_t value) = 0;
    virtual void setSliderValue(int channel, std::int32_t value) = 0;
    // The slider's update: shows its position and writes the input tag.
    virtual void sliderScroll(int channel) = 0;
    virtual void ClearO8() = 0;
    virtual void ScanOuts() = 0;
    virtual void DrawIOTypes() = 0;
};

// What tells the two analog dialogs apart.
struct AnalogModuleKind {
    QString form;      // window name in the registry
    QString caption;   // window caption
    int slot = 0;      // chassis slot
    QString helpTopic; // topic of "Modules.chm"
    bool output = false; // Apply redraws the output meters, not the slider
    // Controls that stand at other places on the two pages (twips).
    QRect txtHighE, txtLowE, cmbInRange, txtSOffset;
};
const AnalogModuleKind &if8Kind();
const AnalogModuleKind &of4Kind();

inline const QString kModulesHelpFile = QString(platform::help::kModules);

// The five fields, in the order the check visits them.
enum class AnalogField { HighE, HighS, LowE, LowS, SOffset };
inline constexpr int kAnalogFields = 5;

// "##0.0########": at least one digit before and one after the point, at
// most nine after it, the single's shortest text (999.9 shows as "999.9").
QString analogFieldText(float value);
// A field's number: only finite single-precision numbers, "." as the point
// whatever the machine's locale; nullopt for anything else.
std::optional<float> analogFieldValue(const QString &text);
// The key filter of the five fields: true when the character code passes.
bool analogFieldKeyPasses(int keyAscii);

class AnalogDialogModel {
public:
    // panel may be null (nothing is driven on the panel then).
    AnalogDialogModel(const AnalogModuleKind &kind, AnalogModule &module, AnalogPanelHooks *panel = nullptr);

    const AnalogModuleKind &kind() const { return m_kind; }
    AnalogModule &module() { return m_module; }

    // The window opens: the point of return (snapshot, SavedChannel) is
    // taken, and the controls show CurrentChannel.
    void open();

    // What the controls show.
    int shownChannel() const { return m_shown; }
    const QString &field(AnalogField f) const { return m_fields[std::size_t(f)]; }
    void setField(AnalogField f, const QString &text) { m_fields[std::size_t(f)] = text; }
    const QStringList &rangeItems() const { return m_rangeItems; }
    int rangeSelected() const { return m_rangeSelected; }
    const QString &unit() const { return m_unit; }
    // The type button held down: 1 to 4, 0 for none.
    int pressedType() const { return m_pressedType; }
    int SavedChannel() const { return m_savedChannel; }
    const std::array<AnalogChannel, AnalogModule::kChannels> &snapshot() const { return m_snapshot; }

    // ---- the dialog's steps ----
    void SelectChannel(int buttonIndex);
    void SetIOType(int buttonIndex);
    void LoadFields();
    void StoreFields();
    // Shows the first refusal; false when the fields may not be stored.
    bool ValidateFields();
    void SetRangeDefaults();
    void TakeSnapshot();
    void RestoreSnapshot();
    void UpdatePanelSlider();

    // ---- the student's actions ----
    // A channel button (2 to 5); false when the fields were refused and the
    // dialog stays on its channel.
    bool channelClicked(int buttonIndex);
    void rangeClicked(int index);
    // Text typed into the range box selects no range: the next store writes
    // range index -1 and the check leaves the signals unbounded by a range.
    void rangeTyped(const QString &text);
    // What the range box holds when it selects no range: the text typed.
    const QString &rangeText() const { return m_rangeText; }
    void typeClicked(int buttonIndex);
    bool Apply();
    // True when the dialog closes: a refused Apply keeps it open.
    bool OK();
    // Cancel, Escape and the close box.
    void Cancel();

    // The shown channel's settings were changed from outside (the panel's
    // type menu): the controls follow them. False when nothing changed.
    bool followOutsideChanges();

private:
    AnalogChannel *shown();
    void remember();
    void refuse(const QString &message) const;

    const AnalogModuleKind &m_kind;
    AnalogModule &m_module;
    AnalogPanelHooks *m_panel;
    int m_shown = 0;
    std::array<QString, kAnalogFields> m_fields;
    QStringList m_rangeItems;
    int m_rangeSelected = 0;
    QString m_rangeText;
    QString m_unit;
    int m_pressedType = 0;
    int m_savedChannel = 0;
    std::array<AnalogChannel, AnalogModule::kChannels> m_snapshot{};
    // The shown channel's settings as the controls last showed them.
    AnalogChannel m_seen{};
};

} // namespace varnholt::iomodules
