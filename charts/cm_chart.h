#pragma once
// The chart component: every diagram on screen, on the clipboard and on
// paper is one of these. It lays out a plot area inside margins (all in
// chart units of 0.1 mm), draws the frame, four axes, the fit line, the
// vertical marker line, shaded time ranges and the legend, and offers its
// owner drawing operations for series, bars, markers and lines in axis
// values. It also carries the mouse gestures (drag and turn the fit line,
// move the marker line, zoom, pan) and the stored layout.
//
// This class only lays out, maps and draws on a Canvas; the widget that
// shows it (TCmChartWindow) owns one, forwards paint and mouse events to it
// and paints the moving overlays. Report pages and renderers use it
// without any widget.
//
// The operations are spread by topic: cm_chart_layout.cpp (layout, mapping
// and drawing), cm_chart_mouse.cpp (mouse gestures and the overlay),
// cm_chart_stream.cpp (the stored layout).
#include "drawing/chart_tools.h"
#include "charts/cm_axis.h"
#include "charts/cm_line.h"
#include "charts/pointer_style.h"
#include "foundation/persist/stream_font.h"
#include "platform/canvas.h"
#include "platform/color.h"

#include <QPoint>
#include <QSize>
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace brv {

class BinaryStream;
class TMtx;

enum TAnchorKind { akLeft, akTop, akRight, akBottom };
enum TChartState { csStandard, csZooming, csPanning };
enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TDataLineStyle { dlNone, dlLine, dlSpline, dlHistogram };
// The cursors a gesture asks for; crRotate is the program's cursor number 1.
enum TChartCursor { crDefault = 0, crRotate = 1, crDrag = -12 };

// A time band in top-axis units.
struct TTimeRange {
    double Starttime = 0;
    double Endtime = 0;
};

// One legend entry: its text and the marker style of its series.
struct TLegendItem {
    QString Text;
    const TPointerStyle *Style = nullptr;
};

// Limits of a stored layout; values beyond them are damage.
constexpr int kMaxChartSize = 100000; // 10 m, margins included (either sign)
constexpr int kMaxLegendCells = 100000;
// Marker half-sizes beyond this (1 m) are drawn at this size.
constexpr int kMaxMarkerSize = 10000;

class TCmChart {
public:
    TCmChart();
    virtual ~TCmChart() = default;
    TCmChart(const TCmChart &) = delete;
    TCmChart &operator=(const TCmChart &) = delete;

    // --- what the widget (or a test) plugs in --------------------------------
    // Fired at each screen paint before the chart draws, its mapping set on
    // the canvas: an owner whose axes depend on how much room their labels
    // take on that canvas sets them here.
    std::function<void(TCmChart &, Canvas &)> BeforeDrawChart;
    // Fired after each screen paint with the canvas the chart was drawn on.
    std::function<void(TCmChart &, Canvas &)> AfterDrawChart;
    // The screen mapping sizes the paint box (vx x vy device pixels).
    std::function<void(int, int)> OnPaintBoxSize;
    // The picture must be drawn again (later, or at once for Repaint).
    std::function<void()> OnInvalidate;
    std::function<void()> OnRepaint;
    // The moving part (dragged line or rubber rectangle) changed.
    std::function<void()> OnOverlayChanged;
    // A line gesture or a zoom rectangle starts: the widget takes a picture
    // of the chart to draw the moving part over.
    std::function<void()> OnGestureStart;
    std::function<void(TChartCursor)> OnCursor;

    // Device capabilities of the screen, used by every mouse mapping.
    void SetScreenCaps(const DeviceCaps &caps) { FScreenCaps = caps; }
    const DeviceCaps &ScreenCaps() const { return FScreenCaps; }
    // Scroll position of the paint box in device pixels.
    void SetScrollPos(int x, int y) { FScrollPos = QPoint(x, y); }

    // --- properties -----------------------------------------------------------
    int ChartWidth() const { return FChartWidth; }
    void SetChartWidth(int v) { FChartWidth = v; }
    int ChartHeight() const { return FChartHeight; }
    void SetChartHeight(int v) { FChartHeight = v; }
    bool ChartWidthAuto() const { return FChartWidthAuto; }
    void SetChartWidthAuto(bool v) { FChartWidthAuto = v; }
    bool ChartHeightAuto() const { return FChartHeightAuto; }
    void SetChartHeightAuto(bool v) { FChartHeightAuto = v; }
    int Zoom() const { return FZoom; }
    void SetZoom(int v) { FZoom = v; }
    int MarginLeft() const { return FMarginLeft; }
    void SetMarginLeft(int v) { FMarginLeft = v; }
    int MarginTop() const { return FMarginTop; }
    void SetMarginTop(int v) { FMarginTop = v; }
    int MarginRight() const { return FMarginRight; }
    void SetMarginRight(int v) { FMarginRight = v; }
    int MarginBottom() const { return FMarginBottom; }
    void SetMarginBottom(int v) { FMarginBottom = v; }
    TColor ChartColor() const { return FChartColor; }
    void SetChartColor(TColor v) { FChartColor = v; }
    // Markers whose centre lies on the plot are drawn whole, over the frame
    // where they touch it, and the others not at all (charts whose axes end
    // at the data, so that the first and last points sit on the frame);
    // otherwise markers are clipped at the frame like the lines. Not stored.
    bool WholeMarkersAtEdge() const { return FWholeMarkersAtEdge; }
    void SetWholeMarkersAtEdge(bool v) { FWholeMarkersAtEdge = v; }
    TColor MarkingColor() const { return FMarkingColor; }
    void SetMarkingColor(TColor v) { FMarkingColor = v; }
    bool DrawTimeMarkings() const { return FDrawTimeMarkings; }
    void SetDrawTimeMarkings(bool v) { FDrawTimeMarkings = v; }
    bool LegendVisible() const { return FLegendVisible; }
    void SetLegendVisible(bool v) { FLegendVisible = v; }
    TStreamFont &LegendFont() { return FLegendFont; }
    const TStreamFont &LegendFont() const { return FLegendFont; }
    int LegendCols() const { return FLegendCols; }
    void SetLegendCols(int v)
    {
        if (v > 0)
            FLegendCols = v;
    }
    int LegendRows() const { return FLegendRows; }
    void SetLegendRows(int v)
    {
        if (v > 0)
            FLegendRows = v;
    }
    TAnchorKind LegendPosition() const { return FLegendPosition; }
    void SetLegendPosition(TAnchorKind v) { FLegendPosition = v; }
    bool QDiagram() const { return FQDiagram; }
    void SetQDiagram(bool v);
    // The stored ratio with QDiagram on, 1 otherwise.
    double SplitRatio() const { return GetSplitRatio(); }
    virtual void SetSplitRatio(double v);
    TMouseButton DragButton() const { return FDragButton; }
    void SetDragButton(TMouseButton v) { FDragButton = v; }
    TMouseButton RotateButton() const { return FRotateButton; }
    void SetRotateButton(TMouseButton v) { FRotateButton = v; }
    // How near (0.1 mm) a press must be to a line to grab it.
    int MouseThreshold() const { return FMouseThreshold; }
    void SetMouseThreshold(int v) { FMouseThreshold = v; }
    TMouseButton ZoomButton() const { return FZoomButton; }
    void SetZoomButton(TMouseButton v) { FZoomButton = v; }
    TMouseButton PanButton() const { return FPanButton; }
    void SetPanButton(TMouseButton v) { FPanButton = v; }
    TChartState State() const { return FState; }
    // Entering csZooming remembers the ranges a reversed rectangle restores.
    void SetState(TChartState v);

    TCmHorzAxis *TopAxis() { return &FTopAxis; }
    TCmVertAxis *LeftAxis() { return &FLeftAxis; }
    TCmHorzAxis *BottomAxis() { return &FBottomAxis; }
    TCmVertAxis *QAxis() { return &FQAxis; }
    TCmLine *FitLine() { return &FFitLine; }
    TVerticalLine *VertLine() { return &FVertLine; }

    std::vector<TTimeRange> TimeRanges;

    // --- layout and mapping ----------------------------------------------------
    virtual double GetSplitRatio() const;
    virtual void GetPlotRect(const TCmVertAxis *YAxis, TPoint &TopLeft, TPoint &BottomRight) const;
    virtual void MapModeScreen(Canvas &ACanvas);
    virtual void MapModePrint(Canvas &ACanvas) const;
    virtual void MapModeMM10(Canvas &ACanvas) const;
    virtual TPoint GetScreenPoint(double ax, double ay, const TCmHorzAxis &XAxis, const TCmVertAxis &YAxis) const;
    virtual TPoint GetScreenPoint(double ax, double ay, const TCmHorzAxis &XAxis, const TCmVertAxis &YAxis,
                                  bool &Valid) const;
    virtual TPoint MapMousePos(int x, int y) const;
    virtual bool MapChartToReal(int x, int y, const TCmHorzAxis &XAxis, const TCmVertAxis &YAxis,
                                TDblPoint &RealPos) const;
    virtual bool MapMousePosReal(int x, int y, const TCmHorzAxis &XAxis, const TCmVertAxis &YAxis,
                                 TDblPoint &RealPos) const;
    // Takes the control's size (less 9 pixels each way) as the chart size
    // where the size is automatic.
    virtual void AutoSize(int controlWidth, int controlHeight);

    // --- drawing -------------------------------------------------------------
    virtual void Draw(Canvas &ACanvas);
    virtual void Print(Canvas &ACanvas) { Draw(ACanvas); }
    // Screen mapping, BeforeDrawChart, Draw, then AfterDrawChart. With
    // withoutOverlayLine the line that a gesture is moving is left out (the
    // widget draws it on top).
    virtual void PaintBoxPaint(Canvas &ACanvas, bool withoutOverlayLine = false);
    virtual void DrawData(Canvas &ACanvas, const TMtx *Mtx, int XCol, int YCol, int StartRow, int EndRow,
                          const TCmHorzAxis &XAxis, const TCmVertAxis &YAxis, bool DrawPoints,
                          TDataLineStyle LineStyle, int LineWidth, TMarkerShape Shape, int MarkerSize,
                          TColor MarkerColor, TColor LineColor, bool FillHistogramm, TColor FillColor,
                          bool LineOrigin);
    virtual void DrawData(Canvas &ACanvas, const std::vector<TDblPoint> &Points, const TCmHorzAxis &XAxis,
                          const TCmVertAxis &YAxis, bool DrawPoints, TDataLineStyle LineStyle, int LineWidth,
                          TMarkerShape Shape, int MarkerSize, TColor MarkerColor, TColor LineColor, bool Arrows,
                          int ArrowSize);
    // The series on the paint box, in the screen mapping. Qt paints only in
    // paint events, so this draws on the canvas of the paint in progress
    // (from AfterDrawChart) and does nothing outside one.
    virtual void DrawData(const std::vector<TDblPoint> &Points, const TCmHorzAxis &XAxis, const TCmVertAxis &YAxis,
                          bool DrawPoints, TDataLineStyle LineStyle, int LineWidth, TMarkerShape Shape,
                          int MarkerSize, TColor MarkerColor, TColor LineColor);
    virtual void DrawDataVert(Canvas &ACanvas, const TMtx *MTX, int XCol, int YCol, int StartRow, int EndRow,
                              const TCmHorzAxis &XAxis, const TCmVertAxis &YAxis, bool DrawPoints,
                              TDataLineStyle LineStyle, int LineWidth, TMarkerShape Shape, int MarkerSize,
                              TColor MarkerColor, TColor LineColor, bool Fill, TColor FillColor);
    virtual void DrawBarData(Canvas &ACanvas, const std::vector<double> &Values, const TCmHorzAxis &XAxis,
                             int PenWidth, TColor FillColor);
    virtual void DrawMarker(Canvas &ACanvas, int x, int y, int MarkerSize, TColor MarkerColor,
                            TMarkerShape MarkerShape) const;
    virtual void DrawLegend(Canvas &ACanvas, const std::vector<TLegendItem> &Items, bool WithLines,
                            int ALinewidth);
    virtual void DrawLine(Canvas &ACanvas, const TCmLine *ALine);
    virtual void DrawLine(Canvas &ACanvas, double x1, double y1, double x2, double y2, const TCmHorzAxis &XAxis,
                          const TCmVertAxis &YAxis, PenStyle LineStyle, int LineWidth, TColor LineColor);
    virtual void DrawStraightLine(Canvas &ACanvas, double a, double b, const TCmHorzAxis &XAxis,
                                  const TCmVertAxis &YAxis, TColor LineColor, int LineWidth);
    virtual void DrawVerticalLine(Canvas &ACanvas, double xvalue, const TCmHorzAxis &XAxis,
                                  const TCmVertAxis &YAxis, TColor LineColor, int LineWidth, PenStyle LineStyle);

    // --- mouse (paint-box coordinates) -------------------------------------------
    virtual bool HitTestLine(int X, int Y, const TCmLine *ALine) const;
    virtual void SetAxisRanges(const std::vector<TDblPoint> &Points, const std::vector<TCmAxis *> &Axes);
    virtual void ChartMouseDown(TMouseButton Button, int Shift, int X, int Y);
    virtual void ChartMouseMove(int Shift, int X, int Y);
    virtual void ChartMouseUp(TMouseButton Button, int Shift, int X, int Y);
    // Whether a gesture has a moving part to draw, and drawing it on a
    // canvas that shows the picture taken at its start.
    bool OverlayActive() const;
    void DrawOverlay(Canvas &ACanvas);

    // --- layout stream -----------------------------------------------------------
    virtual void WriteToStream(BinaryStream &S) const;
    // Both refuse a damaged layout with StreamError and then leave the chart
    // as it was.
    virtual void LoadFromStream(BinaryStream &S);
    virtual void LoadLegacy(BinaryStream &S);

    // Gesture state (mouse gestures read and write these).
    TPoint StartPoint;
    bool Panning = false;
    bool Zooming = false;
    std::array<TDblPoint, 4> Original{};
    TDblPoint PanOrigin, ZoomOrigin, ZoomDest, PanOriginBottom, ZoomOriginBottom, ZoomDestBottom;
    TPoint PtZoomOrigin, PtZoomDest;

private:
    int plotWidth() const { return FChartWidth - FMarginLeft - FMarginRight; }
    int plotHeight() const { return FChartHeight - FMarginTop - FMarginBottom; }
    int splitOffset() const;
    // The screen mapping without telling the widget; returns the viewport extent.
    QSize screenMapping(Canvas &ACanvas) const;
    void clipToPlot(Canvas &ACanvas, const TCmVertAxis *YAxis) const;
    // Before the markers of a series: lifts the clip when markers at the
    // edge are drawn whole; whether the marker at P is drawn.
    void beginMarkers(Canvas &ACanvas) const;
    bool markerDrawn(const TPoint &P, const TCmVertAxis &YAxis) const;
    void lineEnds(const TCmLine &ALine, TPoint &P1, TPoint &P2) const;
    void segment(Canvas &ACanvas, TPoint P1, TPoint P2, PenStyle style, int width, TColor color) const;
    void drawFrame(Canvas &ACanvas) const;
    void load(BinaryStream &S, bool legacy);
    void cursor(TChartCursor c) const
    {
        if (OnCursor)
            OnCursor(c);
    }
    static void notify(const std::function<void()> &f)
    {
        if (f)
            f();
    }

    DeviceCaps FScreenCaps;
    Canvas *FPaintCanvas = nullptr; // during PaintBoxPaint only
    QPoint FScrollPos{0, 0};
    int FChartWidth = 1000;
    int FChartHeight = 1000;
    int FZoom = 100;
    TCmHorzAxis FTopAxis;
    int FMarginTop = 100;
    int FMarginLeft = 100;
    int FMarginRight = 100;
    int FMarginBottom = 100;
    TCmVertAxis FLeftAxis;
    TColor FChartColor = clWhite;
    TCmHorzAxis FBottomAxis;
    bool FChartWidthAuto = false;
    bool FChartHeightAuto = false;
    bool FLegendVisible = false;
    int FLegendRows = 10;
    int FLegendCols = 4;
    TStreamFont FLegendFont;
    TAnchorKind FLegendPosition = akBottom;
    bool FQDiagram = false;
    TCmVertAxis FQAxis;
    double FSplitRatio = 0.7;
    TCmLine FFitLine;
    TMouseButton FDragButton = mbLeft;
    TMouseButton FRotateButton = mbMiddle;
    int FMouseThreshold = 15;
    TColor FMarkingColor = clMoneyGreen;
    bool FDrawTimeMarkings = false;
    bool FWholeMarkersAtEdge = false;
    TVerticalLine FVertLine;
    TChartState FState = csStandard;
    TMouseButton FZoomButton = mbLeft;
    TMouseButton FPanButton = mbLeft;
};

} // namespace brv
