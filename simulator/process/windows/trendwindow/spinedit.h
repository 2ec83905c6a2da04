#pragma once
// The spin box of the Trend Properties pages: a text box with its arrows over
// its right end, following the spin field rules (SpinField).

#include "platform/controls/spinarrows.h"
#include "simulator/process/trends/spinfield.h"

#include <QWidget>

class QLineEdit;

namespace varnholt {

// A spin field: the text box with its arrows over its right end, following
// the spin field rules. A number left outside the limits is brought to the
// nearer one and the box says so, naming the field by caption.
class SpinEdit : public QWidget {
    Q_OBJECT
public:
    SpinEdit(QWidget *parent, SpinField field, QString caption);
    SpinField &field() { return m_field; }
    void setText(const QString &text);
    QString text() const;
    void setLimits(std::int32_t low, std::int32_t high);
    QLineEdit *box;
    platform::SpinArrows *arrows;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void leaveBox();
    SpinField m_field;
    QString m_caption;
    bool m_showing = false;
    bool m_selectOnRelease = false;
};

} // namespace varnholt
