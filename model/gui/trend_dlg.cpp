/*
 * Fits a straight line to a record of time and water level and shows it with the result of a
 * t-test. Refresh() is the centre: it takes the points from the grid, converts them to seconds and
 * metres, runs the test and converts the line back to the dialog's units for the text and the
 * chart. DrawChart() and the details window only read the stored results. ShowTrendDialog() sets
 * the units and rows first and then calls PrepareShow(), which depends on them.
 */
#include "model/gui/trend_dlg.h"

#include "charts/cm_chart.h"
#include "charts/gui/cm_chart_window.h"
#include "model/trend_statistics.h"
#include "platform/format.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <cmath>
#include <memory>

namespace brv {

namespace {

QString DlgText(const char *source) { return QCoreApplication::translate("brv::TDlgTrend", source); }

} // namespace

TTTestDetails::TTTestDetails(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(DlgText("t-Test Details"));
    auto *grid = new QGridLayout(this);
    const char *captions[] = {"Confidence Interval for t-Test [%]:", "Degrees of Freedom:", "t-Test Result:",
                              "Critical Value:", "Pearson Correlation Coefficient:"};
    // The row number is also the index into Values, so the order of the captions must match the
    // order in which ShowTTestDetails() fills the labels.
    for (int i = 0; i < 5; ++i) {
        grid->addWidget(new QLabel(DlgText(captions[i]), this), i, 0);
        Values[i] = new QLabel(this);
        Values[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Values[i]->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("-0.00000000E-000")));
        grid->addWidget(Values[i], i, 1);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(DlgText("OK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    grid->addWidget(buttons, 5, 0, 1, 2);
    // The window takes the size its layout asks for and cannot be resized by the user.
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

TDlgTrend::TDlgTrend(QWidget *parent) : TPointGridDlg(parent)
{
    setWindowTitle(DlgText("Calculate Trend"));
    AdvPanel1->setText(
        DlgText("Natural recharge or discharge of the aquifer makes the hydraulic head rise or fall. This trend can "
                "be determined from hydrographs and used to correct the observed water levels.<br>"
                "<a href=\"opendata\">Click here</a> to import the data from a file."));
    ComboWells = new QComboBox(this);
    ComboWells->setEditable(true);
    LabeledEdit1 = new QLineEdit(this);
    auto *form = new QFormLayout;
    form->addRow(DlgText("Observation well"), ComboWells);
    form->addRow(DlgText("Begin of measurements"), LabeledEdit1);
    FieldsLayout()->addLayout(form);
    const QString unit = QStringLiteral(" [%S]");
    // The units are not known during construction; the placeholders stand until PrepareShow()
    // writes the real headers.
    SetHeaders(DlgText("Time") + Format(unit, {"XXX"}), DlgText("Water Level") + Format(unit, {"XXX"}));
    TCmChart &c = CmChart->Chart();
    c.LeftAxis()->SetInvert(false);
}

// Call this after Unit_L, Unit_T and the rows are set, since both the headers and the first result
// are built from them.
void TDlgTrend::PrepareShow()
{
    const QString unit = QStringLiteral(" [%s]");
    SetHeaders(DlgText("Time") + Format(unit, {ConvTypeToDescription(Unit_T)}),
               DlgText("Water Level") + Format(unit, {ConvTypeToDescription(Unit_L)}));
    Refresh();
}

void TDlgTrend::Refresh()
{
    FPoints = Points();
    const int n = static_cast<int>(FPoints.size());
    // The test runs in seconds and metres, so the kept slope and intercept do not depend on the
    // units of the dialog.
    TVec X(n), Y(n);
    for (int i = 0; i < n; ++i) {
        X[i] = ConvertUnit(FPoints[i].x, Unit_T, units::s);
        Y[i] = ConvertUnit(FPoints[i].y, Unit_L, units::m);
    }
    // With fewer than three points the test leaves the last results as they were.
    sig = TrendTTest(&X, &Y, DF, TTestConfidence, ttestresult, rcrit, rp, m_slopeSI, m_interceptSI);
    // The slope is a length per time: the length is converted directly, the time by the number of
    // seconds in one Unit_T. With centimetres and days, 0.000001 m/s becomes 0.0001 cm/s times
    // 86400, which is 8.64 cm/d.
    ax = ConvertUnit(m_slopeSI, units::m, Unit_L) * ConvertUnit(1.0, Unit_T, units::s);
    // The intercept is the level at time zero, a plain length, so the time unit does not enter.
    bx = ConvertUnit(m_interceptSI, units::m, Unit_L);
    const QString significance = sig ? DlgText("Trend is significant") : DlgText("Trend is not significant");
    AdvPanelResult->setText(
        Format(DlgText("<b>Trend coefficient [%s/%s]: %10.3g</b><br><a href=\"tTest\">Result of t-Test:</a> %s<br><br>"
                       "<a href=\"refresh\">Click here to refresh the graph and update the results.</a>"),
               {ConvTypeToDescription(Unit_L), ConvTypeToDescription(Unit_T), ax, significance}));
    ScaleAxes(FPoints);
    // Only requests a repaint; the line is drawn later from ax and bx, which must be up to date by
    // then.
    CmChart->PaintBox()->update();
    emit refreshed();
}

void TDlgTrend::DrawChart(TCmChart &chart, Canvas &canvas)
{
    // The base class paints first, so the trend line lies on top.
    TPointGridDlg::DrawChart(chart, canvas);
    chart.DrawStraightLine(canvas, ax, bx, *chart.BottomAxis(), *chart.LeftAxis(), clBlack, 2);
}

void TDlgTrend::AnchorClicked(const QString &anchor)
{
    // Only the link to the test details is handled here; the other anchors pass through without
    // effect.
    if (anchor == QLatin1String("tTest"))
        ShowTTestDetails();
}

void TDlgTrend::ShowTTestDetails()
{
    auto details = std::make_unique<TTTestDetails>(this);
    auto general = [](double v) { return FloatToStrF(v, ffGeneral, 10, 5); };
    // The confidence is a fraction and is shown in percent. Rounding matters because a product
    // such as 0.29 * 100 lands just below 29 and would be cut to 28.
    details->Values[0]->setText(IntToStr(std::lround(TTestConfidence * 100)));
    details->Values[1]->setText(IntToStr(DF));
    details->Values[2]->setText(general(ttestresult));
    details->Values[3]->setText(general(rcrit));
    details->Values[4]->setText(general(rp));
    details->exec();
}

bool ShowTrendDialog(TTrendDialogState &State)
{
    auto dlg = std::make_unique<TDlgTrend>(QApplication::activeWindow());
    dlg->Unit_L = State.Unit_L;
    dlg->Unit_T = State.Unit_T;
    dlg->SetRows(State.Rows);
    dlg->LabeledEdit1->setText(State.StartTime);
    dlg->ComboWells->addItems(State.WellNames);
    // Set after the names are added, because filling the empty list puts its first name into the
    // edit. The text may be a well that is not in the list.
    dlg->ComboWells->setEditText(State.ObservedAt);
    dlg->PrepareShow();
    // Cancel leaves the state as it was. After OK it receives the entries and rows, but not the
    // computed line.
    if (dlg->exec() != QDialog::Accepted)
        return false;
    State.StartTime = dlg->LabeledEdit1->text();
    State.ObservedAt = dlg->ComboWells->currentText();
    State.Rows = dlg->Rows();
    return true;
}

} // namespace brv
