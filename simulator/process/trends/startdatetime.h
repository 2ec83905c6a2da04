#pragma once
// The X-Axis tab's start date and start time boxes as segmented editors:
// the text with its selection, the digit-entry state, the arrow keys that
// step one segment without carrying into the next, and the value the chart
// may read (a valid date within 1992 to 2037, else the last valid one).

#include <QDate>
#include <QString>
#include <QTime>

#include <algorithm>

#include <optional>

namespace varnholt {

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

// The time box: "hh:mm:ss AM" with the hour right-aligned in two places, or
// in the 24-hour layout "hh:mm:ss" (hours 0 to 23, no AM/PM segment).
class StartTimeEditor {
public:
    explicit StartTimeEditor(const QString &text)
        : m_text(text), m_twentyFour(!text.contains(u'M')) { remember(); }
    // The box's text for a time in the clock of the time format setting.
    static QString layout(const QTime &time, bool twelveHour);
    bool twentyFour() const { return m_twentyFour; }

    const QString &text() const { return m_text; }
    TextSelection selection() const { return m_sel; }
    void select(int start, int length) { m_sel = {start, length}; }

    void keyUp() { correct(); m_firstDigitIn = false; step(true); }
    void keyDown() { correct(); m_firstDigitIn = false; step(false); }
    void keyLeft();
    void keyRight();
    void digit(int d);
    // One step of the segment, without carrying into the next.
    void step(bool up);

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
    TextSelection m_sel;
    bool m_firstDigitIn = false;
    int m_lastDigit = 0;
    QTime m_lastValid;
    bool m_twentyFour = false;
};

} // namespace varnholt
