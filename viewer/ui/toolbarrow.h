#pragma once
// The row of ten buttons at the top of every viewer window, at their twip
// places (15 twips to a pixel), in the pinned bold 8.25-point face.

#include <QPushButton>
#include <QStringList>
#include <QWidget>

#include <array>

namespace morvend {

// The browser or list content starts below the row (360 twips).
inline constexpr int kToolbarHeight = 24;

class ToolbarRow : public QObject {
    Q_OBJECT
public:
    // captions: ten, with their Alt letters marked by "&".
    ToolbarRow(QWidget *window, const QStringList &captions);

    QPushButton *button(int index) const { return m_buttons.at(std::size_t(index)); }

signals:
    void clicked(int index);

private:
    std::array<QPushButton *, 10> m_buttons{};
};

// The main window's captions.
QStringList mainToolbarCaptions();

} // namespace morvend
