#pragma once
// The arithmetic of a logger import into a data list: elapsed days into the
// list's time unit, values into its unit and reference system, and the
// summary the user reads afterwards. The dialogs around it live in the GUI
// layer (model/gui/logger_import_run.*).
#include "model/datalist.h"
#include "model/logger_wizard_state.h"
#include "foundation/units.h"
#include "platform/matrix.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace brv {

/// Days into the time unit: 86400 for seconds, 1440 for minutes, 24 for
/// hours, 1 for any other unit (days).
double LoggerTimeFactor(TConvType timeunit);

/// A reading (depth below the top of casing) in the chosen reference system:
/// sea level amsl - value, benchmark benchmark - value, else unchanged.
double LoggerConvertDatum(double value, TCoordinateSystem system, double amslDatum, double benchmarkDatum);

/// Elapsed days rounded to the nearest tenth of a second, halves to even; the
/// days are first taken to the whole millisecond, the resolution of the
/// cells they came from.
double RoundToTenthSecond(double days);

/// How the samples become matrix rows.
struct TLoggerConversion {
    double TimeFactor = 1;
    double ValueFactor = 1;
    bool ApplyDatum = false;
    TCoordinateSystem System = csTopOfCasing;
    double AmslDatum = 0;
    double BenchmarkDatum = 0;
};

/// Sizes TheData once (n x 2) and fills it; progress receives the progress
/// bar's position (advancing by 5 each time the counter passes a multiple
/// of n div 20, at most 100), the counter and n, whenever the position
/// changes.
void FillLoggerMatrix(const std::vector<TDataPoint> &samples, const TLoggerConversion &conversion, TMtx &TheData,
                      const std::function<void(int position, int counter, int count)> &progress = {});

/// The summary: "%d Data points imported." and the detail lines for
/// filtered and invalid lines (empty when there are none).
struct TLoggerSummary {
    QString MainText;
    QString Detail;
};
TLoggerSummary LoggerImportSummary(std::int64_t imported, std::int64_t filtered, std::int64_t invalid);

/// The message of an import from which no sample survived.
QString NoDataPointMessage(const QString &fileName);
/// Its detail: which rule removed the lines (all dated before t=0, none
/// readable with the chosen columns and formats, or both), then the counts.
QString LoggerNoDataDetail(std::int64_t invalid, std::int64_t beforeT0);

} // namespace brv
