/*
 * Converts between day-count doubles and calendar dates, writes them by pattern and reads typed
 * dates and times. The decoding and formatting functions go through split, which checks the range
 * and rounds to milliseconds once, so date and time parts agree; combine is the way back.
 * FormatDateTime passes the split parts to formatInto, which calls itself for patterns that stand
 * for other patterns. Reading goes the other way: a grammar is built from the settings, a Scanner
 * walks the text, and the TryEncode functions check the numbers. The Try and Parse functions
 * report failure by their result, while their StrTo and Encode partners throw.
 */
#include "platform/dates.h"

#include <cmath>

namespace brv {
namespace {

constexpr qint64 kMsecsPerDay = 86400000;
constexpr qint64 kJulianDayOfZero = 2415019; // 30 December 1899
// Negative values count days down but time of day up, so a fraction on this day lies below the
// bound: -693593.5 is noon of 1 January 0001.
constexpr double kMinDay = -693593.0;        // 1 January 0001
constexpr double kMaxDay = 2958466.0;        // 1 January 10000

// A value taken apart by split: the date is within years 1 to 9999 and msecs is below 86400000.
struct Parts
{
    QDate date;
    qint64 msecs = 0; // since midnight
};

bool split(TDateTime value, Parts &parts)
{
    // The negated form also refuses NaN, for which both comparisons are false. The lower bound is
    // one day further down because times on the first day have values between kMinDay - 1 and
    // kMinDay.
    if (!(value > kMinDay - 1 && value < kMaxDay))
        return false;
    const double day = std::trunc(value);
    // The absolute value makes the time run forward on both sides of zero. For -1.25 the day is -1
    // and the fraction 0.25, which gives 21600000 ms or 06:00; -0.25 falls on day 0 just like
    // 0.25.
    qint64 ms = std::llround(std::fabs(value - day) * kMsecsPerDay);
    qint64 julian = kJulianDayOfZero + static_cast<qint64>(day);
    if (ms >= kMsecsPerDay) { // rounded up to the next midnight
        ms -= kMsecsPerDay;
        // The next midnight is one day later for negative values too, so the day goes up in both
        // cases.
        ++julian;
    }
    const QDate date = QDate::fromJulianDay(julian);
    // Checked again after rounding: a value a hair below kMaxDay passes the first test but may
    // round up to 1 January 10000.
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return false;
    parts.date = date;
    parts.msecs = ms;
    return true;
}

// The reverse of split. Before day zero the time is subtracted, so that day -1 at 06:00 becomes
// -1.25 and not -0.75.
TDateTime combine(const QDate &date, qint64 msecs)
{
    const double day = static_cast<double>(date.toJulianDay() - kJulianDayOfZero);
    const double time = static_cast<double>(msecs) / kMsecsPerDay;
    return day < 0 ? day - time : day + time;
}

// The width is a minimum: pad(5, 2) gives "05", while pad(12, 1) still gives "12".
QString pad(int v, int width) { return QString::number(v).rightJustified(width, u'0'); }

bool startsWithCI(const QString &s, qsizetype at, QStringView what)
{
    // An empty text would be a prefix of everything, so it is refused first.
    return !what.isEmpty() && QStringView(s).mid(at).startsWith(what, Qt::CaseInsensitive);
}

// Whether an am/pm part follows `from`, which makes hours 12-hour hours.
bool hasAmPmAfter(const QString &pattern, qsizetype from)
{
    // The search begins behind the hour run, so a designator that stands before the hour does not
    // switch it to 12 hours.
    for (qsizetype i = from; i < pattern.size(); ++i) {
        if (startsWithCI(pattern, i, u"am/pm") || startsWithCI(pattern, i, u"a/p") ||
            startsWithCI(pattern, i, u"ampm"))
            return true;
    }
    return false;
}

void formatInto(QString &out, const QString &pattern, const Parts &p, const TFormatSettings &fs, int depth)
{
    // The caller's pattern has depth 0, so two levels of nesting are written. A short date format
    // that itself contains ddddd stops here and adds nothing more.
    if (depth > 2) // nested patterns (c, t, ddddd) cannot recurse for ever
        return;
    const int hour = static_cast<int>(p.msecs / 3600000);
    const int minute = static_cast<int>(p.msecs / 60000 % 60);
    const int second = static_cast<int>(p.msecs / 1000 % 60);
    const int msec = static_cast<int>(p.msecs % 1000);
    // The last pattern letter handled, needed to tell minutes from months. It is local to the
    // call, so a nested pattern starts without an hour before it.
    char16_t lastToken = 0;

    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == u'\'' || c == u'"') {
            // A quote without a partner takes the rest of the pattern as literal text. Literals
            // leave lastToken alone, so in h'h'mm the mm still means minutes.
            const qsizetype end = pattern.indexOf(c, i + 1);
            out += pattern.mid(i + 1, (end < 0 ? pattern.size() : end) - i - 1);
            i = end < 0 ? pattern.size() : end + 1;
            continue;
        }
        if (c == u'/') {
            out += fs.DateSeparator;
            ++i;
            continue;
        }
        if (c == u':') {
            out += fs.TimeSeparator;
            ++i;
            continue;
        }
        char16_t token = c.toLower().unicode();
        if (token == u'a') {
            if (startsWithCI(pattern, i, u"am/pm")) {
                // The designator is copied from the pattern itself, which keeps its case: "AM/PM"
                // gives "AM" where "am/pm" gives "am". The ampm form below takes the settings'
                // texts instead.
                out += hour < 12 ? pattern.mid(i, 2) : pattern.mid(i + 3, 2);
                i += 5;
            } else if (startsWithCI(pattern, i, u"a/p")) {
                out += hour < 12 ? pattern[i] : pattern[i + 2];
                i += 3;
            } else if (startsWithCI(pattern, i, u"ampm")) {
                out += hour < 12 ? fs.TimeAMString : fs.TimePMString;
                i += 4;
            } else {
                out += c;
                ++i;
            }
            lastToken = u'a';
            continue;
        }
        if (QStringView(u"dmyhnstzc").indexOf(QChar(token)) < 0) {
            // An unknown letter ends the link between an hour and a following m. Blanks, digits
            // and punctuation do not, so "hh:mm" and "hh mm" both give minutes.
            if (c.isLetter())
                lastToken = token;
            out += c;
            ++i;
            continue;
        }
        qsizetype run = 1;
        // Case is ignored within a run, so "Dd" counts as dd.
        while (i + run < pattern.size() && pattern[i + run].toLower() == QChar(token))
            ++run;
        // The token becomes n and is remembered as such below, so only the first m run after an
        // hour means minutes: in "hh:mm mm" the second one is the month.
        if (token == u'm' && lastToken == u'h')
            token = u'n';
        switch (token) {
        // QDate counts Monday as 1 and Sunday as 7; the remainder by 7 turns Sunday into 0, the
        // first entry of the day name lists.
        case u'd':
            if (run <= 2)
                out += pad(p.date.day(), int(run));
            else if (run == 3)
                out += fs.ShortDayNames.value(p.date.dayOfWeek() % 7);
            else if (run == 4)
                out += fs.LongDayNames.value(p.date.dayOfWeek() % 7);
            else
                formatInto(out, run == 5 ? fs.ShortDateFormat : fs.LongDateFormat, p, fs, depth + 1);
            break;
        case u'm':
            if (run <= 2)
                out += pad(p.date.month(), int(run));
            else if (run == 3)
                out += fs.ShortMonthNames.value(p.date.month() - 1);
            else
                out += fs.LongMonthNames.value(p.date.month() - 1);
            break;
        case u'y':
            // One or two letters give the last two digits, three or more the full year with at
            // least four: 2005 is "05" or "2005", and year 33 is "0033".
            out += run <= 2 ? pad(p.date.year() % 100, 2) : pad(p.date.year(), 4);
            break;
        case u'h': {
            int h = hour;
            if (hasAmPmAfter(pattern, i + run)) {
                // Hours 0 and 12 both become 12, and 13 becomes 1.
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += pad(h, run >= 2 ? 2 : 1);
            break;
        }
        case u'n':
            out += pad(minute, run >= 2 ? 2 : 1);
            break;
        case u's':
            out += pad(second, run >= 2 ? 2 : 1);
            break;
        case u'z':
            // Two letters count like one: 5 ms is "5" for z and zz, and "005" for zzz.
            out += pad(msec, run >= 3 ? 3 : 1);
            break;
        case u't':
            formatInto(out, run == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, p, fs, depth + 1);
            break;
        case u'c':
            formatInto(out, fs.ShortDateFormat, p, fs, depth + 1);
            // Tests the rounded time, so a value less than half a millisecond from midnight is
            // written as a date alone.
            if (p.msecs != 0) {
                out += u' ';
                formatInto(out, fs.LongTimeFormat, p, fs, depth + 1);
            }
            break;
        }
        lastToken = token;
        i += run;
    }
}

// ---- parsing -----------------------------------------------------------

class Scanner
{
public:
    // Reads a text from left to right. The scanner keeps a view, so the text must outlive it. A
    // failed character or word moves past blanks at most, which lets callers try alternatives one
    // after another; a failed number may have consumed digits, and callers give up then.
    explicit Scanner(QStringView s) : m_s(s) {}

    void blanks()
    {
        while (m_pos < m_s.size() && (m_s[m_pos] == u' ' || m_s[m_pos] == u'\t'))
            ++m_pos;
    }
    bool atEnd()
    {
        blanks();
        return m_pos == m_s.size();
    }
    bool number(int &value, int &digits)
    {
        blanks();
        value = 0;
        digits = 0;
        while (m_pos < m_s.size() && m_s[m_pos] >= u'0' && m_s[m_pos] <= u'9') {
            // A fifth digit fails the whole number instead of being left for the next reader. It
            // also keeps the value at 9999 or below, so the sum cannot overflow.
            if (++digits > 4)
                return false;
            value = value * 10 + (m_s[m_pos].unicode() - u'0');
            ++m_pos;
        }
        return digits > 0;
    }
    bool character(QChar c)
    {
        blanks();
        if (m_pos < m_s.size() && m_s[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }
    bool word(const QString &w)
    {
        blanks();
        // An empty word does not match; otherwise an empty designator setting would be found in
        // every text.
        if (!w.isEmpty() && m_s.mid(m_pos).startsWith(w, Qt::CaseInsensitive)) {
            m_pos += w.size();
            return true;
        }
        return false;
    }
    // Unlike the other readers this one does not skip blanks, so blanks() has to be called first.
    bool peekDigit() const { return m_pos < m_s.size() && m_s[m_pos] >= u'0' && m_s[m_pos] <= u'9'; }

private:
    QStringView m_s;
    qsizetype m_pos = 0;
};

} // namespace

// Takes each letter at its first appearance: "yyyy-mm-dd" gives "ymd". The result holds y, m and d
// once each, which ParseDateText relies on when it hands out its three numbers.
QString DateOrderOfPattern(const QString &pattern)
{
    QString order;
    for (QChar c : pattern) {
        const QChar l = c.toLower();
        if ((l == u'y' || l == u'm' || l == u'd') && !order.contains(l))
            order += l;
    }
    // Letters that the pattern lacks are appended in the order m, d, y: "mm/yyyy" gives "myd", and
    // an empty pattern gives "mdy".
    for (QChar l : {QChar(u'm'), QChar(u'd'), QChar(u'y')}) // incomplete patterns
        if (!order.contains(l))
            order += l;
    return order;
}

namespace {

int expandYear(int year, int digits, int currentYear)
{
    // The digits as typed decide, not the value: "0030" is the year 30, while "30" is placed in
    // the window.
    if (digits > 2)
        return year;
    const int windowStart = currentYear - 50;
    // With 2024 as the current year the window begins at 1974. 80 becomes 1980 and stays; 30
    // becomes 1930, lies before the window and moves to 2030.
    int y = year + windowStart / 100 * 100;
    if (y < windowStart)
        y += 100;
    return y;
}

// Returns the hours to add for the designator found, 0 or 12, or -1 when there is none. The
// settings' texts are tried before the English ones.
int scanAmPm(Scanner &sc, const TDateTimeTextGrammar &g)
{
    if (sc.word(g.TimeAMString) || sc.word(QStringLiteral("AM")))
        return 0;
    if (sc.word(g.TimePMString) || sc.word(QStringLiteral("PM")))
        return 12;
    return -1;
}

} // namespace

TDateTimeTextGrammar DateTimeTextGrammar(const TFormatSettings &fs, int currentYear, bool fractionOfSecond)
{
    TDateTimeTextGrammar g;
    g.DateOrder = DateOrderOfPattern(fs.ShortDateFormat);
    g.DateSeparator = fs.DateSeparator;
    g.TimeSeparator = fs.TimeSeparator;
    g.DecimalSeparator = fs.DecimalSeparator;
    g.TimeAMString = fs.TimeAMString;
    g.TimePMString = fs.TimePMString;
    g.CurrentYear = currentYear;
    g.FractionOfSecond = fractionOfSecond;
    return g;
}

bool TryEncodeDate(int year, int month, int day, TDateTime &value)
{
    // QDate itself accepts years before 1 and after 9999; this keeps encoding to the range that
    // split can decode.
    if (year < 1 || year > 9999)
        return false;
    const QDate d(year, month, day);
    if (!d.isValid())
        return false;
    value = combine(d, 0);
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime v = 0;
    if (!TryEncodeDate(year, month, day, v))
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return v;
}

bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime &value)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 ||
        msec > 999)
        return false;
    // The largest sum is 86399999, which fits an int, and the result stays below one day.
    value = static_cast<double>(((hour * 60 + minute) * 60 + second) * 1000 + msec) / kMsecsPerDay;
    return true;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec)
{
    TDateTime v = 0;
    if (!TryEncodeTime(hour, minute, second, msec, v))
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return v;
}

bool DecodeDate(TDateTime value, int &year, int &month, int &day)
{
    Parts p;
    if (!split(value, p)) {
        year = month = day = 0;
        return false;
    }
    year = p.date.year();
    month = p.date.month();
    day = p.date.day();
    return true;
}

bool DecodeTime(TDateTime value, int &hour, int &minute, int &second, int &msec)
{
    Parts p;
    // The time of a value is refused together with its date, even where the fraction alone would
    // be readable.
    if (!split(value, p)) {
        hour = minute = second = msec = 0;
        return false;
    }
    hour = static_cast<int>(p.msecs / 3600000);
    minute = static_cast<int>(p.msecs / 60000 % 60);
    second = static_cast<int>(p.msecs / 1000 % 60);
    msec = static_cast<int>(p.msecs % 1000);
    return true;
}

QDateTime DateTimeToQDateTime(TDateTime value)
{
    Parts p;
    if (!split(value, p))
        return {};
    const QTime time = QTime::fromMSecsSinceStartOfDay(static_cast<int>(p.msecs));
    QDateTime local(p.date, time);
    if (local.isValid())
        return local;
    // A wall-clock time skipped by a daylight-saving change has no local
    // QDateTime; keep the stored date and time rather than losing them.
    return QDateTime(p.date, time, Qt::UTC);
}

TDateTime QDateTimeToDateTime(const QDateTime &dt)
{
    // split refuses NaN, so an invalid date stays invalid when it is converted back.
    if (!dt.isValid())
        return std::nan("");
    return combine(dt.date(), dt.time().msecsSinceStartOfDay());
}

TDateTime Now() { return QDateTimeToDateTime(QDateTime::currentDateTime()); }

QString FormatDateTime(const QString &pattern, TDateTime value, const TFormatSettings &fs)
{
    Parts p;
    if (!split(value, p))
        return {};
    QString out;
    formatInto(out, pattern, p, fs, 0);
    return out;
}

QString DateToStr(TDateTime value, const TFormatSettings &fs)
{
    // Five d's make formatInto write the short date format as a nested pattern.
    return FormatDateTime(QStringLiteral("ddddd"), value, fs);
}

QString TimeToStr(TDateTime value, const TFormatSettings &fs)
{
    return FormatDateTime(QStringLiteral("tt"), value, fs);
}

QString DateTimeToStr(TDateTime value, const TFormatSettings &fs)
{
    return FormatDateTime(QStringLiteral("c"), value, fs);
}

bool ParseDateText(QStringView text, const TDateTimeTextGrammar &g, TDateTime &value)
{
    Scanner sc(text);
    int n[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    if (!sc.number(n[0], digits[0]) || !sc.character(g.DateSeparator) || !sc.number(n[1], digits[1]))
        return false;
    int count = 2;
    // A second separator may end the text, as in "5/6/", so a third number is read only when a
    // digit really follows.
    if (sc.character(g.DateSeparator)) {
        sc.blanks();
        if (sc.peekDigit()) {
            if (!sc.number(n[2], digits[2]))
                return false;
            count = 3;
            sc.character(g.DateSeparator);
        }
    }
    if (!sc.atEnd())
        return false;

    int year = g.CurrentYear;
    int month = 0;
    int day = 0;
    int k = 0;
    // Hands the numbers out in text order, k counting those used. With order "dmy", "14/3/24"
    // gives day 14, month 3 and the expanded year 24. With two numbers y is skipped without using
    // one, so "3/14" under "ymd" is month 3, day 14.
    for (QChar part : g.DateOrder) {
        if (count == 2 && part == u'y')
            continue;
        if (part == u'y')
            year = expandYear(n[k], digits[k], g.CurrentYear);
        else if (part == u'm')
            month = n[k];
        else
            day = n[k];
        ++k;
    }
    // Impossible dates such as month 13 or 30 February are refused here, and value is then left as
    // it was.
    return TryEncodeDate(year, month, day, value);
}

bool TryStrToDate(const QString &text, TDateTime &value, const TFormatSettings &fs)
{
    return ParseDateText(text, DateTimeTextGrammar(fs, QDate::currentDate().year()), value);
}

TDateTime StrToDate(const QString &text, const TFormatSettings &fs)
{
    TDateTime v = 0;
    if (!TryStrToDate(text, v, fs))
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
    return v;
}

bool ParseTimeText(QStringView text, const TDateTimeTextGrammar &g, TDateTime &value)
{
    Scanner sc(text);
    int base = scanAmPm(sc, g);
    int hour = 0, minute = 0, second = 0, msec = 0, digits = 0, msecDigits = 0;
    if (!sc.number(hour, digits))
        return false;
    if (sc.character(g.TimeSeparator)) {
        if (!sc.number(minute, digits))
            return false;
        if (sc.character(g.TimeSeparator)) {
            if (!sc.number(second, digits))
                return false;
            if (sc.character(g.DecimalSeparator) && !sc.number(msec, msecDigits))
                return false;
        }
    }
    // Looked for behind the time only when none stood before it, so in "AM 5 PM" the second
    // designator is left over and the text is refused.
    if (base < 0)
        base = scanAmPm(sc, g);
    if (base >= 0) {
        if (hour < 1 || hour > 12)
            return false;
        // The remainder makes 12 count as 0: 12 AM is hour 0, 12 PM is 12 and 1 PM is 13.
        hour = hour % 12 + base;
    }
    if (!sc.atEnd())
        return false;
    // Here the digits are whole milliseconds, so a four-digit entry such as ".1234" is above 999
    // and refused.
    if (!g.FractionOfSecond)
        return TryEncodeTime(hour, minute, second, msec, value);
    // The digits are a fraction of a second: ".5" is 500 ms, ".05" 50 ms.
    static constexpr double kScale[5] = {1, 10, 100, 1000, 10000};
    // Called for its range checks; the value it sets is replaced below.
    if (!TryEncodeTime(hour, minute, second, 0, value))
        return false;
    // The number of digits picks the divisor: ".25" is 25 / 100 of a second. Without a fraction
    // both are 0 and the divisor is 1, and since number() stops at four digits the index stays
    // within the table. The result is not rounded to milliseconds.
    value = (((hour * 60 + minute) * 60 + second) + msec / kScale[msecDigits]) / 86400.0;
    return true;
}

bool TryStrToTime(const QString &text, TDateTime &value, const TFormatSettings &fs)
{
    return ParseTimeText(text, DateTimeTextGrammar(fs, QDate::currentDate().year()), value);
}

TDateTime StrToTime(const QString &text, const TFormatSettings &fs)
{
    TDateTime v = 0;
    if (!TryStrToTime(text, v, fs))
        throw EConvertError(QStringLiteral("'%1' is not a valid time").arg(text));
    return v;
}

} // namespace brv
