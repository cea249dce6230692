#pragma once
// The project's contour map: a grid of drawdowns over the site plan, the
// CONREC tracing of its levels into segments, the segments joined into
// contour lines with labels, and the colour shading of the cells with its
// legend; plus the settings of all of it as the project file stores them.
// The grid (node coordinates, values, levels), the lines and the colours are
// rebuilt whenever the map is prepared and are never stored; only the node
// counts of the grid are.
//
// Coordinates are map units (0.1 mm on paper, y up) by the time the grid is
// contoured, drawn or exported; values are drawdowns in metres.
#include "foundation/persist/stream_font.h"
#include "foundation/units.h"
#include "platform/color.h"
#include "platform/matrix.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace brv {

class BinaryStream;
class Canvas;

/// Most grid nodes along one axis. The contour dialog offers at most
/// MaxContourGridCells cells (nodes - 1) and the reader accepts up to this
/// many nodes, so every density the dialog allows reopens.
inline constexpr int MaxContourGridNodes = 2000;
/// Fewest and most cells along one axis the contour dialog offers.
inline constexpr int MinContourGridCells = 10;
inline constexpr int MaxContourGridCells = MaxContourGridNodes - 1;
/// Most contour levels of one map: an interval that would make more is
/// replaced by automatic levels.
inline constexpr int MaxContourLevels = 1000;

/// The threads that trace, join and colour a grid of Rows x Cols cells:
/// WorkerThreads, worth it from a size on which more threads gain.
int ContourThreads(int Rows, int Cols);

/// The CONREC case table, read as casttab[a][b][c].
using TCastArray = int[3][3][3];

/// Receives one CONREC segment of level index k.
using TContourSegmentSink = std::function<void(double x1, double y1, double x2, double y2, int k)>;

/// The contour grid: node coordinates along x and y, values and levels.
class TContourMap {
public:
    /// 100 x 100 nodes and 6 levels.
    TContourMap();
    virtual ~TContourMap() = default;

    /// The base map draws every CONREC segment as a line with rounded ends.
    virtual void Draw(Canvas &ACanvas);
    /// nX and nY as int32.
    virtual void WriteData(BinaryStream &S) const;
    /// Sizes X and Y to the stored counts (0 .. MaxContourGridNodes); their
    /// values are computed when the map is prepared.
    virtual void ReadData(BinaryStream &S);
    /// Appends one line "x<TAB>y<TAB>value" per node, rows from the lowest y:
    /// x and y in world coordinates of AUnitMap (XOffset/YOffset are the
    /// world metres of the map origin), values converted from metres into
    /// AUnitWL. Writes nothing unless Data matches X and Y (GridMatchesNodes).
    virtual void SaveToStrings(TConvType AUnitMap, TConvType AUnitWL, QStringList &TheStrings, double XOffset,
                               double YOffset, double MapScale) const;
    /// SaveToStrings into a new text file in the 8-bit code page, CR LF line
    /// ends, written whole or not at all. Raises EBrivantoError with a message
    /// for the user when the file cannot be written.
    virtual void SaveToFile(TConvType AUnitMap, TConvType AUnitWL, const QString &AFilename, double XOffset,
                            double YOffset, double MapScale) const;

    /// Runs CONREC over Data, X, Y and Z and hands every segment to Sink.
    /// Nothing when the grid has fewer than 2 nodes along an axis, when Data
    /// does not match X and Y, or when there is no level; a cell with a
    /// corner that is not a finite number is passed over.
    void TraceContours(const TContourSegmentSink &Sink) const;
    /// TraceContours over the cell rows Top down to Bottom only (row j is
    /// the cells between nodes Y[j] and Y[j + 1]), in the same order: the
    /// rows of a grid cut into bands give, band after band from the top, the
    /// segments of the whole grid.
    void TraceContourRows(const TContourSegmentSink &Sink, int Top, int Bottom) const;
    /// Data has one row per Y node and one column per X node.
    bool GridMatchesNodes() const;
    /// The smallest and largest finite values of Data; both 0 when there is
    /// none (nothing computed yet).
    void FiniteDataRange(double &lo, double &hi) const;

    TMtx Data;
    TVec Y;
    TVec X;
    TVec Z;
    /// The published CONREC case table.
    static const TCastArray casttab;
};

/// One point of a contour polyline, map units.
struct TContourPoint {
    double X = 0;
    double Y = 0;
    bool operator==(const TContourPoint &o) const { return X == o.X && Y == o.Y; }
};

/// One CONREC segment.
struct TContourSegment {
    TContourPoint P1;
    TContourPoint P2;
};

/// The segments of one level and the polyline joined from them.
class TContourLine {
public:
    TContourLine();

    /// Appends the segment (AX, AY) - (AX2, AY2).
    void AddSegment(double AX, double AY, double AX2, double AY2);
    /// Joins segments into P and PtArray, starting from the first, always
    /// taking the first remaining segment that touches the head or the tail
    /// (exact equality). The segments that do not join are returned as a new
    /// line in reverse order; null when none is left.
    std::unique_ptr<TContourLine> MakePolyline();
    /// The polyline with Width and Color, then the labels when ShowLabels.
    void Draw(Canvas &ACanvas) const;
    /// Labels FormatFloat(LabelMask, ZLevel x LabelFactor) along the line,
    /// each centred on its segment, turned to it on the device and upright.
    void DrawLabels(Canvas &ACanvas) const;
    /// The segments each label is drawn on: indices i of PtArray for the
    /// segment (i, i + 1). The first after min(250, LabelDistance) units of
    /// walked length, then every LabelDistance; the last segment never.
    std::vector<int> LabelSegments() const;

    int Count() const { return static_cast<int>(Segments.size()); }

    double ZLevel = 0;
    std::vector<TContourPoint> P;
    std::vector<TContourSegment> Segments;
    int Width = 1;
    TColor Color = clBlack;
    bool ShowLabels = false;
    int LabelDistance = 50;
    QString LabelMask;
    TStreamFont Font;
    bool DeleteBackground = false;
    double LabelFactor = 1;
    QVector<QPoint> PtArray;
};

/// The contour lines and their labels.
class TCmContourMap : public TContourMap {
public:
    TCmContourMap();

    void WriteData(BinaryStream &S) const override;
    void ReadData(BinaryStream &S) override;
    /// Every line of TheLines in list order when ShowContours is on.
    void Draw(Canvas &ACanvas) override;
    /// Stores the factor and hands it to every line.
    virtual void SetLabelFactor(double Value);
    /// Rebuilds TheLines: one line per level (line k for level k), then the
    /// further polylines of each level in the order they were joined.
    virtual void CalculateContours();
    /// Here only CalculateContours; the colour-shaded map adds its colours.
    virtual void PrepareMap(const QImage *AMapBMP, QRect Dest);
    /// A circle of radius 3 around every node.
    virtual void DrawGrid(Canvas &ACanvas);
    /// Copies the map's line and label settings into every line.
    void ApplyLineSettings();
    /// The levels of the map from its settings and the grid's finite values
    /// (n = 10 automatic levels from the minimum; with a manual interval
    /// floor((ZMax - ZMin) / ZDist) + 1 of them). An interval that is not a
    /// positive number, or that would give more than MaxContourLevels levels,
    /// falls back to the automatic interval. An all-NaN grid gives levels 0.
    void CalculateLevels();

    bool ZAutoMin = true;
    int LineLabelDist = 500;
    bool LineLabels = true;
    bool ZAutoDist = true;
    bool ZAutoMax = true;
    int LineWidth = 3;
    QString LineLabelFormat = QStringLiteral("##0.0#");
    TColor LineColor = clBlue;
    TStreamFont LineLabelFont;
    double ZDist = 0;
    double ZMin = 0;
    double ZMax = 0;
    bool ShowContours = false;
    bool AxisLabels = false;
    bool LineLabelDeleteBackground = true;
    double LabelFactor = 1;
    std::vector<std::unique_ptr<TContourLine>> TheLines;
};

enum TLegendPos : std::uint8_t { lpNone, lpBottom, lpTop };

/// Where the colour legend's parts lie, in map units (y up): the frame, the
/// bar, the threshold boxes and the texts with their anchors. Texts are
/// centred on their x; their y is the top of the text.
struct TContourLegendGeometry {
    struct Text {
        QString text;
        int x = 0;
        int top = 0;
    };
    QRect frame; ///< left, bottom, width, height
    QRect bar;
    bool minBox = false;
    QRect minBoxRect;
    bool maxBox = false;
    QRect maxBoxRect;
    int ticks[3] = {0, 0, 0};
    std::vector<Text> texts; ///< three tick labels, "<", ">", then the title
};

/// The contour map with colour shading of the cells and its legend.
class TCmColorShadedContourMap : public TCmContourMap {
public:
    TCmColorShadedContourMap() = default;

    void WriteData(BinaryStream &S) const override;
    void ReadData(BinaryStream &S) override;
    /// The colour of a value on the ramp from MinColor to MaxColor over
    /// ZColorMin .. ZColorMax, MinThresColor below (or NaN), MaxThresColor
    /// above. An empty range gives MinColor.
    virtual TColor ValueToColor(double x) const;
    /// ZColorMin/ZColorMax from the finite values when automatic; Colors of
    /// every cell from the mean of its four corners.
    virtual void CalculateCellColors();
    void CalculateContours() override;
    /// Lines and colours; with a bitmap the overlay: the bitmap with every
    /// cell's colour blended over it at the map's transparency. Dest is
    /// (left, bottom, width, height) in map units.
    void PrepareMap(const QImage *AMapBMP, QRect Dest) override;
    /// Colours (when ShowColors), then lines and labels.
    void Draw(Canvas &ACanvas) override;
    /// The colour legend with the title AText; AFactor converts metres into
    /// the unit shown. Nothing unless ShowColors and a legend position.
    virtual void DrawLegend(Canvas &ACanvas, const QString &AText, double AFactor);
    /// Where DrawLegend puts its parts, measuring the texts on ACanvas.
    TContourLegendGeometry LegendGeometry(Canvas &ACanvas, const QString &AText, double AFactor);
    /// The legend's colour bar: one column per map unit on the ramp.
    static void FillGradientBar(Canvas &ACanvas, TColor AMinColor, TColor AMaxColor, QRect Rect);
    /// The overlay's alpha: round((100 - Transparency) x 2.55).
    int OverlayAlpha() const;
    /// No lines, colours or overlay (a map with no grid).
    void ClearMap();
    /// The overlay built by PrepareMap (null without a background image).
    const QImage &Overlay() const { return mapbmp; }

    bool ZColorMinAuto = true;
    bool ZColorMaxAuto = true;
    double ZColorMax = 0;
    double ZColorMin = 0;
    int Transparency = 60;
    TColor MaxThresColor = clNavy;
    TColor MinThresColor = clWhite;
    TColor MinColor = clWhite;
    TColor MaxColor = clBlue;
    bool ShowColors = false;
    TLegendPos LegendPos = lpBottom;
    QRect MapRect; ///< left, bottom, width, height of the overlay on the map
    /// Colour of each cell, [row][column]. Draw paints the cells from an
    /// image that it keeps until CalculateCellColors or ClearMap runs again
    /// (or the canvas's mapping changes).
    std::vector<std::vector<TColor>> Colors;

    /// The filled cells as Draw puts them on ACanvas: an image and the
    /// rectangle (left, bottom, width, height, map units) it is stretched
    /// into. Where a device pixel stands for at most one map unit, the image
    /// has the device's pixels, so that drawing it copies it unscaled; on a
    /// finer device (zoomed in, a printer) one pixel per map unit, which is
    /// as fine as the cells' rounded corners are. Kept for the next call
    /// while the colours and the canvas's scale and window origin stay the
    /// same (the viewport origin, which a scroll moves, may change). A null
    /// image when there are no cells.
    const QImage &CellImage(const Canvas &ACanvas, QRect &Logical);

private:
    void buildOverlay(const QImage &AMapBMP, QRect Dest);
    QImage mapbmp;

    struct CellImageKey {
        std::uint64_t colors = 0;
        double unitPixels = 0; ///< image pixels per map unit; 0 for device pixels
        QPoint windowOrg;
        QSize windowExt;
        QSize viewportExt;
        bool operator==(const CellImageKey &) const = default;
    };
    // Bumped whenever the cell colours are rebuilt or cleared.
    std::uint64_t m_colorsSerial = 1;
    CellImageKey m_cellKey;
    QImage m_cellImage;
    QRect m_cellRect;
};

} // namespace brv
