// CONREC tracing of the contour grid and the grid's text export.
//
// Each cell is cut into four triangles around its centre and every level is
// traced through them with the published case table. Two neighbouring cells
// must produce bit-identical points on the edge they share, because the
// lines are joined by exact equality: the crossing of an edge is therefore
// always computed by one out-of-line function from the node with the lower
// key to the one with the higher key, whichever cell asks, so that neither
// the operand order nor the compiler's contraction of a*b - c*d into a fused
// multiply-add can tell the two cells apart.
#include "maps/engine/contour_map.h"

#include "platform/brivanto_error.h"
#include "platform/canvas.h"
#include "platform/codepage.h"
#include "platform/format.h"

#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <limits>

namespace brv {

// Storage order a major, c minor: the published table.
const TCastArray TContourMap::casttab = {
    {{0, 0, 8}, {0, 2, 5}, {7, 6, 9}},
    {{0, 3, 4}, {1, 3, 1}, {4, 3, 0}},
    {{9, 6, 7}, {5, 2, 0}, {8, 0, 0}},
};

namespace {

struct Node {
    double h; // value - level
    double x;
    double y;
    long key; // node number in the grid; the centre of a cell has -1
};

/// The crossing of the level on the side a-b. The caller's order does not
/// matter: the side is always taken from its lower key.
[[gnu::noinline]] void crossing(const Node &a, const Node &b, double &x, double &y)
{
    const Node &p1 = a.key < b.key ? a : b;
    const Node &p2 = a.key < b.key ? b : a;
    x = (p2.h * p1.x - p1.h * p2.x) / (p2.h - p1.h);
    y = (p2.h * p1.y - p1.h * p2.y) / (p2.h - p1.h);
}

int sign(double v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

} // namespace

bool TContourMap::GridMatchesNodes() const
{
    return Data.Rows() == Y.Length() && Data.Cols() == X.Length() && !Data.IsEmpty();
}

void TContourMap::FiniteDataRange(double &lo, double &hi) const
{
    lo = std::numeric_limits<double>::quiet_NaN();
    hi = lo;
    for (int i = 0; i < Data.Length(); ++i) {
        const double v = Data.data()[i];
        if (!std::isfinite(v))
            continue;
        if (!(v >= lo))
            lo = v;
        if (!(v <= hi))
            hi = v;
    }
    if (std::isnan(lo))
        lo = hi = 0;
}

void TContourMap::TraceContours(const TContourSegmentSink &Sink) const { TraceContourRows(Sink, Y.Length() - 2, 0); }

void TContourMap::TraceContourRows(const TContourSegmentSink &Sink, int Top, int Bottom) const
{
    const int nX = X.Length(), nY = Y.Length(), nc = Z.Length();
    if (nX < 2 || nY < 2 || nc < 1 || !GridMatchesNodes())
        return;
    Top = std::min(Top, nY - 2);
    Bottom = std::max(Bottom, 0);
    const double *d = Data.data();
    const double *z = Z.data();
    Node n[5];
    // Corners m = 1 .. 4 of cell (i, j): (i, j), (i + 1, j), (i + 1, j + 1), (i, j + 1).
    static constexpr int di[5] = {0, 0, 1, 1, 0};
    static constexpr int dj[5] = {0, 0, 0, 1, 1};
    for (int j = Top; j >= Bottom; --j)
        for (int i = 0; i <= nX - 2; ++i) {
            double v[5];
            bool finite = true;
            for (int m = 1; m <= 4; ++m) {
                v[m] = d[std::size_t(j + dj[m]) * std::size_t(nX) + std::size_t(i + di[m])];
                finite = finite && std::isfinite(v[m]);
            }
            if (!finite)
                continue;
            const double dmin = std::min(std::min(v[1], v[2]), std::min(v[3], v[4]));
            const double dmax = std::max(std::max(v[1], v[2]), std::max(v[3], v[4]));
            if (dmax < z[0] || dmin > z[nc - 1])
                continue;
            for (int k = 0; k < nc; ++k) {
                if (!(dmin < z[k] && z[k] <= dmax))
                    continue;
                int sh[5];
                for (int m = 4; m >= 1; --m) {
                    n[m].h = v[m] - z[k];
                    n[m].x = X[i + di[m]];
                    n[m].y = Y[j + dj[m]];
                    n[m].key = long(j + dj[m]) * nX + (i + di[m]);
                    sh[m] = sign(n[m].h);
                }
                n[0].h = 0.25 * (n[1].h + n[2].h + n[3].h + n[4].h);
                n[0].x = 0.5 * (X[i] + X[i + 1]);
                n[0].y = 0.5 * (Y[j] + Y[j + 1]);
                n[0].key = -1;
                sh[0] = sign(n[0].h);
                for (int m = 1; m <= 4; ++m) {
                    const int m1 = m, m2 = 0, m3 = m == 4 ? 1 : m + 1;
                    const int c = casttab[sh[m1] + 1][sh[m2] + 1][sh[m3] + 1];
                    if (c == 0)
                        continue;
                    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
                    auto vertex = [&](int a, double &x, double &y) {
                        x = n[a].x;
                        y = n[a].y;
                    };
                    switch (c) {
                    case 1:
                        vertex(m1, x1, y1);
                        vertex(m2, x2, y2);
                        break;
                    case 2:
                        vertex(m2, x1, y1);
                        vertex(m3, x2, y2);
                        break;
                    case 3:
                        vertex(m3, x1, y1);
                        vertex(m1, x2, y2);
                        break;
                    case 4:
                        vertex(m1, x1, y1);
                        crossing(n[m2], n[m3], x2, y2);
                        break;
                    case 5:
                        vertex(m2, x1, y1);
                        crossing(n[m3], n[m1], x2, y2);
                        break;
                    case 6:
                        vertex(m3, x1, y1);
                        crossing(n[m1], n[m2], x2, y2);
                        break;
                    case 7:
                        crossing(n[m1], n[m2], x1, y1);
                        crossing(n[m2], n[m3], x2, y2);
                        break;
                    case 8:
                        crossing(n[m2], n[m3], x1, y1);
                        crossing(n[m3], n[m1], x2, y2);
                        break;
                    case 9:
                        crossing(n[m3], n[m1], x1, y1);
                        crossing(n[m1], n[m2], x2, y2);
                        break;
                    default: continue;
                    }
                    Sink(x1, y1, x2, y2, k);
                }
            }
        }
}

void TContourMap::Draw(Canvas &ACanvas)
{
    TraceContours([&](double x1, double y1, double x2, double y2, int) {
        ACanvas.line(int(std::nearbyint(x1)), int(std::nearbyint(y1)), int(std::nearbyint(x2)),
                     int(std::nearbyint(y2)));
    });
}

void TContourMap::SaveToStrings(TConvType AUnitMap, TConvType AUnitWL, QStringList &TheStrings, double XOffset,
                                double YOffset, double MapScale) const
{
    if (!GridMatchesNodes())
        return;
    static const QString mask = QStringLiteral(" 0.######;-0.#######");
    const double toMap = ConvertUnit(1, units::m, AUnitMap);
    const double toWL = ConvertUnit(1, units::m, AUnitWL);
    const QChar tab(u'\t');
    TheStrings.reserve(TheStrings.size() + qsizetype(Y.Length()) * X.Length());
    for (int i = 0; i < Y.Length(); ++i) {
        const QString y = FormatFloat(mask, (YOffset + MapScale * Y[i] / 10000) * toMap);
        for (int j = 0; j < X.Length(); ++j)
            TheStrings.append(FormatFloat(mask, (XOffset + MapScale * X[j] / 10000) * toMap) + tab + y + tab +
                              FormatFloat(mask, Data(i, j) * toWL));
    }
}

void TContourMap::SaveToFile(TConvType AUnitMap, TConvType AUnitWL, const QString &AFilename, double XOffset,
                             double YOffset, double MapScale) const
{
    QStringList lines;
    SaveToStrings(AUnitMap, AUnitWL, lines, XOffset, YOffset, MapScale);
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += toCp1252(line);
        bytes += "\r\n";
    }
    // Written beside the target and renamed over it when complete, so a full
    // disk never leaves half a grid under the user's name.
    QSaveFile file(AFilename);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EBrivantoError(QStringLiteral("Cannot write \"%1\": %2").arg(AFilename, file.errorString()));
}

} // namespace brv
