/*
 * Keeps a two-column grid of texts and a point chart in step. Texts enter by typing, through
 * SetRows or from an imported file, and nothing is computed until Refresh reads them. Refresh
 * stores the readable pairs in FPoints, scales the axes to them, schedules a repaint and emits
 * refreshed. The later paint calls the virtual DrawChart, which draws from FPoints and not from
 * the grid, so code that changes cells with signals blocked must call Refresh afterwards. Links in
 * both panels meet in anchor, which handles two names itself and hands the rest to AnchorClicked.
 */
#include "model/gui/point_grid_dlg.h"

#include "charts/cm_chart.h"
#include "charts/gui/cm_chart_window.h"
#include "model/data_import.h"
#include "platform/canvas.h"
#include "platform/format.h"
#include "platform/ui_service.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace brv {

// The translation context is fixed, so a text passed in by another dialog is also looked up under
// brv::TPointGridDlg and must be listed there.
QString PointGridText(const char *source) { return QCoreApplication::translate("brv::TPointGridDlg", source); }

namespace {

const char *const kImportFilter =
    "All supported files|*.TXT;*.ASC;*.CSV;*.XLS;*.XLSX|Text File|*.TXT;*.ASC;*.CSV|Excel File|*.XLS;*.XLSX";

// A cell that was never filled has no item at all, so a null item counts as empty text.
QString cellText(const QTableWidget *grid, int row, int col)
{
    const QTableWidgetItem *item = grid->item(row, col);
    return item ? item->text().trimmed() : QString();
}

} // namespace

void FitChartToControl(TCmChartWindow *chart)
{
    chart->AutoSizeChart();
    // The paint box takes the new size from a mapping; without one it would
    // keep the old size until the next paint.
    MappingCanvas probe;
    // The probe takes over the screen caps of the chart window, so that the mapping is worked out
    // for the display the chart is shown on.
    probe.setCaps(chart->ScreenCaps());
    chart->Chart().MapModeScreen(probe);
    chart->PaintBox()->update();
}

TPointGridDlg::TPointGridDlg(QWidget *parent) : QDialog(parent)
{
    AdvPanel1 = new QLabel(this);
    AdvPanel1->setWordWrap(true);
    AdvPanel1->setTextFormat(Qt::RichText);
    AdvPanel1->setFrameShape(QFrame::StyledPanel);
    AdvPanel1->setMargin(6);
    connect(AdvPanel1, &QLabel::linkActivated, this, &TPointGridDlg::anchor);

    // Column 0 holds the row numbers, columns 1 and 2 the pair. The loops over columns below start
    // at 1 for that reason.
    GridData = new QTableWidget(kDefaultRows, 3, this);
    GridData->setObjectName(QStringLiteral("GridData"));
    GridData->verticalHeader()->hide();
    SetHeaders(PointGridText("X"), PointGridText("Y"));
    GridData->horizontalHeader()->setStretchLastSection(true);
    GridData->setColumnWidth(0, 32);
    GridData->setColumnWidth(1, 100);
    GridData->verticalHeader()->setDefaultSectionSize(GridData->fontMetrics().height() + 6);
    renumber();
    GridData->installEventFilter(this);
    // Runs for each cell changed while the grid's signals are not blocked. With 100 rows, an entry
    // in row index 99 adds index 100, which renumber labels 101, so there is always an empty row
    // to type into.
    connect(GridData, &QTableWidget::cellChanged, this, [this](int row, int) {
        // Typing into the last row opens a new one below it.
        if (row == GridData->rowCount() - 1) {
            GridData->insertRow(GridData->rowCount());
            renumber();
        }
        Refresh();
    });

    CmChart = new TCmChartWindow(this);
    CmChart->setObjectName(QStringLiteral("CmChart"));
    CmChart->setMinimumSize(280, 220);
    CmChart->installEventFilter(this);
    TCmChart &c = CmChart->Chart();
    c.SetChartWidthAuto(true);
    c.SetChartHeightAuto(true);
    c.SetMarginLeft(170);
    c.SetMarginRight(60);
    c.SetMarginTop(60);
    c.SetMarginBottom(140);
    c.TopAxis()->SetVisible(false);
    for (TCmAxis *axis : std::initializer_list<TCmAxis *>{c.BottomAxis(), c.LeftAxis()}) {
        axis->SetLabelsMinMaxOnly(true);
        axis->SetShowCaption(true);
        axis->SetCaptionFont(axis->Font());
        axis->SetLabelFormat(QStringLiteral("0.###"));
    }
    // The axes end at the smallest and largest point.
    c.SetWholeMarkersAtEdge(true);
    // The lambda calls the virtual DrawChart at paint time, so a derived dialog's drawing is used
    // although the hook is set in the base constructor.
    c.AfterDrawChart = [this](TCmChart &chart, Canvas &canvas) { DrawChart(chart, canvas); };

    AdvPanelResult = new QLabel(this);
    AdvPanelResult->setWordWrap(true);
    AdvPanelResult->setTextFormat(Qt::RichText);
    AdvPanelResult->setFrameShape(QFrame::StyledPanel);
    AdvPanelResult->setMargin(6);
    connect(AdvPanelResult, &QLabel::linkActivated, this, &TPointGridDlg::anchor);

    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    Buttons->button(QDialogButtonBox::Ok)->setText(PointGridText("OK"));
    Buttons->button(QDialogButtonBox::Cancel)->setText(PointGridText("Cancel"));
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(AdvPanel1);
    m_fields = new QVBoxLayout;
    layout->addLayout(m_fields);
    auto *middle = new QHBoxLayout;
    middle->addWidget(GridData);
    middle->addWidget(CmChart, 1);
    layout->addLayout(middle, 1);
    layout->addWidget(AdvPanelResult);
    layout->addWidget(Buttons);
    resize(720, 560);
}

void TPointGridDlg::renumber()
{
    // Setting a number item would emit cellChanged. For the last row that handler inserts a row
    // and calls renumber again, which would never end without this block.
    const QSignalBlocker block(GridData);
    for (int r = 0; r < GridData->rowCount(); ++r) {
        auto *item = GridData->item(r, 0);
        if (!item) {
            item = new QTableWidgetItem;
            // Enabled but neither selectable nor editable, so the numbers cannot be typed over.
            item->setFlags(Qt::ItemIsEnabled);
            item->setTextAlignment(Qt::AlignCenter);
            GridData->setItem(r, 0, item);
        }
        item->setText(QString::number(r + 1));
    }
}

// Replaces all pairs but leaves FPoints and the chart as they were, because the grid's signals are
// blocked. The caller has to call Refresh to show the new data.
void TPointGridDlg::SetRows(const TGridRows &rows)
{
    {
        const QSignalBlocker block(GridData);
        // takeItem hands the item over to the caller, so it must be deleted here; deleting the
        // null of an empty cell does nothing.
        for (int r = 0; r < GridData->rowCount(); ++r)
            for (int c = 1; c < 3; ++c)
                delete GridData->takeItem(r, c);
        // Leaves at least one empty row after the data: 40 pairs give the default 100 rows, 100
        // pairs give 101. The grid also shrinks again after a long series.
        GridData->setRowCount(std::max<int>(kDefaultRows, static_cast<int>(rows.size()) + 1));
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            GridData->setItem(r, 1, new QTableWidgetItem(rows[r].first));
            GridData->setItem(r, 2, new QTableWidgetItem(rows[r].second));
        }
    }
    renumber();
}

// Blank rows are dropped, so an index into the result is not a grid row: texts in grid rows 1 and
// 3 come back as entries 0 and 1. A row with just one filled cell is kept.
TGridRows TPointGridDlg::Rows() const
{
    TGridRows rows;
    for (int r = 0; r < GridData->rowCount(); ++r) {
        QString x = cellText(GridData, r, 1), y = cellText(GridData, r, 2);
        if (!x.isEmpty() || !y.isEmpty())
            rows.emplace_back(std::move(x), std::move(y));
    }
    return rows;
}

std::vector<TDblPoint> TPointGridDlg::Points() const
{
    std::vector<TDblPoint> points;
    for (const auto &[xText, yText] : Rows()) {
        double x, y;
        // Both texts must parse, so a half-filled row or a line of column titles stays visible in
        // the grid but gives no point.
        if (TryStrToFloat(xText, x) && TryStrToFloat(yText, y))
            points.push_back({x, y});
    }
    return points;
}

void TPointGridDlg::SetHeaders(const QString &x, const QString &y)
{
    // The unit goes on a line of its own, so that the columns stay narrow.
    const QString texts[] = {x, y};
    for (int c = 1; c < 3; ++c) {
        auto *item = new QTableWidgetItem(QString(texts[c - 1]).replace(QStringLiteral(" ["), QStringLiteral("\n[")));
        // The unbroken text is kept beside the displayed one. "Time [s]" is shown on two lines,
        // while HeaderX and HeaderY return it on one line for the axis captions.
        item->setData(Qt::UserRole, texts[c - 1]);
        GridData->setHorizontalHeaderItem(c, item);
    }
    GridData->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    GridData->horizontalHeader()->setMinimumHeight(2 * GridData->fontMetrics().height() + 8);
    GridData->setHorizontalHeaderItem(0, new QTableWidgetItem(QString()));
    // Adds up the number column, the scroll bar and the frame, then the two data columns. The sum
    // becomes both minimum and maximum width, so the chart takes all the remaining space when the
    // dialog is resized.
    int width = GridData->columnWidth(0) + GridData->verticalScrollBar()->sizeHint().width() + 2 * GridData->frameWidth();
    for (int c = 1; c < 3; ++c) {
        // A column is as wide as its longest header line plus 24 pixels, but at least 100: a line
        // of 90 pixels gives 114, one of 70 gives 100.
        int w = 100;
        for (const QString &line : GridData->horizontalHeaderItem(c)->text().split(QLatin1Char('\n')))
            w = std::max(w, GridData->fontMetrics().horizontalAdvance(line) + 24);
        GridData->setColumnWidth(c, w);
        width += w;
    }
    GridData->setMinimumWidth(width);
    GridData->setMaximumWidth(width);
}

// Relies on the header item being there, which the SetHeaders call in the constructor ensures.
QString TPointGridDlg::HeaderX() const { return GridData->horizontalHeaderItem(1)->data(Qt::UserRole).toString(); }

QString TPointGridDlg::HeaderY() const { return GridData->horizontalHeaderItem(2)->data(Qt::UserRole).toString(); }

void TPointGridDlg::ScaleAxes(const std::vector<TDblPoint> &points)
{
    TCmChart &c = CmChart->Chart();
    double x0 = 0, x1 = 1, y0 = 0, y1 = 1;
    if (!points.empty()) {
        // Starting from the first point instead of from 0 and 1 keeps these defaults out of the
        // range: (2, 5) and (8, 3) give x from 2 to 8 and y from 3 to 5.
        x0 = x1 = points.front().x;
        y0 = y1 = points.front().y;
        for (const TDblPoint &p : points) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    }
    c.BottomAxis()->SetMin(x0);
    c.BottomAxis()->SetMax(x1);
    c.LeftAxis()->SetMin(y0);
    c.LeftAxis()->SetMax(y1);
    c.BottomAxis()->SetCaption(HeaderX());
    c.LeftAxis()->SetCaption(HeaderY());
}

// The points are stored before the axes are scaled, so that the markers and the ranges come from
// the same data. The signal comes last, when listeners can already rely on the new FPoints and
// axes.
void TPointGridDlg::Refresh()
{
    FPoints = Points();
    ScaleAxes(FPoints);
    CmChart->PaintBox()->update();
    emit refreshed();
}

void TPointGridDlg::DrawChart(TCmChart &chart, Canvas &canvas)
{
    // Draws markers without a connecting line. An override replaces this completely unless it
    // calls the base version.
    chart.DrawData(canvas, FPoints, *chart.BottomAxis(), *chart.LeftAxis(), true, dlNone, 1, msCircle, kMarkerSize,
                   clRed, clRed, false, 0);
}

void TPointGridDlg::AnchorClicked(const QString &) {}

// "opendata" and "refresh" are taken here first, so a derived dialog does not receive them in
// AnchorClicked and needs other names for its own links.
void TPointGridDlg::anchor(const QString &anchor)
{
    if (anchor == QLatin1String("opendata"))
        importData();
    else if (anchor == QLatin1String("refresh"))
        Refresh();
    else
        AnchorClicked(anchor);
}

void TPointGridDlg::importData()
{
    FileDialogOptions options;
    options.filter = PointGridText(kImportFilter);
    const auto choice = ui().OpenFileName(options);
    // A cancelled file dialog returns no choice and leaves the grid untouched.
    if (choice)
        ImportFile(choice->path);
}

// Collects the rows first and touches the grid only at the end, so each return of false leaves the
// previous pairs in place. The type is chosen by the extension alone, in either case of letters.
bool TPointGridDlg::ImportFile(const QString &fileName)
{
    const QString ext = QFileInfo(fileName).suffix().toUpper();
    TImportRows rows;
    if (ext == QLatin1String("XLS") || ext == QLatin1String("XLSX")) {
        QString error;
        const bool read = ext == QLatin1String("XLS") ? ReadXlsRows(fileName, rows, error)
                                                      : ReadXlsxRows(fileName, rows, error);
        if (!read) {
            ui().ShowMessage(PointGridText("Cannot import Excel file, MS Excel is not installed."), mtError);
            return false;
        }
    } else if (ext == QLatin1String("TXT") || ext == QLatin1String("CSV")) {
        TFormatSettings numbers;
        if (!LoadImportRows(fileName, rows, numbers))
            return false;
        // The grid holds numbers as the user writes them.
        for (QStringList &row : rows)
            for (QString &field : row) {
                double v;
                // Parses with the settings handed to LoadImportRows and writes with the default
                // ones, which Points uses to read the cells back. If the file has a decimal point
                // and the user a comma, "1.5" becomes "1,5". Fields that are no number keep their
                // text.
                if (TryStrToFloat(field.trimmed(), v, numbers))
                    field = FloatToStr(v);
            }
    } else {
        ui().ShowMessage(Format(PointGridText("The file format of %s is not supported."), {fileName}),
                         mtInformation);
        return false;
    }
    TGridRows grid;
    grid.reserve(rows.size());
    // value() gives an empty text for a missing field, so short rows are accepted; fields after
    // the second are ignored.
    for (const QStringList &row : rows)
        grid.emplace_back(row.value(0).trimmed(), row.value(1).trimmed());
    SetRows(grid);
    Refresh();
    return true;
}

bool TPointGridDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == CmChart && event->type() == QEvent::Resize) {
        FitChartToControl(CmChart);
    } else if (watched == GridData && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // While a cell is edited its editor has the keys, so this clears
        // the selection only outside editing.
        {
            // Without the block each cleared cell would run the cellChanged handler, with a full
            // Refresh every time and a new row if the last one is among them. One Refresh follows
            // instead.
            const QSignalBlocker block(GridData);
            for (QTableWidgetItem *item : GridData->selectedItems())
                if (item->column() > 0)
                    item->setText(QString());
        }
        Refresh();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace brv
