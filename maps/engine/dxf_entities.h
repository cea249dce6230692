#pragma once
// The drawing objects of a map file: points, lines, polylines, circles,
// arcs, texts and well symbols of DXF and DIG files, and the points, lines,
// polylines and filled regions of MIF files. Each knows its layer name, its
// colour and its world geometry, draws itself through the graph's world
// primitives, reports its extents and can be moved and rotated.
#include "maps/engine/node_list.h"
#include "maps/engine/wgraph.h"

#include <QImage>
#include <QString>

#include <memory>
#include <vector>

namespace brv {

class TXYDXF;

/// The colour number that means "no colour given"; as a colour it is the
/// TColor value 1.
inline constexpr int DXFDefaultColor = 1;

/// DXF colour numbers 0..8 as colours; every other number gives
/// DXFDefaultColor.
TColor AciToColor(int n);

class TDXFAbstract : public TAbstract {
public:
    TDXFAbstract(TXYDXF *owner, const TFPoint &a, int color, const QString &layer);
    virtual void Paint(TWGraph *gr, TWPen *pen, const QString &layer);
    virtual void GetMinMax(double &x1, double &x2, double &y1, double &y2) const;
    virtual void Move(double dx, double dy);
    virtual void SaveToDXFFile(TWGraph *gr, const QString &layer);
    virtual void Rotate(const TFPoint &pr, double angle);
    virtual void SetUnit() {}

    /// The layer name, at most 20 characters.
    const QString &Lay() const { return FLay; }
    void SetLay(const QString &layer);
    /// Shares the text of an equal name kept elsewhere (saves memory for the
    /// many entities of one layer).
    void ShareLay(const QString &layer) { FLay = layer; }

    TPointStyle Marker = psNone;
    TFPoint A;
    TXYDXF *Owner;

protected:
    QString FLay;
};

class TDXFPoint : public TDXFAbstract {
public:
    using TDXFAbstract::TDXFAbstract;
    void Paint(TWGraph *gr, TWPen *pen, const QString &layer) override;
};

class TDXFLine : public TDXFAbstract {
public:
    TDXFLine(TXYDXF *owner, const TFPoint &a, const TFPoint &b, int color, const QString &layer);
    void Paint(TWGraph *gr, TWPen *pen, const QString &layer) override;
    void GetMinMax(double &x1, double &x2, double &y1, double &y2) const override;
    void Move(double dx, double dy) override;
    void Rotate(const TFPoint &pr, double angle) override;
    TFPoint B;
};

class TDXFPolyLine : public TDXFAbstract {
public:
    TDXFPolyLine(TXYDXF *owner, int color, const QString &layer);
    void Add(double x, double y) { Lines.push_back({x, y}); }
    void Paint(TWGraph *gr, TWPen *pen, const QString &layer) override;
    void GetMinMax(double &x1, double &x2, double &y1, double &y2) const override;
    void Move(double dx, double dy) override;
    void Rotate(const TFPoint &pr, double angle) override;
    /// Writes the vertices straight into the DXF writer's open file.
    void SaveToDXFFile(TWGraph *gr, const QString &layer) override;
    std::vector<TFPoint> Lines;
};

class TDXFCircle : public TDXFAbstract {
public:
    TDXFCircle(TXYDXF *owner, const TFPoint &a, double r, int color, const QString &layer);
    void Paint(TWGraph *gr, TWPen *pen, const QString &layer) override;
    void GetMinMax(double &x1, double &x2, double &y1, double &y2) const override;
    double R;

protected:
    /// False when the circle misses the world rectangle or encloses it.
    bool meetsWorld(const TWGraph *gr) const;
};

class TDXFArc : public TDXFCircle {
public:
    TDXFArc(TXYDXF *owner, const TFPoint &a, double st, double en, double r, int color, const QString &layer);
    void Paint(TWGraph *gr, TWPen *pen, const QString &layer) override;
    double St, En;
};

class TDXFText : public TDXFAbstract {
public:
    TDXFText(TXYDXF *owner, const TFPoint &a, double size, double angle, const QString &text, int color,
             const QString &layer);
    void Paint(TWGraph *gr, TWPen *pen, const QString &layer) override;
    QString Text;
    double Angle;
    double TextSize;
};

class TDXFWell : public TDXFAbstract {
public:
    using TDXFAbstract::TDXFAbstract;
    void Paint(TWGraph *gr, TWPen *pen, const QString &layer) override;
};

class TMIFPoint : public TDXFAbstract {
public:
    explicit TMIFPoint(TXYDXF *owner) : TDXFAbstract(owner, {0, 0}, 0, QString()) {}
    void Paint(TWGraph *gr, TWPen *pen, const QString &layer) override;
    int Shape = 0;
    int ShapeSize = 0;
};

class TMIFLine : public TDXFAbstract {
public:
    explicit TMIFLine(TXYDXF *owner) : TDXFAbstract(owner, {0, 0}, 0, QString()) {}
    void Paint(TWGraph *gr, TWPen *pen, const QString &layer) override;
    void GetMinMax(double &x1, double &x2, double &y1, double &y2) const override;
    void Move(double dx, double dy) override;
    void Rotate(const TFPoint &pr, double angle) override;
    TPenStyle PenStyle = psSolid;
    int PenWidth = 1;
    TColor PenColor = 0;
    TFPoint B;
};

class TMIFRegion : public TDXFAbstract {
public:
    explicit TMIFRegion(TXYDXF *owner) : TDXFAbstract(owner, {0, 0}, 0, QString()) {}
    void Paint(TWGraph *gr, TWPen *pen, const QString &layer) override;
    void GetMinMax(double &x1, double &x2, double &y1, double &y2) const override;
    void Move(double dx, double dy) override;
    void Rotate(const TFPoint &pr, double angle) override;

    std::unique_ptr<QImage> BMP; // 8 x 8 pattern, may be absent
    int OPS = 0, OBS = 0;
    TPenStyle PenStyle = psSolid;
    int PenWidth = 1;
    TColor PenColor = 0;
    TColor BrushFColor = 0, BrushBColor = 0;
    TBrushStyle BrushStyle = bsSolid;
    TFPoint Center;
    std::vector<TNodeList> RegionList;
};

class TMIFPLine : public TMIFRegion {
public:
    using TMIFRegion::TMIFRegion;
    void Paint(TWGraph *gr, TWPen *pen, const QString &layer) override;
};

} // namespace brv
