// The report view's frame: zoom and mappings, paper sheet, page frame, the
// title block every page shares, dispatch from an object to its page and
// printing all pages of one object.
#include "views/reports/report_view.h"

#include "reports/report_text.h"
#include "views/charts/analysis_chart.h"
#include "charts/cm_chart.h"
#include "views/charts/lugeon_charts.h"
#include "model/data_correction.h"
#include "model/datalist.h"
#include "model/lugeon_test.h"
#include "model/project.h"
#include "model/pumptest.h"
#include "foundation/settings/settings.h"
#include "model/slugtest.h"
#include "model/well.h"
#include "platform/dates.h"
#include "platform/format.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace brv {

// Pages of a table whose first page holds First rows and whose later pages hold Later rows each.
// With 50 rows, 20 on the first page and 25 on later ones, 30 rows remain: one full page and one
// begun page make 3 in all. An empty table still takes one page.
int TablePagesCount(int Rows, int First, int Later)
{
    if (Rows <= First)
        return 1;
    const int later = std::max(1, Later);
    // A negative First counts as no room on the first page, so all the rows go to the later ones.
    const int rest = Rows - std::max(0, First);
    return 1 + rest / later + (rest % later > 0 ? 1 : 0);
}

// Pages when each holds the same number of rows, never less than one: 45 rows at 20 per page give
// 3, 40 rows give 2. A PerPage below 1 is taken as 1 to avoid a division by zero.
int EvenPagesCount(int Rows, int PerPage)
{
    if (Rows <= 0)
        return 1;
    const int per = std::max(1, PerPage);
    return std::max(1, Rows / per + (Rows % per > 0 ? 1 : 0));
}

// The Lugeon charts have to exist before the setup calls dereference them. The lambdas read
// FLugeonChartTest through this when they are called, so they see whichever test is set at that
// time.
TReportView::TReportView() : FReportChart(std::make_unique<TCmChart>())
{
    for (auto &chart : FLugeonCharts)
        chart = std::make_unique<TCmChart>();
    SetupLugeonBarChart(*FLugeonCharts[int(TLugeonChart::PressureSteps)], [this] { return FLugeonChartTest; });
    SetupFlowPressureChart(*FLugeonCharts[int(TLugeonChart::FlowPressure)]);
    SetupLugeonBarChart(*FLugeonCharts[int(TLugeonChart::LugeonPattern)], [this] { return FLugeonChartTest; });
    MarginFromSettings();
}

TReportView::~TReportView() = default;

// The page state goes back to page 1 of 1, and the last item is dropped because it may point into
// the project shown before.
void TReportView::SetProject(TProject *AProject)
{
    FProject = AProject;
    LastItemDisplayed = nullptr;
    CurrentPage = 1;
    PagesCount = 1;
}

void TReportView::SetAnalysisChart(TCmChart *Chart, TAnalysisChartRenderer *Renderer)
{
    FAnalysisChart = Chart;
    FRenderer = Renderer;
}

void TReportView::MarginFromSettings()
{
    const TPreferences &p = Preferences();
    // The four fields are distances from the paper's edges, not corners: the right and bottom
    // values are subtracted from the page size wherever they are used.
    FMargin = TRect{p.MarginLeft, p.MarginTop, p.MarginRight, p.MarginBottom};
}

void TReportView::HeaderFromSettings()
{
    const TPreferences &p = Preferences();
    fPageHeader.SetLogoFilename(p.LogoFile);
    // The company lines are emptied before they are appended again, otherwise each call would add
    // another set.
    fPageHeader.CompanyName.clear();
    for (const QString &line : CompanyLines())
        fPageHeader.CompanyName.append(TCompanyLine{line, TStreamFont()});
    // Style 0 shows no logo, 1 the small one, and any other value the logo without the small flag.
    fPageHeader.UseLogo = p.LogoStyle != 0;
    fPageHeader.SmallLogo = p.LogoStyle == 1;
}

// --- zoom and mappings ---------------------------------------------------------

void TReportView::SetZoomText(const QString &Text)
{
    const QString t = Text.trimmed();
    if (t == QLatin1String("Page")) {
        ZoomMode = TReportZoom::Page;
        return;
    }
    if (t == QLatin1String("Page width")) {
        ZoomMode = TReportZoom::PageWidth;
        return;
    }
    ZoomMode = TReportZoom::Percent;
    // Only the digits at the start count: "150 %" gives 150, and "2500" is cut to 1000. Zero or a
    // number too large for an int leaves Ratio as it was, though the mode has already become
    // Percent.
    static const QRegularExpression number(QStringLiteral("^\\s*(\\d+)"));
    const auto m = number.match(t);
    bool ok = false;
    const int value = m.hasMatch() ? m.captured(1).toInt(&ok) : 0;
    // A typed text without a whole number keeps the ratio it had.
    if (ok && value > 0)
        Ratio = std::min(value, 1000);
}

// Maps the canvas to page units of a tenth of a millimetre at the current zoom and returns the
// sheet's size in pixels. The two fitting modes first compute Ratio from the view's size and store
// it, so a later switch to Percent goes on from the fitted value.
QSize TReportView::SetReportMapping(Canvas &ACanvas, const DeviceCaps &Screen, QSize ViewSize, QPoint Scroll)
{
    const int PW = PageWidth();
    const int PH = PageHeight();
    const int HR = std::max(1, Screen.horzRes);
    const int HS = std::max(1, Screen.horzSize);
    // Whole millimetres with about 2 mm added: a page 2100 units wide counts as 212 mm, which
    // leaves a narrow rim around the paper.
    const int pwMm = (PW + 22) / 10;
    const int phMm = (PH + 22) / 10;
    if (ZoomMode != TReportZoom::Percent) {
        const qint64 w = std::max(ViewSize.width() - 20, 20);
        // With a screen of 1920 pixels on 500 mm and a view 1020 pixels wide, w is 1000 and the
        // ratio is 500 * 1000 * 100 / 212 / 1920 = 122. The sheet returned below is then 993
        // pixels wide and fits.
        int ratio = static_cast<int>(qint64(HS) * w * 100 / pwMm / HR);
        if (ZoomMode == TReportZoom::Page) {
            const qint64 h = std::max(ViewSize.height() - 20, 20);
            // The smaller of the two ratios is taken, so that the whole page fits in both
            // directions.
            ratio = std::min(ratio, static_cast<int>(qint64(HS) * h * 100 / phMm / HR));
        }
        Ratio = std::max(1, ratio);
    }
    // One millimetre of paper takes the same number of pixels across and
    // down: one scale (the horizontal pixel pitch at the zoom) serves both
    // directions, so the sheet keeps its proportions on any screen. The
    // extents are the exact ratio, no rounded page size in between.
    const int winExt = 1000 * HS;
    // The factor 1000 in winExt is 10 units per millimetre times 100 percent; at Ratio 100 the
    // screen's width in page units therefore covers exactly horzRes pixels.
    const int vpExt = HR * Ratio;
    ACanvas.setWindowExt(winExt, winExt);
    ACanvas.setViewportExt(vpExt, vpExt);
    ACanvas.setViewportOrg(0, 0);
    // Scroll comes in pixels and is turned into page units. The product needs 64 bits: 5000 *
    // 500000 already exceeds an int.
    ACanvas.setWindowOrg(static_cast<int>(qint64(Scroll.x()) * winExt / vpExt),
                         static_cast<int>(qint64(Scroll.y()) * winExt / vpExt));
    const int VX = std::max(1, static_cast<int>(qint64(pwMm) * 10 * vpExt / winExt));
    const int VY = std::max(1, static_cast<int>(qint64(phMm) * 10 * vpExt / winExt));
    return QSize(VX, VY);
}

// Maps page units to true size on paper, with a scale for each direction because a printer's
// resolutions may differ. A page of 2100 units on a device with 2480 pixels over 210 mm gets a
// viewport 2480 pixels wide. PrintableOffset is in page units and becomes the window origin.
void TReportView::SetPrinterMapping(Canvas &ACanvas, const DeviceCaps &Printer, QPoint PrintableOffset)
{
    const int PW = PageWidth();
    const int PH = PageHeight();
    const int HS = std::max(1, Printer.horzSize), VS = std::max(1, Printer.vertSize);
    ACanvas.setWindowExt(PW, PH);
    ACanvas.setViewportExt(static_cast<int>(PW / 10.0 * Printer.horzRes / HS),
                           static_cast<int>(PH / 10.0 * Printer.vertRes / VS));
    ACanvas.setViewportOrg(0, 0);
    ACanvas.setWindowOrg(PrintableOffset.x(), PrintableOffset.y());
}

// --- paper and frame -------------------------------------------------------------

void TReportView::DrawPaperSheet(Canvas &ACanvas)
{
    // The silver sheet is drawn first and the white area inside the paper margins over it, so the
    // margins remain visible as a grey border.
    const int PW = PageWidth(), PH = PageHeight();
    ACanvas.brush() = CanvasBrush{clSilver, BrushStyle::Solid};
    ACanvas.pen() = CanvasPen{clBlack, 2, PenStyle::Solid, PenMode::Copy};
    ACanvas.rectangle(0, 0, PW, PH);
    const TRect m = FPrintInfo.PaperMargin();
    ACanvas.brush().color = clWhite;
    ACanvas.rectangle(m.left, m.top, PW - m.right, PH - m.bottom);
}

void TReportView::DrawPageFrame(Canvas &ACanvas)
{
    if (!Preferences().DrawFrame)
        return;
    const int PW = PageWidth(), PH = PageHeight();
    ACanvas.pen() = CanvasPen{clBlack, 4, PenStyle::Solid, PenMode::Copy};
    // With a filled brush the polygon would paint over whatever is already on the page.
    ACanvas.brush().style = BrushStyle::Clear;
    ACanvas.polygon({QPoint(FMargin.left, FMargin.top), QPoint(PW - FMargin.right, FMargin.top),
                     QPoint(PW - FMargin.right, PH - FMargin.bottom), QPoint(FMargin.left, PH - FMargin.bottom)});
}

// --- shared page parts ------------------------------------------------------------

void TReportView::PrepareTitleBlock(const QString &Title, const QString &Enclosure)
{
    fPageHeader.Title = Title;
    if (FProject) {
        fPageHeader.Project = FProject->Name();
        fPageHeader.ProjectNo = FProject->ProjectNo();
        fPageHeader.Client = FProject->Client();
    }
    fPageHeader.SetTop(FMargin.top);
    fPageHeader.SetLeft(FMargin.left);
    fPageHeader.SetWidth(PageWidth() - FMargin.left - FMargin.right);
    fPageHeader.Enclosure = Enclosure;
}

// Returns the y at which the page's content may start: below the block, or at the top margin when
// the title block is switched off. PrepareTitleBlock has to run first, as it sets the texts,
// position and width used here.
int TReportView::DrawTitleBlock(Canvas &ACanvas)
{
    if (!Preferences().DrawTitleblock)
        return FMargin.top;
    fPageHeader.Draw(ACanvas);
    return FMargin.top + fPageHeader.Height();
}

void TReportView::DrawTitleBlockWithPage(Canvas &ACanvas)
{
    if (!Preferences().DrawTitleblock)
        return;
    // CurrentPage and PagesCount must be settled before this call. The text is cleared after
    // drawing so that it does not show up on pages that use DrawTitleBlock.
    fPageHeader.PageText = Format(ReportText("Page %d of %d"), {CurrentPage, PagesCount});
    fPageHeader.Draw(ACanvas);
    fPageHeader.PageText.clear();
}

// Fills the four texts for the page's head; for a null test they keep what the caller put in. A
// slug test without a list or well still gets its "Test Well:" label, with no name behind it.
void TReportView::SetTestLines(TTest *T, QString &Testname, QString &PumpwellName, QString &PerformedBy,
                               QString &Date)
{
    if (!T)
        return;
    if (auto *P = dynamic_cast<TPumptest *>(T)) {
        Testname = ReportText("Pumping Test:") + QLatin1Char(' ') + T->Name();
        PumpwellName = ReportText("Pumping Well:") + QLatin1Char(' ') + P->PumpwellNames();
    } else {
        Testname = ReportText("Slug Test:") + QLatin1Char(' ') + T->Name();
        const TDatalist *wl = T->SingleWaterlevel();
        PumpwellName =
            ReportText("Test Well:") + QLatin1Char(' ') + (wl && wl->Well() ? wl->Well()->Name() : QString());
    }
    PerformedBy = T->PerformedBy();
    Date = DateToStr(T->Date());
}

QString TReportView::DischargeLine(TTest *T, bool TestNumber)
{
    auto *P = dynamic_cast<TPumptest *>(T);
    // The line speaks of one rate, so it stays empty for slug tests and for tests with no
    // discharge list or several.
    if (!P || !P->DischargeList || P->DischargeList->Count() != 1)
        return QString();
    const TTimeDischarge *q = P->DischargeList->Items(0);
    const QString unit = ConvTypeToDescription(T->Unit_Dis());
    if (q->Constant()) {
        // TestNumber drops the line when the rate is not a number; without it the value is
        // formatted as it is.
        if (TestNumber && std::isnan(q->ConstantRate()))
            return QString();
        return Format(ReportText("Discharge Rate: %g [%s]"), {q->ConstantRate(), unit});
    }
    const double average = P->GetAverageDischarge(0);
    if (TestNumber && std::isnan(average))
        return QString();
    return Format(ReportText("Discharge: variable, average rate %.5g [%s]"), {average, unit});
}

void TReportView::UpdatePageButtons()
{
    PrevPageEnabled = CurrentPage > 1;
    NextPageEnabled = CurrentPage < PagesCount;
}

// Draws the chart with its own point (0, 0) at page point (X, Y), then runs Series in the same
// shifted coordinates. Lowering the window origin moves the drawing right and down: from origin
// (0, 0), X 300 and Y 500 give (-300, -500).
void TReportView::PlaceChart(Canvas &ACanvas, TCmChart &Chart, int X, int Y, const std::function<void()> &Series)
{
    const QPoint o = ACanvas.windowOrg();
    ACanvas.setWindowOrg(o.x() - X, o.y() - Y);
    try {
        Chart.Draw(ACanvas);
        if (Series)
            Series();
    } catch (...) {
        // The origin is put back before the exception goes on, because PrintObjects catches it and
        // draws the next object on the same canvas.
        ACanvas.setWindowOrg(o.x(), o.y());
        throw;
    }
    ACanvas.setWindowOrg(o.x(), o.y());
}

// --- dispatch --------------------------------------------------------------------------

bool TReportView::HasPage(const TObject *AObject) const
{
    if (!AObject || !FProject)
        return false;
    if (dynamic_cast<const TWell *>(AObject) || dynamic_cast<const TLugeonTest *>(AObject) ||
        dynamic_cast<const TAnalysis *>(AObject) || dynamic_cast<const TDatalist *>(AObject) ||
        dynamic_cast<const TDataCorrection *>(AObject))
        return true;
    if (AObject == FProject || AObject == FProject->Wells.get())
        return true;
    for (int i = 0; i < FProject->Count(); ++i)
        if (AObject == FProject->Items(i)->AnalysisList())
            return true;
    return false;
}

// Makes the test that owns AObject the active one for as long as the scope lives. An object
// without an owner leaves the active test alone, and the destructor restores the old one even when
// drawing throws.
TReportView::ActiveTestScope::ActiveTestScope(TProject *P, const TObject *AObject)
    : m_project(P), m_remembered(P ? P->ActiveTest() : nullptr)
{
    if (TTest *owner = P ? P->GetTestForObject(AObject) : nullptr)
        P->SetActiveTest(owner);
}

TReportView::ActiveTestScope::~ActiveTestScope()
{
    if (m_project)
        m_project->SetActiveTest(m_remembered);
}

std::array<TTextHeader *, 3> TReportView::textHeaders()
{
    return {&fDataHeader, &fAnalysisHeader, &fAnalysisSumHeader};
}

bool TReportView::IsOnePageKind(const TObject *AObject) const
{
    return dynamic_cast<const TLugeonTest *>(AObject) || dynamic_cast<const TAnalysis *>(AObject) ||
           (AObject && AObject == FProject);
}

// Draws one page, the one CurrentPage names, and returns false when no page kind matches. Printing
// leaves LastItemDisplayed alone and omits the selection frames.
bool TReportView::DrawPage(const TObject *AObject, Canvas &ACanvas, bool Printing)
{
    if (!FProject || !AObject)
        return false;
    const ActiveTestScope scope(FProject, AObject);
    // Read after the scope has switched tests, so this is the owner of AObject where it has one;
    // the analysis list further down is recognised only by comparing it with this test's.
    TTest *active = FProject->ActiveTest();
    fAnalysisHeader.ShowLithology = FProject->ActiveLT() != nullptr;
    if (!Printing)
        LastItemDisplayed = AObject;
    auto *obj = const_cast<TObject *>(AObject);
    // Fields remembered from an earlier page are dropped first, otherwise the closing loop would
    // draw them on this one as well.
    for (TTextHeader *h : textHeaders())
        h->ForgetMovedUserFields();
    // The one-page kinds set no page count of their own: without this they
    // would keep the count of the page drawn before ("Page 1 of 2" and a
    // second page repeating an analysis after a two-page list).
    if (IsOnePageKind(AObject)) {
        PagesCount = 1;
        CurrentPage = 1;
        UpdatePageButtons();
    }
    if (auto *w = dynamic_cast<TWell *>(obj)) {
        DrawLugeonSummaryPage(w, ACanvas);
    } else if (auto *lt = dynamic_cast<TLugeonTest *>(obj)) {
        DrawLugeonTestPage(lt, ACanvas);
    } else if (auto *a = dynamic_cast<TAnalysis *>(obj)) {
        DrawAnalysisPage(a, ACanvas);
    } else if (auto *d = dynamic_cast<TDatalist *>(obj)) {
        DrawDatalistPage(d, active, Printing, ACanvas);
    } else if (obj == FProject) {
        DrawSitePlanPage(ACanvas, Printing);
    } else if (obj == FProject->Wells.get()) {
        DrawWellsPage(ACanvas, Printing);
    } else if (active && obj == active->AnalysisList()) {
        DrawAnalysesSummaryPage(active, ACanvas);
    } else if (auto *c = dynamic_cast<TDataCorrection *>(obj)) {
        DrawCorrectionPage(c, active, Printing, ACanvas);
    } else {
        return false;
    }
    // A field the user moved onto the chart or a table stays readable.
    for (TTextHeader *h : textHeaders())
        h->DrawMovedUserFields(ACanvas);
    // The selection frames of the user fields are a preview matter.
    if (!Printing)
        DrawUserFieldSelections(AObject, ACanvas);
    return true;
}

// Prints every page of one object. NewPage is asked only between pages, so a list of three pages
// calls it twice and the first sheet is the caller's business. False means that a sheet was
// refused; an object without a page counts as done.
bool TReportView::PrintAnyObject(const TObject *AObject, Canvas &ACanvas, const std::function<bool()> &NewPage)
{
    if (!HasPage(AObject))
        return true;
    const int remembered = CurrentPage;
    // Puts the preview's page number back on each way out, an exception included.
    struct Restore {
        int &page;
        int value;
        ~Restore() { page = value; }
    } restore{CurrentPage, remembered};
    CurrentPage = 1;
    DrawPage(AObject, ACanvas, true);
    // PagesCount is known only after the first page has been drawn, as the page's own drawing sets
    // it; that is why the loop comes second.
    while (!IsOnePageKind(AObject) && CurrentPage < PagesCount) {
        if (NewPage && !NewPage())
            return false;
        ++CurrentPage;
        DrawPage(AObject, ACanvas, true);
    }
    return true;
}

// Prints the objects one after another, each on a fresh sheet. Printed may be null; it counts
// finished objects, not pages, so a list of three pages adds one.
bool TReportView::PrintObjects(const std::vector<const TObject *> &Objects, Canvas &ACanvas,
                               const std::function<bool()> &NewPage, int *Printed)
{
    int printed = 0;
    bool pageOpen = false; // a page has been drawn on the sheet in hand
    for (const TObject *obj : Objects) {
        if (!HasPage(obj))
            continue;
        // No sheet is requested before the first page, because the device already has one open
        // when painting starts.
        if (pageOpen && NewPage && !NewPage()) {
            if (Printed)
                *Printed = printed;
            return false;
        }
        try {
            if (!PrintAnyObject(obj, ACanvas, NewPage)) {
                if (Printed)
                    *Printed = printed;
                return false;
            }
            ++printed;
            pageOpen = true;
        } catch (const std::exception &) {
            // One page that cannot be drawn does not stop the others; the
            // sheet it may have started is used by the next one.
        }
    }
    if (Printed)
        *Printed = printed;
    return true;
}

} // namespace brv
