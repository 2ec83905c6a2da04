#pragma once
// The valve world without its window: a pumped pipe line with a control
// valve and a flow meter, played against the student's ladder program
// through the simulator's own I/O words. The panel's push buttons and
// thumbwheel are inputs of the ladder program, the pump output and the
// analog valve position its outputs; every 100 ms the flow follows the
// valve with a first-order lag, is fed back as an analog input, shown on
// the meter and appended to the valve data log beside the project file,
// which the valve graph reads back.
//
// The words are reached through ValveWords (the simulator's shared words at
// run time, plain numbers in tests); the timers are platform::TickTimers, so
// a test drives them with a virtual clock or calls the handlers itself.

#include "platform/clock/ticktimer.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace varnholt {
class Simulator;
}

namespace varnholt::analysis {

class ValveWords {
public:
    virtual ~ValveWords() = default;
    virtual std::int32_t readI1() = 0;
    virtual void writeI1(std::int32_t value) = 0;
    virtual std::int32_t readI5() = 0;
    virtual void writeI5(std::int32_t value) = 0;
    virtual float readI7() = 0;
    virtual void writeI7(float value) = 0;
    virtual std::int32_t readO2() = 0;
    virtual float readO8() = 0;
};

// The simulator's shared words.
class SimulatorValveWords final : public ValveWords {
public:
    explicit SimulatorValveWords(Simulator &sim) : m_sim(sim) {}
    std::int32_t readI1() override;
    void writeI1(std::int32_t value) override;
    std::int32_t readI5() override;
    void writeI5(std::int32_t value) override;
    float readI7() override;
    void writeI7(float value) override;
    std::int32_t readO2() override;
    float readO8() override;

private:
    Simulator &m_sim;
};

// The panel picture shown: the still scene or one of three water frames.
enum class ValveFrame : std::uint8_t { Still, A, B, C };

// The four setpoint digits written into a word's low 16 bits as BCD, the
// word kept in the range of a signed 16-bit number.
std::int32_t setBcdDigit(std::int32_t word, int index, int digit);
// The meter's four characters for the flow x 100 read back from the word.
QString meterText(float i7);
// One line of the valve data log, CR LF included.
QByteArray valveLogLine(std::int32_t time, float flow, float volume, float position);

class ValveModel {
public:
    // logPath names the valve data log (empty: no project, no log).
    ValveModel(ValveWords &words, std::function<QString()> logPath);
    ~ValveModel();
    ValveModel(const ValveModel &) = delete;
    ValveModel &operator=(const ValveModel &) = delete;

    // Load: the Off button closed at rest, the update running.
    void load();
    // Unload: the Off button released; every timer stops.
    void unload();
    // Hidden (another world may use the words now) or shown again: a hidden
    // panel neither holds the Off button nor updates, and its flow input and
    // setpoint read 0; shown, it goes on with the state it had and writes
    // its setpoint back. An unload lets go of them alike.
    void setActive(bool active);
    bool active() const { return m_active; }

    void cmdOn_Click();
    void cmdOff_Click();
    void timerON_Timer();
    void timerOFF_Timer();
    void TimerUpdate_Timer();
    // A thumbwheel moved: digit index (0 the units) is now value.
    void VScroll1_Change(int index, int value);

    float flow() const { return m_flow; }
    float volume() const { return m_volume; }
    std::int32_t timeCount() const { return m_time; }
    float position() const { return m_position; }
    ValveFrame frame() const { return m_frame; }
    int digit(int index) const { return m_digits[std::size_t(index & 3)]; }
    // What the meter shows (DrawFlowDisplay's four digits); empty while
    // the still picture's own 0000 shows.
    QString meter() const { return m_meter; }

    platform::TickTimer &TimerUpdate() { return m_update; }
    platform::TickTimer &timerON() { return m_on; }
    platform::TickTimer &timerOFF() { return m_off; }

    // Runs once when the log cannot be written or deleted (until it can
    // again): the main window's status bar says so. The simulation goes on.
    std::function<void(const QString &)> logProblem;
    // Runs after every change of what the panel shows.
    std::function<void()> changed;

private:
    void DrawFlowDisplay();
    void appendLogLine(float position);
    void reportLog(bool ok, const QString &problem);
    void notify();
    // The four digits into the word's low 16 bits, in one write.
    void writeSetpoint(const std::array<int, 4> &digits);

    ValveWords &m_words;
    std::function<QString()> m_logPath;
    platform::TickTimer m_update;
    platform::TickTimer m_on;
    platform::TickTimer m_off;
    float m_flow = 0;
    float m_volume = 0;
    float m_position = 0; // the last finite valve position
    std::int32_t m_time = 0;
    ValveFrame m_frame = ValveFrame::Still;
    ValveFrame m_nextFrame = ValveFrame::A;
    std::array<int, 4> m_digits{};
    QString m_meter;
    bool m_loaded = false;
    bool m_active = false;
    bool m_setpointLetGo = false; // hidden: the word no longer holds the setting
    bool m_logReported = false;
};

} // namespace varnholt::analysis
