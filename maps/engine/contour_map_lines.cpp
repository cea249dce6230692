// Contour lines: the CONREC segments of each level joined into polylines,
// the levels of the map, and the lines drawn with their labels.
//
// Joining takes, again and again, the first remaining segment that touches
// the head or the tail of the growing polyline. Instead of rescanning the
// segments from the first after every match, an index from end points to
// segment numbers finds the candidates at once; the lowest-numbered one
// that is still free is the one a scan would have found, so the polylines
// are the same and the work is near-linear in the number of segments.
#include "maps/engine/contour_map.h"

#include "drawing/chart_tools.h"
#include "platform/canvas.h"
#include "platform/format.h"
#include "platform/parallel.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <unordered_map>
#include <utility>

namespace brv {

namespace {

/// Whole map units of a point coordinate, safe for any double.
int roundCoordinate(double v)
{
    if (std::isnan(v))
        return 0;
    return static_cast<int>(std::nearbyint(std::clamp(v, -1e9, 1e9)));
}

struct PointKey {
    std::uint64_t x, y;
    bool operator==(const PointKey &o) const { return x == o.x && y == o.y; }
};

struct PointKeyHash {
    std::size_t operator()(const PointKey &k) const
    {
        std::uint64_t h = k.x * 0x9E3779B97F4A7C15ull;
        h ^= (k.y + 0x632BE59BD9B4E019ull + (h << 6) + (h >> 2));
        return static_cast<std::size_t>(h ^ (h >> 29));
    }
};

PointKey keyOf(const TContourPoint &p)
{
    // Exact equality of doubles: +0 and -0 are equal, so both get one key.
    const double x = p.X + 0.0, y = p.Y + 0.0;
    PointKey k{};
    std::memcpy(&k.x, &x, sizeof x);
    std::memcpy(&k.y, &y, sizeof y);
    return k;
}

/// The segments of one level with an index of their end points. Each round
/// joins one polyline. The rounds alternate direction: a line hands the
/// segments it could not join to a new line in reverse order, so on that
/// line "the first remaining segment" is the last one in the original order.
class SegmentJoiner {
public:
    explicit SegmentJoiner(const std::vector<TContourSegment> &segments)
        : m_segments(segments), m_free(segments.size(), true), m_hi(std::ptrdiff_t(segments.size()) - 1)
    {
        m_index.reserve(segments.size() * 2);
        for (std::size_t i = 0; i < segments.size(); ++i) {
            m_index[keyOf(segments[i].P1)].push_back(int(i));
            const PointKey k2 = keyOf(segments[i].P2);
            if (!(k2 == keyOf(segments[i].P1)))
                m_index[k2].push_back(int(i));
        }
    }

    bool empty() const { return m_left == 0; }

    /// One polyline; false when no segment is left.
    bool next(bool descending, std::vector<TContourPoint> &P)
    {
        P.clear();
        if (m_left == 0)
            return false;
        while (!m_free[std::size_t(m_lo)])
            ++m_lo;
        while (!m_free[std::size_t(m_hi)])
            --m_hi;
        const int first = int(descending ? m_hi : m_lo);
        take(first);
        std::deque<TContourPoint> line{m_segments[std::size_t(first)].P1, m_segments[std::size_t(first)].P2};
        for (;;) {
            const int s = best(keyOf(line.front()), keyOf(line.back()), descending);
            if (s < 0)
                break;
            take(s);
            const TContourSegment &S = m_segments[std::size_t(s)];
            if (S.P1 == line.front())
                line.push_front(S.P2);
            else if (S.P2 == line.front())
                line.push_front(S.P1);
            else if (S.P2 == line.back())
                line.push_back(S.P1);
            else
                line.push_back(S.P2);
        }
        P.assign(line.begin(), line.end());
        return true;
    }

    /// The segments not joined yet, in their original order.
    std::vector<TContourSegment> remaining() const
    {
        std::vector<TContourSegment> rest;
        for (std::size_t i = 0; i < m_segments.size(); ++i)
            if (m_free[i])
                rest.push_back(m_segments[i]);
        return rest;
    }

private:
    void take(int s)
    {
        m_free[std::size_t(s)] = false;
        --m_left;
    }

    // The free segment touching either end that a scan in this round's
    // direction meets first; -1 when none.
    int best(const PointKey &head, const PointKey &tail, bool descending)
    {
        int found = -1;
        auto scan = [&](const PointKey &k) {
            auto it = m_index.find(k);
            if (it == m_index.end())
                return;
            std::vector<int> &list = it->second;
            // Joined segments leave the list so that a point is never
            // scanned for them again.
            list.erase(std::remove_if(list.begin(), list.end(), [&](int s) { return !m_free[std::size_t(s)]; }),
                       list.end());
            for (int s : list)
                if (found < 0 || (descending ? s > found : s < found))
                    found = s;
        };
        scan(head);
        if (!(tail == head))
            scan(tail);
        return found;
    }

    const std::vector<TContourSegment> &m_segments;
    std::vector<bool> m_free;
    std::unordered_map<PointKey, std::vector<int>, PointKeyHash> m_index;
    std::ptrdiff_t m_lo = 0;
    std::ptrdiff_t m_hi;
    std::size_t m_left = m_segments.size();
};

QVector<QPoint> rounded(const std::vector<TContourPoint> &P)
{
    QVector<QPoint> pts;
    pts.reserve(qsizetype(P.size()));
    for (const TContourPoint &p : P)
        pts.append(QPoint(roundCoordinate(p.X), roundCoordinate(p.Y)));
    return pts;
}

/// Labels on segments within this many degrees of the vertical read upwards.
constexpr double SteepLabelDegrees = 10;

/// Whether a label laid along from -> to stands upright on the device: it
/// reads from left to right whichever way the line runs, and a steep one
/// upwards. Without the margin round the vertical the labels on the steep
/// flanks of one ring would read up or down as the line happens to lean by
/// a degree.
bool readsUpright(const Canvas &canvas, QPoint from, QPoint to)
{
    const double dx = (to.x() - from.x()) * canvas.scaleX(), dy = (to.y() - from.y()) * canvas.scaleY();
    const double degrees = std::atan2(-dy, dx) * 180 / M_PI; // counter-clockwise on the device
    return degrees > -90 + SteepLabelDegrees && degrees <= 90 + SteepLabelDegrees;
}

} // namespace

TContourLine::TContourLine()
{
    Font.SetFontName(QStringLiteral("Verdana"));
    Font.SetSize(8);
}

void TContourLine::AddSegment(double AX, double AY, double AX2, double AY2)
{
    Segments.push_back(TContourSegment{{AX, AY}, {AX2, AY2}});
}

std::unique_ptr<TContourLine> TContourLine::MakePolyline()
{
    P.clear();
    std::vector<TContourSegment> rest;
    if (!Segments.empty()) {
        SegmentJoiner joiner(Segments);
        joiner.next(false, P);
        rest = joiner.remaining();
    }
    Segments.clear();
    PtArray = rounded(P);
    if (rest.empty())
        return nullptr;
    auto R = std::make_unique<TContourLine>();
    R->Segments.assign(rest.rbegin(), rest.rend());
    return R;
}

std::vector<int> TContourLine::LabelSegments() const
{
    std::vector<int> at;
    double sum = 0;
    bool first = true;
    for (int i = 0; i + 2 < PtArray.size(); ++i) {
        sum += std::hypot(double(PtArray[i + 1].x()) - PtArray[i].x(), double(PtArray[i + 1].y()) - PtArray[i].y());
        const double reach = first ? std::min(250.0, double(LabelDistance)) : double(LabelDistance);
        if (sum >= reach) {
            at.push_back(i);
            sum = 0;
            first = false;
        }
    }
    return at;
}

void TContourLine::DrawLabels(Canvas &ACanvas) const
{
    Font.SetCanvasFont(&ACanvas);
    ACanvas.brush().style = DeleteBackground ? BrushStyle::Solid : BrushStyle::Clear;
    if (DeleteBackground)
        ACanvas.brush().color = clWhite;
    const QString text = FormatFloat(LabelMask, ZLevel * LabelFactor);
    if (text.isEmpty())
        return;
    const CanvasFont font = ACanvas.font();
    for (int i : LabelSegments()) {
        // Laid along the segment from the end that keeps it upright, which
        // turns it by 180 degrees about the same middle.
        QPoint from = PtArray[i], to = PtArray[i + 1];
        if (!readsUpright(ACanvas, from, to))
            std::swap(from, to);
        TextAlongSegment(ACanvas, from, to, text, font);
    }
    ACanvas.setFont(font);
}

void TContourLine::Draw(Canvas &ACanvas) const
{
    if (PtArray.isEmpty())
        return;
    ACanvas.pen().width = Width;
    ACanvas.pen().color = Color;
    ACanvas.pen().style = PenStyle::Solid;
    ACanvas.polyline(PtArray);
    if (ShowLabels)
        DrawLabels(ACanvas);
}

void TCmContourMap::SetLabelFactor(double Value)
{
    LabelFactor = Value;
    for (auto &line : TheLines)
        line->LabelFactor = Value;
}

void TCmContourMap::CalculateContours()
{
    TheLines.clear();
    const int nc = Z.Length();
    TheLines.reserve(std::size_t(nc));
    for (int k = 0; k < nc; ++k) {
        auto line = std::make_unique<TContourLine>();
        line->ZLevel = Z[k];
        TheLines.push_back(std::move(line));
    }
    // Bands of cell rows are traced side by side, each into lists of its
    // own per level; the lists of a level, band after band from the top, are
    // then the segments in the order one pass over the grid gives. Each
    // level is then joined on its own. So the lines do not depend on the
    // number of threads.
    const int rows = std::max(0, Y.Length() - 1);
    const int threads = ContourThreads(rows, X.Length() - 1);
    std::vector<std::vector<std::vector<TContourSegment>>> found(std::size_t(BlockCount(rows, threads)),
                                                                 std::vector<std::vector<TContourSegment>>(nc));
    RunBlocks(rows, threads, [&](int b, int from, int to) {
        auto &own = found[std::size_t(b)];
        TraceContourRows(
            [&own](double x1, double y1, double x2, double y2, int k) {
                own[std::size_t(k)].push_back(TContourSegment{{x1, y1}, {x2, y2}});
            },
            rows - 1 - from, rows - to);
    });
    std::vector<std::vector<std::unique_ptr<TContourLine>>> further(static_cast<std::size_t>(nc));
    RunTasks(nc, threads, [&](int k) {
        TContourLine &L = *TheLines[std::size_t(k)];
        std::vector<TContourSegment> segments;
        std::size_t count = 0;
        for (const auto &band : found)
            count += band[std::size_t(k)].size();
        segments.reserve(count);
        for (auto &band : found) {
            segments.insert(segments.end(), band[std::size_t(k)].begin(), band[std::size_t(k)].end());
            std::vector<TContourSegment>().swap(band[std::size_t(k)]);
        }
        if (segments.empty()) {
            L.P.clear();
            L.PtArray.clear();
            return;
        }
        // All rounds of one level share one index (see SegmentJoiner).
        SegmentJoiner joiner(segments);
        joiner.next(false, L.P);
        L.PtArray = rounded(L.P);
        bool descending = true;
        while (!joiner.empty()) {
            auto R = std::make_unique<TContourLine>();
            R->ZLevel = L.ZLevel;
            joiner.next(descending, R->P);
            R->PtArray = rounded(R->P);
            further[std::size_t(k)].push_back(std::move(R));
            descending = !descending;
        }
    });
    for (auto &level : further)
        for (auto &R : level)
            TheLines.push_back(std::move(R));
}

void TCmContourMap::PrepareMap(const QImage *, QRect) { CalculateContours(); }

void TCmContourMap::Draw(Canvas &ACanvas)
{
    if (!ShowContours)
        return;
    for (const auto &line : TheLines)
        line->Draw(ACanvas);
}

void TCmContourMap::DrawGrid(Canvas &ACanvas)
{
    for (int j = 0; j < Y.Length(); ++j)
        for (int i = 0; i < X.Length(); ++i) {
            const int x = roundCoordinate(X[i]), y = roundCoordinate(Y[j]);
            ACanvas.ellipse(x - 3, y + 3, x + 3, y - 3);
        }
}

void TCmContourMap::ApplyLineSettings()
{
    for (auto &line : TheLines) {
        line->Font = LineLabelFont;
        line->LabelMask = LineLabelFormat;
        line->LabelDistance = LineLabelDist;
        line->ShowLabels = LineLabels;
        line->Color = LineColor;
        line->Width = LineWidth;
        line->DeleteBackground = LineLabelDeleteBackground;
    }
}

void TCmContourMap::CalculateLevels()
{
    double lo = 0, hi = 0;
    FiniteDataRange(lo, hi);
    if (ZAutoMin)
        ZMin = lo;
    if (ZAutoMax)
        ZMax = hi;
    int n = 10;
    double zMin = ZMin, step = 0;
    if (ZAutoDist) {
        ZDist = (ZMax - ZMin) / 10;
        step = ZDist;
    } else {
        const double count = std::floor((ZMax - ZMin) / ZDist) + 1;
        if (std::isfinite(ZMin) && std::isfinite(ZDist) && ZDist > 0 && count >= 1 && count <= MaxContourLevels) {
            n = int(count);
            step = ZDist;
        } else {
            // An interval that gives no level or too many (0, negative, tiny,
            // not a number, or a highest level below the lowest): automatic
            // levels, leaving the stored settings as they are.
            zMin = lo;
            step = (hi - lo) / 10;
        }
    }
    if (!std::isfinite(zMin) || !std::isfinite(step)) {
        zMin = lo;
        step = (hi - lo) / 10;
    }
    Z.Size(n);
    for (int k = 0; k < n; ++k)
        Z[k] = zMin + k * step;
}

} // namespace brv
