/*
 * Edits a pumping test's discharge data: a time-discharge list per well, or the discharge-water
 * level list, in a grid with a chart beside it. ShowDischargeData fills the grid from a list and
 * hangs each data point on its row, and the grid's change signal sends edited rows back through
 * gridToDischargeList, after which the list is sorted and the axes and chart renewed.
 * GetDischargeDatalist decides which list the handlers work on, so it must agree with what the
 * grid shows. Two fill guards, the grid's own counter and m_filling, keep a fill from being taken
 * for user input.
 */
#include "ui/pages/discharge_page.h"

#include "drawing/chart_tools.h"
#include "model/project.h"
#include "model/pumptest.h"
#include "platform/format.h"
#include "platform/ui_service.h"
#include "ui/pages/data_grid.h"
#include "ui/pages/page_chart.h"
#include "ui/pages/page_host.h"
#include "ui/pages/ref_system.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <cmath>

namespace brv {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
const std::vector<double> kNice = {1, 2, 3, 5, 7};

// NaN stands for a missing number and becomes an empty text, so an unknown value shows as a blank
// cell or edit.
QString numberText(double v) { return std::isnan(v) ? QString() : FloatToStr(v); }

// The number a cell stands for: the stored value while the cell still shows
// it, so that a row written back never loses digits to its text.
bool cellValue(const QString &text, bool hasStored, double stored, double &value)
{
    const QString t = text.trimmed();
    // A stored NaN is left out because its text is empty: without that test an emptied cell would
    // match it and count as a valid number. As it is, a blank cell gives false and the caller
    // treats the value as missing.
    if (hasStored && !std::isnan(stored) && t == numberText(stored)) {
        value = stored;
        return true;
    }
    return !t.isEmpty() && TryStrToFloat(t, value);
}

} // namespace

// Builds the widgets and wires their signals. The signals chosen (clicked, activated, textEdited)
// come from user action and not from setChecked, setCurrentIndex or setText, so ShowDischargeData
// can set the controls without setting off these handlers. Code that changes a control itself has
// to call the matching method afterwards.
TDischargePage::TDischargePage(PageHost &host, QWidget *parent) : QWidget(parent), m_host(host)
{
    setObjectName(QStringLiteral("DischargePage"));
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    auto *left = new QVBoxLayout;
    outer->addLayout(left);

    LBDischargeWells = new QListWidget(this);
    LBDischargeWells->setObjectName(QStringLiteral("LBDischargeWells"));
    LBDischargeWells->setMaximumWidth(200);
    left->addWidget(LBDischargeWells, 1);

    GBoxDischargeType = new QGroupBox(tr("Discharge"), this);
    GBoxDischargeType->setObjectName(QStringLiteral("GBoxDischargeType"));
    GBoxDischargeType->setMaximumWidth(200);
    auto *typeBox = new QGridLayout(GBoxDischargeType);
    RBConstantRate = new QRadioButton(tr("Constant"), this);
    RBConstantRate->setObjectName(QStringLiteral("RBConstantRate"));
    RBVariableRate = new QRadioButton(tr("Variable"), this);
    RBVariableRate->setObjectName(QStringLiteral("RBVariableRate"));
    EditConstantRate = new QLineEdit(this);
    EditConstantRate->setObjectName(QStringLiteral("EditConstantRate"));
    typeBox->addWidget(RBConstantRate, 0, 0);
    typeBox->addWidget(EditConstantRate, 0, 1);
    typeBox->addWidget(RBVariableRate, 1, 0);
    left->addWidget(GBoxDischargeType);

    LblDischarge = new QLabel(tr("User field"), this);
    EditDischarge = new QLineEdit(this);
    EditDischarge->setObjectName(QStringLiteral("EditDischarge"));
    EditDischarge->setMaximumWidth(200);
    left->addWidget(LblDischarge);
    left->addWidget(EditDischarge);

    Panel5 = new QWidget(this);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel5->setMaximumWidth(200);
    auto *panel = new QVBoxLayout(Panel5);
    panel->setContentsMargins(0, 0, 0, 0);
    ComboDischargeDataType = new QComboBox(this);
    ComboDischargeDataType->setObjectName(QStringLiteral("ComboDischargeDataType"));
    // The order matters: index 1 is what IsDischargeWaterlevelView tests for, and index 0 is what
    // RefreshDischargePage and SelectList set to get back to the rates.
    ComboDischargeDataType->addItems({tr("Time - Discharge"), tr("Discharge - Water Level")});
    ComboDischargeDataType->setCurrentIndex(0);
    panel->addWidget(ComboDischargeDataType);
    ComboAltDis = new QComboBox(this);
    ComboAltDis->setObjectName(QStringLiteral("ComboAltDis"));
    // RefSystemOfIndex turns the position in this list into the reference system, so entries
    // cannot be reordered or inserted here alone.
    ComboAltDis->addItems({tr("Time - Water Level (TOC)"), tr("Time - Drawdown"), tr("Time - Water Level (AMSL)"),
                           tr("Time - Water Level (Bench)")});
    ComboAltDis->setCurrentIndex(-1);
    panel->addWidget(ComboAltDis);
    LblStaticDis = new QLabel(this);
    LblEditStaticDis = new QLineEdit(this);
    LblEditStaticDis->setObjectName(QStringLiteral("LblEditStaticDis"));
    panel->addWidget(LblStaticDis);
    panel->addWidget(LblEditStaticDis);
    BtnInterpolateQWL = new QPushButton(tr("Extrapolate..."), this);
    BtnInterpolateQWL->setObjectName(QStringLiteral("BtnInterpolateQWL"));
    BtnInterpolateQWL->setToolTip(tr("Extrapolate from time-water level data"));
    panel->addWidget(BtnInterpolateQWL);
    left->addWidget(Panel5);
    left->addStretch(0);

    auto *split = new QSplitter(Qt::Horizontal, this);
    GridDischarge = new TDataGrid(split);
    GridDischarge->setObjectName(QStringLiteral("GridDischarge"));
    // Column 3, present in some views, holds a drawdown computed from column 2 and is therefore
    // not open to typing.
    GridDischarge->LastEditableCol = 2;
    GridDischarge->SetColCount(3);
    GridDischarge->SetRowCount(101);
    GridDischarge->setMinimumWidth(220);
    CmChartDischarge = CreatePageChart(split, "CmChartDischarge", QStringLiteral("0.#####"));
    split->addWidget(GridDischarge);
    split->addWidget(CmChartDischarge);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 3);
    outer->addWidget(split, 1);

    // Text that is no number, typed or pasted, is refused with a message.
    GridDischarge->AcceptNumbersOnly();
    connect(GridDischarge, &TDataGrid::cellsChanged, this, &TDischargePage::GridDischargeCellsChanged);
    connect(LBDischargeWells, &QListWidget::itemClicked, this, [this] { ComboDischargeDataTypeClick(); });
    connect(ComboDischargeDataType, &QComboBox::activated, this, [this] { ComboDischargeDataTypeClick(); });
    connect(RBConstantRate, &QRadioButton::clicked, this, [this] { RBConstantRateClick(); });
    connect(RBVariableRate, &QRadioButton::clicked, this, [this] { RBConstantRateClick(); });
    // Runs at each keystroke. A text that does not parse, an empty one included, sets the rate to
    // NaN, so that the previous number does not stay in force behind a blank or half-typed edit.
    connect(EditConstantRate, &QLineEdit::textEdited, this, [this](const QString &text) {
        TTimeDischarge *list = ActiveDischargeList();
        if (!list)
            return;
        double v = 0;
        if (TryStrToFloat(text, v)) {
            list->SetConstantRate(v);
            m_host.markChanged();
        } else {
            list->SetConstantRate(kNaN);
        }
    });
    connect(EditDischarge, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (TTimeDischarge *list = ActiveDischargeList()) {
            list->SetStrUser(text);
            m_host.markChanged();
        }
    });
    connect(ComboAltDis, &QComboBox::activated, this, [this] {
        if (TPumptest *pt = test())
            ShowDischargeData(pt->DischargeWaterlevel());
    });
    connect(LblEditStaticDis, &QLineEdit::textEdited, this, [this](const QString &text) {
        TPumptest *pt = test();
        if (!pt || !pt->DischargeWaterlevel())
            return;
        TDischargeWaterlevel *list = pt->DischargeWaterlevel();
        double v = 0;
        if (TryStrToFloat(text, v)) {
            // In the drawdown system the edit shows 0, and what is typed
            // counts from the static level the page was filled with.
            list->SetStaticWaterlevel(FromRefSystem(GetDischargeRefSystem(), v, topOfCasing(), m_staticAtFill));
            m_host.markChanged();
        } else {
            list->SetStaticWaterlevel(kNaN);
        }
    });
    // The refill waits until editing is finished, because it rewrites this edit and would disturb
    // the text while it is being typed. It recomputes the level and drawdown columns from the new
    // static level and takes that level as the new starting point for later typing.
    connect(LblEditStaticDis, &QLineEdit::editingFinished, this, [this] {
        if (TPumptest *pt = test())
            ShowDischargeData(pt->DischargeWaterlevel());
    });
    connect(BtnInterpolateQWL, &QPushButton::clicked, this, &TDischargePage::BtnInterpolateQWLClick);
    CmChartDischarge->Chart().AfterDrawChart = [this](TCmChart &chart, Canvas &canvas) {
        DrawDischargeData(chart, canvas);
    };
}

// Null without a project; callers test the result before using it.
TPumptest *TDischargePage::test() const { return m_host.project() ? m_host.project()->ActivePT() : nullptr; }

bool TDischargePage::IsDischargeWaterlevelView() const { return ComboDischargeDataType->currentIndex() == 1; }

// The list of the well selected at the left, or null. The item holds a bare pointer that may
// outlive its list, so it is looked up in the test's DischargeList before it is handed out; the
// lookup needs the address alone.
TTimeDischarge *TDischargePage::ActiveDischargeList() const
{
    QListWidgetItem *item = LBDischargeWells->currentItem();
    if (!item || !item->isSelected() || !test())
        return nullptr;
    auto *list = static_cast<TTimeDischarge *>(item->data(Qt::UserRole).value<void *>());
    // Only a list the test still holds.
    return test()->DischargeList->IndexOf(list) >= 0 ? list : nullptr;
}

// The list behind the grid and the chart. In the water level view the well selection plays no
// part, since the test has one such list. Null when there is no test, no such list or no selected
// well.
TDatalist *TDischargePage::GetDischargeDatalist() const
{
    TPumptest *pt = test();
    if (!pt)
        return nullptr;
    if (IsDischargeWaterlevelView())
        return pt->DischargeWaterlevel();
    return ActiveDischargeList();
}

TTestCoordinateSystem TDischargePage::GetDischargeRefSystem() const
{
    return RefSystemOfIndex(ComboAltDis->currentIndex());
}

// The casing top of the well that the water level list belongs to, passed to ToRefSystem and
// FromRefSystem in the chosen reference system. NaN when there is no test or no water level list.
double TDischargePage::topOfCasing() const
{
    TPumptest *pt = test();
    if (!pt || !pt->DischargeWaterlevel())
        return kNaN;
    return TopOfCasing(*pt, pt->DischargeWaterlevel()->Well(), GetDischargeRefSystem());
}

// Rebuilds the page for the active test. The items carry pointers to the test's lists, so this has
// to run again when lists are added or removed.
void TDischargePage::RefreshDischargePage()
{
    TPumptest *pt = test();
    if (!pt)
        return;
    GBoxDischargeType->setTitle(tr("Discharge") + QStringLiteral(" [") + pt->StrDischarge() + QLatin1Char(']'));
    LBDischargeWells->clear();
    for (int i = 0; i < pt->DischargeList->Count(); ++i) {
        TTimeDischarge *list = pt->DischargeList->Items(i);
        auto *item = new QListWidgetItem(list->Well() ? list->Well()->Name() : QString(), LBDischargeWells);
        item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void *>(list)));
    }
    if (LBDischargeWells->count() > 0)
        LBDischargeWells->setCurrentRow(0);
    // The water level view is offered only for a test with exactly one discharge list. Otherwise
    // the panel with the type selector is hidden, and the selector is put back to the rates, as
    // the user could not leave the other view without it.
    Panel5->setVisible(pt->DischargeList->Count() == 1);
    if (pt->DischargeList->Count() != 1)
        ComboDischargeDataType->setCurrentIndex(0);
    ComboDischargeDataTypeClick();
}

// Shows the list that the selectors now point to. The columns are fitted after the fill because
// their widths follow the contents.
void TDischargePage::ComboDischargeDataTypeClick()
{
    ShowDischargeData(GetDischargeDatalist());
    GridDischarge->FitColumns();
    emit listShown();
}

// Shows the rates of a given list. Setting the row and the selector from code does not emit the
// signals the page listens to, so the refill is called directly. A list that is not among the
// items leaves the page as it is.
void TDischargePage::SelectList(const TDatalist *list)
{
    for (int i = 0; i < LBDischargeWells->count(); ++i)
        if (LBDischargeWells->item(i)->data(Qt::UserRole).value<void *>() == list) {
            LBDischargeWells->setCurrentRow(i);
            ComboDischargeDataType->setCurrentIndex(0);
            ComboDischargeDataTypeClick();
            return;
        }
}

// The points in the units and reference system on display, x in column 0 and y in column 1.
// Drawing and axis scaling both take them from here and so cannot drift apart. The list's matrix
// is refreshed first, without corrections, so edits to the points are included. Rates are returned
// as they are; water levels are converted into a new matrix and the stored ones stay untouched.
TMtx TDischargePage::ChartPoints() const
{
    TDatalist *list = GetDischargeDatalist();
    if (!list)
        return {};
    list->RefreshMTX(nullptr, nullptr, false);
    const TMtx &mtx = list->MTX();
    auto *dwl = dynamic_cast<TDischargeWaterlevel *>(list);
    if (!dwl || mtx.Rows() == 0 || mtx.Cols() < 2)
        return mtx;
    // The levels as the grid's second column shows them, which the left
    // caption names: depths, drawdowns or elevations.
    const TTestCoordinateSystem s = GetDischargeRefSystem();
    const double E = topOfCasing(), stat = dwl->StaticWaterlevel();
    TMtx shown(mtx.Rows(), 2);
    for (int r = 0; r < mtx.Rows(); ++r) {
        shown(r, 0) = mtx(r, 0);
        shown(r, 1) = ToRefSystem(s, mtx(r, 1), E, stat);
    }
    return shown;
}

void TDischargePage::SetAxisRanges()
{
    // Both ranges come from the very points the chart draws: the list's own
    // largest value is, for the discharge - water level list, its largest
    // drawdown, which need not lie anywhere near the levels shown.
    const TMtx points = ChartPoints();
    double minX = kNaN, maxX = kNaN, minY = kNaN, maxY = kNaN;
    for (int r = 0; r < points.Rows(); ++r) {
        const double x = points(r, 0), y = points(r, 1);
        if (std::isnan(x) || std::isnan(y))
            continue; // not drawn
        minX = std::isnan(minX) ? x : std::min(minX, x);
        maxX = std::isnan(maxX) ? x : std::max(maxX, x);
        minY = std::isnan(minY) ? y : std::min(minY, y);
        maxY = std::isnan(maxY) ? y : std::max(maxY, y);
    }
    // One test is enough: the four limits are set together, by the first point with both numbers,
    // so they are either all NaN or all valid.
    if (std::isnan(minX))
        return; // nothing drawn: the axes stay as they were
    // From zero, or from a round value below zero when a value lies there
    // (a level above the casing top, a rise above the static level); up to
    // a round value above the largest, and never to an empty range.
    const auto range = [](TCmAxis &axis, double lo, double hi) {
        // With values from -4 to -1 the lower end is a round value at or below -4 and the upper
        // end is 0. With nothing but zeros both ends come out as 0, and the upper one is then
        // moved to 1.
        const double min = lo >= 0 ? 0.0 : -RoundUpToNiceValue(kNice, -lo);
        double max = hi > 0 ? RoundUpToNiceValue(kNice, hi) : 0.0;
        if (!(max > min))
            max = min + 1;
        axis.SetMin(min);
        axis.SetMax(max);
    };
    TCmChart &c = CmChartDischarge->Chart();
    range(*c.BottomAxis(), minX, maxX);
    range(*c.LeftAxis(), minY, maxY);
}

// Fills the grid, the edits and the axis captions from the list; the type of the list decides the
// layout. A null list or a missing test leaves the display unchanged.
void TDischargePage::ShowDischargeData(TDatalist *list)
{
    TPumptest *pt = test();
    if (!list || !pt)
        return;
    TDataGrid *g = GridDischarge;
    g->BeginFill();
    m_filling = true;
    // One header row, the points and 100 blank rows for new entries: 12 points give 113 rows.
    // Clearing then also drops the point pointers of the previous fill, which may belong to
    // another list or to freed points.
    g->SetRowCount(list->Count() + 100 + 1);
    g->ClearNormalCells();
    const QString len = pt->StrLength();
    if (auto *q = dynamic_cast<TTimeDischarge *>(list)) {
        ComboAltDis->hide();
        LblStaticDis->hide();
        LblEditStaticDis->hide();
        BtnInterpolateQWL->hide();
        g->SetColCount(3);
        EditDischarge->setText(q->StrUser());
        EditDischarge->setCursorPosition(0); // a long text shows its beginning
        // The checked button of an exclusive pair ignores being unchecked directly, so both are
        // set: the call that passes true does the switching, whichever way the change goes.
        RBConstantRate->setChecked(q->Constant());
        RBVariableRate->setChecked(!q->Constant());
        EditConstantRate->setText(q->Constant() ? numberText(q->ConstantRate()) : QString());
        g->SetCells(1, 0, tr("Time") + QStringLiteral(" [") + pt->StrTime() + QLatin1Char(']'));
        g->SetCells(2, 0, tr("Discharge") + QStringLiteral(" [") + pt->StrDischarge() + QLatin1Char(']'));
        for (int i = 0; i < list->Count(); ++i) {
            TDatapoint *p = list->Items(i);
            g->SetCells(1, i + 1, numberText(p->X()));
            g->SetCells(2, i + 1, numberText(p->Y()));
            g->SetObjects(0, i + 1, p);
        }
    } else if (auto *dwl = dynamic_cast<TDischargeWaterlevel *>(list)) {
        const TTestCoordinateSystem s = GetDischargeRefSystem();
        ComboAltDis->show();
        LblStaticDis->show();
        LblEditStaticDis->show();
        BtnInterpolateQWL->show();
        const bool elevation = s == TTestCoordinateSystem::csSealevel || s == TTestCoordinateSystem::csBenchmark;
        LblStaticDis->setText((elevation ? tr("Static Water Elev [%s]") : tr("Static WL [%s]"))
                                  .replace(QStringLiteral("%s"), len));
        // In the drawdown system column 2 already is the drawdown, so the separate column 3 is
        // left out.
        const bool drawdown = s == TTestCoordinateSystem::csDrawdown;
        g->SetColCount(drawdown ? 3 : 4);
        g->SetCells(1, 0, QStringLiteral("Q [%1]").arg(pt->StrDischarge()));
        if (drawdown) {
            g->SetCells(2, 0, QStringLiteral("s [%1]").arg(len));
        } else {
            g->SetCells(2, 0, QStringLiteral("wl [%1]").arg(len));
            g->SetCells(3, 0, QStringLiteral("s [%1]").arg(len));
        }
        const double E = topOfCasing(), stat = dwl->StaticWaterlevel();
        // Kept because the static level changes with each keystroke in its edit. With a level of 5
        // in the drawdown system, typing 12 passes through 1 and sets 6; counted from that, the 2
        // would lead to 18 instead of 5 + 12 = 17.
        m_staticAtFill = stat;
        LblEditStaticDis->setText(std::isnan(stat) ? QString() : numberText(ToRefSystem(s, stat, E, stat)));
        for (int i = 0; i < list->Count(); ++i) {
            TDatapoint *p = list->Items(i);
            g->SetCells(1, i + 1, numberText(p->X()));
            g->SetCells(2, i + 1, numberText(ToRefSystem(s, p->Y(), E, stat)));
            // Stored levels grow with drawdown: a level of 7.5 over a static level of 5 gives 2.5.
            // With an unknown static level the difference is NaN and the cell stays blank.
            if (!drawdown)
                g->SetCells(3, i + 1, numberText(p->Y() - stat));
            g->SetObjects(0, i + 1, p);
        }
    }
    g->RenumberRows();
    m_filling = false;
    g->EndFill();
    // Setting the radio buttons above does not emit clicked, so the enabling of the rate edit, the
    // grid and the type selector is brought in line here. It follows the fill, when the buttons
    // already match the list.
    if (dynamic_cast<TTimeDischarge *>(list))
        RBConstantRateClick();
    SetAxisRanges();
    TCmChart &c = CmChartDischarge->Chart();
    c.BottomAxis()->SetCaption(g->Cells(1, 0));
    c.LeftAxis()->SetCaption(g->Cells(2, 0));
    CmChartDischarge->PaintBox()->update();
}

// A constant rate needs a single number, so the rate edit is open and the grid and type selector
// are locked; a variable rate reverses this. The points of the list are not touched by the switch.
void TDischargePage::RBConstantRateClick()
{
    const bool constant = RBConstantRate->isChecked();
    EditConstantRate->setEnabled(constant);
    EditConstantRate->setPlaceholderText(constant ? tr("required") : QString());
    ComboDischargeDataType->setEnabled(!constant);
    GridDischarge->setEnabled(!constant);
    // Filling the page runs this too: only a change of the kind of rate is
    // a change of the project.
    TTimeDischarge *list = ActiveDischargeList();
    if (list && list->Constant() != constant) {
        list->SetConstant(constant);
        m_host.markChanged();
    }
}

// Writes one grid row back into the list: it changes the row's point, adds one, or removes it when
// either number is missing. A row being typed thus yields no point until it is complete: 10 in
// column 1 alone adds nothing, and 3 in column 2 then adds the point (10, 3).
void TDischargePage::gridToDischargeList(int row, TDatalist *list)
{
    if (row < 1 || !list)
        return;
    TDataGrid *g = GridDischarge;
    auto *point = static_cast<TDatapoint *>(g->Objects(0, row));
    // A pointer that the list does not hold is dropped unread, and the row is handled as a new
    // one.
    if (point && list->IndexOf(point) < 0)
        point = nullptr;
    auto *dwl = dynamic_cast<TDischargeWaterlevel *>(list);
    const TTestCoordinateSystem s = dwl ? GetDischargeRefSystem() : TTestCoordinateSystem::csDefault;
    const double E = dwl ? topOfCasing() : kNaN, stat = dwl ? dwl->StaticWaterlevel() : 0;
    double x = 0, y = 0;
    const bool okX = cellValue(g->Cells(1, row), point, point ? point->X() : 0, x);
    const bool okY =
        cellValue(g->Cells(2, row), point, point ? (dwl ? ToRefSystem(s, point->Y(), E, stat) : point->Y()) : 0, y);
    // The row's pointer is cleared along with the point, or the next edit of this row would find
    // the address of a freed object. The texts stay, so the remaining number can be completed
    // later.
    if (!okX || !okY) {
        if (point) {
            list->FreeObject(point);
            g->SetObjects(0, row, nullptr);
        }
        return;
    }
    if (dwl) {
        // The stored value itself when the shown one was not touched.
        const bool untouched = point && g->Cells(2, row).trimmed() == numberText(ToRefSystem(s, point->Y(), E, stat));
        // An untouched level skips the conversion to the shown system and back, whose rounding
        // could shift the stored value when only the discharge was edited.
        y = untouched ? point->Y() : FromRefSystem(s, y, E, stat);
        if (s != TTestCoordinateSystem::csDrawdown)
            g->SetCells(3, row, numberText(y - stat));
    }
    if (point) {
        point->SetXY(x, y);
    } else {
        g->SetObjects(0, row, list->AddDatapoint(x, y));
    }
}

// Takes over a typed cell, a pasted block or cleared cells. The rectangle has rows as y and
// includes its bottom row, so a block in rows 3 to 5 runs through 3, 4 and 5; the header row is
// skipped.
void TDischargePage::GridDischargeCellsChanged(const QRect &cells)
{
    TDatalist *list = GetDischargeDatalist();
    if (!list || m_filling)
        return;
    for (int row = std::max(cells.top(), 1); row <= cells.bottom(); ++row)
        gridToDischargeList(row, list);
    // Sorting reorders the list and not the grid. The rows still reach their points, because they
    // hold pointers and not positions in the list.
    list->SortX();
    // Duplicate removal frees points that rows may still refer to; the rows
    // are then rebuilt from the list.
    if (list->DeleteDuplicates())
        ShowDischargeData(list);
    GridDischarge->RenumberRows();
    m_host.markChanged();
    SetAxisRanges();
    CmChartDischarge->PaintBox()->update();
}

// After FreeAll the rows still carry the addresses of the freed points until the refill clears
// them, so nothing may use the row objects in between.
void TDischargePage::DeleteAll()
{
    TDatalist *list = GetDischargeDatalist();
    if (!list)
        return;
    list->FreeAll();
    m_host.markChanged();
    ComboDischargeDataTypeClick();
}

// Called by the chart after it has drawn itself. Rates are drawn as steps with markers; water
// levels over discharge have no order in time and get markers alone.
void TDischargePage::DrawDischargeData(TCmChart &chart, Canvas &canvas)
{
    TDatalist *list = GetDischargeDatalist();
    if (!list)
        return;
    const TMtx mtx = ChartPoints();
    if (mtx.Rows() == 0)
        return;
    const bool steps = dynamic_cast<TTimeDischarge *>(list) != nullptr;
    chart.DrawData(canvas, &mtx, 0, 1, 0, mtx.Rows() - 1, *chart.BottomAxis(), *chart.LeftAxis(), true,
                   steps ? dlHistogram : dlNone, 2, msCircle, 5, clRed, clBlack, false, clWhite, false);
}

// Whether the page may be left. Incomplete rates are accepted when the discharge-water level list
// has points; otherwise a message names the well that CheckDischarges put into the variable.
bool TDischargePage::CanLeave()
{
    TPumptest *pt = test();
    if (!pt)
        return true;
    QString well;
    const int result = pt->CheckDischarges(well);
    if (result == 1)
        return true;
    if (result < 1 && pt->DischargeWaterlevel() && pt->DischargeWaterlevel()->Count() > 0)
        return true;
    if (result == -1)
        ui().MessageBox(tr("Please specify a constant pumping rate for %s.").replace(QStringLiteral("%s"), well),
                        QString(), mtError, mbOK);
    else if (result == -2)
        ui().MessageBox(tr("Please specify a pumping rate for %s.").replace(QStringLiteral("%s"), well), QString(),
                        mtError, mbOK);
    return false;
}

// Fills the discharge-water level list through a dialog. Nothing is marked as changed or shown
// again unless the dialog reports success.
void TDischargePage::BtnInterpolateQWLClick()
{
    TPumptest *pt = test();
    if (!pt)
        return;
    // The dialog reads the pumping well's matrices as they stand; they are
    // brought up to date with the test's corrections first.
    for (int i = 0; i < pt->WaterlevelList->Count(); ++i)
        pt->WaterlevelList->Items(i)->RefreshMTX(pt->GlobalCorrections.get(), pt->DischargeList.get(), false);
    if (pt->InterpolateDischargeWL()) {
        m_host.markChanged();
        ShowDischargeData(pt->DischargeWaterlevel());
    }
}

} // namespace brv
