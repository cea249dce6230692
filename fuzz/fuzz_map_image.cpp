// Background images of the site plan: the JPEG, BMP and TIFF decoders and
// the world-file reader, all on the same bytes (the TIFF decoder also on a
// stored bitmap that carries them, as a TIFF background is stored), the
// complete length at which a loaded bitmap is kept, and the TIFF header
// read alone before a load. Whatever the file holds,
// nothing may throw, crash, hang or allocate without bound; a decoded image
// is never larger than MaxMapImagePixels and never larger than it declares.
// A BMP or TIFF file that loads as a background is the same picture once
// its stored form is written and read back as a project does it: the same
// bytes, the same size, the same pixels.
//
// The stored form is taken as the project's save writes it (a bitmap made
// from pixels writes its rows from the pixels held) and is the bitmap
// made whole at load: a complete bitmap file its own bytes cut after the
// pixels, a TIFF stored as a bitmap the 24-bit bitmap of its pixels; the
// bytes it makes when asked for them are the same. A bitmap loads only
// where the reader of its whole bytes reads it, as the same pixels (a
// plain 24-bit one is read from its file row by row); a TIFF decodes from
// its file as from its bytes.
//
// A bitmap the project's reader holds as its pixels is written as its
// bytes were. Run-length codes that are not kept as they are (headers that
// disagree with them) are stored as the palette bitmap of what they show,
// no larger than one of their depth.
//
// A bitmap of more than 8 bits per pixel decodes alike whatever colour
// count its header gives: no colour table is read at those depths, so none
// is looked for in front of its pixels.
//
// A TIFF file cut while it is read (as a program still writing it, a sync
// client or a network share may do), once its directory has been read, is
// refused with a message or shows the pixels of the whole file; the
// program lives on (the file is read, not mapped, so a cut cannot end it).
//
// A bitmap or TIFF file loaded as a background is shown, stored and
// reopened as the same picture, pixel for pixel, on every load: two loads
// (with other leftovers in freed memory before each) show the same pixels
// and store the same bytes, the stored form decodes to the pixels shown,
// and a bitmap made from pixels has every padding bit 0. Under the
// address sanitizer's defaults freed memory waits in quarantine and new
// memory is filled alike, so that unset pixels look the same each time:
// run it also with
//   ASAN_OPTIONS=quarantine_size_mb=0:thread_local_quarantine_size_kb=0:max_malloc_fill_size=0
// which hands the freed blocks out again at once.
#include "fuzz/fuzz_common.h"

#include "maps/mapfiles/geo_tiff.h"
#include "maps/mapfiles/map_image.h"
#include "maps/mapfiles/map_image_decode.h"
#include "maps/mapfiles/map_image_file.h"
#include "platform/binary_stream.h"
#include "tests/support/map_image_samples.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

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

// The stored form as the project's save writes it; any exception there is
// a finding.
QByteArray written(const TMapImage &graphic) { return test::WrittenStoredForm(graphic); }

// The background loaded from the file at Path (File its bytes, a bitmap
// unless Tiff), stored and read back.
void loadedIsReopened(const QString &Path, const QByteArray &File, bool Tiff)
{
    TMapImageLoad load;
    QString error;
    if (LoadMapImageFile(Path, load, error) != TMapImageLoadResult::Loaded)
        return;
    QByteArray stored = written(*load.Graphic);
    if (!Tiff) {
        // As the reader of its whole bytes shows it, and a complete file
        // stored as its bytes.
        QImage native;
        if (!ReadBmpImage(File, native, error) || native.convertToFormat(QImage::Format_RGB32) != load.Bitmap ||
            native.dotsPerMeterX() != load.Bitmap.dotsPerMeterX() ||
            native.dotsPerMeterY() != load.Bitmap.dotsPerMeterY())
            std::abort();
        const qint64 length = CompleteBitmapLength(File);
        if (length > 0 && stored != BitmapOfLength(File, length))
            std::abort();
        // Run-length codes that are not kept as they are: the palette
        // bitmap of the picture, no larger than one of 8 bits a pixel, or
        // of 4 where 16 colours show it.
        TBmpLayout l;
        if (length < 0 && native.format() == QImage::Format_Indexed8 && ReadBmpLayout(File, l) &&
            (l.Compression == BiRle8 || l.Compression == BiRle4)) {
            const int bits = native.colorCount() <= 16 ? 4 : 8;
            const qint64 rows = native.height();
            const qint64 bound = 54 + 4 * (qint64(1) << bits) + (qint64(native.width()) * bits + 31) / 32 * 4 * rows;
            TBmpLayout s;
            if (!ReadBmpLayout(stored, s) || s.BitCount > bits || stored.size() > bound)
                std::abort();
        }
    } else if (TiffInBitmap(stored).isEmpty() && stored != test::ReferenceRgbBitmap(load.Bitmap)) {
        std::abort();
    }
    const QByteArray &kept = load.Graphic->Bytes();
    if (kept != stored)
        std::abort();
    BinaryStream in(&stored);
    TMyBitmap back(load.Graphic->Format());
    back.ReadData(in);
    if (back.Bytes() != kept || !in.atEnd())
        std::abort();
    TDecodedMapImage again;
    if (!DecodeMapImage(back, again, error) || again.Pixels.size() != load.Bitmap.size())
        std::abort();
    if (again.Pixels.convertToFormat(load.Bitmap.format()) != load.Bitmap)
        std::abort();
}

// Whether the rows of a bitmap of plain rows have every bit behind their
// last pixel 0 (true for other bitmaps).
bool paddingIsZero(QByteArrayView bmp)
{
    TBmpLayout l;
    if (!ReadBmpLayout(bmp, l) || l.Compression != 0 || l.DescribedLength() < 0 || l.DescribedLength() > bmp.size())
        return true;
    const qint64 used = qint64(l.Width) * l.BitCount;
    const qint64 stride = (used + 31) / 32 * 4;
    // The byte holding the last pixel's bits is checked behind them, the
    // bytes after it whole: a byte at a time, as a picture of millions of
    // narrow rows is checked within the fuzzer's time per input.
    const qint64 lastByte = used / 8;
    const unsigned char tailMask = used % 8 == 0 ? 0 : (0xFF >> (used % 8));
    for (qint64 r = 0; r < std::abs(qint64(l.Height)); ++r) {
        const auto *row = reinterpret_cast<const unsigned char *>(bmp.data() + l.PixelOffset + r * stride);
        qint64 b = lastByte;
        if (tailMask != 0 && (row[b++] & tailMask) != 0)
            return false;
        for (; b < stride; ++b)
            if (row[b] != 0)
                return false;
    }
    return true;
}

// The file at path loaded twice as a background: the same pixels shown and
// the same bytes stored each time, the stored form reopening as the pixels
// shown, the stored form of a bitmap (or the preview in front of a TIFF)
// padded with zeros where it was made from pixels. Bytes is the file.
void loadTwiceAlike(const QString &path, const QByteArray &bytes)
{
    TMapImageLoad loads[2];
    bool loaded[2] = {};
    QString error;
    for (int i = 0; i < 2; ++i) {
        fuzz::dirtyFreedMemory(qint64(bytes.size()) * 4, i == 0 ? 0x00 : 0x01);
        loaded[i] = LoadMapImageFile(path, loads[i], error) == TMapImageLoadResult::Loaded;
    }
    if (loaded[0] != loaded[1])
        std::abort();
    if (!loaded[0])
        return;
    const QByteArray stored = written(*loads[0].Graphic);
    if (loads[0].Bitmap != loads[1].Bitmap || stored != written(*loads[1].Graphic))
        std::abort();
    loads[1] = TMapImageLoad();
    // A bitmap kept as it was loaded (cut after its pixels, its size field
    // set) has the padding of its file.
    const bool kept = stored.size() <= bytes.size() &&
                      QByteArrayView(stored).sliced(6) == QByteArrayView(bytes).sliced(6, stored.size() - 6);
    const QByteArrayView tiff = TiffInBitmap(stored);
    if (!kept && !paddingIsZero(tiff.isEmpty() ? QByteArrayView(stored)
                                               : QByteArrayView(stored).first(stored.size() - tiff.size())))
        std::abort();
    TDecodedMapImage reopened;
    if (!DecodeMapImage(*loads[0].Graphic, reopened, error) ||
        reopened.Pixels.convertToFormat(QImage::Format_RGB32) != loads[0].Bitmap)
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
        if (DecodeBmpBytes(bytes, out, error)) {
            checkDecoded(out.Pixels, out.Declared);
            // Decoded again into memory that held something else: the same.
            fuzz::dirtyFreedMemory(out.Pixels.sizeInBytes(), 0x01);
            TDecodedMapImage again;
            if (!DecodeBmpBytes(bytes, again, error) || again.Pixels != out.Pixels)
                std::abort();
        }
    }
    {
        // Above 8 bits, no colour count and some colour count decode alike.
        TBmpLayout l;
        constexpr qsizetype countAt = 14 + 32;
        if (ReadBmpLayout(bytes, l) && l.BitCount > 8 && l.InfoSize >= 40 && bytes.size() >= countAt + 4) {
            const auto withCount = [&](quint32 n) {
                QByteArray b = bytes;
                qToLittleEndian<quint32>(n, b.data() + countAt);
                return b;
            };
            const QByteArray none = withCount(0);
            const QByteArray some = withCount(1 + quint32(data[size - 1]) * 0x01010101u);
            if (TiffInBitmap(none).isEmpty() && TiffInBitmap(some).isEmpty()) {
                TDecodedMapImage a, b;
                const bool readA = DecodeBmpBytes(none, a, error);
                const bool readB = DecodeBmpBytes(some, b, error);
                if (readA != readB || (readA && a.Pixels != b.Pixels))
                    std::abort();
            }
        }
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
    if (TMyBitmap::Storable(bytes, bytes.size())) {
        // A bitmap as the project's reader holds it: its bytes let go of
        // for its pixels only where these write them again.
        TMyBitmap read;
        read.SetBytes(bytes);
        TDecodedMapImage out;
        if (DecodeMapImage(read, out, error)) {
            const QByteArray before = written(read);
            read.HoldAsPixels(out.Pixels);
            if (written(read) != before)
                std::abort();
        }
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
        // From the file, which is read a strip or tile at a time: the same.
        QImage fromFile;
        QSize fileDeclared;
        const QString file = fuzz::writeInput("decoded.tif", data, size);
        if (TGeoTIFF::Decode(file, fromFile, fileDeclared, error) != tiffDecoded ||
            (tiffDecoded && (fromFile != pixels || fileDeclared != declared)))
            std::abort();
        // Cut to a length the last byte picks once the directory has been
        // read: refused with a message, or the whole file's pixels.
        const QString cutFile = fuzz::writeInput("cut.tif", data, size);
        const qint64 kept = size > 0 ? qint64(size) * data[size - 1] / 256 : 0;
        QImage cut;
        QSize cutDeclared;
        QString cutError;
        if (TGeoTIFF::Decode(cutFile, cut, cutDeclared, cutError, [&] { QFile::resize(cutFile, kept); })) {
            if (!tiffDecoded || cut != pixels || cutDeclared != declared)
                std::abort();
        } else if (cutError.isEmpty()) {
            std::abort();
        }
    }
    loadedIsReopened(fuzz::writeInput("input.bmp", data, size), bytes, false);
    const QString path = fuzz::writeInput("input.tif", data, size);
    loadedIsReopened(path, bytes, true);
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
    loadTwiceAlike(path, bytes);
    loadTwiceAlike(fuzz::writeInput("input.bmp", data, size), bytes);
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
