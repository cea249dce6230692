#include "maps/mapfiles/map_image_file.h"

#include "maps/mapfiles/dxf_import.h"
#include "maps/mapfiles/map_image_decode.h"
#include "platform/binary_stream.h"
#include "platform/ui_service.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace brv {

namespace {

QString tr(const char *text) { return QCoreApplication::translate("MapImage", text); }

// The preview in a TIFF's stored form, which is what a reader that knows
// only bitmaps shows: a palette bitmap of at most 512 pixels a side whose
// pixels take at most 96 KiB (about 310 x 310 for a square image), so that
// with its header and table it stays under 100 KiB.
constexpr int TiffPreviewSide = MaxTiffPreviewSide;
constexpr qint64 TiffPreviewPixelBytes = 96 * 1024;
constexpr qint64 TiffPreviewMaxFileBytes = 54 + 256 * 4 + TiffPreviewPixelBytes;

// Bytes of a row of pixels in a bitmap file: whole 32-bit words.
qint64 bitmapRowBytes(qint64 width, int bits) { return (width * bits + 31) / 32 * 4; }

// The length of a 24-bit bitmap file of width x height pixels.
qint64 rgbBitmapLength(qint64 width, qint64 height) { return BitmapFileLength(width, height, 24); }

bool isPaletteImage(const QImage &image)
{
    return image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono ||
           image.format() == QImage::Format_MonoLSB;
}

// The length of the bitmap file Qt's writer makes of a palette image: 1
// bit a pixel for a mono image, 4 for 16 colours or fewer, else 8.
qint64 paletteBitmapLength(const QImage &image)
{
    const int bits = image.depth() == 1 ? 1 : image.colorCount() <= 16 ? 4 : 8;
    return BitmapFileLength(image.width(), image.height(), bits, image.colorCount());
}

// Whether a palette image is stored smaller as the palette bitmap of its
// indices than as the 24-bit bitmap of its pixels. The latter is held as
// the pixels shown and costs nothing beside them; the former is held as its
// bytes, which a picture one pixel wide (rows of a word either way) would
// add for nothing.
bool storedAsPalette(const QImage &image)
{
    return isPaletteImage(image) && paletteBitmapLength(image) < rgbBitmapLength(image.width(), image.height());
}

// The palette image with a colour table that holds every index its pixels
// use. An index beyond the table (a damaged bitmap's) is shown black, but
// Qt's writer would store the short table as it is, in 4 bits a pixel for
// 16 colours or fewer, which cuts such an index to another colour: the
// table is filled up with black.
QImage withIndicesInTable(const QImage &image)
{
    if (image.format() != QImage::Format_Indexed8 || image.colorCount() >= 256)
        return image;
    int highest = 0;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *row = image.constScanLine(y);
        highest = std::max<int>(highest, *std::max_element(row, row + image.width()));
    }
    if (highest < image.colorCount())
        return image;
    QImage filled = image;
    QList<QRgb> table = filled.colorTable();
    table.resize(highest + 1, qRgb(0, 0, 0));
    filled.setColorTable(table);
    return filled;
}

// Qt's bitmap writer copies the rows of 1- and 8-bit images as they lie
// in memory, with the bits behind each row's last pixel that QImage leaves
// as the memory held them: two loads of one file would store different
// bytes. The copy written has them cleared. An image whose padding is clear
// already (the run-length decoder's) is looked at, not copied: clearing it
// would make a copy of what may be a large image.
QImage withClearedPadding(const QImage &image)
{
    QImage out = image.format() == QImage::Format_MonoLSB ? image.convertToFormat(QImage::Format_Mono) : image;
    const qint64 bits = qint64(out.width()) * out.depth();
    const qsizetype whole = qsizetype(bits / 8);
    const int rest = int(bits % 8);
    const uchar lastMask = uchar(0xFF << (8 - rest));
    const qsizetype stride = out.bytesPerLine();
    const auto clear = [&](const uchar *line) {
        qsizetype from = whole;
        if (rest > 0 && (line[from++] & ~lastMask) != 0)
            return false;
        return std::all_of(line + from, line + stride, [](uchar b) { return b == 0; });
    };
    int y = 0;
    while (y < out.height() && clear(out.constScanLine(y)))
        ++y;
    if (y == out.height())
        return out;
    uchar *bytes = out.bits();
    for (; y < out.height(); ++y) {
        uchar *line = bytes + stride * y;
        qsizetype from = whole;
        if (rest > 0)
            line[from++] &= lastMask;
        std::fill(line + from, line + stride, uchar(0));
    }
    return out;
}

} // namespace

bool BitmapFile(const QImage &image, QByteArray &bytes, QString &error)
{
    if (isPaletteImage(image)) {
        const QImage written = withClearedPadding(withIndicesInTable(image));
        // Written into a buffer of its final length, which a writer into a
        // growing one would hold nearly twice for a while.
        bytes.clear();
        bytes.reserve(paletteBitmapLength(written));
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (written.save(&buffer, "BMP"))
            return true;
    } else {
        // Written straight into a buffer of its final length: a writer into
        // a growing buffer would hold a large bitmap nearly twice for a
        // while, and takes longer.
        TMyBitmap bitmap;
        if (bitmap.SetPixelRows(RgbBitmapHeader(image), image)) {
            bytes = bitmap.Bytes();
            return true;
        }
    }
    error = tr("The image could not be converted into a bitmap.");
    return false;
}

namespace {

// The image stored as a bitmap file of its pixels, as DXF drawings, TIFFs
// that are not kept as they are and bitmaps whose headers disagree are: a
// sound file whatever the one it came from held. A 24-bit one is held as
// the pixels themselves (shared with the copy shown), and its bytes are
// made only as the project is written: a large background is not held
// twice.
bool storeAsBmp(const QImage &image, TMapImage &graphic, QString &error)
{
    auto *bitmap = dynamic_cast<TMyBitmap *>(&graphic);
    if (bitmap && !isPaletteImage(image)) {
        if (bitmap->SetPixelRows(RgbBitmapHeader(image), image))
            return true;
        error = tr("The image could not be converted into a bitmap.");
        return false;
    }
    QByteArray bytes;
    if (!BitmapFile(image, bytes, error))
        return false;
    graphic.SetBytes(bytes);
    return true;
}

// A 24-bit bitmap of plain rows as writers commonly make it (the plain info
// header, no colour table, complete in its file), read from the file a
// band of rows at a time straight into its pixels, and held as them: its
// rows written again from the pixels are the rows of its file, so its
// bytes need not be held beside them. False, with Load untouched, for any
// other bitmap, and for one with anything but zeros behind a row's last
// pixel, which only its own bytes keep; the caller then reads it whole.
bool loadPlainRgbBitmap(const QString &FileName, TMapImageLoad &Load)
{
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    auto graphic = std::make_unique<TMyBitmap>(mfBitmap);
    try {
        BinaryStream s(&f);
        if (!graphic->ReadPixelRows(s, MaxMapImagePixels))
            return false;
    } catch (const StreamError &) {
        return false;
    }
    Load.Bitmap = graphic->Pixels();
    Load.Graphic = std::move(graphic);
    return true;
}

// The size of the preview of a width x height image: the longest side at
// most TiffPreviewSide, the rows within TiffPreviewPixelBytes.
QSize tiffPreviewSize(int width, int height)
{
    double scale = std::min(1.0, double(TiffPreviewSide) / std::max(width, height));
    const auto size = [&] { return QSize(std::max(1, int(width * scale)), std::max(1, int(height * scale))); };
    while (bitmapRowBytes(size().width(), 8) * size().height() > TiffPreviewPixelBytes)
        scale *= 0.98;
    return size();
}

// Whether a TIFF of FileSize bytes keeps its own bytes (behind a preview):
// only when that is smaller than a bitmap of its pixels, as it is for
// compressed images; the project then holds nothing larger than it has to.
bool keepsTiffBytes(qint64 fileSize, qint64 width, qint64 height)
{
    return fileSize + TiffPreviewMaxFileBytes + 8 < rgbBitmapLength(width, height) &&
           fileSize + TiffPreviewMaxFileBytes + 8 <= MaxMapImageBytes;
}

} // namespace

QImage TiffPreview(const QImage &pixels)
{
    const QSize size = tiffPreviewSize(pixels.width(), pixels.height());
    // A smooth scale costs more the smaller its result (Qt's area averaging
    // of a 64 MP image to 300 pixels takes twice as long as to 512): the
    // large image is first reduced by taking every n-th pixel, to no more
    // than four times the preview's size, and only that is smoothed. Each
    // pixel of the preview still averages 16 or more of the image's.
    constexpr int Sampled = 4;
    QImage source = pixels;
    if (pixels.width() > Sampled * size.width() || pixels.height() > Sampled * size.height())
        source = pixels.scaled(std::min(pixels.width(), Sampled * size.width()),
                               std::min(pixels.height(), Sampled * size.height()), Qt::IgnoreAspectRatio,
                               Qt::FastTransformation);
    return source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_Indexed8);
}

namespace {

// A TIFF's stored form: its bytes behind a preview (map_image.h).
bool storeTiff(const QByteArray &tiff, const QImage &pixels, TMapImage &graphic, QString &error)
{
    QByteArray previewFile;
    if (!BitmapFile(TiffPreview(pixels), previewFile, error))
        return false;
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
        // The header tells whether the file's bytes are worth keeping; only
        // then are they read into memory, else the pixels are decoded from
        // the file and kept as a bitmap.
        QSize declared;
        if (!TGeoTIFF::ReadDeclaredSize(FileName, declared, Error))
            return TMapImageLoadResult::Failed;
        const int k = MapImageReduction(declared.width(), declared.height());
        if (k > 0 && keepsTiffBytes(info.size(), declared.width() / k, declared.height() / k)) {
            QByteArray bytes;
            if (!readFileBytes(FileName, bytes, Error) || !TGeoTIFF::Decode(bytes, load.Bitmap, declared, Error) ||
                !storeTiff(bytes, load.Bitmap, *load.Graphic, Error))
                return TMapImageLoadResult::Failed;
        } else if (!TGeoTIFF::Decode(FileName, load.Bitmap, declared, Error) ||
                   !storeAsBmp(load.Bitmap, *load.Graphic, Error)) {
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
    } else if (format == mfBitmap && loadPlainRgbBitmap(FileName, load)) {
        load.HasExtents = true;
        load.Extent = TWorldExtent{0, double(load.Bitmap.width()), 0, double(load.Bitmap.height())};
    } else {
        QByteArray bytes;
        if (!readFileBytes(FileName, bytes, Error))
            return TMapImageLoadResult::Failed;
        QSize declared;
        if (format == mfBitmap) {
            // A bitmap whose headers agree is kept as it is (compressed ones
            // stay small), cut after its pixels and with the size field its
            // length says, and only the pixels shown are decoded of it; one
            // whose headers disagree is stored as a sound bitmap of what was
            // decoded.
            const qint64 length = CompleteBitmapLength(bytes);
            QImage native;
            QByteArray palette;
            if (!ReadBmpImage(bytes, native, Error, length > 0 ? TBmpPixels::Rgb32 : TBmpPixels::Native,
                              length > 0 ? nullptr : &palette))
                return TMapImageLoadResult::Failed;
            load.Bitmap = native.convertToFormat(QImage::Format_RGB32);
            declared = native.size();
            if (length > 0) {
                native = QImage();
                load.Graphic->SetBytes(BitmapOfLength(std::move(bytes), length));
            } else if (!palette.isEmpty()) {
                // Run-length codes of a palette picture: its palette bitmap,
                // made beside the pixels as they were decoded.
                bytes = QByteArray();
                load.Graphic->SetBytes(palette);
            } else {
                bytes = QByteArray();
                // Stored as the pixels shown: a palette picture as a palette
                // bitmap of 8 bits a pixel, or 4 for 16 colours or fewer,
                // where that is smaller, anything else as 24-bit rows held
                // as the pixels.
                if (!storedAsPalette(native))
                    native = QImage();
                if (!storeAsBmp(native.isNull() ? load.Bitmap : native, *load.Graphic, Error))
                    return TMapImageLoadResult::Failed;
            }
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
