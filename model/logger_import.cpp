/*
 * Turns imported samples into a matrix of elapsed time and value, and words the messages shown
 * afterwards. In FillLoggerMatrix a value is scaled before it is set against a datum, and a time
 * is rounded in days before it is scaled to the list's unit. The message functions format the
 * counts handed to them and keep no state.
 */
#include "model/logger_import.h"

#include "platform/format.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cmath>

namespace brv {

double LoggerTimeFactor(TConvType timeunit)
{
    switch (timeunit) {
    case units::s: return 86400;
    case units::min: return 1440;
    case units::h: return 24;
    default: return 1;
    }
}

double LoggerConvertDatum(double value, TCoordinateSystem system, double amslDatum, double benchmarkDatum)
{
    // Value and datum must be in the same unit, which is why the caller applies ValueFactor first.
    // A datum of 100 and a depth of 12.5 give 87.5.
    switch (system) {
    case csSeaLevel: return amslDatum - value;
    case csBenchmark: return benchmarkDatum - value;
    default: return value;
    }
}

double RoundToTenthSecond(double days)
{
    // Cells give times to the millisecond, but an elapsed time made of day
    // numbers and fractions of days carries noise in its last digits: 150.75 s
    // arrives as 150.74999... s and would round down. Going to whole
    // milliseconds first restores the value as written, so that exact halves
    // of a tenth round to the even tenth.
    if (!std::isfinite(days))
        return days;
    const double ms = std::nearbyint(days * 86400000.0);
    // floor keeps rest at 0 to 99 for negative times too. 150.75 s is 150750 ms: tenths 1507, rest
    // 50, and 1507 is odd, so it becomes 150.8 s; 150.65 s has the even 1506 and becomes 150.6 s.
    const double tenths = std::floor(ms / 100);
    const double rest = ms - tenths * 100; // 0 to 99, whole
    double rounded = tenths;
    if (rest > 50 || (rest == 50 && std::fmod(tenths, 2) != 0))
        rounded += 1;
    return rounded / 864000.0;
}

void FillLoggerMatrix(const std::vector<TDataPoint> &samples, const TLoggerConversion &conversion, TMtx &TheData,
                      const std::function<void(int, int, int)> &progress)
{
    const int n = int(samples.size());
    TheData.Size(n, 2);
    // Below 20 samples n / 20 is 0, and c / step would divide by zero without the lower bound of
    // 1.
    const int step = std::max(n / 20, 1);
    int position = 0;
    int lastQuotient = 0;
    for (int i = 0; i < n; ++i) {
        const int c = i + 1;
        const TDataPoint &p = samples[std::size_t(i)];
        double value = p.fData * conversion.ValueFactor;
        if (conversion.ApplyDatum)
            value = LoggerConvertDatum(value, conversion.System, conversion.AmslDatum, conversion.BenchmarkDatum);
        TheData(i, 0) = RoundToTenthSecond(p.fTime) * conversion.TimeFactor;
        TheData(i, 1) = value;
        // The quotient can change more than 20 times: 45 samples give a step of 2 and 22 changes,
        // which would take the bar to 110 without the cap.
        if (c / step != lastQuotient) {
            lastQuotient = c / step;
            position = std::min(position + 5, 100);
            if (progress)
                progress(position, c, n);
        }
    }
}

TLoggerSummary LoggerImportSummary(std::int64_t imported, std::int64_t filtered, std::int64_t invalid)
{
    TLoggerSummary s;
    s.MainText = Format(QCoreApplication::translate("TLoggerImport", "%d Data points imported."), {imported});
    QStringList detail;
    if (filtered > 0)
        detail << Format(QCoreApplication::translate("TLoggerImport", "Data points filtered out: %d"), {filtered});
    if (invalid > 0)
        detail << Format(QCoreApplication::translate("TLoggerImport", "Lines with invalid format: %d"), {invalid});
    s.Detail = detail.join(QLatin1Char('\n'));
    return s;
}

QString NoDataPointMessage(const QString &fileName)
{
    return QCoreApplication::translate("TLoggerImport", "No line of %1 gave a data point; the list is left as it was.")
        .arg(QFileInfo(fileName).fileName());
}

QString LoggerNoDataDetail(std::int64_t invalid, std::int64_t beforeT0)
{
    auto tr = [](const char *text) { return QCoreApplication::translate("TLoggerImport", text); };
    QStringList lines;
    // The first two branches take the cases with a single cause, so invalid > 0 in the third means
    // that both causes occurred.
    if (beforeT0 > 0 && invalid == 0)
        lines << tr("Every line with readings is dated before t=0; choose an earlier t=0.");
    else if (invalid > 0 && beforeT0 == 0)
        lines << tr("No line can be read with the chosen columns and formats.");
    else if (invalid > 0)
        lines << tr("The lines are dated before t=0 or cannot be read with the chosen columns and formats.");
    else
        lines << tr("The file has no line with readings from the start row on.");
    if (beforeT0 > 0)
        lines << Format(tr("Lines dated before t=0: %d"), {beforeT0});
    if (invalid > 0)
        lines << Format(tr("Lines with invalid format: %d"), {invalid});
    return lines.join(QLatin1Char('\n'));
}

} // namespace brv
