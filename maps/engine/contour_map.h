#pragma once
// The project's contour map: the settings of the grid, of the contour lines
// and labels and of the colour shading, as the project file stores them.
// The grid itself (node coordinates, values, levels) is rebuilt whenever the
// map is prepared and is never stored; only its node counts are.
#include "model/persist/stream_font.h"
#include "platform/color.h"
#include "platform/matrix.h"

#include <QString>

#include <cstdint>

namespace brv {

class BinaryStream;

/// Most grid nodes along one axis that a stored map may ask for; a count
/// beyond it is refused before the grid is sized.
inline constexpr int MaxContourGridNodes = 2000;

/// The contour grid: node coordinates along x and y, values and levels.
class TContourMap {
public:
    /// 100 x 100 nodes and 6 levels.
    TContourMap();
    virtual ~TContourMap() = default;

    /// nX and nY as int32.
    virtual void WriteData(BinaryStream &S) const;
    /// Sizes X and Y to the stored counts (0 .. MaxContourGridNodes); their
    /// values are computed when the map is prepared.
    virtual void ReadData(BinaryStream &S);

    TMtx Data;
    TVec X;
    TVec Y;
    TVec Z;
};

/// The contour lines and their labels.
class TCmContourMap : public TContourMap {
public:
    TCmContourMap();

    void WriteData(BinaryStream &S) const override;
    void ReadData(BinaryStream &S) override;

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
};

enum TLegendPos : std::uint8_t { lpNone, lpBottom, lpTop };

/// The contour map with colour shading of the cells and its legend.
class TCmColorShadedContourMap : public TCmContourMap {
public:
    TCmColorShadedContourMap() = default;

    void WriteData(BinaryStream &S) const override;
    void ReadData(BinaryStream &S) override;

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
};

} // namespace brv
