#pragma once
// The plotting engine's drawing surface: a graph maps a world rectangle onto
// a plot rectangle of an offscreen image and draws its layers through small
// drawing tools. The site plan uses it to render DXF background drawings.
//
// Drawing goes through QPainter on the graph's image; the engine never
// dispatches window messages while it draws. What the engine would report
// in a message box is kept in the graph's Errors list for the caller.
#include "maps/engine/wtools.h"

#include <QImage>
#include <QPainter>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

namespace brv {

class TWGraph;
class TNodeList;
class TDXF;

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
enum TPenMode { pmCopy, pmNotXor };
enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
enum TPointStyle { psNone, psSquare, psCircle, psTriangle, psCreist, psStar, psCircly, psArc };
enum TGraphStyle { gsLowered, gsRaised };
enum TGraphJustifyFlag { gjCENTER = 1, gjLeft = 2, gjRight = 4, gjTop = 8, gjBottom = 16 };
enum TFontStyleFlag { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };

/// Windows text-alignment values, combined by or.
enum TTextAlign { taLeftTop = 0, taRight = 2, taCentre = 6, taBottom = 8, taBaseline = 24 };

/// A font as the engine's objects keep it.
struct TWFont {
    QString Name = QStringLiteral("Arial");
    int Size = 8;      // points
    int PixelSize = 0; // when above 0, the height in pixels instead of Size
    TColor Color = clBlack;
    int Style = 0; // TFontStyleFlag bits
};

/// What the tools of one graph share: the state of its canvas (pen, brush,
/// font, alignment, current position, clip) and the painter on its image.
/// A setting made through one tool stays for the others.
class TWCanvas {
public:
    explicit TWCanvas(TWGraph *graph) : Graph(graph) {}
    ~TWCanvas();

    TColor PenColor = clBlack;
    TPenStyle PenStyle = psSolid;
    TPenMode PenMode = pmCopy;
    int PenWidth = 1;
    TColor BrushColor = clWhite;
    TBrushStyle BrushStyle = bsSolid;
    const QImage *BrushPattern = nullptr; // pattern bitmap of a MIF region
    TWFont Font;
    int TextAlign = taBaseline;
    TPixelPoint PenPos;

    /// The painter on the graph's image, begun at the first use; nullptr
    /// when the graph has no image.
    QPainter *Painter();
    /// Ends the painter (before the image is replaced or read).
    void End();
    /// Applies pen and brush to the painter; false without one.
    bool Prepare(bool withBrush = true);
    void ApplyFont();
    void SetClipRect(const TPixelRect &r);
    void RemoveClip();

private:
    TWGraph *Graph;
    std::unique_ptr<QPainter> FPainter;
};

/// The pen and the pixel primitives; base of all tools.
class TWPen {
public:
    explicit TWPen(TWGraph *painter);
    virtual ~TWPen() = default;
    virtual void SetColor(TColor value);
    virtual void SetBkColor(TColor value);
    virtual void DefSet();
    void SetStyle(TPenStyle value);
    void SetWidth(int value);
    void SetMode(TPenMode value);

    void SetClip(const TPixelRect &r);
    void ReSetClip();

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Line(int x1, int y1, int x2, int y2);
    void Rectangle(const TPixelRect &r);
    void WinEllipse(const TPixelRect &r);
    void Ellipse(const TPixelPoint &p, int radius1, int radius2);
    void Circle(const TPixelPoint &p, int r);
    void Arc(const TPixelPoint &p, const TPixelPoint &sp, const TPixelPoint &ep, int r);
    void Polygon(int n, const TPixelPoint *points);
    void PolyLine(int n, const TPixelPoint *points);
    void GumBox(const TPixelRect &r);
    void BigPixels(int x, int y, int dx, int dy, TColor color);
    void Fon(const TPixelRect &r, TColor color, TColor bkColor);
    void RPolygon(const TPixelPoint &p, int r, int nSide);
    void Six(const TPixelPoint &p, int r) { RPolygon(p, r, 6); }
    void Forty(const TPixelPoint &p, int r) { RPolygon(p, r, 40); }

    TWCanvas &Canvas() const { return *FCanvas; }
    TWGraph *Painter() const { return FPainter; }

protected:
    TWCanvas *FCanvas;
    TWGraph *FPainter;
};

/// The fill; freeing it leaves the canvas brush clear.
class TWBrush : public TWPen {
public:
    explicit TWBrush(TWGraph *painter);
    ~TWBrush() override;
    void SetColor(TColor value) override;
    void DefSet() override;
    void SetBoundColor(TColor value);
    void SetStyle(TBrushStyle value);
    void FillRect(const TPixelRect &r);
};

/// The text tool.
class TWText : public TWPen {
public:
    TWText(TWGraph *painter, const QString &fontName);
    void SetColor(TColor value) override;
    virtual void SetName(const QString &name);
    void SetStyle(int style);
    void SetSize(int points);
    void Justify(int flags);
    void At(int x0, int y0, const QString &t);
    virtual void TextOut(int x, int y, const QString &s);
    int Height(const QString &t) const;
    int Width(const QString &t) const;

    bool Clear = false; // true: text on an opaque background of the brush colour
protected:
    void WriteText(int x, int y, const QString &s, int angle);
};

/// The text tool that writes at an angle (degrees counter-clockwise).
class TWRText : public TWText {
public:
    using TWText::TWText;
    void SetAngle(int angle) { FAngle = angle; }
    int Angle() const { return FAngle; }
    void TextOut(int x, int y, const QString &s) override;

private:
    int FAngle = 0;
};

/// Base of the objects in a graph's layer list.
class TLayer {
public:
    TLayer(TWGraph *painter, int groupIndex, int layerId);
    virtual ~TLayer() = default;
    virtual void SetVisible(bool visible);
    virtual bool GetSelected() const { return false; }
    virtual void UnSelect() {}
    virtual void Store() {}
    virtual void SaveToFile() {}
    virtual void Clear() {}
    virtual void Paint() {}
    virtual void GetMinMax(double &, double &, double &, double &) {}
    virtual void SetUnit() = 0;
    virtual int Count() const = 0;

    bool Visible() const { return FVisible; }

    QString Name;
    QString FileName;
    bool Defaulted = false;
    int LayerID = 0;
    int GroupIndex = 0;
    bool saved = false;
    TWGraph *Painter = nullptr;

protected:
    bool FVisible = false;
};

/// Base of the data objects that a layer holds (the map files).
class TXYGeneric : public TAbstract {
public:
    TXYGeneric();
    virtual void Paint(TWGraph *) {}
    /// The empty extent: minima 1e38, maxima -1e38.
    virtual void GetMinMax(double &xmin, double &xmax, double &ymin, double &ymax);
    virtual void SetVisibleOwn(bool visible) { FOwnVisible = visible; }
    virtual bool GetVisible() const { return FOwnVisible; }
    virtual QString SaveToFile() const { return QStringLiteral("TXYGeneric"); }
    virtual void Clear() {}
    virtual bool GetAdjusted() const { return FAdjusted; }
    virtual void SetAdjusted(bool value) { FAdjusted = value; }
    virtual void FillX(double) {}
    virtual void FillY(double) {}
    virtual void SetUnit() = 0;

    TPointStyle Marker() const { return FMarker; }
    TPenMode Mode() const { return FMode; }
    void SetMode(TPenMode mode) { FMode = mode; }

    QString Layer;
    int Width = 0;
    TPenStyle Style = psSolid;
    int MarkerSize = 0;

protected:
    bool FAdjusted = false;
    TPointStyle FMarker = psNone;
    TPenMode FMode = pmCopy;
    bool FOwnVisible = true;
};

/// ln x / ln 10 for x > 0, else -50.
double SafeLog10(double x);

class TAxis : public TAbstract {
public:
    TAxis(TWGraph *g, double x1, double x2);
    virtual void AdjustRegion(int bTicks, int eTicks) = 0;
    /// Fits x1 .. x2 to a grid of round tick values. Ends for any input: a
    /// range that is empty or not finite leaves the edges as they are.
    virtual void DefineAxeStructure(double &x1, double &x2);
    virtual void Reset() = 0;

    bool Log = false;
    bool Grid = false;
    bool Auto = true;
    TWGraph *Graph;
    int Width = 1;
    double Min = 0, Max = 1;
    double First = 0;
    double Delta = 0.1;
    int nPoints = 0;
    int Decimal = 0;
    int nDelta = 5;
    QString Name;
    TWFont Font;
    TWFont NameFont;

protected:
    // Reset and AdjustRegion on the axis's pair of world edges.
    void fitEdges(double &lo, double &hi);
    void adjustEdges(double &lo, double &hi, int bTicks, int eTicks);
};

class TXAxis : public TAxis {
public:
    using TAxis::TAxis;
    void AdjustRegion(int bTicks, int eTicks) override;
    void Reset() override;
    void Draw() override;
};

class TYAxis : public TAxis {
public:
    using TAxis::TAxis;
    void AdjustRegion(int bTicks, int eTicks) override;
    void Reset() override;
    void Draw() override;
};

/// The label text of a tick.
QString FormatAxisLabel(int decimals, double v);

enum TZoomState { zsDisabled = 1, zsEnabled = 2, zsStart = 4, zsProc = 8 };

/// Zoom state and the stack of earlier world rectangles.
class TWZoom {
public:
    explicit TWZoom(TWGraph *painter);
    void Start(int x, int y);
    void Draw(int x, int y);
    void Finish(int x, int y, double wx, double wy);
    void MoveZoom(int dx, int dy);
    void First();
    bool Prev();
    void Clear();
    double X() const;
    double Y() const;

    TWGraph *Painter;
    std::vector<TFRect> List;
    int State = zsEnabled;
    TPixelRect R;
};

/// Title above or foot line below the plot.
class TTitle {
public:
    TTitle(TWGraph *painter, bool title);
    void Add(const QString &text) { Text.append(text); }
    void Clear() { Text.clear(); }
    void Adjust(TPixelRect &r);
    void Draw();

    enum TAlignment { taLeftJustify, taRightJustify, taCenter };
    bool Visible = true;
    bool Upper;
    TWGraph *Painter;
    QStringList Text;
    TWFont Font{QStringLiteral("Arial"), 8, clWhite, 0};
    TAlignment Style = taLeftJustify;
    TPixelRect Rect;
    bool Next = false;
};

class TXYGeneric;

/// A legend item; the base draws nothing.
class TLegend : public TAbstract {
public:
    TLegend(TWGraph *painter, const QString &text);
    virtual void Paint(TWText *) {}
    virtual void Adjust(int x, int y)
    {
        Left = x;
        Top = y;
    }
    virtual void DrawPic() {}
    void SetLegendSize(double h, double w, double picW)
    {
        LHeight = h;
        LWidth = w;
        LPic = picW;
    }

    int Width = 0, Height = 0, PicW = 0;
    double LHeight = 0.025, LWidth = 0.2, LPic = 0.3;
    int Left = 0, Top = 0;
    int Thickness = 0;
    QString Txt;
    TWGraph *Painter;
    TXYGeneric *OwnerLayer = nullptr;
    TPointStyle Marker = psNone;
    int MarkerSize = 0;
};

enum TLegendStyle { lsBottom, lsTop, lsRight, lsLeft };
enum TArrange { arCenter, arLeft, arRight };

/// The legend layer, entry 0 of every graph's layer list.
class TWLegend : public TLayer {
public:
    explicit TWLegend(TWGraph *painter);
    ~TWLegend() override;
    void Insert(TLegend *legend) { LegList.push_back(legend); }
    /// Removes and frees the item; throws std::out_of_range when it is not in
    /// the list.
    void DelLegend(TLegend *p);
    void ClearAll();
    int MaxWidth() const;
    int LegendsPerLine(int n) const;
    int LegendsHeight(int n, int m) const;
    int LegendsWidth(int n, int m) const;
    void AssignLegend(TPixelRect &r);
    TPixelRect GetExtent();
    void Paint() override;
    void SetUnit() override {}
    int Count() const override { return static_cast<int>(LegList.size()); }
    int RegionWidth() const { return Region.Width(); }

    std::vector<TLegend *> LegList;
    TLegendStyle Style = lsBottom;
    QString FontName = QStringLiteral("Arial");
    int FontSize = 8;
    int xJustify = 0, yJustify = 6;
    TArrange Arrange = arCenter;
    TPixelRect Region;
    TColor Color = clBlack;

private:
    bool shown(const TLegend *item) const;
};

class TWGraph {
public:
    /// A graph drawing into image (not owned; may be null for a graph that
    /// only maps coordinates).
    explicit TWGraph(QImage *image);
    virtual ~TWGraph();
    TWGraph(const TWGraph &) = delete;
    TWGraph &operator=(const TWGraph &) = delete;

    virtual void Draw();
    virtual void SetExtent(const TPixelRect &r);
    virtual void DefineMapFunction();
    virtual void SetUnit();
    virtual void GetMinMax(double &xmin, double &xmax, double &ymin, double &ymax);
    virtual void MouseMove(int x, int y);
    virtual void MouseUp(int x, int y);
    virtual void MouseDown(int x, int y);

    void Assign(const TPixelRect &r) { SetExtent(r); }
    TPixelRect LGRect() const { return GrRect; }
    static TPixelRect MaxRect() { return {0, 0, 1280, 960}; }
    void AssignWorld(const TFRect &fr);

    int W2LX(double x) const;
    int W2LY(double y) const;
    TPixelPoint W2LP(const TFPoint &p) const { return {W2LX(p.X), W2LY(p.Y)}; }
    TPixelRect W2LR(const TFRect &f) const;
    int W2LA(double a) const;
    double L2WX(double x) const { return (x - ax) / bx; }
    double L2WY(double y) const { return (y - ay) / by; }
    TFRect L2WR(const TPixelRect &r) const;
    double LL2WX(double dx) const { return dx / bx; }
    double LL2WY(double dy) const { return dy / by; }

    void Add(TLayer *graphObj) { GRC.push_back(graphObj); }
    /// Removes the entry without freeing it; throws std::out_of_range when
    /// it is not in the list.
    void DelGraph(TLayer *graphObj);
    void Clear();
    void InsLegend(TLegend *item);
    TLayer *FindLayer(const QString &layerName) const;
    bool IsAnyFromGroupVisible(int group) const;
    bool IsAllGroupInVisible(int group) const;
    bool IsAllGroupVisible(int group) const;
    TFRect MinMaxRect();
    /// Creates (or replaces) the text file and has every entry after the
    /// legend layer write itself into it (the layers of this program write
    /// nothing); false when the file cannot be written.
    bool SaveToFile(const QString &fileName);
    /// The layers of this program keep no "adjusted" state: nothing to do.
    void AdjustedFalse() {}
    void AdjustRegion(bool xyWorld, int lTicks, int rTicks, int bTicks, int tTicks);

    void SetClip();
    void ReSetClip();
    void SetXYFieldColor(TColor v) { PlotColor = v; }
    void SetAxeFieldColor(TColor v) { Color = v; }
    double Exaggerate() const { return FExaggerate; }
    void SetExaggerate(double v) { FExaggerate = v; }

    // World primitives (layer names only matter to the DXF writer).
    void MoveTo(double x, double y, TWPen *pen);
    void LineTo(double x, double y, TWPen *pen);
    void Line(double x, double y, double x1, double y1, TWPen *pen, const QString &layer);
    void Rectangle(const TFRect &f, TWPen *pen, const QString &layer);
    void FillRect(const TFRect &f, TWBrush *brush, const QString &layer);
    /// Throws std::out_of_range for more than 4000 nodes, before drawing.
    void Polygon(const TNodeList &f, TBrushStyle style, TWPen *pen, const QString &layer);
    void PolyLine(const TNodeList &f, TWPen *pen, const QString &layer);
    void Ellipse(const TFRect &f, TWPen *pen, const QString &layer);
    void Circle(double x, double y, double r, TWPen *pen, const QString &layer);
    void Arc(double x, double y, double sa, double ba, double size, TWPen *pen, const QString &layer);
    void OutXY(const QString &text, double x, double y, double asize, double angle, TWRText *pen, const QString &layer);
    void OutHXY(const QString &text, double x, double y, double asize, TWPen *pen, const QString &layer);
    void Symbol(const TFPoint &a, int shape, double sz, TWPen *pen, const QString &layer);
    void DrawBorder(TWPen *p, TPixelRect r);

    TWCanvas &Canvas() { return FCanvas; }
    QImage *Plot = nullptr;

    TFRect GW{0, 0, 1, 1};
    TFRect GWZoom;
    TColor PlotColor = clWhite;
    TColor Color = clBtnFace;
    bool NoShow = false;
    TGraphStyle Style = gsLowered;
    int brWidth = 0;
    int Attr = 0;
    std::vector<TLayer *> GRC; // owned; entry 0 is the legend layer
    TWLegend *Legends = nullptr;
    TXAxis *XAxis = nullptr;
    TYAxis *YAxis = nullptr;
    TWZoom *Zoom = nullptr;
    TTitle *Title = nullptr;
    TTitle *Foot = nullptr;
    TPixelRect PrintR;
    TPixelRect GrRect;
    TPixelRect Brect;
    TPixelRect ZRect;
    TPixelRect CRect;
    bool Drawing = false;
    QString FontName = QStringLiteral("Arial");
    bool Auto = true;
    /// Status panels 0 and 1 (coordinates) and 2 (drawing progress); used
    /// only when HasStatus is set.
    bool HasStatus = false;
    std::array<QString, 3> StatusPanels;
    int HJustify = 0, VJustify = 0;
    bool TopBottomSwitch = false;
    /// The world is kept exactly as assigned (no fitting to the tick grid)
    /// and spans the drawing area from its first to its last pixel, so that
    /// an image and its world rectangle describe the same area.
    bool ExactFit = false;
    /// Messages the drawing would have shown ("Data not available ...").
    QStringList Errors;

    double ax = 0, ay = 0, bx = 1, by = 1;
    double FExaggerate = 0;

private:
    // The world point under a pixel (values, also on a logarithmic axis).
    TFPoint worldPoint(int x, int y) const;
    bool dxfing() const;
    bool clipSegment(double &x, double &y, double &x1, double &y1) const;
    void polyPoints(const TNodeList &f, std::vector<TPixelPoint> &pts) const;
    TWCanvas FCanvas{this};
};

/// A pixel coordinate from a mapped value: nearest integer, halves to even,
/// kept inside the range a painter can take.
int RoundToPixel(double v);

} // namespace brv
