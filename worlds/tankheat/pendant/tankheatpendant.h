#pragma once
// The batch tank Teach Pendant: Start and Stop, a four-digit thumbwheel
// with its Enter button, the mode selector A/B/C, the RUN, IDLE and FULL
// lamps and the four-digit display of the ladder's value. It draws what
// the world holds, painted again at a poll that changed it (a face painted
// ten times a second for nothing takes the frames' processor time), and
// routes clicks to the world by the pendant's hit areas.

#include "worlds/tankheat/model/tankheatworld.h"

#include "worlds/common/ui/pendantwidget.h"

#include <array>
#include <cstdint>
#include <optional>

namespace worlds::tankheat {

class TankHeatPendant : public PendantWidget {
    Q_OBJECT
public:
    TankHeatPendant(TankHeatWorld &world, ClickSound &click, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void pressAt(QPoint at) override;

private:
    // What the face shows of the world: the display, the lamps' bits, the
    // thumbwheel and the mode.
    struct Shown {
        std::array<std::int32_t, 4> display{};
        std::uint32_t lamps = 0;
        std::array<std::uint32_t, 4> thumbwheel{};
        int mode = -1;
        bool operator==(const Shown &) const = default;
    };
    Shown shown();
    void polled();

    TankHeatWorld &m_world;
    std::optional<Shown> m_painted; // what the face shows now; none before the first paint
};

} // namespace worlds::tankheat
