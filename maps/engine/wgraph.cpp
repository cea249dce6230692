// The graph: world mapping, plot layout, drawing cycle, layer list and the
// world extents of its layers.
#include "maps/engine/wgraph.h"

#include <QPainter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace brv {

namespace {
const double kLn10 = std::log(10.0);
}

int RoundToPixel(double v)
{
    // Only NaN differs from itself; clamp would let it through and the cast to int would be
    // undefined.
    if (!(v == v))
        return 0;
    // Far outside any image; keeps the conversion defined for any world.
    v = std::clamp(v, -1.0e9, 1.0e9);
    return static_cast<int>(std::nearbyint(v));
}

// NaN fails the comparison too and gives -50, so no infinity or NaN from the logarithm of such a
// value reaches the mapping.
double SafeLog10(double x) { return x > 0 ? std::log(x) / kLn10 : -50; }

// ---- layers ---------------------------------------------------------------

TLayer::TLayer(TWGraph *painter, int groupIndex, int layerId)
    : LayerID(layerId), GroupIndex(groupIndex), Painter(painter)
{}

void TLayer::SetVisible(bool visible)
{
    // Showing a layer just paints it over the present image. Hiding one needs a full redraw, since
    // its pixels cannot be taken back, but not while a drawing is already running.
    if (visible == FVisible)
        return;
    FVisible = visible;
    if (visible)
        Paint();
    else if (Painter && !Painter->Drawing)
        Painter->Draw();
}

TXYGeneric::TXYGeneric() { FVisible = false; }

void TXYGeneric::GetMinMax(double &xmin, double &xmax, double &ymin, double &ymax)
{
    xmin = ymin = 1e38;
    xmax = ymax = -1e38;
}

// ---- graph ----------------------------------------------------------------

TWGraph::TWGraph(QImage *image) : Plot(image)
{
    Title = new TTitle(this, true);
    Foot = new TTitle(this, false);
    if (image)
        Brect = {0, 0, image->width(), image->height()};
    Zoom = new TWZoom(this);
    Legends = new TWLegend(this);
    Legends->Color = clWhite;
    // The legend layer must go in first: loops over the data layers start at index 1 and Clear
    // keeps entry 0.
    GRC.push_back(Legends);
    XAxis = new TXAxis(this, GW.Left, GW.Right);
    YAxis = new TYAxis(this, GW.Bottom, GW.Top);
}

TWGraph::~TWGraph()
{
    FCanvas.End();
    delete XAxis;
    delete YAxis;
    // This frees Legends as well, as entry 0, so it has no delete of its own.
    for (TLayer *l : GRC)
        delete l;
    delete Zoom;
    delete Title;
    delete Foot;
}

void TWGraph::SetExtent(const TPixelRect &r)
{
    // With an image attached, Draw and DefineMapFunction replace Brect by the image's size.
    Brect = r;
    CRect = r;
}

void TWGraph::SetUnit()
{
    for (std::size_t i = 1; i < GRC.size(); ++i)
        GRC[i]->SetUnit();
}

void TWGraph::DelGraph(TLayer *graphObj)
{
    const auto it = std::find(GRC.begin(), GRC.end(), graphObj);
    if (it == GRC.end())
        throw std::out_of_range("List index out of bounds");
    GRC.erase(it);
}

void TWGraph::Clear()
{
    for (std::size_t i = 1; i < GRC.size(); ++i)
        delete GRC[i];
    // The legend layer itself survives; only its items go.
    GRC.resize(1);
    Legends->ClearAll();
}

void TWGraph::InsLegend(TLegend *item) { Legends->Insert(item); }

TLayer *TWGraph::FindLayer(const QString &layerName) const
{
    // Case and surrounding blanks do not matter, the first match wins, and the legend layer is
    // searched too.
    const QString wanted = layerName.trimmed().toUpper();
    for (TLayer *l : GRC)
        if (l->Name.trimmed().toUpper() == wanted)
            return l;
    return nullptr;
}

bool TWGraph::IsAnyFromGroupVisible(int group) const
{
    for (TLayer *l : GRC)
        if (l->GroupIndex == group && l->Visible())
            return true;
    return false;
}

bool TWGraph::IsAllGroupInVisible(int group) const { return !IsAnyFromGroupVisible(group); }

bool TWGraph::IsAllGroupVisible(int group) const
{
    // A group without layers counts as all visible here, and IsAllGroupInVisible is true for it as
    // well.
    for (std::size_t i = 1; i < GRC.size(); ++i)
        if (GRC[i]->GroupIndex == group && !GRC[i]->Visible())
            return false;
    return true;
}

namespace {

// Turns the bounds of a logarithmic axis into exponents and moves them outward to whole numbers:
// 0.2 to 500 has logarithms of about -0.7 and 2.7 and becomes -1 to 3.
void logBounds(bool log, double &mn, double &mx)
{
    if (!log)
        return;
    mx = SafeLog10(mx);
    if (mx != std::trunc(mx))
        mx = std::trunc(mx + 1);
    mn = SafeLog10(mn);
    if (mn != std::trunc(mn))
        mn = std::trunc(mn - 1);
}

} // namespace

TFRect TWGraph::MinMaxRect()
{
    double xmin = 1e38, ymin = 1e38, xmax = -1e38, ymax = -1e38;
    bool any = false;
    for (std::size_t i = 1; i < GRC.size(); ++i) {
        TLayer *l = GRC[i];
        // Hidden and empty layers do not count here, whereas GetMinMax takes in hidden ones too.
        if (!l->Visible() || l->Count() <= 0)
            continue;
        // The base GetMinMax writes nothing, so the inverted start values leave the totals
        // unchanged for a layer that does not override it.
        double x1 = 1e38, x2 = -1e38, y1 = 1e38, y2 = -1e38;
        l->GetMinMax(x1, x2, y1, y2);
        xmin = std::min(xmin, x1);
        xmax = std::max(xmax, x2);
        ymin = std::min(ymin, y1);
        ymax = std::max(ymax, y2);
        any = true;
    }
    // The stand-by range is positive because logBounds still follows; on a logarithmic axis 1 to 2
    // becomes 0 to 1.
    if (!any) {
        xmin = ymin = 1;
        xmax = ymax = 2;
    }
    logBounds(XAxis->Log, xmin, xmax);
    logBounds(YAxis->Log, ymin, ymax);
    return FRect(xmin, ymin, xmax, ymax);
}

void TWGraph::GetMinMax(double &xmin, double &xmax, double &ymin, double &ymax)
{
    xmin = ymin = 1e38;
    xmax = ymax = -1e38;
    for (std::size_t i = 1; i < GRC.size(); ++i) {
        double x1 = 1e38, x2 = -1e38, y1 = 1e38, y2 = -1e38;
        GRC[i]->GetMinMax(x1, x2, y1, y2);
        xmin = std::min(xmin, x1);
        xmax = std::max(xmax, x2);
        ymin = std::min(ymin, y1);
        ymax = std::max(ymax, y2);
    }
    if (GRC.size() <= 1) {
        xmin = ymin = 1;
        xmax = ymax = 2;
    }
    logBounds(XAxis->Log, xmin, xmax);
    logBounds(YAxis->Log, ymin, ymax);
}

bool TWGraph::SaveToFile(const QString &fileName)
{
    // QSaveFile puts the new file in place only at commit, so an existing one survives a failure
    // before that.
    QSaveFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    for (std::size_t i = 1; i < GRC.size(); ++i)
        GRC[i]->SaveToFile();
    return f.commit();
}

void TWGraph::AdjustRegion(bool xyWorld, int lTicks, int rTicks, int bTicks, int tTicks)
{
    if (xyWorld) {
        if (GRC.size() > 1) {
            double xmin, xmax, ymin, ymax;
            GetMinMax(xmin, xmax, ymin, ymax);
            // A range of a single value would have no scale. It gets a tenth of the value on
            // either side, 50 becoming 45 to 55; for zero that would still be empty, hence 0 to 1.
            auto widen = [](double &mn, double &mx) {
                if (mn != mx)
                    return;
                if (mx == 0) {
                    mn = 0;
                    mx = 1;
                } else {
                    const double v = mx;
                    mn = v - v / 10;
                    mx = v + v / 10;
                }
            };
            widen(xmin, xmax);
            widen(ymin, ymax);
            GW = FRect(xmin, ymin, xmax, ymax);
        } else {
            GW = FRect(0, 0, 1, 1);
        }
        XAxis->Reset();
        YAxis->Reset();
    }
    // DefineAxeStructure takes the edges by reference, so it may change GW itself. It runs again
    // after AdjustRegion because the tick counts given there can move the edges.
    auto structure = [this] {
        XAxis->DefineAxeStructure(GW.Left, GW.Right);
        YAxis->DefineAxeStructure(GW.Bottom, GW.Top);
    };
    structure();
    XAxis->AdjustRegion(lTicks, rTicks);
    YAxis->AdjustRegion(bTicks, tTicks);
    structure();
}

void TWGraph::AssignWorld(const TFRect &fr)
{
    GW = fr;
    // Reset fits GW to the tick grid, so it has to come before the mapping is computed from GW;
    // ExactFit keeps GW as given.
    if (!ExactFit) {
        XAxis->Reset();
        YAxis->Reset();
    }
    DefineMapFunction();
}

// ---- mapping --------------------------------------------------------------

int TWGraph::W2LX(double x) const { return RoundToPixel(ax + bx * (XAxis->Log ? SafeLog10(x) : x)); }

// On a logarithmic axis GW and the coefficients are in exponents, so the value is converted first:
// 1000 is mapped as 3.
int TWGraph::W2LY(double y) const { return RoundToPixel(ay + by * (YAxis->Log ? SafeLog10(y) : y)); }

TPixelRect TWGraph::W2LR(const TFRect &f) const
{
    // Without TopBottomSwitch the world's Bottom lies at the upper pixel edge, so it goes to Top;
    // with it the pair comes out reversed and is swapped below.
    TPixelRect r{W2LX(f.Left), W2LY(f.Bottom), W2LX(f.Right), W2LY(f.Top)};
    if (r.Left > r.Right)
        std::swap(r.Left, r.Right);
    if (r.Top > r.Bottom)
        std::swap(r.Top, r.Bottom);
    return r;
}

int TWGraph::W2LA(double a) const
{
    // The angle as it appears on the image, where the two axes may have different scales: a line
    // of 1000 world units is mapped and its slope measured in pixels. The arctangent stays within
    // -90 to 90, so opposite directions give the same result.
    const double rad = a * M_PI / 180;
    const int p0x = W2LX(GW.Left), p0y = W2LY(GW.Bottom);
    const int p1x = W2LX(GW.Left + 1000 * std::cos(rad)), p1y = W2LY(GW.Bottom + 1000 * std::sin(rad));
    // A line without horizontal pixel extent would divide by zero.
    if (p1x == p0x)
        return 90;
    return RoundToPixel(std::atan(double(p0y - p1y) / double(p1x - p0x)) * 180 / M_PI);
}

TFRect TWGraph::L2WR(const TPixelRect &r0) const
{
    TPixelRect r = r0;
    if (r.Left > r.Right)
        std::swap(r.Left, r.Right);
    if (r.Top > r.Bottom)
        std::swap(r.Top, r.Bottom);
    TFRect f;
    // On a logarithmic axis L2WX and L2WY return exponents, and so does this rectangle.
    f.Left = L2WX(r.Left);
    f.Right = L2WX(r.Right);
    f.Bottom = L2WY(r.Top);
    f.Top = L2WY(r.Bottom);
    return f;
}

// Lays out the plot rectangle inside Brect, then solves pixel = a + b * world for both axes. It
// reads GW, the fonts, the titles and the justification, so a change to one of them takes effect
// only after another call.
void TWGraph::DefineMapFunction()
{
    TWText tool(this, XAxis->Font.Name);
    const QString probe = QStringLiteral("()");
    if (Plot)
        Brect = {0, 0, Plot->width(), Plot->height()};
    // Brect is passed by reference and may come back changed; starting from the image size above
    // keeps such changes from adding up over repeated calls.
    Legends->AssignLegend(Brect);
    TPixelRect r = Brect;
    if (ExactFit) {
        // The world spans the image from its first to its last pixel.
        r.Right = std::max(r.Left + 1, r.Right - 1);
        // With Top 0 and Bottom 100 this gives 99, the last pixel row; the max keeps a span of one
        // pixel for a tiny image.
        r.Bottom = std::max(r.Top + 1, r.Bottom - 1);
    } else {
        // Margins are taken off step by step: the Y axis at the sides, then the titles, then the
        // gap above and the X axis below. Each step works on what the earlier ones left.
        if (YAxis->Visible()) {
            r.Right = RoundToPixel(Brect.Right * 0.97);
            tool.SetSize(YAxis->Font.Size);
            r.Left = Brect.Left + 2 * tool.Height(probe);
        }
        if (!YAxis->Name.isEmpty() && YAxis->Visible()) {
            tool.SetName(YAxis->NameFont.Name);
            tool.SetSize(YAxis->NameFont.Size);
            r.Left += tool.Height(probe);
        }
        Title->Adjust(r);
        Foot->Adjust(r);
        double k = XAxis->Visible() ? 0.05 : 0;
        if (!Title->Text.isEmpty())
            k = 0.01;
        // The share applies to the height that remains after the titles: 600 pixels and 0.05 give
        // a gap of 30.
        r.Top += RoundToPixel((r.Bottom - r.Top) * k);
        k = XAxis->Visible() ? 2.1 : 0;
        if (!Foot->Text.isEmpty() && XAxis->Visible())
            k = 1.75;
        tool.SetName(XAxis->Font.Name);
        tool.SetSize(XAxis->Font.Size);
        r.Bottom -= RoundToPixel(tool.Height(probe) * k);
        if (!XAxis->Name.isEmpty() && XAxis->Visible()) {
            tool.SetName(XAxis->NameFont.Name);
            tool.SetSize(XAxis->NameFont.Size);
            r.Bottom -= tool.Height(probe);
        }
        // Comparing with the rectangle before the fit shows which side gave up room, and that
        // slack is shared out by the justify flags. If Bottom went from 500 to 400, d is 50:
        // centring moves the plot by 50, bottom justification by 100.
        const TPixelRect r0 = r;
        FitRectToWorld(r, GW, FExaggerate);
        if (r.Right == r0.Right) {
            const int d = (r0.Bottom - r.Bottom) / 2;
            if (VJustify & gjCENTER)
                r.Top += d, r.Bottom += d;
            else if (VJustify & gjBottom)
                r.Top += 2 * d, r.Bottom += 2 * d;
        }
        if (r.Top == r0.Top) {
            const int d = (r0.Right - r.Right) / 2;
            if (HJustify & gjCENTER)
                r.Left += d, r.Right += d;
            else if (HJustify & gjRight)
                r.Left += 2 * d, r.Right += 2 * d;
        }
    }
    GrRect = r;
    // A world without width or height has no mapping; the coefficients stay
    // finite so that nothing downstream meets a division by zero.
    const double dx = GW.Left - GW.Right;
    // For a world of 0 to 10 on pixels 50 to 250, dx is -10, bx is 20 and ax is 50, so 5 lands on
    // pixel 150.
    if (dx != 0 && std::isfinite(dx)) {
        bx = (r.Left - r.Right) / dx;
        ax = (r.Right * GW.Left - r.Left * GW.Right) / dx;
    } else {
        // One pixel per world unit, with GW.Left at the left edge.
        bx = 1;
        ax = r.Left - GW.Left;
    }
    const double dy = GW.Top - GW.Bottom;
    if (dy != 0 && std::isfinite(dy)) {
        // The switch decides which way y runs. For a world of 0 to 10 on rows 0 to 100 it gives by
        // = -10 and ay = 100, so 10 lands on row 0; without it by is 10 and ay is 0, so 10 lands
        // on row 100.
        if (TopBottomSwitch) {
            by = (r.Top - r.Bottom) / dy;
            ay = r.Bottom - by * GW.Bottom;
        } else {
            by = (r.Top - r.Bottom) / (GW.Bottom - GW.Top);
            ay = r.Top - by * GW.Bottom;
        }
    } else {
        by = TopBottomSwitch ? -1 : 1;
        ay = (TopBottomSwitch ? r.Bottom : r.Top) - by * GW.Bottom;
    }
    // Infinite world edges can still spoil ax, and a plot rectangle without width makes bx zero,
    // by which L2WX and LL2WX divide.
    if (!std::isfinite(ax) || !std::isfinite(bx) || bx == 0) {
        ax = 0;
        bx = 1;
    }
    if (!std::isfinite(ay) || !std::isfinite(by) || by == 0) {
        ay = 0;
        by = 1;
    }
}

void TWGraph::SetClip()
{
    // Calls do not nest: while ClipActive is set a second call does nothing, and a single
    // ReSetClip ends the clip.
    if (ClipActive)
        return;
    ClipActive = true;
    FCanvas.SetClipRect(GrRect);
}

void TWGraph::ReSetClip()
{
    if (!ClipActive)
        return;
    ClipActive = false;
    FCanvas.RemoveClip();
}

// ---- drawing cycle --------------------------------------------------------

void TWGraph::Draw()
{
    Drawing = true;
    // Such a world has no scale; the message goes to Errors and the image is left as it was.
    if (GW.Left - GW.Right == 0 || GW.Bottom - GW.Top == 0 || !std::isfinite(GW.Left - GW.Right) ||
        !std::isfinite(GW.Bottom - GW.Top)) {
        Errors.append(QStringLiteral("Data not available or corrupted!\rTopic #2001"));
        return;
    }
    if (Plot)
        Brect = {0, 0, Plot->width(), Plot->height()};
    // Runs on the way out from here on, also when a layer throws, as Polygon does for too many
    // nodes. The tools live in the inner block, so they are gone before the painter ends.
    struct Cleanup {
        TWGraph *g;
        ~Cleanup()
        {
            g->ReSetClip();
            g->FCanvas.End();
            g->Drawing = false;
        }
    } cleanup{this};
    {
        TWPen pen(this);
        TWBrush brush(this);
        // A clip left on the shared canvas would cut off the background fill.
        brush.ReSetClip();
        pen.SetColor(clBlack);
        brush.SetColor(Color);
        if (!dxfing())
            brush.Rectangle(Brect);
        // During a zoom, or with Auto off, the present world stays; otherwise it is taken from the
        // visible layers, and AssignWorld computes the mapping itself.
        if ((Zoom->State & zsStart) || !Auto)
            DefineMapFunction();
        else
            AssignWorld(MinMaxRect());
        pen.SetColor(clBlack);
        brush.SetColor(PlotColor);
        brush.SetStyle(bsSolid);
        if (!dxfing()) {
            if (ExactFit) {
                // The whole image is the world here: no frame that would
                // cover the drawing's outermost lines.
                brush.SetBoundColor(PlotColor);
                brush.Rectangle(Brect);
            } else {
                brush.Rectangle(GrRect);
            }
        }
        Title->Draw();
        Foot->Draw();
        // In the automatic case AssignWorld has already reset the axes, and under ExactFit a reset
        // would move the world off its assigned edges.
        if (((Zoom->State & zsStart) || !Auto) && !ExactFit) {
            XAxis->Reset();
            YAxis->Reset();
        }
        XAxis->Draw();
        YAxis->Draw();
        // List order is drawing order: the legend layer comes first and later layers cover earlier
        // ones.
        for (TLayer *layer : GRC) {
            if (HasStatus)
                StatusPanels[2] = QStringLiteral("Now draw ") + layer->Name + QStringLiteral("...");
            // The clip belongs to the canvas all tools share, so it is set afresh for each layer
            // in case the one before changed it.
            brush.ReSetClip();
            TPixelRect clip = GrRect;
            if (ExactFit)
                clip = Brect;
            brush.SetClip(clip);
            if (layer->Visible())
                layer->Paint();
        }
        brush.ReSetClip();
        if (HasStatus)
            StatusPanels[2].clear();
    }
}

} // namespace brv
