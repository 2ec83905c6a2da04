/*
 * Holds the option names by group and the ticks set against them. A group is given by its index
 * from 0 and a row from 1; the group's first number plus the row less one gives the option number,
 * which indexes m_ticks. The three buttons share set, each passing it a rule from option number to
 * tick.
 */
#include "simulator/process/trends/templateoptions.h"

namespace varnholt {

const std::array<TemplateGroup, 5> &templateGroups()
{
    auto list = [](std::initializer_list<const char *> names) {
        QStringList l;
        for (const char *n : names)
            l << QString::fromLatin1(n);
        return l;
    };
    // Built on the first call and kept, so references to it stay valid. Each first must be the
    // previous one plus the count of names there: 22 + 9 = 31 for the X-Axis tab. The last number,
    // 40 + 13 - 1 = 52, must equal kTemplateOptions.
    static const std::array<TemplateGroup, 5> groups = {{
        {QStringLiteral("General tab"), 1, list({"Display Title"})},
        {QStringLiteral("Display tab"), 2,
         list({"Display Line Description", "Description Length", "Display Min/Max Values", "Background Color",
               "Display Pen Bitmaps", "Display Pen Values", "Display Current Time", "Scroll Mode",
               "Display Scroll Mechanism", "Display Value Bar", "Data Point Connection", "Chart Radix", "Custom Colors",
               "Display Milliseconds", "Display 24 Hour Format", "Font Size", "Font Information", "Legend Position",
               "Legend Max Viewable Pens", "Text Color"})},
        {QStringLiteral("Pens tab"), 22,
         list({"Visible", "Width", "Color", "Type", "Marker", "Style", "Lower Bound", "Upper Bound", "Pens"})},
        {QStringLiteral("X-Axis tab"), 31,
         list({"Display X-Axis Scale", "Display X-Axis Grid Lines", "Number of X-Axis Major Grid Lines",
               "X-Axis Grid Color", "Start Time", "Time Span", "Start Date", "Number of X-Axis Minor Grid Lines",
               "Display Date on Scale"})},
        {QStringLiteral("Y-Axis tab"), 40,
         list({"Display Y-Axis Scale", "Display Y-Axis Grid Lines", "Number of Y-Axis Major Grid Lines",
               "Number of Decimal Places", "Y-Axis Grid Color", "Y-Axis Min./Max. Options", "Y-Axis Scale Options",
               "Isolated Graphing", "Percent Isolation", "Y-Axis Custom Min. Value", "Y-Axis Custom Max. Value",
               "Scale As Pecentage", "Number of Y-Axis Minor Grid Lines"})},
    }};
    return groups;
}

void TemplateOptions::toggle(int group, int row)
{
    // A group or row outside the list, such as -1, changes nothing.
    if (group < 0 || group >= int(templateGroups().size()))
        return;
    const TemplateGroup &g = templateGroups()[std::size_t(group)];
    if (row < 1 || row > g.names.size())
        return;
    // Row 5 of group 3 is 31 + 5 - 1 = 35, "Start Time".
    const std::size_t n = std::size_t(g.first + row - 1);
    m_ticks[n] = !m_ticks[n];
}

void TemplateOptions::set(bool allOptions, int group, bool (*value)(int option))
{
    // With allOptions the group isn't looked at, so it needs no valid index. Slot 0 of m_ticks is
    // never written.
    int first = 1, last = kTemplateOptions;
    if (!allOptions) {
        if (group < 0 || group >= int(templateGroups().size()))
            return;
        const TemplateGroup &g = templateGroups()[std::size_t(group)];
        first = g.first;
        last = g.first + int(g.names.size()) - 1;
    }
    for (int n = first; n <= last; ++n)
        m_ticks[std::size_t(n)] = value(n);
}

void TemplateOptions::CheckAll(bool allOptions, int group)
{
    set(allOptions, group, [](int) { return true; });
}

void TemplateOptions::UncheckAll(bool allOptions, int group)
{
    set(allOptions, group, [](int) { return false; });
}

// 30 is the ninth name of the Pens tab (22 + 8); 35 and 37 are the fifth and seventh of the X-Axis
// tab. These numbers must be changed along with the lists when names are added or moved.
void TemplateOptions::Default(bool allOptions, int group)
{
    set(allOptions, group, [](int n) { return n != 30 && n != 35 && n != 37; });
}

} // namespace varnholt
