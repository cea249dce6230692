// Loading large backgrounds, side by side with the code path of the build
// before bitmap backgrounds were rewritten from their pixels (commit
// 69371f8^, copied below under other names): a 64-megapixel (8192 x 8192)
// uncompressed RGB TIFF and a 64-megapixel 24-bit BMP, both made at run time
// in a temporary folder.
//
// The peak of a process only ever grows, so every load runs in a child
// process of its own (this program, started again with --load-once); the
// child reports its load time and its peak resident size (getrusage), and
// its resident size before the load. Counters: peak_MiB, base_MiB (before
// the load), stored_MiB (the stored form the load made), resident_MiB (what
// the child holds when it is done).
//
// BM_Load*64MP_HeldBitmap take the path of the build before bitmaps made
// from pixels were held as those pixels: the 24-bit bitmap of a TIFF made
// at once beside its pixels, a BMP's file bytes kept beside the pixels Qt's
// reader made of them. Now such a bitmap is held as its pixels and written
// from them when the project is saved; BM_Save*64MP_* time that save (the
// stored form written into a file through the project's stream) after a
// load by either path, and report the peak of load and save together.
//
// BM_ReadStored64MP_* read the stored form of the TIFF background from a
// saved project and decode it, as the project's reader does: KeptBytes as
// the build before (the bitmap's bytes held beside its pixels), Now with
// the bytes let go of for the pixels once these are found to write them
// again. resident_MiB is what the child holds after the read.
//
// BM_LoadLzwTiff8000_* load an 8000 x 8000 LZW TIFF, which is kept as its
// own bytes behind a preview: with the 512-pixel RGB preview of the last
// build but one (LastBuild), with the smaller palette preview made by one
// smooth scale (OneStep, the last build), and now (a fast scale first,
// then a smooth one). BM_TiffPreview8000_* time the making of those
// previews alone, from the decoded pixels.
//
// BM_OpenProject64MP and BM_SaveProject64MP open a project whose background
// is the 64-megapixel BMP, and save it again after opening it. The save's
// peak_MiB is the peak from the end of the open on (the child resets its
// high-water mark before the save), so that it is the save's own;
// stored_MiB is the size of the project file.
//
// BM_ProjectGrowth reports, for compressed backgrounds, how many bytes the
// stored form adds to a project next to the size of the file, now and with
// the stored forms of the last build (also copied below).
//
// Beside 0bf833b (its code paths copied below under names of that commit):
// BM_LoadNarrowRle8_60MP_* load a 66-byte RLE8 bitmap of 1 x 60,000,000
// pixels, arg 0 stored from the top (not kept as its codes: stored from its
// pixels), arg 1 from the bottom (kept); its peak_MiB is the memory of the
// load. BM_LoadRle8_6000_* load the 6000 x 6000 RLE8 site plan of
// BM_ProjectGrowth, arg 0 kept as its codes, arg 1 with an image size too
// small (stored from its pixels, now as a 4-bit palette bitmap).
// BM_LoadTiff256MP_* load a 16384 x 16384 uncompressed RGB TIFF (768 MB,
// down-sampled to 64 MP), BM_LoadTiff64MP_0bf833b the 64-megapixel one of
// BM_LoadTiff64MP_Now: 0bf833b mapped the file, now it is read.
#include "bench/peak_memory.h"
#include "foundation/settings/settings.h"
#include "maps/mapfiles/geo_tiff.h"
#include "maps/mapfiles/map_image_decode.h"
#include "maps/mapfiles/map_image_file.h"
#include "model/project.h"
#include "platform/binary_stream.h"
#include "platform/settings_store.h"
#include "solutions/method_catalogues.h"

#include "tests/support/map_image_samples.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

extern char **environ;

namespace {

using namespace brv;

constexpr int Side = 8192;

// ------------------------------------------------ the previous code path

// TGeoTIFF::Decode as it was: bands of eight million pixels.
bool previousTiffDecode(const QString &FileName, QImage &Destination, QString &Error)
{
    TIFFOpenOptions *options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(256) << 20);
    TIFF *tif = TIFFOpenExt(QFile::encodeName(FileName).constData(), "r", options);
    TIFFOpenOptionsFree(options);
    if (!tif) {
        Error = QStringLiteral("cannot open");
        return false;
    }
    uint32_t w = 0;
    uint32_t h = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
    const int k = MapImageReduction(w, h);
    char emsg[1024] = "";
    TIFFRGBAImage img;
    if (k == 0 || !TIFFRGBAImageOK(tif, emsg) || !TIFFRGBAImageBegin(&img, tif, 0, emsg)) {
        TIFFClose(tif);
        Error = QString::fromLocal8Bit(emsg);
        return false;
    }
    img.req_orientation = ORIENTATION_TOPLEFT;
    const int outW = int(w / uint32_t(k));
    const int outH = int(h / uint32_t(k));
    QImage out(outW, outH, QImage::Format_RGB32);
    const uint32_t band = std::max<uint32_t>(1, std::min<uint32_t>(h, uint32_t((8 << 20) / std::max<uint32_t>(w, 1))));
    std::vector<uint32_t> raster(size_t(w) * band);
    bool ok = true;
    for (uint32_t y0 = 0; y0 < h && ok; y0 += band) {
        const uint32_t rows = std::min(band, h - y0);
        img.row_offset = int(y0);
        img.col_offset = 0;
        if (!TIFFRGBAImageGet(&img, raster.data(), w, rows)) {
            ok = false;
            break;
        }
        for (uint32_t r = 0; r < rows; ++r) {
            const uint32_t y = y0 + r;
            if (y % uint32_t(k) != 0 || int(y / uint32_t(k)) >= outH)
                continue;
            auto *dst = reinterpret_cast<QRgb *>(out.scanLine(int(y / uint32_t(k))));
            const uint32_t *src = raster.data() + size_t(r) * w;
            for (int x = 0; x < outW; ++x) {
                const uint32_t p = src[size_t(x) * uint32_t(k)];
                dst[x] = qRgb(TIFFGetR(p), TIFFGetG(p), TIFFGetB(p));
            }
        }
    }
    TIFFRGBAImageEnd(&img);
    TIFFClose(tif);
    Destination = out;
    return ok;
}

// storeAsBmp as it was: Qt's bitmap writer into a growing buffer.
QByteArray previousStoreAsBmp(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.convertToFormat(QImage::Format_RGB32).save(&buffer, "BMP");
    return bytes;
}

// The TIFF branch of LoadMapImageFile as it was.
bool previousLoadTiff(const QString &name, QImage &pixels, QByteArray &stored, QString &error)
{
    if (!previousTiffDecode(name, pixels, error))
        return false;
    stored = previousStoreAsBmp(pixels);
    return true;
}

// The stored forms the last build made: a bitmap file rewritten from its
// decoded pixels (palette kept), a TIFF behind a 512-pixel RGB preview
// unless a bitmap of its pixels is no larger.
QByteArray lastBuildBitmapFile(const QImage &image)
{
    const bool indexed = image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono ||
                         image.format() == QImage::Format_MonoLSB;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    (indexed ? image : image.convertToFormat(QImage::Format_RGB32)).save(&buffer, "BMP");
    return bytes;
}

QByteArray lastBuildStored(const QString &name)
{
    const QByteArray bytes = test::ReadFileBytes(name);
    if (name.endsWith(QLatin1String(".bmp")))
        return lastBuildBitmapFile(QImage::fromData(bytes, "BMP"));
    QImage pixels;
    QSize declared;
    QString error;
    if (!TGeoTIFF::Decode(bytes, pixels, declared, error))
        return QByteArray();
    const QImage preview = pixels.scaled(512, 512, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const QByteArray previewFile = lastBuildBitmapFile(preview);
    const qint64 bitmapSize = 54 + (qint64(pixels.width()) * 3 + 3) / 4 * 4 * pixels.height();
    return previewFile.size() + bytes.size() + 8 >= bitmapSize ? lastBuildBitmapFile(pixels)
                                                               : BitmapWithTiff(previewFile, bytes);
}

// The preview of a kept TIFF as the last build made it: one smooth scale
// to at most 512 pixels a side and 96 KiB of palette pixels.
QSize oneStepPreviewSize(int width, int height)
{
    double scale = std::min(1.0, 512.0 / std::max(width, height));
    const auto size = [&] { return QSize(std::max(1, int(width * scale)), std::max(1, int(height * scale))); };
    while ((qint64(size().width()) * 8 + 31) / 32 * 4 * size().height() > 96 * 1024)
        scale *= 0.98;
    return size();
}

QImage oneStepPreview(const QImage &pixels)
{
    return pixels
        .scaled(oneStepPreviewSize(pixels.width(), pixels.height()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_Indexed8);
}

// The preview of the build before: RGB, 512 pixels on the longer side.
QImage lastBuildPreview(const QImage &pixels)
{
    return pixels.scaled(512, 512, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// The TIFF branch of LoadMapImageFile for a TIFF that is kept as its own
// bytes, with one of the previews above.
bool loadKeptTiff(const QString &name, QImage (*preview)(const QImage &), QImage &pixels, QByteArray &stored,
                  QString &error)
{
    QSize declared;
    if (!TGeoTIFF::ReadDeclaredSize(name, declared, error))
        return false;
    const QByteArray bytes = test::ReadFileBytes(name);
    if (!TGeoTIFF::Decode(bytes, pixels, declared, error))
        return false;
    stored = BitmapWithTiff(lastBuildBitmapFile(preview(pixels)), bytes);
    return !stored.isEmpty();
}

// The BMP branch as it was: the file's bytes kept, decoded by Qt's reader.
bool previousLoadBmp(const QString &name, QImage &pixels, QByteArray &stored, QString &error)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) {
        error = f.errorString();
        return false;
    }
    stored = f.readAll();
    QBuffer buffer;
    buffer.setData(stored);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    const QSize size = reader.size();
    if (!size.isValid() || qint64(size.width()) * size.height() > MaxMapImagePixels) {
        error = reader.errorString();
        return false;
    }
    reader.setAllocationLimit(int((MaxMapImagePixels * 4) >> 20) + 16);
    QImage image;
    if (!reader.read(&image)) {
        error = reader.errorString();
        return false;
    }
    pixels = image.convertToFormat(QImage::Format_RGB32);
    return true;
}

// ------------------------------------------------ the code paths of 0bf833b

// Its run-length decoder: RGB32 pixels, every pixel set, the skipped ones
// white; a row reached through scanLine when the codes move to it.
QImage rle0bf833b(QByteArrayView bytes, const TBmpLayout &l)
{
    const bool rle4 = l.Compression == BiRle4;
    const qint64 width = l.Width;
    const qint64 rows = l.Height < 0 ? -qint64(l.Height) : qint64(l.Height);
    QImage image(int(width), int(rows), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(0xFFFFFFFFu);
    QRgb palette[256];
    std::fill(std::begin(palette), std::end(palette), 0xFF000000u);
    const qint64 table = 14 + qint64(l.InfoSize);
    const qint64 colours = std::min<qint64>({l.Colours, qint64(1) << l.BitCount, (bytes.size() - table) / 4});
    for (qint64 c = 0; c < colours; ++c) {
        const auto *e = reinterpret_cast<const uchar *>(bytes.data() + table + c * 4);
        palette[c] = qRgb(e[2], e[1], e[0]);
    }
    const qsizetype n = bytes.size();
    const auto at = [&](qsizetype k) { return uchar(bytes[k]); };
    qsizetype i = l.PixelOffset;
    qint64 x = 0;
    qint64 y = 0;
    QRgb *row = nullptr;
    const auto rowAt = [&] {
        row = y < rows ? reinterpret_cast<QRgb *>(image.scanLine(int(l.Height < 0 ? y : rows - 1 - y))) : nullptr;
    };
    rowAt();
    const auto nibble = [](uchar b, qint64 k) { return k % 2 == 0 ? b >> 4 : b & 0x0F; };
    while (row && i + 2 <= n) {
        const int count = at(i);
        const int code = at(i + 1);
        i += 2;
        if (count > 0) {
            const qint64 end = std::min(width, x + count);
            for (qint64 k = 0; x + k < end; ++k)
                row[x + k] = palette[rle4 ? nibble(uchar(code), k) : code];
            x += count;
        } else if (code == 0) {
            ++y;
            x = 0;
            rowAt();
        } else if (code == 1) {
            break;
        } else if (code == 2) {
            if (i + 2 > n)
                break;
            x += at(i);
            y += at(i + 1);
            i += 2;
            rowAt();
        } else {
            const qint64 used = ((rle4 ? (code + 1) / 2 : code) + 1) / 2 * 2;
            if (i + used > n)
                break;
            const qint64 end = std::min(width, x + code);
            for (qint64 k = 0; x + k < end; ++k)
                row[x + k] = palette[rle4 ? nibble(at(i + k / 2), k) : at(i + k)];
            x += code;
            i += used;
        }
    }
    return image;
}

// Its load of a run-length bitmap: the file's bytes, the pixels decoded
// in RGB32; a bitmap whose codes are kept stored as its bytes, any other
// as 24-bit rows held as the pixels shown.
bool load0bf833bRle(const QString &name, QImage &pixels, TMyBitmap &stored, QString &error)
{
    const QByteArray bytes = test::ReadFileBytes(name);
    TBmpLayout l;
    if (!ReadBmpLayout(bytes, l) || (l.Compression != BiRle8 && l.Compression != BiRle4)) {
        error = QStringLiteral("no run-length bitmap");
        return false;
    }
    pixels = rle0bf833b(bytes, l);
    if (pixels.isNull()) {
        error = QStringLiteral("too large");
        return false;
    }
    const qint64 length = CompleteBitmapLength(bytes);
    if (length > 0) {
        stored.SetBytes(BitmapOfLength(bytes, length));
        return true;
    }
    return stored.SetPixelRows(RgbBitmapHeader(pixels), pixels);
}

// Its TIFF decoder for rows of 8-bit RGB in strips: the file mapped into
// memory and read by the library as a map, a row at a time through
// TIFFReadScanline, the pages read dropped every 16 MB.
bool tiff0bf833b(const QString &name, QImage &pixels, QString &error)
{
    QFile file(name);
    uchar *mapped = file.open(QIODevice::ReadOnly) && file.size() > 0 ? file.map(0, file.size()) : nullptr;
    if (!mapped) {
        error = QStringLiteral("cannot map");
        return false;
    }
    struct Map {
        const char *data;
        toff_t size, pos;
    } map{reinterpret_cast<const char *>(mapped), toff_t(file.size()), 0};
    const auto read = [](thandle_t h, void *buf, tmsize_t n) -> tmsize_t {
        auto *m = static_cast<Map *>(h);
        const toff_t k = m->pos >= m->size ? 0 : std::min<toff_t>(toff_t(n), m->size - m->pos);
        std::memcpy(buf, m->data + m->pos, size_t(k));
        m->pos += k;
        return tmsize_t(k);
    };
    const auto write = [](thandle_t, void *, tmsize_t) -> tmsize_t { return 0; };
    const auto seek = [](thandle_t h, toff_t off, int whence) -> toff_t {
        auto *m = static_cast<Map *>(h);
        const toff_t base = whence == SEEK_CUR ? m->pos : whence == SEEK_END ? m->size : 0;
        if (base + off > m->size)
            return toff_t(-1);
        return m->pos = base + off;
    };
    const auto close = [](thandle_t) { return 0; };
    const auto size = [](thandle_t h) { return static_cast<Map *>(h)->size; };
    const auto mapProc = [](thandle_t h, void **base, toff_t *n) {
        *base = const_cast<char *>(static_cast<Map *>(h)->data);
        *n = static_cast<Map *>(h)->size;
        return 1;
    };
    const auto unmapProc = [](thandle_t, void *, toff_t) {};
    TIFF *tif = TIFFClientOpen("map", "r", &map, read, write, seek, close, size, mapProc, unmapProc);
    bool ok = tif != nullptr;
    uint32_t w = 0, h = 0;
    if (ok) {
        TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
        TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
    }
    const int k = ok ? MapImageReduction(w, h) : 0;
    ok = ok && k > 0;
    if (ok) {
        pixels = QImage(int(w / uint32_t(k)), int(h / uint32_t(k)), QImage::Format_RGB32);
        std::vector<unsigned char> row(size_t(TIFFScanlineSize(tif)));
        const size_t step = size_t(k) * 3;
        const uint32_t releaseEvery = std::max<uint32_t>(1, uint32_t((size_t(16) << 20) / row.size()));
        for (uint32_t y = 0; y < h && ok; ++y) {
            if (y % releaseEvery == releaseEvery - 1)
                madvise(mapped, size_t(file.size()), MADV_DONTNEED);
            ok = TIFFReadScanline(tif, row.data(), y, 0) >= 0;
            if (!ok || y % uint32_t(k) != 0 || int(y / uint32_t(k)) >= pixels.height())
                continue;
            auto *dst = reinterpret_cast<QRgb *>(pixels.scanLine(int(y / uint32_t(k))));
            const unsigned char *src = row.data();
            for (int x = 0; x < pixels.width(); ++x, src += step)
                dst[x] = qRgb(src[0], src[1], src[2]);
        }
    }
    if (tif)
        TIFFClose(tif);
    file.unmap(mapped);
    if (!ok)
        error = QStringLiteral("cannot read");
    return ok;
}

// Its load of an uncompressed TIFF: decoded, held as the pixels shown.
bool load0bf833bTiff(const QString &name, QImage &pixels, TMyBitmap &stored, QString &error)
{
    return tiff0bf833b(name, pixels, error) && stored.SetPixelRows(RgbBitmapHeader(pixels), pixels);
}

// The TIFF branch of LoadMapImageFile before bitmaps were held as pixels:
// decoded, then the 24-bit bitmap written at once into a buffer.
bool heldBitmapLoadTiff(const QString &name, QImage &pixels, QByteArray &stored, QString &error)
{
    QSize declared;
    if (!TGeoTIFF::Decode(name, pixels, declared, error))
        return false;
    stored = test::ReferenceRgbBitmap(pixels);
    return true;
}

// The BMP branch of LoadMapImageFile before bitmaps were held as pixels:
// the file's bytes read whole and kept, the pixels decoded from them.
bool heldBitmapLoadBmp(const QString &name, QImage &pixels, QByteArray &stored, QString &error)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) {
        error = f.errorString();
        return false;
    }
    QByteArray bytes = f.readAll();
    QImage native;
    if (!ReadBmpImage(bytes, native, error))
        return false;
    const qint64 length = CompleteBitmapLength(bytes);
    if (length <= 0) {
        error = QStringLiteral("not kept as it is");
        return false;
    }
    pixels = native.convertToFormat(QImage::Format_RGB32);
    stored = BitmapOfLength(std::move(bytes), length);
    return true;
}

// The stored form written as the project's save writes it, into a file.
bool saveStored(const TMapImage &graphic, const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    BinaryStream s(&f);
    graphic.WriteData(s);
    return f.flush();
}

// What the stored form holds, without making bytes that it makes only on
// a save.
qint64 heldLength(const TMapImage &graphic)
{
    const auto *bitmap = dynamic_cast<const TMyBitmap *>(&graphic);
    return bitmap ? bitmap->Length() : graphic.Bytes().size();
}

// Reads the stored form at the first "BM" of a saved project's bytes and
// decodes it as the project's reader does; lets go of the bytes for the
// pixels unless keepBytes.
bool readStored(const QString &name, bool keepBytes, QImage &pixels, std::unique_ptr<TMapImage> &held,
                QString &error)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) {
        error = f.errorString();
        return false;
    }
    const qint64 at = f.peek(4096).indexOf("BM");
    if (at < 0 || !f.seek(at)) {
        error = QStringLiteral("no bitmap in the project");
        return false;
    }
    BinaryStream s(&f);
    auto bitmap = std::make_unique<TMyBitmap>();
    bitmap->ReadData(s);
    TDecodedMapImage decoded;
    if (!DecodeMapImage(*bitmap, decoded, error))
        return false;
    pixels = decoded.Pixels;
    if (!keepBytes && !bitmap->HoldAsPixels(pixels)) {
        error = QStringLiteral("not held as pixels");
        return false;
    }
    held = std::move(bitmap);
    return true;
}

// ------------------------------------------------ the inputs

// The picture of test::WriteTiff (white, a red square in the upper-left and
// a blue one in the lower-right corner) as a 24-bit bitmap, written row by
// row so that making it takes no memory to speak of.
bool writeBmp(const QString &name, int width, int height)
{
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const qint64 stride = (qint64(width) * 3 + 3) / 4 * 4;
    QByteArray head("BM");
    test::putU32(head, std::uint32_t(54 + stride * height));
    test::putU32s(head, {0, 54, 40, std::uint32_t(width), std::uint32_t(height)});
    test::putU16(head, 1);
    test::putU16(head, 24);
    test::putU32s(head, {0, std::uint32_t(stride * height), 2835, 2835, 0, 0});
    f.write(head);
    const int side = std::max(4, width / 20);
    QByteArray row(stride, '\0');
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            char *p = row.data() + qsizetype(x) * 3;
            p[0] = p[1] = p[2] = char(0xFF);
            if (x < side && y < side)
                p[0] = p[1] = 0;
            if (x >= width - side && y >= height - side)
                p[1] = p[2] = 0;
        }
        if (f.write(row) != row.size())
            return false;
    }
    return true;
}

// The background loaded from name, as the program loads it.
bool loadedBackground(const QString &name, TMapImageLoad &load)
{
    QString error;
    return LoadMapImageFile(name, load, error) == TMapImageLoadResult::Loaded;
}

// A project's map block as far as its background: a few fields, then the
// stored form of the background loaded from name, written into a file.
bool writeStored(const QString &name, const QString &project)
{
    TMapImageLoad load;
    if (!loadedBackground(name, load))
        return false;
    QFile f(project);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    BinaryStream s(&f);
    s.writeI32(load.FormatCode);
    s.writeDouble(0);
    load.Graphic->WriteData(s);
    s.writeI32(0);
    return f.flush();
}

struct Inputs {
    QTemporaryDir dir;
    QString tiff = dir.filePath(QStringLiteral("big.tif"));
    QString bmp = dir.filePath(QStringLiteral("big.bmp"));
    bool ok = test::WriteTiff(tiff, Side, Side, false) && writeBmp(bmp, Side, Side);
};

const Inputs &inputs()
{
    static const Inputs made;
    return made;
}

constexpr int LzwSide = 8000;

// The picture of test::WriteTiff, 8000 x 8000, LZW: 64 million pixels, just
// within what is decoded without down-sampling.
struct LzwInput {
    QTemporaryDir dir;
    QString tiff = dir.filePath(QStringLiteral("big_lzw.tif"));
    bool ok = test::WriteTiff(tiff, LzwSide, LzwSide, true, COMPRESSION_LZW);
};

const LzwInput &lzwInput()
{
    static const LzwInput made;
    return made;
}

// ------------------------------------------------ one load in a child

struct ChildResult {
    bool ok = false;
    double seconds = 0;
    double peakMiB = 0;
    double baseMiB = 0;
    double storedMiB = 0;
    double residentMiB = 0;
    std::string error;
};

// What the process holds now, in kilobytes.
long residentKb()
{
    long pages = 0;
    long resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Lets the high-water mark of the process's resident size start again from
// what it holds now (Linux: clear_refs 5); false where that is refused.
bool resetPeakResident()
{
    FILE *f = std::fopen("/proc/self/clear_refs", "w");
    if (!f)
        return false;
    const bool ok = std::fputs("5", f) >= 0;
    return std::fclose(f) == 0 && ok;
}

// The high-water mark of the resident size since the start or the last
// reset, in kilobytes (VmHWM).
long peakResidentSinceResetKb()
{
    long kb = 0;
    if (FILE *f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "VmHWM: %ld", &kb) == 1)
                break;
        std::fclose(f);
    }
    return kb;
}

// The settings and stream classes a project needs, in a folder of the
// child's own.
struct ProjectEnvironment {
    ProjectEnvironment()
    {
        SettingsStore::SetRootFolders(dir.filePath("user"), dir.filePath("machine"));
        InitializeSettings();
        InitializeMethods();
        RegisterProjectClasses();
    }
    QTemporaryDir dir;
};

// A project whose background is the bitmap or TIFF `name`, saved as
// `project`.
bool writeProject(const QString &name, const QString &project)
{
    TMapImageLoad load;
    if (!loadedBackground(name, load))
        return false;
    TProject p;
    p.SetMapImage(std::move(load.Graphic));
    p.MapBMP() = load.Bitmap;
    p.SaveToFile(project);
    return true;
}

// Runs in the child: one load of file by the named code path; prints
// "seconds base_kb stored_bytes resident_kb [peak_kb]" or "error <text>";
// peak_kb, when given, is the path's own peak in place of the process's.
int loadOnce(const char *path, const QString &file, QSize expected)
{
    const int side = expected.width();
    const long base = bench::PeakResidentKb();
    QImage pixels;
    QByteArray stored;
    qint64 storedLength = -1;
    // What the path holds when it is done stays until resident_kb is taken.
    TMapImageLoad load;
    std::unique_ptr<TMapImage> held;
    QString error;
    QElapsedTimer clock;
    clock.start();
    bool ok = false;
    long ownPeak = 0;
    const std::string p(path);
    if (p == "write-project" || p == "open-project" || p == "save-project") {
        static ProjectEnvironment environment;
        std::unique_ptr<TProject> project;
        if (p == "write-project") {
            ok = writeProject(file, file + QStringLiteral(".brv"));
            pixels = QImage(side, side, QImage::Format_RGB32);
        } else {
            clock.restart();
            project = TProject::OpenFile(file, error);
            ok = project != nullptr;
            if (ok && p == "save-project") {
                ok = resetPeakResident();
                clock.restart();
                try {
                    project->SaveToFile(file + QStringLiteral(".saved"));
                } catch (const std::exception &e) {
                    error = QString::fromUtf8(e.what());
                    ok = false;
                }
                ownPeak = peakResidentSinceResetKb();
            }
            if (ok)
                pixels = project->MapBMP();
        }
        storedLength = QFile(file).size();
        const double seconds = double(clock.nsecsElapsed()) * 1e-9;
        if (!ok || pixels.size() != expected) {
            std::printf("error %s\n", error.isEmpty() ? "wrong size" : error.toLocal8Bit().constData());
            return 1;
        }
        std::printf("%.6f %ld %lld %ld %ld\n", seconds, base, static_cast<long long>(storedLength), residentKb(),
                    ownPeak);
        return 0;
    }
    if (p == "previous-tiff") {
        ok = previousLoadTiff(file, pixels, stored, error);
    } else if (p == "previous-bmp") {
        ok = previousLoadBmp(file, pixels, stored, error);
    } else if (p == "held-tiff") {
        ok = heldBitmapLoadTiff(file, pixels, stored, error);
    } else if (p == "held-bmp") {
        ok = heldBitmapLoadBmp(file, pixels, stored, error);
    } else if (p == "save-held-tiff" || p == "save-held-bmp") {
        ok = p == "save-held-tiff" ? heldBitmapLoadTiff(file, pixels, stored, error)
                                   : heldBitmapLoadBmp(file, pixels, stored, error);
        TMyBitmap graphic;
        graphic.SetBytes(stored);
        clock.restart();
        ok = ok && saveStored(graphic, file + QStringLiteral(".saved"));
    } else if (p == "save-now") {
        ok = LoadMapImageFile(file, load, error) == TMapImageLoadResult::Loaded;
        clock.restart();
        ok = ok && saveStored(*load.Graphic, file + QStringLiteral(".saved"));
        pixels = load.Bitmap;
        storedLength = ok ? heldLength(*load.Graphic) : 0;
    } else if (p == "write-stored") {
        // Not timed: makes the input of the read-* paths.
        ok = writeStored(file, file + QStringLiteral(".bsp"));
        pixels = QImage(side, side, QImage::Format_RGB32);
    } else if (p == "read-kept" || p == "read-now") {
        ok = readStored(file, p == "read-kept", pixels, held, error);
    } else if (p == "0bf833b-rle" || p == "0bf833b-tiff") {
        TMyBitmap graphic;
        ok = p == "0bf833b-rle" ? load0bf833bRle(file, pixels, graphic, error)
                                : load0bf833bTiff(file, pixels, graphic, error);
        storedLength = ok ? graphic.Length() : 0;
        held = std::make_unique<TMyBitmap>(std::move(graphic));
    } else if (p == "lastbuild-lzw") {
        ok = loadKeptTiff(file, lastBuildPreview, pixels, stored, error);
    } else if (p == "onestep-lzw") {
        ok = loadKeptTiff(file, oneStepPreview, pixels, stored, error);
    } else {
        ok = LoadMapImageFile(file, load, error) == TMapImageLoadResult::Loaded;
        if (ok) {
            pixels = load.Bitmap;
            storedLength = heldLength(*load.Graphic);
        }
    }
    if (storedLength < 0)
        storedLength = stored.size();
    const double seconds = double(clock.nsecsElapsed()) * 1e-9;
    benchmark::DoNotOptimize(pixels.constBits());
    if (!ok || pixels.size() != expected) {
        std::printf("error %s\n", error.isEmpty() ? "wrong size" : error.toLocal8Bit().constData());
        return 1;
    }
    std::printf("%.6f %ld %lld %ld\n", seconds, base, static_cast<long long>(storedLength), residentKb());
    return 0;
}

ChildResult runChild(const char *path, const QString &file, QSize expected)
{
    ChildResult r;
    int out[2];
    if (pipe(out) != 0) {
        r.error = "no pipe";
        return r;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
    const QByteArray fileArg = QFile::encodeName(file);
    const QByteArray sideArg = QByteArray::number(expected.width()) + 'x' + QByteArray::number(expected.height());
    std::vector<char *> argv = {
        const_cast<char *>(program.constData()), const_cast<char *>("--load-once"),       const_cast<char *>(path),
        const_cast<char *>(fileArg.constData()), const_cast<char *>(sideArg.constData()), nullptr};
    pid_t pid = 0;
    // posix_spawn starts the child without a copy of this process's pages,
    // so its peak is its own.
    const int spawned = posix_spawn(&pid, program.constData(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buf[256];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;)
        text.append(buf, size_t(n));
    close(out[0]);
    if (spawned != 0) {
        r.error = "cannot start the child";
        return r;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    double seconds = 0;
    long base = 0;
    long long stored = 0;
    long resident = 0;
    long ownPeak = 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(text.c_str(), "%lf %ld %lld %ld %ld", &seconds, &base, &stored, &resident, &ownPeak) < 4) {
        r.error = text.empty() ? "the child failed" : text;
        return r;
    }
    r.ok = true;
    r.seconds = seconds;
    r.peakMiB = double(ownPeak > 0 ? ownPeak : usage.ru_maxrss) / 1024.0;
    r.baseMiB = double(base) / 1024.0;
    r.storedMiB = double(stored) / (1 << 20);
    r.residentMiB = double(resident) / 1024.0;
    return r;
}

void loadInChildren(benchmark::State &state, const char *path, const QString &file, QSize expected)
{
    double peak = 0;
    double base = 0;
    double stored = 0;
    double resident = 0;
    for (auto _ : state) {
        const ChildResult r = runChild(path, file, expected);
        if (!r.ok) {
            state.SkipWithError(r.error.c_str());
            return;
        }
        state.SetIterationTime(r.seconds);
        peak = std::max(peak, r.peakMiB);
        base = std::max(base, r.baseMiB);
        stored = r.storedMiB;
        resident = std::max(resident, r.residentMiB);
    }
    state.counters["peak_MiB"] = peak;
    state.counters["base_MiB"] = base;
    state.counters["stored_MiB"] = stored;
    state.counters["resident_MiB"] = resident;
}

void loadInChildren(benchmark::State &state, const char *path, bool tiff)
{
    const Inputs &in = inputs();
    if (!in.ok) {
        state.SkipWithError("the inputs could not be written");
        return;
    }
    loadInChildren(state, path, tiff ? in.tiff : in.bmp, QSize(Side, Side));
}

void loadLzwInChildren(benchmark::State &state, const char *path)
{
    if (!lzwInput().ok) {
        state.SkipWithError("the input could not be written");
        return;
    }
    loadInChildren(state, path, lzwInput().tiff, QSize(LzwSide, LzwSide));
}

void BM_LoadTiff64MP_Previous(benchmark::State &state) { loadInChildren(state, "previous-tiff", true); }
void BM_LoadTiff64MP_HeldBitmap(benchmark::State &state) { loadInChildren(state, "held-tiff", true); }
void BM_LoadTiff64MP_Now(benchmark::State &state) { loadInChildren(state, "now", true); }
void BM_LoadBmp64MP_Previous(benchmark::State &state) { loadInChildren(state, "previous-bmp", false); }
void BM_LoadBmp64MP_HeldBitmap(benchmark::State &state) { loadInChildren(state, "held-bmp", false); }
void BM_LoadBmp64MP_Now(benchmark::State &state) { loadInChildren(state, "now", false); }
void BM_SaveTiff64MP_HeldBitmap(benchmark::State &state) { loadInChildren(state, "save-held-tiff", true); }
void BM_SaveTiff64MP_Now(benchmark::State &state) { loadInChildren(state, "save-now", true); }
void BM_SaveBmp64MP_HeldBitmap(benchmark::State &state) { loadInChildren(state, "save-held-bmp", false); }
void BM_SaveBmp64MP_Now(benchmark::State &state) { loadInChildren(state, "save-now", false); }
// The inputs that paths read are made by a child (the path make, from
// the file source): a load in this process would raise the peak its
// children start from. Then path runs on made.
void madeInChildren(benchmark::State &state, const char *path, const char *make, const QString &source,
                    const QString &made)
{
    static std::map<std::string, bool> written;
    const auto [at, first] = written.try_emplace(make, false);
    if (first)
        at->second = inputs().ok && runChild(make, source, QSize(Side, Side)).ok;
    if (!at->second) {
        state.SkipWithError("the inputs could not be written");
        return;
    }
    loadInChildren(state, path, made, QSize(Side, Side));
}

void readInChildren(benchmark::State &state, const char *path)
{
    madeInChildren(state, path, "write-stored", inputs().tiff, inputs().tiff + QStringLiteral(".bsp"));
}

void projectInChildren(benchmark::State &state, const char *path)
{
    madeInChildren(state, path, "write-project", inputs().bmp, inputs().bmp + QStringLiteral(".brv"));
}

void BM_OpenProject64MP(benchmark::State &state) { projectInChildren(state, "open-project"); }
void BM_SaveProject64MP(benchmark::State &state) { projectInChildren(state, "save-project"); }
BENCHMARK(BM_OpenProject64MP)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveProject64MP)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReadStored64MP_KeptBytes(benchmark::State &state) { readInChildren(state, "read-kept"); }
void BM_ReadStored64MP_Now(benchmark::State &state) { readInChildren(state, "read-now"); }
BENCHMARK(BM_ReadStored64MP_KeptBytes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReadStored64MP_Now)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadLzwTiff8000_LastBuild(benchmark::State &state) { loadLzwInChildren(state, "lastbuild-lzw"); }
void BM_LoadLzwTiff8000_OneStep(benchmark::State &state) { loadLzwInChildren(state, "onestep-lzw"); }
void BM_LoadLzwTiff8000_Now(benchmark::State &state) { loadLzwInChildren(state, "now"); }
BENCHMARK(BM_LoadTiff64MP_Previous)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadTiff64MP_HeldBitmap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadTiff64MP_Now)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadBmp64MP_Previous)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadBmp64MP_HeldBitmap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadBmp64MP_Now)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SaveTiff64MP_HeldBitmap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SaveTiff64MP_Now)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SaveBmp64MP_HeldBitmap)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SaveBmp64MP_Now)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadLzwTiff8000_LastBuild)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadLzwTiff8000_OneStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadLzwTiff8000_Now)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The decoded pixels of the LZW TIFF, once for all the preview benchmarks.
const QImage &lzwPixels()
{
    static const QImage pixels = [] {
        QImage image;
        QSize declared;
        QString error;
        if (lzwInput().ok)
            TGeoTIFF::Decode(test::ReadFileBytes(lzwInput().tiff), image, declared, error);
        return image;
    }();
    return pixels;
}

void previewOf(benchmark::State &state, QImage (*preview)(const QImage &))
{
    const QImage &pixels = lzwPixels();
    if (pixels.isNull()) {
        state.SkipWithError("the input could not be decoded");
        return;
    }
    QImage made;
    for (auto _ : state) {
        made = preview(pixels);
        benchmark::DoNotOptimize(made.constBits());
    }
    state.counters["width"] = made.width();
    state.counters["height"] = made.height();
}

void BM_TiffPreview8000_LastBuild(benchmark::State &state) { previewOf(state, lastBuildPreview); }
void BM_TiffPreview8000_OneStep(benchmark::State &state) { previewOf(state, oneStepPreview); }
void BM_TiffPreview8000_Now(benchmark::State &state) { previewOf(state, TiffPreview); }
BENCHMARK(BM_TiffPreview8000_LastBuild)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TiffPreview8000_OneStep)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TiffPreview8000_Now)->Unit(benchmark::kMillisecond)->Iterations(5);

// ------------------------------------------------ beside 0bf833b

// The 66-byte RLE8 bitmap of 1 x 60,000,000 pixels (within the 64 MP of a
// background): a table of black and red, one red pixel, the end code. From
// the top its codes are not kept (stored from its pixels), from the bottom
// they are.
struct NarrowInput {
    QTemporaryDir dir;
    QString topDown = dir.filePath(QStringLiteral("narrow_top_down.bmp"));
    QString kept = dir.filePath(QStringLiteral("narrow_kept.bmp"));
    static QByteArray bitmap(std::int32_t height)
    {
        QByteArray b("BM");
        test::putU32s(b, {66, 0, 62, 40, 1, std::uint32_t(height)});
        test::putU16(b, 1);
        test::putU16(b, 8);
        test::putU32s(b, {1, 4, 2835, 2835, 2, 0, 0x000000, 0xFF0000});
        return b + QByteArray("\x01\x01\x00\x01", 4);
    }
    bool ok = test::WriteFileBytes(topDown, bitmap(-60000000)) && test::WriteFileBytes(kept, bitmap(60000000));
};

const NarrowInput &narrowInput()
{
    static const NarrowInput made;
    return made;
}

void narrowInChildren(benchmark::State &state, const char *path)
{
    if (!narrowInput().ok) {
        state.SkipWithError("the input could not be written");
        return;
    }
    loadInChildren(state, path, state.range(0) == 0 ? narrowInput().topDown : narrowInput().kept,
                   QSize(1, 60000000));
}

void BM_LoadNarrowRle8_60MP_0bf833b(benchmark::State &state) { narrowInChildren(state, "0bf833b-rle"); }
void BM_LoadNarrowRle8_60MP_Now(benchmark::State &state) { narrowInChildren(state, "now"); }
BENCHMARK(BM_LoadNarrowRle8_60MP_0bf833b)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadNarrowRle8_60MP_Now)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The 6000 x 6000 RLE8 site plan of BM_ProjectGrowth (white, a grid of red
// lines every 500 pixels, a blue block), kept as its codes, and the same
// with an image size of 4 bytes, which writers get wrong: not kept.
QByteArray rlePlan6000()
{
    const std::vector<QRgb> palette = {qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(0, 0, 255)};
    return test::Rle8Bitmap(6000, 6000, palette, [](int x, int y) -> std::uint8_t {
        if (x >= 2000 && x < 2600 && y >= 3000 && y < 3400)
            return 2;
        return x % 500 == 0 || y % 500 == 0 ? 1 : 0;
    });
}

struct PlanInput {
    QTemporaryDir dir;
    QString kept = dir.filePath(QStringLiteral("plan_kept.bmp"));
    QString notKept = dir.filePath(QStringLiteral("plan_not_kept.bmp"));
    static QByteArray withImageSize(QByteArray b, std::uint32_t size)
    {
        qToLittleEndian<quint32>(size, b.data() + 34);
        return b;
    }
    const QByteArray plan = rlePlan6000();
    bool ok = test::WriteFileBytes(kept, plan) && test::WriteFileBytes(notKept, withImageSize(plan, 4));
};

const PlanInput &planInput()
{
    static const PlanInput made;
    return made;
}

void planInChildren(benchmark::State &state, const char *path)
{
    if (!planInput().ok) {
        state.SkipWithError("the input could not be written");
        return;
    }
    loadInChildren(state, path, state.range(0) == 0 ? planInput().kept : planInput().notKept, QSize(6000, 6000));
}

void BM_LoadRle8_6000_0bf833b(benchmark::State &state) { planInChildren(state, "0bf833b-rle"); }
void BM_LoadRle8_6000_Now(benchmark::State &state) { planInChildren(state, "now"); }
BENCHMARK(BM_LoadRle8_6000_0bf833b)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK(BM_LoadRle8_6000_Now)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

// A 16384 x 16384 uncompressed RGB TIFF in strips of 16 rows (the picture
// of test::WriteTiff, 768 MB), made at run time.
constexpr int HugeSide = 16384;

struct HugeTiffInput {
    QTemporaryDir dir;
    QString tiff = dir.filePath(QStringLiteral("huge.tif"));
    bool ok = test::WriteTiff(tiff, HugeSide, HugeSide, false);
};

const HugeTiffInput &hugeTiffInput()
{
    static const HugeTiffInput made;
    return made;
}

void hugeTiffInChildren(benchmark::State &state, const char *path)
{
    if (!hugeTiffInput().ok) {
        state.SkipWithError("the input could not be written");
        return;
    }
    loadInChildren(state, path, hugeTiffInput().tiff, QSize(HugeSide / 2, HugeSide / 2));
}

void BM_LoadTiff256MP_0bf833b(benchmark::State &state) { hugeTiffInChildren(state, "0bf833b-tiff"); }
void BM_LoadTiff256MP_Now(benchmark::State &state) { hugeTiffInChildren(state, "now"); }
void BM_LoadTiff64MP_0bf833b(benchmark::State &state) { loadInChildren(state, "0bf833b-tiff", true); }
BENCHMARK(BM_LoadTiff256MP_0bf833b)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadTiff256MP_Now)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_LoadTiff64MP_0bf833b)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// ------------------------------------------------ growth of the project

// The bytes the stored form adds to the project's map block.
qint64 storedFormBytes(const TMapImage &image) { return test::WrittenStoredForm(image).size(); }

// Arg 0: a 6000 x 6000 RLE8 site plan (white, a grid of red lines every
// 500 pixels, a blue block); arg 1: a 1500 x 1000 LZW TIFF. Counters: the
// file's size and what its stored form adds to the project, now and in
// the last build (growth_last_bytes).
void BM_ProjectGrowth(benchmark::State &state)
{
    QTemporaryDir dir;
    QString name;
    if (state.range(0) == 0) {
        name = dir.filePath(QStringLiteral("plan.bmp"));
        const std::vector<QRgb> palette = {qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(0, 0, 255)};
        const auto index = [](int x, int y) -> std::uint8_t {
            if (x >= 2000 && x < 2600 && y >= 3000 && y < 3400)
                return 2;
            return x % 500 == 0 || y % 500 == 0 ? 1 : 0;
        };
        test::WriteFileBytes(name, test::Rle8Bitmap(6000, 6000, palette, index));
    } else {
        name = dir.filePath(QStringLiteral("plan.tif"));
        test::WriteTiff(name, 1500, 1000, true, COMPRESSION_LZW);
    }
    qint64 growth = 0;
    for (auto _ : state) {
        TMapImageLoad load;
        QString error;
        if (LoadMapImageFile(name, load, error) != TMapImageLoadResult::Loaded) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        growth = storedFormBytes(*load.Graphic);
    }
    TMyBitmap last;
    last.SetBytes(lastBuildStored(name));
    state.counters["file_bytes"] = double(QFile(name).size());
    state.counters["growth_bytes"] = double(growth);
    state.counters["growth_last_bytes"] = double(storedFormBytes(last));
}
BENCHMARK(BM_ProjectGrowth)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 5 && std::strcmp(argv[1], "--load-once") == 0) {
        const QList<QByteArray> size = QByteArray(argv[4]).split('x');
        return loadOnce(argv[2], QFile::decodeName(argv[3]),
                        QSize(size.value(0).toInt(), size.value(size.size() > 1 ? 1 : 0).toInt()));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
