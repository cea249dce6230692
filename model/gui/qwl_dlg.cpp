/*
 * Lets the user extrapolate the drawdown of pumping steps and see the fitted lines over the
 * measured levels. Load takes the data and settings from a TQWLDialogState, and Store writes the
 * entries and the computed drawdowns back. In between, each change of the step count, the points
 * per step or the time runs Recalculate, which refills FRows through ExtrapolateSteps, rewrites
 * the grid and requests a repaint. drawSteps then paints from FRows and FLevels, so the grid and
 * the chart show the same result.
 */
#include "model/gui/qwl_dlg.h"

#include "charts/gui/cm_chart_window.h"
#include "platform/format.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace brv {

namespace {

QString DlgText(const char *source) { return QCoreApplication::translate("brv::TDlgQWL", source); }

// A nice axis end above (or below) the data.
double niceAbove(double v)
{
    // Written as a negation so that NaN also ends here, as zero and negative values do; the
    // logarithm below needs a positive value.
    if (!(v > 0))
        return 1;
    // p is the power of ten at or above v, and the first of its fractions that reaches v is
    // returned. For 37, p is 100; 10 and 20 are too small, so the result is 50. For 0.3, p is 1
    // and the result is 0.5.
    const double p = std::pow(10.0, std::ceil(std::log10(v)));
    for (double f : {0.1, 0.2, 0.5, 1.0})
        if (p * f >= v)
            return p * f;
    return p;
}

} // namespace

TDlgQWL::TDlgQWL(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(DlgText("Extrapolate Discharge -  water level data"));
    CmChart = new TCmChartWindow(this);
    CmChart->setMinimumSize(420, 320);
    TCmChart &c = CmChart->Chart();
    c.SetChartWidthAuto(true);
    c.SetChartHeightAuto(true);
    c.SetMarginLeft(150);
    c.SetMarginTop(120);
    c.SetMarginRight(60);
    c.SetMarginBottom(60);
    c.BottomAxis()->SetVisible(false);
    c.TopAxis()->SetLog(true);
    c.TopAxis()->SetShowCaption(true);
    c.LeftAxis()->SetShowCaption(true);
    // Drawdown grows downwards from zero at the top, where the time axis lies.
    c.LeftAxis()->SetInvert(true);
    c.AfterDrawChart = [this](TCmChart &chart, Canvas &canvas) { drawSteps(chart, canvas); };
    CmChart->installEventFilter(this);

    EditNumberQ = new QSpinBox(this);
    EditNumberQ->setMinimum(1);
    EditNumberDP = new QSpinBox(this);
    // A straight line needs at least two points.
    EditNumberDP->setRange(2, 1000);
    LblEditTime = new QLabel(this);
    EditTime = new QLineEdit(this);
    CBoxDeltaS = new QCheckBox(DlgText("Display Δs"), this);
    CBoxDeltaT = new QCheckBox(DlgText("Display Δt"), this);
    GridData = new QTableWidget(0, 3, this);
    GridData->verticalHeader()->setVisible(false);
    // The cells hold computed results that the next Recalculate overwrites, so they cannot be
    // edited.
    GridData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridData->setMinimumWidth(260);
    Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(DlgText("Number of steps"), EditNumberQ);
    form->addRow(DlgText("Data points per step"), EditNumberDP);
    form->addRow(LblEditTime, EditTime);
    auto *side = new QVBoxLayout;
    side->addLayout(form);
    side->addWidget(CBoxDeltaS);
    side->addWidget(CBoxDeltaT);
    side->addWidget(GridData, 1);
    auto *top = new QHBoxLayout;
    top->addWidget(CmChart, 1);
    top->addLayout(side);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(Buttons);
    resize(820, 480);

    connect(EditNumberQ, &QSpinBox::valueChanged, this, [this] { Recalculate(); });
    connect(EditNumberDP, &QSpinBox::valueChanged, this, [this] { Recalculate(); });
    connect(EditTime, &QLineEdit::textChanged, this, [this] { Recalculate(); });
    // The check boxes change only what drawSteps paints, so a repaint is enough and FRows stays as
    // it is.
    connect(CBoxDeltaS, &QCheckBox::toggled, this, [this] { CmChart->PaintBox()->update(); });
    connect(CBoxDeltaT, &QCheckBox::toggled, this, [this] { CmChart->PaintBox()->update(); });
}

// The chart follows the size of its control.
bool TDlgQWL::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == CmChart && event->type() == QEvent::Resize) {
        CmChart->AutoSizeChart();
        CmChart->PaintBox()->repaint();
    }
    return QDialog::eventFilter(watched, event);
}

void TDlgQWL::Load(const TQWLDialogState &State)
{
    // A missing series becomes an empty matrix, which the size checks here and in drawSteps skip.
    FSteps = State.TimeQ ? State.TimeQ->MTX() : TMtx();
    FLevels = State.TimeWL ? State.TimeWL->MTX() : TMtx();
    TCmChart &c = CmChart->Chart();
    c.TopAxis()->SetCaption(State.TopAxisCaption);
    c.LeftAxis()->SetCaption(State.LeftAxisCaption);
    double tMin = 0, tMax = 0, sMax = 0;
    if (FLevels.Rows() > 0 && FLevels.Cols() >= 2) {
        const TVec t = FLevels.Col(0);
        const TVec s = FLevels.Col(FLevels.Cols() - 1);
        tMax = t.Max();
        sMax = s.Max();
        // Looks for the smallest time above zero, as a logarithmic axis cannot show zero. tMin is
        // still 0 as long as none has been found.
        for (int i = 0; i < t.Length(); ++i)
            if (t[i] > 0 && (tMin == 0 || t[i] < tMin))
                tMin = t[i];
    }
    // Starts the axis at the full decade below the first time: 250 gives 100, 0.25 gives 0.1.
    // Without a positive time it starts at 1.
    c.TopAxis()->SetMin(tMin > 0 ? std::pow(10.0, std::floor(std::log10(tMin))) : 1);
    // The end is never below 10, so that the axis has a range of one decade from 1 to 10 even
    // without data.
    c.TopAxis()->SetMax(niceAbove(std::max(tMax, 10.0)));
    c.LeftAxis()->SetMin(0);
    c.LeftAxis()->SetMax(niceAbove(sMax));

    GridData->setHorizontalHeaderLabels(State.ColumnHeaders);
    GridData->setColumnWidth(0, State.Column0Width);
    // GridRows counts one row more than is filled here: 11 gives 10 rows. A count of 0 must not
    // become negative.
    GridData->setRowCount(std::max(State.GridRows - 1, 0));
    LblEditTime->setText(State.TimeLabel);
    // The blocks last to the end of the method, so the setters below do not each start a
    // calculation with half-loaded values. The direct call at the end does it once.
    const QSignalBlocker b1(EditNumberQ), b2(EditNumberDP), b3(EditTime);
    // The maximum must come before the value, because a spin box cuts a value down to its current
    // maximum.
    EditNumberQ->setMaximum(std::max(State.MaxSteps, 1));
    EditNumberQ->setValue(State.Steps);
    EditNumberDP->setValue(State.Datapoints);
    EditTime->setText(State.TimeText);
    Recalculate();
}

void TDlgQWL::Store(TQWLDialogState &State) const
{
    State.Steps = EditNumberQ->value();
    State.Datapoints = EditNumberDP->value();
    State.TimeText = EditTime->text();
    State.DrawdownTexts.clear();
    // Adds one text per grid row, empty ones included, so an index into DrawdownTexts is the grid
    // row. The texts carry the two decimals shown, not the full value.
    for (int r = 0; r < GridData->rowCount(); ++r) {
        const QTableWidgetItem *item = GridData->item(r, 2);
        State.DrawdownTexts << (item ? item->text() : QString());
    }
}

void TDlgQWL::Recalculate()
{
    // NaN stands for a time that is empty or not a number and is passed on as such, so the user
    // can type freely without a message.
    double dt = std::numeric_limits<double>::quiet_NaN();
    double value = 0;
    if (TryStrToFloat(EditTime->text(), value))
        dt = value;
    FRows = ExtrapolateSteps(FSteps, FLevels, EditNumberQ->value(), EditNumberDP->value(), dt);
    // Goes through all grid rows and not just the results, so that rows left from a larger step
    // count are blanked: with 10 rows and 3 valid steps, the last 7 become empty.
    for (int r = 0; r < GridData->rowCount(); ++r)
        for (int c = 0; c < 3; ++c) {
            QString text;
            const bool filled = r < static_cast<int>(FRows.size()) && FRows[static_cast<std::size_t>(r)].Valid;
            if (filled) {
                const TStepExtrapolation &row = FRows[static_cast<std::size_t>(r)];
                text = c == 0 ? QString::number(r + 1)
                              : FormatFloat(QStringLiteral("0.00"), c == 1 ? row.DeltaS : row.Drawdown);
            }
            // The table owns its items and deletes the one it replaces.
            GridData->setItem(r, c, new QTableWidgetItem(text));
        }
    CmChart->PaintBox()->update();
}

void TDlgQWL::drawSteps(TCmChart &Chart, Canvas &ACanvas)
{
    if (FLevels.Rows() > 0 && FLevels.Cols() >= 2)
        Chart.DrawData(ACanvas, &FLevels, 0, FLevels.Cols() - 1, 0, FLevels.Rows() - 1, *Chart.TopAxis(),
                       *Chart.LeftAxis(), true, dlNone, 2, msCircle, 5, clBlue, clBlack, false, clBlack, false);
    // Δs of a step is the gap between its line and the previous one (the
    // time axis for the first) at the step's time.
    for (const TStepExtrapolation &row : FRows) {
        // LineValid decides about the line and the time marker, Valid about the Δs bar and the
        // grid row, so a step can show its line while its grid row is empty.
        if (!row.LineValid)
            continue;
        Chart.DrawStraightLine(ACanvas, row.Slope, row.Intercept, *Chart.TopAxis(), *Chart.LeftAxis(), clRed, 2);
        if (CBoxDeltaT->isChecked())
            Chart.DrawVerticalLine(ACanvas, row.Time, *Chart.TopAxis(), *Chart.LeftAxis(), clGray, 1,
                                   PenStyle::Dash);
        if (CBoxDeltaS->isChecked() && row.Valid) {
            // The line is straight over the logarithm of time. With slope 2, intercept 1 and time
            // 100 it gives 2 * 2 + 1 = 5; a DeltaS of 1.5 then draws the bar from 3.5 to 5. On the
            // inverted axis the larger value is the lower end on the screen.
            const double top = row.Slope * std::log10(row.Time) + row.Intercept;
            Chart.DrawLine(ACanvas, row.Time, top - row.DeltaS, row.Time, top, *Chart.TopAxis(), *Chart.LeftAxis(),
                           PenStyle::Solid, 3, clGreen);
        }
    }
}

// State is written only after OK, so a cancelled dialog leaves the caller's values unchanged.
// Without a parent the active window takes that place.
TModalResult ShowQWLDialog(TQWLDialogState &State, QWidget *parent)
{
    TDlgQWL dlg(parent ? parent : QApplication::activeWindow());
    dlg.Load(State);
    if (dlg.exec() != QDialog::Accepted)
        return mrCancel;
    dlg.Store(State);
    return mrOk;
}

} // namespace brv
