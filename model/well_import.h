#pragma once
// Importing wells from a table: a delimited text file, a workbook's first
// sheet or a point shapefile with its attribute table becomes rows of cell
// texts; a mapping of the table's columns (by letter) to the well fields,
// with a length unit per field, turns the ticked rows into new wells in
// metres. The dialog that shows the table is ui/dialogs/import_wells_dlg.*.
#include "platform/format.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace brv {

class TProject;

/// Rows and columns a well table may hold: far more than any site has, and
/// few enough for a grid of check boxes.
constexpr int kMaxWellRows = 65536;
constexpr int kMaxWellColumns = 64;

struct TWellTable {
    std::vector<QStringList> Rows; // every row as long as Columns
    int Columns = 0;
    bool IsShapefile = false; // its first row holds the field names
    TFormatSettings Numbers;  // the format its numbers are written in
};

/// "A", "B", ... "Z", "AA", "AB", ...: the letter of a column (0-based).
QString WellColumnLetter(int column);

/// Reads a well file by its extension (".TXT", ".ASC", ".CSV", ".XLS",
/// ".XLSX", ".SHP", compared without regard to case); false with a reason
/// when it is not supported, cannot be read or holds no table.
bool LoadWellTable(const QString &fileName, TWellTable &table, QString &error);
/// The shapefile reader: a header row "ID", "X", "Y" and the attribute
/// field names, then one row per point. Shapes other than points, damaged
/// headers and counts beyond the files are refused.
bool LoadShapefileWells(const QString &fileName, TWellTable &table, QString &error);

/// The mapping rows of the dialog, 1 to 11 (index 0 unused).
enum TWellField {
    wfName = 1,
    wfX,
    wfY,
    wfElevation,
    wfBenchmark,
    wfScreenRadius,
    wfScreenLength,
    wfCasingRadius,
    wfBoringRadius,
    wfB,
    wfPorosity,
    wfCount = 12
};
/// The field texts of the mapping rows.
QString WellFieldText(int field);
/// Whether a mapping row has a length unit (rows 2 to 10).
inline bool WellFieldHasUnit(int field) { return field >= wfX && field <= wfB; }

struct TWellMapping {
    std::array<QString, wfCount> Column; // letters as typed
    std::array<QString, wfCount> Unit;   // unit descriptions as shown
    /// The default: for a shapefile X to "B" and Y to "C"; otherwise each
    /// row k whose column exists gets the letter of column k; units "m".
    static TWellMapping Default(int columns, bool shapefile);
    /// True when a letter is used by two fields.
    bool HasDuplicates() const;
};

/// One number of a data row through mapping row field, in metres: the
/// default when the row names no column of the table or the cell is no
/// number; converted from the row's unit when that names a length unit.
double ReadImportedValue(const QStringList &row, const TWellMapping &mapping, int field, double defaultValue,
                         const QStringList &colHeaders, const TFormatSettings &numbers);

/// Appends one well per ticked data row, in row order; returns the count.
int CreateImportedWells(TProject &project, const std::vector<QStringList> &dataRows, const std::vector<bool> &ticked,
                        const TWellMapping &mapping, const QStringList &colHeaders, const TFormatSettings &numbers);

} // namespace brv
