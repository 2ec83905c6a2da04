#pragma once
// The Graph Title dialog: retitles the chart of the trend window. OK puts the
// trimmed text into the chart title and the Trend Properties title box (the
// live settings); Cancel and Escape change nothing.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace varnholt {

class frmTrTit : public QDialog {
    Q_OBJECT
public:
    explicit frmTrTit(QWidget *owner = nullptr);

    QLineEdit *titleText;
    QPushButton *cmdOK;
    QPushButton *cmdCxl;

    // The trimmed title after OK.
    QString title() const;
};

} // namespace varnholt
