// The project-level report pages: the site plan (headers and the map area),
// the wells table and the analyses summary of a test.
#include "views/reports/report_view.h"

#include "model/analysis.h"
#include "model/analysis_datalist.h"
#include "model/datalist.h"
#include "model/project.h"
#include "model/pumptest.h"
#include "foundation/settings/settings.h"
#include "foundation/units.h"
#include "model/well.h"
#include "platform/dates.h"
#include "platform/format.h"
#include "platform/matrix.h"
#include "reports/report_text.h"
#include "solutions/method.h"
#include "solutions/method_param.h"
#include "solutions/pumptest_methods.h"
#include "solutions/slugtest_methods.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <limits>

namespace brv {

namespace {

} // namespace

// --- site plan --------------------------------------------------------------------

void TReportView::DrawSitePlanPage(Canvas &ACanvas, bool Printing)
{
    // The site plan never carries a wells table; the map view keeps no room
    // for one from now on (the setting itself is not written back).
    Preferences().MapWithWells = false;
    PrepareTitleBlock(ReportText("Site Plan"), QString());
    // The title block has to be drawn first: the value DrawTitleBlock returns is the top edge of
    // the map header.
    fMapHeader.SetTop(DrawTitleBlock(ACanvas));
    TTest *active = FProject ? FProject->ActiveTest() : nullptr;
    if (fMapHeader.Visible()) {
        // The project keeps its map origin in metres, so it is converted to the test's map unit to
        // agree with the unit printed beside it. Without an active test both stay in metres.
        const TConvType mapUnit = active ? active->Unit_LMap() : units::m;
        fMapHeader.SetHeight(50);
        fMapHeader.SetLeft(FMargin.left);
        fMapHeader.SetWidth(fPageHeader.Width());
        fMapHeader.LengthMapStr = ConvTypeToDescription(mapUnit);
        fMapHeader.Location = FProject ? FProject->Location() : QString();
        fMapHeader.X1 = FormatFloat(QStringLiteral("0.##"),
                                    Convert(FProject ? FProject->MapXOrigin() : 0.0, units::m, mapUnit));
        fMapHeader.Y1 = FormatFloat(QStringLiteral("0.##"),
                                    Convert(FProject ? FProject->MapYOrigin() : 0.0, units::m, mapUnit));
        fMapHeader.Scale = QString::number(FProject ? FProject->MapScale() : 0);
        fMapHeader.DrawLocationOnly = false;
        fMapHeader.Draw(ACanvas);
    }
    // The map area: its bottom-left corner at (left margin, Yb). An
    // automatic size is the room the page leaves; the project takes it over,
    // so that the map view and the contour grid use the same size.
    if (FProject) {
        // The size depends on the page header's height and on whether the map header shows, so it
        // is asked for only after the title block has been drawn.
        const QSize automatic = AutoMapSize();
        bool resized = false;
        // Width and height are automatic independently of each other. Writing only a size that
        // differs keeps a redraw on the same paper from setting off the contour work below, and a
        // page too small for a map (zero or less) leaves the project's size alone.
        if (FProject->MapWidthAuto() && automatic.width() > 0 && FProject->MapWidth() != automatic.width()) {
            FProject->SetMapWidth(automatic.width());
            resized = true;
        }
        if (FProject->MapHeightAuto() && automatic.height() > 0 && FProject->MapHeight() != automatic.height()) {
            FProject->SetMapHeight(automatic.height());
            resized = true;
        }
        const TCmColorShadedContourMap *cm = FProject->ContourMap();
        // A new map size forces the preparation even when neither contours nor colours are shown.
        // With an unchanged size it runs only if one of them is shown and the grid no longer
        // matches its nodes.
        if (resized || ((cm->ShowContours || cm->ShowColors) && !cm->GridMatchesNodes()))
            FProject->PrepareContourMap();
    }
    const int mapHeaderHeight = fMapHeader.Visible() ? fMapHeader.Height() : 0;
    const int mapHeight = FProject ? FProject->MapHeight() : 0;
    // Page y of the map's lower edge, counted downwards. With an automatic height it lands on the
    // bottom margin: for a page 1000 high, margins of 50, a page header of 100 and a map header of
    // 50, the map gets 750 and Yb is 100 + 50 + 750 + 50 = 950.
    const int Yb = fPageHeader.Height() + FMargin.top + mapHeight + mapHeaderHeight;
    if (FProject && mapHeight > 0 && FProject->MapWidth() > 0) {
        // The map's (0, 0) at the page point (left margin, Yb), y up.
        const QPoint O = ACanvas.windowOrg();
        // Origin and extent are both saved before either changes, because the new values are
        // computed from them and they are put back after the map.
        const QSize v = ACanvas.viewportExt();
        ACanvas.setViewportExt(v.width(), -v.height());
        // With the y extent negated, a map y of 0 falls where page y equals Yb. For a window
        // origin of (0, 0), a left margin of 50 and Yb = 950 the new origin is (-50, 950), so the
        // map point (0, 10) appears at page point (50, 940).
        ACanvas.setWindowOrg(O.x() - FMargin.left, Yb - O.y());
        FProject->DrawMap(ACanvas);
        // The frame below is laid out in page coordinates, so the flipped axis must be undone
        // before it is drawn; otherwise it would come out mirrored and shifted.
        ACanvas.setViewportExt(v.width(), v.height());
        ACanvas.setWindowOrg(O.x(), O.y());
    }
    (void)Printing;
    // The frame goes on top of the finished map. The clear brush keeps a shape drawn from here on
    // from filling over it.
    ACanvas.pen() = CanvasPen{clBlack, 2, PenStyle::Solid, PenMode::Copy};
    ACanvas.brush().style = BrushStyle::Clear;
    DrawPageFrame(ACanvas);
}

// Gives the room in page units; the result can be zero or negative when margins and headers use up
// the page, which DrawSitePlanPage checks before taking it over. The 50 must stay equal to the
// height set there. It is not read from fMapHeader.Height(), since DrawWellsPage may have left the
// same header at 750.
QSize TReportView::AutoMapSize() const
{
    // The site-plan page: the paper within the margins, below the page
    // header and the map header (50 high when shown).
    const int mapHeader = fMapHeader.Visible() ? 50 : 0;
    return QSize(PageWidth() - FMargin.left - FMargin.right,
                 PageHeight() - FMargin.top - FMargin.bottom - fPageHeader.Height() - mapHeader);
}

// --- wells ------------------------------------------------------------------------------

namespace {

// Wells-grid column of each bit of the WellColumns setting.
constexpr int WellGridColumns[12] = {0, 1, 4, 5, 6, 7, 8, 9, 10, 12, 13, 11};

QString number(double v)
{
    // NaN stands for a value that is not known and prints as an empty cell; other values show at
    // most three decimals.
    return std::isnan(v) ? QString() : FormatFloat(QStringLiteral("0.###"), v);
}

} // namespace

// Captions are short: the table writes them on one line in columns that
// share the page width.
QStringList TReportView::WellColumnTexts(const TProject &P, const TTest *Test, int GridColumn)
{
    // Map coordinates have a unit of their own, apart from the one for altitudes, radii and
    // lengths. Both fall back to metres when there is no test.
    const TConvType L = Test ? Test->Unit_L() : units::m;
    const TConvType LMap = Test ? Test->Unit_LMap() : units::m;
    const QString l = QStringLiteral(" [") + ConvTypeToDescription(L) + QLatin1Char(']');
    const QString lMap = QStringLiteral(" [") + ConvTypeToDescription(LMap) + QLatin1Char(']');
    // Entry 0 is the caption and entry i + 1 belongs to well i. The default branches add blanks
    // for a column number that is not handled, so that lists of different columns keep their rows
    // aligned.
    QStringList texts;
    switch (GridColumn) {
    case 0: texts << QString(); break;
    case 1: texts << ReportText("Name"); break;
    case 4: texts << QStringLiteral("x") + lMap; break;
    case 5: texts << QStringLiteral("y") + lMap; break;
    case 6: texts << ReportText("Alt. amsl") + l; break;
    case 7: texts << ReportText("Alt. bench") + l; break;
    case 8: texts << ReportText("Penetration"); break;
    case 9: texts << ReportText("Scr. r") + l; break;
    case 10: texts << ReportText("Scr. L") + l; break;
    case 11: texts << QStringLiteral("d") + l; break;
    case 12: texts << ReportText("Cas. r") + l; break;
    case 13: texts << ReportText("Bor. r") + l; break;
    default: texts << QString(); break;
    }
    // Converts from metres, the unit the well's values are kept in; a NaN skips the conversion and
    // comes out blank.
    const auto m = [&](double v, TConvType u) { return number(std::isnan(v) ? v : Convert(v, units::m, u)); };
    // Radii and lengths are blank until entered (the well stores 0 then),
    // as the wells grid shows them: a printed 0 would read as a value.
    const auto len = [&](double v) { return v > 0 ? m(v, L) : QString(); };
    for (int i = 0; P.Wells && i < P.Wells->Count(); ++i) {
        const TWell *w = P.Wells->Items(i);
        switch (GridColumn) {
        case 0: texts << QString::number(i + 1); break;
        case 1: texts << w->Name(); break;
        // Coordinates and altitudes go through m and not len, because zero and negative numbers
        // are real values here and have to print.
        case 4: texts << m(w->X(), LMap); break;
        case 5: texts << m(w->Y(), LMap); break;
        case 6: texts << m(w->Altitude(), L); break;
        case 7: texts << m(w->BenchmarkAlt(), L); break;
        case 8: texts << (w->FullyPenetrating() ? ReportText("full") : ReportText("partial")); break;
        case 9: texts << len(w->ScreenRadius()); break;
        case 10: texts << len(w->ScreenLength()); break;
        // Blank for a fully penetrating well. For a partial one a d of 0 does print, unlike the
        // radii and lengths.
        case 11: texts << (w->FullyPenetrating() ? QString() : m(w->DValue(), L)); break;
        case 12: texts << len(w->CasingRadius()); break;
        case 13: texts << len(w->BoringRadius()); break;
        default: texts << QString(); break;
        }
    }
    return texts;
}

// Builds the lists for the whole set of wells on each call, then lets the table draw only the rows
// that belong to CurrentPage.
void TReportView::DrawWellsPage(Canvas &ACanvas, bool)
{
    if (!FProject)
        return;
    const TPreferences &prefs = Preferences();
    PrepareTitleBlock(ReportText("Wells"), QString());
    fMapHeader.SetTop(DrawTitleBlock(ACanvas));
    if (fMapHeader.Visible()) {
        // With the well image the header takes 750 of the page height, which leaves fewer rows per
        // page for the table below.
        fMapHeader.SetHeight(prefs.WellImage ? 750 : 50);
        fMapHeader.SetLeft(FMargin.left);
        fMapHeader.SetWidth(fPageHeader.Width());
        fMapHeader.Location = FProject->Location();
        fMapHeader.DrawLocationOnly = true;
        fMapHeader.Draw(ACanvas);
    }
    DrawPageFrame(ACanvas);

    TWellsTable &table = fWellsTable;
    const int pageHeader = fPageHeader.Visible() ? fPageHeader.Height() : 0;
    const int mapHeader = fMapHeader.Visible() ? fMapHeader.Height() : 0;
    table.SetWidth(fMapHeader.Width());
    table.SetTop(FMargin.top + pageHeader + mapHeader);
    table.SetLeft(FMargin.left);
    // What is left of the page under both headers; the number of rows per page follows from it, so
    // it must be settled before the paging below.
    const int H = PageHeight() - FMargin.bottom - FMargin.top - mapHeader - pageHeader;
    table.SetHeight(H);

    std::vector<QStringList> columns;
    table.FirstColNumbers = false;
    for (int bit = 0; bit < 12; ++bit)
        if (prefs.WellColumns & (1 << bit)) {
            // The bit order sets the order of the columns on paper. A setting of 7 (bits 0, 1 and
            // 2) gives grid columns 0, 1 and 4: the row number, the name and x.
            columns.push_back(WellColumnTexts(*FProject, FProject->ActiveTest(), WellGridColumns[bit]));
            if (bit == 0)
                table.FirstColNumbers = true;
        }
    table.ColStrings.clear();
    // The table leaves out the last two entries of each list (the grid's
    // rows below the wells); the columns made here end with two blanks so
    // that every well prints.
    for (QStringList &c : columns) {
        c << QString() << QString();
        // The table gets pointers to the lists inside the vector. They are taken only after the
        // last push_back, since a growing vector moves its elements and would leave earlier
        // pointers dangling.
        table.ColStrings << &c;
    }

    // Every page holds P list rows; the caption takes the first row of page 1.
    const int P = H / std::max(1, table.GetRowHeight(ACanvas));
    // Counts the wells and the caption. The two blanks added above are left out, so they cannot
    // bring about an extra page.
    const int rows = FProject->Wells->Count() + 1;
    // The range is zero-based and includes both ends: with 40 rows per page, page 1 covers rows 0
    // to 39 and page 2 rows 40 to 79.
    table.RangeStart = P * (CurrentPage - 1);
    table.RangeEnd = P * CurrentPage - 1;
    PagesCount = EvenPagesCount(rows, P);
    UpdatePageButtons();
    table.Draw(ACanvas);
    // The lists die with this function while the table lives on as a member, so its pointers to
    // them must go first.
    table.ColStrings.clear();
}

// --- analyses summary --------------------------------------------------------------------

void TReportView::DrawAnalysesSummaryPage(TTest *T, Canvas &ACanvas)
{
    if (!T)
        return;
    const TPreferences &prefs = Preferences();
    // Null for a test that is not a pumping test; the title, the discharge lines and the
    // storativity rule below depend on it.
    auto *P = dynamic_cast<TPumptest *>(T);
    PrepareTitleBlock(P ? ReportText("Pumping Test Analysis Report") : ReportText("Slug Test - Analyses Report"),
                      QString());
    TAnalysisSumHeader &h = fAnalysisSumHeader;
    h.SetTop(DrawTitleBlock(ACanvas));
    h.SetHeight(180);
    h.SetLeft(FMargin.left);
    h.SetWidth(fPageHeader.Width());
    fAnalysisSumTable.SetWidth(fPageHeader.Width());
    h.LengthStr = ConvTypeToDescription(T->Unit_L());
    h.LengthMapStr = ConvTypeToDescription(T->Unit_LMap());
    const bool hasThickness = !std::isnan(T->Thickness());
    h.Thickness = hasThickness ? FloatToStrF(T->Thickness(), ffFixed, 10, 2) : QString();
    h.Location = FProject ? FProject->Location() : QString();
    // The header is a member and keeps its text between calls. Without this, a slug test drawn
    // after a pumping test would still show that test's discharge.
    h.Discharge.clear();
    h.UserStrTest = T->StrUser();
    SetTestLines(T, h.Testname, h.PumpwellName, h.PerformedBy, h.Date);
    h.UserStrDischarge = P ? P->GetDischargeUserTest() : QString();
    if (P)
        h.Discharge = DischargeLine(T, false);
    DrawPageFrame(ACanvas);
    if (h.Visible())
        h.Draw(ACanvas);

    TAnalysisSumTable &table = fAnalysisSumTable;
    table.SetTop(h.Top() + h.Height());
    table.SetLeft(h.Left());
    table.SetHeight(PageHeight() - FMargin.bottom - table.Top());

    // One printed line: an analysis together with one of its data lists. Both pointers are
    // borrowed from the test.
    struct Row {
        TAnalysis *A;
        TAnalysisDatalist *D;
    };
    std::vector<Row> rows;
    for (int i = 0; T->AnalysisList() && i < T->AnalysisList()->Count(); ++i) {
        TAnalysis *A = T->AnalysisList()->Items(i);
        if (A->TimeDrawdown())
            continue;
        for (int k = 0; k < A->Count(); ++k) {
            rows.push_back({A, A->Items(k)});
            // The distance method yields one result from several wells, so it gets a single row
            // however many data lists it has; its well column then reads "multiple". Another
            // analysis with three data lists gets three rows.
            if (A->LegayMethodID() == lmCooperJacobDistance)
                break;
        }
    }
    int M = static_cast<int>(rows.size());
    // Without rows the page ends after its header, and the page count is still set so that the
    // buttons do not keep that of an earlier report.
    if (M == 0) {
        PagesCount = 1;
        UpdatePageButtons();
        return;
    }
    // The straight-line slug methods and Butler's high-K method give a
    // conductivity, not a transmissivity and storativity: such a row needs
    // the K column even where the test has no thickness, so that its value
    // never stands under "T" or "S".
    const auto givesConductivity = [](const TAnalysis *A) {
        return A->IsStraightLineSlugMethod() || dynamic_cast<const THighK *>(A->Method());
    };
    const bool anyConductivity =
        std::any_of(rows.begin(), rows.end(), [&](const Row &row) { return givesConductivity(row.A); });
    // Three value columns are T, K and S, two are T and S. S is therefore addressed as C - 1
    // throughout, while column 1 is K only when C is 3.
    const int C = (hasThickness && T->Thickness() > 0) || anyConductivity ? 3 : 2;
    TMtx values(M, C);
    std::vector<QStringList> texts;
    table.FirstColNumbers = false;
    table.DateCol = -1;
    const QStringList headings = {QString(),
                                  ReportText("Analysis Name"),
                                  ReportText("Analysis Performed by"),
                                  ReportText("Analysis Date"),
                                  ReportText("Method name"),
                                  ReportText("Well")};
    // Remembers which heading bit each text column came from, so that the row loop fills just the
    // chosen columns in the same order.
    std::vector<int> kinds;
    for (int bit = 0; bit < 6; ++bit)
        if (prefs.AnalysesColumns & (1 << bit)) {
            kinds.push_back(bit);
            texts.push_back(QStringList{headings[bit]});
            if (bit == 0)
                table.FirstColNumbers = true;
            // The index is taken after the push_back. With bits 1 and 3 set, the date is the
            // second text column and DateCol becomes 1.
            if (bit == 3)
                table.DateCol = static_cast<int>(texts.size()) - 1;
        }
    const QString traUnit = Format(QStringLiteral("[%s]"), {ConvTypeToDescription(T->Unit_Tra())});
    // The value columns hold only a caption here, their numbers being in the matrix. The captions
    // must keep the matrix order T, K, S.
    texts.push_back(QStringList{QStringLiteral("T ") + traUnit});
    if (C == 3)
        texts.push_back(QStringList{QStringLiteral("K ") + ToggleUnitSquare(traUnit)});
    texts.push_back(QStringList{QStringLiteral("S")});

    const double NaN = std::numeric_limits<double>::quiet_NaN();
    for (int r = 0; r < M; ++r) {
        TAnalysis *A = rows[r].A;
        TAnalysisDatalist *D = rows[r].D;
        const TWell *well = D->Datalist() ? D->Datalist()->Well() : nullptr;
        for (size_t c = 0; c < kinds.size(); ++c) {
            QString s;
            switch (kinds[c]) {
            case 0: s = QString::number(r + 1); break;
            case 1: s = A->Name(); break;
            case 2: s = A->MadeBy(); break;
            case 3: s = DateToStr(A->Date()); break;
            case 4: s = A->AnalysisMethodName(); break;
            case 5:
                s = A->LegayMethodID() == lmCooperJacobDistance ? ReportText("multiple")
                                                                : (well ? well->Name() : QString());
                break;
            }
            texts[c] << s;
        }
        const auto *params = D->MethodParams();
        // Gives NaN when there are no parameters or too few, so a method with a single parameter
        // simply has no S.
        const auto param = [&](int k) {
            return params && params->Count() > k ? params->Items(k)->Value() : NaN;
        };
        const TMethod *method = A->Method();
        if (givesConductivity(A)) {
            const TConvType kUnit = ConductivityUnitOfTransmissivity(T->Unit_Tra());
            if (dynamic_cast<const THighK *>(method))
                values(r, 1) = A->GetHighKValue();
            else if (params && params->Count() > 0)
                values(r, 1) = params->Items(0)->ValueUnit() != 0 ? ParamValueIn(*params, 0, kUnit) : param(0);
            else
                values(r, 1) = NaN;
            values(r, 0) = NaN;
            // Such a row makes anyConductivity true, so C is 3 here and this is column 2. With two
            // columns it would wipe out the K just stored in column 1.
            values(r, C - 1) = NaN;
            continue;
        }
        values(r, 0) = param(0);
        // Theis recovery never shows S. For other methods the preference hides it only in rows of
        // a pumping well, and not for the Papadopulos and Agarwal skin methods.
        const bool hideS = A->LegayMethodID() == lmTheisRecovery ||
                           (P && prefs.HideStorativity && !dynamic_cast<const TPapadopulos *>(method) &&
                            !dynamic_cast<const TAgarwalSkin *>(method) && P->IsPumpwell(well));
        values(r, C - 1) = hideS ? NaN : param(1);
        if (C == 3)
            values(r, 1) =
                ConductivityFromTransmissivity(T->Unit_Tra(), T->Unit_L(), param(0), T->Thickness());
    }
    // The list rows: caption, one per analysis, and the average row the
    // table adds when asked.
    int listRows = M + 1;
    // An average of one analysis would only repeat it. Five analyses with the average make seven
    // list rows, which can be what pushes the report onto another page.
    if (prefs.AnalysesAverage && M > 1)
        ++listRows;
    // The matrix and the text lists are locals that the table only points to; both links are cut
    // after drawing, before the locals go away.
    table.DataMtx = &values;
    table.ColStrings.clear();
    for (const QStringList &c : texts)
        table.ColStrings << &c;
    const int per = table.Height() / std::max(1, table.GetRowHeight(ACanvas));
    table.RangeStart = per * (CurrentPage - 1);
    table.RangeEnd = CurrentPage * per - 1;
    PagesCount = EvenPagesCount(listRows, per);
    UpdatePageButtons();
    table.Draw(ACanvas);
    table.ColStrings.clear();
    table.DataMtx = nullptr;
}

} // namespace brv
