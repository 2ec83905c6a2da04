#pragma once
// The Template tab's option ticks: 52 options in five groups, ticked or
// not, with the three group buttons acting on the shown group or on every
// option. The ticks belong to the dialog (no trend keeps them), and no
// template file is kept: the template commands only say so.

#include <QString>
#include <QStringList>

#include <array>

namespace varnholt {

inline constexpr int kTemplateOptions = 52;

// What "Save Template", "Load Template" and "Delete Template" answer.
inline const QString kNoTemplateFiles =
    QStringLiteral("Trend templates are not saved, loaded or deleted here: the options ticked on this tab stay in "
                   "this dialog until a project is opened.");

struct TemplateGroup {
    QString caption; // "Display tab" ...
    int first = 1;   // option number of its first row
    QStringList names;
};
// The five groups in list order.
const std::array<TemplateGroup, 5> &templateGroups();

class TemplateOptions {
public:
    TemplateOptions() { Default(true, 0); }
    // Option n (1 to 52) ticked.
    bool ticked(int option) const { return option >= 1 && option <= kTemplateOptions && m_ticks[std::size_t(option)]; }
    // A click on row r (from 1) of group g.
    void toggle(int group, int row);
    // The buttons: every option when allOptions, else the options of group.
    void CheckAll(bool allOptions, int group);
    void UncheckAll(bool allOptions, int group);
    // Every option ticked but "Pens", "Start Time" and "Start Date".
    void Default(bool allOptions, int group);

private:
    void set(bool allOptions, int group, bool (*value)(int option));
    std::array<bool, kTemplateOptions + 1> m_ticks{};
};

} // namespace varnholt
