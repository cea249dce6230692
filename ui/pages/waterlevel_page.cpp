/*
 * Shows one water-level list of the active pumping or slug test as an editable grid beside a
 * drawdown chart, and writes the user's entries back into the list. RefreshWaterlevelPage fills
 * the list box and ends in LBWaterlevelsClick, which fills the edits, the grid and the axes for
 * the selected list. An edit in the grid goes through GridWaterlevelsCellsChanged into the list's
 * points, then into the list's matrix, from which the chart is drawn. Readings are stored as
 * depths below the top of casing and converted to the test's reference system when shown. Grid
 * rows hold raw pointers to points and header cells hold pointers to corrections, so deleting
 * either must be followed by a refill.
 */
#include "ui/pages/waterlevel_page.h"

#include "drawing/chart_tools.h"
#include "model/data_correction.h"
#include "foundation/persist/status.h"
#include "foundation/persist/stream_helpers.h"
#include "model/project.h"
#include "model/pumptest.h"
#include "model/slugtest.h"
#include "platform/format.h"
#include "platform/ui_service.h"
#include "ui/services/splitter_sizes.h"
#include "ui/pages/data_grid.h"
#include "ui/pages/page_chart.h"
#include "ui/pages/page_host.h"
#include "ui/pages/ref_system.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace brv {

namespace {

// NaN stands for a value that is missing: an empty cell, an unknown static level, or a casing
// elevation that a well does not have.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The steps given to RoundUpToNiceValue for the upper end of the time axis and of a pumping test's
// drawdown axis.
const std::vector<double> kNice = {1, 2, 3, 5, 7};
using CS = TTestCoordinateSystem;

// Grid cells show at most four decimals, so a cell's text may be less exact than the stored value;
// gridToWaterlevelList compares against this same text to find out whether a cell was really
// changed.
QString gridText(double v) { return std::isnan(v) ? QString() : FormatFloat(QStringLiteral("0.####"), v); }
QString numberText(double v) { return std::isnan(v) ? QString() : FloatToStr(v); }

} // namespace

// Builds the widgets, then connects them. The edits write to the model through textEdited, which
// Qt emits for typing but not for setText, so filling the page from the model does not write back
// into it.
TWaterlevelPage::TWaterlevelPage(PageHost &host, QWidget *parent) : QWidget(parent), m_host(host)
{
    setObjectName(QStringLiteral("WaterlevelPage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    // The page's tool bar holds the data commands (the window's import and
    // correction commands go before PlaceOfCorrections); the chart's own
    // tools sit above the chart, so that neither row runs out of room in a
    // small window.
    RzToolbar1 = new QToolBar(this);
    RzToolbar1->setObjectName(QStringLiteral("RzToolbar1"));
    PlaceOfCorrections = RzToolbar1->addSeparator();
    ComboAltSystem = new QComboBox(this);
    ComboAltSystem->setObjectName(QStringLiteral("ComboAltSystem"));
    ComboAltSystem->setToolTip(tr("Reference system for water level data"));
    ComboAltSystem->addItems({tr("Time - Water Level (TOC)"), tr("Time - Drawdown"), tr("Time - Water Level (AMSL)"),
                              tr("Time - Water Level (Bench)")});
    RzToolbar1->addWidget(ComboAltSystem);
    outer->addWidget(RzToolbar1);

    auto *chartPane = new QWidget(this);
    auto *chartLayout = new QVBoxLayout(chartPane);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chartLayout->setSpacing(0);
    ChartToolbarWL = new QToolBar(chartPane);
    ChartToolbarWL->setObjectName(QStringLiteral("ChartToolbarWL"));
    // A QActionGroup is exclusive by default, so checking one of the three modes unchecks the one
    // before.
    auto *modes = new QActionGroup(this);
    // Creates a mode action through a reference to its member. The slot copies tag, because the
    // parameter is gone once the lambda has returned.
    auto mode = [&](QAction *&target, const char *name, const QString &text, int tag) {
        target = new QAction(text, this);
        target->setObjectName(QString::fromLatin1(name));
        target->setCheckable(true);
        modes->addAction(target);
        ChartToolbarWL->addAction(target);
        connect(target, &QAction::triggered, this, [this, tag] { SetChartMode(tag); });
    };
    mode(ChartWLStdView, "ChartWLStdView", tr("Find"), csStandard);
    mode(ChartWLZoomView, "ChartWLZoomView", tr("Zoom"), csZooming);
    mode(ChartWLPanView, "ChartWLPanView", tr("Pan"), csPanning);
    auto *autoscale = ChartToolbarWL->addAction(tr("Autoscale"));
    autoscale->setObjectName(QStringLiteral("ChartWLAutoscale"));
    connect(autoscale, &QAction::triggered, this, [this] {
        AutoscaleWaterlevelChart();
        CmChartWaterlevel->PaintBox()->update();
    });
    chartLayout->addWidget(ChartToolbarWL);

    auto *body = new QHBoxLayout;
    outer->addLayout(body, 1);
    auto *left = new QGridLayout;
    body->addLayout(left);
    LBWaterlevels = new QListWidget(this);
    LBWaterlevels->setObjectName(QStringLiteral("LBWaterlevels"));
    LBWaterlevels->setMaximumWidth(180);
    left->addWidget(LBWaterlevels, 0, 0);
    // Makes an edit with its label. The label texts that depend on the unit or the reference
    // system are set later, by LBWaterlevelsClick and FillWaterlevelGrid.
    auto edit = [this](QLineEdit *&target, QLabel *&label, const char *name) {
        target = new QLineEdit(this);
        target->setObjectName(QString::fromLatin1(name));
        target->setMaximumWidth(180);
        label = new QLabel(this);
        label->setBuddy(target);
    };
    edit(EditStaticWL, LblStaticWL, "EditStaticWL");
    edit(EditWLT0, LblWLT0, "EditWLT0");
    edit(LabeledEditWL, LblUserWL, "LabeledEditWL");
    edit(EditTrivadelPosition, LblTrivadelPosition, "EditTrivadelPosition");
    LblUserWL->setText(tr("User field"));
    EditTrivadelPosition->setToolTip(tr("distance from the middle of the horizontal well along the length axis"));
    // Row 0 of the layout is the list box; the four label and edit pairs follow in rows 1 to 8,
    // and row 0 takes the spare height.
    int row = 1;
    for (auto [label, field] : {std::pair{LblStaticWL, EditStaticWL}, {LblWLT0, EditWLT0}, {LblUserWL, LabeledEditWL},
                                {LblTrivadelPosition, EditTrivadelPosition}}) {
        left->addWidget(label, row++, 0);
        left->addWidget(field, row++, 0);
    }
    left->setRowStretch(0, 1);

    auto *split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("SplitterWL"));
    split->setChildrenCollapsible(false);
    GridWaterlevels = new TDataGrid(split);
    GridWaterlevels->setObjectName(QStringLiteral("GridWaterlevels"));
    // Columns 1 and 2, the time and the level or drawdown, are typed; those from 3 on are computed
    // from them.
    GridWaterlevels->LastEditableCol = 2;
    GridWaterlevels->SetColCount(4);
    // The header row and 100 empty rows.
    GridWaterlevels->SetRowCount(101);
    GridWaterlevels->setMinimumWidth(150);
    GridWaterlevels->setColumnWidth(0, 35);
    CmChartWaterlevel = CreatePageChart(chartPane, "CmChartWaterlevel", QStringLiteral("0.###"));
    CmChartWaterlevel->Chart().BottomAxis()->SetSegmentCount(5);
    CmChartWaterlevel->Chart().LeftAxis()->SetSegmentCount(5);
    // The axes start at 0, where the first readings lie.
    CmChartWaterlevel->Chart().SetWholeMarkersAtEdge(true);
    CmChartWaterlevel->setMinimumWidth(200);
    // eventFilter refits the chart and its time labels when this control is resized.
    CmChartWaterlevel->installEventFilter(this);
    chartLayout->addWidget(CmChartWaterlevel, 1);
    split->addWidget(GridWaterlevels);
    split->addWidget(chartPane);
    // A wider window widens the chart; the grid keeps its columns' room.
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    body->addWidget(split, 1);
    // At first the grid shows its base columns (time, water level and
    // drawdown) in full, in at most half of the room; later the user's
    // position counts.
    KeepSplitterSizes(split, QStringLiteral("WaterlevelPage"), [split, grid = GridWaterlevels] {
        // The frame, the vertical scroll bar and up to four columns: what the grid needs to show
        // its base columns without scrolling sideways.
        int wanted = 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width();
        for (int c = 0; c < std::min(4, grid->columnCount()); ++c)
            wanted += grid->columnWidth(c);
        // The sizes count as proportions when the splitter is narrower than their sum. With 300
        // pixels wanted in 1000 the parts are 300 and 700; with 400 wanted in 600 they are 400 and
        // 400, which is half of the room for the grid.
        const int total = std::max(split->width(), 2 * wanted);
        const int gridWidth = std::min(wanted, total / 2);
        return QList<int>{gridWidth, total - gridWidth};
    });

    // Text that is no number, typed or pasted, is refused with a message.
    GridWaterlevels->AcceptNumbersOnly();
    connect(GridWaterlevels, &TDataGrid::cellsChanged, this, &TWaterlevelPage::GridWaterlevelsCellsChanged);
    // On a correction's column the Delete key deletes that correction; a
    // double click opens its dialog.
    connect(GridWaterlevels, &TDataGrid::deleteKey, this, [this](bool &handled) {
        if (CorrectionOfColumn(GridWaterlevels->currentColumn())) {
            handled = true;
            DeleteCurrentCorrection();
        }
    });
    // A double click on a column without a correction does nothing, since CorrectionOfColumn then
    // finds none.
    connect(GridWaterlevels, &QTableWidget::cellDoubleClicked, this,
            [this](int, int col) { EditCorrectionColumn(col); });
    connect(LBWaterlevels, &QListWidget::itemClicked, this, [this] { LBWaterlevelsClick(); });
    // Qt emits activated only for a choice made by the user, so the setCurrentIndex calls in this
    // class do not come back into ComboAltSystemClick.
    connect(ComboAltSystem, &QComboBox::activated, this, &TWaterlevelPage::ComboAltSystemClick);
    // The static level is stored as a depth while the elevation systems show it as an elevation.
    // With a casing top at 102.5, an entry of 98 is stored as 4.5. In the drawdown system the
    // field still holds the depth itself, as a drawdown from itself would be zero.
    connect(EditStaticWL, &QLineEdit::textEdited, this, [this](const QString &text) {
        TTimeWaterlevel *list = ActiveWaterlevelList();
        TTest *t = test();
        if (!list || !t)
            return;
        double x = 0;
        if (!TryStrToFloat(text, x)) {
            list->SetStaticWaterlevel(kNaN);
            return;
        }
        const CS s = t->CoordinateSystem();
        const bool elevation = s == CS::csSealevel || s == CS::csBenchmark;
        list->SetStaticWaterlevel(elevation ? topOfCasing(list) - x : x);
        m_host.markChanged();
    });
    // The drawdown column depends on the static level, so the grid is refilled once the entry is
    // finished rather than at each keystroke.
    connect(EditStaticWL, &QLineEdit::editingFinished, this, &TWaterlevelPage::FillWaterlevelGrid);
    connect(EditWLT0, &QLineEdit::editingFinished, this, &TWaterlevelPage::FillWaterlevelGrid);
    connect(EditWLT0, &QLineEdit::textEdited, this, [this](const QString &text) {
        auto *st = m_host.project() ? m_host.project()->ActiveST() : nullptr;
        TTimeWaterlevel *list = ActiveWaterlevelList();
        double x = 0;
        if (!st || !list || !TryStrToFloat(text, x))
            return;
        // Converted with the static level that the grid was last filled with. In the drawdown
        // system, an entry of 1.5 over a static level of 3.2 is stored as a level of 4.7.
        st->SetWLt0(FromRefSystem(st->CoordinateSystem(), x, topOfCasing(list), m_staticAtFill));
        m_host.markChanged();
    });
    connect(LabeledEditWL, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (TTimeWaterlevel *list = ActiveWaterlevelList()) {
            list->SetStrUser(text);
            m_host.markChanged();
        }
    });
    connect(EditTrivadelPosition, &QLineEdit::textEdited, this, [this](const QString &text) {
        TTimeWaterlevel *list = ActiveWaterlevelList();
        double v = 0;
        if (!list)
            return;
        if (TryStrToFloat(text, v)) {
            list->SetTrivadelPosition(v);
            m_host.markChanged();
        } else {
            list->SetTrivadelPosition(kNaN);
        }
    });
    // The chart calls this after drawing itself, so a repaint of the paint box is enough to bring
    // the readings up to date with the list's matrix.
    CmChartWaterlevel->Chart().AfterDrawChart = [this](TCmChart &chart, Canvas &canvas) {
        DrawWaterlevelData(chart, canvas, true);
    };
    // Only in the Find mode does a click look for a reading; while zooming or panning the left
    // button belongs to the drag.
    connect(CmChartWaterlevel->PaintBox(), &TCmPaintBox::mouseDown, this, [this](int button, int, int x, int y) {
        if (button == mbLeft && CmChartWaterlevel->Chart().State() == csStandard)
            LocatePoint(x, y);
    });
    SetChartMode(csStandard);
}

TTest *TWaterlevelPage::test() const { return m_host.project() ? m_host.project()->ActiveTest() : nullptr; }

// The list that the page shows and edits, or null. A slug test has a single list, whatever is
// selected. For a pumping test the item must be current and also selected, because a list widget
// can keep a current item that is no longer selected.
TTimeWaterlevel *TWaterlevelPage::ActiveWaterlevelList() const
{
    TTest *t = test();
    if (auto *st = dynamic_cast<TSlugtest *>(t))
        return st->Waterlevel.get();
    auto *pt = dynamic_cast<TPumptest *>(t);
    QListWidgetItem *item = LBWaterlevels->currentItem();
    if (!pt || !item || !item->isSelected())
        return nullptr;
    auto *list = static_cast<TTimeWaterlevel *>(item->data(Qt::UserRole).value<void *>());
    // The item carries a bare pointer, which may outlive its list. It is returned only if the test
    // still holds that list.
    return pt->WaterlevelList->IndexOf(list) >= 0 ? list : nullptr;
}

// The elevation of the casing top for the list's well in the test's reference system. It is NaN
// without a test or list, in the systems that need no elevation, and for a well that has none; a
// value computed from it then becomes NaN and shows as an empty text.
double TWaterlevelPage::topOfCasing(const TTimeWaterlevel *list) const
{
    TTest *t = test();
    return t && list ? TopOfCasing(*t, list->Well(), t->CoordinateSystem()) : kNaN;
}

// Rebuilds the list's matrix from its points, the test's corrections and, for a pumping test, the
// discharges. DrawWaterlevelData reads the matrix without refreshing it, so a change to points or
// corrections must pass through here before the chart is repainted.
void TWaterlevelPage::refreshMatrix(TTimeWaterlevel *list) const
{
    TTest *t = test();
    auto *pt = dynamic_cast<TPumptest *>(t);
    list->RefreshMTX(t ? t->GlobalCorrections.get() : nullptr, pt ? pt->DischargeList.get() : nullptr, false);
}

// Called when another test or changed data is to be shown. It rebuilds the list box and the axis
// captions, and leaves the edits, the grid and the axis ranges to LBWaterlevelsClick.
void TWaterlevelPage::RefreshWaterlevelPage()
{
    TTest *t = test();
    if (!t)
        return;
    ComboAltSystem->setCurrentIndex(IndexOfRefSystem(t->CoordinateSystem()));
    LBWaterlevels->clear();
    TCmChart &c = CmChartWaterlevel->Chart();
    c.BottomAxis()->SetCaption(tr("Time") + QStringLiteral(" [") + t->StrTime() + QLatin1Char(']'));
    c.BottomAxis()->SetLabelFormat(UnitDisplayFormat(t->Unit_T()));
    c.LeftAxis()->SetLabelFormat(UnitDisplayFormat(t->Unit_L()));
    auto add = [this](TTimeWaterlevel *list, const QString &text) {
        auto *item = new QListWidgetItem(text, LBWaterlevels);
        item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void *>(list)));
        return item;
    };
    if (auto *pt = dynamic_cast<TPumptest *>(t)) {
        // Without an active list in the test the first one is selected, and LBWaterlevelsClick
        // then makes it the active one.
        int selected = 0;
        for (int i = 0; i < pt->WaterlevelList->Count(); ++i) {
            TTimeWaterlevel *list = pt->WaterlevelList->Items(i);
            QString name = list->Well() ? list->Well()->Name() : QString();
            if (list->Well() && t->GetWellType(list->Well()) == wtPumpwell)
                name += QStringLiteral(" (") + tr("Pumping Well") + QLatin1Char(')');
            add(list, name);
            if (list == pt->ActiveWaterlevel())
                selected = i;
        }
        if (LBWaterlevels->count() > 0)
            LBWaterlevels->setCurrentRow(selected);
        LblWLT0->hide();
        EditWLT0->hide();
        c.LeftAxis()->SetCaption(tr("Drawdown") + QStringLiteral(" [") + t->StrLength() + QLatin1Char(']'));
    } else if (auto *st = dynamic_cast<TSlugtest *>(t)) {
        TTimeWaterlevel *list = st->Waterlevel.get();
        add(list, list && list->Well() ? list->Well()->Name() : QString());
        LBWaterlevels->setCurrentRow(0);
        LblWLT0->show();
        EditWLT0->show();
        c.LeftAxis()->SetCaption(tr("Change in WL [%s]").replace(QStringLiteral("%s"), t->StrLength()));
    }
    // Setting the current row in code does not emit itemClicked, so the click handler has to be
    // called here.
    LBWaterlevelsClick();
}

// Selects the item that carries this list and shows it as a click would. A list that has no item
// leaves the selection as it is.
void TWaterlevelPage::SelectList(const TDatalist *list)
{
    for (int i = 0; i < LBWaterlevels->count(); ++i)
        if (LBWaterlevels->item(i)->data(Qt::UserRole).value<void *>() == list) {
            LBWaterlevels->setCurrentRow(i);
            LBWaterlevelsClick();
            return;
        }
}

void TWaterlevelPage::removeDuplicates(TTimeWaterlevel *list)
{
    // Sorted before the duplicates go, so that the list is in order of time on return;
    // AutoscaleWaterlevelChart relies on that.
    list->SortX();
    // DeleteDuplicates must stay first in the condition: the duplicates are to be removed even
    // when there is no status list to take the warning.
    if (list->DeleteDuplicates() && StatusList())
        StatusList()->Add(tr("[Warning] - duplicated water level measurement at the same point of time had been "
                             "ignored by the program."));
}

// Brings the whole page in line with the selected list; changing the test or the reference system
// ends here too. With no list the grid is emptied, and listShown is emitted in either case.
void TWaterlevelPage::LBWaterlevelsClick()
{
    TTimeWaterlevel *list = ActiveWaterlevelList();
    TTest *t = test();
    // The selection is kept in the test, so that the next RefreshWaterlevelPage selects the same
    // list again. Without a selected list this sets null.
    if (auto *pt = dynamic_cast<TPumptest *>(t))
        pt->SetActiveWaterlevel(list);
    if (list && t) {
        const CS s = t->CoordinateSystem();
        LabeledEditWL->setText(list->StrUser());
        LabeledEditWL->setCursorPosition(0); // a long text shows its beginning
        const double stat = list->StaticWaterlevel(), E = topOfCasing(list);
        const bool elevation = s == CS::csSealevel || s == CS::csBenchmark;
        // The reverse of what typing into the field does: a depth of 4.5 under a casing top at
        // 102.5 shows as 98 in an elevation system.
        EditStaticWL->setText(std::isnan(stat) ? QString() : numberText(elevation ? E - stat : stat));
        const bool horizontal = list->Well() && list->Well()->Trivadel();
        LblTrivadelPosition->setVisible(horizontal);
        EditTrivadelPosition->setVisible(horizontal);
        if (horizontal) {
            LblTrivadelPosition->setText(tr("Measurement point [%s]").replace(QStringLiteral("%s"), t->StrLength()));
            EditTrivadelPosition->setText(numberText(list->TrivadelPosition()));
        }
        if (auto *st = dynamic_cast<TSlugtest *>(t)) {
            const double w = st->WLt0();
            EditWLT0->setText(std::isnan(w) ? QString() : numberText(ToRefSystem(s, w, E, stat)));
        }
        // Must come before the grid is filled, since rows keep pointers to the points and a
        // removed duplicate would leave one dangling. The scaling below also needs the sorted
        // list, as it takes the last reading for the latest.
        removeDuplicates(list);
        FillWaterlevelGrid();
        AutoscaleWaterlevelChart();
    } else {
        GridWaterlevels->BeginFill();
        GridWaterlevels->ClearNormalCells();
        GridWaterlevels->EndFill();
    }
    SetChartMode(csStandard);
    GridWaterlevels->RenumberRows();
    CmChartWaterlevel->PaintBox()->update();
    emit listShown();
}

// Rebuilds the grid from the list: labels, headers, one row per matrix row, and the point that
// belongs to each row. It is run again after an entry or deletion that changes columns or frees
// points.
void TWaterlevelPage::FillWaterlevelGrid()
{
    TDataGrid *g = GridWaterlevels;
    TTest *t = test();
    // GridWaterlevelsCellsChanged ignores changes while the grid is filling, so the texts set here
    // are not taken for entries. The early returns below must call EndFill too, or later typing
    // would be ignored.
    g->BeginFill();
    g->ClearNormalCells();
    // The header labels of corrections are widgets over their cells and are removed separately;
    // the columns may now belong to other corrections or to none.
    for (int c = 0; c < g->columnCount(); ++c)
        g->removeCellWidget(0, c);
    TTimeWaterlevel *list = t ? ActiveWaterlevelList() : nullptr;
    if (!t) {
        g->EndFill();
        return;
    }
    const CS s = t->CoordinateSystem();
    const QString L = t->StrLength();
    const double E = topOfCasing(list);
    const bool elevation = s == CS::csSealevel || s == CS::csBenchmark;
    QString label = (elevation ? tr("Static Water Elev [%s]") : tr("Static WL [%s]")).replace(QStringLiteral("%s"), L);
    if (elevation && list)
        label += QLatin1Char('\n')
                 + QStringLiteral("TOC = %1 [%2]").arg(std::isnan(E) ? QString() : FloatToStrF(E, ffFixed, 15, 2), L);
    LblStaticWL->setText(label);
    // The level at time zero is typed in the page's system: in the drawdown
    // system as the change from the static level, which the label says, as
    // the chart's axis does.
    if (dynamic_cast<TSlugtest *>(t))
        LblWLT0->setText((s == CS::csDrawdown ? tr("Water level change at t=0 [%s]") : tr("WL at t=0 [%s]"))
                             .replace(QStringLiteral("%s"), L));
    if (!list) {
        g->EndFill();
        return;
    }
    // Kept for the entry of the level at time zero, which converts with the static level the page
    // is showing.
    m_staticAtFill = list->StaticWaterlevel();
    const bool drawdown = s == CS::csDrawdown;
    // The first correction column. In the drawdown system column 2 is the drawdown itself; in the
    // others column 2 is the level and column 3 the drawdown.
    const int k = drawdown ? 3 : 4;
    const int globals = t->GlobalCorrections ? t->GlobalCorrections->Count() : 0;
    const int locals = list->Corrections().Count();
    const bool corrected = globals + locals > 0;
    // The global corrections come first, then the list's own, and at the end the corrected
    // drawdown if there is any correction. With levels below casing, one global and two local
    // corrections this gives 4 + 1 + 2 + 1 = 8 columns, with the corrections in 4 to 6 and the
    // result in 7.
    g->SetColCount(k + globals + locals + (corrected ? 1 : 0));
    g->SetCells(1, 0, tr("Time") + QStringLiteral(" [") + t->StrTime() + QLatin1Char(']'));
    g->SetCells(2, 0, (drawdown ? tr("Drawdown") : tr("Water Level")) + QStringLiteral(" [") + L + QLatin1Char(']'));
    if (!drawdown)
        g->SetCells(3, 0,
                    t->IsPumptest() ? tr("Drawdown") + QStringLiteral(" [") + L + QLatin1Char(']')
                                    : tr("Change in WL [%s]").replace(QStringLiteral("%s"), L));
    for (int i = 0; i < globals; ++i)
        setCorrectionHeader(k + i, t->GlobalCorrections->Items(i), QStringLiteral("global"), L);
    for (int j = 0; j < locals; ++j)
        setCorrectionHeader(k + globals + j, list->Corrections().Items(j), QStringLiteral("local"), L);
    if (corrected)
        g->SetCells(g->columnCount() - 1, 0,
                    tr("Corrected drawdown used in analysis") + QStringLiteral(" [") + L + QLatin1Char(']'));
    // The matrix must be renewed before its rows are counted. Its columns are the time, the stored
    // level, the drawdown and, after that, the corrections with their result.
    refreshMatrix(list);
    const TMtx &mtx = list->MTX();
    // One row for the header and 100 empty ones for new readings; 3 matrix rows give 104 grid
    // rows.
    g->SetRowCount(mtx.Rows() + 100 + 1);
    // Where the search for the next row's point starts. Say the points lie at 0, 10 and 20 and a
    // derived row at 15: that row finds no point and leaves the start alone, so the row at 20
    // still finds its own.
    int next = 0;
    for (int r = 0; r < mtx.Rows(); ++r) {
        const int row = r + 1;
        g->SetCells(1, row, gridText(mtx(r, 0)));
        int col = 2;
        // In the drawdown system neither branch applies, and the matrix's drawdown column goes
        // straight into grid column 2. In the other systems the level takes column 2 and moves the
        // rest one to the right.
        if (s == CS::csDefault) {
            g->SetCells(col++, row, gridText(mtx(r, 1)));
        } else if (elevation) {
            g->SetCells(col++, row, gridText(E - mtx(r, 1)));
        }
        for (int m = 2; m < mtx.Cols() && col < g->columnCount(); ++m)
            g->SetCells(col++, row, gridText(mtx(r, m)));
        // The row's point: the next one, searching on from the last match,
        // with the row's time and water level. A row that matches none (a
        // filter's derived row) carries no point, so editing it changes none.
        for (int i = next; i < list->Count(); ++i) {
            TDatapoint *p = list->Items(i);
            if (p->X() == mtx(r, 0) && p->Y() == mtx(r, 1)) {
                g->SetObjects(0, row, p);
                next = i + 1;
                break;
            }
        }
    }
    g->RenumberRows();
    g->EndFill();
    // The chart shows what the grid shows; axes scaled while no drawdown was
    // known are scaled again as soon as one is (a static water level entered).
    if (!m_scaledOnData)
        AutoscaleWaterlevelChart();
    CmChartWaterlevel->PaintBox()->update();
    g->FitColumns();
    g->setColumnWidth(0, 35);
    // Done after FitColumns, which sets the widths anew. A correction's label holds a cross after
    // the name, so its column may have to be wider than its texts, by the label's own width and 8
    // pixels.
    for (int c = 1; c < g->columnCount(); ++c)
        if (QWidget *header = g->cellWidget(0, c))
            g->setColumnWidth(c, std::max(g->columnWidth(c), header->sizeHint().width() + 8));
}

// Gives a correction's column its caption, its object and a label with two links. The anchor is
// the link of the name; whatever it says apart from "delete" opens the dialog.
void TWaterlevelPage::setCorrectionHeader(int col, TDataCorrection *c, const QString &anchor, const QString &L)
{
    TDataGrid *g = GridWaterlevels;
    const QString caption = c->Name() + QStringLiteral(" [") + L + QLatin1Char(']');
    g->SetCells(col, 0, caption);
    // CorrectionOfColumn later identifies the column's correction by this pointer.
    g->SetObjects(col, 0, c);
    // The name opens the correction's dialog, the cross deletes it.
    auto *header = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>&nbsp;&nbsp;<a href=\"delete\" "
                                             "style=\"color:#c00000;text-decoration:none\"><b>&#215;</b></a>")
                                  .arg(anchor, caption.toHtmlEscaped()),
                              g);
    header->setObjectName(QStringLiteral("CorrectionHeader%1").arg(col));
    header->setAlignment(Qt::AlignCenter);
    header->setToolTip(tr("Click the name to edit the correction, the cross to delete it"));
    header->setAutoFillBackground(true);
    // Queued: the handlers refill the grid, which replaces this label.
    connect(header, &QLabel::linkActivated, this,
            [this, col](const QString &link) { GridWaterlevelsAnchorClick(link, col); }, Qt::QueuedConnection);
    g->setCellWidget(0, col, header);
}

void TWaterlevelPage::GridWaterlevelsAnchorClick(const QString &anchor, int col)
{
    if (anchor == QLatin1String("delete")) {
        // DeleteCurrentCorrection works on the current column, so the column of the cross is made
        // current first. The row is at least 1, which keeps the header row from becoming current.
        GridWaterlevels->setCurrentCell(std::max(GridWaterlevels->currentRow(), 1), col);
        DeleteCurrentCorrection();
    } else {
        EditCorrectionColumn(col);
    }
}

// Finds the correction of a column and, if asked, the list that holds it. The result is null, and
// the owner too, for a column without a correction.
TDataCorrection *TWaterlevelPage::CorrectionOfColumn(int col, TObjectList **owner) const
{
    if (owner)
        *owner = nullptr;
    TTest *t = test();
    TTimeWaterlevel *list = ActiveWaterlevelList();
    if (!t || !list || col < 0 || col >= GridWaterlevels->columnCount())
        return nullptr;
    // The stored pointer is only compared with the corrections that the test and the list hold
    // now, and is not followed itself, so one left over from a deleted correction matches nothing
    // or a living object.
    const void *object = GridWaterlevels->Objects(col, 0);
    TObjectList *const lists[] = {t->GlobalCorrections.get(), &list->Corrections()};
    for (TObjectList *corrections : lists)
        for (int i = 0; corrections && i < corrections->Count(); ++i)
            if (static_cast<const void *>(corrections->Items(i)) == object) {
                if (owner)
                    *owner = corrections;
                return dynamic_cast<TDataCorrection *>(corrections->Items(i));
            }
    return nullptr;
}

void TWaterlevelPage::DeleteCurrentCorrection()
{
    TObjectList *owner = nullptr;
    TDataCorrection *c = CorrectionOfColumn(GridWaterlevels->currentColumn(), &owner);
    if (!c || !owner)
        return;
    if (ui().MessageBox(Format(tr("Delete the Data Correction %s?"), {c->Name()}), QString(), mtConfirmation,
                        mbYesNo) != mrYes)
        return;
    // Destroys the correction, so c must not be used below. The header cell still holds its
    // address until the refill.
    owner->FreeAt(owner->IndexOf(c));
    FillWaterlevelGrid();
    CmChartWaterlevel->PaintBox()->update();
    m_host.markChanged();
}

void TWaterlevelPage::EditCorrectionColumn(int col)
{
    TObjectList *owner = nullptr;
    TDataCorrection *c = CorrectionOfColumn(col, &owner);
    if (!c)
        return;
    // Read before the dialog opens, since the user can change there whether the correction applies
    // to all wells.
    const bool wasGlobal = c->Global();
    if (!c->Edit())
        return;
    TTimeWaterlevel *list = ActiveWaterlevelList();
    TTest *t = test();
    // Only a pumping test moves a correction between the lists; in a slug test it stays where it
    // is.
    if (c->Global() != wasGlobal && t->IsPumptest() && list) {
        // A correction for every well lives with the test, one for a single
        // well with that well's list.
        TObjectList *target = c->Global() ? static_cast<TObjectList *>(t->GlobalCorrections.get())
                                          : static_cast<TObjectList *>(&list->Corrections());
        if (target && target != owner) {
            // Taken out of the old list before it goes into the new one, so that it does not stand
            // in both and get a column twice.
            owner->Remove(c);
            target->Add(c);
        }
    }
    FillWaterlevelGrid();
    CmChartWaterlevel->PaintBox()->update();
    m_host.markChanged();
}

// Takes one grid row into the list: it changes the row's point, adds a new one, or deletes the
// point when the time or the value is missing. k is the first correction column. Sorting,
// duplicates and the matrix are left to the caller, so that a pasted block is handled once at its
// end.
void TWaterlevelPage::gridToWaterlevelList(int row, TTimeWaterlevel *list, int k)
{
    TTest *t = test();
    if (row < 1 || !list || !t)
        return;
    TDataGrid *g = GridWaterlevels;
    m_host.markChanged();
    // The row's pointer counts only while the list still holds that point; otherwise the row is
    // treated as a new reading.
    auto *point = static_cast<TDatapoint *>(g->Objects(0, row));
    if (point && list->IndexOf(point) < 0)
        point = nullptr;
    const CS s = t->CoordinateSystem();
    const double E = topOfCasing(list), stat = list->StaticWaterlevel();
    // A cell still showing its point's value stands for the stored value,
    // not for the four decimals of its text.
    double time = kNaN, value = kNaN;
    const QString timeText = g->Cells(1, row).trimmed(), valueText = g->Cells(2, row).trimmed();
    if (point && timeText == gridText(point->X()))
        time = point->X();
    else if (!TryStrToFloat(timeText, time))
        time = kNaN;
    // A stored 1.234567 shows as 1.2346; while the cell still reads 1.2346, the point keeps
    // 1.234567. Only another text is parsed and converted back to a depth.
    if (point && valueText == gridText(ToRefSystem(s, point->Y(), E, stat)))
        value = point->Y();
    else if (TryStrToFloat(valueText, value))
        value = FromRefSystem(s, value, E, stat);
    else
        value = kNaN;
    // A row needs both numbers to be a reading. Columns 1 and 2 keep their texts, so a row with
    // only its time typed stays on screen and becomes a point once the value is there.
    if (std::isnan(time) || std::isnan(value)) {
        if (point) {
            list->FreeObject(point);
            // The point has just been freed, so the row must let go of it.
            g->SetObjects(0, row, nullptr);
        }
        for (int c = 3; c < g->columnCount(); ++c)
            g->SetCells(c, row, QString());
        return;
    }
    // A new point is stored in its row at once, so that the next edit of the row changes this
    // point and does not add a second.
    if (point)
        point->SetXY(time, value);
    else
        g->SetObjects(0, row, point = list->AddDatapoint(time, value));
    // value is a depth by now whatever the system, so the drawdown is its difference from the
    // static level: 4.7 over 3.2 gives 1.5. In the drawdown system column 2 shows this already.
    if (s != CS::csDrawdown)
        g->SetCells(3, row, numberText(value - stat));
    const int globals = t->GlobalCorrections ? t->GlobalCorrections->Count() : 0;
    for (int i = 0; i < globals; ++i)
        g->SetCells(k + i, row, numberText(t->GlobalCorrections->Items(i)->GetValue(time)));
    for (int j = 0; j < list->Corrections().Count(); ++j)
        g->SetCells(k + globals + j, row, numberText(list->GetDeltaS(j, point)));
}

// Takes typed or pasted cells into the list. The order matters: the static level first, because
// drawdowns are converted with it, then the rows, then sorting and duplicates, and at last the
// matrix and the chart.
void TWaterlevelPage::GridWaterlevelsCellsChanged(const QRect &cells)
{
    TTimeWaterlevel *list = ActiveWaterlevelList();
    TTest *t = test();
    if (!list || !t || GridWaterlevels->Filling())
        return;
    // Asks until the static level is a number or the user cancels. An answer that is no number is
    // stored as NaN by the edit's handler and brings the question again.
    while (std::isnan(list->StaticWaterlevel())) {
        const std::optional<QString> answer =
            ui().InputBox(tr("Static Water Level"),
                          tr("Please enter a value for the static water level [%s] first:")
                              .replace(QStringLiteral("%s"), t->StrLength()),
                          QStringLiteral("0"));
        if (!answer) {
            // The cells the user changed are not taken; the grid shows the
            // list again.
            FillWaterlevelGrid();
            return;
        }
        EditStaticWL->setText(*answer);
        // setText does not emit textEdited, so the signal is sent by hand. The edit's own handler
        // then stores the answer, converting it from an elevation where the system needs that.
        emit EditStaticWL->textEdited(*answer);
    }
    const int k = t->CoordinateSystem() == CS::csDrawdown ? 3 : 4;
    // A changed range can include the header, which holds no reading.
    for (int row = std::max(cells.top(), 1); row <= cells.bottom(); ++row)
        gridToWaterlevelList(row, list, k);
    GridWaterlevels->RenumberRows();
    if (list->Count() > 0) {
        list->SortX();
        // Duplicate removal frees points that rows may refer to: the rows are
        // then rebuilt from the list.
        if (list->DeleteDuplicates()) {
            if (StatusList())
                StatusList()->Add(tr("[Warning] - duplicated water level measurement at the same point of time had "
                                     "been ignored by the program."));
            FillWaterlevelGrid();
        }
    }
    // The chart draws from the matrix, which does not yet have the changed points.
    refreshMatrix(list);
    AutoscaleWaterlevelChart();
    CmChartWaterlevel->PaintBox()->update();
}

// Switches the reference system of the test. The stored depths do not change; the page is filled
// again and converts them anew.
void TWaterlevelPage::ComboAltSystemClick(int index)
{
    TTest *t = test();
    if (!t)
        return;
    const CS s = RefSystemOfIndex(index);
    TTimeWaterlevel *list = ActiveWaterlevelList();
    const TWell *well = list ? list->Well() : nullptr;
    // Reports why the system cannot be used and sets the combo back, since it already shows the
    // user's choice. It uses the well's name, so it may be called only where well is not null, as
    // the two conditions below ensure.
    auto refuse = [&](const QString &text) {
        ui().MessageBox(text.arg(well->Name()), QString(), mtInformation, mbOK);
        ComboAltSystem->setCurrentIndex(IndexOfRefSystem(t->CoordinateSystem()));
    };
    if (s == CS::csSealevel && well && std::isnan(well->Altitude()))
        return refuse(tr("There is no amsl value for %1. Go to the wells table and enter Elevation (amsl) before "
                         "switching the coordinate system."));
    if (s == CS::csBenchmark && well && std::isnan(well->BenchmarkAlt()))
        return refuse(tr("There is no benchmark value for %1. Go to the wells table and enter Benchmark before "
                         "switching the coordinate system."));
    t->SetCoordinateSystem(s);
    ComboAltSystem->setCurrentIndex(index);
    LBWaterlevelsClick();
}

void TWaterlevelPage::DeleteAll()
{
    TTimeWaterlevel *list = ActiveWaterlevelList();
    TTest *t = test();
    if (!list || !t)
        return;
    // Frees the points while the grid rows still refer to them; the refill below clears those rows
    // and renews the matrix, so that the chart has nothing old to draw.
    list->FreeAll();
    m_host.markChanged();
    FillWaterlevelGrid();
    CmChartWaterlevel->PaintBox()->update();
    t->UpdateData(list);
}

// Scales both axes to the readings. The list must be sorted by time, because the last reading is
// taken for the latest. An empty list leaves the axes as they are.
void TWaterlevelPage::AutoscaleWaterlevelChart()
{
    TTimeWaterlevel *list = ActiveWaterlevelList();
    TTest *t = test();
    if (!list || !t || list->Count() == 0)
        return;
    TCmChart &c = CmChartWaterlevel->Chart();
    c.BottomAxis()->SetMin(0);
    c.BottomAxis()->SetMax(RoundUpToNiceValue(kNice, list->Items(list->Count() - 1)->X()));
    // Without a static water level no drawdown is known (MaxY and MinY are
    // NaN); the left axis then keeps a plain range instead of labelling every
    // tick "NAN", and is scaled on the drawdowns once they are there.
    const double maxY = list->MaxY(), minY = list->MinY();
    // FillWaterlevelGrid scales again at each refill while this is false, and leaves the user's
    // zoom alone once it is true.
    m_scaledOnData = std::isfinite(maxY) && std::isfinite(minY);
    if (auto *st = dynamic_cast<TSlugtest *>(t)) {
        double lo = 0, hi = 1;
        const double start = std::isfinite(st->InitalChange()) ? st->InitalChange() : 0.0;
        // The range takes in zero and the initial change as well as the readings, as the curve
        // begins at the latter. Drawdowns from -0.2 to 1.1 with an initial change of 1.5 ask for
        // at least -0.2 to 1.5.
        if (m_scaledOnData)
            LooseAxisRange(5, lo, hi, std::min(minY, 0.0), std::max(maxY, start));
        c.LeftAxis()->SetMin(lo);
        c.LeftAxis()->SetMax(hi);
    } else {
        c.LeftAxis()->SetMin(0);
        c.LeftAxis()->SetMax(m_scaledOnData ? RoundUpToNiceValue(kNice, maxY) : 1.0);
    }
    FitTimeLabels();
}

void TWaterlevelPage::FitTimeLabels()
{
    // Five segments unless their labels (long times, a narrow chart) would
    // run into each other; then fewer, down to one.
    TCmChart &c = CmChartWaterlevel->Chart();
    TCmHorzAxis &axis = *c.BottomAxis();
    const QFontMetrics fm(axis.Font().ToQFont());
    // The text of the axis maximum stands for the labels' width, with the width of two digits
    // added as a gap.
    const int label = fm.horizontalAdvance(FormatFloat(axis.LabelFormat(), axis.Max())) + fm.horizontalAdvance('0') * 2;
    // The margins are held in 0.1 mm like the chart's width.
    const int chartWidth = std::max(c.ChartWidth(), 1);
    // The margins and the chart width share a unit, so their ratio turns the control's width in
    // pixels into that of the plot. A control 400 pixels wide with margins of 150 in 1000 leaves
    // 340; labels of 80 pixels then fit 4 times.
    const int plot = CmChartWaterlevel->width() * (chartWidth - c.MarginLeft() - c.MarginRight()) / chartWidth;
    const int fits = std::clamp(label > 0 ? plot / label : 5, 1, 5);
    // Of the counts that fit, the largest whose step is a round number.
    int count = fits;
    // With room for five segments the count stays five, round step or not. If no smaller count
    // gives a round step either, the count that fits is kept.
    if (fits < 5)
        for (int n = fits; n >= 1; --n)
            if (IsRoundStep((axis.Max() - axis.Min()) / n)) {
                count = n;
                break;
            }
    axis.SetSegmentCount(count);
}

// Draws matrix column 2, the drawdown, over column 0, the time. withStart adds a slug test's
// initial change in front and also chooses the larger markers.
void TWaterlevelPage::DrawWaterlevelData(TCmChart &chart, Canvas &canvas, bool withStart)
{
    TTimeWaterlevel *list = ActiveWaterlevelList();
    if (!list)
        return;
    const TMtx &mtx = list->MTX();
    // Fewer than three columns means that there is no drawdown column to draw.
    if (mtx.Rows() == 0 || mtx.Cols() < 3)
        return;
    auto *st = dynamic_cast<TSlugtest *>(test());
    // Declared outside the block below because data may point to it until DrawData returns.
    TMtx shown;
    const TMtx *data = &mtx;
    if (st && withStart) {
        // A slug test starts at time 0 with its initial change.
        shown = TMtx(mtx.Rows() + 1, mtx.Cols(), kNaN);
        shown(0, 0) = 0;
        shown(0, 2) = st->InitalChange();
        for (int r = 0; r < mtx.Rows(); ++r)
            for (int c = 0; c < mtx.Cols(); ++c)
                shown(r + 1, c) = mtx(r, c);
        data = &shown;
    }
    chart.DrawData(canvas, data, 0, 2, 0, data->Rows() - 1, *chart.BottomAxis(), *chart.LeftAxis(), true, dlLine, 2,
                   msCircle, withStart ? 7 : 5, clRed, clBlack, false, clWhite, false);
}

void TWaterlevelPage::UpdateWaterlevelChartHint()
{
    const TChartState state = CmChartWaterlevel->Chart().State();
    CmChartWaterlevel->PaintBox()->setToolTip(state == csZooming   ? tr("Draw a rectangle to zoom in")
                                              : state == csPanning ? tr("Press and hold left mouse button to pan")
                                                                   : tr("Click on a data point ot locate it in the "
                                                                        "table"));
}

// Sets the chart's mode and checks its action. setChecked does not emit triggered, so this does
// not call itself again.
void TWaterlevelPage::SetChartMode(int state)
{
    CmChartWaterlevel->Chart().SetState(static_cast<TChartState>(state));
    // Indexed by the state, so the order must be that of the values of csStandard, csZooming and
    // csPanning.
    QAction *actions[] = {ChartWLStdView, ChartWLZoomView, ChartWLPanView};
    if (state >= 0 && state < 3)
        actions[state]->setChecked(true);
    UpdateWaterlevelChartHint();
}

// Makes the grid row of the reading under a click current and returns the reading's index, or -1
// when there is none.
int TWaterlevelPage::LocatePoint(int x, int y)
{
    TTimeWaterlevel *list = ActiveWaterlevelList();
    if (!list)
        return -1;
    TCmChart &c = CmChartWaterlevel->Chart();
    TDblPoint pos, p1, p2;
    if (!c.MapMousePosReal(x, y, *c.BottomAxis(), *c.LeftAxis(), pos))
        return -1;
    // Two positions 6 pixels apart in both directions, mapped to axis values, tell how much time
    // and drawdown 6 pixels cover at the present zoom. The search box is that large and centred on
    // the click, so a click may miss by 3 pixels.
    const int cx = CmChartWaterlevel->PaintBox()->width() / 2, cy = CmChartWaterlevel->PaintBox()->height() / 2;
    c.MapMousePosReal(cx + 3, cy + 3, *c.BottomAxis(), *c.LeftAxis(), p1);
    c.MapMousePosReal(cx - 3, cy - 3, *c.BottomAxis(), *c.LeftAxis(), p2);
    // The absolute value is needed because the left axis may run downwards, which makes the
    // difference negative.
    const double a = std::abs(p1.x - p2.x), b = std::abs(p1.y - p2.y);
    const int r = list->FindDataPoint(pos.x - a / 2, pos.y - b / 2, a, b);
    if (r >= 0)
        GridWaterlevels->setCurrentCell(r + 1, 1);
    return r;
}

bool TWaterlevelPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == CmChartWaterlevel && event->type() == QEvent::Resize) {
        // The chart takes its new size first, since FitTimeLabels works with the chart's width.
        // The event is then passed on, so the control still handles its own resize.
        CmChartWaterlevel->AutoSizeChart();
        FitTimeLabels();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace brv
