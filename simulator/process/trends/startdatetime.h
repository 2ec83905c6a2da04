#pragma once
// The X-Axis tab's start date and start time boxes as segmented editors:
// the text with its selection, the digit-entry state, the arrow keys that
// step one segment without carrying into the next, the pointer that picks a
// segment, the corrections made on leaving a box, and the value the chart
// may read (a valid date within 1992 to 2037, else the last valid one).

#include <QDate>
#include <QString>
#include <QTime>

#include <algorithm>
#include <functional>
#include <optional>

namespace varnholt {

// The width in pixels of a piece of a box's text, in the box's font.
using TextWidth = std::function<int(const QString &)>;

struct TextSelection {
    int start = 0;
    int length = 0;
    bool operator==(const TextSelection &) const = default;
};

// The date box: " 5/ 7/2009" (month and day right-aligned in two places).
class StartDateEditor {
public:
    explicit StartDateEditor(const QDate &date);
    static QString layout(const QDate &date);

    const QString &text() const { return m_text; }
    TextSelection selection() const { return m_sel; }
    void select(int start, int length) { m_sel = {start, length}; }

    // Keys: Up and Down step the segment, Left and Right move between
    // segments, digits fill it; other keys only run the corrections.
    void keyUp() { correct(); clearEntry(); StepStartDate(true); }
    void keyDown() { correct(); clearEntry(); StepStartDate(false); }
    void keyLeft();
    void keyRight();
    void digit(int d);
    void StepStartDate(bool up);
    // Any other key: only the corrections.
    void otherKey() { correct(); }
    // A press or release of the mouse x pixels from the box's left edge
    // selects the segment under it.
    void pointAt(int x, const TextWidth &width);
    // The box gets the focus: the month is selected.
    void focusIn() { selectSegment(Seg::Month); }
    // The box loses the focus: a month typed as 0 reads December.
    void focusOut() { correct(); clearEntry(); }
    // A date picked in the calendar.
    void pick(const QDate &date);
    void clearEntry() { m_firstDigitIn = m_yearTwoIn = m_yearThreeIn = false; }

    // The date shown when it is valid and within 1992 to 2037; otherwise the
    // last such date the box held.
    QDate value() const { return m_lastValid; }

private:
    enum class Seg { None, Month, Day, Year };
    Seg segment() const;
    void selectSegment(Seg seg);
    void correct();
    void setPart(int pos, int len, const QString &part);
    void clampToCalendar();
    void remember();

    QString m_text;
    TextSelection m_sel;
    bool m_firstDigitIn = false, m_yearTwoIn = false, m_yearThreeIn = false;
    int m_lastDigit = 0;
    QDate m_lastValid;
};

// The time box in the clock of the "Time format" setting, the hour
// right-aligned in two places: " h:mm:ss AM" (eleven characters, hours 1 to
// 12 with an AM/PM segment) or "hh:mm:ss" (eight, hours 0 to 23, no AM/PM).
class StartTimeEditor {
public:
    explicit StartTimeEditor(const QTime &time, bool twelveHour = true)
        : m_text(layout(time, twelveHour)), m_twelve(twelveHour)
    {
        remember();
    }
    // A time of day as FormatTrendTime writes it ("5:21:56 PM", "17:21:56"):
    // its clock is the one the text has.
    static StartTimeEditor fromClockText(const QString &text);
    static QString layout(const QTime &time, bool twelveHour = true);
    bool twelveHour() const { return m_twelve; }

    const QString &text() const { return m_text; }
    TextSelection selection() const { return m_sel; }
    void select(int start, int length) { m_sel = {start, length}; }

    void keyUp() { correct(); m_firstDigitIn = false; step(true); }
    void keyDown() { correct(); m_firstDigitIn = false; step(false); }
    void keyLeft();
    void keyRight();
    void digit(int d);
    void otherKey() { correct(); }
    // One step of the segment, without carrying into the next.
    void step(bool up);
    void pointAt(int x, const TextWidth &width);
    // The box gets the focus: the hour unless a selection is kept.
    void focusIn()
    {
        if (m_sel.length <= 0)
            selectSegment(Seg::Hour);
    }
    // The box loses the focus: an hour typed as 0 and a one-digit minute or
    // second are completed.
    void focusOut() { correct(); m_firstDigitIn = false; }

    // The time shown when it reads as a time; otherwise the last one.
    QTime value() const { return m_lastValid; }

private:
    enum class Seg { None, Hour, Minute, Second, AmPm };
    Seg segment() const;
    void selectSegment(Seg seg);
    void correct();
    void setPart(int pos, int len, const QString &part);
    void remember();

    QString m_text;
    bool m_twelve = true;
    TextSelection m_sel;
    bool m_firstDigitIn = false;
    int m_lastDigit = 0;
    QTime m_lastValid;
};

} // namespace varnholt
