/*
 * Keeps the nodes of a polygon in a vector and answers point-in-polygon queries on them. A node
 * number is checked first, then used as index n - 1; a bad one throws std::out_of_range. Adding a
 * node widens the stored extents, while deleting one computes them anew and pulls the cursor back,
 * because CurrNode indexes with it unchecked.
 */
#include "maps/engine/node_list.h"

#include <algorithm>
#include <stdexcept>

namespace brv {

TNodeList TNodeList::CreatePoly(int n, const NodeRec *nodes)
{
    TNodeList l;
    for (int i = 0; i < n; ++i)
        l.AddNode(nodes[i].X, nodes[i].Y);
    return l;
}

void TNodeList::Clear()
{
    Bound.clear();
    cnNode = 0;
}

void TNodeList::check(int n, int last) const
{
    if (n < 1 || n > last)
        throw std::out_of_range("List index out of bounds");
}

void TNodeList::widen(double x, double y, bool first)
{
    if (first || x < xmin)
        xmin = x;
    if (first || x > xmax)
        xmax = x;
    if (first || y < ymin)
        ymin = y;
    if (first || y > ymax)
        ymax = y;
}

void TNodeList::AddNode(double x, double y)
{
    // On an empty list the first node replaces the extents, whatever an earlier use left in them.
    widen(x, y, Bound.empty());
    Bound.push_back({x, y});
}

void TNodeList::AddNodeAt(double x, double y, int n)
{
    check(n, NumNodes() + 1);
    widen(x, y, Bound.empty());
    Bound.insert(Bound.begin() + (n - 1), NodeRec{x, y});
}

void TNodeList::DeleteNode(int n)
{
    check(n, NumNodes());
    Bound.erase(Bound.begin() + (n - 1));
    // Extents cannot shrink step by step, so start inverted and rescan; an emptied list keeps
    // these inverted values.
    xmin = ymin = 5e38;
    xmax = ymax = -5e38;
    for (const NodeRec &r : Bound) {
        if (r.X < xmin)
            xmin = r.X;
        if (r.X > xmax)
            xmax = r.X;
        if (r.Y < ymin)
            ymin = r.Y;
        if (r.Y > ymax)
            ymax = r.Y;
    }
    if (cnNode > NumNodes())
        cnNode = NumNodes(); // the cursor never points past the list
}

double TNodeList::GetX(int n) const
{
    check(n, NumNodes());
    return Bound[n - 1].X;
}

double TNodeList::GetY(int n) const
{
    check(n, NumNodes());
    return Bound[n - 1].Y;
}

void TNodeList::SetX(int n, double x)
{
    check(n, NumNodes());
    Bound[n - 1].X = x;
}

void TNodeList::SetY(int n, double y)
{
    check(n, NumNodes());
    Bound[n - 1].Y = y;
}

void TNodeList::SetXY(double x, double y, int n)
{
    check(n, NumNodes());
    Bound[n - 1] = {x, y};
    widen(x, y, false);
}

void TNodeList::First() { cnNode = Bound.empty() ? 0 : 1; }

void TNodeList::Next()
{
    if (Bound.empty()) {
        cnNode = 0;
        return;
    }
    cnNode = cnNode >= NumNodes() ? 1 : cnNode + 1;
}

bool TNodeList::Inside(double x, double y) const
{
    const int n = NumNodes();
    int count = 0;
    for (int i = 0; i < n; ++i) {
        const NodeRec &c = Bound[i];
        const NodeRec &prev = Bound[i == 0 ? n - 1 : i - 1];
        const NodeRec &next = Bound[i == n - 1 ? 0 : i + 1];
        // A node exactly on the ray counts 2 when both neighbours lie on the same side (a touch)
        // and otherwise 1 (a crossing).
        if (c.X < x && c.Y == y) {
            count += (prev.Y - c.Y) * (next.Y - c.Y) > 0 ? 2 : 1;
            continue;
        }
        const double lo = std::min(c.Y, next.Y), hi = std::max(c.Y, next.Y);
        // Strict bounds leave out edges that end on the ray, which the node rule handles, and
        // horizontal ones, so the division below never meets zero.
        if (lo < y && y < hi) {
            const double ex = c.X + (c.X - next.X) * (y - c.Y) / (c.Y - next.Y);
            if (ex < x)
                ++count;
        }
    }
    return count % 2 == 1;
}

} // namespace brv
