/*
 * Computes the statistics of a fit, lays them out in a grid and shows them with a scatter picture
 * in a modal dialog. StatisticsDlg sets the order: the statistics come first because both the grid
 * and the chart need them, then the picture is rendered, then SetGrid fills the table, and only
 * then does the dialog run. The dialog keeps its own copy of the grid, and saving and printing
 * read that copy, not the table widget.
 */
#include "views/charts/gui/fit_statistics_window.h"

#include "charts/gui/cm_chart_window.h"
#include "platform/ui_service.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace brv {

namespace {

// The href words are the keys that AdvPanel1AnchorClick compares with, so a translation must keep
// them unchanged or its links do nothing.
const char *const kPanelHtml = QT_TRANSLATE_NOOP(
    "brv::TFormStats",
    "<b>Statistics of the Fit</b><hr>"
    "This report shows the quality of the current fit.<br>"
    "You can <a href=\"savedata\">save it as a file</a> or "
    "<a href=\"printdata\">print it to the default printer</a>.<br><br>"
    "All data points are given in SECONDS and  METERS.<br>"
    "The drawdown s given in the second column is the drawdown after all data corrections (if any) have "
    "been applied.<br>"
    "In case of a  recovery analysis the time column displays the AGARWAL equivalent time.");

} // namespace

TFormStats::TFormStats(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::WindowTitleHint),
      m_panel(new QLabel(this)), m_view(new QTableWidget(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok, this))
{
    setWindowTitle(tr("Statistics"));
    setMinimumSize(200, 200);
    m_panel->setTextFormat(Qt::RichText);
    m_panel->setWordWrap(true);
    // Spaces doubled in the notes are part of the text; keep them.
    m_panel->setText(tr(kPanelHtml).replace(QStringLiteral("  "), QStringLiteral(" &nbsp;")));
    m_panel->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(m_panel, &QLabel::linkActivated, this, [this](const QString &a) { AdvPanel1AnchorClick(a); });

    m_view->setColumnCount(TStatisticsGrid::kColCount - 1); // column 0 is the row header
    m_view->verticalHeader()->setDefaultSectionSize(21);
    m_view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without labels of its own the table would number its columns 1, 2, 3; empty strings keep the
    // header blank.
    m_view->setHorizontalHeaderLabels(QStringList(TStatisticsGrid::kColCount - 1, QString()));

    m_buttons->button(QDialogButtonBox::Ok)->setText(tr("OK"));
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_panel);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_buttons);
}

// Row 0 and column 0 of the grid are left out of the table, so every index shifts by one: grid
// cell (2, 5), column first, becomes table row 4, column 1.
void TFormStats::SetGrid(const TStatisticsGrid &Grid, const QImage &Picture)
{
    m_grid = Grid;
    // A span left from an earlier grid would otherwise survive and merge cells of the new one.
    m_view->clearSpans();
    // A grid without rows would give -1 here; it is shown as an empty table.
    const int rows = std::max(Grid.RowCount() - 1, 0);
    m_view->setRowCount(rows);
    for (int r = 1; r < Grid.RowCount(); ++r)
        for (int c = 1; c < TStatisticsGrid::kColCount; ++c) {
            auto *item = new QTableWidgetItem(Grid.Cell(c, r));
            if (Grid.Bold(c, r)) {
                QFont f = item->font();
                f.setBold(true);
                item->setFont(f);
            }
            // The table takes ownership of the item and deletes the one it replaces.
            m_view->setItem(r - 1, c - 1, item);
        }
    m_view->resizeColumnsToContents();
    const int pic = Grid.PictureRow();
    // A picture row outside 1 to RowCount() - 1 has no table row, so neither span nor picture is
    // set.
    if (pic >= 1 && pic < Grid.RowCount()) {
        m_view->setSpan(pic - 1, 0, 1, TStatisticsGrid::kColCount - 1);
        m_view->setRowHeight(pic - 1, 450);
        if (!Picture.isNull()) {
            auto *label = new QLabel;
            label->setPixmap(QPixmap::fromImage(Picture.scaledToHeight(450, Qt::SmoothTransformation)));
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            // The table takes ownership of the label, which is why it is created without a parent.
            m_view->setCellWidget(pic - 1, 0, label);
        }
    }
}

void TFormStats::AdvPanel1AnchorClick(const QString &Anchor)
{
    if (Anchor == QLatin1String("savedata"))
        saveData();
    else if (Anchor == QLatin1String("printdata"))
        printData();
}

void TFormStats::saveData()
{
    FileDialogOptions o;
    o.filter = SaveFilter();
    o.filterIndex = 1;
    const std::optional<FileChoice> choice = ui().SaveFileName(o);
    if (!choice)
        return;
    // Filter entry 2 writes text and any other choice a workbook; either way the extension is
    // forced to match the format written.
    QString error;
    bool ok = false;
    if (choice->filterIndex == 2)
        ok = SaveStatisticsText(m_grid, ChangeFileExt(choice->path, QStringLiteral(".txt")), error);
    else
        // The workbook writer produces the current workbook format, which
        // readers recognise by its own extension.
        ok = SaveStatisticsWorkbook(m_grid, ChangeFileExt(choice->path, QStringLiteral(".xlsx")), error);
    if (!ok)
        ui().ShowMessage(error, mtError);
}

void TFormStats::printData()
{
    if (QPrinterInfo::defaultPrinter().isNull()) {
        ui().ShowMessage(tr("No default printer"), mtError);
        return;
    }
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\">");
    for (int r = 1; r < m_grid.RowCount(); ++r) {
        // Only cell text goes into the HTML, so the picture's row is left out.
        if (r == m_grid.PictureRow())
            continue;
        html += QStringLiteral("<tr>");
        // Starts at column 0, unlike the table, so the row captions are printed too.
        for (int c = 0; c < TStatisticsGrid::kColCount; ++c) {
            // Escaped so that a "<" or "&" in a cell prints as text instead of being read as
            // markup.
            const QString t = m_grid.Cell(c, r).toHtmlEscaped();
            html += m_grid.Bold(c, r) ? QStringLiteral("<td><b>%1</b></td>").arg(t)
                                      : QStringLiteral("<td>%1</td>").arg(t);
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
    QPrinter printer(QPrinterInfo::defaultPrinter());
    QTextDocument doc;
    doc.setHtml(html);
    doc.print(&printer);
}

// Returns false only when the statistics cannot be computed; after the dialog has been shown the
// result is true, however it was closed.
bool StatisticsDlg(const TStatisticsInput &Input, TCmChartWindow *AChart, const TDrawCanvasEvent &DrawScatterData,
                   QWidget *Parent)
{
    TFitStatistics stats;
    if (!FitStatistics(Input.Times, Input.Observed, Input.Calculated, Input.Method, Input.L, stats)) {
        ui().MessageBox(NotEnoughPointsText(), QString(), mtError, mbOK);
        return false;
    }
    // Parent does not delete the form a second time: a QObject leaves its parent's child list when
    // it is destroyed here.
    auto form = std::make_unique<TFormStats>(Parent);
    TStatisticsGrid grid;
    FillStatisticsForm(grid, Input.Header, stats);
    QImage picture;
    if (AChart) {
        TCmChart &chart = AChart->Chart();
        // Dereferencing the maximum needs at least one observed value, which rests on
        // FitStatistics having succeeded.
        const double maxObs = *std::max_element(stats.Observed.begin(), stats.Observed.end());
        PrepareStatisticsScatter(chart, maxObs, Input.LengthUnit, Input.LengthText);
        picture = RenderStatisticsScatter(chart, DrawScatterData);
        // Called after rendering, so the picture is already taken when the caller's chart is
        // resized.
        AChart->AutoSizeChart();
    }
    form->SetGrid(grid, picture);
    form->exec();
    return true;
}

} // namespace brv
