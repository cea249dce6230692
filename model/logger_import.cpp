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
    switch (system) {
    case csSeaLevel: return amslDatum - value;
    case csBenchmark: return benchmarkDatum - value;
    default: return value;
    }
}

double RoundToTenthSecond(double days) { return std::nearbyint(days * 864000.0) / 864000.0; }

void FillLoggerMatrix(const std::vector<TDataPoint> &samples, const TLoggerConversion &conversion, TMtx &TheData,
                      const std::function<void(int, int, int)> &progress)
{
    const int n = int(samples.size());
    TheData.Size(n, 2);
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

} // namespace brv
