#include "charts/cm_chart.h"

#include "foundation/persist/stream_helpers.h"
#include "platform/binary_stream.h"

namespace brv {

namespace {

void checkRange(int value, int low, int high, const char *what)
{
    if (value < low || value > high)
        throw StreamError(QStringLiteral("Damaged chart layout: %1 %2").arg(QLatin1String(what)).arg(value));
}

} // namespace

void TCmChart::WriteToStream(BinaryStream &S) const
{
    S.writeI32(-2);
    S.writeI32(FChartWidth);
    S.writeBool(FChartWidthAuto);
    S.writeI32(FChartHeight);
    S.writeBool(FChartHeightAuto);
    S.writeI32(FMarginLeft);
    S.writeI32(FMarginTop);
    S.writeI32(FMarginRight);
    S.writeI32(FMarginBottom);
    S.writeI32(FChartColor);
    S.writeBool(FLegendVisible);
    S.writeI32(FLegendCols);
    S.writeI32(FLegendRows);
    WriteEnum(S, FLegendPosition);
    FLegendFont.Store(S);
    FTopAxis.WriteToStream(S);
    FLeftAxis.WriteToStream(S);
    FBottomAxis.WriteToStream(S);
    FQAxis.WriteToStream(S);
    S.writeBool(FQDiagram);
    S.writeDouble(FSplitRatio);
}

void TCmChart::load(BinaryStream &S, bool legacy)
{
    // Everything is read into copies first, so that a damaged layout leaves
    // the chart as it was.
    std::int32_t first = S.readI32();
    const bool marker = first < -1;
    const int width = marker ? S.readI32() : first;
    // An automatic size taken from a control smaller than 9 pixels (a
    // collapsed pane) is 0 or negative, and such layouts get saved.
    checkRange(width, -kMaxChartSize, kMaxChartSize, "chart width");
    const bool widthAuto = S.readBool();
    const int height = S.readI32();
    checkRange(height, -kMaxChartSize, kMaxChartSize, "chart height");
    const bool heightAuto = S.readBool();
    int margins[4];
    for (int &m : margins) {
        m = S.readI32();
        checkRange(m, -kMaxChartSize, kMaxChartSize, "margin"); // the setters take negative ones
    }
    const TColor color = S.readI32();
    const bool legendVisible = S.readBool();
    const int cols = S.readI32();
    // The setters refuse 0, but a stored 0 goes in as it is; the legend then
    // has no cells to draw into.
    checkRange(cols, 0, kMaxLegendCells, "legend columns");
    const int rows = S.readI32();
    checkRange(rows, 0, kMaxLegendCells, "legend rows");
    const TAnchorKind position = ReadEnum(S, akBottom);
    TStreamFont font = FLegendFont;
    TCmHorzAxis top = FTopAxis, bottom = FBottomAxis;
    TCmVertAxis left = FLeftAxis, q = FQAxis;
    if (legacy) {
        font.LoadShortString(S);
        top.LoadLegacy(S);
        left.LoadLegacy(S);
        bottom.LoadLegacy(S);
    } else {
        font.Load(S);
        top.LoadFromStream(S);
        left.LoadFromStream(S);
        bottom.LoadFromStream(S);
    }
    bool qDiagram = FQDiagram;
    double split = FSplitRatio;
    if (marker) {
        if (legacy)
            q.LoadLegacy(S);
        else
            q.LoadFromStream(S);
        qDiagram = S.readBool();
        split = S.readDouble();
        if (!(split >= 0 && split <= 1))
            throw StreamError(QStringLiteral("Damaged chart layout: split ratio %1").arg(split));
    }
    FChartWidth = width;
    FChartWidthAuto = widthAuto;
    FChartHeight = height;
    FChartHeightAuto = heightAuto;
    FMarginLeft = margins[0];
    FMarginTop = margins[1];
    FMarginRight = margins[2];
    FMarginBottom = margins[3];
    FChartColor = color;
    FLegendVisible = legendVisible;
    FLegendCols = cols;
    FLegendRows = rows;
    FLegendPosition = position;
    FLegendFont = font;
    FTopAxis = top;
    FLeftAxis = left;
    FBottomAxis = bottom;
    FQAxis = q;
    FQDiagram = qDiagram;
    FSplitRatio = split;
}

void TCmChart::LoadFromStream(BinaryStream &S) { load(S, false); }
void TCmChart::LoadLegacy(BinaryStream &S) { load(S, true); }

} // namespace brv
