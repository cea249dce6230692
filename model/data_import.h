#pragma once
// Reading a data file into rows of cell texts for the data lists' import:
// text files (".TXT", ".ASC" tab-separated; ".CSV" by tabs, semicolons or
// commas, whichever splits its readings) and workbooks (".XLS", ".XLSX"; the
// first worksheet). Numbers from workbooks become texts in the user's number
// format, so that every source converts alike. Workbooks give no rows for
// their empty rows, and no source holds more than kMaxImportRows rows.
#include "platform/format.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <limits>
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
/// Splits the lines of a delimited text into records of fields, with quoted
/// fields as comma-separated files write them: a field that begins with a
/// quote runs to the closing quote, may hold the delimiter and line breaks
/// (the record then spans lines), and writes a quote as two. Stops after
/// maxRecords records. False with a reason when a quoted field is never
/// closed.
bool SplitQuotedRecords(const QStringList &lines, QChar delimiter, TImportRows &rows, QString &error,
                        std::size_t maxRecords = std::numeric_limits<std::size_t>::max());

/// The delimiter of a ".CSV" text: of a tab, a semicolon and a comma (in this
/// order of preference), the one that splits the most of the first ten lines
/// with digits into two numbers (decimal point or comma); when none does, a
/// tab when the text holds one, else a semicolon when it holds one, else a
/// comma.
QChar CsvDelimiter(const QString &text);
/// The delimiter of a text whose fields may be quoted, judged on its first
/// records as SplitQuotedRecords splits them with each delimiter, so that
/// the splitter sees the delimiter chosen: the one that splits the most
/// records with digits into two numbers, as above; when none does, the one
/// that splits every record into the same number of fields, the most fields
/// first; else the one that splits off the most fields; else a comma.
QChar QuotedCsvDelimiter(const QStringList &lines, int records);

/// Only the first two columns of a workbook take part in an import.
constexpr int kImportColumns = 2;

/// A workbook number as a text in the user's number format that converts back
/// to the same double, with the fewest digits that do (3.3, not
/// 3.2999999999999998).
QString ImportNumberCell(double value);

/// The first worksheet of a workbook; false with a reason when the file
/// cannot be read or holds more than maxRows rows. Only the first columns
/// are kept (two for a data list's import). An .xls workbook is read by the program
/// brivanto-xlsreader beside this one (XlsReaderProgram), in a process of its
/// own under limits of memory and time, so that a damaged file that makes the
/// workbook library crash or run away only refuses the file.
bool ReadXlsRows(const QString &fileName, TImportRows &rows, QString &error, int columns = kImportColumns);

/// The .xls reader beside the running program.
QString XlsReaderProgram();

/// Limits of one run of the .xls reader.
struct TXlsReaderLimits {
    int timeoutMs = 30'000;
    /// The largest reply taken: every cell of the two columns of the largest
    /// worksheet with room for long texts.
    qint64 maxReplyBytes = 64 * 1024 * 1024;
};

/// Runs program (no shell) with fileName as its one argument and gives what
/// it wrote to standard output; false with a reason when it cannot start,
/// crashes, runs beyond the time or writes beyond the size of the limits
/// (the process is then killed).
/// The reader writes the cells of the first `columns` columns (1 to 256).
bool RunXlsReader(const QString &program, const QString &fileName, QByteArray &reply, QString &error,
                  const TXlsReaderLimits &limits = TXlsReaderLimits(), int columns = kImportColumns);

/// The rows of a reply of the .xls reader (platform/xls_reply.h), or false
/// with the reason it gives or the fault of a reply that is not one; only
/// cells of the first `columns` columns are taken.
bool ParseXlsReply(const QByteArray &reply, TImportRows &rows, QString &error, int columns = kImportColumns);
/// An .xlsx sheet is read as it inflates; every row element of it counts
/// against maxRows, empty or not, and memory goes only to the rows that give
/// something.
bool ReadXlsxRows(const QString &fileName, TImportRows &rows, QString &error,
                  std::size_t maxRows = kMaxImportRows, int columns = kImportColumns);

} // namespace brv
