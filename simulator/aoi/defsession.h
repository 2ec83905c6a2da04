#pragma once
// The definition window's state without the window: what a load puts into
// each box, label and caption, the change mark with its two flags and its
// "*" marks, the revision boxes with their up-downs, the tab shown and the
// help topic of each tab. The window shows a session and passes the
// student's edits to it; the questions and the openers are in defeditor.h.

#include "simulator/state/projecttables.h"
#include "platform/dialogs/helptopics.h"

#include <QString>

#include <array>
#include <cstddef>

namespace varnholt::aoi {

inline const QString kWindowCaption = QStringLiteral("Add-On Instruction Definition");
inline const QString kNotAvailable = QStringLiteral("Not available");
inline const QString kContactText =
    QStringLiteral("[Contact the Add-On Instruction developer for questions or problems with this instruction]");

// The six tabs, in their order on the tab bar.
enum class DefTab { General, Parameters, LocalTags, ScanModes, ChangeHistory, Help };
inline constexpr int kTabCount = 6;
QString tabCaption(DefTab tab);
// The help topic of a tab's page, under the help file ru5000.chm.
QString tabHelpTopic(DefTab tab);
inline const QString kDefinitionHelpFile = QString(platform::help::kRU5000);

// The revision parts stand in 16-bit up-downs.
inline constexpr int kRevisionMax = 32767;

// A revision box and its up-down. They meet only when the box is left and
// when the up-down moves, so a number typed stays as typed until then.
struct RevisionBox {
    QString text;
    int spin = 0;

    // The number the box shows: its leading digits, empty as 0, clamped.
    [[nodiscard]] int number() const;
    // The Up and Down keys step the text within 0 to 32767.
    void keyUp();
    void keyDown();
    // Leaving the box: its number into the up-down. True when the up-down
    // moved (its change then writes the number back into the box).
    [[nodiscard]] bool leave();
    // The up-down moved to value: its number becomes the text.
    void spinTo(int value);
    // Whether a text change marks the definition changed: an empty text or
    // a number of 0 or more does.
    [[nodiscard]] static bool marks(const QString &text);
    // Only digits and Backspace go into a revision box.
    [[nodiscard]] static bool accepts(QChar typed);
};

// The Scan Modes state of one mode.
struct ScanModeState {
    bool routineExists = false;
    bool executed = false;   // the check box ticked
    bool checkEnabled = false;
    bool goToEnabled = false;
    QString newCaption = QStringLiteral("New...");
    int picture = 0; // 0 none; 13 to 15 executed, 16 to 18 present but not executed
};

// Prescan, Postscan, EnableInFalse: the routine name suffixes and their
// Execute fields in AOIDefns.
inline constexpr std::array<const char *, 3> kScanModes{"Prescan", "Postscan", "EnableInFalse"};

class DefinitionSession {
public:
    // Loads AOIDefns row; every box, label and Scan Modes control is reset
    // first, so nothing of the definition shown before stays. Both flags
    // cleared, the captions rebuilt.
    void load(const TypeTables &tables, std::size_t row);

    // The student changed something: the flag (par for the Parameters
    // grid, else the local one), Apply enabled, and one "*" on the window
    // caption and on the caption of the tab shown.
    void mark(bool par);
    // The marks gone: caption rebuilt from the boxes, one trailing "*" off
    // every tab, both flags cleared.
    void clearMarks();
    [[nodiscard]] bool pending() const { return ChangedPar || ChangedLT; }

    // Clear Identities: both identity labels read "Not available", marked.
    void clearIdentities();

    // "Add-On Instruction Definition - " name " v" major "." minor " " ext.
    [[nodiscard]] QString builtCaption() const;
    // The Help tab's first preview line: name " v" major "." minor.
    [[nodiscard]] QString helpLine() const;

    void selectTab(DefTab tab) { m_tab = tab; }
    [[nodiscard]] DefTab tab() const { return m_tab; }

    std::size_t AOIIndex = 0; // the AOIDefns row requested or on display
    std::size_t shownRow = 0; // the row on display
    QString LoadedAOIName;
    bool ChangedPar = false;
    bool ChangedLT = false;
    bool applyEnabled = false;

    // General tab.
    QString txtName, txtDescrAOI, txtExt, txtRevNote, txtVendor;
    RevisionBox major{QStringLiteral("1"), 1};
    RevisionBox minor{QStringLiteral("0"), 0};
    // Change History tab.
    QString lblCreateDate, lblCreateBy, lblEditDate, lblEditBy;
    // Help tab: the extended description and the read-only preview.
    QString txtExtDesc, txtInstH1, txtInstH2, txtInstH3, txtHelpDesc;
    std::array<ScanModeState, 3> scanModes{};
    // The size line's number: the length of the definition's default
    // image (aoiimage.h), or "??" when it cannot be built.
    QString lblSize = QStringLiteral("??");

    QString caption = kWindowCaption;
    std::array<QString, kTabCount> tabCaptions{};

    DefinitionSession();

private:
    DefTab m_tab = DefTab::General;
};

// Line feeds of a stored text as the multi-line boxes show them.
[[nodiscard]] QString withCrLf(const QString &stored);

// True when the definition has the routine name_mode in AOIRouts.
[[nodiscard]] bool ScanModeRoutExists(const TypeTables &tables, const QString &routineName);

} // namespace varnholt::aoi
