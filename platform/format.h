#pragma once
// Number formatting and parsing with the conventions our stored texts, reports
// and dialogs were designed around: "%g" writes up to 15 significant digits with
// exponents like "1E-5", FormatFloat masks such as "0.00E-0" or "#,##0.0", and
// decimal rounding that goes half away from zero on the 18-digit expansion.
#include "platform/brivanto_error.h"

#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>

namespace brv {

// A text that cannot be converted, or a format string that does not fit its
// arguments. The message is meant to be shown to the user as it is.
class EConvertError : public EBrivantoError
{
public:
    explicit EConvertError(const QString &message);
    QString text() const { return QString::fromUtf8(what()); }
};

// Separators and date/time patterns. Date/time patterns use the letters of
// FormatDateTime below ("dd/mm/yyyy", "hh:nn:ss"); '/' and ':' inside them stand
// for DateSeparator and TimeSeparator.
struct TFormatSettings
{
    QChar DecimalSeparator = u'.';
    QChar ThousandSeparator = u',';
    QChar DateSeparator = u'/';
    QChar TimeSeparator = u':';
    QString ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString LongDateFormat = QStringLiteral("dd mmmm yyyy");
    QString ShortTimeFormat = QStringLiteral("hh:nn");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");
    QString TimeAMString = QStringLiteral("AM");
    QString TimePMString = QStringLiteral("PM");
    QStringList ShortMonthNames; // 12 entries, January first
    QStringList LongMonthNames;
    QStringList ShortDayNames; // 7 entries, Sunday first
    QStringList LongDayNames;

    TFormatSettings(); // fixed, locale-independent: '.', ',', English names
    explicit TFormatSettings(const QLocale &locale);
};

// The settings used when none are passed. Starts as TFormatSettings(); the
// program may replace it at start-up and tests may change it, but it is not
// guarded: change it only while no other thread formats numbers.
TFormatSettings &DefaultFormatSettings();

// A value passed to Format. Integers keep whether they came from a 32-bit type
// because "%u" and "%x" show negative 32-bit values as their unsigned pattern.
class FormatArg
{
public:
    enum class Kind { Integer, Float, String };

    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>)
    FormatArg(T v)
        : m_kind(Kind::Integer), m_int(static_cast<std::int64_t>(v)),
          m_unsigned(std::is_unsigned_v<T>), m_narrow(sizeof(T) <= 4)
    {
    }
    template <std::floating_point T>
    FormatArg(T v) : m_kind(Kind::Float), m_float(static_cast<double>(v))
    {
    }
    FormatArg(const QString &s) : m_kind(Kind::String), m_string(s) {}
    FormatArg(const char *s) : m_kind(Kind::String), m_string(QString::fromUtf8(s)) {}
    FormatArg(QStringView s) : m_kind(Kind::String), m_string(s.toString()) {}
    FormatArg(QLatin1StringView s) : m_kind(Kind::String), m_string(s) {}
    FormatArg(QChar c) : m_kind(Kind::String), m_string(c) {}
    FormatArg(char c) : m_kind(Kind::String), m_string(QChar::fromLatin1(c)) {}

    Kind kind() const { return m_kind; }
    std::int64_t toInt() const { return m_int; }
    bool isUnsigned() const { return m_unsigned; }
    bool isNarrow() const { return m_narrow; }
    double toFloat() const { return m_float; }
    const QString &toString() const { return m_string; }

private:
    Kind m_kind;
    std::int64_t m_int = 0;
    bool m_unsigned = false;
    bool m_narrow = false;
    double m_float = 0.0;
    QString m_string;
};

// printf-like formatting: %[-][width][.precision]type with the types
// d u x s f e g n (case-insensitive) and "%%". Precision means: minimum digits
// for d u x, maximum characters for s, decimals for f n (default 2), significant
// digits for e g (default 15). Throws EConvertError when a conversion does not
// fit its argument or an argument is missing.
QString Format(const QString &fmt, std::initializer_list<FormatArg> args,
               const TFormatSettings &fs = DefaultFormatSettings());

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber };

// ffGeneral: shortest of fixed and scientific with `precision` significant
//   digits, trailing zeros removed, exponent with at least `digits` digits (0..4)
//   and a sign only when negative ("1E-5", "1.5E20").
// ffExponent: "d.ddd...E+ddd", `precision` significant digits, sign always,
//   at least `digits` exponent digits.
// ffFixed / ffNumber: `digits` decimals (0..18); ffNumber adds thousand
//   separators. A value with more integer digits than `precision` falls back
//   to ffGeneral.
// NaN and infinities give "NAN", "INF" and "-INF".
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                    const TFormatSettings &fs = DefaultFormatSettings());

// ffGeneral with 15 significant digits: the shortest text of a number.
QString FloatToStr(double value, const TFormatSettings &fs = DefaultFormatSettings());

// Mask formatting: '0' digit or zero, '#' digit if any, '.' decimal point,
// ',' thousand separators, "E+0" / "E-0" (also 'e') scientific notation, quoted
// literals, and up to three sections "positive;negative;zero". After "E+" or
// "E-" the '0's give the minimum number of exponent digits and '#'s allow more
// ("0.##E-##" writes 1E-6 and 1.23E-12). A negative value without a section of
// its own gets a leading '-', except when it is shown as zero; a value that its
// section rounds to zero is written by the zero section when there is one.
QString FormatFloat(const QString &mask, double value,
                    const TFormatSettings &fs = DefaultFormatSettings());

// Decimal text to number: optional blanks around, optional sign, digits with
// the settings' decimal separator, optional exponent. No thousand separators.
bool TryStrToFloat(const QString &text, double &value,
                   const TFormatSettings &fs = DefaultFormatSettings());
// Throws EConvertError "'abc' is not a valid floating point value".
double StrToFloat(const QString &text, const TFormatSettings &fs = DefaultFormatSettings());

// For range limits typed by the user: the settings' number format, and failing
// that "NAN" or "INF" (any case, optionally signed), and failing that the text
// with its first point or comma read as the decimal separator.
bool TryStrToFloatNanInf(const QString &text, double &value,
                         const TFormatSettings &fs = DefaultFormatSettings());
double StrToFloatNanInf(const QString &text, const TFormatSettings &fs = DefaultFormatSettings());

// Fixed-width number texts of the run-time library, always with '.' and no
// thousand separators. Fixed: `decimals` digits after the point (up to 64;
// zeros beyond 18 significant digits), right-aligned with blanks to `width`
// (never cut). Scientific: a sign position (blank or
// '-'), one digit, the point, width - 9 more digits (width - 8 significant,
// 2 to 18), 'E', the exponent's sign and four digits: " 8.66000000000000E+0000"
// for width 23.
QString FixedWidthText(double value, int width, int decimals);
QString ScientificWidthText(double value, int width);

QString IntToStr(std::int64_t value);
// Leading blanks, optional sign, decimal digits; must fit 32 bits. StrToInt throws "'abc' is not a valid integer value".
bool TryStrToInt(const QString &text, int &value);
int StrToInt(const QString &text);

} // namespace brv
