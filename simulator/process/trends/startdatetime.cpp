/*
 * Edits a date and a time as fixed-column text, where the selection's start tells which segment
 * the next key works on. Edits go through setPart or call remember themselves; remember stores the
 * value when the text reads as a whole date or time, so value() holds the last good one while the
 * text is half typed. Entry flags and m_lastDigit carry a segment's typing from one digit to the
 * next, and the arrow keys and the pointer clear the flags. Keys run correct before segment() is
 * read, because a correction can move the selection.
 */
#include "simulator/process/trends/startdatetime.h"

namespace varnholt {

namespace {

const QDate kFirstDay(1992, 1, 1);
const QDate kLastDay(2037, 12, 31);

// Pads with a space, not a zero: 5 becomes " 5", so the slashes and colons stay in their columns.
QString twoPlaces(int v)
{
    return QString::number(v).rightJustified(2, u' ');
}

// A month outside 1 to 12 counts as 31 days.
int daysIn(int month, int year)
{
    if (month == 4 || month == 6 || month == 9 || month == 11)
        return 30;
    if (month == 2)
        return QDate::isLeapYear(year) ? 29 : 28;
    return 31;
}

QDate parseDate(const QString &text)
{
    const QStringList parts = text.split(u'/');
    if (parts.size() != 3)
        return {};
    bool a = false, b = false, c = false;
    const int m = parts[0].trimmed().toInt(&a), d = parts[1].trimmed().toInt(&b), y = parts[2].trimmed().toInt(&c);
    // A year of fewer than four characters is still being typed, so 201 on the way to 2015 makes
    // no date.
    if (!a || !b || !c || parts[2].trimmed().size() != 4)
        return {};
    return QDate(y, m, d);
}

} // namespace

StartDateEditor::StartDateEditor(const QDate &date) : m_text(layout(date))
{
    // For a date outside 1992 to 2037 nothing is stored, and value() stays a null date until the
    // text shows one in range.
    remember();
}

QString StartDateEditor::layout(const QDate &date)
{
    return twoPlaces(date.month()) + QLatin1Char('/') + twoPlaces(date.day()) + QLatin1Char('/')
           + QString::number(date.year()).rightJustified(4, u'0');
}

StartDateEditor::Seg StartDateEditor::segment() const
{
    // The selection's start names the segment; a separator names none.
    switch (m_sel.start) {
    case 0:
    case 1: return Seg::Month;
    case 3:
    case 4: return Seg::Day;
    case 6:
    case 7:
    case 8:
    case 9: return Seg::Year;
    default: return Seg::None;
    }
}

void StartDateEditor::selectSegment(Seg seg)
{
    const int month = m_text.mid(0, 2).trimmed().toInt(), day = m_text.mid(3, 2).trimmed().toInt();
    switch (seg) {
    // A one-digit month sits in the second place, so only that character is selected; a start of 1
    // still means the month in segment().
    case Seg::Month: m_sel = month >= 10 ? TextSelection{0, 2} : TextSelection{1, 1}; break;
    case Seg::Day: m_sel = day >= 10 ? TextSelection{3, 2} : TextSelection{4, 1}; break;
    case Seg::Year: m_sel = {6, 4}; break;
    case Seg::None: break;
    }
}

void StartDateEditor::setPart(int pos, int len, const QString &part)
{
    // replace needs the columns to exist, so a short text is filled up with spaces first.
    if (m_text.size() < pos + len)
        m_text = m_text.leftJustified(pos + len, u' ');
    m_text.replace(pos, len, part);
    remember();
}

void StartDateEditor::remember()
{
    const QDate d = parseDate(m_text);
    // A date passed through while typing counts too: in a May date, the 1 of 15 makes value() the
    // 1st before it becomes the 15th.
    if (d.isValid() && d >= kFirstDay && d <= kLastDay)
        m_lastValid = d;
}

void StartDateEditor::correct()
{
    // A 0 may stand while the month is being typed; the next key turns it into 12 and selects the
    // month.
    if (m_text.startsWith(QLatin1String(" 0"))) {
        setPart(0, 2, QStringLiteral("12"));
        m_sel = {0, 2};
    }
}

void StartDateEditor::keyLeft()
{
    correct();
    clearEntry();
    switch (segment()) {
    case Seg::Month: selectSegment(Seg::Year); break;
    case Seg::Day: selectSegment(Seg::Month); break;
    case Seg::Year: selectSegment(Seg::Day); break;
    case Seg::None: break;
    }
}

void StartDateEditor::keyRight()
{
    correct();
    clearEntry();
    switch (segment()) {
    case Seg::Month: selectSegment(Seg::Day); break;
    case Seg::Day: selectSegment(Seg::Year); break;
    case Seg::Year: selectSegment(Seg::Month); break;
    case Seg::None: break;
    }
}

void StartDateEditor::clampToCalendar()
{
    // A text that is no valid date is left for the user to finish. A valid one outside the
    // calendar becomes the nearer end, so 3/4/1985 turns into 1/1/1992.
    const QDate d = parseDate(m_text);
    if (!d.isValid())
        return;
    if (d < kFirstDay)
        m_text = layout(kFirstDay);
    else if (d > kLastDay)
        m_text = layout(kLastDay);
    remember();
}

void StartDateEditor::digit(int d)
{
    correct();
    const QChar c = QChar(u'0' + d);
    switch (segment()) {
    case Seg::Month:
        // The year's flags are dropped once typing goes on in another segment, so a later year
        // entry starts from its first digit.
        m_yearTwoIn = m_yearThreeIn = false;
        // Month typing sets the flag only after a 1, so the pair makes 10, 11 or 12; 1 then 5
        // fails the test and replaces the month with 5.
        if (m_firstDigitIn && (d == 0 || d == 1 || d == 2)) {
            setPart(0, 2, QStringLiteral("1") + c);
            m_sel = {0, 2};
            m_firstDigitIn = false;
        } else if (d == 1) {
            setPart(0, 2, QStringLiteral(" 1"));
            m_sel = {1, 1};
            m_firstDigitIn = true;
        } else {
            setPart(0, 2, QStringLiteral(" ") + c);
            m_sel = {1, 1};
            m_firstDigitIn = false;
        }
        break;
    case Seg::Day:
        m_yearTwoIn = m_yearThreeIn = false;
        if (m_firstDigitIn) {
            // The first digit comes from m_lastDigit, so 0 then 7 writes 07 and 3 then 1 writes
            // 31.
            setPart(3, 2, QString(QChar(u'0' + m_lastDigit)) + c);
            m_sel = {3, 2};
            m_firstDigitIn = false;
        } else {
            setPart(3, 2, QStringLiteral(" ") + c);
            m_sel = {4, 1};
            // No day begins with 4 or more, so such a digit ends the entry and the next one starts
            // afresh.
            m_firstDigitIn = d <= 3;
        }
        break;
    case Seg::Year: {
        // Digits push in from the right: 2, 0, 1, 5 show "   2", "  20", " 201" and "2015". The
        // selection starts at column 9, then 8, 7 and 6, all of which segment() reads as the year,
        // so the next digit finds its way back here.
        const QString year = m_text.mid(6, 4).leftJustified(4, u' ');
        if (m_yearThreeIn) {
            setPart(6, 4, year.mid(1, 3) + c);
            m_yearThreeIn = false;
            // Clamped only at the fourth digit, when the year is whole.
            clampToCalendar();
            m_sel = {6, 4};
        } else if (m_yearTwoIn) {
            setPart(6, 4, QStringLiteral(" ") + year.mid(2, 2) + c);
            m_sel = {7, 3};
            m_yearTwoIn = false;
            m_yearThreeIn = true;
        } else if (m_firstDigitIn) {
            setPart(6, 4, QStringLiteral("  ") + year.mid(3, 1) + c);
            m_sel = {8, 2};
            m_firstDigitIn = false;
            m_yearTwoIn = true;
        } else {
            setPart(6, 4, QStringLiteral("   ") + c);
            m_sel = {9, 1};
            m_firstDigitIn = true;
        }
        break;
    }
    case Seg::None: break;
    }
    // Set last, because the day branch above still needs the digit typed before this one.
    m_lastDigit = d;
}

void StartDateEditor::StepStartDate(bool up)
{
    if (!m_text.contains(u'/'))
        return;
    // Without a selection, as after pick, the month is stepped.
    const Seg seg = m_sel.length <= 0 ? Seg::Month : segment();
    int month = m_text.mid(0, 2).trimmed().toInt();
    int day = m_text.mid(3, 2).trimmed().toInt();
    const QString yearText = m_text.mid(6).trimmed();
    int year = yearText.toInt();
    switch (seg) {
    case Seg::Month:
        month += up ? 1 : -1;
        if (month == 13)
            month = 1;
        if (month <= 0)
            month = 12;
        // The day gives way to a shorter month: up from 31 January gives 28 or 29 February.
        // Writing the day before the month keeps the text from naming 31 February in between.
        day = std::min(day, daysIn(month, year));
        setPart(3, 2, twoPlaces(day));
        setPart(0, 2, twoPlaces(month));
        selectSegment(Seg::Month);
        break;
    case Seg::Day: {
        // The day wraps inside its month: up from 30 April gives 1 April, and down from 1 April
        // gives 30 April.
        const int last = daysIn(std::clamp(month, 1, 12), year);
        day += up ? 1 : -1;
        if (day > last)
            day = 1;
        if (day <= 0)
            day = last;
        setPart(3, 2, twoPlaces(day));
        selectSegment(Seg::Day);
        break;
    }
    case Seg::Year: {
        year += up ? 1 : -1;
        // Up from 29 February 2008 gives 28 February 2009; left at 29, the date would be invalid
        // and neither stored nor clamped.
        if (month == 2 && day == 29 && !QDate::isLeapYear(year))
            setPart(3, 2, twoPlaces(28));
        const QString y = QString::number(year);
        m_text = m_text.left(6) + y;
        remember();
        // The clamp replaces the whole date, not just the year: up from 5/7/2037 gives 12/31/2037.
        clampToCalendar();
        const int digits = int(y.size());
        m_sel = digits >= 4 ? TextSelection{6, 4} : TextSelection{6 + (4 - digits), digits};
        break;
    }
    case Seg::None: break;
    }
}

void StartDateEditor::pointAt(int x, const TextWidth &width)
{
    if (m_text.isEmpty() || !m_text.contains(u'/'))
        return;
    clearEntry();
    // Each width takes in the slash after it, so a press on a slash selects the segment to its
    // left. At six pixels a character w1 and w2 are both 18, and x = 20 falls on the day.
    const int w1 = width(m_text.left(3)), w2 = width(m_text.mid(3, 3));
    if (x <= w1) {
        selectSegment(Seg::Month);
    } else if (x <= w1 + w2) {
        selectSegment(Seg::Day);
    } else {
        // A year being typed is selected by its digits.
        const int year = m_text.mid(6).trimmed().toInt();
        m_sel = year >= 1000 ? TextSelection{6, 4}
                : year >= 100 ? TextSelection{7, 3}
                : year >= 10  ? TextSelection{8, 2}
                              : TextSelection{9, 1};
    }
}

void StartDateEditor::pick(const QDate &date)
{
    m_text = layout(date);
    m_sel = {};
    remember();
}

StartTimeEditor::Seg StartTimeEditor::segment() const
{
    switch (m_sel.start) {
    case 0:
    case 1: return Seg::Hour;
    case 3:
    case 4: return Seg::Minute;
    case 6:
    case 7: return Seg::Second;
    case 9: return m_twelve ? Seg::AmPm : Seg::None;
    default: return Seg::None;
    }
}

void StartTimeEditor::selectSegment(Seg seg)
{
    switch (seg) {
    case Seg::Hour:
        m_sel = m_text.mid(0, 2).trimmed().toInt() >= 10 ? TextSelection{0, 2} : TextSelection{1, 1};
        break;
    case Seg::Minute: m_sel = {3, 2}; break;
    case Seg::Second: m_sel = {6, 2}; break;
    case Seg::AmPm:
        if (m_twelve)
            m_sel = {9, 2};
        break;
    case Seg::None: break;
    }
}

void StartTimeEditor::setPart(int pos, int len, const QString &part)
{
    if (m_text.size() < pos + len)
        m_text = m_text.leftJustified(pos + len, u' ');
    m_text.replace(pos, len, part);
    remember();
}

// The size is tested first, so the fixed columns read afterwards exist. A text that fails a test
// leaves m_lastValid as it was.
void StartTimeEditor::remember()
{
    // " h:mm:ss AM": a time only with a whole hour 1 to 12 and AM or PM;
    // "hh:mm:ss": a whole hour 0 to 23.
    if (m_text.size() != (m_twelve ? 11 : 8) || m_text[2] != u':' || m_text[5] != u':'
        || (m_twelve && m_text[8] != u' '))
        return;
    bool okH = false, okM = false, okS = false;
    const int h = m_text.mid(0, 2).trimmed().toInt(&okH);
    const int m = m_text.mid(3, 2).toInt(&okM), s = m_text.mid(6, 2).toInt(&okS);
    if (!okH || !okM || !okS)
        return;
    int hour = h;
    if (m_twelve) {
        const QString half = m_text.mid(9, 2);
        if (h < 1 || h > 12 || (half != u"AM" && half != u"PM"))
            return;
        // 12 % 12 is 0, so 12 AM is hour 0, 12 PM is hour 12 and 5 PM is hour 17.
        hour = (h % 12) + (half == u"PM" ? 12 : 0);
    } else if (h < 0 || h > 23) {
        return;
    }
    const QTime v(hour, m, s);
    if (v.isValid())
        m_lastValid = v;
}

QString StartTimeEditor::layout(const QTime &time, bool twelveHour)
{
    // Hours 0 and 12 both show as 12 on the twelve-hour clock; 13 shows as 1.
    const int h = !twelveHour ? time.hour() : time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    const QString clock = twoPlaces(h) + QLatin1Char(':') + QString::number(time.minute()).rightJustified(2, u'0')
                          + QLatin1Char(':') + QString::number(time.second()).rightJustified(2, u'0');
    if (!twelveHour)
        return clock;
    return clock + (time.hour() < 12 ? QLatin1String(" AM") : QLatin1String(" PM"));
}

StartTimeEditor StartTimeEditor::fromClockText(const QString &textIn)
{
    const QString text = textIn.trimmed();
    const bool twelve = text.endsWith(QLatin1String("AM")) || text.endsWith(QLatin1String("PM"));
    // Starts at midnight, which value() keeps when the given text doesn't read as a time.
    StartTimeEditor editor(QTime(0, 0), twelve);
    // The hour takes two places, so every segment keeps its position.
    editor.m_text = text.indexOf(u':') == 1 ? QLatin1Char(' ') + text : text;
    editor.remember();
    return editor;
}

void StartTimeEditor::correct()
{
    if (m_twelve && m_text.startsWith(QLatin1String(" 0"))) {
        setPart(0, 2, QStringLiteral("12"));
        m_sel = {0, 2};
    }
    // A lone digit leaves a blank in the tens place: a minute of " 7" becomes 07. When several
    // corrections are made, the last one sets the selection.
    if (m_text.size() > 3 && m_text[3] == u' ') {
        setPart(3, 1, QStringLiteral("0"));
        m_sel = {3, 2};
    }
    if (m_text.size() > 6 && m_text[6] == u' ') {
        setPart(6, 1, QStringLiteral("0"));
        m_sel = {6, 2};
    }
}

void StartTimeEditor::pointAt(int x, const TextWidth &width)
{
    const qsizetype colon = m_text.indexOf(u':');
    if (colon < 0)
        return;
    m_firstDigitIn = false;
    // The third width takes in the space before AM or PM. On the 24-hour clock everything right of
    // the minutes counts as the seconds.
    const int w1 = width(m_text.left(colon + 1)), w2 = width(m_text.mid(3, 3)), w3 = width(m_text.mid(6, 3));
    selectSegment(x <= w1 ? Seg::Hour : x <= w1 + w2 ? Seg::Minute : x <= w1 + w2 + w3 || !m_twelve ? Seg::Second : Seg::AmPm);
}

void StartTimeEditor::keyLeft()
{
    correct();
    m_firstDigitIn = false;
    switch (segment()) {
    case Seg::Hour: selectSegment(m_twelve ? Seg::AmPm : Seg::Second); break;
    case Seg::Minute: selectSegment(Seg::Hour); break;
    case Seg::Second: selectSegment(Seg::Minute); break;
    case Seg::AmPm: selectSegment(Seg::Second); break;
    case Seg::None: break;
    }
}

void StartTimeEditor::keyRight()
{
    correct();
    m_firstDigitIn = false;
    switch (segment()) {
    case Seg::Hour: selectSegment(Seg::Minute); break;
    case Seg::Minute: selectSegment(Seg::Second); break;
    case Seg::Second: selectSegment(m_twelve ? Seg::AmPm : Seg::Hour); break;
    case Seg::AmPm: selectSegment(Seg::Hour); break;
    case Seg::None: break;
    }
}

void StartTimeEditor::digit(int d)
{
    correct();
    const QChar c = QChar(u'0' + d);
    // By the second digit, correct has already turned a waiting " 4" into 04, so the first digit
    // is taken from m_lastDigit: 4 then 2 writes 42. A first digit above 5 can't start a two-digit
    // minute or second, so it is complete at once.
    auto minuteLike = [&](int pos) {
        if (m_firstDigitIn) {
            setPart(pos, 2, QString(QChar(u'0' + m_lastDigit)) + c);
            m_sel = {pos, 2};
            m_firstDigitIn = false;
        } else {
            setPart(pos, 2, QStringLiteral(" ") + c);
            m_sel = {pos + 1, 1};
            m_firstDigitIn = d <= 5;
        }
    };
    switch (segment()) {
    case Seg::Hour:
        if (!m_twelve) {
            // 0 to 23: a first 0, 1 or 2 waits for a second digit.
            if (m_firstDigitIn && (m_lastDigit < 2 || d <= 3)) {
                // 1 then 9 gives 19 and 2 then 3 gives 23; 0 then 7 shows as " 7", with only that
                // digit selected.
                setPart(0, 2, twoPlaces(m_lastDigit * 10 + d));
                m_sel = m_lastDigit == 0 ? TextSelection{1, 1} : TextSelection{0, 2};
                m_firstDigitIn = false;
            } else {
                // A 7 after a 2 lands here and starts the hour over, as 27 is no hour.
                setPart(0, 2, QStringLiteral(" ") + c);
                m_sel = {1, 1};
                m_firstDigitIn = d <= 2;
            }
            break;
        }
        if (m_firstDigitIn && (d == 0 || d == 1 || d == 2)) {
            setPart(0, 2, QStringLiteral("1") + c);
            m_sel = {0, 2};
            m_firstDigitIn = false;
        } else if (d == 1) {
            setPart(0, 2, QStringLiteral(" 1"));
            m_sel = {1, 1};
            m_firstDigitIn = true;
        } else {
            setPart(0, 2, QStringLiteral(" ") + c);
            m_sel = {1, 1};
            m_firstDigitIn = false;
        }
        break;
    case Seg::Minute: minuteLike(3); break;
    case Seg::Second: minuteLike(6); break;
    case Seg::AmPm:
    case Seg::None: break;
    }
    // Kept until here because both the hour and minuteLike read the digit before this one.
    m_lastDigit = d;
}

void StartTimeEditor::step(bool up)
{
    if (!m_text.contains(u':'))
        return;
    const Seg seg = m_sel.length <= 0 ? Seg::Hour : segment();
    // Up from 59 gives 60 and so 0; down from 0 gives -1 and so 59.
    auto wrap = [&](int pos, int modulo) {
        int v = m_text.mid(pos, 2).trimmed().toInt() + (up ? 1 : -1);
        if (v >= modulo)
            v = 0;
        if (v < 0)
            v = modulo - 1;
        setPart(pos, 2, QString::number(v).rightJustified(2, u'0'));
        m_sel = {pos, 2};
    };
    switch (seg) {
    case Seg::Hour: {
        // On the 24-hour clock 23 goes up to 48 % 24 = 0, and 0 goes down to 23. On the
        // twelve-hour clock 12 goes up to 1 and 1 down to 12. AM or PM stays, so 11 AM steps up to
        // 12 AM, which reads as hour 0.
        int h = m_text.mid(0, 2).trimmed().toInt() + (up ? 1 : -1);
        if (!m_twelve)
            h = (h + 24) % 24;
        else if (h == 13)
            h = 1;
        else if (h <= 0)
            h = 12;
        setPart(0, 2, twoPlaces(h));
        selectSegment(Seg::Hour);
        break;
    }
    case Seg::Minute: wrap(3, 60); break;
    case Seg::Second: wrap(6, 60); break;
    case Seg::AmPm:
        // Up and down do the same here: each swaps the two halves of the day.
        setPart(9, 2, m_text.mid(9, 2) == QLatin1String("AM") ? QStringLiteral("PM") : QStringLiteral("AM"));
        m_sel = {9, 2};
        break;
    case Seg::None: break;
    }
}

} // namespace varnholt
