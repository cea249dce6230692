#include "maps/mapfiles/map_image_file.h"

#include "maps/mapfiles/dxf_import.h"
#include "maps/mapfiles/map_image_decode.h"
#include "platform/ui_service.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace brv {

namespace {

QString tr(const char *text) { return QCoreApplication::translate("MapImage", text); }

// A bitmap stored as a BMP file, as TIFF and DXF images are kept.
bool storeAsBmp(const QImage &image, TMapImage &graphic, QString &error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP")) {
        error = tr("The image could not be converted into a bitmap.");
        return false;
    }
    graphic.SetBytes(bytes);
    return true;
}

// Extents the map can use: finite and of some width and height.
bool usableExtent(const TWorldExtent &e)
{
    return std::isfinite(e.XMin) && std::isfinite(e.XMax) && std::isfinite(e.YMin) && std::isfinite(e.YMax) &&
           e.XMin < e.XMax && e.YMin < e.YMax;
}

} // namespace

int MapImageFormatForFile(const QString &FileName)
{
    const QString ext = QFileInfo(FileName).suffix().toUpper();
    if (ext == QLatin1String("JPG"))
        return mfJPEG;
    if (ext == QLatin1String("BMP") || ext == QLatin1String("TIF") || ext == QLatin1String("TIFF"))
        return mfBitmap;
    if (ext == QLatin1String("WMF"))
        return mfWMF;
    if (ext == QLatin1String("EMF"))
        return mfEMF;
    if (ext == QLatin1String("DXF"))
        return mfDXFBitmap;
    return mfNone;
}

bool RenderDxfToBitmap(const QString &FileName, QImage &Bitmap, TWorldExtent &Extent, QString &Error)
{
    const TDXFImport dxf(FileName);
    if (!dxf.Ok()) {
        Error = dxf.Messages.isEmpty() ? tr("The drawing \"%1\" holds nothing to draw.").arg(FileName)
                                       : dxf.Messages.join(QLatin1Char('\n'));
        return false;
    }
    // A drawing read only in part still makes a background; what the reader
    // stumbled over is said, once.
    if (!dxf.Messages.isEmpty())
        ui().MessageBox(dxf.Messages.join(QLatin1Char('\n')), QString(), mtWarning, mbOK);
    Bitmap = dxf.Image;
    Extent = {dxf.Xmin, dxf.Xmax, dxf.Ymin, dxf.Ymax};
    return true;
}

TMapImageLoadResult LoadMapImageFile(const QString &FileName, TMapImageLoad &Result, QString &Error)
{
    const QFileInfo info(FileName);
    if (!info.exists() || !info.isFile()) {
        Error = tr("File \"%1\" not found.").arg(FileName);
        return TMapImageLoadResult::NotFound;
    }
    const int format = MapImageFormatForFile(FileName);
    if (format == mfNone) {
        Error = tr("This graphic format is not supported.");
        return TMapImageLoadResult::Unsupported;
    }
    TMapImageLoad load;
    load.FormatCode = format;
    load.Graphic = CreateMapGraphic(format);
    const QString ext = info.suffix().toUpper();
    if (format == mfDXFBitmap) {
        if (!RenderDxfToBitmap(FileName, load.Bitmap, load.Extent, Error) ||
            !storeAsBmp(load.Bitmap, *load.Graphic, Error))
            return TMapImageLoadResult::Failed;
        load.HasExtents = true;
    } else if (ext.startsWith(QLatin1String("TIF"))) {
        QSize declared;
        if (!TGeoTIFF::Decode(FileName, load.Bitmap, declared, Error) || !storeAsBmp(load.Bitmap, *load.Graphic, Error))
            return TMapImageLoadResult::Failed;
        const QString world = TGeoTIFF::WorldFileName(FileName);
        TWorldFile w;
        if (!world.isEmpty() && ReadWorldFile(world, w)) {
            // Finite numbers may still overflow, or vanish, once multiplied
            // by the image's size; such a world file is not used.
            const TWorldExtent e = WorldFileExtent(w, declared.width(), declared.height());
            if (usableExtent(e)) {
                load.HasExtents = true;
                load.Extent = e;
                load.NotPerpendicular = w.D != 0 || w.B != 0;
            }
        }
    } else {
        QFile f(FileName);
        if (f.size() > MaxMapImageBytes) {
            Error = tr("The file \"%1\" is too large for a map image.").arg(FileName);
            return TMapImageLoadResult::Failed;
        }
        if (!f.open(QIODevice::ReadOnly)) {
            Error = tr("The file \"%1\" cannot be read: %2").arg(FileName, f.errorString());
            return TMapImageLoadResult::Failed;
        }
        load.Graphic->SetBytes(f.readAll());
        TDecodedMapImage decoded;
        if (!DecodeMapImage(*load.Graphic, decoded, Error))
            return TMapImageLoadResult::Failed;
        load.Bitmap = decoded.Pixels;
        // One metre per pixel from the world origin: a starting point for
        // the georeference dialog.
        load.HasExtents = true;
        load.Extent = TWorldExtent{0, double(decoded.Declared.width()), 0, double(decoded.Declared.height())};
    }
    Result = std::move(load);
    return TMapImageLoadResult::Loaded;
}

} // namespace brv
