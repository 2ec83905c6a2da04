/*
 * Adapts a platform grid and its overlay text box to the interface that the tag search works with.
 * Most calls go straight to the grid or the overlay; what differs between views comes in as hooks,
 * which may be left empty.
 */
#include "simulator/editing/windows/monitortags/flexgridsearch.h"

#include "platform/controls/flexgrid.h"

#include <QLineEdit>
#include <QVariant>

namespace varnholt {

FlexGridSearch::FlexGridSearch(TagGridKind kind, platform::FlexGrid &grid, QLineEdit &overlay, ViewHooks view)
    : m_kind(kind), m_grid(grid), m_overlay(overlay), m_view(std::move(view))
{
}

int FlexGridSearch::rows() const
{
    return m_grid.Rows();
}

QString FlexGridSearch::cell(int row, int col) const
{
    return m_grid.TextMatrix(row, col);
}

void FlexGridSearch::setCell(int row, int col, const QString &text)
{
    m_grid.setTextMatrix(row, col, text);
}

int FlexGridSearch::row() const
{
    return m_grid.Row();
}

int FlexGridSearch::col() const
{
    return m_grid.Col();
}

void FlexGridSearch::setCurrent(int row, int col)
{
    m_grid.setRow(row);
    m_grid.setCol(col);
}

void FlexGridSearch::scrollTo(int row)
{
    // A row already in view causes no scrolling, so the grid does not jump between nearby hits.
    if (!m_grid.RowIsVisible(row))
        m_grid.setTopRow(row);
}

bool FlexGridSearch::overlayShown() const
{
    // Asks about the overlay relative to its parent, so it counts as shown even while the whole
    // window is hidden.
    return m_overlay.isVisibleTo(m_overlay.parentWidget());
}

void FlexGridSearch::hideOverlay()
{
    m_overlay.hide();
}

QString FlexGridSearch::Showtxt()
{
    if (m_view.Showtxt)
        m_view.Showtxt();
    return m_overlay.text();
}

void FlexGridSearch::selectInOverlay(int start, int length)
{
    m_overlay.setSelection(start, length);
}

bool FlexGridSearch::mayBeChanged() const
{
    if (m_overlay.property("replaceable").toBool())
        return true;
    return m_view.alsoChangeable && m_view.alsoChangeable();
}

ReplaceOutcome FlexGridSearch::ReplaceWith()
{
    // Without a commit hook, the replacement is refused.
    return m_view.ReplaceWith ? m_view.ReplaceWith() : ReplaceOutcome::Refused;
}

void FlexGridSearch::setRedraw(bool on)
{
    m_grid.setRedraw(on);
}

} // namespace varnholt
