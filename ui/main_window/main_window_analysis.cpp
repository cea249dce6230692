// The Analysis page of the main window: which analysis is active, how the
// page is filled when one becomes active, how it is put onto the charts, the
// automatic axis limits, the data-list check list, the method choice, the
// axis scales and the mouse modes of the chart.
#include "ui/main_window/main_window.h"

#include "views/charts/analysis_chart.h"
#include "drawing/chart_tools.h"
#include "charts/gui/cm_chart_window.h"
#include "charts/gui/scatter_plot_window.h"
#include "charts/pointer_style.h"
#include "model/analysis.h"
#include "model/analysis_datalist.h"
#include "model/datalist.h"
#include "foundation/persist/status.h"
#include "model/project.h"
#include "model/pumptest.h"
#include "model/slugtest.h"
#include "foundation/settings/settings.h"
#include "model/well_capacity.h"
#include "model/well.h"
#include "platform/binary_stream.h"
#include "platform/canvas.h"
#include "platform/dates.h"
#include "solutions/method.h"
#include "solutions/method_catalogues.h"
#include "solutions/slugtest_methods.h"
#include "model/gui/form_analysis_params.h"
#include "ui/pages/analysis_property_panel.h"
#include "ui/pages/analysis_page.h"
#include "ui/services/translation.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidgetItem>

#include <algorithm>
#include <cmath>

namespace brv {

namespace {

const std::vector<double> kNice{1, 2, 3, 5, 7};
const std::vector<double> kNiceQ{1, 2, 2.5, 3, 4, 5, 7, 8};


// The drawdown caption for an analysis that has just taken a method. Only
// the straight lines, the time-drawdown view and the legacy lines name their
// own quantity; for the type-curve methods the axis still shows the measured
// change, and an empty text would leave the axis with its unit alone.
QString methodLeftCaption(const TAnalysis *A)
{
    const QString own = A->DefaultLeftAxisCaption();
    if (!own.isEmpty())
        return own;
    if (A->RecoveryOnly())
        return TFormMain::tr("Rise since Pumping Stopped");
    return dynamic_cast<const TSlugtest *>(A->Test()) ? TFormMain::tr("Change in water level")
                                                      : TFormMain::tr("Drawdown");
}

// The axis captions as the chart shows them. In the dimensionless view the
// data are tD and sD (h/h0 for a slug test): a caption that names the
// measured time or drawdown gives way to those names, one the user wrote
// (or a template brought) stays. The stored caption is in the language the
// analysis was made in: it names the measured quantity in any language.
bool namesQuantity(const QString &text, std::initializer_list<QString> quantities)
{
    if (text.isEmpty())
        return true;
    const QString source = SourceText(text);
    return std::any_of(quantities.begin(), quantities.end(),
                       [&](const QString &q) { return !q.isEmpty() && SourceText(q) == source; });
}

// A caption the program gave the axis reads in the language shown; one the
// user typed stays as typed. The stored caption is left as it is.
QString shownTopCaption(const TAnalysis *A)
{
    const QString text = InShownLanguage(A->TopAxisText());
    if (A->Dimless() && namesQuantity(text, {A->DefaultTopAxisCaption(), TFormMain::tr("Equivalent Time")}))
        return QStringLiteral("tD");
    return text + A->TopAxisUnitText();
}

QString shownLeftCaption(const TAnalysis *A)
{
    const QString text = InShownLanguage(A->LeftAxisCaption());
    const bool slug = dynamic_cast<const TSlugtest *>(A->Test()) != nullptr;
    if (A->Dimless() && namesQuantity(text, {methodLeftCaption(A), TFormMain::tr("Drawdown"),
                                             TFormMain::tr("Change in water level")}))
        return slug ? QStringLiteral("h/h0") : QStringLiteral("sD");
    return text + A->LeftAxisUnitText();
}

// Logarithmic drawdowns grow upwards (the type-curve view); linear ones
// grow downwards, as the water level falls. A slug test's change in water
// level dies away towards zero: it grows upwards on either scale, so that
// its curve falls as the displacement does.
void setDrawdownScale(TCmChart &chart, bool log, bool slug)
{
    chart.LeftAxis()->SetLog(log);
    chart.LeftAxis()->SetInvert(log || slug);
}

// The well's marker as the charts draw it, for the data-list rows.
QIcon markerIcon(const TPointerStyle *style)
{
    if (!style)
        return {};
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterCanvas canvas(&painter);
    const TCmChart drawer; // the charts' own marker drawing
    drawer.DrawMarker(canvas, 8, 8, std::min(style->Size(), 6), style->Color(), style->Style());
    return QIcon(pixmap);
}

} // namespace

bool IsSlugLineMethod(const TAnalysis *A)
{
    // Hvorslev and Bouwer & Rice: positions 1 and 2 of the slug catalogue.
    if (!A || !dynamic_cast<const TSlugtest *>(A->Test()) || !SlugtestMethods)
        return false;
    const int i = SlugtestMethods->IndexOf(A->Method());
    return i == 1 || i == 2;
}

void TFormMain::createAnalysisPage()
{
    m_analysisRenderer = std::make_unique<TAnalysisChartRenderer>();
    m_statusList = std::make_unique<TStatus>();
    m_statusList->OnChange = [this](TStatus &S) { StatusListChange(S); };
    SetStatusList(m_statusList.get());

    AnalysisPage = new TAnalysisPage(TabSheetAna);
    TabSheetAna->layout()->setContentsMargins(0, 0, 0, 0);
    TabSheetAna->layout()->addWidget(AnalysisPage);
    TAnalysisPage *pg = AnalysisPage;

    // The page's tool bar is laid out once all its commands exist
    // (createAnalysisCommands).
    TCmChart &chart = pg->CmChartAnalysis->Chart();
    chart.AfterDrawChart = [this](TCmChart &c, Canvas &canvas) { CmChartAnalysisAfterDrawChart(c, canvas); };
    // The diagnostic chart has a layout of its own that no analysis stores:
    // time and drawdown on logarithmic axes with the full grid, drawdown and
    // derivative growing upwards, so that the regimes show as slopes. The
    // ranges are only the empty chart's; ScaleDiagnosticChart fits them to
    // the analysis.
    TCmChart &diag = pg->CmChartDiagnostic->Chart();
    diag.TopAxis()->SetVisible(false);
    // The customary symbols of a diagnostic plot: the time t and the
    // drawdown s, with its derivative on the same scale.
    TCmHorzAxis *diagTime = diag.BottomAxis();
    diagTime->SetVisible(true);
    diagTime->SetLog(true);
    diagTime->SetCaption(tr("t"));
    diagTime->SetLabelPos(lpdown);
    diagTime->SetMin(1);
    diagTime->SetMax(10000);
    TCmVertAxis *diagDrawdown = diag.LeftAxis();
    diagDrawdown->SetVisible(true);
    diagDrawdown->SetLog(true);
    diagDrawdown->SetCaption(tr("s"));
    diagDrawdown->SetInvert(true);
    diagDrawdown->SetMin(1);
    diagDrawdown->SetMax(100);
    for (TCmAxis *axis : std::initializer_list<TCmAxis *>{diagTime, diagDrawdown}) {
        axis->SetMainGrid(true);
        axis->SetMinGrid(true);
        axis->SetShowCaption(true);
        axis->SetLabelFormat(QStringLiteral("0E-0"));
    }
    diag.SetChartWidthAuto(true);
    diag.SetChartHeightAuto(true);
    diag.SetMarginLeft(220);
    diag.SetMarginTop(120);
    diag.SetMarginRight(120);
    diag.SetMarginBottom(200);
    pg->CmChartDiagnostic->Chart().AfterDrawChart = [this](TCmChart &c, Canvas &canvas) {
        if (Project)
            m_analysisRenderer->DrawDiagnostic(ActiveAnalysis(), c, canvas);
    };

    connect(pg->CLBAnaData, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        CLBAnaDataChange(AnalysisPage->CLBAnaData->row(item), item->checkState() == Qt::Checked);
    });
    connect(pg->CLBAnaData, &QListWidget::currentRowChanged, this, [this] { CLBAnaData2Click(); });
    connect(pg->CBoxRecoveryOnly, &QCheckBox::clicked, this, [this] { CBoxRecoveryOnlyClick(); });
    connect(pg->RBDiagLogLog, &QRadioButton::toggled, this, [this](bool logLog) { SetDiagnosticScale(logLog); });
    connect(pg->ComboAxes, &QComboBox::activated, this, [this](int index) { SetAnalysisAxesScale(index); });
    connect(pg->PageControlAnalysis, &QTabWidget::currentChanged, this, [this] {
        if (TAnalysis *A = ActiveAnalysis())
            ShowAnalysis(A, true);
    });
    connect(pg->AnalysisChartStdView, &QAction::triggered, this, [this] { SetAnalysisMouseMode(csStandard); });
    connect(pg->AnalysisChartZoomView, &QAction::triggered, this, [this] { SetAnalysisMouseMode(csZooming); });
    connect(pg->AnalysisChartPanView, &QAction::triggered, this, [this] { SetAnalysisMouseMode(csPanning); });
    connect(pg->AnalysisApplyPanZoom, &QAction::triggered, this, [this] { AnalysisApplyPanZoomExecute(); });
    connect(AnalysisFitData, &QAction::triggered, this, [this] { AnalysisFitDataExecute(); });
    connect(AnalysisDimless, &QAction::triggered, this, [this](bool checked) { AnalysisDimlessExecute(checked); });
    createInspector();
    createDragging();
}

void TFormMain::StatusListChange(TStatus &S)
{
    // The status pane shows the newest state of the list; the full list is
    // the status window's. On its one line a line break of a message reads
    // as a dash, and the tool tip holds what the pane has no room for.
    QString text = S.Lines().join(QStringLiteral("  "));
    text.replace(QLatin1String("\n\r"), QStringLiteral(" \u2013 "))
        .replace(QLatin1Char('\n'), QStringLiteral(" \u2013 "));
    RzStatusPane->setText(text.simplified());
    RzStatusPane->setToolTip(RzStatusPane->text());
    ShowStatusMessages();
}

void TFormMain::CmChartAnalysisAfterDrawChart(TCmChart &Chart, Canvas &ACanvas)
{
    if (!Project)
        return;
    TAnalysis *A = ActiveAnalysis();
    m_analysisRenderer->DrawAnalysis(A, Chart, ACanvas, false);
    // The scatter diagram shows the same model: whatever redrew this chart
    // (a fit, a drag, a typed or slid parameter, another list) redraws it.
    if (FormScatterPlot && FormScatterPlot->isVisible())
        FormScatterPlot->Refresh();
    // The high-K value follows every change of the parameters; it is the
    // caption of the result panel's aquifer-type item.
    if (A && Inspector && dynamic_cast<const THighK *>(A->Method())) {
        const QList<QTreeWidgetItem *> items = Inspector->ItemsOf(A, 0);
        if (!items.isEmpty())
            items.first()->setText(0, A->GetHighK());
    }
}

void TFormMain::storeChartLayout(TAnalysis *A)
{
    if (!A)
        return;
    // Once styled, the chart keeps the caption it showed.
    if (A->UsesDefaultLeftAxisCaption())
        A->SetLeftAxisText(A->LeftAxisCaption());
    QByteArray bytes;
    BinaryStream S(&bytes);
    AnalysisPage->CmChartAnalysis->Chart().WriteToStream(S);
    A->ChartStream() = bytes;
}

void TFormMain::SetGUIAnalysis(TAnalysis *A)
{
    TTest *test = ActiveTest();
    if (m_statusList)
        m_statusList->Clear();
    if (test)
        test->SetActivAnalysis(A);
    if (!A || !test)
        return;
    m_analysisRenderer->SetProject(Project.get());
    TAnalysisPage *pg = AnalysisPage;
    // Analyses without time limits offer no time-range command.
    AnalysisTimeRange->setEnabled(A->HasTimeRange());
    setNavigatorCommandVisible(2, A->HasTimeRange());

    A->UpdateDataForTimeLimits();
    for (auto [edit, text] : {std::pair{pg->LabeledEditAnalysisUser, A->StrUser()}, {pg->EditAnaName, A->Name()},
                              {pg->EditAnaEvalBy, A->MadeBy()}, {pg->EditAnaEnc, A->Enclosure()}}) {
        const QSignalBlocker block(edit);
        edit->setText(text);
        edit->setCursorPosition(0); // a long text shows its beginning
    }
    {
        const QSignalBlocker block(pg->DTAna);
        int y = 0, m = 0, d = 0;
        pg->DTAna->setDate(DecodeDate(A->Date(), y, m, d) ? QDate(y, m, d) : QDate::currentDate());
    }
    {
        const QSignalBlocker block(pg->CBoxRecoveryOnly);
        pg->CBoxRecoveryOnly->setChecked(A->RecoveryOnly());
    }

    // The observed lists the analysis may hold.
    {
        const QSignalBlocker block(pg->CLBAnaData);
        pg->CLBAnaData->clear();
        auto addRow = [&](TDatalist *L, const QString &caption, bool checked, bool withMarker = true) {
            auto *item = new QListWidgetItem(caption, pg->CLBAnaData);
            if (withMarker && L)
                item->setIcon(markerIcon(Project->GetPointerStyle(L->Well())));
            item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void *>(L)));
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        };
        auto wellName = [](const TDatalist *L) { return L && L->Well() ? L->Well()->Name() : QString(); };
        if (auto *pt = dynamic_cast<TPumptest *>(test)) {
            if (dynamic_cast<TSpecCap *>(A)) {
                for (int i = 0; i < A->Count(); ++i)
                    if (TDatalist *L = A->Items(i)->Datalist())
                        addRow(L, wellName(L), true);
                pg->CLBAnaData->setEnabled(false);
            } else {
                pg->CLBAnaData->setEnabled(true);
                TObjectList *lists = pt->WLDataLists();
                for (int i = 0; lists && i < lists->Count(); ++i) {
                    auto *L = dynamic_cast<TTimeWaterlevel *>(lists->Items(i));
                    if (!L || L->Count() <= 1)
                        continue;
                    QString caption = wellName(L);
                    if (L->WellType() == wtPumpwell)
                        caption += QStringLiteral(" (") + tr("Pumping Well") + QLatin1Char(')');
                    addRow(L, caption, A->IndexOfDatalist(L) >= 0);
                }
            }
        } else if (auto *st = dynamic_cast<TSlugtest *>(test)) {
            if (st->Waterlevel)
                addRow(st->Waterlevel.get(), wellName(st->Waterlevel.get()), true, false);
            pg->CLBAnaData->setEnabled(false);
        }
    }

    const int diagIndex = pg->PageControlAnalysis->indexOf(pg->TabSheetDiagnostic);
    pg->PageControlAnalysis->setTabVisible(diagIndex, A->HasDiagnosticGraph());
    if (!A->HasDiagnosticGraph())
        pg->PageControlAnalysis->setCurrentWidget(pg->TabSheetAnalysis);

    ShowAnalysis(A, true);

    // The row of the active list, else of the first list.
    TDatalist *activeObserved = A->ActiveList() ? A->ActiveList()->Datalist()
                                : A->Count() > 0 ? A->Items(0)->Datalist()
                                                 : nullptr;
    int row = -1;
    for (int i = 0; i < pg->CLBAnaData->count(); ++i)
        if (pg->CLBAnaData->item(i)->data(Qt::UserRole).value<void *>() == activeObserved)
            row = i;
    {
        const QSignalBlocker block(pg->CLBAnaData);
        pg->CLBAnaData->setCurrentRow(row);
    }
    CLBAnaData2Click();

    if (FormAnalysisParams && FormAnalysisParams->isVisible())
        A->ShowParams();
    if (auto *pt = dynamic_cast<TPumptest *>(test))
        if (!dynamic_cast<TSpecCap *>(A) && !A->TimeDrawdown() && std::isnan(pt->GetAverageDischarge(0)))
            m_statusList->Add(tr("Please specify a pumping rate."));
    UpdateCommandStates();
    pg->AnalysisChartStdView->setChecked(true);
    SetAnalysisMouseMode(csStandard);
}

void TFormMain::loadAnalysisChartLayout(TAnalysis *A, TCmChart &chart)
{
    const bool slug = dynamic_cast<const TSlugtest *>(A->Test()) != nullptr;
    bool loaded = false;
    if (!A->ChartStream().isEmpty()) {
        QByteArray bytes = A->ChartStream();
        BinaryStream S(&bytes);
        try {
            chart.LoadFromStream(S);
            loaded = true;
        } catch (const EBrivantoError &) {
            // A damaged layout is replaced by the default one below; the
            // analysis keeps its stream until the user styles the chart.
        }
    }
    if (!loaded) {
        // Never styled: the default layout. Type curves are read on
        // logarithmic axes; the straight lines and the time-drawdown view
        // have log time over linear drawdown.
        chart.TopAxis()->SetLog(true);
        setDrawdownScale(chart, !A->HasFitLine() && !A->TimeDrawdown(), slug);
        chart.BottomAxis()->SetVisible(false);
        chart.SetChartWidthAuto(true);
        chart.SetChartHeightAuto(true);
        chart.SetMarginLeft(220);
        chart.SetMarginTop(170);
        chart.SetMarginRight(120);
        chart.SetMarginBottom(120);
        chart.TopAxis()->SetMax(RoundUpToNiceValue(kNice, A->MaxTime()));
        chart.LeftAxis()->SetMax(RoundUpToNiceValue(kNice, A->MaxDrawdown()));
        chart.LeftAxis()->SetLabelFormat(QStringLiteral("0.00"));
        // The default caption is shown in the language of the moment and
        // not written into the analysis: looking at it changes nothing.
        A->UseDefaultLeftAxisCaption();
    }
    if (IsSlugLineMethod(A)) {
        setDrawdownScale(chart, true, true);
        chart.TopAxis()->SetLog(false);
    }
    chart.LeftAxis()->SetCaption(shownLeftCaption(A));
    chart.TopAxis()->SetCaption(shownTopCaption(A));
    chart.QAxis()->SetCaption(InShownLanguage(A->QAxisText()) + A->QAxisUnitText());
    // Some charts are drawn in scales of their own whatever the layout
    // says; the axis-scale box reads them from here on.
    fixAxesScales(A, chart);
}

TFormMain::TFixedScales TFormMain::fixAxesScales(const TAnalysis *A, TCmChart &chart)
{
    // A straight line is read on the axes it is straight on: the discharge
    // of the well capacities and the time of the slug-test lines over a
    // linear scale, the time of the legacy lines over a logarithmic one; the
    // drawdowns of the slug-test lines logarithmic, of the others linear.
    // Their time-drawdown view leaves the slug-test lines free.
    const bool specCap = dynamic_cast<const TSpecCap *>(A) != nullptr;
    const bool slugLine = IsSlugLineMethod(A) && !A->TimeDrawdown();
    TFixedScales fixed;
    if (specCap || slugLine) {
        chart.TopAxis()->SetLog(false);
        fixed.time = true;
    } else if (A->IsLegacy()) {
        chart.TopAxis()->SetLog(true);
        fixed.time = true;
    }
    if (slugLine) {
        chart.LeftAxis()->SetLog(true);
        fixed.drawdown = true;
    } else if (A->IsLegacy() || specCap) {
        chart.LeftAxis()->SetLog(false);
        fixed.drawdown = true;
    }
    return fixed;
}

void TFormMain::ShowModelInputProblems(TAnalysis *A)
{
    if (!m_statusList)
        return;
    QStringList lines;
    TTest *test = A ? A->Test() : nullptr;
    if (test && !A->TimeDrawdown() && !A->IsLegacy() && !dynamic_cast<TSpecCap *>(A))
        for (int i = 0; i < A->Count(); ++i)
            for (const QString &line : test->ModelInputProblems(A, A->Items(i)))
                if (!lines.contains(line))
                    lines << line;
    // Unchanged problems are not announced again on every redraw.
    const bool shown = std::all_of(lines.cbegin(), lines.cend(),
                                   [this](const QString &line) { return m_statusList->IndexOf(line) >= 0; });
    if (lines == m_modelInputLines && shown)
        return;
    for (const QString &line : m_modelInputLines)
        if (!lines.contains(line))
            if (const int at = m_statusList->IndexOf(line); at >= 0)
                m_statusList->Delete(at);
    m_modelInputLines = lines;
    for (const QString &line : lines)
        m_statusList->Add(line);
}

void TFormMain::announceStatus(const QString &line)
{
    const int at = m_statusList->IndexOf(line);
    if (at >= 0)
        m_statusList->Delete(at);
    m_statusList->Add(line);
}

void TFormMain::LayoutAnalysisChart(TAnalysis *A, TCmChart &Chart)
{
    if (!A)
        return;
    loadAnalysisChartLayout(A, Chart);
    Chart.SetQDiagram(A->TimeDrawdown() && A->ViewDischarge());
    AutoscaleAnalysisChart(A, Chart);
}

void TFormMain::ShowAnalysis(TAnalysis *A, bool RefreshMethods)
{
    if (!A || !AnalysisPage)
        return;
    TAnalysisPage *pg = AnalysisPage;
    TCmChart &chart = pg->CmChartAnalysis->Chart();
    pg->LabelMethod->setVisible(!A->IsLegacy());

    loadAnalysisChartLayout(A, chart);
    syncAxesCombo();
    if (!FitRunning)
        ShowModelInputProblems(A);

    const bool pageShown = PageControlMain->currentWidget() == TabSheetAna;
    if (pageShown) {
        if (!A->TimeDrawdown())
            A->SetViewDischarge(false);
        chart.SetQDiagram(A->TimeDrawdown() && A->ViewDischarge());
        m_analysisRenderer->SetTimeMarkings(A, chart);
        if (pg->PageControlAnalysis->currentWidget() == pg->TabSheetAnalysis) {
            TCmLine *line = chart.FitLine();
            const bool withLine = A->HasFitLine();
            line->SetVisible(withLine);
            // The right button turns the fit line; without one it opens the
            // chart's context menu.
            if (withLine) {
                line->SetWidth(6);
                line->SetColor(clBlue);
                line->SetLineSlope(A->GetLineSlope());
                chart.SetRotateButton(mbRight);
                chart.SetMouseThreshold(30);
                pg->LabelHint2->setVisible(true);
            }
            pg->CmChartAnalysis->PaintBox()->setContextMenuPolicy(withLine ? Qt::PreventContextMenu
                                                                           : Qt::CustomContextMenu);
            pg->PanelUserHint->setVisible(withLine);
            UpdateFitLine();
            BuildResultPanels(A);
            // The limits first: the inspector shows the labels' format,
            // which follows the discharge axis's range.
            AutoscaleAnalysisChart(A);
            FillChartInspector(A);
            pg->CmChartAnalysis->AutoSizeChart();
            pg->CmChartAnalysis->PaintBox()->update();
            // The hint row may just have appeared or gone: size the chart
            // again once the page's layout has followed.
            if (chart.ChartWidthAuto() || chart.ChartHeightAuto())
                QMetaObject::invokeMethod(pg->CmChartAnalysis, &TCmChartWindow::AutoSizeChart, Qt::QueuedConnection);
        }
    } else {
        chart.SetQDiagram(A->TimeDrawdown() && A->ViewDischarge());
        AutoscaleAnalysisChart(A);
    }

    if (pageShown) {
        pg->LabelMethod->setText(A->MethodDescription());
        if (RefreshMethods)
            refreshMethodPanel(A);
        pg->CBoxRecoveryOnly->setEnabled(A->CanRecovery());
        if (pg->PageControlAnalysis->currentWidget() == pg->TabSheetDiagnostic) {
            m_analysisRenderer->ScaleDiagnosticChart(A, pg->CmChartDiagnostic->Chart());
            pg->CmChartDiagnostic->AutoSizeChart();
            pg->CmChartDiagnostic->PaintBox()->update();
        }
    }
    UpdateCommandStates();
}

void TFormMain::AutoscaleAnalysisChart(TAnalysis *A)
{
    if (AnalysisPage)
        AutoscaleAnalysisChart(A, AnalysisPage->CmChartAnalysis->Chart());
}

void TFormMain::AutoscaleAnalysisChart(TAnalysis *A, TCmChart &chart)
{
    if (!A)
        return;
    TCmHorzAxis *top = chart.TopAxis();
    TCmVertAxis *left = chart.LeftAxis();
    const auto set = [](auto *axis, bool isMin, double v) {
        if (!std::isfinite(v))
            return; // an axis limit that cannot be worked out stays as it was
        if (isMin)
            axis->SetMin(v);
        else
            axis->SetMax(v);
    };
    if (top->MinAuto() || top->MaxAuto()) {
        double xmin = 0, xmax = 0;
        A->MinMaxXAxis(xmin, xmax);
        if (top->MinAuto())
            set(top, true, top->Log() ? LowerDecade(xmin) : 0.0);
        if (top->MaxAuto())
            set(top, false, top->Log() ? UpperDecade(xmax) : RoundUpToNiceValue(kNice, xmax));
    }
    const bool slug = dynamic_cast<const TSlugtest *>(A->Test()) != nullptr;
    const bool wellLosses = dynamic_cast<const TWellLosses *>(A) != nullptr;
    double looseMin = 0, looseMax = 0;
    if (!left->Log() && wellLosses) {
        LooseAxisRange(left->SegmentCount(), looseMin, looseMax, A->MinDrawdown(false), A->MaxDrawdown());
    }
    // Dimensionless, the data are matched against the model curves drawn
    // over the time axis just set: the drawdown axis shows them as well.
    double curveLo = 0, curveHi = 0;
    TAnalysisChartRenderer::DimlessModelCurveRange(A, chart, curveLo, curveHi);
    const auto withCurves = [](double d, double curve, bool lowest) {
        return std::isnan(curve) ? d : lowest ? std::min(d, curve) : std::max(d, curve);
    };
    if (left->MinAuto()) {
        double v = 0;
        if (left->Log())
            v = LowerDecade(withCurves(A->MinDrawdown(true), curveLo, true));
        else if (wellLosses)
            v = looseMin;
        else if (slug) {
            const double d = A->MinDrawdown(false);
            v = d >= 0 ? d : -RoundUpToNiceValue(kNice, -d);
        }
        set(left, true, v);
    }
    if (left->MaxAuto()) {
        double v = 0;
        const double d = withCurves(A->MaxDrawdown(), curveHi, false);
        if (left->Log())
            v = UpperDecade(d);
        else if (wellLosses)
            v = looseMax;
        else if (!slug || d >= 0)
            v = RoundUpToNiceValue(kNice, d);
        set(left, false, v);
    }
    if (chart.QDiagram()) {
        if (auto *pt = dynamic_cast<TPumptest *>(A->Test())) {
            const double qmin = pt->GetMinDischarge();
            chart.QAxis()->SetMin(qmin >= 0 ? 0.0 : -RoundUpToNiceValue(kNice, -qmin));
            set(chart.QAxis(), false, RoundUpToNiceValue(kNiceQ, pt->GetMaxDischarge()));
        }
    }
    showTickValues(A, chart);
}

void TFormMain::showTickValues(const TAnalysis *A, TCmChart &chart)
{
    // In m³/s a rate is a few thousandths, which the default label format
    // "0.#" would write as "0"; a range set by hand (a maximum of 15 in 4
    // segments) needs its decimals as much as an automatic one.
    if (chart.QDiagram())
        ShowTickDigits(*chart.QAxis());
    // The well capacities have the discharge on the time axis.
    if (dynamic_cast<const TSpecCap *>(A))
        ShowTickDigits(*chart.TopAxis());
}

void TFormMain::ChangeAnalysisMethod(TMethod *M)
{
    TAnalysis *A = ActiveAnalysis();
    if (!A || !M)
        return;
    const bool fromLine = IsSlugLineMethod(A);
    A->ChangeMethod(M);
    A->SetLeftAxisText(methodLeftCaption(A));
    TCmChart &chart = AnalysisPage->CmChartAnalysis->Chart();
    if (IsSlugLineMethod(A)) {
        chart.LeftAxis()->SetLabelFormat(QStringLiteral("0E-0"));
        chart.LeftAxis()->SetLog(true);
        storeChartLayout(A);
    } else if (fromLine) {
        // The straight lines read the decay over a linear time with powers
        // of ten at the head axis; a type curve is read over log time again,
        // with the head labels of the default layout.
        chart.TopAxis()->SetLog(true);
        if (chart.LeftAxis()->LabelFormat() == QLatin1String("0E-0"))
            chart.LeftAxis()->SetLabelFormat(QStringLiteral("0.00"));
        storeChartLayout(A);
    }
}

void TFormMain::SetActiveAnalysisList(TDatalist *L)
{
    TAnalysis *A = ActiveAnalysis();
    if (!A)
        return;
    const int i = L ? A->IndexOfDatalist(L) : -1;
    A->SetActiveList(i >= 0 ? A->Items(i) : nullptr);
    UpdateCommandStates();
    m_analysisRenderer->SetTimeMarkings(A, AnalysisPage->CmChartAnalysis->Chart());
    UpdateFitLine();
    AnalysisPage->CmChartAnalysis->PaintBox()->update();
}

void TFormMain::CLBAnaData2Click()
{
    QListWidgetItem *item = AnalysisPage->CLBAnaData->currentItem();
    SetActiveAnalysisList(item ? static_cast<TDatalist *>(item->data(Qt::UserRole).value<void *>()) : nullptr);
}

void TFormMain::CLBAnaDataChange(int row, bool checked)
{
    TAnalysis *A = ActiveAnalysis();
    QListWidget *list = AnalysisPage->CLBAnaData;
    QListWidgetItem *item = list->item(row);
    if (A && item && !dynamic_cast<TSpecCap *>(A)) {
        auto *L = static_cast<TDatalist *>(item->data(Qt::UserRole).value<void *>());
        if (checked)
            A->AddData(L);
        else {
            const int i = A->IndexOfDatalist(L);
            if (i >= 0 && Project->ContourAnalysisDatalist() == A->Items(i))
                Project->SetContourAnalysisDatalist(nullptr);
            A->RemoveData(L);
        }
        A->SetActiveByDatalist(L);
        const int at = A->IndexOfDatalist(L);
        if (checked && at >= 0) {
            // The analysis's lists follow the order of the check list.
            int position = -1;
            for (int r = 0; r <= row; ++r)
                if (list->item(r)->checkState() == Qt::Checked)
                    ++position;
            if (position >= 0 && position < A->Count())
                A->Move(at, position);
        }
        ShowAnalysis(A, true);
    }
    IsChanged = true;
    {
        const QSignalBlocker block(list);
        list->setCurrentRow(row);
    }
    CLBAnaData2Click();
}

void TFormMain::CBoxRecoveryOnlyClick()
{
    TAnalysis *A = ActiveAnalysis();
    if (!A)
        return;
    ShowAnalysis(A, true);
    A->SetRecoveryOnly(AnalysisPage->CBoxRecoveryOnly->isChecked());
    // The captions carry their units from the analysis (ShowAnalysis).
    if (A->RecoveryOnly()) {
        A->SetTopAxisText(tr("Equivalent Time"));
        A->SetLeftAxisText(tr("Rise since Pumping Stopped"));
    } else {
        A->SetTopAxisText(tr("Time"));
        A->SetLeftAxisText(tr("Drawdown"));
    }
    IsChanged = true;
    A->UpdateDataForTimeLimits();
    // The recovery view has a template of its own when the user named one.
    const QString recovery = Preferences().RecoveryTemplate;
    if (A->RecoveryOnly() && !recovery.isEmpty() && ApplyGraphSettings(recovery))
        return;
    storeChartLayout(A);
    ShowAnalysis(A, true);
}

void TFormMain::AnalysisDimlessExecute(bool checked)
{
    TAnalysis *A = ActiveAnalysis();
    if (!A)
        return;
    // The action has already toggled: checked is the view the user asks for.
    if (!checked) {
        A->SetDimless(false);
    } else if (A->HasDerivation() && !A->TimeDrawdown() && !A->IsLegacy() && !dynamic_cast<TSpecCap *>(A)) {
        A->SetDimless(true);
    } else {
        AnalysisDimless->setChecked(false);
    }
    IsChanged = true;
    ApplyDimlessTemplate();
    ShowAnalysis(A, true);
}

void TFormMain::ApplyDimlessTemplate()
{
    TAnalysis *A = ActiveAnalysis();
    if (!A)
        return;
    m_analysisRenderer->SetTimeMarkings(A, AnalysisPage->CmChartAnalysis->Chart());
    if (A->Dimless()) {
        const bool cbp = dynamic_cast<const TSlugtest *>(A->Test()) && SlugtestMethods
                         && SlugtestMethods->IndexOf(A->Method()) == 0;
        const QString name = cbp ? Preferences().CBPTemplate : Preferences().DimlessTemplate;
        if (!name.isEmpty() && ApplyGraphSettings(name))
            return;
    }
    storeChartLayout(A);
    AnalysisChartRefresh();
}

void TFormMain::AnalysisChartRefresh()
{
    if (AnalysisPage)
        AnalysisPage->CmChartAnalysis->PaintBox()->update();
    IsChanged = true;
}

void TFormMain::SetAnalysisMouseMode(TChartState state)
{
    AnalysisPage->CmChartAnalysis->Chart().SetState(state);
    QAction *a = state == csZooming   ? AnalysisPage->AnalysisChartZoomView
                 : state == csPanning ? AnalysisPage->AnalysisChartPanView
                                      : AnalysisPage->AnalysisChartStdView;
    a->setChecked(true);
}

void TFormMain::AnalysisApplyPanZoomExecute()
{
    TAnalysis *A = ActiveAnalysis();
    if (!A)
        return;
    TCmChart &chart = AnalysisPage->CmChartAnalysis->Chart();
    chart.TopAxis()->SetMinAuto(false);
    chart.TopAxis()->SetMaxAuto(false);
    chart.LeftAxis()->SetMinAuto(false);
    chart.LeftAxis()->SetMaxAuto(false);
    storeChartLayout(A);
    ShowAnalysis(A, true);
    IsChanged = true;
}

void TFormMain::syncAxesCombo()
{
    TCmChart &chart = AnalysisPage->CmChartAnalysis->Chart();
    const bool t = chart.TopAxis()->Log(), s = chart.LeftAxis()->Log();
    const int index = t && s ? TAnalysisPage::LogLog
                      : t    ? TAnalysisPage::SemiLogTime
                      : s    ? TAnalysisPage::SemiLogDrawdown
                             : TAnalysisPage::Linear;
    const QSignalBlocker block(AnalysisPage->ComboAxes);
    AnalysisPage->ComboAxes->setCurrentIndex(index);
}

void TFormMain::SetAnalysisAxesScale(int index)
{
    TAnalysis *A = ActiveAnalysis();
    if (!A)
        return;
    TCmChart &chart = AnalysisPage->CmChartAnalysis->Chart();
    chart.TopAxis()->SetLog(index == TAnalysisPage::LogLog || index == TAnalysisPage::SemiLogTime);
    setDrawdownScale(chart, index == TAnalysisPage::LogLog || index == TAnalysisPage::SemiLogDrawdown,
                     dynamic_cast<const TSlugtest *>(A->Test()) != nullptr);
    // A new scale needs limits of its own, whatever was fixed before.
    for (TCmAxis *axis : {static_cast<TCmAxis *>(chart.TopAxis()), static_cast<TCmAxis *>(chart.LeftAxis())}) {
        axis->SetMinAuto(true);
        axis->SetMaxAuto(true);
    }
    AutoscaleAnalysisChart(A);
    storeChartLayout(A);
    IsChanged = true;
    ShowAnalysis(A, true);
}

void TFormMain::SetDiagnosticScale(bool logLog)
{
    TAnalysisPage *pg = AnalysisPage;
    if (!pg)
        return;
    pg->ShowDiagnosticPatterns(logLog);
    pg->CmChartDiagnostic->Chart().LeftAxis()->SetLog(logLog);
    if (TAnalysis *A = ActiveAnalysis())
        ShowAnalysis(A, false);
    pg->CmChartDiagnostic->PaintBox()->update();
}

} // namespace brv
