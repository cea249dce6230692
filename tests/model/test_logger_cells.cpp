/*
 * Checks how the text cells of a data logger file become dates, times of day and numbers, and how
 * a line is cut into cells. Most tests walk a table of inputs, in which a marker or flag in the
 * expected columns says that the cell must be refused. Dates and times are read through a grammar
 * built from format settings and a fixed current year, so results do not depend on the day of the
 * run. One test goes the other way, writing a start date and time as text and reading them back
 * with the same grammar.
 */
#include "model/logger_cells.h"

#include <gtest/gtest.h>

#include <cmath>

namespace brv {
namespace {

// Builds the grammar for one order of day, month and year. The pinned year fills in a missing year
// and places two-digit ones: with 2024, 74 becomes 1974 and 73 becomes 2073.
TLoggerCellGrammar grammar(int sequence, QChar dateSep, QChar decimal = u'.')
{
    TFormatSettings fs;
    fs.ShortDateFormat = DateSequencePattern(sequence);
    fs.DateSeparator = dateSep;
    fs.DecimalSeparator = decimal;
    return TLoggerCellGrammar::FromFormat(fs, 2024); // the clock pinned to 2024
}

// The numbers in a cell are assigned by the sequence, so the same text can mean different days.
// The expected date is given by its parts, not in the order of the cell.
struct DateCase {
    const char *cell;
    int sequence;
    char16_t separator;
    int year, month, day; // 0: does not parse
};

TEST(LoggerCells, DateGrammar)
{
    const DateCase cases[] = {
        {"2021/13/05", 1, u'/', 2021, 5, 13}, // Year Day Month
        {"5/3", 2, u'/', 2024, 3, 5},         // no year: the current one
        {"3/5", 3, u'/', 2024, 3, 5},         // Month Day
        {"74/1/2", 0, u'/', 1974, 1, 2},      // 50 years back ...
        {"73/1/2", 0, u'/', 2073, 1, 2},      // ... to 49 ahead
        {"5/74/2", 4, u'/', 1974, 2, 5},      // Day Year Month
        {"2/1974/5", 5, u'/', 1974, 2, 5},    // Month Year Day
        {" 2021 / 5 / 13 /  ", 0, u'/', 2021, 5, 13},
        {"13.05.2021", 2, u'.', 2021, 5, 13},
        {"2021-05-13", 0, u'-', 2021, 5, 13},
        {"0099/1/1", 0, u'/', 99, 1, 1}, // four digits stand as written
        {"2021/05/13x", 0, u'/', 0, 0, 0},
        {"2021/02/30", 0, u'/', 0, 0, 0},
        {"12021/1/1", 0, u'/', 0, 0, 0}, // five digits
        {"2021", 0, u'/', 0, 0, 0},
        {"2021/05/13", 0, u'.', 0, 0, 0}, // another separator
        {"", 0, u'/', 0, 0, 0},
    };
    for (const DateCase &c : cases) {
        TDateTime day = -1;
        const bool ok = ParseLoggerDate(QString::fromLatin1(c.cell), grammar(c.sequence, c.separator), day);
        SCOPED_TRACE(c.cell);
        // An ASSERT leaves the whole test function, so the rows after the first mismatch are not
        // tried. The trace names the cell.
        ASSERT_EQ(ok, c.year != 0);
        if (ok) {
            EXPECT_EQ(day, EncodeDate(c.year, c.month, c.day));
        }
    }
}

struct TimeCase {
    const char *cell;
    char16_t decimal;
    double seconds; // < 0: does not parse
};

TEST(LoggerCells, TimeGrammar)
{
    // With AM or PM the hour must lie between 1 and 12: 12:30 AM is 1800 seconds after midnight,
    // while 0:30 AM and 13:00 pm are refused. Without a marker 0 to 23 is allowed, so 24:00 fails.
    const TimeCase cases[] = {
        {"12:30 PM", u'.', 12 * 3600 + 1800},
        {"12:30 AM", u'.', 1800},
        {"0:30 AM", u'.', -1},
        {"13:00 pm", u'.', -1},
        {"pm 1:05", u'.', 13 * 3600 + 300},
        {"7", u'.', 7 * 3600},
        {"23:59:59", u'.', 86399},
        {"24:00", u'.', -1},
        {"23:60", u'.', -1},
        {"12:00:60", u'.', -1},
        // A fraction is a fraction of a second, as loggers write it.
        {"12:00:00.5", u'.', 43200.5},
        {"12:00:00.05", u'.', 43200.05},
        {"12:00:00.500", u'.', 43200.5},
        {"12:00:00.5000", u'.', 43200.5},
        {"12:00:00.12345", u'.', -1}, // five digits
        {"12:00:00,25", u',', 43200.25},
        {"12:00:00,25", u'.', -1},
        {" 8 : 15 : 30  ", u'.', 8 * 3600 + 15 * 60 + 30},
        {"8:15x", u'.', -1},
        {"", u'.', -1},
    };
    for (const TimeCase &c : cases) {
        double t = -1;
        const bool ok = ParseLoggerTime(QString::fromLatin1(c.cell), grammar(0, u'/', c.decimal), t);
        SCOPED_TRACE(c.cell);
        ASSERT_EQ(ok, c.seconds >= 0);
        if (ok) {
            // The parser returns a fraction of a day; times 86400 it gives seconds, so noon is 0.5
            // and 43200.
            EXPECT_NEAR(t * 86400, c.seconds, 1e-9);
        }
    }
}

// Dropping the fraction would give the first two samples the same time.
TEST(LoggerCells, SubSecondSamplesStayInOrder)
{
    const TLoggerCellGrammar g = grammar(0, u'/');
    double a = 0, b = 0, c = 0;
    ASSERT_TRUE(ParseLoggerTime(u"12:00:00.5", g, a));
    ASSERT_TRUE(ParseLoggerTime(u"12:00:00.75", g, b));
    ASSERT_TRUE(ParseLoggerTime(u"12:00:01.0", g, c));
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
}

// No thousands separators, no words and no hexadecimal. A value too large for a double is refused,
// whereas one too small is accepted as 0.
TEST(LoggerCells, NumberGrammar)
{
    struct Case {
        const char *cell;
        char16_t decimal;
        bool ok;
        double value;
    } cases[] = {
        {"1.5", u'.', true, 1.5},    {"-2,25", u',', true, -2.25}, {" +4.0E-2 ", u'.', true, 0.04},
        {"1e3", u'.', true, 1000},   {"5.", u'.', true, 5},        {".5", u'.', true, 0.5},
        {"1,000.5", u'.', false, 0}, {"1.5", u',', false, 0},      {"nan", u'.', false, 0},
        {"inf", u'.', false, 0},     {"0x10", u'.', false, 0},     {"", u'.', false, 0},
        {".", u'.', false, 0},       {"1e", u'.', false, 0},       {"1e400", u'.', false, 0},
        {"1e-400", u'.', true, 0},
    };
    for (const Case &c : cases) {
        double v = -99;
        SCOPED_TRACE(c.cell);
        ASSERT_EQ(ParseLoggerNumber(QString::fromLatin1(c.cell), c.decimal, v), c.ok);
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.value);
        }
    }
}

TEST(LoggerCells, SequencesFollowTheShortDatePattern)
{
    // Only the order of the letters counts, not their case, number or separator. The index is the
    // one grammar() takes: 0 is year, month, day and 5 is month, year, day.
    const std::pair<const char *, int> cases[] = {{"yyyy/mm/dd", 0}, {"yyyy/dd/mm", 1}, {"dd.mm.yyyy", 2},
                                                  {"dd/yyyy/mm", 4}, {"mm/dd/yyyy", 3}, {"MM/yyyy/dd", 5},
                                                  {"YYYY-MM-DD", 0}};
    for (const auto &[pattern, index] : cases)
        EXPECT_EQ(DateSequenceOfPattern(QString::fromLatin1(pattern)), index) << pattern;
    EXPECT_EQ(DateSequenceText(1), QStringLiteral("Year Day Month"));
    EXPECT_EQ(DateSequencePattern(4), QStringLiteral("D/Y/M"));
}

TEST(LoggerCells, TheTZeroTheWizardFillsInReadsBack)
{
    // The formats of locales whose short date has a month name, a two-digit
    // year or none of the usual separators, and whose long time has words.
    struct Case {
        const char *locale;
        const char *shortDate, *longTime; // our pattern letters; nullptr: the locale's
        const char *pattern;              // shown as "Format :"
        const char *date, *time;          // 24 Dec 2026 13:45:30, and 1 Feb 1960
        const char *oldDate;
    };
    const Case cases[] = {
        {"C", nullptr, nullptr, "d/mm/yyyy", "24/12/2026", "13:45:30", "1/02/1960"},
        {"de_DE", nullptr, nullptr, "dd/mm/yy", "24.12.26", "13:45:30", "01.02.1960"},
        {"en_US", nullptr, nullptr, "m/d/yy", "12/24/26", "1:45:30 PM", "2/1/1960"},
        {"C", "dd mmmm yyyy", nullptr, "dd/mm/yyyy", "24/12/2026", "13:45:30", "01/02/1960"},
        {"C", "yyyy\"年\"m\"月\"d\"日\"", "h\" h \"nn", "yyyy/m/d", "2026/12/24", "13:45:30", "1960/2/1"},
    };
    for (const Case &c : cases) {
        TFormatSettings fs{QLocale(QString::fromLatin1(c.locale))};
        if (c.shortDate)
            fs.ShortDateFormat = QString::fromUtf8(c.shortDate);
        if (c.longTime)
            fs.LongTimeFormat = QString::fromUtf8(c.longTime);
        SCOPED_TRACE(fs.ShortDateFormat.toStdString() + " " + fs.LongTimeFormat.toStdString());
        // The year must be the one given to the text functions below, because both sides use it to
        // decide which century a two-digit year belongs to.
        const TLoggerCellGrammar g = TLoggerCellGrammar::FromFormat(fs, 2026);
        // Month names and words in the locale's pattern give way to digits and a separator that
        // can be read back: "dd mmmm yyyy" turns into "dd/mm/yyyy". The order of the parts is
        // kept.
        EXPECT_EQ(LoggerT0DatePattern(fs).toStdString(), c.pattern);
        // Seen from 2026, two-digit years cover 1976 to 2075. The year 1960 lies outside, so it is
        // written in full even where the pattern has two digits; as 60 it would read back as 2060.
        const TDateTime christmas = EncodeDate(2026, 12, 24), old = EncodeDate(1960, 2, 1);
        // The 250 milliseconds do not appear in the text, so the value read back below is the
        // whole second.
        const double afternoon = EncodeTime(13, 45, 30, 250);
        for (const auto &[day, text] : {std::pair{christmas, c.date}, std::pair{old, c.oldDate}}) {
            const QString written = LoggerT0DateText(day, fs, 2026);
            EXPECT_EQ(written.toStdString(), text);
            TDateTime back = 0;
            EXPECT_TRUE(ParseLoggerDate(written, g, back) && back == day) << written.toStdString();
        }
        const QString time = LoggerT0TimeText(afternoon, fs, 2026);
        EXPECT_EQ(time.toStdString(), c.time);
        double back = 0;
        EXPECT_TRUE(ParseLoggerTime(time, g, back)) << time.toStdString();
        EXPECT_NEAR(back * 86400, 13 * 3600 + 45 * 60 + 30, 1e-6);
    }
}

struct SplitCase {
    const char *line;
    TLoggerDelimiters d;
    QStringList tokens;
};

// A null other switches the Other delimiter off; an empty string switches it on with nothing to
// cut at. The two are separate cases in the table.
TLoggerDelimiters delims(bool tab, bool semi, bool comma, bool space, const char *other, bool oneDel)
{
    TLoggerDelimiters d;
    d.Tab = tab;
    d.Semicolon = semi;
    d.Comma = comma;
    d.Space = space;
    d.Others = other != nullptr;
    d.OtherText = other ? QString::fromLatin1(other) : QString();
    d.OneDel = oneDel;
    return d;
}

TEST(LoggerCells, Splitting)
{
    // Without OneDel each delimiter ends a cell, so neighbours enclose an empty one. With OneDel
    // empty cells vanish, and an empty line gives no cells at all instead of one empty cell. Other
    // text cuts as a whole: "||" leaves a single bar alone.
    const SplitCase cases[] = {
        {"a;;b", delims(false, true, false, false, nullptr, false), {"a", "", "b"}},
        {"a;;b", delims(false, true, false, false, nullptr, true), {"a", "b"}},
        {"a|b||c", delims(false, false, false, false, "||", false), {"a|b", "c"}},
        {"a\t b  c", delims(true, false, false, true, nullptr, true), {"a", "b", "c"}},
        {"a\t b", delims(true, false, false, true, nullptr, false), {"a", "", "b"}},
        {"a;b,c", delims(false, true, true, false, nullptr, false), {"a", "b", "c"}},
        {"a;b", delims(false, false, false, false, "", false), {"a;b"}}, // an empty Other text cuts nothing
        {";a;", delims(false, true, false, false, nullptr, false), {"", "a", ""}},
        {"", delims(true, false, false, false, nullptr, false), {""}},
        {"", delims(true, false, false, false, nullptr, true), {}},
        // Other is applied after the others, on their pieces.
        {"x;|y", delims(false, true, false, false, ";|", false), {"x", "|y"}},
    };
    for (const SplitCase &c : cases)
        EXPECT_EQ(SplitLoggerText(QString::fromLatin1(c.line), c.d), c.tokens) << c.line;
}

TEST(LoggerCells, SplittingStopsAtTheColumnsAskedFor)
{
    // A million delimiters make it costly to cut the whole line when only three columns are
    // wanted.
    const QString line = QString(u';').repeated(1000000) + QStringLiteral("end");
    const QStringList first = SplitLoggerText(line, delims(false, true, false, false, nullptr, false), 3);
    EXPECT_EQ(first, (QStringList{"", "", ""}));
    // With OneDel the empty pieces do not count towards the limit, so the search goes past all the
    // delimiters to the one real cell.
    EXPECT_EQ(SplitLoggerText(line, delims(false, true, false, false, nullptr, true), 3), QStringList{"end"});
}

TEST(LoggerCells, DatesBefore1900KeepTheirTimeOfDay)
{
    // 29 December 1899, 06:00 is stored as -1.25.
    EXPECT_EQ(LinearToDateTime(-1 + 0.25), -1.25);
    EXPECT_EQ(LinearToDateTime(45000.5), 45000.5);
}

} // namespace
} // namespace brv
