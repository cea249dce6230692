#include "model/logger_cells.h"

#include <QCoreApplication>
#include <QDate>

#include <charconv>
#include <cmath>

namespace brv {

namespace {

struct SequenceInfo {
    const char *text;
    const char *pattern;
};

constexpr SequenceInfo kSequences[kDateSequenceCount] = {
    {QT_TRANSLATE_NOOP("TWizardDlg", "Year Month Day"), "Y/M/D"},
    {QT_TRANSLATE_NOOP("TWizardDlg", "Year Day Month"), "Y/D/M"},
    {QT_TRANSLATE_NOOP("TWizardDlg", "Day Month Year"), "D/M/Y"},
    {QT_TRANSLATE_NOOP("TWizardDlg", "Month Day Year"), "M/D/Y"},
    {QT_TRANSLATE_NOOP("TWizardDlg", "Day Year Month"), "D/Y/M"},
    {QT_TRANSLATE_NOOP("TWizardDlg", "Month Year Day"), "M/Y/D"},
};

// The letters y, m and d in the order a pattern first names them; a pattern
// that lacks one gets it appended, so that every order is complete.
QString orderOfPattern(const QString &pattern)
{
    QString order;
    for (QChar c : pattern) {
        const QChar l = c.toLower();
        if ((l == u'y' || l == u'm' || l == u'd') && !order.contains(l))
            order += l;
    }
    for (char16_t l : {u'd', u'm', u'y'})
        if (!order.contains(QChar(l)))
            order += QChar(l);
    return order;
}

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

class CellScanner {
public:
    explicit CellScanner(QStringView s) : m_s(s) {}

    void blanks()
    {
        while (m_pos < m_s.size() && isBlank(m_s[m_pos]))
            ++m_pos;
    }
    bool atEnd()
    {
        blanks();
        return m_pos == m_s.size();
    }
    bool peekDigit() const { return m_pos < m_s.size() && m_s[m_pos].isDigit() && m_s[m_pos].unicode() < 128; }
    // One to four decimal digits.
    bool number(int &value, int &digits)
    {
        blanks();
        value = 0;
        digits = 0;
        while (peekDigit()) {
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
        if (w.isEmpty() || m_s.size() - m_pos < w.size())
            return false;
        if (m_s.mid(m_pos, w.size()).compare(w, Qt::CaseInsensitive) != 0)
            return false;
        m_pos += w.size();
        return true;
    }

private:
    QStringView m_s;
    qsizetype m_pos = 0;
};

// 0 for a morning designator, 12 for an afternoon one, -1 for none.
int scanDesignator(CellScanner &sc, const TLoggerCellGrammar &g)
{
    if (sc.word(g.TimeAMString) || sc.word(QStringLiteral("AM")))
        return 0;
    if (sc.word(g.TimePMString) || sc.word(QStringLiteral("PM")))
        return 12;
    return -1;
}

int expandYear(int year, int digits, int currentYear)
{
    if (digits > 2)
        return year;
    const int windowStart = currentYear - 50;
    int y = year + windowStart / 100 * 100;
    if (y < windowStart)
        y += 100;
    return y;
}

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
    g.DateOrder = orderOfPattern(fs.ShortDateFormat);
    g.DateSeparator = fs.DateSeparator;
    g.TimeSeparator = fs.TimeSeparator;
    g.DecimalSeparator = fs.DecimalSeparator;
    g.TimeAMString = fs.TimeAMString;
    g.TimePMString = fs.TimePMString;
    g.CurrentYear = currentYear;
    return g;
}

int LoggerCurrentYear() { return QDate::currentDate().year(); }

bool ParseLoggerDate(QStringView cell, const TLoggerCellGrammar &g, TDateTime &day)
{
    CellScanner sc(cell);
    int n[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    if (!sc.number(n[0], digits[0]) || !sc.character(g.DateSeparator) || !sc.number(n[1], digits[1]))
        return false;
    int count = 2;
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
    int dayOfMonth = 0;
    int k = 0;
    for (QChar part : g.DateOrder) {
        if (count == 2 && part == u'y')
            continue;
        if (k >= count)
            break;
        if (part == u'y')
            year = expandYear(n[k], digits[k], g.CurrentYear);
        else if (part == u'm')
            month = n[k];
        else
            dayOfMonth = n[k];
        ++k;
    }
    return TryEncodeDate(year, month, dayOfMonth, day);
}

bool ParseLoggerTime(QStringView cell, const TLoggerCellGrammar &g, double &dayFraction)
{
    CellScanner sc(cell);
    int base = scanDesignator(sc, g);
    int hour = 0, minute = 0, second = 0, fraction = 0, digits = 0, fractionDigits = 0;
    if (!sc.number(hour, digits))
        return false;
    if (sc.character(g.TimeSeparator)) {
        if (!sc.number(minute, digits))
            return false;
        if (sc.character(g.TimeSeparator)) {
            if (!sc.number(second, digits))
                return false;
            if (sc.character(g.DecimalSeparator) && !sc.number(fraction, fractionDigits))
                return false;
        }
    }
    if (base < 0)
        base = scanDesignator(sc, g);
    if (base >= 0) {
        if (hour < 1 || hour > 12)
            return false;
        hour = hour % 12 + base;
    }
    if (!sc.atEnd() || hour > 23 || minute > 59 || second > 59)
        return false;
    static constexpr double kScale[5] = {1, 10, 100, 1000, 10000};
    const double seconds = (hour * 60 + minute) * 60 + second + fraction / kScale[fractionDigits];
    dayFraction = seconds / 86400.0;
    return true;
}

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
    qsizetype n = 0;
    qsizetype i = b;
    auto put = [&](char c) {
        if (n < qsizetype(sizeof buffer))
            buffer[n] = c;
        ++n;
    };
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
    if (mantissaDigits == 0)
        return false;
    if (i < e && (cell[i] == u'e' || cell[i] == u'E')) {
        put('e');
        ++i;
        if (i < e && (cell[i] == u'+' || cell[i] == u'-'))
            put(char(cell[i++].unicode()));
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

TDateTime LinearToDateTime(double linear)
{
    if (!(linear < 0))
        return linear;
    const double dayNumber = std::floor(linear);
    return dayNumber - (linear - dayNumber);
}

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

        bool cut(qsizetype b, qsizetype e, int stage)
        {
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
                const std::size_t found = line.substr(pos, e - pos).find(delim);
                if (found == std::basic_string_view<Char>::npos)
                    return cut(pos, e, stage + 1);
                const qsizetype at = pos + qsizetype(found);
                if (!cut(pos, at, stage + 1))
                    return false;
                pos = at + qsizetype(delim.size());
            }
        }
    };
    Cutter c{line, delimiters, dropEmpty, maxTokens, tokens};
    c.cut(0, qsizetype(line.size()), 0);
}

template void SplitLoggerLine<char>(std::basic_string_view<char>, const TDelimiterSet<char> &, bool, std::size_t,
                                    std::vector<TTokenSpan> &);
template void SplitLoggerLine<char16_t>(std::basic_string_view<char16_t>, const TDelimiterSet<char16_t> &, bool,
                                        std::size_t, std::vector<TTokenSpan> &);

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
    for (const TTokenSpan &s : spans)
        out.append(line.mid(s.begin, s.end - s.begin).toString());
    return out;
}

} // namespace brv
