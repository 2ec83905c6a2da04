#pragma once
// A tag view's platform grid and overlay box as a searchable tag grid: the
// view supplies its own Showtxt, replace commit and "may be changed" rule.

#include "simulator/ladder/search/findall/searchablegrid.h"

#include <functional>

class QLineEdit;

namespace platform {
class FlexGrid;
}

namespace varnholt {

class FlexGridSearch : public SearchableTagGrid {
public:
    struct ViewHooks {
        std::function<void()> Showtxt;
        std::function<ReplaceOutcome()> ReplaceWith;
        // Beyond a white overlay, whether the current cell may be changed
        // (may be empty: the overlay alone decides).
        std::function<bool()> alsoChangeable;
    };
    FlexGridSearch(TagGridKind kind, platform::FlexGrid &grid, QLineEdit &overlay, ViewHooks view);

    TagGridKind kind() const override { return m_kind; }
    int rows() const override;
    QString cell(int row, int col) const override;
    void setCell(int row, int col, const QString &text) override;
    int row() const override;
    int col() const override;
    void setCurrent(int row, int col) override;
    void scrollTo(int row) override;
    bool overlayShown() const override;
    void hideOverlay() override;
    QString Showtxt() override;
    void selectInOverlay(int start, int length) override;
    bool mayBeChanged() const override;
    ReplaceOutcome ReplaceWith() override;
    void setRedraw(bool on) override;

private:
    TagGridKind m_kind;
    platform::FlexGrid &m_grid;
    QLineEdit &m_overlay;
    ViewHooks m_view;
};

} // namespace varnholt
