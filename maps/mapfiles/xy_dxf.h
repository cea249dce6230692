#pragma once
// A map file in memory: a data layer of the plotting engine that owns the
// drawing entities read from a DXF, DIG or MIF file and the layers of a DXF
// file with their colours.
//
// Readers never show a message box: what went wrong is appended to
// Messages (the fixed English texts of the map-file readers) and the object
// keeps what was read. Numbers are read with "." as the decimal separator
// whatever the locale, without touching any process-wide setting; "nan",
// "inf" and hexadecimal numbers are not numbers here.
#include "maps/engine/dxf_entities.h"
#include "maps/engine/wgraph.h"

#include <QHash>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace brv {

class IniAccess;
class TXYDXF;

/// Colour pairs of a layer: (original colour, current colour).
class TDXFColorList {
public:
    void AddMain(TColor c) { List.emplace_back(c, c); }
    TColor GetColor(int i) const;
    TColor GetOrgColor(int i) const;
    void SetColor(int i, TColor c);
    void SetorgColor(int i, TColor c);
    void Clear() { List.clear(); }
    int Count() const { return static_cast<int>(List.size()); }

    std::vector<std::pair<TColor, TColor>> List;
};

class TDXFLayer {
public:
    TDXFLayer(TXYDXF *owner, const QString &name) : Name(name), Owner(owner) {}
    TColor GetColor(int i) const { return Colors.GetColor(i); }
    TColor GetOrgColor(int i) const { return Colors.GetOrgColor(i); }
    void SetOrgColor(int i, TColor c) { Colors.SetorgColor(i, c); }
    /// Recolours the layer's entities that have pair i's current colour, then
    /// makes c the pair's current colour.
    void SetColor(int i, TColor c);
    TColor GetBaseColor() const { return Colors.Count() > 0 ? Colors.GetOrgColor(0) : 0; }
    void SetBaseColor(TColor c) { SetColor(0, c); }
    int GetCount() const { return Colors.Count(); }

    QString Name;
    TDXFColorList Colors;
    bool Visible = false;
    TXYDXF *Owner;
};

class TDXFLayers {
public:
    explicit TDXFLayers(TXYDXF *owner) : Owner(owner) {}
    void Add(std::unique_ptr<TDXFLayer> layer) { LayersList.push_back(std::move(layer)); }
    void Delete(int index);
    int IndexOf(const TDXFLayer *layer) const;
    TDXFLayer *GetLayers(int i) const { return LayersList.at(static_cast<std::size_t>(i)).get(); }
    int GetCount() const { return static_cast<int>(LayersList.size()); }
    void Clear() { LayersList.clear(); }
    TDXFLayer *LayerOf(const QString &name) const;
    TDXFLayer *GetLayersByName(const QString &name) const { return LayerOf(name); }
    bool GetVisible(const QString &s) const;
    void SetVisible(const QString &s, bool value);

    std::vector<std::unique_ptr<TDXFLayer>> LayersList;
    TXYDXF *Owner;
};

class TXYDXF : public TXYGeneric {
public:
    explicit TXYDXF(TWGraph *painter, const QString &fileName);
    ~TXYDXF() override;

    /// Reads a DXF file (the subset this program
    /// draws: points, lines, polylines, solids, circles, arcs, texts, the
    /// layer table, the drawing extents and block insertion by layer name).
    static std::unique_ptr<TXYDXF> LoadFromDXFFile(TWGraph *painter, const QString &fileName);
    static std::unique_ptr<TXYDXF> LoadFromDIGFile(TWGraph *painter, const QString &fileName);
    static std::unique_ptr<TXYDXF> LoadFromMIFFile(TWGraph *painter, const QString &fileName);

    void Paint(TWGraph *gr) override;
    /// The entities' extents; the header's $EXTMIN / $EXTMAX replace them
    /// when they are finite, ordered and of the drawing's size (a header
    /// left at the CAD default of +-1e20, or one far larger than the
    /// drawing, is not taken).
    void GetMinMax(double &xmin, double &xmax, double &ymin, double &ymax) override;
    void SetUnit() override;
    void Move(double dx, double dy);
    void RotateToAngle(double angle);
    void RotateToMousePoint(const TFPoint &pr);
    void SetMarker(TPointStyle marker);

    // Layers and the layer side file.
    TColor LayerColor(const QString &layer) const;
    bool LayerVisible(const QString &layer) const;
    void SetLayerVisible(const QString &layer, bool visible);
    void ChangeLayerColor(const QString &layer, TColor color, TColor baseColor);
    void CreateLayerStructure(IniAccess &ini);
    void ReadLayerStructure(IniAccess &ini);
    void Store(IniAccess &ini) const;
    /// The side file an earlier version kept beside the drawing.
    static QString LegacySideFile(const QString &fileName);
    /// Where this program keeps the side file of a drawing: one file per
    /// drawing under the user's configuration folder.
    static QString SideFile(const QString &fileName);
    /// Reads the side file of the drawing (beside it, from an earlier
    /// version, or in the configuration folder), or creates the latter.
    /// A side file that cannot be read or written changes nothing else.
    void ApplySideFile();

    /// The entities that lie on a layer (by exact name).
    const std::vector<int> &EntitiesOn(const QString &layer) const;
    void Append(std::unique_ptr<TDXFAbstract> entity);
    /// Builds the layer index again from the entities' layer names (after
    /// block insertions have moved entities onto other layers).
    void ReindexLayers();

    // MIF data columns.
    QString GetData(int n) const { return Data.value(n).left(255); }
    QString GetDataName(int n) const { return DataName.value(n).left(255); }
    QString GetDataType(int n) const { return DataType.value(n).left(255); }
    int GetDataNum() const { return static_cast<int>(Data.size()); }

    int DXF_Color = DXFDefaultColor;
    std::vector<std::unique_ptr<TDXFAbstract>> CDXF;
    std::unique_ptr<TDXFLayers> Layers;
    TFPoint RPoint;
    double LAngle = 0;
    bool MonoColor = false;
    double MinX = -1e30, MinY = -1e30, MaxX = 1e30, MaxY = 1e30;
    QString Version;
    QStringList Data, DataName, DataType;
    char Delimiter = 0;
    QString CharSet, Index, Unique, CoordSys, Transform;
    TWGraph *Painter;
    bool MinSetted = false;
    bool MaxSetted = false;
    QStringList Messages;

private:
    QHash<QString, std::vector<int>> FByLayer;
};

/// Most entities and polyline vertices one map file may hold; a file beyond
/// it is treated as damaged.
inline constexpr long long MaxMapFileItems = 5'000'000;

} // namespace brv
