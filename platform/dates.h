#pragma once
// Dates and times as stored in project files: a double counting days from
// 30 December 1899, the fraction being the time of day. Before that day the
// integer part is still the day and the absolute value of the fraction is the
// time: -1.25 is 29 December 1899, 06:00. There are no time zones: values are
// local wall-clock times.
#include "platform/format.h"

#include <QDateTime>
#include <QString>

namespace brv {

using TDateTime = double;

// Years 1 to 9999 are representable.
bool TryEncodeDate(int year, int month, int day, TDateTime &value);
TDateTime EncodeDate(int year, int month, int day); // throws EConvertError
bool TryEncodeTime(int hour, int minute, int second, int msec, TDateTime &value);
TDateTime EncodeTime(int hour, int minute, int second, int msec); // throws EConvertError

// Return false, and set every part to 0, for NaN and for values outside
// years 1 to 9999. The time is rounded to the nearest millisecond.
bool DecodeDate(TDateTime value, int &year, int &month, int &day);
bool DecodeTime(TDateTime value, int &hour, int &minute, int &second, int &msec);

// An invalid QDateTime for values DecodeDate refuses; NaN for an invalid
// QDateTime. The QDateTime is local time; only a wall-clock time that a
// daylight-saving change skips comes back as UTC, so that date() and time()
// always give the stored values. The other way, date() and time() are taken
// as they stand, without converting between time zones.
QDateTime DateTimeToQDateTime(TDateTime value);
TDateTime QDateTimeToDateTime(const QDateTime &dt);

TDateTime Now();

// Pattern letters (any case): d dd (day), ddd dddd (day names), ddddd (short
// date), dddddd (long date), m mm (month; minutes right after an hour), mmm
// mmmm (month names), yy yyyy, h hh (12-hour when an am/pm part follows), n nn,
// s ss, z zzz, t (short time), tt (long time), c (short date and, unless
// midnight, long time), am/pm, a/p, ampm (the settings' texts), '/' and ':'
// (the settings' separators), quoted literals. A value DecodeDate refuses gives
// an empty text.
QString FormatDateTime(const QString &pattern, TDateTime value,
                       const TFormatSettings &fs = DefaultFormatSettings());
QString DateToStr(TDateTime value, const TFormatSettings &fs = DefaultFormatSettings());
QString TimeToStr(TDateTime value, const TFormatSettings &fs = DefaultFormatSettings()); // long time
QString DateTimeToStr(TDateTime value, const TFormatSettings &fs = DefaultFormatSettings());

// The grammar of date and time texts with its choices spelled out, for
// readers whose choices are not the settings' own (a logger's cells: their
// own date order, a fixed year, fractions of a second).
struct TDateTimeTextGrammar {
    QString DateOrder = QStringLiteral("mdy"); // y, m and d in text order
    QChar DateSeparator = u'/';
    QChar TimeSeparator = u':';
    QChar DecimalSeparator = u'.';
    QString TimeAMString = QStringLiteral("AM");
    QString TimePMString = QStringLiteral("PM");
    int CurrentYear = 2000;        // of short years and dates without a year
    bool FractionOfSecond = false; // ".5" is half a second, not 5 ms
};

// The grammar of a format's separators, short date pattern and designators.
TDateTimeTextGrammar DateTimeTextGrammar(const TFormatSettings &fs, int currentYear, bool fractionOfSecond = false);
// The order of year, month and day in a date pattern, as "dmy" and so on.
QString DateOrderOfPattern(const QString &pattern);
// The readers of TryStrToDate and TryStrToTime with a grammar of their own.
bool ParseDateText(QStringView text, const TDateTimeTextGrammar &g, TDateTime &value);
bool ParseTimeText(QStringView text, const TDateTimeTextGrammar &g, TDateTime &value);

// Typed dates: two or three numbers of one to four digits joined by the date
// separator, in the order of the short date pattern; blanks may stand around
// every part and a separator may end the text. One- or two-digit years fall
// in the hundred years that begin 50 years before the current year; with only
// two numbers (day and month) the year is the current one.
bool TryStrToDate(const QString &text, TDateTime &value, const TFormatSettings &fs = DefaultFormatSettings());
TDateTime StrToDate(const QString &text, const TFormatSettings &fs = DefaultFormatSettings());

// Typed times: hours[:minutes[:seconds[<decimal separator>milliseconds]]], the
// milliseconds as written (".5" is 5 ms), and an optional AM/PM designator (the
// settings' texts or "AM"/"PM", any case) before or after; with it the hours
// are 1 to 12.
bool TryStrToTime(const QString &text, TDateTime &value, const TFormatSettings &fs = DefaultFormatSettings());
TDateTime StrToTime(const QString &text, const TFormatSettings &fs = DefaultFormatSettings());

} // namespace brv
