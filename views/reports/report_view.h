#pragma once
// The report view: composes the printable pages of a project (analysis,
// data lists, corrections, site plan, wells, analyses summary, Lugeon tests)
// on a canvas mapped to page units of 0.1 mm, origin at the paper's top-left
// corner. The preview widget and the printer both call the same renderers;
// only the mapping differs. Multi-page kinds set PagesCount and the states of
// the page buttons, which the widget around the view reads back.
#include "platform/canvas.h"
#include "reports/printer_geometry.h"
#include "reports/report_header.h"
#include "reports/report_table.h"

#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace brv {

class TAnalysis;
class TAnalysisChartRenderer;
class TCmChart;
class TDataCorrection;
class TDatalist;
class TLugeonTest;
class TObject;
class TProject;
class TTest;
class TUserField;
class TWell;

/// Pages of a table of Rows rows when the first page holds First rows and
/// every later page Later rows. At least 1; a later page that holds no row
/// counts as one row so that nothing divides by zero.
int TablePagesCount(int Rows, int First, int Later);
/// Pages of Rows rows at PerPage rows a page, rounded up; at least 1.
int EvenPagesCount(int Rows, int PerPage);

/// The three charts of a Lugeon test.
enum class TLugeonChart { PressureSteps, FlowPressure, LugeonPattern };

/// Zoom modes of the preview.
enum class TReportZoom { Percent, Page, PageWidth };

class TReportView {
public:
    TReportView();
    virtual ~TReportView();
    TReportView(const TReportView &) = delete;
    TReportView &operator=(const TReportView &) = delete;

    // --- what the owner hands over ---------------------------------------
    void SetProject(TProject *AProject);
    TProject *Project() const { return FProject; }
    TPrintInfo &PrintInfo() { return FPrintInfo; }
    /// The analysis chart the analysis page draws on, and the renderer that
    /// puts an analysis's series into it (both owned by the main window).
    void SetAnalysisChart(TCmChart *Chart, TAnalysisChartRenderer *Renderer);
    /// Loads an analysis's chart layout into the analysis chart; without it
    /// the chart is drawn as it stands.
    std::function<void(TAnalysis *)> ShowAnalysis;

    /// The chart of each Lugeon diagram (PressureSteps, FlowPressure,
    /// LugeonPattern); the view owns them.
    TCmChart &LugeonChart(TLugeonChart Kind) { return *FLugeonCharts[static_cast<int>(Kind)]; }

    TRect Margin() const { return FMargin; }
    void SetMargin(const TRect &Value) { FMargin = Value; }
    /// Margins from the report settings.
    void MarginFromSettings();
    /// The title block's logo and company lines from the report settings.
    void HeaderFromSettings();

    int CurrentPage = 1;
    int PagesCount = 1;
    bool PrevPageEnabled = false;
    bool NextPageEnabled = false;
    const TObject *LastItemDisplayed = nullptr;

    // --- zoom and screen mapping -----------------------------------------
    TReportZoom ZoomMode = TReportZoom::Page;
    int Ratio = 100;
    /// Sets the zoom from the text of the zoom box ("75%", "Page",
    /// "Page width"); text that gives no positive whole number keeps the ratio.
    void SetZoomText(const QString &Text);
    /// Maps ACanvas (a screen device of Screen's capabilities) to page units
    /// for a view box of ViewSize pixels scrolled by Scroll, and returns the
    /// size of the whole page in device pixels. One scale serves both axes.
    QSize SetReportMapping(Canvas &ACanvas, const DeviceCaps &Screen, QSize ViewSize, QPoint Scroll);
    /// Maps a printer (or PDF) canvas: the paper at true size, page point
    /// (0, 0) at the paper's corner.
    void SetPrinterMapping(Canvas &ACanvas, const DeviceCaps &Printer, QPoint PrintableOffset);

    // --- pages --------------------------------------------------------------
    int PageWidth() const { return FPrintInfo.PaperSizeHorz(); }
    int PageHeight() const { return FPrintInfo.PaperSizeVert(); }
    virtual void DrawPaperSheet(Canvas &ACanvas);
    virtual void DrawPageFrame(Canvas &ACanvas);
    /// Draws page CurrentPage of AObject with AObject's test active for the
    /// time of the drawing. Returns false when AObject has no page.
    bool DrawPage(const TObject *AObject, Canvas &ACanvas, bool Printing);
    /// Whether AObject is something that prints.
    bool HasPage(const TObject *AObject) const;
    /// Analysis, Lugeon test and site plan: always a single page.
    bool IsOnePageKind(const TObject *AObject) const;

    // --- report user fields on the preview ----------------------------------
    // The user drags a field that stands at a position of its own: the mouse
    // over it selects it (dashed frame), a button pressed on it starts a
    // drag (outline), the release moves it by whole millimetres.
    TUserField *DraggedUserField = nullptr; ///< field under the mouse, null for none
    bool DraggingField = false;
    QPoint DraggingSource;    ///< page point where the drag started
    QRect DraggingSourceRect; ///< page rectangle of the field the last hit test found
    QRect DraggingRect;       ///< page rectangle of the outline while dragging
    /// Repaints a page rectangle of the preview; the preview installs it.
    std::function<void(const QRect &)> OnInvalidateReportRect;
    void InvalidateReportRect(const QRect &R) const;

    /// The user text Field shows on the page last drawn (LastItemDisplayed).
    QString GetUserFieldText(const TUserField *Field) const;
    /// The first selected field, null for none.
    TUserField *GetSelectedUserField() const;
    /// The field under page point P (the last of several), null for none.
    /// Every field under P is marked selected. ACanvas: mapped like the
    /// preview, for the text extents.
    TUserField *HitTestUserFields(Canvas &ACanvas, QPoint P);
    /// Page rectangle of Field on the page last drawn; empty when it is
    /// invisible or at its default position.
    QRect UserFieldRect(Canvas &ACanvas, const TUserField *Field);
    void UnselectUserFields();
    /// The mouse moved to page point P: moves the outline while dragging,
    /// otherwise updates the selection. Returns whether a field is under
    /// the mouse (the move cursor).
    bool UserFieldMouseMove(Canvas &ACanvas, QPoint P);
    /// A button went down at P; returns whether a drag started.
    bool UserFieldMouseDown(QPoint P);
    /// The button came up at P: the dragged field moves by whole
    /// millimetres. Returns the field that was dragged (its position is to
    /// be stored), null when nothing was dragged.
    TUserField *UserFieldMouseUp(QPoint P);
    /// The selection frames of the fields the page of AObject shows.
    void DrawUserFieldSelections(const TObject *AObject, Canvas &ACanvas);
    /// The outline of the dragged field.
    void DrawDraggingOutline(Canvas &ACanvas) const;
    /// Page point of a pixel of the preview's sheet, ACanvas mapped by
    /// SetReportMapping.
    static QPoint ReportDeviceToPage(const Canvas &ACanvas, QPoint Device);
    /// Pixels of the preview's sheet that a page rectangle covers.
    static QRect ReportPageToDevice(const Canvas &ACanvas, const QRect &R);

    virtual void DrawAnalysisPage(TAnalysis *A, Canvas &ACanvas);
    virtual void DrawDatalistPage(TDatalist *List, TTest *Test, bool Printing, Canvas &ACanvas);
    virtual void DrawCorrectionPage(TDataCorrection *C, TTest *Test, bool Printing, Canvas &ACanvas);
    virtual void DrawSitePlanPage(Canvas &ACanvas, bool Printing);
    /// The map size (map units of 0.1 mm) the site-plan page leaves for an
    /// automatic width and height; the map view and the contour grid use it.
    QSize AutoMapSize() const;
    virtual void DrawWellsPage(Canvas &ACanvas, bool Printing);
    virtual void DrawAnalysesSummaryPage(TTest *Test, Canvas &ACanvas);
    virtual void DrawLugeonTestPage(TLugeonTest *T, Canvas &ACanvas);
    virtual void DrawLugeonSummaryPage(TWell *W, Canvas &ACanvas);

    /// Prints every page of AObject: DrawPage for page 1, then NewPage and
    /// the next page while there are more. CurrentPage is kept. NewPage
    /// returns false when the device cannot start a page; printing stops
    /// there with false.
    bool PrintAnyObject(const TObject *AObject, Canvas &ACanvas, const std::function<bool()> &NewPage);

    /// Prints the objects one after the other, each starting on a new page
    /// (the first on the page already open). A page that fails to draw is
    /// left out and the job goes on; returns false when the device cannot
    /// start a page. Pages counts the objects that printed.
    bool PrintObjects(const std::vector<const TObject *> &Objects, Canvas &ACanvas, const std::function<bool()> &NewPage,
                      int *Printed = nullptr);

    // The headers that write user fields.
    std::array<TTextHeader *, 3> textHeaders();
    TPageHeader fPageHeader;
    TDataHeader fDataHeader;
    TDataTable fDataTable;
    TAnalysisHeader fAnalysisHeader;
    TAnalysisSumHeader fAnalysisSumHeader;
    TAnalysisSumTable fAnalysisSumTable;
    TMapHeader fMapHeader;
    TWellsTable fWellsTable;

    /// The wells table's columns as the wells grid shows them: caption first,
    /// one text per well. Column numbers follow the grid (0 row numbers,
    /// 1 name, 4 x, 5 y, ...).
    static QStringList WellColumnTexts(const TProject &P, const TTest *Test, int GridColumn);

protected:
    // Makes the project's test of an object the active one while it lives
    // and gives the project its active test back whatever happens.
    class ActiveTestScope {
    public:
        ActiveTestScope(TProject *P, const TObject *AObject);
        ~ActiveTestScope();
        ActiveTestScope(const ActiveTestScope &) = delete;
        ActiveTestScope &operator=(const ActiveTestScope &) = delete;

    private:
        TProject *m_project;
        TTest *m_remembered;
    };

    // Title block of every page: texts, place, drawn when the settings ask.
    void PrepareTitleBlock(const QString &Title, const QString &Enclosure);
    // Draws the title block when DrawTitleblock is on; returns the top of
    // what follows.
    int DrawTitleBlock(Canvas &ACanvas);
    void DrawTitleBlockWithPage(Canvas &ACanvas);
    void SetTestLines(TTest *T, QString &Testname, QString &PumpwellName, QString &PerformedBy, QString &Date);
    QString DischargeLine(TTest *T, bool TestNumber);
    void UpdatePageButtons();
    void PrepareAnalysisChart(TAnalysis *A, TCmChart &Chart);
    // Scales Kind's chart for T, draws it with its data into Area (page
    // units) and gives the chart its size back; PrintFonts sets the axis
    // fonts to the report font size for the time of the drawing.
    void DrawLugeonChart(TLugeonTest *T, TLugeonChart Kind, Canvas &ACanvas, const QRect &Area, bool PrintFonts);
    // Draws Chart's frame and axes with its top-left corner at (X, Y), then
    // Series, and restores the window origin.
    void PlaceChart(Canvas &ACanvas, TCmChart &Chart, int X, int Y, const std::function<void()> &Series);

    TProject *FProject = nullptr;
    TPrintInfo FPrintInfo;
    TRect FMargin{200, 200, 100, 200};
    TCmChart *FAnalysisChart = nullptr;
    TAnalysisChartRenderer *FRenderer = nullptr;
    std::unique_ptr<TCmChart> FReportChart;
    std::unique_ptr<TCmChart> FLugeonCharts[3];
    const TLugeonTest *FLugeonChartTest = nullptr;
};

} // namespace brv
