/*
 * Sets the starting sizes of a contour map, decides when its grid is worth several threads, and
 * moves its settings to and from the binary project stream. Each WriteData puts out its own
 * class's fields and then calls its base, so a colour-shaded map is stored as colours, then line
 * settings, then node counts. ReadData takes the same path, and since no field is marked in the
 * stream, a change of order or width on one side must be made on the other.
 */
#include "maps/engine/contour_map.h"

#include "foundation/persist/file_header.h"
#include "foundation/persist/stream_helpers.h"
#include "platform/binary_stream.h"
#include "platform/parallel.h"

namespace brv {

namespace {

constexpr int DefaultGridNodes = 100;
constexpr int DefaultLevels = 6;
// Tracing and colouring a cell takes some ten nanoseconds: below this many
// cells, starting threads costs about as much as they save (bench_contour
// BM_ConrecAndJoin).
constexpr long ContourCellsToSplit = 40000;

// Checks a count before it sizes a vector: 0 and 2000 pass, -1 and 2001 are refused. The position
// is taken ahead of the read so that the message points at the count itself.
int readNodeCount(BinaryStream &S, const char *axis)
{
    const qint64 at = S.position();
    const std::int32_t n = S.readI32();
    if (n >= 0 && n <= MaxContourGridNodes)
        return n;
    S.refuse([&] {
        return QStringLiteral("Damaged stream: contour grid of %1 nodes along %2 at position %3")
            .arg(n)
            .arg(QLatin1String(axis))
            .arg(at);
    });
    return 0;
}

} // namespace

int ContourThreads(int Rows, int Cols)
{
    // 200 x 200 cells reach the threshold, 199 x 200 (39800) do not. An empty axis arrives as -1
    // cells, and the sign tests stop two of those from multiplying into a positive count.
    return WorkerThreads(Rows > 0 && Cols > 0 && long(Rows) * Cols >= ContourCellsToSplit);
}

TContourMap::TContourMap()
{
    X.Size(DefaultGridNodes);
    Y.Size(DefaultGridNodes);
    Z.Size(DefaultLevels);
}

void TContourMap::WriteData(BinaryStream &S) const
{
    S.writeI32(X.Length());
    S.writeI32(Y.Length());
}

void TContourMap::ReadData(BinaryStream &S)
{
    // Both counts are read before either axis is resized. Data and Z keep what they held.
    const int nX = readNodeCount(S, "x");
    const int nY = readNodeCount(S, "y");
    X.Size(nX);
    Y.Size(nY);
}

TCmContourMap::TCmContourMap()
{
    LineLabelFont.SetFontName(QStringLiteral("Verdana"));
    LineLabelFont.SetSize(14);
}

void TCmContourMap::WriteData(BinaryStream &S) const
{
    S.writeBool(ShowContours);
    S.writeI32(static_cast<std::int32_t>(LineColor));
    S.writeI32(LineWidth);
    S.writeBool(LineLabels);
    S.writeI32(LineLabelDist);
    WriteStreamString(S, LineLabelFormat);
    LineLabelFont.Store(S);
    S.writeBool(ZAutoMin);
    S.writeBool(ZAutoMax);
    S.writeBool(ZAutoDist);
    S.writeDouble(ZMin);
    S.writeDouble(ZMax);
    S.writeDouble(ZDist);
    S.writeBool(AxisLabels);
    S.writeBool(LineLabelDeleteBackground);
    TContourMap::WriteData(S);
}

void TCmContourMap::ReadData(BinaryStream &S)
{
    ShowContours = S.readBool();
    LineColor = static_cast<TColor>(S.readI32());
    LineWidth = S.readI32();
    LineLabels = S.readBool();
    LineLabelDist = S.readI32();
    LineLabelFormat = ReadStreamString(S);
    // The font's stored form depends on the file version; the wrong branch would misplace every
    // field after it.
    if (FileVersionMajor() <= 5)
        LineLabelFont.LoadShortString(S);
    else
        LineLabelFont.Load(S);
    ZAutoMin = S.readBool();
    ZAutoMax = S.readBool();
    ZAutoDist = S.readBool();
    ZMin = S.readDouble();
    ZMax = S.readDouble();
    ZDist = S.readDouble();
    AxisLabels = S.readBool();
    LineLabelDeleteBackground = S.readBool();
    TContourMap::ReadData(S);
}

void TCmColorShadedContourMap::WriteData(BinaryStream &S) const
{
    S.writeI32(static_cast<std::int32_t>(MinThresColor));
    S.writeI32(static_cast<std::int32_t>(MaxThresColor));
    S.writeI32(static_cast<std::int32_t>(MinColor));
    S.writeI32(static_cast<std::int32_t>(MaxColor));
    S.writeDouble(ZColorMin);
    S.writeDouble(ZColorMax);
    S.writeBool(ZColorMinAuto);
    S.writeBool(ZColorMaxAuto);
    S.writeI32(Transparency);
    S.writeBool(ShowColors);
    WriteEnum(S, LegendPos);
    TCmContourMap::WriteData(S);
}

void TCmColorShadedContourMap::ReadData(BinaryStream &S)
{
    MinThresColor = static_cast<TColor>(S.readI32());
    MaxThresColor = static_cast<TColor>(S.readI32());
    MinColor = static_cast<TColor>(S.readI32());
    MaxColor = static_cast<TColor>(S.readI32());
    ZColorMin = S.readDouble();
    ZColorMax = S.readDouble();
    ZColorMinAuto = S.readBool();
    ZColorMaxAuto = S.readBool();
    // The range is enforced on use: OverlayAlpha clamps its result to 0..255, so 60 gives 102 and
    // 120 gives 0.
    Transparency = S.readI32();
    ShowColors = S.readBool();
    LegendPos = ReadEnum(S, lpTop);
    TCmContourMap::ReadData(S);
}

} // namespace brv
