#pragma once
// The grid of the main window's data pages and of the wells table: row 0
// holds the headers and column 0 the row numbers (both fixed, not editable),
// the cells hold texts, and a cell can carry an object (in column 0 of a
// data grid the row's data point). Copy puts the selected block on the
// clipboard as tab-separated text; paste takes such a block from a
// spreadsheet at the current cell; Delete clears the selected cells. Every
// change the user makes is reported as a rectangle of changed cells, so the
// page writes exactly those rows back into its list.
#include <QPoint>
#include <QRect>
#include <QTableWidget>

#include <functional>

namespace brv {

class TDataGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TDataGrid(QWidget *parent = nullptr);

    // Texts of a cell; row 0 and column 0 included.
    QString Cells(int col, int row) const;
    void SetCells(int col, int row, const QString &text);
    // The object a cell carries (null when none).
    void *Objects(int col, int row) const;
    void SetObjects(int col, int row, void *object);

    // Row and column counts, fixed ones included; growing keeps the cells.
    void SetRowCount(int rows);
    void SetColCount(int cols);
    // Empties every cell from row 1 and column 1 on (texts and objects) and
    // the objects of column 0.
    void ClearNormalCells();
    // Column 0 shows 1..n for the rows 1..last (firstRow..lastRow when given).
    void RenumberRows(int lastRow = -1);
    // Column widths to fit their contents.
    void FitColumns();

    // While a fill runs, changes are not reported (the grid's change handler
    // is detached for that time). Nested fills are counted.
    void BeginFill() { ++m_filling; }
    void EndFill() { --m_filling; }
    bool Filling() const { return m_filling > 0; }

    // Whether a pasted block may add rows beyond the last one.
    bool PasteAddsRows = true;
    // Where Enter goes, after committing a typed entry: down a row in the
    // same column (a data grid, so that readings can be typed one after
    // another), or to the next cell of the row.
    bool EnterMovesDown = true;
    // Columns from which on cells may be edited (a data grid allows only
    // columns 1 and 2); -1 = any column from 1 on.
    int LastEditableCol = -1;
    // Asked for every cell of a pasted block before anything is pasted; a
    // false answer for any cell refuses the whole block.
    std::function<bool(int col, int row, const QString &text)> CanPasteCell;
    // Whether a typed entry is asked too: one it refuses is taken back with
    // a message.
    bool CheckTypedCells = false;
    // The text of the refused paste (row and column of the cell, its text).
    std::function<void(int col, int row, const QString &text)> OnPasteRefused;
    // Number cells only: a text that is no number, typed or pasted, is
    // refused with a message (NumberCellValue decides).
    void AcceptNumbersOnly();

    // The selected block (bounding rectangle, columns as x, rows as y).
    QRect SelectionRect() const;
    // Tab-separated text of the selected block, the clipboard's form.
    QString SelectionText() const;
    void CopyToClipboard() const;
    // Pastes text at the current cell; false when refused or nothing to paste.
    bool PasteText(const QString &text);
    bool PasteFromClipboard();
    // Empties the selected editable cells and reports them as changed.
    void ClearSelectedCells();

signals:
    // Cells changed by the user: a typed cell, a pasted block, cleared cells.
    void cellsChanged(const QRect &cells);
    // The Delete key, before the grid clears the selection; a handler that
    // sets handled keeps the grid from clearing.
    void deleteKey(bool &handled);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    QTableWidgetItem *ensureItem(int row, int col);
    bool isEditable(int row, int col) const;
    void applyFixedLook(int row, int col, QTableWidgetItem *it) const;
    // The cell Enter moves to from the current one.
    void moveOnEnter();
    int m_filling = 0;
    // The cell whose editor was opened last and its text at that moment.
    QPoint m_editCell{-1, -1};
    QString m_editText;
};

// One block of tab-separated rows (lines end with LF, CR LF or CR; a last
// empty line is dropped), the clipboard form of spreadsheets.
QList<QStringList> SplitClipboardBlock(const QString &text);

// The selected block of any table (bounding rectangle; the current cell when
// nothing is selected) and its tab-separated text, rows ending in CR LF.
QRect TableSelectionRect(const QTableWidget &grid);
QString TableSelectionText(const QTableWidget &grid);

// The value of a number cell as typed or pasted: NaN for an empty text (an
// entry not made); false for a text that is no number.
bool NumberCellValue(const QString &text, double &value);
// What the user is told of a pasted block refused for the text of one cell
// (row and column as the user counts them).
QString RefusedPasteMessage(const QString &text, int row, int col);
// What the user is told of a typed entry that a cell does not take.
QString RefusedEntryMessage(const QString &typed);

} // namespace brv
