#pragma once
// The "Results" window: one line per hit of a Find All or Replace All, in
// the order written. Lines can be selected and scrolled; Escape closes the
// window. It is owned by the main window and deleted when closed.

#include <QStringList>
#include <QWidget>

class QListWidget;

namespace varnholt {

class frmFindA : public QWidget {
    Q_OBJECT
public:
    explicit frmFindA(QWidget *owner);

    // Replaces the list and brings its last line to the top of the view.
    void setLines(const QStringList &lines);
    QStringList lines() const;
    void selectLine(int line);
    void clear();

    QListWidget *resultList = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitList();
};

} // namespace varnholt
