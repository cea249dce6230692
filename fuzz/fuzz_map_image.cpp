// Background images of the site plan: the JPEG, BMP and TIFF decoders and
// the world-file reader, all on the same bytes (the TIFF decoder also on a
// stored bitmap that carries them, as a TIFF background is stored), the
// complete length at which a loaded bitmap is kept, and the TIFF header
// read alone before a load. Whatever the file holds,
// nothing may throw, crash, hang or allocate without bound; a decoded image
// is never larger than MaxMapImagePixels and never larger than it declares.
// A BMP or TIFF file that loads as a background is the same picture once
// its stored form is written and read back as a project does it: the same
// bytes, the same size, the same pixels (but for run-length bitmaps: the
// pixels their codes skip are left undefined by the reader).
#include "fuzz/fuzz_common.h"

#include "maps/mapfiles/geo_tiff.h"
#include "maps/mapfiles/map_image.h"
#include "maps/mapfiles/map_image_decode.h"
#include "maps/mapfiles/map_image_file.h"
#include "platform/binary_stream.h"

#include <QBuffer>

#include <cmath>

using namespace brv;

namespace {

void checkDecoded(const QImage &pixels, const QSize &declared)
{
    if (pixels.isNull())
        std::abort(); // success comes with pixels
    if (qint64(pixels.width()) * pixels.height() > MaxMapImagePixels)
        std::abort();
    if (pixels.width() > declared.width() || pixels.height() > declared.height())
        std::abort();
}

// The background loaded from the file at Path, stored and read back.
void loadedIsReopened(const QString &Path)
{
    TMapImageLoad load;
    QString error;
    if (LoadMapImageFile(Path, load, error) != TMapImageLoadResult::Loaded)
        return;
    const QByteArray &kept = load.Graphic->Bytes();
    QByteArray stored;
    {
        BinaryStream out(&stored);
        load.Graphic->WriteData(out); // any exception here is a finding
    }
    BinaryStream in(&stored);
    TMyBitmap back(load.Graphic->Format());
    back.ReadData(in);
    if (back.Bytes() != kept || !in.atEnd())
        std::abort();
    TDecodedMapImage again;
    if (!DecodeMapImage(back, again, error) || again.Pixels.size() != load.Bitmap.size())
        std::abort();
    TBmpLayout layout;
    const bool runLength = TiffInBitmap(kept).isEmpty() && ReadBmpLayout(kept, layout) &&
                           (layout.Compression == 1 || layout.Compression == 2);
    if (!runLength && again.Pixels != load.Bitmap)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = fuzz::bytes(data, size);
    QString error;
    {
        TDecodedMapImage out;
        if (DecodeJpegBytes(bytes, out, error))
            checkDecoded(out.Pixels, out.Declared);
    }
    {
        TDecodedMapImage out;
        if (DecodeBmpBytes(bytes, out, error))
            checkDecoded(out.Pixels, out.Declared);
    }
    {
        // A small bitmap carrying the input behind its pixels, made once.
        static const QByteArray bmp = [] {
            QImage preview(2, 2, QImage::Format_RGB32);
            preview.fill(Qt::white);
            QByteArray b;
            QBuffer buffer(&b);
            buffer.open(QIODevice::WriteOnly);
            preview.save(&buffer, "BMP");
            return b;
        }();
        TDecodedMapImage out;
        if (DecodeBmpBytes(BitmapWithTiff(bmp, bytes), out, error))
            checkDecoded(out.Pixels, out.Declared);
    }
    {
        // The length a bitmap is kept at when loaded: within the bytes, and
        // the bytes cut to it are still whole.
        bool cut = false;
        const qint64 length = CompleteBitmapLength(bytes, &cut);
        if (length >= 0 && (cut || length < 26 || length > bytes.size() ||
                            CompleteBitmapLength(BitmapOfLength(bytes, length)) != length))
            std::abort();
    }
    QSize tiffDeclared;
    bool tiffDecoded = false;
    {
        QImage pixels;
        QSize declared;
        if (TGeoTIFF::Decode(bytes, pixels, declared, error)) {
            checkDecoded(pixels, declared);
            tiffDecoded = true;
            tiffDeclared = declared;
        }
    }
    loadedIsReopened(fuzz::writeInput("input.bmp", data, size));
    const QString path = fuzz::writeInput("input.tif", data, size);
    loadedIsReopened(path);
    {
        // The header alone, read before a TIFF file is loaded, says the
        // size that decoding it does.
        QSize declared;
        const bool read = TGeoTIFF::ReadDeclaredSize(path, declared, error);
        if (read && (declared.width() < 0 || declared.height() < 0))
            std::abort();
        if (tiffDecoded && (!read || declared != tiffDeclared))
            std::abort();
    }
    {
        TWorldFile w;
        if (ReadWorldFile(path, w)) {
            if (w.A == 0 || w.E == 0)
                std::abort();
            for (const double v : {w.A, w.D, w.B, w.E, w.C, w.F})
                if (!std::isfinite(v))
                    std::abort();
        }
    }
    return 0;
}
