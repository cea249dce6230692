/*
 * Reads the date, time and number cells of logger files, writes the start date and time as text,
 * and cuts lines into tokens. Dates and times share one grammar built from the user's format
 * settings; the writing functions read their own text back through the same parsers and switch to
 * a fuller form when the value does not survive. Lines are cut by one template for bytes and
 * UTF-16, which yields positions in the line rather than copies.
 */
#include "model/logger_cells.h"

#include <QCoreApplication>
#include <QDate>
#include <QRegularExpression>

#include <charconv>
#include <cmath>

namespace brv {

namespace {

struct SequenceInfo {
    const char *text;
    const char *pattern;
};

// The row number is the sequence index that DateSequenceOfPattern() returns, so the order here and
// the numbers there must change together. The texts are only marked for translation;
// DateSequenceText() translates them at each call.
constexpr SequenceInfo kSequences[kDateSequenceCount] = {
    {QT_TRANSLATE_NOOP("TWizardDlg", "Year Month Day"), "Y/M/D"},
    {QT_TRANSLATE_NOOP("TWizardDlg", "Year Day Month"), "Y/D/M"},
    {QT_TRANSLATE_NOOP("TWizardDlg", "Day Month Year"), "D/M/Y"},
    {QT_TRANSLATE_NOOP("TWizardDlg", "Month Day Year"), "M/D/Y"},
    {QT_TRANSLATE_NOOP("TWizardDlg", "Day Year Month"), "D/Y/M"},
    {QT_TRANSLATE_NOOP("TWizardDlg", "Month Year Day"), "M/Y/D"},
};

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

// Digits of other scripts are refused, which also keeps the narrowing to char in
// ParseLoggerNumber() free of loss.
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

QString DateSequenceText(int index)
{
    if (index < 0 || index >= kDateSequenceCount)
        return {};
    return QCoreApplication::translate("TWizardDlg", kSequences[index].text);
}

QString DateSequencePattern(int index)
{
    if (index < 0 || index >= kDateSequenceCount)
        return {};
    return QString::fromLatin1(kSequences[index].pattern);
}

// Only the first and last letters decide, as they fix the order of three parts: "dd/mm/yyyy"
// starts with d and ends with y, which gives 2, Day Month Year. A pattern that starts with
// anything but y or d is treated as month first.
int DateSequenceOfPattern(const QString &shortDatePattern)
{
    const QString p = shortDatePattern.toLower();
    const bool startsY = p.startsWith(u'y');
    const bool startsD = p.startsWith(u'd');
    const bool endsY = p.endsWith(u'y');
    const bool endsD = p.endsWith(u'd');
    if (startsY)
        return endsD ? 0 : 1;
    if (startsD)
        return endsY ? 2 : 4;
    return endsY ? 3 : 5;
}

TLoggerCellGrammar TLoggerCellGrammar::FromFormat(const TFormatSettings &fs, int currentYear)
{
    TLoggerCellGrammar g;
    // Only the base part is assigned; whatever the logger grammar adds keeps its defaults.
    static_cast<TDateTimeTextGrammar &>(g) = DateTimeTextGrammar(fs, currentYear, true);
    return g;
}

int LoggerCurrentYear() { return QDate::currentDate().year(); }

namespace {

// The runs of "d", "m" and "y" in a date pattern, when it holds nothing but
// one run of each (day and month of one or two letters), the '/' that stands
// for the date separator and blanks.
struct DateRuns {
    // The length of the first run of each letter; 0 means that none was seen yet.
    int day = 0, month = 0, year = 0;
    bool numeric = true;
};

DateRuns dateRuns(const QString &pattern)
{
    DateRuns r;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i].toLower();
        qsizetype n = 1;
        // A run ignores case, and separators are gathered in runs too. "dd/mm/yyyy" gives day 2,
        // month 2 and year 4.
        while (i + n < pattern.size() && pattern[i + n].toLower() == c)
            ++n;
        int *run = c == u'd' ? &r.day : c == u'm' ? &r.month : c == u'y' ? &r.year : nullptr;
        if (run) {
            if (*run == 0)
                *run = int(n);
            else
                r.numeric = false; // a second run: a day name after the day
        } else if (c != u'/' && c != u' ') {
            r.numeric = false; // words, quoted texts, other separators
        }
        i += n;
    }
    // Three or more letters for day or month stand for names, so "d/mmm/yyyy" is not numeric. The
    // year only has to be there.
    r.numeric = r.numeric && r.day >= 1 && r.day <= 2 && r.month >= 1 && r.month <= 2 && r.year >= 1;
    return r;
}

} // namespace

// Gives a date pattern of numbers only. A numeric user pattern is kept as it is; otherwise the
// parts are rebuilt in the user's order, with one digit only where the user had a single letter.
// In day, month, year order, "d mmm yyyy" becomes "d/mm/yyyy".
QString LoggerT0DatePattern(const TFormatSettings &user)
{
    const DateRuns r = dateRuns(user.ShortDateFormat);
    if (r.numeric)
        return user.ShortDateFormat;
    QStringList parts;
    for (const QChar c : DateOrderOfPattern(user.ShortDateFormat)) {
        if (c == u'd')
            parts << (r.day == 1 ? QStringLiteral("d") : QStringLiteral("dd"));
        else if (c == u'm')
            parts << (r.month == 1 ? QStringLiteral("m") : QStringLiteral("mm"));
        else
            parts << QStringLiteral("yyyy");
    }
    return parts.join(u'/');
}

QString LoggerT0DateText(TDateTime day, const TFormatSettings &user, int currentYear)
{
    const TLoggerCellGrammar g = TLoggerCellGrammar::FromFormat(user, currentYear);
    const QString pattern = LoggerT0DatePattern(user);
    const QString text = FormatDateTime(pattern, day, user);
    TDateTime back = 0;
    // The text is accepted only if it reads back as exactly the same day, so what is shown in the
    // dialog cannot silently turn into another date.
    if (ParseLoggerDate(text, g, back) && back == day)
        return text;
    // A two-digit year that falls outside the hundred years read back.
    QString longYears = pattern;
    longYears.replace(QRegularExpression(QStringLiteral("[yY]+")), QStringLiteral("yyyy"));
    return FormatDateTime(longYears, day, user);
}

QString LoggerT0TimeText(double dayFraction, const TFormatSettings &user, int currentYear)
{
    const TLoggerCellGrammar g = TLoggerCellGrammar::FromFormat(user, currentYear);
    int h = 0, m = 0, sec = 0, ms = 0;
    DecodeTime(dayFraction, h, m, sec, ms);
    TDateTime wholeSecond = 0;
    // The text is compared with the time cut to whole seconds, because milliseconds are not
    // expected to survive in it.
    TryEncodeTime(h, m, sec, 0, wholeSecond);
    const QString text = TimeToStr(dayFraction, user);
    double back = 0;
    // The difference is in days, and 86400000 milliseconds make a day, so half a millisecond of
    // rounding is allowed. A user format without seconds writes 14:05:30 as "14:05", which reads
    // back 30 seconds off and leads to the long form below.
    if (ParseLoggerTime(text, g, back) && std::fabs(back - wholeSecond) * 86400000.0 < 0.5)
        return text;
    return FormatDateTime(QStringLiteral("hh:nn:ss"), dayFraction, user);
}

bool ParseLoggerDate(QStringView cell, const TLoggerCellGrammar &g, TDateTime &day)
{
    return ParseDateText(cell, g, day);
}

bool ParseLoggerTime(QStringView cell, const TLoggerCellGrammar &g, double &dayFraction)
{
    return ParseTimeText(cell, g, dayFraction);
}

// The whole cell apart from outer blanks must be a number. With a decimal comma, "-1,5e3" is put
// into the buffer as "-1.5e3" and gives -1500.
bool ParseLoggerNumber(QStringView cell, QChar decimalSeparator, double &value)
{
    qsizetype b = 0, e = cell.size();
    while (b < e && isBlank(cell[b]))
        ++b;
    while (e > b && isBlank(cell[e - 1]))
        --e;
    // The grammar is checked here and the digits handed to from_chars, which
    // does the rounding right; texts that need more care (very long ones,
    // overflow and underflow) go to the general reader, which reads alike.
    char buffer[128];
    // Counts every character, also those that no longer fit, so the test further down can tell
    // that the buffer holds only part of the number.
    qsizetype n = 0;
    qsizetype i = b;
    auto put = [&](char c) {
        if (n < qsizetype(sizeof buffer))
            buffer[n] = c;
        ++n;
    };
    // A leading plus is dropped because from_chars does not accept one; in the exponent it does.
    if (i < e && (cell[i] == u'+' || cell[i] == u'-')) {
        if (cell[i] == u'-')
            put('-');
        ++i;
    }
    int mantissaDigits = 0;
    while (i < e && isAsciiDigit(cell[i])) {
        put(char(cell[i++].unicode()));
        ++mantissaDigits;
    }
    if (i < e && cell[i] == decimalSeparator) {
        put('.');
        ++i;
        while (i < e && isAsciiDigit(cell[i])) {
            put(char(cell[i++].unicode()));
            ++mantissaDigits;
        }
    }
    // One digit on either side of the separator is enough: "5." and ".5" pass, a lone sign or
    // separator does not.
    if (mantissaDigits == 0)
        return false;
    if (i < e && (cell[i] == u'e' || cell[i] == u'E')) {
        put('e');
        ++i;
        if (i < e && (cell[i] == u'+' || cell[i] == u'-'))
            put(char(cell[i++].unicode()));
        // An exponent without digits makes the whole cell invalid, where from_chars alone would
        // read "1e" as 1 and stop.
        if (i >= e || !isAsciiDigit(cell[i]))
            return false;
        while (i < e && isAsciiDigit(cell[i]))
            put(char(cell[i++].unicode()));
    }
    if (i != e)
        return false;
    if (n <= qsizetype(sizeof buffer)) {
        double v = 0;
        const auto res = std::from_chars(buffer, buffer + n, v);
        if (res.ec == std::errc() && res.ptr == buffer + n) {
            value = v;
            return true;
        }
    }
    TFormatSettings fs;
    fs.DecimalSeparator = decimalSeparator;
    return TryStrToFloat(cell.mid(b, e - b).toString(), value, fs);
}

// Turns a day count that runs evenly through zero into a TDateTime, whose fraction counts forward
// from midnight even when the day is negative. -1.25 lies in day -2 at three quarters of the day,
// so the result is -2.75. Zero, positive values and NaN are returned as they are.
TDateTime LinearToDateTime(double linear)
{
    if (!(linear < 0))
        return linear;
    const double dayNumber = std::floor(linear);
    return dayNumber - (linear - dayNumber);
}

// Cuts the line by the first delimiter, each piece by the second and so on: with semicolon and
// comma, "a;b,c" gives a, b and c. Without dropEmpty, "a;;b" has an empty token in the middle and
// an empty line gives one empty token. Text after the last wanted token is ignored.
template <typename Char> void SplitLoggerLine(std::basic_string_view<Char> line, const TDelimiterSet<Char> &delimiters,
                                              bool dropEmpty, std::size_t maxTokens, std::vector<TTokenSpan> &tokens)
{
    tokens.clear();
    if (maxTokens == 0)
        return;
    // Depth first through the stages: the tokens come out in line order, so
    // the cut can stop as soon as enough are found.
    struct Cutter {
        std::basic_string_view<Char> line;
        const TDelimiterSet<Char> &d;
        bool drop;
        std::size_t max;
        std::vector<TTokenSpan> &out;

        // Cuts the piece from b up to but not including e, starting at the given stage. False
        // means that max tokens are reached, and every level above stops as well.
        bool cut(qsizetype b, qsizetype e, int stage)
        {
            // Unused delimiters must be skipped: an empty text is found at every position, and the
            // loop below would never move on.
            while (stage < 5 && d[stage].empty())
                ++stage;
            if (stage == 5) {
                if (drop && b == e)
                    return true;
                out.push_back({b, e});
                return out.size() < max;
            }
            const std::basic_string_view<Char> delim = d[stage];
            qsizetype pos = b;
            for (;;) {
                // The search is confined to the current piece, so a delimiter reaching past e is
                // not found. The position counts from pos, which is added back below.
                const std::size_t found = line.substr(pos, e - pos).find(delim);
                if (found == std::basic_string_view<Char>::npos)
                    return cut(pos, e, stage + 1);
                const qsizetype at = pos + qsizetype(found);
                if (!cut(pos, at, stage + 1))
                    return false;
                pos = at + qsizetype(delim.size());
                // The empty pieces between repeated delimiters would all be
                // dropped: a run of a million of them costs one scan.
                if (drop && delim.size() == 1) {
                    while (pos < e && line[std::size_t(pos)] == delim[0])
                        ++pos;
                } else if (drop) {
                    // The length is checked first so that the comparison stays within this piece.
                    while (e - pos >= qsizetype(delim.size()) && line.substr(pos, delim.size()) == delim)
                        pos += qsizetype(delim.size());
                }
            }
        }
    };
    Cutter c{line, delimiters, dropEmpty, maxTokens, tokens};
    c.cut(0, qsizetype(line.size()), 0);
}

// The template's body is in this source file, so other sources can use only the character types
// instantiated here.
template void SplitLoggerLine<char>(std::basic_string_view<char>, const TDelimiterSet<char> &, bool, std::size_t,
                                    std::vector<TTokenSpan> &);
template void SplitLoggerLine<char16_t>(std::basic_string_view<char16_t>, const TDelimiterSet<char16_t> &, bool,
                                        std::size_t, std::vector<TTokenSpan> &);

// The returned views point into storage, which must outlive the set and stay unchanged while it is
// used. The order of the entries is the order of the cutting stages. OtherText is one delimiter as
// a whole: "ab" cuts at "ab", not at each a or b.
TDelimiterSet<char16_t> DelimiterSet16(const TLoggerDelimiters &d, std::array<QString, 5> &storage)
{
    storage = {d.Tab ? QStringLiteral("\t") : QString(), d.Semicolon ? QStringLiteral(";") : QString(),
               d.Comma ? QStringLiteral(",") : QString(), d.Space ? QStringLiteral(" ") : QString(),
               d.Others ? d.OtherText : QString()};
    TDelimiterSet<char16_t> set;
    for (std::size_t i = 0; i < set.size(); ++i)
        set[i] = std::u16string_view(reinterpret_cast<const char16_t *>(storage[i].utf16()), storage[i].size());
    return set;
}

QStringList SplitLoggerText(QStringView line, const TLoggerDelimiters &d, std::size_t maxTokens)
{
    std::array<QString, 5> storage;
    const TDelimiterSet<char16_t> set = DelimiterSet16(d, storage);
    std::vector<TTokenSpan> spans;
    SplitLoggerLine<char16_t>(std::u16string_view(line.utf16(), line.size()), set, d.OneDel, maxTokens, spans);
    QStringList out;
    out.reserve(qsizetype(spans.size()));
    // The spans are positions in line, so each token is copied out only here.
    for (const TTokenSpan &s : spans)
        out.append(line.mid(s.begin, s.end - s.begin).toString());
    return out;
}

} // namespace brv
