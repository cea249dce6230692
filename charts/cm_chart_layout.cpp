/*
 * Turns axis values into chart units and chart units into device pixels, and paints the frame,
 * axes, series, bars, lines and legend through that chain. Drawing needs a mapping mode set on the
 * canvas first; PaintBoxPaint does this for the screen and then calls Draw. Series and line
 * methods place their values with GetScreenPoint, clip to the plot and lift the clip at the end.
 * Mouse positions run the chain backwards, from pixels to chart units to axis values. The split
 * ratio decides which part of the plot belongs to the left axis and which to the Q axis, in
 * drawing and in mouse mapping alike.
 */
#include "charts/cm_chart.h"

#include "foundation/persist/stream_helpers.h"
#include "platform/binary_stream.h"
#include "platform/matrix.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace brv {

namespace {

// Positions are linear in this space, so a logarithmic axis from 1 to 100 spans 0 to 2 and the
// value 10 falls in the middle. The value must be above zero on a logarithmic axis; GetScreenPoint
// reports others through Valid.
double toSpace(double v, const TCmAxis &axis) { return axis.Log() ? std::log10(v) : v; }
double fromSpace(double v, const TCmAxis &axis) { return axis.Log() ? std::pow(10.0, v) : v; }

// Multiply-divide with a 64-bit intermediate, rounded half away from zero.
int mulDiv64(std::int64_t a, std::int64_t b, std::int64_t c)
{
    // A zero divisor gives 0 instead of a crash. It occurs when a viewport extent is zero, for
    // example with a chart width or zoom of 0.
    if (c == 0)
        return 0;
    // Signs are taken off first because integer division truncates toward zero. For 5 * 1 / 2 the
    // quotient is (10 + 2) / 4 = 3, and for -5 it becomes -3. The clamp keeps the result inside an
    // int before the cast.
    const std::int64_t p = a * b;
    const std::int64_t ap = p < 0 ? -p : p;
    const std::int64_t ac = c < 0 ? -c : c;
    std::int64_t q = (2 * ap + ac) / (2 * ac);
    if ((p < 0) != (c < 0))
        q = -q;
    return static_cast<int>(std::clamp<std::int64_t>(q, -(1LL << 30), 1LL << 30));
}

// The rows a matrix series visits; a range outside the matrix is a caller's
// mistake and stops before anything is drawn.
void checkSeries(const TMtx &m, int XCol, int YCol, int StartRow, int EndRow)
{
    // EndRow is inclusive, so a matrix of 10 rows allows at most 9. Testing only the lower bound
    // of StartRow and the upper bound of EndRow is enough because callers have already returned
    // when StartRow is greater than EndRow.
    if (XCol < 0 || YCol < 0 || XCol >= m.Cols() || YCol >= m.Cols() || StartRow < 0 || EndRow >= m.Rows())
        throw std::out_of_range("DrawData: columns or rows outside the matrix");
}

// Marker sizes come from the user's settings; keep x +- size far from
// overflowing.
int boundedMarkerSize(int s) { return std::clamp(s, -kMaxMarkerSize, kMaxMarkerSize); }

} // namespace

// The fit line and the marker line keep pointers to this object's own axes, so a copied chart
// would have lines tied to the axes of the first one.
TCmChart::TCmChart()
{
    // Mouse mapping and AutoSize divide by these capabilities, so they hold usable values even
    // before the owner calls SetScreenCaps.
    FScreenCaps = DeviceCaps::forResolution(1920, 1080, 96, 96);
    FTopAxis.SetVisible(true);
    FTopAxis.SetShowLabels(true);
    FTopAxis.SetLabelPos(lpUp);
    FLeftAxis.SetVisible(true);
    FLeftAxis.SetShowLabels(true);
    FLeftAxis.SetLeftside(true);
    FBottomAxis.SetVisible(true);
    FBottomAxis.SetShowLabels(true);
    FBottomAxis.SetLabelPos(lpdown);
    FQAxis.SetShowLabels(true);
    // An inverted axis has its minimum at the top, so Q values grow downwards from the split line.
    FQAxis.SetInvert(true);
    FQAxis.SetLeftside(false);
    FLegendFont.SetFontName(QStringLiteral("Verdana"));
    FLegendFont.SetSize(9);
    FLegendFont.SetBold(false);
    FFitLine.SetXAxis(&FTopAxis);
    FFitLine.SetYAxis(&FLeftAxis);
    FVertLine.SetXAxis(&FTopAxis);
    FVertLine.SetYAxis(&FLeftAxis);
    SetQDiagram(false);
}

// The flag and the visibility of the Q axis must change together: GetPlotRect shortens the upper
// plot by the visibility, while GetScreenPoint does so by the flag. If they differed, clipping and
// mapping would use different rectangles.
void TCmChart::SetQDiagram(bool v)
{
    FQDiagram = v;
    FQAxis.SetVisible(v);
}

// A value outside 0 to 1, NaN included, is ignored and the previous ratio stays. The ratio is kept
// while QDiagram is off and takes effect when it is turned on.
void TCmChart::SetSplitRatio(double v)
{
    if (v >= 0 && v <= 1)
        FSplitRatio = v;
}

double TCmChart::GetSplitRatio() const { return FQDiagram ? FSplitRatio : 1.0; }

// Distance from the top of the plot to the split line. With a height of 1000, margins of 100 and a
// ratio of 0.7 it is 0.7 * 800 = 560, so the left axis covers 100 to 660 and the Q axis 660 to
// 900. Without a Q diagram it is the full plot height.
int TCmChart::splitOffset() const { return RoundUnits(GetSplitRatio() * plotHeight()); }

void TCmChart::SetState(TChartState v)
{
    FState = v;
    // Indices 0 and 1 hold the lower and upper ends of the top axis, 2 and 3 those of the bottom
    // axis, each paired with the left axis. Setting csZooming again overwrites them with the
    // current ranges, so ranges already zoomed would become the ones restored.
    if (v == csZooming) {
        Original[0] = {FTopAxis.Min(), FLeftAxis.Min()};
        Original[1] = {FTopAxis.Max(), FLeftAxis.Max()};
        Original[2] = {FBottomAxis.Min(), FLeftAxis.Min()};
        Original[3] = {FBottomAxis.Max(), FLeftAxis.Max()};
    }
}

// --- layout and mapping --------------------------------------------------------

void TCmChart::GetPlotRect(const TCmVertAxis *YAxis, TPoint &TopLeft, TPoint &BottomRight) const
{
    const int split = splitOffset();
    const TPoint plotBottomRight(FChartWidth - FMarginRight, FChartHeight - FMarginBottom);
    // The Q axis is recognised by its address, not by its settings. A copy of it passed in would
    // be given the upper rectangle.
    if (YAxis == &FQAxis) {
        TopLeft = TPoint(FMarginLeft, FMarginTop + split);
        BottomRight = plotBottomRight;
        return;
    }
    TopLeft = TPoint(FMarginLeft, FMarginTop);
    BottomRight = FQAxis.Visible() ? TPoint(FChartWidth - FMarginRight, FMarginTop + split) : plotBottomRight;
}

// Sets extents and origin without calling OnPaintBoxSize, so that MapMousePos can use the same
// mapping without resizing the widget.
QSize TCmChart::screenMapping(Canvas &ACanvas) const
{
    const DeviceCaps &caps = ACanvas.caps();
    ACanvas.setWindowExt(FChartWidth, FChartHeight);
    // Sizes are in 0.1 mm, horzSize in mm and zoom in percent, hence the divisor 10 * 100 = 1000.
    // A chart of 1000 units on a screen 480 mm and 1920 pixels wide gives 1000 * 1920 * 100 /
    // 480000 = 400 pixels at zoom 100.
    const int vx = mulDiv64(std::int64_t(FChartWidth) * caps.horzRes, FZoom, std::int64_t(caps.horzSize) * 1000);
    const int vy = mulDiv64(std::int64_t(FChartHeight) * caps.vertRes, FZoom, std::int64_t(caps.vertSize) * 1000);
    ACanvas.setViewportExt(vx, vy);
    // The scroll position is in pixels and the origin in chart units, so it is scaled by the
    // inverse ratio: with 1000 units on 400 pixels, a scroll of 40 pixels moves the origin by 100
    // units. This has to follow the computation of vx and vy.
    ACanvas.setWindowOrg(mulDiv64(FScrollPos.x(), FChartWidth, vx), mulDiv64(FScrollPos.y(), FChartHeight, vy));
    return QSize(vx, vy);
}

void TCmChart::MapModeScreen(Canvas &ACanvas)
{
    const QSize v = screenMapping(ACanvas);
    if (OnPaintBoxSize)
        OnPaintBoxSize(v.width(), v.height());
}

// Paper output keeps the physical size of the chart and ignores zoom and scroll position. The
// integer division by 10 uses whole millimetres, so a width of 1005 units is printed 100 mm wide,
// with the window extent still at 1005. A device that reports no size is treated as 1 mm to avoid
// dividing by zero.
void TCmChart::MapModePrint(Canvas &ACanvas) const
{
    const DeviceCaps &caps = ACanvas.caps();
    ACanvas.setWindowExt(FChartWidth, FChartHeight);
    const double hs = caps.horzSize > 0 ? caps.horzSize : 1;
    const double vs = caps.vertSize > 0 ? caps.vertSize : 1;
    ACanvas.setViewportExt(static_cast<int>(std::trunc(caps.horzRes * double(FChartWidth / 10) / hs)),
                           static_cast<int>(std::trunc(caps.vertRes * double(FChartHeight / 10) / vs)));
    ACanvas.setWindowOrg(0, 0);
}

// One logical unit becomes 0.1 mm on the device whatever the chart's size or zoom, since the
// extents come from the device alone. The window origin is left as it was.
void TCmChart::MapModeMM10(Canvas &ACanvas) const
{
    const DeviceCaps &caps = ACanvas.caps();
    ACanvas.setWindowExt(caps.horzSize * 10, caps.vertSize * 10);
    ACanvas.setViewportExt(caps.horzRes, caps.vertRes);
}

TPoint TCmChart::GetScreenPoint(double ax, double ay, const TCmHorzAxis &XAxis, const TCmVertAxis &YAxis) const
{
    bool valid = true;
    return GetScreenPoint(ax, ay, XAxis, YAxis, valid);
}

// A point is computed even when Valid comes back false, so a caller that can meet missing or
// non-positive values must test Valid before using the result. The shorter overload drops that
// answer.
TPoint TCmChart::GetScreenPoint(double ax, double ay, const TCmHorzAxis &XAxis, const TCmVertAxis &YAxis,
                                bool &Valid) const
{
    // A value not entered (NaN) has no place on the chart; it would
    // otherwise land on the plot's edge.
    Valid = !std::isnan(ax) && !std::isnan(ay) && !(XAxis.Log() && !(ax > 0)) && !(YAxis.Log() && !(ay > 0));
    const int split = splitOffset();
    TRect r{FMarginLeft, FMarginTop, FChartWidth - FMarginRight, FChartHeight - FMarginBottom};
    // The Q axis maps into the part below the split and other vertical axes into the part above
    // it, in agreement with GetPlotRect.
    if (FQDiagram) {
        if (&YAxis == &FQAxis)
            r.top = FMarginTop + split;
        else
            r.bottom = FMarginTop + split;
    }
    TPoint p;
    ChartToScreen(r, p, toSpace(ay, YAxis), toSpace(ax, XAxis), toSpace(YAxis.Max(), YAxis),
                  toSpace(XAxis.Max(), XAxis), toSpace(YAxis.Min(), YAxis), toSpace(XAxis.Min(), XAxis));
    // Mirrors the point inside its own rectangle: between top 660 and bottom 900, a y of 700
    // becomes 860. MapChartToReal undoes this on the axis side.
    if (YAxis.Invert())
        p.setY(r.top + r.bottom - p.y());
    return p;
}

// No canvas exists during a mouse event, so a temporary MappingCanvas with the screen's
// capabilities gets the same mapping that painting uses. Hit tests therefore follow zoom and chart
// size without extra code.
TPoint TCmChart::MapMousePos(int x, int y) const
{
    MappingCanvas screen;
    screen.setCaps(FScreenCaps);
    screenMapping(screen);
    const TPoint lp = screen.dpToLp(TPoint(x - FScrollPos.x(), y - FScrollPos.y()));
    return lp - screen.windowOrg();
}

// RealPos is filled in even when the point lies outside the plot; the return value tells the two
// cases apart.
bool TCmChart::MapChartToReal(int x, int y, const TCmHorzAxis &XAxis, const TCmVertAxis &YAxis,
                              TDblPoint &RealPos) const
{
    TPoint tl, br;
    GetPlotRect(&YAxis, tl, br);
    const TRect r{tl.x(), tl.y(), br.x(), br.y()};
    double rx = 0, ry = 0;
    const double ymin = toSpace(YAxis.Min(), YAxis);
    const double ymax = toSpace(YAxis.Max(), YAxis);
    const bool inside = ScreenToChart(r, TPoint(x, y), rx, ry, ymax, toSpace(XAxis.Max(), XAxis), ymin,
                                      toSpace(XAxis.Min(), XAxis));
    // The mirroring must come before fromSpace because it is linear only in axis space. On an
    // inverted logarithmic axis from 1 to 100, 0.5 becomes 2 - 0.5 = 1.5, which is a value of
    // about 31.6.
    if (YAxis.Invert())
        ry = ymax - (ry - ymin);
    RealPos.x = fromSpace(rx, XAxis);
    RealPos.y = fromSpace(ry, YAxis);
    return inside;
}

bool TCmChart::MapMousePosReal(int x, int y, const TCmHorzAxis &XAxis, const TCmVertAxis &YAxis,
                               TDblPoint &RealPos) const
{
    const TPoint p = MapMousePos(x, y);
    return MapChartToReal(p.x(), p.y(), XAxis, YAxis, RealPos);
}

void TCmChart::AutoSize(int controlWidth, int controlHeight)
{
    // Chart units per pixel follow from the screen and the zoom alone. The
    // screen mapping's own ratio is built from the current size, so after
    // a pane collapsed to a few units its rounding would shrink every later
    // size.
    const DeviceCaps &caps = FScreenCaps;
    // Inverse of the formula in screenMapping. On a screen 480 mm and 1920 pixels wide at zoom
    // 100, a control of 409 pixels gives 400 * 480000 / 192000 = 1000 units. A zoom of zero or
    // less leaves the size unchanged, and a control narrower than 9 pixels gives a negative size.
    const std::int64_t perX = std::int64_t(caps.horzRes) * FZoom, perY = std::int64_t(caps.vertRes) * FZoom;
    if (FChartWidthAuto && perX > 0)
        FChartWidth = mulDiv64(controlWidth - 9, std::int64_t(caps.horzSize) * 1000, perX);
    if (FChartHeightAuto && perY > 0)
        FChartHeight = mulDiv64(controlHeight - 9, std::int64_t(caps.vertSize) * 1000, perY);
}

// --- drawing -------------------------------------------------------------------

void TCmChart::clipToPlot(Canvas &ACanvas, const TCmVertAxis *YAxis) const
{
    TPoint tl, br;
    if (YAxis) {
        GetPlotRect(YAxis, tl, br);
    } else {
        tl = TPoint(FMarginLeft, FMarginTop);
        br = TPoint(FChartWidth - FMarginRight, FChartHeight - FMarginBottom);
    }
    ACanvas.setClipRect(tl.x(), tl.y(), br.x(), br.y());
}

void TCmChart::beginMarkers(Canvas &ACanvas) const
{
    if (FWholeMarkersAtEdge)
        ACanvas.clearClip();
}

bool TCmChart::markerDrawn(const TPoint &P, const TCmVertAxis &YAxis) const
{
    if (!FWholeMarkersAtEdge)
        return true;
    // The min and max are needed because margins larger than the chart turn the rectangle around,
    // with its left edge beyond its right one.
    TPoint tl, br;
    GetPlotRect(&YAxis, tl, br);
    // One unit of slack: a point on an axis end may be rounded just past it.
    return P.x() >= std::min(tl.x(), br.x()) - 1 && P.x() <= std::max(tl.x(), br.x()) + 1 &&
           P.y() >= std::min(tl.y(), br.y()) - 1 && P.y() <= std::max(tl.y(), br.y()) + 1;
}

// Uses the canvas's current brush, so callers set it to Clear first; a solid brush would paint
// over what is already in the plot.
void TCmChart::drawFrame(Canvas &ACanvas) const
{
    const int l = FMarginLeft, t = FMarginTop, r = FChartWidth - FMarginRight, b = FChartHeight - FMarginBottom;
    ACanvas.polygon({TPoint(l, t), TPoint(r, t), TPoint(r, b), TPoint(l, b)});
}

void TCmChart::Draw(Canvas &ACanvas)
{
    const int W = plotWidth();
    const int H = plotHeight();
    const int split = splitOffset();
    ACanvas.brush() = CanvasBrush{FChartColor, BrushStyle::Solid};
    ACanvas.pen().width = 1;
    ACanvas.pen().color = FChartColor;
    ACanvas.pen().style = PenStyle::Solid;
    // The background goes first because it fills the plot. The pen has the chart colour here so
    // that no outline shows until the frame is drawn.
    ACanvas.rectangle(FMarginLeft, FMarginTop, FChartWidth - FMarginRight, FChartHeight - FMarginBottom);

    if (FDrawTimeMarkings && !TimeRanges.empty()) {
        ACanvas.brush().color = FMarkingColor;
        ACanvas.pen().color = FMarkingColor;
        for (const TTimeRange &range : TimeRanges) {
            // Each band is cut to the top axis range. On an axis from 0 to 100, a band from 120 to
            // 150 becomes 120 to 100, its ends are reversed, and the test below drops it. The left
            // axis supplies the height, so bands stop at the split line in a Q diagram.
            const TPoint a = GetScreenPoint(std::max(range.Starttime, FTopAxis.Min()), FLeftAxis.Min(), FTopAxis,
                                            FLeftAxis);
            const TPoint b = GetScreenPoint(std::min(range.Endtime, FTopAxis.Max()), FLeftAxis.Max(), FTopAxis,
                                            FLeftAxis);
            if (a.x() < b.x())
                ACanvas.rectangle(a.x(), a.y(), b.x(), b.y());
        }
    }

    ACanvas.pen().color = clBlack;
    ACanvas.brush().style = BrushStyle::Clear;
    drawFrame(ACanvas);

    FTopAxis.Draw(ACanvas, FMarginLeft, FMarginTop, W, H, true);
    if (!FQDiagram) {
        FLeftAxis.Draw(ACanvas, FMarginLeft, FMarginTop, H, W, true);
    } else {
        FLeftAxis.Draw(ACanvas, FMarginLeft, FMarginTop, split, W, true);
        const int width = ACanvas.pen().width;
        ACanvas.pen().width = 4;
        ACanvas.line(FMarginLeft, FMarginTop + split, FChartWidth - FMarginRight, FMarginTop + split);
        ACanvas.pen().width = width;
        // The fonts are copied at every draw, so the Q axis follows the left axis and a font set
        // on it directly does not last.
        FQAxis.SetFont(FLeftAxis.Font());
        FQAxis.SetCaptionFont(FLeftAxis.CaptionFont());
        FQAxis.Draw(ACanvas, FChartWidth - FMarginRight, FMarginTop + split, H - split, W, true);
    }
    FBottomAxis.Draw(ACanvas, FMarginLeft, FChartHeight - FMarginBottom, W, H, true);

    DrawLine(ACanvas, &FFitLine);
    DrawLine(ACanvas, &FVertLine);

    ACanvas.pen().width = 1;
    ACanvas.pen().color = clBlack;
    ACanvas.pen().style = PenStyle::Solid;
    ACanvas.brush().style = BrushStyle::Clear;
    // The frame is drawn a second time because axes and lines have since been painted over it. The
    // pen and brush are reset beforehand since the lines leave their own colour behind.
    drawFrame(ACanvas);
}

void TCmChart::PaintBoxPaint(Canvas &ACanvas, bool withoutOverlayLine)
{
    // The mapping has to be in place before BeforeDrawChart, where an owner may measure label text
    // on this canvas.
    MapModeScreen(ACanvas);
    if (BeforeDrawChart)
        BeforeDrawChart(*this, ACanvas);
    // The line a gesture moves is drawn by the widget over a picture of the rest.
    TCmLine *hidden = nullptr;
    if (withoutOverlayLine) {
        if (FFitLine.Dragging() || FFitLine.Rotating())
            hidden = &FFitLine;
        else if (FVertLine.Dragging())
            hidden = &FVertLine;
    }
    // The visibility is saved rather than assumed, so a line that was already invisible stays so
    // after the paint.
    const bool wasVisible = hidden && hidden->Visible();
    if (hidden)
        hidden->SetVisible(false);
    Draw(ACanvas);
    if (hidden)
        hidden->SetVisible(wasVisible);
    if (AfterDrawChart) {
        // Only valid while the callback runs: it lets the DrawData overload without a canvas find
        // the one being painted. It is cleared on an exception too, or a later call would draw on
        // a canvas that may no longer exist.
        FPaintCanvas = &ACanvas;
        try {
            AfterDrawChart(*this, ACanvas);
        } catch (...) {
            FPaintCanvas = nullptr;
            throw;
        }
        FPaintCanvas = nullptr;
    }
}

void TCmChart::DrawData(const std::vector<TDblPoint> &Points, const TCmHorzAxis &XAxis, const TCmVertAxis &YAxis,
                        bool DrawPoints, TDataLineStyle LineStyle, int LineWidth, TMarkerShape Shape, int MarkerSize,
                        TColor MarkerColor, TColor LineColor)
{
    if (!FPaintCanvas)
        return;
    // The mapping is set again in case the callback changed it, which also reports the paint box
    // size once more. Arrows are off in the call below, so its arrow size of 20 has no effect.
    MapModeScreen(*FPaintCanvas);
    DrawData(*FPaintCanvas, Points, XAxis, YAxis, DrawPoints, LineStyle, LineWidth, Shape, MarkerSize, MarkerColor,
             LineColor, false, 20);
}

// The size s is half the marker's extent, and 0 draws nothing. Pen and brush are overwritten and
// not restored, so the series methods draw their lines before their markers. The pen's mode is
// carried over, which keeps the caller's way of combining pixels.
void TCmChart::DrawMarker(Canvas &ACanvas, int x, int y, int s, TColor MarkerColor, TMarkerShape MarkerShape) const
{
    if (s == 0)
        return;
    s = boundedMarkerSize(s);
    ACanvas.brush() = CanvasBrush{MarkerColor, BrushStyle::Solid};
    ACanvas.pen() = CanvasPen{clBlack, 1, PenStyle::Solid, ACanvas.pen().mode};
    // Line-shaped markers get thicker with size: up to 4 the pen is 1 wide, from 5 to 7 it is 2,
    // and above that 3. Filled shapes keep the thin outline.
    if (MarkerShape == msCross || MarkerShape == msDiagCross || MarkerShape == msStar)
        ACanvas.pen().width = s > 7 ? 3 : s > 4 ? 2 : 1;
    auto cross = [&] {
        ACanvas.line(x - s, y, x + s + 1, y);
        ACanvas.line(x, y - s, x, y + s + 1);
    };
    auto diagCross = [&] {
        ACanvas.line(x - s + 1, y - s + 1, x + s, y + s);
        ACanvas.line(x + s - 1, y - s + 1, x - s, y + s);
    };
    switch (MarkerShape) {
    case msCircle: ACanvas.ellipse(x - s, y - s, x + s, y + s); break;
    case msRectangle: ACanvas.rectangle(x - s, y - s, x + s, y + s); break;
    case msTriangle: ACanvas.polygon({TPoint(x, y - s), TPoint(x + s, y + s), TPoint(x - s, y + s)}); break;
    case msInvertTriangle: ACanvas.polygon({TPoint(x, y + s), TPoint(x + s, y - s), TPoint(x - s, y - s)}); break;
    case msCross: cross(); break;
    case msDiagCross: diagCross(); break;
    case msStar:
        cross();
        diagCross();
        break;
    // Here the size is the thickness of a dash with a fixed length of 40 units, drawn in the
    // marker's own colour instead of black.
    case msLineOnly:
        ACanvas.pen().color = MarkerColor;
        ACanvas.pen().width = s;
        ACanvas.line(x - 20, y, x + 20, y);
        break;
    default: break; // a stored shape this program does not know
    }
}

void TCmChart::DrawData(Canvas &ACanvas, const TMtx *Mtx, int XCol, int YCol, int StartRow, int EndRow,
                        const TCmHorzAxis &XAxis, const TCmVertAxis &YAxis, bool DrawPoints,
                        TDataLineStyle LineStyle, int LineWidth, TMarkerShape Shape, int MarkerSize,
                        TColor MarkerColor, TColor LineColor, bool FillHistogramm, TColor FillColor, bool LineOrigin)
{
    if (!Mtx || Mtx->Rows() == 0)
        return;
    // An empty row range is a normal case and returns quietly, before checkSeries can throw for
    // it.
    if (StartRow > EndRow)
        return;
    checkSeries(*Mtx, XCol, YCol, StartRow, EndRow);
    clipToPlot(ACanvas, &YAxis);
    if (DrawPoints)
        ACanvas.brush() = CanvasBrush{MarkerColor, BrushStyle::Solid};
    if (LineStyle == dlLine || LineStyle == dlHistogram) {
        // The pen style is the caller's: the user's type curves are drawn
        // dashed or dotted through this series.
        ACanvas.pen().color = LineColor;
        ACanvas.pen().width = LineWidth;
        // A logarithmic axis has no zero: the line then starts at its first
        // point instead of at an origin the plot cannot show.
        bool originShown = true;
        const TPoint O = GetScreenPoint(0, 0, XAxis, YAxis, originShown);
        if (LineStyle == dlHistogram && FillHistogramm)
            ACanvas.brush() = CanvasBrush{FillColor, BrushStyle::Solid};
        bool first = true;
        TPoint prev;
        for (int row = StartRow; row <= EndRow; ++row) {
            bool valid = true;
            const TPoint P = GetScreenPoint((*Mtx)(row, XCol), (*Mtx)(row, YCol), XAxis, YAxis, valid);
            // A skipped row leaves prev and first alone, so the line bridges the gap: with rows 1,
            // 2 and 3 and no value in row 2, row 1 is joined directly to row 3.
            if (!valid)
                continue;
            if (LineStyle == dlLine) {
                if (first) {
                    if (LineOrigin && originShown)
                        ACanvas.line(O.x(), O.y(), P.x(), P.y());
                    else
                        ACanvas.moveTo(P.x(), P.y());
                } else {
                    ACanvas.lineTo(P.x(), P.y());
                }
            } else {
                // Each row's x is the right end of its step. Rows (1, 5) and (2, 3) give a step at
                // height 5 from 0 to 1 and one at height 3 from 1 to 2. The fill comes before the
                // step's outline and stops one unit short of the zero line, so it does not cover
                // them.
                const int fromX = first ? O.x() : prev.x();
                if (FillHistogramm)
                    ACanvas.fillRect(fromX, P.y(), P.x(), O.y() - 1);
                if (first)
                    ACanvas.moveTo(O.x(), O.y());
                ACanvas.lineTo(fromX, P.y());
                ACanvas.lineTo(P.x(), P.y());
            }
            first = false;
            prev = P;
        }
        // Brings the last step down to the zero line. If no row was valid there is no previous
        // point and nothing to close.
        if (LineStyle == dlHistogram && !first)
            ACanvas.lineTo(prev.x(), O.y());
    }
    ACanvas.pen().width = 1;
    if (DrawPoints) {
        beginMarkers(ACanvas);
        for (int row = StartRow; row <= EndRow; ++row) {
            bool valid = true;
            const TPoint P = GetScreenPoint((*Mtx)(row, XCol), (*Mtx)(row, YCol), XAxis, YAxis, valid);
            if (valid && markerDrawn(P, YAxis))
                DrawMarker(ACanvas, P.x(), P.y(), MarkerSize, MarkerColor, Shape);
        }
    }
    ACanvas.clearClip();
}

void TCmChart::DrawData(Canvas &ACanvas, const std::vector<TDblPoint> &Points, const TCmHorzAxis &XAxis,
                        const TCmVertAxis &YAxis, bool DrawPoints, TDataLineStyle LineStyle, int LineWidth,
                        TMarkerShape Shape, int MarkerSize, TColor MarkerColor, TColor LineColor, bool Arrows,
                        int ArrowSize)
{
    if (Points.empty())
        return;
    clipToPlot(ACanvas, &YAxis);
    if (DrawPoints)
        ACanvas.brush() = CanvasBrush{MarkerColor, BrushStyle::Solid};
    std::vector<TPoint> screen;
    screen.reserve(Points.size());
    // Every point is kept, so screen has the same indices as Points and the arrow pairs below
    // match. Validity is not tested here, unlike in the matrix overload, so the caller should pass
    // values that both axes can show.
    for (const TDblPoint &p : Points)
        screen.push_back(GetScreenPoint(p.x, p.y, XAxis, YAxis));
    if (LineStyle == dlLine || LineStyle == dlHistogram) {
        ACanvas.pen().color = LineColor;
        ACanvas.pen().width = LineWidth;
        ACanvas.pen().style = PenStyle::Solid;
        if (LineStyle == dlLine) {
            ACanvas.moveTo(screen[0].x(), screen[0].y());
            for (size_t i = 1; i < screen.size(); ++i)
                ACanvas.lineTo(screen[i].x(), screen[i].y());
            if (Arrows && screen.size() >= 2) {
                ACanvas.brush() = CanvasBrush{LineColor, BrushStyle::Solid};
                // Points count in pairs for arrow heads: segments 0-1 and 2-3 get one, the
                // connecting segment 1-2 does not, and an odd last point has none.
                for (size_t i = 0; i + 1 < screen.size(); i += 2)
                    DrawArrowHead(ACanvas, screen[i], screen[i + 1], ArrowSize);
            }
        } else {
            // The steps stand on the axis minima, not on zero as in the matrix overload, so this
            // base also has a place on a logarithmic axis.
            const TPoint Q = GetScreenPoint(XAxis.Min(), YAxis.Min(), XAxis, YAxis);
            ACanvas.moveTo(Q.x(), Q.y());
            ACanvas.lineTo(Q.x(), screen[0].y());
            ACanvas.lineTo(screen[0].x(), screen[0].y());
            for (size_t i = 1; i < screen.size(); ++i) {
                ACanvas.lineTo(screen[i - 1].x(), screen[i].y());
                ACanvas.lineTo(screen[i].x(), screen[i].y());
            }
            ACanvas.lineTo(screen.back().x(), Q.y());
        }
    }
    ACanvas.pen().width = 1;
    if (DrawPoints) {
        beginMarkers(ACanvas);
        for (const TPoint &P : screen)
            if (markerDrawn(P, YAxis))
                DrawMarker(ACanvas, P.x(), P.y(), MarkerSize, MarkerColor, Shape);
    }
    ACanvas.clearClip();
}

// Draws a series that runs along the vertical axis, with the fill reaching from the curve to the
// left end of the X axis. It clips to the whole plot, not just to the part of its axis.
void TCmChart::DrawDataVert(Canvas &ACanvas, const TMtx *MTX, int XCol, int YCol, int StartRow, int EndRow,
                            const TCmHorzAxis &XAxis, const TCmVertAxis &YAxis, bool DrawPoints,
                            TDataLineStyle LineStyle, int LineWidth, TMarkerShape Shape, int MarkerSize,
                            TColor MarkerColor, TColor LineColor, bool Fill, TColor FillColor)
{
    if (!MTX || MTX->Rows() == 0 || StartRow > EndRow)
        return;
    checkSeries(*MTX, XCol, YCol, StartRow, EndRow);
    clipToPlot(ACanvas, nullptr);
    ACanvas.brush() = CanvasBrush{FillColor, BrushStyle::Solid};
    ACanvas.pen().color = LineColor;
    ACanvas.pen().width = LineWidth;
    ACanvas.pen().style = PenStyle::Solid;

    struct Row {
        double x, y;
        TPoint p;
    };
    std::vector<Row> rows;
    for (int r = StartRow; r <= EndRow; ++r) {
        bool valid = true;
        const double x = (*MTX)(r, XCol), y = (*MTX)(r, YCol);
        const TPoint p = GetScreenPoint(x, y, XAxis, YAxis, valid);
        // Values are kept beside the screen points because the band limits below are computed in
        // axis values. Invalid rows are dropped here, so rows can be shorter than the requested
        // range or empty.
        if (valid)
            rows.push_back({x, y, p});
    }
    const bool twoRows = EndRow - StartRow + 1 >= 2;
    if (Fill && twoRows && LineStyle == dlLine && !rows.empty()) {
        QVector<QPoint> poly;
        poly << GetScreenPoint(XAxis.Min(), rows.front().y, XAxis, YAxis);
        for (const Row &r : rows)
            poly << r.p;
        poly << GetScreenPoint(XAxis.Min(), rows.back().y, XAxis, YAxis);
        ACanvas.polygon(poly);
    }
    // Two valid rows are required besides two requested ones, because the outer bands take their
    // width from the neighbouring row.
    if (Fill && twoRows && LineStyle == dlHistogram && rows.size() >= 2) {
        const size_t n = rows.size();
        QVector<QPoint> poly;
        // Bands meet halfway between neighbouring Y values, and the outer ones extend by half the
        // nearest spacing. For Y of 10, 20 and 40 on an axis from 0 to 45 they are 5 to 15, 15 to
        // 30 and 30 to 45, the last cut from 50. The limits suit rows with rising Y; the lower one
        // also keeps the first edge above zero on a logarithmic axis.
        auto bandStart = [&](size_t j) {
            if (j == 0)
                return std::max(YAxis.Min(), rows[0].y - (rows[1].y - rows[0].y) / 2);
            return rows[j].y - (rows[j].y - rows[j - 1].y) / 2;
        };
        auto bandEnd = [&](size_t j) {
            if (j == n - 1)
                return std::min(YAxis.Max(), rows[j].y + (rows[j].y - rows[j - 1].y) / 2);
            return rows[j].y + (rows[j + 1].y - rows[j].y) / 2;
        };
        poly << GetScreenPoint(XAxis.Min(), bandStart(0), XAxis, YAxis);
        for (size_t j = 0; j < n; ++j) {
            poly << GetScreenPoint(rows[j].x, bandStart(j), XAxis, YAxis);
            poly << GetScreenPoint(rows[j].x, bandEnd(j), XAxis, YAxis);
        }
        poly << GetScreenPoint(XAxis.Min(), bandEnd(n - 1), XAxis, YAxis);
        ACanvas.polygon(poly);
    }
    if (LineStyle == dlLine && !rows.empty()) {
        ACanvas.moveTo(rows[0].p.x(), rows[0].p.y());
        for (size_t j = 1; j < rows.size(); ++j)
            ACanvas.lineTo(rows[j].p.x(), rows[j].p.y());
    }
    ACanvas.pen().width = 1;
    if (DrawPoints)
        for (const Row &r : rows)
            DrawMarker(ACanvas, r.p.x(), r.p.y(), MarkerSize, MarkerColor, Shape);
    ACanvas.clearClip();
}

void TCmChart::DrawBarData(Canvas &ACanvas, const std::vector<double> &Values, const TCmHorzAxis &XAxis,
                           int PenWidth, TColor FillColor)
{
    clipToPlot(ACanvas, nullptr);
    ACanvas.pen() = CanvasPen{clBlack, PenWidth, PenStyle::Solid, ACanvas.pen().mode};
    ACanvas.brush() = CanvasBrush{FillColor, BrushStyle::Solid};
    // The extra 3 leaves space around the bars and keeps the divisor above zero for an empty list.
    // A plot height of 800 with 5 values gives bars 100 units high.
    const int barHeight = plotHeight() / (static_cast<int>(Values.size()) + 3);
    const int x0 = GetScreenPoint(0, 0, XAxis, FLeftAxis).x();
    for (size_t i = 0; i < Values.size(); ++i) {
        if (std::isnan(Values[i]))
            continue;
        // Bars lie horizontally from zero to their value, centred on 1, 2, 3 and so on of the left
        // axis, so the owner must give that axis a range covering the number of values. A missing
        // value draws no bar but keeps its place.
        const TPoint P = GetScreenPoint(Values[i], double(i + 1), XAxis, FLeftAxis);
        ACanvas.rectangle(x0, P.y() - barHeight / 2, P.x(), P.y() + barHeight / 2);
    }
    ACanvas.clearClip();
}

void TCmChart::DrawLegend(Canvas &ACanvas, const std::vector<TLegendItem> &Items, bool WithLines, int ALinewidth)
{
    if (Items.empty())
        return;
    // The font must be set before the text height is measured below. It is set even when the
    // legend is hidden, so the canvas leaves this method with the legend font whenever there are
    // items.
    FLegendFont.SetCanvasFont(&ACanvas);
    if (!FLegendVisible)
        return;
    const int th = ACanvas.textHeight(QStringLiteral("Xy"));
    const int count = static_cast<int>(Items.size());
    // Draws one entry at x. With lines, the marker sits in the middle of a 40-unit line and the
    // text starts at a fixed distance; without them, the text moves right with the marker's size.
    // An entry without a style gets its text only.
    auto item = [&](int k, int x, int top, int centre, int lineText, int markerText) {
        const TPointerStyle *style = Items[k].Style;
        const int size = style ? boundedMarkerSize(style->Size()) : 0;
        int textX;
        if (WithLines) {
            if (style) {
                ACanvas.pen() = CanvasPen{style->Color(), ALinewidth, PenStyle::Solid, ACanvas.pen().mode};
                ACanvas.line(x, centre, x + 40, centre);
                DrawMarker(ACanvas, x + 20, centre, size, style->Color(), style->Style());
            }
            textX = x + lineText;
        } else {
            if (style)
                DrawMarker(ACanvas, x, centre, size, style->Color(), style->Style());
            textX = x + size + markerText;
        }
        // DrawMarker leaves a solid brush behind, which would put a coloured box behind the text.
        ACanvas.brush().style = BrushStyle::Clear;
        ACanvas.textOut(textX, top, Items[k].Text);
    };
    const bool across = FLegendPosition == akTop || FLegendPosition == akBottom;
    if ((across ? FLegendCols : FLegendRows) <= 0)
        return; // a layout stored with no legend cells
    if (across) {
        // Entries fill row by row, and the row count is rounded up: 9 entries in 4 columns need 8
        // / 4 + 1 = 3 rows. With a text height of 30 and a chart height of 1000, the bottom legend
        // starts at 1000 - 40 * 3 - 10 = 870. Entry 5 goes to column 1 of row 1, counted from
        // zero.
        const int rows = (count - 1) / FLegendCols + 1;
        const int columnWidth = plotWidth() / FLegendCols;
        const int firstTop = FLegendPosition == akTop ? 10 : FChartHeight - (th + 10) * rows - 10;
        for (int k = 0; k < count; ++k) {
            const int x = FMarginLeft + (k % FLegendCols) * columnWidth;
            const int top = firstTop + (k / FLegendCols) * (th + 10);
            item(k, x, top, top + th / 2, 60, 20);
        }
    } else {
        // At the sides, entries fill column by column and the columns share the margin: 12 entries
        // in 10 rows make 2 columns, each 150 units wide in a margin of 300. The margin is not
        // enlarged for long texts.
        const int columns = (count - 1) / FLegendRows + 1;
        const int firstX = FLegendPosition == akLeft ? 10 : FChartWidth - FMarginRight + 30;
        const int step = (FLegendPosition == akLeft ? FMarginLeft : FMarginRight) / columns;
        for (int k = 0; k < count; ++k) {
            const int x = firstX + (k / FLegendRows) * step;
            const int top = FMarginTop + (k % FLegendRows) * (th + 10);
            item(k, x, top, top + (th + 10) / 2, 50, 10);
        }
    }
}

// Both axis pointers must be set, which DrawLine checks first. A vertical line has no y for a
// given x and so uses its own Y limits. Other lines are evaluated at the two ends of the X axis;
// those ends may lie above or below the plot, where the clip cuts them off.
void TCmChart::lineEnds(const TCmLine &ALine, TPoint &P1, TPoint &P2) const
{
    const TCmHorzAxis &xa = *ALine.XAxis();
    const TCmVertAxis &ya = *ALine.YAxis();
    if (const auto *v = dynamic_cast<const TVerticalLine *>(&ALine)) {
        P1 = GetScreenPoint(v->XValue(), v->YMin(), xa, ya);
        P2 = GetScreenPoint(v->XValue(), v->YMax(), xa, ya);
        return;
    }
    const double x1 = xa.Min(), x2 = xa.Max();
    P1 = GetScreenPoint(x1, ALine.YFromLine(ALine.LineValue(ALine.XToLine(x1))), xa, ya);
    P2 = GetScreenPoint(x2, ALine.YFromLine(ALine.LineValue(ALine.XToLine(x2))), xa, ya);
}

// Only the pen width is put back. The colour stays changed and the style becomes solid whatever it
// was before, so a caller drawing dashed lines must set its style again.
void TCmChart::segment(Canvas &ACanvas, TPoint P1, TPoint P2, PenStyle style, int width, TColor color) const
{
    const int previousWidth = ACanvas.pen().width;
    ACanvas.pen().color = color;
    ACanvas.pen().width = width;
    ACanvas.pen().style = style;
    ACanvas.line(P1.x(), P1.y(), P2.x(), P2.y());
    ACanvas.pen().width = previousWidth;
    ACanvas.pen().style = PenStyle::Solid;
}

void TCmChart::DrawLine(Canvas &ACanvas, const TCmLine *ALine)
{
    if (!ALine || !ALine->Visible() || !ALine->XAxis() || !ALine->YAxis())
        return;
    clipToPlot(ACanvas, nullptr);
    TPoint a, b;
    lineEnds(*ALine, a, b);
    segment(ACanvas, a, b, PenStyle::Solid, ALine->Width(), ALine->Color());
    ACanvas.clearClip();
}

void TCmChart::DrawLine(Canvas &ACanvas, double x1, double y1, double x2, double y2, const TCmHorzAxis &XAxis,
                        const TCmVertAxis &YAxis, PenStyle LineStyle, int LineWidth, TColor LineColor)
{
    clipToPlot(ACanvas, nullptr);
    segment(ACanvas, GetScreenPoint(x1, y1, XAxis, YAxis), GetScreenPoint(x2, y2, XAxis, YAxis), LineStyle,
            LineWidth, LineColor);
    ACanvas.clearClip();
}

void TCmChart::DrawStraightLine(Canvas &ACanvas, double a, double b, const TCmHorzAxis &XAxis,
                                const TCmVertAxis &YAxis, TColor LineColor, int LineWidth)
{
    // The line is straight in axis space, so its two ends are enough on logarithmic axes as well.
    // With a = 2 and b = 1, x = 10 gives 21 on linear axes, but 10 to the power 2 * 1 + 1 = 1000
    // when both are logarithmic.
    auto y = [&](double x) { return fromSpace(a * toSpace(x, XAxis) + b, YAxis); };
    DrawLine(ACanvas, XAxis.Min(), y(XAxis.Min()), XAxis.Max(), y(XAxis.Max()), XAxis, YAxis, PenStyle::Solid,
             LineWidth, LineColor);
}

void TCmChart::DrawVerticalLine(Canvas &ACanvas, double xvalue, const TCmHorzAxis &XAxis, const TCmVertAxis &YAxis,
                                TColor LineColor, int LineWidth, PenStyle LineStyle)
{
    // The line spans the range of the given Y axis, so with the Q axis it covers only the part
    // below the split.
    DrawLine(ACanvas, xvalue, YAxis.Min(), xvalue, YAxis.Max(), XAxis, YAxis, LineStyle, LineWidth, LineColor);
}

} // namespace brv
