#pragma once
// The wells grid of the test page: one row per well of the project with its
// kind in the active test, coordinates and elevations in the test's
// site-plan unit, radii and lengths in its length unit, and the well's
// flags. Below the wells a row with the link that creates a new well.
#include "ui/pages/data_grid.h"

namespace brv {

class PageHost;
class TTest;
class TWell;

class TWellsGrid : public TDataGrid {
    Q_OBJECT
public:
    enum Column {
        colNumber = 0, colName, colType, colDistance, colX, colY, colElevation, colBenchmark, colPenetration,
        colR, colL, colB, colRc, colBore, colPorosity, colUseRW, colHorizontal, colDirection, colDip, colCount
    };

    TWellsGrid(PageHost &host, QWidget *parent);

    // Rebuilds every row from the project's wells for the active test.
    void Fill();
    void FillWellRow(int row, TWell *well);
    void SetWellsGridCaptions();
    // The row of a well, -1 when it has none.
    int RowOfWell(const TWell *well) const;
    TWell *WellOfRow(int row) const;
    // Number of well rows (the rows 1..WellRows()).
    int WellRows() const { return rowCount() - 3; }

    // The link row's command: a new well, appended and made current.
    void CreateWell();
    // Deletes the wells of the selected rows, asking first for each well a
    // test uses; the number of wells deleted.
    int DeleteSelectedWells();

    // Writes the rows top..bottom back into their wells.
    void WriteRows(int top, int bottom);

    /// The kinds a well can have in a test, in the interface language: a
    /// pumping test's four ("Pumping Well", "Observation Well", "Piezometer",
    /// "Not Used"), or the two of a slug or Lugeon test ("Test Well", "Not Used").
    static QStringList WellKindTexts(bool pumpingTest);
    /// "Fully", "Partially".
    static QStringList PenetrationTexts();

signals:
    /// The test list follows the renamed well.
    void wellRenamed(TWell *well);
    /// Rows were written back into their wells: the Lugeon groups' headers
    /// follow their test bores' names.
    void wellRowsWritten();
    /// The wells grid's neighbours (navigator, thickness label) and the grid
    /// itself follow the active test's data.
    void activeTestDataChanged();
    /// A Lugeon test's bore was chosen: the active test's item moves to the
    /// group of its test bore.
    void testBoreChosen();
    /// Wells were added or deleted: the test list's groups are built anew.
    void wellsAddedOrDeleted();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void cellsChangedHandler(const QRect &cells);
    void kindChosen(int row, const QString &text);
    int kindOfText(const QString &text) const;
    QStringList kindTexts() const;
    bool lugeon() const;
    TTest *test() const;
    QString numberText(double value) const;
    // The value that a cell's text stands for: the stored one while the
    // text is still what the fill wrote, so that untouched cells never lose
    // digits to their display.
    double cellNumber(int col, int row, double shown, double fallback) const;

    PageHost &m_host;
};

} // namespace brv
