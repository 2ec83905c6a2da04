#pragma once
// The operand picker of an Add-On Instruction's logic without its window:
// the instruction's parameters and local tags as level-1 rows, narrowed by
// the four usage sections, the Show filter and the included data types;
// rows opened down to elements, members and bits through the definition
// grids' row model (GridKind::Browser); the column toggles; and the name a
// choice hands back. The data-type pane is the tag filter's pane model,
// whose marks give the type list at every change.
//
//   AOITagBrowser b(sim);
//   b.AOIName = AOINameOfRoutine(sim.Routines.Organizer.LatestRout);
//   b.Prepare();
//   b.MouseDown(1, true); b.Click(); // opens row 1
//   if (const auto name = b.chosenName()) ...

#include "simulator/tags/filter/tagfiltermodel.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace varnholt {

class Simulator;

namespace aoibrowser {

// The grid's columns (its traits are aoi::kBrowserGrid).
namespace col {
inline constexpr int Name = 1, DataType = 2, Usage = 3, Description = 4, Mark = 5, Count = 9;
}

// Widths in twips; kDefaultWidth: columns 7 and 8 keep the grid's own.
inline constexpr int kDefaultWidth = -1;

enum class Section { Inputs, Outputs, InOuts, Locals };

// What changed the data-type pane's marks: a box or the none- or
// some-picture of a category, or its all-picture, which clears it.
enum class PanelChange { Marks, AllPicture };
inline constexpr int kSectionCount = 4;

// The Show filter's entries by list index ("<all>", "Unused", "Produced",
// "Consumed", "Can Be Forced"), as the tag filter lists them.
using ShowFilter = FilterOn;

struct BrowserRow {
    std::array<QString, col::Count> cells;
    QString picture; // the expander picture's name; empty: none

    [[nodiscard]] const QString &cell(int c) const { return cells[std::size_t(c)]; }
    [[nodiscard]] const QString &mark() const { return cell(col::Mark); }
    // The level digit of the mark (0 for none).
    [[nodiscard]] int level() const;
    // The operand path: the Name cell without its indent.
    [[nodiscard]] QString name() const { return cell(col::Name).trimmed(); }
};

// The instruction's name in the routine being edited, "AOI_" + name + "_" +
// routine: the text from the fifth character up to the last "_"; empty for
// a routine of no instruction.
[[nodiscard]] QString AOINameOfRoutine(const QString &latestRout);

// The base names of the operands of the routine being edited (ProgNo,
// RoutNo): every name in an element's operands that no "." precedes, so
// the member of Cnt.ACC is no use of a tag ACC.
[[nodiscard]] QStringList usedBaseNames(const Simulator &sim);

class AOITagBrowser {
public:
    explicit AOITagBrowser(const Simulator &sim);

    QString AOIName;

    // The Clear Filter step, the data-type pane rebuilt from the project
    // with nothing marked, the type list, the refill.
    void Prepare();

    // ---- Filters --------------------------------------------------------
    [[nodiscard]] ShowFilter showFilter() const { return m_show; }
    // The caption beside "Show:": "Show All" or the entry's own text.
    [[nodiscard]] QString showCaption() const;
    // A Show filter choice changes the caption and Clear Filter's state; the
    // rows on view stay until the next fill (a section, the data-type pane,
    // Clear Filter, Prepare), which it then narrows.
    void cmbFilter_Click(int index);
    // Clear Filter: "<all>" and every mark cleared; when the type list held
    // types, the list rebuilt and the refill (true), else the rows stay as
    // they are until the next fill (false).
    [[nodiscard]] bool cmdClear_Click();
    // Enabled while a mark or a Show filter other than "<all>" is in force;
    // a category cleared by its all-picture leaves it as it was, and only
    // a box that leaves no mark anywhere, or Clear Filter, disables it.
    [[nodiscard]] bool clearEnabled() const;

    [[nodiscard]] bool sectionShown(Section s) const { return m_sections[std::size_t(s)]; }
    // A section button or its Alt key: the section hidden or shown, the refill.
    void toggleSection(Section s);

    // The data-type pane. After its marks change, panelChanged rebuilds the
    // list from them and refills.
    [[nodiscard]] TagFilterModel &panel() { return m_panel; }
    [[nodiscard]] const TagFilterModel &panel() const { return m_panel; }
    void panelChanged(PanelChange change = PanelChange::Marks);
    // The included types' names in node order, joined by ", "; empty: no
    // type filter.
    [[nodiscard]] const QString &AOIDTString() const { return m_dtString; }
    void MakeAOIDTString();

    // ---- The grid -------------------------------------------------------
    // Set-up and fill: every row collapsed, the header current.
    void RefillGrid();
    // Body rows; grid row r is rows()[r - 1], row 0 is the header.
    [[nodiscard]] const std::vector<BrowserRow> &rows() const { return m_rows; }
    [[nodiscard]] int rowCount() const { return int(m_rows.size()) + 1; }
    [[nodiscard]] const BrowserRow *row(int gridRow) const;
    [[nodiscard]] int currentRow() const { return m_current; }
    void setCurrentRow(int gridRow);
    // The header texts ("Name", "Data Type", "Usage", "Description").
    [[nodiscard]] static QString headerText(int column);
    // Always as the check marks of the column toggles say.
    [[nodiscard]] int colWidth(int column) const;

    // ---- Opening and closing rows --------------------------------------
    // A press on a grid row: the header makes no row current and arms
    // nothing; a body row becomes current, armed when the press lay on its
    // picture.
    void MouseDown(int gridRow, bool onPicture);
    // What a click or Space did to the rows below the current row: opened
    // (inserted rows at first), closed (removed rows at first), nothing, or
    // refused with the reason (an array of more elements than an array
    // parameter or local tag is given), the row left closed.
    struct Toggle {
        bool toggled = false;
        int first = 0;        // grid row of the first row inserted or removed
        int inserted = 0;
        int removed = 0;
        QString refusal;
    };
    // The click after a press: an armed row is opened or closed.
    [[nodiscard]] Toggle Click();
    // Space: the current row toggled as a press on its picture would; a row
    // without a picture stays as it is.
    [[nodiscard]] Toggle spaceKey();
    [[nodiscard]] bool pictureHit() const { return m_pictureHit; }

    // ---- Column toggles -------------------------------------------------
    // Items 0 to 2: "Toggle Data Type Column", "Toggle Usage Column",
    // "Toggle Description Column".
    [[nodiscard]] static QString toggleCaption(int item);
    [[nodiscard]] bool columnChecked(int item) const { return m_columnShown[std::size_t(item)]; }
    void mnuAOITg_Click(int item);

    // ---- The choice -----------------------------------------------------
    // The current row's operand path; nothing on the header row.
    [[nodiscard]] std::optional<QString> chosenName() const;

private:
    void clearFilterStep();
    void FillGrid();
    void SortGrid();
    bool keepsRow(const QString &name, const QString &type) const;
    [[nodiscard]] Toggle expand(int gridRow);
    [[nodiscard]] Toggle collapse(int gridRow);

    const Simulator &m_sim;
    TagFilterModel m_panel;
    QString m_dtString;
    QStringList m_typeNames; // the list's names, for the exact test
    ShowFilter m_show = ShowFilter::All;
    bool m_marksClearable = false; // the pane's say in Clear Filter
    std::array<bool, kSectionCount> m_sections{true, true, true, true};
    std::array<bool, 3> m_columnShown{true, true, true};
    std::vector<BrowserRow> m_rows;
    QStringList m_used; // the routine's operand names while a fill runs
    int m_current = 0;
    bool m_pictureHit = false;
};

} // namespace aoibrowser
} // namespace varnholt
