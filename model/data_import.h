#pragma once
// Reading a data file into rows of cell texts for the data lists' import:
// text files (".TXT", ".ASC" tab-separated; ".CSV" by tabs, semicolons or
// commas, whichever splits its readings) and workbooks (".XLS", ".XLSX"; the
// first worksheet). Numbers from workbooks become texts in the user's number
// format, so that every source converts alike. Workbooks give no rows for
// their empty rows, and no source gives more than kMaxImportRows rows.
#include "platform/format.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <utility>
#include <vector>

namespace brv {

using TImportRows = std::vector<QStringList>;

/// Far more readings than any field test records; a file beyond it is no data
/// set, and refusing it keeps a hostile file from exhausting memory.
constexpr std::size_t kMaxImportRows = 10'000'000;

/// The readings of a data file: each row whose first two fields convert as
/// numbers, in file order. The whole file is read and converted before the
/// caller touches its list. An extension that is not supported, a file that
/// cannot be read and a file from which no row converts are reported to the
/// user and give false; a text file that cannot be opened raises EModelError.
bool LoadImportPoints(const QString &fileName, std::vector<std::pair<double, double>> &points);

/// Loads the file chosen by its extension into rows; false after telling the
/// user when the extension is not supported or the file cannot be read.
/// numbers receives the number format its fields are written in.
bool LoadImportRows(const QString &fileName, TImportRows &rows, TFormatSettings &numbers);

/// Splits text into rows of fields at delimiter (lines end with LF, CR LF or
/// CR).
TImportRows SplitDelimitedText(const QString &text, QChar delimiter = QLatin1Char('\t'));

/// The delimiter of a ".CSV" text: of a tab, a semicolon and a comma (in this
/// order of preference), the one that splits the most of the first ten lines
/// with digits into two numbers (decimal point or comma); when none does, a
/// tab when the text holds one, else a semicolon when it holds one, else a
/// comma.
QChar CsvDelimiter(const QString &text);

/// The first worksheet of a workbook; false with a reason when the file
/// cannot be read or holds more than maxRows rows. Only the first two
/// columns are kept.
bool ReadXlsRows(const QString &fileName, TImportRows &rows, QString &error);
bool ReadXlsxRows(const QString &fileName, TImportRows &rows, QString &error,
                  std::size_t maxRows = kMaxImportRows);

} // namespace brv
