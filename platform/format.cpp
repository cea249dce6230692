/*
 * Writes numbers as text and reads them back, with separators and names taken from a
 * TFormatSettings. Finite floating-point output starts in toDecimal, which rounds once to a list
 * of decimal digits; the general, exponent, fixed and mask writers then only place those digits.
 * Format picks a writer for each specifier through FloatToStrF, and FormatFloat first splits its
 * mask into sections and scans the chosen one before filling it. Floating-point input goes through
 * parseFloat, which leaves its result untouched on failure. Calls without settings of their own
 * share the one changeable object of DefaultFormatSettings.
 */
#include "platform/format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <string>

namespace brv {

EConvertError::EConvertError(const QString &message) : EBrivantoError(message) {}

namespace {

// Upper limit of significant digits for the writers here; places beyond it are filled with zeros.
constexpr int kMaxDigits = 18;
// Tells toDecimal that only the significant digits limit the result. It is compared before any
// arithmetic, since it would not survive being added to an exponent.
constexpr int kNoDecimalLimit = INT_MAX;

const char *const kShortMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char *const kLongMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
// Sunday comes first, which fits the index dayOfWeek() % 7 that date formatting uses.
const char *const kShortDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char *const kLongDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

// A rounded decimal expansion: value = 0.d1 d2 ... dn x 10^exponent, no
// trailing zeros; zero has no digits (and is never negative).
struct Decimal
{
    bool negative = false;
    // Position of the decimal point relative to the first digit: 123.45 has digits 12345 and
    // exponent 3, 0.00123 has digits 123 and exponent -2.
    int exponent = 0;
    int count = 0;
    std::array<char, kMaxDigits + 1> digits{};

    bool isZero() const { return count == 0; }
    // Gives '0' for positions outside the stored digits, so writers can ask for places left or
    // right of them without checking bounds.
    char at(int i) const { return i >= 0 && i < count ? digits[i] : '0'; }
};

// Rounds |v| to at most `precision` significant digits and at most `decimals`
// digits after the point. The digits come from the correctly rounded 18-digit
// expansion of the exact binary value, and rounding to fewer digits goes half
// away from zero on that expansion. So FormatFloat("0.00", 2.675) is "2.67":
// the double is 2.67499999999999982..., and its 18 digits keep the 4.
Decimal toDecimal(double v, int precision, int decimals)
{
    Decimal d;
    const double a = std::fabs(v);
    // NaN and infinities come out as zero here, so the public writers turn them into text before
    // calling.
    if (a == 0.0 || !std::isfinite(a))
        return d;

    char buf[48];
    // One digit before the point and 17 after it make 18 significant digits. to_chars does not
    // depend on the C locale, so the point is a '.' at buf[1].
    const auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, kMaxDigits - 1);
    // buf holds "d.ddddddddddddddddde[+-]xx"
    std::array<char, kMaxDigits> raw{};
    raw[0] = buf[0];
    for (int i = 1; i < kMaxDigits; ++i)
        raw[i] = buf[i + 1];
    int e10 = 0;
    // The 'e' stands at index 19 and the sign at 20. from_chars reads a minus but refuses a plus,
    // so a plus is stepped over.
    std::from_chars(buf + kMaxDigits + 2 + (buf[kMaxDigits + 2] == '+' ? 1 : 0), res.ptr, e10);
    // to_chars writes d.ddd while Decimal means 0.ddd, so the exponent is one higher: 2.5 is 0.25
    // x 10^1.
    int exponent = e10 + 1;

    long keep = std::clamp(precision, 1, kMaxDigits);
    // The digits wanted are those before the point plus the decimals: 123.456 with 2 decimals
    // keeps 3 + 2 = 5 digits and becomes 123.46.
    if (decimals != kNoDecimalLimit)
        keep = std::min<long>(keep, static_cast<long>(exponent) + decimals);
    // The first digit lies more than one place beyond the last decimal, so the value cannot round
    // up: 0.001 with one decimal gives -2 + 1 = -1. A count of exactly 0 goes on, because the
    // first digit may still round up.
    if (keep < 0)
        return d;

    // With all 18 digits kept there is no next digit to look at, so the length is tested first.
    const bool roundUp = keep < kMaxDigits && raw[keep] >= '5';
    int n = static_cast<int>(keep);
    for (int i = 0; i < n; ++i)
        d.digits[i] = raw[i];
    if (roundUp) {
        // Carries through nines. 9.996 with 2 decimals keeps 999, which turns into 000.
        int i = n - 1;
        while (i >= 0 && d.digits[i] == '9')
            d.digits[i--] = '0';
        if (i >= 0) {
            ++d.digits[i];
        } else {
            // The carry ran out at the front, so a new leading 1 is set and the exponent goes up:
            // 9.996 becomes 10.00. With no digits kept this makes the single digit: 0.07 with one
            // decimal becomes 0.1.
            d.digits[0] = '1';
            n = std::max(n, 1);
            ++exponent;
        }
    }
    // Trailing zeros go, so that count tells the writers how many digits are significant.
    while (n > 0 && d.digits[n - 1] == '0')
        --n;
    if (n == 0)
        return d;
    d.count = n;
    d.exponent = exponent;
    // Set last, after the returns for zero, so -0.001 with two decimals is written "0.00" without
    // a sign.
    d.negative = std::signbit(v);
    return d;
}

QString specialText(double v)
{
    if (std::isnan(v))
        return QStringLiteral("NAN");
    return v < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// The digit count is a minimum: exponent 5 with three digits is "005", while 300 is written in
// full even when 0 is asked for.
void appendExponent(QString &out, int e, bool alwaysSign, int minDigits)
{
    if (e < 0)
        out += u'-';
    else if (alwaysSign)
        out += u'+';
    QString digits = QString::number(std::abs(e));
    if (digits.size() < minDigits)
        out += QString(minDigits - digits.size(), u'0');
    out += digits;
}

QString formatGeneral(double v, int precision, int expDigits, const TFormatSettings &fs)
{
    const int p = std::clamp(precision, 1, kMaxDigits);
    const Decimal d = toDecimal(v, p, kNoDecimalLimit);
    if (d.isZero())
        return QStringLiteral("0");
    QString out;
    if (d.negative)
        out += u'-';
    // Plain notation is used while the integer part fits the precision and at most three zeros
    // follow the point. With 15 digits 1E15 needs 16 places and is written with an exponent;
    // 0.0001 has exponent -3 and stays plain, 0.00001 becomes 1E-5.
    if (d.exponent > p || d.exponent < -3) {
        out += QChar::fromLatin1(d.digits[0]);
        if (d.count > 1) {
            out += fs.DecimalSeparator;
            for (int i = 1; i < d.count; ++i)
                out += QChar::fromLatin1(d.digits[i]);
        }
        out += u'E';
        appendExponent(out, d.exponent - 1, false, std::clamp(expDigits, 0, 4));
        return out;
    }
    if (d.exponent <= 0) {
        out += u'0';
        out += fs.DecimalSeparator;
        // A negative exponent counts the zeros between the point and the first digit: 0.0012 has
        // exponent -2 and gets two.
        out += QString(-d.exponent, u'0');
        for (int i = 0; i < d.count; ++i)
            out += QChar::fromLatin1(d.digits[i]);
        return out;
    }
    // Integer places beyond the stored digits are filled with zeros: 1500 is stored as 15 with
    // exponent 4.
    for (int i = 0; i < d.exponent; ++i)
        out += QChar::fromLatin1(d.at(i));
    if (d.count > d.exponent) {
        out += fs.DecimalSeparator;
        for (int i = d.exponent; i < d.count; ++i)
            out += QChar::fromLatin1(d.digits[i]);
    }
    return out;
}

QString formatExponent(double v, int precision, int expDigits, const TFormatSettings &fs)
{
    const int p = std::clamp(precision, 1, kMaxDigits);
    const Decimal d = toDecimal(v, p, kNoDecimalLimit);
    QString out;
    if (d.negative)
        out += u'-';
    out += QChar::fromLatin1(d.at(0));
    // Unlike the general form this one writes p digits even when they are zeros: 1234.5 with p = 6
    // and three exponent digits is "1.23450E+003".
    if (p > 1) {
        out += fs.DecimalSeparator;
        for (int i = 1; i < p; ++i)
            out += QChar::fromLatin1(d.at(i));
    }
    out += u'E';
    // Zero has a stored exponent of 0, which the subtraction would turn into -1.
    appendExponent(out, d.isZero() ? 0 : d.exponent - 1, true, std::clamp(expDigits, 0, 4));
    return out;
}

// Sign, integer part (grouped when `thousands` is not null), `decimals` digits.
void appendFixed(QString &out, const Decimal &d, int decimals, QChar point, QChar thousands)
{
    if (d.negative)
        out += u'-';
    // Values below one have no integer digits of their own, so a zero stands before the point.
    if (d.exponent <= 0)
        out += u'0';
    for (int i = 0; i < d.exponent; ++i) {
        out += QChar::fromLatin1(d.at(i));
        // Digits still to come before the point. A separator follows a digit when a multiple of
        // three remains: in 1234567 after the 1 (six left) and the 4 (three left), and none after
        // the last.
        const int left = d.exponent - i - 1;
        if (!thousands.isNull() && left > 0 && left % 3 == 0)
            out += thousands;
    }
    if (decimals > 0) {
        out += point;
        // The index may be negative, where at() gives '0': 0.05 has exponent -1, so the places -1
        // and 0 give "05".
        for (int j = 0; j < decimals; ++j)
            out += QChar::fromLatin1(d.at(d.exponent + j));
    }
}

QString formatFixed(double v, int precision, int decimals, bool grouping, const TFormatSettings &fs)
{
    const int p = std::clamp(precision, 1, kMaxDigits);
    const int n = std::clamp(decimals, 0, kMaxDigits);
    const Decimal d = toDecimal(v, p, n);
    // An integer part longer than the precision would be filled with invented zeros, so the
    // general form takes over: 1E20 with 18 digits is written "1E20".
    if (d.exponent > p)
        return formatGeneral(v, p, 0, fs);
    QString out;
    appendFixed(out, d, n, fs.DecimalSeparator, grouping ? fs.ThousandSeparator : QChar());
    return out;
}

// ---- FormatFloat masks -------------------------------------------------

struct MaskInfo
{
    int intCount = 0;      // digit placeholders before the decimal point
    int fracCount = 0;     // digit placeholders after it
    // Places from here on are filled with zeros when the number is too short. Without a '0' before
    // the point scanSection sets it to intCount, which no place reaches.
    int firstZeroInt = -1; // index of the first '0' among the integer places
    // Decimals up to this position are written even when they are trailing zeros.
    int lastZeroFrac = 0;  // 1-based position of the last '0' after the point
    // A comma outside quotes sets this wherever it stands in the section; its position does not
    // matter.
    bool grouping = false;
    bool scientific = false;
    bool hasPlaceholder = false;
};

bool isQuote(QChar c) { return c == u'\'' || c == u'"'; }

bool startsExponent(const QString &s, qsizetype i)
{
    // An E counts as an exponent only with a sign right behind it; otherwise it is literal text.
    return (s[i] == u'E' || s[i] == u'e') && i + 1 < s.size() && (s[i + 1] == u'+' || s[i + 1] == u'-');
}

// Splits at semicolons outside quotes. The quotes stay in the sections, because scanSection and
// applySection have to recognise literals again. The list has at least one entry, so section 0
// exists for every mask.
QStringList splitSections(const QString &mask)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            current += c;
        } else if (isQuote(c)) {
            quote = c;
            current += c;
        } else if (c == u';') {
            sections << current;
            current.clear();
        } else {
            current += c;
        }
    }
    sections << current;
    return sections;
}

// First pass over a section. The places must be counted before anything is written, since the
// digits are lined up at the decimal point and the first placeholder needs to know how many
// follow.
MaskInfo scanSection(const QString &s)
{
    MaskInfo m;
    bool afterPoint = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (isQuote(c)) {
            const qsizetype end = s.indexOf(c, i + 1);
            // A quote without a partner moves the index to the end, which finishes the loop.
            i = end < 0 ? s.size() : end;
        } else if (c == u'0' || c == u'#') {
            m.hasPlaceholder = true;
            if (!afterPoint) {
                // In "#,##0" the places are numbered 0 to 3 and the first '0' is number 3, so only
                // the units place is filled.
                if (c == u'0' && m.firstZeroInt < 0)
                    m.firstZeroInt = m.intCount;
                ++m.intCount;
            } else {
                ++m.fracCount;
                // "0.0#" has two decimals with the last '0' at 1: one decimal is certain, the
                // second appears only when needed.
                if (c == u'0')
                    m.lastZeroFrac = m.fracCount;
            }
        } else if (c == u'.') {
            afterPoint = true;
        } else if (c == u',') {
            m.grouping = true;
        } else if (startsExponent(s, i)) {
            m.scientific = true;
            // The placeholders of the exponent are consumed here, so that they do not count as
            // places of the number.
            i += 2;
            while (i < s.size() && (s[i] == u'0' || s[i] == u'#'))
                ++i;
            // The loop head steps forward once more, so the index goes back to the last character
            // used.
            --i;
        }
    }
    // No '0' before the point, so no integer place is filled: "#.##" writes 0.5 as ".5".
    if (m.firstZeroInt < 0)
        m.firstZeroInt = m.intCount;
    return m;
}

QString applySection(const QString &s, const MaskInfo &m, double v, bool writeSign, const TFormatSettings &fs)
{
    Decimal d;
    int exponent = 0; // the power of ten written after "E"
    int intDigits = 0; // digits of d that land before the decimal point
    if (m.scientific) {
        d = toDecimal(v, std::clamp(m.intCount + m.fracCount, 1, kMaxDigits), kNoDecimalLimit);
        if (!d.isZero()) {
            // The places before the point are all used and the exponent makes up the rest. 12345
            // in "0.00E+00" is rounded to 123 with exponent 5, one digit goes before the point and
            // the written exponent is 5 - 1 = 4: "1.23E+04".
            exponent = d.exponent - m.intCount;
            intDigits = m.intCount;
        }
    } else {
        d = toDecimal(v, kMaxDigits, std::min(m.fracCount, kMaxDigits));
        // More integer digits than are known: the value is written in general form, without the
        // literals of the mask.
        if (d.exponent > kMaxDigits)
            return formatGeneral(v, 15, 0, fs);
        // Negative for values below 0.1. The decimals then start left of the stored digits, where
        // at() supplies the zeros.
        intDigits = d.isZero() ? 0 : d.exponent;
    }

    QString out;
    // The sign goes before the whole section, literals included.
    if (writeSign && d.negative)
        out += u'-';

    bool pointWritten = false;
    bool leadingDone = false;
    int intIndex = 0;
    int fracIndex = 0;
    bool afterPoint = false;

    // Writes the integer place k, counted from the point with the units as 1. A place beyond the
    // number gets a zero or nothing. The separator follows places 4, 7 and so on, and only when
    // something was written there, so it cannot lead the number.
    auto emitInt = [&](int k, bool zeroFill) {
        if (k <= intDigits)
            out += QChar::fromLatin1(d.at(intDigits - k));
        else if (zeroFill)
            out += u'0';
        else
            return;
        if (m.grouping && k > 1 && (k - 1) % 3 == 0)
            out += fs.ThousandSeparator;
    };
    // Integer digits for which the mask has no place go before the first one.
    auto emitLeading = [&]() {
        if (leadingDone)
            return;
        // Run at the first placeholder, so literals before it stay in front: "$0" writes 1234 as
        // "$1234", with 123 coming from here and the 4 from the placeholder.
        leadingDone = true;
        for (int k = intDigits; k > m.intCount; --k)
            emitInt(k, false);
    };

    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (isQuote(c)) {
            const qsizetype end = s.indexOf(c, i + 1);
            out += s.mid(i + 1, (end < 0 ? s.size() : end) - i - 1);
            i = end < 0 ? s.size() : end;
        } else if (c == u'0' || c == u'#') {
            emitLeading();
            if (!afterPoint) {
                // intIndex runs from the left, while emitInt counts from the point.
                emitInt(m.intCount - intIndex, intIndex >= m.firstZeroInt);
                ++intIndex;
            } else {
                ++fracIndex;
                const int idx = intDigits + fracIndex - 1;
                // Stored digits have no trailing zeros, so a '#' past the last digit writes
                // nothing. 1.5 in "0.0#" stays "1.5", and 1 becomes "1.0".
                if (idx < d.count || fracIndex <= m.lastZeroFrac) {
                    if (!pointWritten) {
                        // The separator waits for the first decimal that is really written, so 3
                        // in "0.##" is "3" and not "3.".
                        out += fs.DecimalSeparator;
                        pointWritten = true;
                    }
                    out += QChar::fromLatin1(d.at(idx));
                }
            }
        } else if (c == u'.') {
            afterPoint = true;
        } else if (c == u',') {
            // only switches grouping on
        } else if (startsExponent(s, i)) {
            emitLeading();
            out += c;
            // "E+" writes a sign in both directions, "E-" only a minus. Of the placeholders behind
            // it only the zeros demand digits.
            const bool alwaysSign = s[i + 1] == u'+';
            i += 2;
            int minDigits = 0;
            while (i < s.size() && (s[i] == u'0' || s[i] == u'#')) {
                if (s[i] == u'0')
                    ++minDigits;
                ++i;
            }
            --i;
            appendExponent(out, exponent, alwaysSign, minDigits);
        } else {
            out += c;
        }
    }
    return out;
}

// ---- parsing -------------------------------------------------------------

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

QStringView trimBlanks(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Reads a whole text as a number: optional sign, digits, optional separator with digits, optional
// exponent, blanks at the ends. Group separators are not accepted. value is set only on success.
bool parseFloat(QStringView text, QChar decimalSeparator, double &value)
{
    const QStringView s = trimBlanks(text);
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        negative = s[i++] == u'-';
    std::string intPart, fracPart;
    while (i < s.size() && isAsciiDigit(s[i]))
        intPart += static_cast<char>(s[i++].unicode());
    if (i < s.size() && s[i] == decimalSeparator) {
        ++i;
        while (i < s.size() && isAsciiDigit(s[i]))
            fracPart += static_cast<char>(s[i++].unicode());
    }
    // "5." and ".5" are numbers, a lone separator is not.
    if (intPart.empty() && fracPart.empty())
        return false;
    long long exp = 0;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        bool expNegative = false;
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
            expNegative = s[i++] == u'-';
        if (i >= s.size() || !isAsciiDigit(s[i]))
            return false;
        while (i < s.size() && isAsciiDigit(s[i])) {
            // Capped so that a long run of exponent digits cannot overflow; the cap is far beyond
            // the range of a double.
            exp = std::min(exp * 10 + (s[i].unicode() - u'0'), 100000LL);
            ++i;
        }
        if (expNegative)
            exp = -exp;
    }
    // Everything must have been used, so "12abc" is refused rather than read as 12.
    if (i != s.size())
        return false;

    // Written anew with a '.', since from_chars knows no other decimal point, and with zeros for
    // absent parts.
    const std::string number = (intPart.empty() ? "0" : intPart) + "." + (fracPart.empty() ? "0" : fracPart) +
                               "e" + std::to_string(exp);
    double result = 0.0;
    const auto res = std::from_chars(number.data(), number.data() + number.size(), result);
    if (res.ec == std::errc::result_out_of_range) {
        // Tell overflow (refused) from underflow (zero) by the magnitude.
        const auto firstSignificant = intPart.find_first_not_of('0');
        // Becomes the power of ten just above the first significant digit. "1e400" gives 400 + 1 =
        // 401 and is an overflow; "1e-400" gives -399 and is read as zero.
        long long magnitude = exp;
        if (firstSignificant != std::string::npos) {
            magnitude += static_cast<long long>(intPart.size() - firstSignificant);
        } else {
            // For numbers below one the leading zeros of the fraction lower the magnitude: "0.001"
            // has two of them.
            const auto f = fracPart.find_first_not_of('0');
            if (f == std::string::npos)
                magnitude = LLONG_MIN;
            else
                magnitude -= static_cast<long long>(f);
        }
        if (magnitude > 0)
            return false;
        result = 0.0;
    } else if (res.ec != std::errc() || res.ptr != number.data() + number.size()) {
        return false;
    }
    // The sign is applied at the end, so "-0" gives a negative zero.
    value = negative ? -result : result;
    return true;
}

[[noreturn]] void throwNotFloat(const QString &text)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

[[noreturn]] void throwFormatError(const QString &fmt)
{
    throw EConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(fmt));
}

QString unsignedText(const FormatArg &a, int base)
{
    std::uint64_t u = static_cast<std::uint64_t>(a.toInt());
    // A negative narrow value is shown with 32 bits: -1 in base 16 is FFFFFFFF. Others take the
    // full 64 bits and give sixteen F's.
    if (!a.isUnsigned() && a.toInt() < 0 && a.isNarrow())
        u = static_cast<std::uint32_t>(a.toInt());
    return QString::number(u, base).toUpper();
}

QString padDigits(QString digits, int precision)
{
    // The precision is a minimum number of digits: 5 with 3 is "005". The -1 of an absent
    // precision changes nothing.
    if (precision > digits.size())
        digits.prepend(QString(precision - digits.size(), u'0'));
    return digits;
}

} // namespace

// ---- settings --------------------------------------------------------------

TFormatSettings::TFormatSettings()
{
    // The lists must have twelve and seven entries, because the locale constructor replaces them
    // by index.
    for (int i = 0; i < 12; ++i) {
        ShortMonthNames << QString::fromLatin1(kShortMonths[i]);
        LongMonthNames << QString::fromLatin1(kLongMonths[i]);
    }
    for (int i = 0; i < 7; ++i) {
        ShortDayNames << QString::fromLatin1(kShortDays[i]);
        LongDayNames << QString::fromLatin1(kLongDays[i]);
    }
}

namespace {

// Qt's pattern letters to ours; the separator found in the pattern becomes the
// placeholder ('/' or ':') so that the pattern follows the separator setting.
QString patternFromQt(const QString &qt, QChar placeholder, QChar &separator)
{
    // Starts as null, which is also how the caller learns that the pattern had no separator.
    separator = QChar();
    QString out;
    for (qsizetype i = 0; i < qt.size();) {
        const QChar c = qt[i];
        qsizetype run = 1;
        // Runs are compared with their case, because M is the month and m the minutes in a Qt
        // pattern.
        while (i + run < qt.size() && qt[i + run] == c)
            ++run;
        if (c == u'\'') {
            const qsizetype end = qt.indexOf(u'\'', i + 1);
            const QString literal = qt.mid(i + 1, (end < 0 ? qt.size() : end) - i - 1);
            // Literals change to double quotes, which formatInto copies in the same way as single
            // ones.
            if (!literal.isEmpty())
                out += u'"' + literal + u'"';
            i = end < 0 ? qt.size() : end + 1;
            continue;
        }
        const QString seq = QString(run, c);
        // Qt's M becomes m and its m becomes n, so minutes cannot be taken for a month: "HH:mm"
        // turns into "hh:nn", and "dd.MM.yyyy" into "dd/mm/yyyy" with '.' as the separator.
        if (c == u'd' || c == u'y' || c == u's' || c == u'z')
            out += seq;
        else if (c == u'M')
            out += seq.toLower();
        else if (c == u'h' || c == u'H')
            out += QString(std::min<qsizetype>(run, 2), u'h');
        else if (c == u'm')
            out += QString(std::min<qsizetype>(run, 2), u'n');
        else if (c == u'A' || c == u'a') {
            out += QStringLiteral("ampm");
            if (i + 1 < qt.size() && (qt[i + 1] == u'P' || qt[i + 1] == u'p'))
                ++i; // "AP" is one designator
        }
        else if (c == u't')
            ; // time zones are not shown
        else if (c.isLetter())
            out += u'"' + seq + u'"';
        else if (c != u' ' && (separator.isNull() || c == separator)) {
            // The first character that is neither a letter nor a blank is taken as the separator.
            // Other punctuation later in the pattern stays literal, with '/' and ':' quoted.
            separator = c;
            out += QString(run, placeholder);
        } else if (c == u'/' || c == u':')
            out += u'"' + seq + u'"'; // would otherwise read as a separator
        else
            out += seq;
        i += run;
    }
    // Removes the blank that a dropped time zone leaves at the end: "HH:mm:ss t" becomes
    // "hh:nn:ss".
    return out.trimmed();
}

} // namespace

// Starts from the built-in settings, so whatever the locale leaves empty among separators and
// designators keeps its default.
TFormatSettings::TFormatSettings(const QLocale &locale) : TFormatSettings()
{
    const QString dp = locale.decimalPoint();
    if (!dp.isEmpty())
        DecimalSeparator = dp.at(0);
    const QString gs = locale.groupSeparator();
    if (!gs.isEmpty())
        ThousandSeparator = gs.at(0);
    QChar sep;
    ShortDateFormat = patternFromQt(locale.dateFormat(QLocale::ShortFormat), u'/', sep);
    if (!sep.isNull())
        DateSeparator = sep;
    QChar longSep;
    LongDateFormat = patternFromQt(locale.dateFormat(QLocale::LongFormat), u'/', longSep);
    // A '/' would be written as the short form's separator. In "dddd, MMMM d, yyyy" the comma was
    // taken as the separator, and this puts it back into the pattern.
    if (longSep != sep) // keep separators of the long form as they are written
        LongDateFormat.replace(u'/', longSep.isNull() ? u' ' : longSep);
    ShortTimeFormat = patternFromQt(locale.timeFormat(QLocale::ShortFormat), u':', sep);
    // Overwrites the separator found in the short form, so TimeSeparator follows the long time
    // format.
    LongTimeFormat = patternFromQt(locale.timeFormat(QLocale::LongFormat), u':', sep);
    if (!sep.isNull())
        TimeSeparator = sep;
    if (!locale.amText().isEmpty())
        TimeAMString = locale.amText();
    if (!locale.pmText().isEmpty())
        TimePMString = locale.pmText();
    for (int i = 0; i < 12; ++i) {
        ShortMonthNames[i] = locale.monthName(i + 1, QLocale::ShortFormat);
        LongMonthNames[i] = locale.monthName(i + 1, QLocale::LongFormat);
    }
    for (int i = 0; i < 7; ++i) {
        const int qtDay = i == 0 ? 7 : i; // Qt counts Monday = 1 .. Sunday = 7
        ShortDayNames[i] = locale.dayName(qtDay, QLocale::ShortFormat);
        LongDayNames[i] = locale.dayName(qtDay, QLocale::LongFormat);
    }
}

TFormatSettings &DefaultFormatSettings()
{
    // Created on first use and handed out by reference: a change to it affects each later call
    // that relies on the default settings.
    static TFormatSettings settings;
    return settings;
}

// ---- formatting ------------------------------------------------------------

QString Format(const QString &fmt, std::initializer_list<FormatArg> args, const TFormatSettings &fs)
{
    QString out;
    out.reserve(fmt.size() + 16);
    auto next = args.begin();
    const qsizetype n = fmt.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (fmt[i] != u'%') {
            out += fmt[i];
            continue;
        }
        // A lone '%' at the end has no specifier to read.
        if (++i >= n)
            throwFormatError(fmt);
        if (fmt[i] == u'%') {
            out += u'%';
            continue;
        }
        bool left = false;
        if (fmt[i] == u'-') {
            left = true;
            ++i;
        }
        auto readNumber = [&]() {
            int v = 0;
            while (i < n && isAsciiDigit(fmt[i])) {
                // Stops growing at 100000, so a long run of digits cannot overflow. Without digits
                // the result is 0, which makes "%.f" the same as "%.0f".
                v = std::min(v * 10 + (fmt[i].unicode() - u'0'), 100000);
                ++i;
            }
            return v;
        };
        const int width = readNumber();
        int precision = -1;
        if (i < n && fmt[i] == u'.') {
            ++i;
            precision = readNumber();
        }
        if (i >= n)
            throwFormatError(fmt);
        // Specifier letters work in either case, so "%X" and "%x" both give capital hex digits.
        const char16_t type = fmt[i].toLower().unicode();
        if (QStringView(u"duxsfegn").indexOf(QChar(type)) < 0)
            throwFormatError(fmt);
        // Too few arguments raise an error; surplus ones are ignored.
        if (next == args.end())
            throw EConvertError(QStringLiteral("No argument for format '%1'").arg(fmt));
        const FormatArg &arg = *next++;

        QString text;
        switch (type) {
        case u'd':
            if (arg.kind() != FormatArg::Kind::Integer)
                throwFormatError(fmt);
            // Unsigned values go this way whatever toInt() gives, since a large one may come out
            // negative there.
            if (arg.isUnsigned() || arg.toInt() >= 0) {
                text = padDigits(unsignedText(arg, 10), precision);
            } else {
                // The magnitude is formed in unsigned arithmetic, because the smallest 64-bit
                // integer has no positive counterpart.
                text = padDigits(QString::number(static_cast<std::uint64_t>(0) -
                                                 static_cast<std::uint64_t>(arg.toInt())),
                                 precision);
                // Added after the padding, so the zeros stand behind the sign: -5 with "%.3d" is
                // "-005".
                text.prepend(u'-');
            }
            break;
        case u'u':
        case u'x':
            if (arg.kind() != FormatArg::Kind::Integer)
                throwFormatError(fmt);
            text = padDigits(unsignedText(arg, type == u'x' ? 16 : 10), precision);
            break;
        case u's':
            if (arg.kind() != FormatArg::Kind::String)
                throwFormatError(fmt);
            // For strings the precision is a maximum length, and an explicit 0 gives an empty
            // text.
            text = precision >= 0 ? arg.toString().left(precision) : arg.toString();
            break;
        default: {
            // An integer argument is not converted for the floating-point specifiers; it throws.
            if (arg.kind() != FormatArg::Kind::Float)
                throwFormatError(fmt);
            const double v = arg.toFloat();
            // The precision means decimals for f and n, with 2 as the default, and significant
            // digits for e and g, with 15.
            if (type == u'f')
                text = FloatToStrF(v, ffFixed, kMaxDigits, precision < 0 ? 2 : precision, fs);
            else if (type == u'n')
                text = FloatToStrF(v, ffNumber, kMaxDigits, precision < 0 ? 2 : precision, fs);
            else if (type == u'e')
                text = FloatToStrF(v, ffExponent, precision < 0 ? 15 : precision, 3, fs);
            else
                text = FloatToStrF(v, ffGeneral, precision < 0 ? 15 : precision, 0, fs);
            break;
        }
        }
        // The width is a minimum; longer texts are not cut.
        if (text.size() < width) {
            const QString pad(width - text.size(), u' ');
            text = left ? text + pad : pad + text;
        }
        out += text;
    }
    return out;
}

// What `digits` means depends on the format: decimals for ffFixed and ffNumber, the least number
// of exponent digits for ffExponent and ffGeneral.
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits, const TFormatSettings &fs)
{
    if (!std::isfinite(value))
        return specialText(value);
    switch (format) {
    case ffExponent:
        return formatExponent(value, precision, digits, fs);
    case ffFixed:
        return formatFixed(value, precision, digits, false, fs);
    case ffNumber:
        return formatFixed(value, precision, digits, true, fs);
    case ffGeneral:
        break;
    }
    return formatGeneral(value, precision, digits, fs);
}

// Fifteen digits hide the binary remainder, so 0.1 + 0.2 is written "0.3". Reading the text back
// need not give the same double.
QString FloatToStr(double value, const TFormatSettings &fs)
{
    return FloatToStrF(value, ffGeneral, 15, 0, fs);
}

QString FormatFloat(const QString &mask, double value, const TFormatSettings &fs)
{
    if (!std::isfinite(value))
        return specialText(value);
    if (mask.isEmpty())
        return FloatToStr(value, fs);

    const QStringList sections = splitSections(mask);
    // An absent or empty section counts as not given, and the first section serves instead.
    auto usable = [&](int i) { return i < sections.size() && !sections[i].isEmpty(); };

    int index = 0;
    if (value < 0 && usable(1))
        index = 1;
    else if (value == 0 && usable(2))
        index = 2;
    MaskInfo info = scanSection(sections[index]);
    // Only the first section writes a minus; the negative one has to show the sign itself, so -5
    // in "0;(0)" is "(5)".
    bool writeSign = index == 0;

    // A value that the chosen section rounds to zero is written by the zero
    // section, when there is one.
    if (index != 2 && usable(2) && value != 0) {
        // Must round just as applySection does, or the two could disagree on what counts as zero.
        // With "0.0;-0.0;none" the value -0.01 rounds to zero and gives "none".
        const Decimal d = info.scientific
                              ? toDecimal(value, std::clamp(info.intCount + info.fracCount, 1, kMaxDigits),
                                          kNoDecimalLimit)
                              : toDecimal(value, kMaxDigits, std::min(info.fracCount, kMaxDigits));
        if (d.isZero()) {
            index = 2;
            info = scanSection(sections[index]);
            writeSign = false;
            value = 0;
        }
    }
    return applySection(sections[index], info, value, writeSign, fs);
}

// ---- parsing ---------------------------------------------------------------

bool TryStrToFloat(const QString &text, double &value, const TFormatSettings &fs)
{
    return parseFloat(text, fs.DecimalSeparator, value);
}

double StrToFloat(const QString &text, const TFormatSettings &fs)
{
    double v = 0;
    if (!TryStrToFloat(text, v, fs))
        throwNotFloat(text);
    return v;
}

bool TryStrToFloatNanInf(const QString &text, double &value, const TFormatSettings &fs)
{
    // The settings' separator has priority; the looser readings below are tried only when this
    // fails.
    if (parseFloat(text, fs.DecimalSeparator, value))
        return true;
    QStringView s = trimBlanks(text);
    bool negative = false;
    if (!s.isEmpty() && (s[0] == u'-' || s[0] == u'+')) {
        negative = s[0] == u'-';
        s = s.mid(1);
    }
    // A sign before NAN is accepted and has no effect.
    if (s.compare(u"NAN", Qt::CaseInsensitive) == 0) {
        value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (s.compare(u"INF", Qt::CaseInsensitive) == 0) {
        value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    for (QChar c : text) {
        // The first '.' or ',' in the text is tried as the decimal separator, so "1.5" is read
        // under comma settings too. "1,234.5" still fails, because the second mark is left over.
        if (c == u'.' || c == u',')
            return parseFloat(text, c, value);
    }
    return false;
}

double StrToFloatNanInf(const QString &text, const TFormatSettings &fs)
{
    double v = 0;
    if (!TryStrToFloatNanInf(text, v, fs))
        throwNotFloat(text);
    return v;
}

// Right-aligned text with a '.' whatever the settings say. The width is a minimum, so a number too
// long for its column widens it.
QString FixedWidthText(double value, int width, int decimals)
{
    QString text;
    if (!std::isfinite(value)) {
        text = specialText(value);
    } else {
        // Decimals beyond the 18 significant digits are written as zeros.
        const int n = std::clamp(decimals, 0, 64);
        // Goes straight to appendFixed and so does not switch to an exponent: 1E20 is written with
        // all its zeros.
        appendFixed(text, toDecimal(value, kMaxDigits, n), n, u'.', QChar());
    }
    return text.rightJustified(width, u' ');
}

QString ScientificWidthText(double value, int width)
{
    if (!std::isfinite(value))
        return specialText(value).rightJustified(width, u' ');
    // Sign, point, E, exponent sign and four exponent digits take 8 characters. Width 15 leaves 7
    // digits; below width 10 two digits are still written and the text is longer than asked.
    const int p = std::clamp(width - 8, 2, kMaxDigits);
    const Decimal d = toDecimal(value, p, kNoDecimalLimit);
    QString text;
    // A blank takes the place of the sign, so the digits of positive and negative values line up.
    text += d.negative ? u'-' : u' ';
    text += QChar::fromLatin1(d.at(0));
    text += u'.';
    for (int i = 1; i < p; ++i)
        text += QChar::fromLatin1(d.at(i));
    text += u'E';
    appendExponent(text, d.isZero() ? 0 : d.exponent - 1, true, 4);
    return text.rightJustified(width, u' ');
}

QString IntToStr(std::int64_t value) { return QString::number(value); }

// Accepts leading blanks and one sign, but nothing after the digits, not even a blank. value is
// set only on success.
bool TryStrToInt(const QString &text, int &value)
{
    qsizetype i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    if (i >= text.size())
        return false;
    long long v = 0;
    for (; i < text.size(); ++i) {
        if (!isAsciiDigit(text[i]))
            return false;
        v = v * 10 + (text[i].unicode() - u'0');
        // Leaves room for 2147483648, which is valid with a minus, and stops long inputs before
        // they can overflow.
        if (v > 1LL + INT_MAX)
            return false;
    }
    if (negative)
        v = -v;
    // Refuses 2147483648 without a minus, which the looser limit in the loop let through.
    if (v > INT_MAX || v < INT_MIN)
        return false;
    value = static_cast<int>(v);
    return true;
}

int StrToInt(const QString &text)
{
    int v = 0;
    if (!TryStrToInt(text, v))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return v;
}

} // namespace brv
