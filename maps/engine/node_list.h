#pragma once
// The nodes of one polygon or polyline in world coordinates, with their
// running extents, a cyclic cursor and a point-in-polygon test. Node numbers
// count from 1; the polygon closes from the last node back to the first.
#include <vector>

namespace brv {

struct NodeRec {
    double X = 0;
    double Y = 0;
};

class TNodeList {
public:
    TNodeList() = default;
    static TNodeList CreatePoly(int n, const NodeRec *nodes);

    void Clear();
    void AddNode(double x, double y);
    /// Inserts so that the new node becomes node n (1 .. NumNodes + 1).
    void AddNodeAt(double x, double y, int n);
    void DeleteNode(int n);
    double GetX(int n) const;
    double GetY(int n) const;
    void SetX(int n, double x);
    void SetY(int n, double y);
    /// Changes node n; the extents widen to it but never narrow.
    void SetXY(double x, double y, int n);
    double GetXMin() const { return xmin; }
    double GetXMax() const { return xmax; }
    double GetYMin() const { return ymin; }
    double GetYMax() const { return ymax; }
    void First();
    void Next();
    /// Crossing count along the ray towards smaller x (see the tie rules in
    /// the tests).
    bool Inside(double x, double y) const;

    int NumNodes() const { return static_cast<int>(Bound.size()); }
    int cnNode = 0;
    /// The node at the cursor; nullptr when cnNode is 0.
    const NodeRec *CurrNode() const { return cnNode > 0 ? &Bound[cnNode - 1] : nullptr; }

private:
    void check(int n, int last) const;
    void widen(double x, double y, bool first);

    double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    std::vector<NodeRec> Bound;
};

} // namespace brv
