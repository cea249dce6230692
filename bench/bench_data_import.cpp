// Import of .xlsx sheets that inflate to millions of empty rows: the sheet is
// read as it inflates, so the time grows with the rows and the memory stays
// with the rows that hold something. "rss_growth_MB" is how far reading
// raised the process's peak resident memory above the peak it had after
// writing the workbook (whose sheet text is as large as the inflated sheet).
#include "model/data_import.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <zip.h>

namespace {

// A workbook of one sheet: emptyRows empty rows and one row of two numbers.
QString writeSheet(const QTemporaryDir &dir, int emptyRows)
{
    QByteArray sheet = "<worksheet><sheetData>";
    sheet.reserve(sheet.size() + qsizetype(emptyRows) * 6 + 100);
    for (int i = 0; i < emptyRows; ++i)
        sheet += "<row/>";
    sheet += "<row><c r=\"A1\"><v>1</v></c><c r=\"B1\"><v>2</v></c></row></sheetData></worksheet>";
    const QString path = dir.filePath(QStringLiteral("rows%1.xlsx").arg(emptyRows));
    int err = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    zip_source_t *src = zip_source_buffer(zip, sheet.constData(), zip_uint64_t(sheet.size()), 0);
    zip_file_add(zip, "xl/worksheets/sheet1.xml", src, ZIP_FL_OVERWRITE);
    zip_close(zip);
    return path;
}

double peakRssMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Reads a sheet of state.range(0) empty rows under the row limit maxRows.
void readSheet(benchmark::State &state, std::size_t maxRows)
{
    QTemporaryDir dir;
    const QString path = writeSheet(dir, int(state.range(0)));
    const double before = peakRssMB();
    for (auto _ : state) {
        brv::TImportRows rows;
        QString error;
        benchmark::DoNotOptimize(brv::ReadXlsxRows(path, rows, error, maxRows));
    }
    state.counters["rss_growth_MB"] = peakRssMB() - before;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Read whole: every row is within the limit.
void BM_XlsxEmptyRows(benchmark::State &state) { readSheet(state, brv::kMaxImportRows); }
BENCHMARK(BM_XlsxEmptyRows)->Arg(1'000'000)->Arg(4'000'000)->Unit(benchmark::kMillisecond);

// Refused at a limit of a million rows, whatever follows.
void BM_XlsxEmptyRowsBeyondTheLimit(benchmark::State &state) { readSheet(state, 1'000'000); }
BENCHMARK(BM_XlsxEmptyRowsBeyondTheLimit)->Arg(8'000'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
