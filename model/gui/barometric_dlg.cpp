/*
 * Fits a straight line through pairs of pressure and water level to get the barometric efficiency,
 * and edits a record of pressure over time. Both dialogs build on the same grid-and-chart base and
 * differ in headers, texts and what a refresh does. For the efficiency, Refresh() converts the
 * points to metres, fits them, and keeps the line in the dialog's units; DrawChart() draws that
 * line and GetBE() turns its slope back into the efficiency. The runners must set units and rows
 * before PrepareShow(), which builds the headers and refreshes at once.
 */
#include "model/gui/barometric_dlg.h"

#include "charts/cm_chart.h"
#include "charts/gui/cm_chart_window.h"
#include "foundation/persist/stream_helpers.h"
#include "platform/format.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include <cmath>
#include <limits>
#include <memory>

namespace brv {

namespace {

QString DlgText(const char *source) { return QCoreApplication::translate("brv::TDlgBE", source); }

const QString kUnit = QStringLiteral(" [%s]");

} // namespace

TDlgBE::TDlgBE(QWidget *parent) : TPointGridDlg(parent)
{
    setWindowTitle(DlgText("Calculate Barometric Efficiency (BE)"));
    AdvPanel1->setText(DlgText(
        "<b>Calculation of the Barometric Efficiency (BE)</b><br>"
        "Changes of the atmospheric pressure during a pumping test may affect the recorded water levels. With a "
        "barometric efficiency (BE) the drawdowns can be corrected. BE is the ratio of the change in water level in "
        "a well to the corresponding change in atmospheric pressure; it typically lies between 0.20 and 0.75.<br>"
        "<a href=\"opendata\">Click here</a> to import the data from a file."));
    SetHeaders(DlgText("Atmospheric Pressure"), DlgText("Water Level"));
    CmChart->Chart().LeftAxis()->SetInvert(true);
    // NaN stands for "no result yet" and makes the panel show a dash.
    showResult(std::numeric_limits<double>::quiet_NaN());
}

void TDlgBE::PrepareShow()
{
    SetHeaders(DlgText("Atmospheric Pressure") + Format(kUnit, {ConvTypeToDescription(Unit_P)}),
               DlgText("Water Level") + Format(kUnit, {ConvTypeToDescription(Unit_L)}));
    Refresh();
}

// The panel shows the size of the slope without its sign, while GetBE() keeps the sign: a slope of
// -0.5 reads 0.50 here.
void TDlgBE::showResult(double be)
{
    // Before the first computation the value reads "-".
    const QString value = std::isnan(be) ? QStringLiteral("-") : Format(QStringLiteral("%.2f"), {std::fabs(be)});
    AdvPanelResult->setText(Format(DlgText("<b>Barometric Efficiency: %s</b><br><br><a href=\"refresh\">Click "
                                           "here</a> to refresh the graph and update the results."),
                                   {value}));
}

void TDlgBE::Refresh()
{
    FPoints = Points();
    // Without points the sums would have nothing to fit, so the former line and result text stay;
    // the axes and the chart are still updated below.
    if (!FPoints.empty()) {
        // Water level in metres over the pressure as a head of water in metres.
        const double rhoG = WaterPressureGradient();
        const int n = static_cast<int>(FPoints.size());
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (const TDblPoint &p : FPoints) {
            // Dividing pascals by the pressure gradient of water gives metres of water. Both
            // coordinates are then lengths, so the slope has no unit.
            const double x = ConvertUnit(p.x, Unit_P, units::Pa) / rhoG;
            const double y = ConvertUnit(p.y, Unit_L, units::m);
            sx += x;
            sy += y;
            sxx += x * x;
            sxy += x * y;
        }
        // Least squares. The points (1, 2) and (3, 3) give sx 4, sy 5, sxx 10 and sxy 11, so d =
        // 20 - 16 = 4, b1 = (22 - 20) / 4 = 0.5 and b0 = (5 - 2) / 2 = 1.5. A single point makes d
        // 0; slope and intercept are then NaN, which shows as a dash.
        const double d = n * sxx - sx * sx;
        const double b1 = d != 0 ? (n * sxy - sx * sy) / d : std::numeric_limits<double>::quiet_NaN();
        const double b0 = n > 0 && d != 0 ? (sy - b1 * sx) / n : std::numeric_limits<double>::quiet_NaN();
        // Rescales the slope to Unit_L per Unit_P for the chart. With kPa, cm and a gradient of
        // 9810 Pa/m, a b1 of 0.5 gives 0.5 * 1000 / 9810 * 100, about 5.1 cm per kPa.
        ax = b1 * ConvertUnit(1.0, Unit_P, units::Pa) / rhoG * ConvertUnit(1.0, units::m, Unit_L);
        bx = ConvertUnit(b0, units::m, Unit_L);
        showResult(b1);
    }
    ScaleAxes(FPoints);
    CmChart->PaintBox()->update();
    emit refreshed();
}

double TDlgBE::GetBE() const
{
    // Undoes the scaling of ax in Refresh(), factor by factor, and so returns b1. A change to one
    // of the two formulas needs the same change in the other. Unit_L and Unit_P must still be
    // those of the last Refresh().
    return ax * WaterPressureGradient() * ConvertUnit(1.0, units::Pa, Unit_P) / ConvertUnit(1.0, units::m, Unit_L);
}

void TDlgBE::DrawChart(TCmChart &chart, Canvas &canvas)
{
    TPointGridDlg::DrawChart(chart, canvas);
    // A fit without a slope leaves NaN in ax and bx, and no line is drawn then. The base class
    // draws first, so the line comes on top.
    if (std::isfinite(ax) && std::isfinite(bx))
        chart.DrawStraightLine(canvas, ax, bx, *chart.BottomAxis(), *chart.LeftAxis(), clBlack, 2);
}

TDlgAtm::TDlgAtm(QWidget *parent) : TPointGridDlg(parent)
{
    setWindowTitle(DlgText("Barometric Data"));
    AdvPanel1->setText(DlgText(
        "<b>Enter Barometric Data</b><br>"
        "Changes of the atmospheric pressure during a pumping test cause changes of the water level in a well. "
        "<a href=\"opendata\">Click here</a> to import the data from a file. The program interpolates an "
        "atmospheric pressure for each water-level measurement."));
    LabeledEdit2 = new QLineEdit(this);
    auto *form = new QFormLayout;
    form->addRow(DlgText("Measured at"), LabeledEdit2);
    FieldsLayout()->addLayout(form);
    SetHeaders(DlgText("Time"), DlgText("Atmospheric Pressure"));
    CmChart->Chart().LeftAxis()->SetInvert(true);
    AdvPanelResult->setText(DlgText("<a href=\"refresh\">Click here</a> to refresh the graph."));
}

// The units come as ready texts here, since this dialog converts nothing. Refresh() is not
// overridden in this class, so the call runs the base version.
void TDlgAtm::PrepareShow()
{
    SetHeaders(DlgText("Time") + Format(kUnit, {s_Time}), DlgText("Atmospheric Pressure") + Format(kUnit, {s_Pressure}));
    Refresh();
}

bool ShowBEDialog(TBEDialogState &State)
{
    auto dlg = std::make_unique<TDlgBE>(QApplication::activeWindow());
    dlg->Unit_L = State.Unit_L;
    dlg->Unit_P = State.Unit_P;
    dlg->SetRows(State.Rows);
    // Comes after the units and rows, because the first fit reads both.
    dlg->PrepareShow();
    if (dlg->exec() != QDialog::Accepted)
        return false;
    State.Rows = dlg->Rows();
    // The efficiency comes from the line of the last refresh and is handed over with its sign.
    State.BE = dlg->GetBE();
    return true;
}

bool ShowAtmDialog(TAtmDialogState &State)
{
    auto dlg = std::make_unique<TDlgAtm>(QApplication::activeWindow());
    dlg->s_Time = State.s_Time;
    dlg->s_Pressure = State.s_Pressure;
    dlg->SetRows(State.Rows);
    dlg->LabeledEdit2->setText(State.ObservedAt);
    dlg->PrepareShow();
    // On Cancel the state keeps its old rows and observation place.
    if (dlg->exec() != QDialog::Accepted)
        return false;
    State.ObservedAt = dlg->LabeledEdit2->text();
    State.Rows = dlg->Rows();
    return true;
}

} // namespace brv
