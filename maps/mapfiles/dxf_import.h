#pragma once
// The map layer that holds loaded map files, and the rendering of a DXF
// drawing into a bitmap for the site plan's background.
#include "maps/mapfiles/xy_dxf.h"

#include <QImage>
#include <QSize>
#include <QStringList>

#include <memory>
#include <vector>

namespace brv {

/// A layer of the plotting engine that draws any number of map files.
class TMaps : public TLayer {
public:
    explicit TMaps(TWGraph *gr);
    ~TMaps() override;

    /// Reads a DXF file and appends it (its pen starts red). Failures are in
    /// the new map file's Messages; a map file is appended in any case.
    void Load(const QString &fileName);
    /// Adds a DIG, DXF or MIF map file that the user chose; false with a
    /// message for a file already included or of another kind.
    bool Select(const QString &fileName, QString &message);
    void Paint() override;
    void GetMinMax(double &xmin, double &xmax, double &ymin, double &ymax) override;
    int Count() const override { return static_cast<int>(MapsList.size()); }
    void SetUnit() override;
    void SetMonoColor(bool mono);
    void SetRPoint(const TFPoint &pt);
    TXYDXF *GetLayer(const QString &fileName) const;
    void Delete(const QString &fileName);
    void Clear() override;
    void Store() override {}
    /// Shows the layer without painting it on the spot (the graph paints it
    /// when it draws).
    void Show() { FVisible = true; }

    TFPoint FRPoint;
    std::vector<std::unique_ptr<TXYDXF>> MapsList;
    bool Saved = true;
    bool FMonoColor = false;
    bool WithOutDialog = false;
    TFPoint Lpoint;
};

/// The extension after the last dot of a file name (at most three
/// characters, upper case); empty when the name has none.
QString GetFileExtension(const QString &name);
bool FindExtensionDot(const QString &name, int &position);

/// A DXF drawing rendered into a bitmap, with the world rectangle that the
/// bitmap shows: the site plan's background loader takes Image and the four
/// extents (x to the right, y up; the image's first row is Ymax).
///
/// The bitmap is six times the drawing's size on an image of initialSize
/// (the size a new image has), and it shows exactly Xmin..Xmax by
/// Ymin..Ymax from its first to its last pixel, so a point of the drawing
/// lands where the extents put it. A drawing without width or height is
/// widened around its centre; a file without entities or without any
/// extent gives no image.
class TDXFImport {
public:
    explicit TDXFImport(const QString &DXFName, QSize initialSize = QSize(105, 105));
    ~TDXFImport();
    TDXFImport(const TDXFImport &) = delete;
    TDXFImport &operator=(const TDXFImport &) = delete;

    /// True when Image holds a drawing; false leaves Image null.
    bool Ok() const { return !Image.isNull(); }

    QImage Image;
    double Xmin = 1e38, Xmax = -1e38, Ymin = 1e38, Ymax = -1e38;
    /// What the reader and the drawing reported ("File ... is corrupted!").
    QStringList Messages;
    std::unique_ptr<TWGraph> XYGraph;
    TMaps *Map = nullptr;
};

} // namespace brv
