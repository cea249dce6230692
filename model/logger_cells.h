#pragma once
// The cells of a logger export: how a line is cut into columns and how a
// date, a time and a value are read from a cell. The wizard's preview and the
// import share these, so that a cell marked as good in the preview is read
// the same way by the import.
#include "platform/dates.h"
#include "platform/format.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace brv {

/// The six orders in which a date cell may hold year, month and day; the
/// index is the value stored in presets.
constexpr int kDateSequenceCount = 6;
/// "Year Month Day", "Year Day Month", ... in list order.
QString DateSequenceText(int index);
/// The pattern of a sequence: "Y/M/D", "Y/D/M", "D/M/Y", "M/D/Y", "D/Y/M", "M/Y/D".
QString DateSequencePattern(int index);
/// The sequence that a short date pattern such as "dd.mm.yyyy" follows.
int DateSequenceOfPattern(const QString &shortDatePattern);

/// What a cell is read with: separators, the order of the date's parts, the
/// morning and afternoon designators and the year that two-digit years and
/// dates without a year refer to. A time's fraction is a fraction of a
/// second.
struct TLoggerCellGrammar : TDateTimeTextGrammar {
    TLoggerCellGrammar()
    {
        DateOrder = QStringLiteral("ymd");
        FractionOfSecond = true;
    }

    /// The grammar of a format: date order from its short date pattern, its
    /// separators and designators, and the given year (the clock's year in
    /// the program; tests pin it).
    static TLoggerCellGrammar FromFormat(const TFormatSettings &fs, int currentYear);
};

/// The year of today's date, as cells and typed dates refer to it.
int LoggerCurrentYear();

/// A date cell: two or three numbers of one to four digits between date
/// separators, blanks before each part and at the end, a separator may end
/// it. One- or two-digit years fall in the hundred years that begin 50 years
/// before CurrentYear; two numbers are day and month of CurrentYear. The
/// result is the day number (days since 30 December 1899).
bool ParseLoggerDate(QStringView cell, const TLoggerCellGrammar &g, TDateTime &day);
/// A time cell: hours[:minutes[:seconds[<decimal separator>fraction]]] with
/// an optional designator before or after. The fraction is a fraction of a
/// second (".5" is half a second), since loggers write sub-second samples so.
/// The result is the fraction of a day.
bool ParseLoggerTime(QStringView cell, const TLoggerCellGrammar &g, double &dayFraction);
/// A value cell: optional sign, digits with the decimal separator, optional
/// exponent; blanks around; no group separators, no NaN or infinities.
bool ParseLoggerNumber(QStringView cell, QChar decimalSeparator, double &value);

/// The pattern in which t=0's date is typed, filled in and shown by the
/// wizard: the user's short date pattern when it writes a date as day, month
/// and year numbers between date separators, else those three numbers in the
/// pattern's order ("d mmm yyyy" gives "d/mm/yyyy"), since only numbers can be
/// typed. '/' stands for the user's date separator.
QString LoggerT0DatePattern(const TFormatSettings &user);
/// t=0's date as the wizard fills it in: in LoggerT0DatePattern, and with
/// four-digit years where a short year would read back as another century.
/// The text always reads back (ParseLoggerDate with the user's grammar) as day.
QString LoggerT0DateText(TDateTime day, const TFormatSettings &user, int currentYear);
/// t=0's time as the wizard fills it in: in the user's long time format, or as
/// hours, minutes and seconds where that format writes a text that does not
/// read back as the same second. The text always reads back.
QString LoggerT0TimeText(double dayFraction, const TFormatSettings &user, int currentYear);

/// Day number plus time of day as one linear count of days (also before
/// 1899, where the stored date-time form counts the time backwards).
inline double LinearDateTime(TDateTime day, double dayFraction) { return day + dayFraction; }
/// The stored date-time form of a linear day count.
TDateTime LinearToDateTime(double linear);

/// The delimiters of a split, applied one after the other: TAB, ";", ",",
/// " ", then the user's own text as one whole string.
struct TLoggerDelimiters {
    bool Tab = true;
    bool Semicolon = false;
    bool Comma = false;
    bool Space = false;
    bool Others = false;
    QString OtherText;
    bool OneDel = true; // "Treat consecutive delimiters as one": empty tokens go

    bool operator==(const TLoggerDelimiters &) const = default;
};

/// Half-open ranges [begin, end) of a line's tokens.
struct TTokenSpan {
    qsizetype begin = 0;
    qsizetype end = 0;
};

/// The delimiters of a split as strings of the line's own character type,
/// in stage order; an unchecked delimiter is empty and cuts nothing.
template <typename Char> using TDelimiterSet = std::array<std::basic_string_view<Char>, 5>;

/// Cuts line into tokens at each checked delimiter in turn, every token at
/// every occurrence, empty pieces included; with dropEmpty the empty tokens
/// go. Stops once maxTokens tokens are found, so that a line of a million
/// delimiters costs no more than the columns asked for.
template <typename Char> void SplitLoggerLine(std::basic_string_view<Char> line, const TDelimiterSet<Char> &delimiters,
                                              bool dropEmpty, std::size_t maxTokens, std::vector<TTokenSpan> &tokens);

/// The delimiter set of the settings for UTF-16 text; storage holds the
/// strings the views point into.
TDelimiterSet<char16_t> DelimiterSet16(const TLoggerDelimiters &d, std::array<QString, 5> &storage);

/// Splits a UTF-16 line; the tokens as texts.
QStringList SplitLoggerText(QStringView line, const TLoggerDelimiters &d, std::size_t maxTokens = 1u << 20);

} // namespace brv
