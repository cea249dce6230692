/*
 * A spreadsheet-like table in which row 0 and column 0 are ordinary cells styled as headings, and
 * typing, pasting and clearing work from cell (1, 1) on. Code writes cells between BeginFill and
 * EndFill, which keeps the itemChanged handler silent; a paste or a clear then emits cellsChanged
 * once for its whole block. A typed entry reaches the same signal through that handler, after
 * edit() has kept the cell's old text so that a refused entry can be put back. Cells, SetCells,
 * the object accessors and the callbacks take the column first; ensureItem, isEditable and
 * applyFixedLook take the row first, like QTableWidget.
 */
#include "ui/pages/data_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPalette>

#include <limits>

#include "platform/format.h"
#include "platform/ui_service.h"

namespace brv {

namespace {

// The cell's object is a bare pointer in a QVariant under this role; overwriting or clearing it
// deletes nothing.
constexpr int kObjectRole = Qt::UserRole + 1;

} // namespace

// "1\t2\r\n3\r\n" gives {"1", "2"} and {"3"}: rows keep their own lengths, so callers must check
// each one. Empty text gives no rows at all.
QList<QStringList> SplitClipboardBlock(const QString &text)
{
    QString t = text;
    // The pairs go first; replacing lone carriage returns first would turn each "\r\n" into two
    // breaks and add empty rows.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = t.split(QLatin1Char('\n'));
    // Only the one empty piece after a final line break is dropped; further blank lines stay as
    // rows with one empty field.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    QList<QStringList> rows;
    for (const QString &line : lines)
        rows << line.split(QLatin1Char('\t'));
    return rows;
}

TDataGrid::TDataGrid(QWidget *parent) : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    // One rectangle at a time, which the copy and clear code can describe with a single QRect.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed);
    setWordWrap(false);
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *it) {
        if (Filling() || !it)
            return;
        const int r = it->row(), c = it->column();
        // Changes in the heading row are not reported, but those in column 0 are, such as a tick
        // box there.
        if (r < 1)
            return;
        // A typed value the cell cannot take (letters in a number column)
        // is taken back at once and the user told, as for a refused paste;
        // the list behind the grid never sees it.
        if (CheckTypedCells && QPoint(c, r) == m_editCell && CanPasteCell && !CanPasteCell(c, r, it->text())) {
            const QString typed = it->text();
            // Without the fill bracket, putting the old text back would enter this handler again
            // and report a change.
            BeginFill();
            it->setText(m_editText);
            EndFill();
            // Told once the editor has closed, not from inside its commit.
            auto tell = [typed] { ui().ShowMessage(RefusedEntryMessage(typed), mtInformation); };
            QMetaObject::invokeMethod(this, tell, Qt::QueuedConnection);
            return;
        }
        emit cellsChanged(QRect(c, r, 1, 1));
    });
}

// Installs one test for typed and pasted text. It only accepts or refuses: the cell still stores
// text, and blank text passes.
void TDataGrid::AcceptNumbersOnly()
{
    CheckTypedCells = true;
    CanPasteCell = [](int, int, const QString &text) {
        double v = 0;
        return NumberCellValue(text, v);
    };
    OnPasteRefused = [](int col, int row, const QString &text) {
        ui().ShowMessage(RefusedPasteMessage(text, row, col), mtInformation);
    };
}

// QTableWidget has no item for a cell until one is set, so writers come through here. The callers
// check the range first; the table owns the new item.
QTableWidgetItem *TDataGrid::ensureItem(int row, int col)
{
    QTableWidgetItem *it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        applyFixedLook(row, col, it);
        BeginFill();
        setItem(row, col, it);
        EndFill();
    }
    return it;
}

// A negative LastEditableCol means no limit on the right; otherwise the limit is inclusive, so 3
// allows columns 1 to 3. SetCells does not ask this, so code can still fill headings and read-only
// columns.
bool TDataGrid::isEditable(int row, int col) const
{
    return row >= 1 && col >= 1 && (LastEditableCol < 0 || col <= LastEditableCol);
}

void TDataGrid::applyFixedLook(int row, int col, QTableWidgetItem *it) const
{
    if (row == 0 || col == 0) {
        // setFlags replaces the default set, dropping the user-checkable flag along with the
        // editable one; a tick box in a fixed cell needs its flag set afterwards.
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        it->setBackground(palette().button());
        if (row == 0)
            it->setTextAlignment(Qt::AlignCenter);
    } else if (!isEditable(row, col)) {
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
}

QString TDataGrid::Cells(int col, int row) const
{
    const QTableWidgetItem *it = item(row, col);
    return it ? it->text() : QString();
}

// Positions outside the grid are ignored without a sign, and the grid never grows here. No
// cellsChanged follows; a caller that wants it must emit it.
void TDataGrid::SetCells(int col, int row, const QString &text)
{
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount())
        return;
    QTableWidgetItem *it = ensureItem(row, col);
    if (it->text() != text) {
        BeginFill();
        it->setText(text);
        EndFill();
    }
}

void *TDataGrid::Objects(int col, int row) const
{
    const QTableWidgetItem *it = item(row, col);
    return it ? it->data(kObjectRole).value<void *>() : nullptr;
}

void TDataGrid::SetObjects(int col, int row, void *object)
{
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount())
        return;
    // ensureItem opens its own fill bracket inside this one, so BeginFill and EndFill must keep
    // working when nested.
    BeginFill();
    ensureItem(row, col)->setData(kObjectRole, QVariant::fromValue(object));
    EndFill();
}

void TDataGrid::SetRowCount(int rows)
{
    BeginFill();
    // The heading row always stays, even for a count of zero or less.
    setRowCount(std::max(rows, 1));
    EndFill();
}

void TDataGrid::SetColCount(int cols)
{
    BeginFill();
    setColumnCount(std::max(cols, 1));
    EndFill();
}

// Heading cells keep their text, but objects are dropped from every cell, headings included, so no
// stale pointer stays behind.
void TDataGrid::ClearNormalCells()
{
    BeginFill();
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) {
            QTableWidgetItem *it = item(r, c);
            if (!it)
                continue;
            if (r >= 1 && c >= 1) {
                it->setText(QString());
                // An invalid QVariant removes the tick box itself; Qt::Unchecked would leave an
                // empty box showing.
                it->setData(Qt::CheckStateRole, QVariant());
            }
            it->setData(kObjectRole, QVariant());
        }
    EndFill();
}

void TDataGrid::RenumberRows(int lastRow)
{
    // A negative lastRow means through the end; a larger one is cut to the grid, so 9 in a grid of
    // 5 rows stops at row 4. Rows past lastRow keep their labels.
    const int last = lastRow < 0 ? rowCount() - 1 : std::min(lastRow, rowCount() - 1);
    for (int r = 1; r <= last; ++r)
        SetCells(0, r, QString::number(r));
}

void TDataGrid::FitColumns()
{
    resizeColumnsToContents();
    for (int c = 1; c < columnCount(); ++c)
        setColumnWidth(c, std::max(columnWidth(c), 60));
}

// The result has columns as x and rows as y. With nothing selected it is the current cell, and an
// invalid QRect when there is none.
QRect TableSelectionRect(const QTableWidget &grid)
{
    const QList<QTableWidgetSelectionRange> ranges = grid.selectedRanges();
    if (ranges.isEmpty()) {
        const QModelIndex cur = grid.currentIndex();
        return cur.isValid() ? QRect(cur.column(), cur.row(), 1, 1) : QRect();
    }
    QRect rect;
    for (const QTableWidgetSelectionRange &r : ranges)
        rect |= QRect(r.leftColumn(), r.topRow(), r.columnCount(), r.rowCount());
    return rect;
}

QString TableSelectionText(const QTableWidget &grid)
{
    const QRect rect = TableSelectionRect(grid);
    if (!rect.isValid())
        return QString();
    QStringList lines;
    for (int r = rect.top(); r <= rect.bottom(); ++r) {
        if (grid.isRowHidden(r))
            continue;
        QStringList fields;
        for (int c = rect.left(); c <= rect.right(); ++c)
            if (!grid.isColumnHidden(c))
                fields << (grid.item(r, c) ? grid.item(r, c)->text() : QString());
        lines << fields.join(QLatin1Char('\t'));
    }
    // The last line gets a break too, as spreadsheets write it; SplitClipboardBlock drops it again
    // on paste.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QRect TDataGrid::SelectionRect() const { return TableSelectionRect(*this); }

QString TDataGrid::SelectionText() const { return TableSelectionText(*this); }

void TDataGrid::CopyToClipboard() const { QApplication::clipboard()->setText(SelectionText()); }

// Returns false when nothing was written. Lines or fields that do not fit are cut off, not
// refused, except that PasteAddsRows lets the grid grow downwards.
bool TDataGrid::PasteText(const QString &text)
{
    const QList<QStringList> block = SplitClipboardBlock(text);
    if (block.isEmpty())
        return false;
    QModelIndex cur = currentIndex();
    int row0 = cur.isValid() ? cur.row() : 1;
    int col0 = cur.isValid() ? cur.column() : 1;
    // The block goes to the top of the selection, in the current cell's
    // column (a whole-row selection starts at column 0).
    const QRect sel = SelectionRect();
    if (sel.isValid()) {
        row0 = sel.top();
        if (!cur.isValid() || !sel.contains(cur.column(), cur.row()))
            col0 = sel.left();
    }
    row0 = std::max(row0, 1);
    col0 = std::max(col0, 1);

    // The target cells, skipping hidden columns as a spreadsheet's block
    // covers only the columns the user sees.
    QList<int> cols;
    int width = 0;
    // The longest line sets how many columns are gathered; shorter lines leave the remaining cells
    // of their row untouched.
    for (const QStringList &line : block)
        width = std::max(width, static_cast<int>(line.size()));
    for (int c = col0; c < columnCount() && cols.size() < width; ++c)
        if (!isColumnHidden(c))
            cols << c;
    const int lastRow = row0 + static_cast<int>(block.size()) - 1;
    // Three lines pasted at row 4 of a 6-row grid end at row 6: without PasteAddsRows this gives 5
    // and the third line is dropped, with it the grid grows to 7 rows below.
    const int rowsAvailable = PasteAddsRows ? lastRow : std::min(lastRow, rowCount() - 1);

    // Every cell is checked before any is written: a block with one refused
    // cell changes nothing.
    for (int i = 0; row0 + i <= rowsAvailable; ++i)
        for (int j = 0; j < cols.size() && j < block[i].size(); ++j) {
            const int r = row0 + i, c = cols[j];
            // Rows still to be added are tested here as well, so the test must not rely on the row
            // existing. It sees the raw field, while the cell later gets the trimmed text.
            if (!isEditable(r, c) || (CanPasteCell && !CanPasteCell(c, r, block[i][j]))) {
                if (OnPasteRefused)
                    OnPasteRefused(c, r, block[i][j]);
                return false;
            }
        }
    // Reached with nothing to write when every column from col0 on is hidden, or when the grid has
    // only its heading row.
    if (cols.isEmpty() || rowsAvailable < row0)
        return false;
    if (rowsAvailable >= rowCount())
        SetRowCount(rowsAvailable + 1);
    for (int i = 0; row0 + i <= rowsAvailable; ++i)
        for (int j = 0; j < cols.size() && j < block[i].size(); ++j)
            SetCells(cols[j], row0 + i, block[i][j].trimmed());
    // This is the bounding block: it can include hidden columns in between and cells that short
    // lines did not touch.
    emit cellsChanged(QRect(QPoint(cols.first(), row0), QPoint(cols.last(), rowsAvailable)));
    return true;
}

bool TDataGrid::PasteFromClipboard() { return PasteText(QApplication::clipboard()->text()); }

void TDataGrid::ClearSelectedCells()
{
    QRect rect = SelectionRect();
    if (!rect.isValid())
        return;
    // Cuts the headings off: with 3 columns and 5 rows it leaves columns 1 to 2 and rows 1 to 4. A
    // selection wholly inside the headings becomes invalid and nothing is emitted.
    rect = rect.intersected(QRect(1, 1, columnCount() - 1, rowCount() - 1));
    if (!rect.isValid())
        return;
    for (int r = rect.top(); r <= rect.bottom(); ++r)
        for (int c = rect.left(); c <= rect.right(); ++c)
            if (isEditable(r, c))
                SetCells(c, r, QString());
    emit cellsChanged(rect);
}

bool TDataGrid::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // The view hands clicks and Space to the delegate from here, and the
    // delegate ticks a box before any editor is asked for: a tick box in a
    // cell that is not typed into (the test bore in column 0) must get
    // through. Such a cell carries no editable flag, so no editor opens.
    if (index.isValid() && !isEditable(index.row(), index.column()))
        return (index.flags() & Qt::ItemIsUserCheckable) && QTableWidget::edit(index, trigger, event);
    const QString before = index.isValid() ? Cells(index.column(), index.row()) : QString();
    if (!QTableWidget::edit(index, trigger, event))
        return false;
    // What the cell held when its editor opened, to give back a refused entry.
    m_editCell = QPoint(index.column(), index.row());
    m_editText = before;
    return true;
}

void TDataGrid::keyPressEvent(QKeyEvent *event)
{
    // While an editor is open these keys belong to it, and its Enter arrives through closeEditor
    // instead.
    if (state() != QAbstractItemView::EditingState) {
        if (event->matches(QKeySequence::Copy)) {
            CopyToClipboard();
            return;
        }
        if (event->matches(QKeySequence::Paste)) {
            PasteFromClipboard();
            return;
        }
        if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
            bool handled = false;
            // A directly connected slot can set handled to take the key over, for example to
            // delete whole rows; otherwise the selected cells are emptied.
            emit deleteKey(handled);
            if (!handled)
                ClearSelectedCells();
            return;
        }
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            moveOnEnter();
            return;
        }
    }
    QTableWidget::keyPressEvent(event);
}

void TDataGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The editor is closed first, so the current cell moves only after editing has ended.
    QTableWidget::closeEditor(editor, hint);
    // The editor's Enter commits with this hint (focus changes, Tab and
    // Escape give others): go on as a spreadsheet does.
    if (hint == QAbstractItemDelegate::SubmitModelCache)
        moveOnEnter();
}

// Moves down, or right and then to column 1 of the next row: in a grid of 4 columns, Enter at row
// 2, column 3 goes to row 3, column 1. With nowhere left to go the current cell stays.
void TDataGrid::moveOnEnter()
{
    const QModelIndex cur = currentIndex();
    if (!cur.isValid())
        return;
    if (EnterMovesDown) {
        int row = cur.row() + 1;
        while (row < rowCount() && isRowHidden(row))
            ++row;
        if (row < rowCount())
            setCurrentCell(row, cur.column());
    } else if (cur.column() + 1 < columnCount()) {
        int col = cur.column() + 1;
        while (col < columnCount() && isColumnHidden(col))
            ++col;
        if (col < columnCount())
            setCurrentCell(cur.row(), col);
        else if (cur.row() + 1 < rowCount())
            setCurrentCell(cur.row() + 1, 1);
    } else if (cur.row() + 1 < rowCount()) {
        setCurrentCell(cur.row() + 1, 1);
    }
}

// Blank text is accepted and gives NaN, so callers must test for NaN before calculating with the
// value.
bool NumberCellValue(const QString &text, double &value)
{
    const QString t = text.trimmed();
    // Set beforehand because blank text skips TryStrToFloat altogether.
    value = std::numeric_limits<double>::quiet_NaN();
    return t.isEmpty() || TryStrToFloat(t, value);
}

// Row and column are grid indices; as the headings sit at 0, row 3 here is the row RenumberRows
// labels 3.
QString RefusedPasteMessage(const QString &text, int row, int col)
{
    return TDataGrid::tr("\"%1\" in row %2, column %3 is not a number; nothing was pasted.")
        .arg(text)
        .arg(row)
        .arg(col);
}

// The wording names no number because the typed-entry check uses it with whatever test
// CanPasteCell holds.
QString RefusedEntryMessage(const QString &typed)
{
    return TDataGrid::tr("\"%1\" is not a valid value for this cell; the cell keeps its previous value.").arg(typed);
}

} // namespace brv
