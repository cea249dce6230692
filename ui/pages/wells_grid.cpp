/*
 * Shows the project's wells as an editable table in the units of the active test and writes edits
 * back to the wells. Row 0 holds the captions, the wells follow from row 1, and below them come a
 * link row for adding a well and a hidden row. Fill builds all of this and stores each well's
 * pointer in its name cell, through which later edits find their well. Edits arrive in
 * cellsChangedHandler, which treats the test bore, the check boxes, the kind and the penetration
 * separately and leaves the other fields to WriteRows. Wells keep metres, so numbers are converted
 * both ways.
 */
#include "ui/pages/wells_grid.h"

#include "model/lugeon_test.h"
#include "model/project.h"
#include "foundation/settings/settings.h"
#include "platform/format.h"
#include "platform/ui_service.h"
#include "ui/pages/page_host.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

#include <cmath>

namespace brv {

namespace {

// Stands for a missing coordinate, elevation or direction, which shows as an empty cell. Lengths
// use 0 for the same purpose.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Drop-down lists for the kind and penetration columns, plain text elsewhere.
class WellsDelegate : public QStyledItemDelegate {
public:
    // The callback is asked each time an editor opens, so the choices follow the active test and
    // the interface language.
    WellsDelegate(QObject *parent, std::function<QStringList(int col)> items)
        : QStyledItemDelegate(parent), m_items(std::move(items))
    {
    }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        const QStringList items = m_items(index.column());
        if (items.isEmpty())
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto *combo = new QComboBox(parent);
        combo->addItems(items);
        return combo;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            // findText gives -1 for a text that is not among the choices; the maximum turns that
            // into 0, and the first entry is preselected.
            combo->setCurrentIndex(std::max(0, combo->findText(index.data().toString())));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            // Stores the text and not the index, which is why kindOfText and the penetration check
            // later look the text up again.
            model->setData(index, combo->currentText());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }
    // The test bore of a Lugeon test is one of the wells: its box in column
    // 0 is drawn as a radio button, where the view looks for the click.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (index.column() != TWellsGrid::colNumber || !index.data(Qt::CheckStateRole).isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QWidget *widget = opt.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        // Both rectangles are measured while the option still has its check box and text. The
        // panel drawn next has these removed and supplies just the background, and the radio
        // button and text are then put where the ordinary layout would have them.
        const QRect indicator = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, widget);
        const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
        QStyleOptionViewItem panel = opt;
        panel.features &= ~(QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay);
        panel.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &panel, painter, widget);
        QStyleOptionButton radio;
        // Copies the general part of the option, such as palette and font metrics; the rectangle
        // and state that come with it are replaced below.
        radio.QStyleOption::operator=(opt);
        radio.rect = indicator;
        radio.state = QStyle::State_Enabled | (opt.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
        style->drawPrimitive(QStyle::PE_IndicatorRadioButton, &radio, painter, widget);
        style->drawItemText(painter, textRect, int(opt.displayAlignment), opt.palette, true, opt.text, QPalette::Text);
    }

private:
    std::function<QStringList(int)> m_items;
};

} // namespace

TWellsGrid::TWellsGrid(PageHost &host, QWidget *parent) : TDataGrid(parent), m_host(host)
{
    setObjectName(QStringLiteral("GridWells"));
    SetColCount(colCount);
    SetRowCount(4);
    // Fill never shows the distance column again, while the dip column appears for a Lugeon test.
    setColumnHidden(colDistance, true);
    setColumnHidden(colDip, true);
    PasteAddsRows = false;
    // A well's fields are typed along its row.
    EnterMovesDown = false;
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setItemDelegate(new WellsDelegate(this, [this](int col) {
        if (col == colType)
            return kindTexts();
        if (col == colPenetration)
            return PenetrationTexts();
        return QStringList();
    }));
    // Judges one cell of a paste. A kind must be one of the active test's texts in the current
    // language, and a numeric cell must be empty or a readable number: "abc" is refused for X, an
    // empty text is accepted and later stored as no value. Rows without a well are refused
    // whatever the column.
    CanPasteCell = [this](int col, int row, const QString &text) {
        if (!WellOfRow(row))
            return false;
        const QString t = text.trimmed();
        double v = 0;
        switch (col) {
        case colType:
            return kindOfText(t) >= 0;
        case colX: case colY: case colElevation: case colBenchmark: case colR: case colL: case colB: case colRc:
        case colBore: case colPorosity: case colDirection: case colDip:
            return t.isEmpty() || TryStrToFloat(t, v);
        default:
            return true;
        }
    };
    OnPasteRefused = [this](int col, int row, const QString &text) {
        ui().ShowMessage(tr("\"%1\" cannot be pasted into row %2, column \"%3\"; nothing was pasted.")
                             .arg(text, QString::number(row), Cells(col, 0)),
                         mtInformation);
    };
    connect(this, &TDataGrid::cellsChanged, this, &TWellsGrid::cellsChangedHandler);
}

// The cast of a null test gives null too, so without a project or an active test the answer is
// false.
bool TWellsGrid::lugeon() const { return dynamic_cast<TLugeonTest *>(test()) != nullptr; }

// Translated on every call, so that a fill after a change of language shows
// the new texts.
QStringList TWellsGrid::WellKindTexts(bool pumpingTest)
{
    // The order must match the values of TWellType: kindOfText returns the position in this list
    // as the kind, and FillWellRow uses the kind as the position.
    if (pumpingTest)
        return {tr("Pumping Well"), tr("Observation Well"), tr("Piezometer"), tr("Not Used")};
    return {tr("Test Well"), tr("Not Used")};
}

QStringList TWellsGrid::PenetrationTexts() { return {tr("Fully"), tr("Partially")}; }

TTest *TWellsGrid::test() const { return m_host.project() ? m_host.project()->ActiveTest() : nullptr; }

QStringList TWellsGrid::kindTexts() const
{
    TTest *t = test();
    return WellKindTexts(t && t->IsPumptest());
}

// Turns a displayed kind back into its value, or -1 if there is no test or the text is unknown. A
// test other than a pumping test has two texts, so position 0 becomes wtPumpwell and position 1
// wtNotUsed; the position cannot be used directly there.
int TWellsGrid::kindOfText(const QString &text) const
{
    TTest *t = test();
    if (!t)
        return -1;
    const int index = kindTexts().indexOf(text);
    if (index < 0)
        return -1;
    if (t->IsPumptest())
        return index;
    return index == 0 ? wtPumpwell : wtNotUsed;
}

QString TWellsGrid::numberText(double value) const { return std::isnan(value) ? QString() : FloatToStr(value); }

TWell *TWellsGrid::WellOfRow(int row) const
{
    if (row < 1 || row > WellRows())
        return nullptr;
    // The pointer is the one FillWellRow stored, so after wells are added or deleted the grid must
    // be filled again before rows are used to find wells.
    return static_cast<TWell *>(Objects(colName, row));
}

int TWellsGrid::RowOfWell(const TWell *well) const
{
    for (int r = 1; r <= WellRows(); ++r)
        if (WellOfRow(r) == well)
            return r;
    return -1;
}

void TWellsGrid::SetWellsGridCaptions()
{
    TTest *t = test();
    const QString map = t ? t->StrLengthMap() : QStringLiteral("-");
    const QString len = t ? t->StrLength() : QStringLiteral("-");
    // The translated texts carry %s as their placeholder, which QString::arg does not recognise,
    // hence the replacement.
    SetCells(colX, 0, tr("X [%s]").replace(QStringLiteral("%s"), map));
    SetCells(colY, 0, tr("Y [%s]").replace(QStringLiteral("%s"), map));
    SetCells(colElevation, 0, tr("Elevation (amsl)") + QStringLiteral(" [%1]").arg(map));
    SetCells(colBenchmark, 0, tr("Benchmark") + QStringLiteral(" [%1]").arg(map));
    SetCells(colR, 0, QStringLiteral("R [%1]").arg(len));
    SetCells(colL, 0, QStringLiteral("L [%1]").arg(len));
    SetCells(colB, 0, QStringLiteral("b [%1]").arg(len));
    SetCells(colRc, 0, QStringLiteral("r [%1]").arg(len));
    SetCells(colBore, 0, QStringLiteral("B [%1]").arg(len));
    // The first four tool tips repeat their captions; the dimensions get the words that their
    // one-letter captions leave out.
    const std::pair<int, QString> hints[] = {
        {colX, tr("X [%s]").replace(QStringLiteral("%s"), map)},
        {colY, tr("Y [%s]").replace(QStringLiteral("%s"), map)},
        {colElevation, tr("Elevation (amsl)") + QStringLiteral(" [%1]").arg(map)},
        {colBenchmark, tr("Benchmark") + QStringLiteral(" [%1]").arg(map)},
        {colR, tr("Screen radius [%s]").replace(QStringLiteral("%s"), len)},
        {colL, tr("Screen length [%s]").replace(QStringLiteral("%s"), len)},
        {colB, tr("Distance Top of Aquifer - Bottom Screen [%s]").replace(QStringLiteral("%s"), len)},
        {colRc, tr("Casing radius [%s]").replace(QStringLiteral("%s"), len)},
        {colBore, tr("Borehole radius [%s]").replace(QStringLiteral("%s"), len)},
        {colPorosity, tr("Gravel Pack Porosity [%]")},
        {colUseRW, tr("Use effective radius")},
        {colHorizontal, tr("Horizontal well")},
        {colDirection, tr("for horizontal well only, 0°=North")},
        {colDip, tr("Dip of borehole, 0°=vertical")},
    };
    for (const auto &[col, hint] : hints)
        if (QTableWidgetItem *it = QTableWidget::item(0, col))
            it->setToolTip(hint);
}

void TWellsGrid::Fill()
{
    TTest *t = test();
    BeginFill();
    // The spans belong to the old link rows. With 3 wells they lie on rows 4 and 5; if a fourth
    // well is added, row 4 becomes a well row, and a span left on it would merge all its cells
    // into one.
    clearSpans();
    for (int r = 0; r < rowCount(); ++r) {
        // The row hidden by the last fill may hold a well or the link this time.
        setRowHidden(r, false);
        // The view deletes a removed link only once the event loop runs:
        // until then it would still cover the row that now holds a well.
        if (QWidget *old = cellWidget(r, 0))
            old->hide();
        removeCellWidget(r, 0);
    }
    const int wells = m_host.project() ? m_host.project()->Wells->Count() : 0;
    // The three extra rows are the captions, the link and the hidden row. With 5 wells there are 8
    // rows: wells in 1 to 5, the link in 6 and the hidden row in 7.
    SetRowCount(wells + 3);
    ClearNormalCells();
    for (int r = 1; r < rowCount(); ++r)
        setRowHeight(r, verticalHeader()->defaultSectionSize());
    const int linkRow = rowCount() - 2;
    setSpan(linkRow, 0, 1, colCount);
    setSpan(linkRow + 1, 0, 1, colCount);
    SetCells(0, linkRow, QString());
    SetCells(0, linkRow + 1, QString());
    const bool L = lugeon();
    auto *link = new QLabel(QStringLiteral("<a href=\"createwell\">%1</a>")
                                .arg(L ? tr("Click here to add a bore") : tr("Click here to create a new well")),
                            this);
    link->setObjectName(QStringLiteral("LinkCreateWell"));
    link->setContentsMargins(6, 0, 0, 0);
    connect(link, &QLabel::linkActivated, this, [this](const QString &anchor) {
        // Queued so that the label's signal has returned before a well is created. A new well
        // calls for another fill, and that removes this very label.
        if (anchor == QLatin1String("createwell"))
            QMetaObject::invokeMethod(this, &TWellsGrid::CreateWell, Qt::QueuedConnection);
    });
    setCellWidget(linkRow, 0, link);
    // The picture row of the well-geometry symbols has no picture to show
    // here; it stays in the grid's row count but is hidden.
    setRowHidden(linkRow + 1, true);

    // One entry per column, in column order. The empty entries from X onwards contain units and
    // are set by SetWellsGridCaptions, which therefore has to run after this loop.
    const QStringList headers = {L ? tr("Test bore") : QString(), tr("Name"), tr("Type"),
                                 tr("Distance from Pumping Well"), QString(), QString(), QString(), QString(),
                                 tr("Penetration"), QString(), QString(), QString(), QString(), QString(),
                                 tr("n [%]"), tr("Use r(w)"), tr("Horizontal well"), tr("Direction [°]"),
                                 tr("Dip [°]")};
    for (int c = 0; c < colCount; ++c)
        SetCells(c, 0, headers[c]);
    RenumberRows(rowCount() - 3);
    for (int i = 0; i < wells; ++i)
        FillWellRow(i + 1, m_host.project()->Wells->Items(i));

    // A Lugeon test hides the columns it does not use and shows the dip; other tests do the
    // reverse. The borehole radius is in neither group and stays visible for both.
    for (int c : {colType, colPenetration, colR, colL, colB, colRc, colPorosity, colUseRW, colHorizontal,
                  colDirection})
        setColumnHidden(c, L);
    setColumnHidden(colDip, !L);
    setSelectionBehavior(L ? QAbstractItemView::SelectItems : QAbstractItemView::SelectRows);
    for (int r = 1; r <= wells; ++r) {
        QTableWidgetItem *it = QTableWidget::item(r, 0);
        if (!it)
            continue;
        if (L) {
            it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            // L was found by a dynamic cast of the same active test, so the static cast has the
            // right type here.
            const auto *lt = static_cast<TLugeonTest *>(t);
            it->setCheckState(lt->Testwell() == WellOfRow(r) ? Qt::Checked : Qt::Unchecked);
        } else {
            // An invalid value removes the box that a Lugeon test may have left, and the delegate
            // then paints the cell in the ordinary way. Setting Qt::Unchecked instead would leave
            // an empty radio button.
            it->setData(Qt::CheckStateRole, QVariant());
            it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        }
    }
    SetWellsGridCaptions();
    EndFill();
    // Widths are measured after all texts and captions are in place; columns after the first get
    // at least 64 pixels, so that empty ones remain usable.
    resizeColumnToContents(0);
    for (int c = 1; c < colCount; ++c)
        if (!isColumnHidden(c)) {
            resizeColumnToContents(c);
            setColumnWidth(c, std::max(columnWidth(c), 64));
        }
}

void TWellsGrid::FillWellRow(int row, TWell *well)
{
    TTest *t = test();
    if (!t || !well)
        return;
    // Fill calls this method between its own BeginFill and EndFill, so these pairs nest.
    BeginFill();
    SetCells(colName, row, well->Name());
    SetObjects(colName, row, well);
    // Wells that the test does not use keep this plain background.
    QColor colour = palette().base().color();
    const QStringList slugKinds = WellKindTexts(false);
    if (auto *lt = dynamic_cast<TLugeonTest *>(t)) {
        const bool testWell = lt->Testwell() == well;
        SetCells(colType, row, testWell ? slugKinds[0] : slugKinds[1]);
        if (testWell)
            colour = toQColor(Preferences().ColorPW);
    } else {
        const TWellType kind = t->GetWellType(well);
        if (t->IsPumptest())
            SetCells(colType, row, WellKindTexts(true).value(kind));
        else
            SetCells(colType, row, kind == wtNotUsed ? slugKinds[1] : slugKinds[0]);
        if (kind == wtPumpwell)
            colour = toQColor(Preferences().ColorPW);
        else if (kind == wtObsWell || kind == wtPiezometer)
            colour = toQColor(Preferences().ColorOW);
    }
    const TConvType mapUnit = t->Unit_LMap(), lenUnit = t->Unit_L();
    // A coordinate of 0 is a real value, so only NaN gives an empty cell. For lengths, 0, negative
    // values and NaN all do, since none of them is greater than 0. With centimetres as the length
    // unit, a radius of 0.05 m shows as 5.
    auto mapText = [&](double v) { return std::isnan(v) ? QString() : numberText(ConvertUnit(v, units::m, mapUnit)); };
    auto lenText = [&](double v) { return v > 0 ? numberText(ConvertUnit(v, units::m, lenUnit)) : QString(); };
    SetCells(colX, row, mapText(well->X()));
    SetCells(colY, row, mapText(well->Y()));
    SetCells(colElevation, row, mapText(well->Altitude()));
    SetCells(colBenchmark, row, mapText(well->BenchmarkAlt()));
    SetCells(colPenetration, row, PenetrationTexts().value(well->FullyPenetrating() ? 0 : 1));
    SetCells(colR, row, lenText(well->ScreenRadius()));
    SetCells(colL, row, lenText(well->ScreenLength()));
    SetCells(colB, row, lenText(well->BValue()));
    SetCells(colRc, row, lenText(well->CasingRadius()));
    SetCells(colBore, row, lenText(well->BoringRadius()));
    // Stored as a fraction and shown in percent: 0.25 appears as 25.
    SetCells(colPorosity, row, well->GravelPorosity() > 0 ? numberText(well->GravelPorosity() * 100) : QString());
    for (int c : {colUseRW, colHorizontal}) {
        QTableWidgetItem *it = QTableWidget::item(row, c);
        if (!it) {
            // Writing an empty text makes the cell's item exist, so that it can take the flags and
            // the check state.
            SetCells(c, row, QString());
            it = QTableWidget::item(row, c);
        }
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        it->setCheckState((c == colUseRW ? well->UseRW() : well->Trivadel()) ? Qt::Checked : Qt::Unchecked);
    }
    SetCells(colDirection, row, numberText(well->Direction()));
    SetCells(colDip, row, numberText(well->Dip()));
    // Column 0 is left out and keeps its own background.
    for (int c = 1; c < colCount; ++c)
        if (QTableWidgetItem *it = QTableWidget::item(row, c))
            it->setBackground(colour);
    EndFill();
}

// Reads the typed texts of the given rows back into their wells; rows without a well are skipped.
// The grid must have been filled with the test's present units, because the texts are both
// compared and converted with them.
void TWellsGrid::WriteRows(int top, int bottom)
{
    TTest *t = test();
    if (!t)
        return;
    bool any = false;
    for (int row = std::max(top, 1); row <= bottom; ++row) {
        TWell *well = WellOfRow(row);
        if (!well)
            continue;
        any = true;
        const QString name = Cells(colName, row);
        if (name != well->Name()) {
            well->SetName(name);
            emit wellRenamed(well);
        }
        const TConvType mapUnit = t->Unit_LMap(), lenUnit = t->Unit_L();
        // A cell whose text is still what the fill showed keeps its stored
        // value: the text may carry fewer digits than the number.
        auto readMap = [&](int col, double stored, auto set) {
            const QString text = Cells(col, row).trimmed();
            if (!std::isnan(stored) && text == numberText(ConvertUnit(stored, units::m, mapUnit)))
                return;
            double v = 0;
            set(text.isEmpty() || !TryStrToFloat(text, v) ? kNaN : ConvertUnit(v, mapUnit, units::m));
        };
        // Works like readMap, except that an empty or unreadable text becomes 0, the mark for a
        // length that is not set.
        auto readLen = [&](int col, double stored, auto set) {
            const QString text = Cells(col, row).trimmed();
            if (stored > 0 && text == numberText(ConvertUnit(stored, units::m, lenUnit)))
                return;
            double v = 0;
            set(text.isEmpty() || !TryStrToFloat(text, v) ? 0.0 : ConvertUnit(v, lenUnit, units::m));
        };
        readMap(colX, well->X(), [&](double v) { well->SetX(v); });
        readMap(colY, well->Y(), [&](double v) { well->SetY(v); });
        readMap(colElevation, well->Altitude(), [&](double v) { well->SetAltitude(v); });
        readMap(colBenchmark, well->BenchmarkAlt(), [&](double v) { well->SetBenchmarkAlt(v); });
        readLen(colR, well->ScreenRadius(), [&](double v) { well->SetScreenRadius(v); });
        readLen(colL, well->ScreenLength(), [&](double v) { well->SetScreenLength(v); });
        readLen(colB, well->BValue(), [&](double v) { well->SetBValue(v); });
        readLen(colRc, well->CasingRadius(), [&](double v) { well->SetCasingRadius(v); });
        readLen(colBore, well->BoringRadius(), [&](double v) { well->SetBoringRadius(v); });
        double v = 0;
        const QString porosity = Cells(colPorosity, row).trimmed();
        // A typed 25 is stored as 0.25; an empty or unreadable text gives 0, which shows as an
        // empty cell.
        if (!(well->GravelPorosity() > 0 && porosity == numberText(well->GravelPorosity() * 100)))
            well->SetGravelPorosity(!porosity.isEmpty() && TryStrToFloat(porosity, v) ? v / 100 : 0);
        const QString direction = Cells(colDirection, row).trimmed();
        if (direction != numberText(well->Direction())) {
            well->SetDirection(!direction.isEmpty() && TryStrToFloat(direction, v) ? v : kNaN);
            // Shows the direction as the well now holds it, which need not be written the way it
            // was typed.
            if (!std::isnan(well->Direction()))
                SetCells(colDirection, row, numberText(well->Direction()));
        }
        const QString dip = Cells(colDip, row).trimmed();
        // Unlike the direction, an unreadable dip leaves the stored one as it is.
        if (dip != numberText(well->Dip()) && TryStrToFloat(dip, v))
            well->SetDip(v);
    }
    // Reported once for the whole range, and as soon as one row had a well, even if no value
    // differs.
    if (any) {
        emit wellRowsWritten();
        m_host.markChanged();
    }
}

// Applies a kind given by its displayed text. An unknown text, a row without a well or a missing
// test leaves everything unchanged. It does not announce the change itself; cellsChangedHandler
// does that after all rows are done.
void TWellsGrid::kindChosen(int row, const QString &text)
{
    TWell *well = WellOfRow(row);
    TTest *t = test();
    const int kind = kindOfText(text);
    if (!well || !t || kind < 0)
        return;
    if (t->GetWellType(well) != kind)
        t->SetWellType(well, static_cast<TWellType>(kind));
    // A well no longer used takes its lists out of the analyses, the
    // contour map's among them.
    if (m_host.project())
        m_host.project()->CheckContourSelection();
    m_host.markChanged();
}

void TWellsGrid::cellsChangedHandler(const QRect &cells)
{
    TTest *t = test();
    if (!t || !m_host.project())
        return;
    // The test bore of a Lugeon test (column 0).
    if (cells.left() == 0) {
        TWell *well = WellOfRow(cells.top());
        if (well && lugeon() && Objects(colName, cells.top())) {
            // The bore chosen already: the click took its mark off, which
            // goes back; the test and the project stay as they are.
            if (static_cast<TLugeonTest *>(t)->Testwell() == well) {
                // Putting the mark back changes a cell too, so it is done as a fill and not as
                // another edit by the user.
                BeginFill();
                QTableWidget::item(cells.top(), colNumber)->setCheckState(Qt::Checked);
                EndFill();
                return;
            }
            // Making the well the pumping well is what chooses it as the test bore.
            t->SetWellType(well, wtPumpwell);
            m_host.markChanged();
            emit activeTestDataChanged();
            emit testBoreChosen();
        }
        // A range that begins in column 0 ends here, so none of its cells are read as well data.
        return;
    }
    // Check boxes report their clicks as changed cells.
    if (cells.width() == 1 && cells.height() == 1 && (cells.left() == colUseRW || cells.left() == colHorizontal)) {
        TWell *well = WellOfRow(cells.top());
        if (!well)
            return;
        const bool on = QTableWidget::item(cells.top(), cells.left())->checkState() == Qt::Checked;
        if (cells.left() == colUseRW) {
            well->SetUseRW(on);
            // Asked for after the setting has changed, so the message refers to the new state. It
            // appears when the option is switched on and notifications are enabled.
            const QString message = well->RW_Message();
            if (on && !message.isEmpty() && Preferences().Notification)
                ui().ShowMessage(message, mtWarning);
        } else {
            well->SetTrivadel(on);
        }
        m_host.markChanged();
        return;
    }
    bool kindsChanged = false;
    for (int row = cells.top(); row <= cells.bottom(); ++row) {
        TWell *well = WellOfRow(row);
        if (!well)
            continue;
        // With a Lugeon test the kind column is hidden and its texts are not the user's input; the
        // kind is then set through column 0.
        if (cells.left() <= colType && cells.right() >= colType && !isColumnHidden(colType)) {
            const int kind = kindOfText(Cells(colType, row));
            if (kind >= 0 && t->GetWellType(well) != kind) {
                kindChosen(row, Cells(colType, row));
                kindsChanged = true;
            }
        }
        if (cells.left() <= colPenetration && cells.right() >= colPenetration) {
            // Position 0 means fully penetrating. An unknown text gives -1 and leaves the well as
            // it is.
            const int index = PenetrationTexts().indexOf(Cells(colPenetration, row));
            if (index >= 0 && well->FullyPenetrating() != (index == 0)) {
                well->SetFullyPenetrating(index == 0);
                m_host.markChanged();
            }
        }
    }
    // The numbers are stored before the kind change is announced. If a receiver of that signal
    // filled the grid first, the typed texts would be overwritten before they were read.
    WriteRows(cells.top(), cells.bottom());
    if (kindsChanged)
        emit activeTestDataChanged();
}

void TWellsGrid::CreateWell()
{
    TTest *t = test();
    if (!t || !m_host.project())
        return;
    TWell *well = m_host.project()->CreateWell();
    // The well joins the active test before the signals go out, so that receivers already find it
    // there.
    t->AddObsWell(well);
    emit wellsAddedOrDeleted();
    emit activeTestDataChanged();
    m_host.markChanged();
    // This is the last well row, provided the signals above led to a new fill: with 6 wells there
    // are 9 rows, and the new well is in row 6.
    setCurrentCell(rowCount() - 3, colName);
}

int TWellsGrid::DeleteSelectedWells()
{
    if (!m_host.project())
        return 0;
    // The wells are collected before the first deletion, since the rows may change while wells are
    // deleted. An invalid selection gives an empty list.
    const QRect rect = SelectionRect();
    QList<TWell *> wells;
    for (int r = rect.top(); rect.isValid() && r <= rect.bottom(); ++r)
        if (TWell *w = WellOfRow(r))
            wells << w;
    int deleted = 0;
    for (TWell *well : wells) {
        // A well that is not used goes without a question. Answering no keeps that well and goes
        // on with the next.
        if (m_host.project()->WellIsUsed(well) &&
            ui().MessageBox(tr("Deleting well <%1> will also delete its assigned water level measurements. "
                               "Continue?")
                                .arg(well->Name()),
                            QString(), mtConfirmation, mbYesNo) != mrYes)
            continue;
        m_host.project()->DeleteWell(well);
        ++deleted;
    }
    emit wellsAddedOrDeleted();
    emit activeTestDataChanged();
    if (currentRow() >= 1)
        setCurrentCell(std::min(currentRow(), std::max(1, rowCount() - 3)), colName);
    // The caller uses the count to decide whether to mark the project as changed, which this
    // method leaves to it.
    return deleted;
}

void TWellsGrid::keyPressEvent(QKeyEvent *event)
{
    // While a cell is being edited, Insert and Delete belong to the text and are passed on.
    if (state() != QAbstractItemView::EditingState && event->key() == Qt::Key_Insert) {
        CreateWell();
        return;
    }
    // Delete removes the selected wells as the row deletion does, asking
    // for each well a test uses; clearing the cells would leave wells
    // without name, coordinates or radii.
    if (state() != QAbstractItemView::EditingState && event->key() == Qt::Key_Delete &&
        event->modifiers() == Qt::NoModifier) {
        if (DeleteSelectedWells() > 0)
            m_host.markChanged();
        return;
    }
    TDataGrid::keyPressEvent(event);
}

} // namespace brv
