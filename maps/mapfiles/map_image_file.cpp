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

// Longest side of the preview in a TIFF's stored form, which is what a
// reader that knows only bitmaps shows.
constexpr int TiffPreviewSide = 512;

// A bitmap file of the image: palette images keep their palette, all others
// become 24-bit RGB.
bool bitmapFile(const QImage &image, QByteArray &bytes, QString &error)
{
    const bool indexed = image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono ||
                         image.format() == QImage::Format_MonoLSB;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!(indexed ? image : image.convertToFormat(QImage::Format_RGB32)).save(&buffer, "BMP")) {
        error = tr("The image could not be converted into a bitmap.");
        return false;
    }
    return true;
}

// The image stored as a bitmap file, as bitmaps and DXF drawings are kept:
// a sound file whatever the one it was loaded from held.
bool storeAsBmp(const QImage &image, TMapImage &graphic, QString &error)
{
    QByteArray bytes;
    if (!bitmapFile(image, bytes, error))
        return false;
    graphic.SetBytes(bytes);
    return true;
}

// A TIFF keeps its own bytes behind a preview (map_image.h), unless a
// bitmap of its pixels would be no larger, as for small or uncompressed
// images: the project then holds nothing larger than it has to.
bool storeTiff(const QByteArray &tiff, const QImage &pixels, TMapImage &graphic, QString &error)
{
    const QImage preview =
        std::max(pixels.width(), pixels.height()) > TiffPreviewSide
            ? pixels.scaled(TiffPreviewSide, TiffPreviewSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            : pixels;
    QByteArray previewFile;
    if (!bitmapFile(preview, previewFile, error))
        return false;
    const qint64 bitmapSize = 54 + (qint64(pixels.width()) * 3 + 3) / 4 * 4 * pixels.height();
    if (previewFile.size() + tiff.size() + 8 >= bitmapSize || previewFile.size() + tiff.size() + 8 > MaxMapImageBytes)
        return storeAsBmp(pixels, graphic, error);
    graphic.SetBytes(BitmapWithTiff(previewFile, tiff));
    return true;
}

// The bytes of a file, refused above MaxMapImageBytes.
bool readFileBytes(const QString &FileName, QByteArray &bytes, QString &error)
{
    QFile f(FileName);
    if (f.size() > MaxMapImageBytes) {
        error = tr("The file \"%1\" is too large for a map image.").arg(FileName);
        return false;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        error = tr("The file \"%1\" cannot be read: %2").arg(FileName, f.errorString());
        return false;
    }
    bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        error = tr("The file \"%1\" cannot be read: %2").arg(FileName, f.errorString());
        return false;
    }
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
        if (info.size() > MaxMapImageBytes) {
            // Too large to be kept as it is: decoded from the file (down-
            // sampled) and kept as a bitmap of its pixels.
            if (!TGeoTIFF::Decode(FileName, load.Bitmap, declared, Error) ||
                !storeAsBmp(load.Bitmap, *load.Graphic, Error))
                return TMapImageLoadResult::Failed;
        } else {
            QByteArray bytes;
            if (!readFileBytes(FileName, bytes, Error) || !TGeoTIFF::Decode(bytes, load.Bitmap, declared, Error) ||
                !storeTiff(bytes, load.Bitmap, *load.Graphic, Error))
                return TMapImageLoadResult::Failed;
        }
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
        QByteArray bytes;
        if (!readFileBytes(FileName, bytes, Error))
            return TMapImageLoadResult::Failed;
        QSize declared;
        if (format == mfBitmap) {
            // Stored as a bitmap of what was decoded: the file's own bytes
            // may say a wrong length, or hold more than their pixels.
            QImage native;
            if (!ReadBmpImage(bytes, native, Error))
                return TMapImageLoadResult::Failed;
            bytes = QByteArray(); // not kept: the pixels and their bitmap are
            if (!storeAsBmp(native, *load.Graphic, Error))
                return TMapImageLoadResult::Failed;
            load.Bitmap = native.convertToFormat(QImage::Format_RGB32);
            declared = native.size();
        } else {
            load.Graphic->SetBytes(bytes);
            TDecodedMapImage decoded;
            if (!DecodeMapImage(*load.Graphic, decoded, Error))
                return TMapImageLoadResult::Failed;
            load.Bitmap = decoded.Pixels;
            declared = decoded.Declared;
        }
        // One metre per pixel from the world origin: a starting point for
        // the georeference dialog.
        load.HasExtents = true;
        load.Extent = TWorldExtent{0, double(declared.width()), 0, double(declared.height())};
    }
    Result = std::move(load);
    return TMapImageLoadResult::Loaded;
}

} // namespace brv
