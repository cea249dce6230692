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
//
// A TIFF that cannot be read is refused in the program's own words, never
// the library's (test::IsOwnTiffMessage). A TIFF decodes to the same
// pixels twice, the second time into memory that held something else, and
// to the pixels the library's own RGBA reader gives where that reads it
// too. An uncompressed TIFF whose strip or tile byte counts are raised
// (writers count padding in them) decodes as it did: with the bytes
// behind it there, and, tiled, also with counts that reach past the end
// of the file. While a TIFF decodes, the memory it takes is bounded: its
// pixels, four times its file and a fixed allowance for the library's
// buffers.
//
// Run-length bitmaps: the palette bitmap stored of a picture that is not
// kept as its codes is the one Qt's writer makes of the palette picture,
// and it is stored only where it is smaller than the 24-bit bitmap of its
// pixels (which is held as the pixels shown); while such a bitmap loads
// the memory it takes is that of its pixels, its stored form and its file,
// no more (no palette picture beside the pixels, no copy of either).
//
// The stored form of a picture of more than four million pixels or a
// million rows is not written again nor read back by the driver (heavy):
// a row at a time, under the sanitizers, that takes seconds for a picture
// of millions of narrow rows.
//
// Run it with -timeout=30 (a background must load in bounded time; the
// checks of a 64-megapixel picture take some seven seconds under the
// sanitizers) and -rss_limit_mb=4096.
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

#include <sanitizer/allocator_interface.h>
#include <tiffio.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace brv;

namespace {

// A property that does not hold: said, then the run ends.
[[noreturn]] void finding(const char *what)
{
    std::fprintf(stderr, "fuzz_map_image: %s\n", what);
    std::abort();
}

// The heap the process holds, counted by the sanitizer's hooks, and its
// highest mark since the last reset.
std::atomic<qint64> heapNow{0};
std::atomic<qint64> heapPeak{0};

void countMalloc(const volatile void *, size_t size)
{
    const qint64 now = heapNow += qint64(size);
    qint64 peak = heapPeak.load();
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
    }
}

void countFree(const volatile void *p)
{
    if (p)
        heapNow -= qint64(__sanitizer_get_allocated_size(p));
}

// The hooks are installed once for the whole run (each installation is a
// hook of its own, which would count every block again).
void countHeap()
{
    static const bool hooked = __sanitizer_install_malloc_and_free_hooks(countMalloc, countFree) != 0;
    if (!hooked)
        std::abort();
}

// The highest heap taken while f runs, above what was held when it began.
template <class F> qint64 peakHeapOf(F &&f)
{
    countHeap();
    const qint64 base = heapNow.load();
    heapPeak = base;
    f();
    return heapPeak.load() - base;
}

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

// Whether the stored form of a loaded background takes seconds to write
// and read back under the sanitizers: a picture of more than four million
// pixels or a million rows (one pixel wide and millions of rows high, which
// run-length codes of a few bytes make), whose rows are written and read
// one at a time. The checks below neither write its stored form again nor
// decode it, nor have Qt's writer make a bitmap of it; they do for
// pictures of up to four million pixels and a million rows, which are
// written in four bands of rows and more.
bool heavy(const QImage &shown)
{
    return qint64(shown.width()) * shown.height() > (qint64(1) << 22) || shown.height() > (1 << 20);
}

// The background loaded from the file at Path (File its bytes, a bitmap
// unless Tiff), stored and read back.
void loadedIsReopened(const QString &Path, const QByteArray &File, bool Tiff)
{
    TMapImageLoad load;
    QString error;
    if (LoadMapImageFile(Path, load, error) != TMapImageLoadResult::Loaded)
        return;
    QImage native;
    if (!Tiff) {
        // As the reader of its whole bytes shows it.
        if (!ReadBmpImage(File, native, error) || native.convertToFormat(QImage::Format_RGB32) != load.Bitmap ||
            native.dotsPerMeterX() != load.Bitmap.dotsPerMeterX() ||
            native.dotsPerMeterY() != load.Bitmap.dotsPerMeterY())
            std::abort();
    }
    if (heavy(load.Bitmap))
        return;
    QByteArray stored = written(*load.Graphic);
    if (!Tiff) {
        // A complete file stored as its bytes.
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
    if (loads[0].Bitmap != loads[1].Bitmap)
        std::abort();
    if (heavy(loads[0].Bitmap)) {
        // The same bytes, or the same pixels to make them of.
        const auto *a = dynamic_cast<const TMyBitmap *>(loads[0].Graphic.get());
        const auto *b = dynamic_cast<const TMyBitmap *>(loads[1].Graphic.get());
        if (!a || !b || a->Pixels().isNull() != b->Pixels().isNull() || a->Length() != b->Length() ||
            (a->Pixels().isNull() ? a->Bytes() != b->Bytes() : a->Pixels() != b->Pixels()) ||
            loads[0].Bitmap.dotsPerMeterX() != loads[1].Bitmap.dotsPerMeterX() ||
            loads[0].Bitmap.dotsPerMeterY() != loads[1].Bitmap.dotsPerMeterY())
            std::abort();
        return;
    }
    const QByteArray stored = written(*loads[0].Graphic);
    if (stored != written(*loads[1].Graphic))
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

// A TIFF's bytes read through the library's client interface, not mapped.
struct TiffBytes {
    const QByteArray *bytes;
    toff_t pos = 0;
};

tmsize_t tiffBytesRead(thandle_t h, void *buf, tmsize_t n)
{
    auto *m = static_cast<TiffBytes *>(h);
    const toff_t size = toff_t(m->bytes->size());
    if (n < 0 || m->pos >= size)
        return 0;
    const toff_t k = std::min<toff_t>(toff_t(n), size - m->pos);
    std::memcpy(buf, m->bytes->constData() + m->pos, size_t(k));
    m->pos += k;
    return tmsize_t(k);
}

tmsize_t tiffBytesWrite(thandle_t, void *, tmsize_t) { return 0; }

toff_t tiffBytesSeek(thandle_t h, toff_t off, int whence)
{
    auto *m = static_cast<TiffBytes *>(h);
    const toff_t base = whence == SEEK_CUR ? m->pos : whence == SEEK_END ? toff_t(m->bytes->size()) : 0;
    if (base + off > toff_t(m->bytes->size()))
        return toff_t(-1);
    m->pos = base + off;
    return m->pos;
}

int tiffBytesClose(thandle_t) { return 0; }

toff_t tiffBytesSize(thandle_t h) { return toff_t(static_cast<TiffBytes *>(h)->bytes->size()); }

int tiffBytesNoMap(thandle_t, void **, toff_t *) { return 0; }

void tiffBytesNoUnmap(thandle_t, void *, toff_t) {}

int tiffQuiet(TIFF *, void *user, const char *, const char *, va_list)
{
    *static_cast<bool *>(user) = true;
    return 1;
}

// The TIFF of m opened for reading, never mapped: its errors set failed,
// its warnings warned, which both live as long as the TIFF.
TIFF *openTiffBytes(TiffBytes &m, bool &failed, bool &warned)
{
    TIFFOpenOptions *options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(64) << 20);
    TIFFOpenOptionsSetErrorHandlerExtR(options, tiffQuiet, &failed);
    TIFFOpenOptionsSetWarningHandlerExtR(options, tiffQuiet, &warned);
    TIFF *tif = TIFFClientOpenExt("fuzz", "rm", &m, tiffBytesRead, tiffBytesWrite, tiffBytesSeek, tiffBytesClose,
                                  tiffBytesSize, tiffBytesNoMap, tiffBytesNoUnmap, options);
    TIFFOpenOptionsFree(options);
    return tif;
}

// The picture the library's RGBA reader gives of a TIFF of at most a
// million pixels, upright; null where it refuses it or says an error.
QImage libraryPicture(const QByteArray &bytes)
{
    TiffBytes m{&bytes};
    bool failed = false;
    bool warned = false;
    TIFF *tif = openTiffBytes(m, failed, warned);
    if (!tif)
        return QImage();
    uint32_t w = 0, h = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
    QImage picture;
    if (w > 0 && h > 0 && qint64(w) * h <= (qint64(1) << 20)) {
        std::vector<uint32_t> raster(size_t(w) * h);
        if (TIFFReadRGBAImageOriented(tif, w, h, raster.data(), ORIENTATION_TOPLEFT, 1) && !failed) {
            picture = QImage(int(w), int(h), QImage::Format_RGB32);
            for (uint32_t y = 0; y < h; ++y)
                for (uint32_t x = 0; x < w; ++x) {
                    const uint32_t p = raster[size_t(y) * w + x];
                    picture.setPixel(int(x), int(y), qRgb(TIFFGetR(p), TIFFGetG(p), TIFFGetB(p)));
                }
        }
    }
    TIFFClose(tif);
    return picture;
}

// The bytes of a classic TIFF (not BigTIFF) whose first directory says its
// pieces are not compressed, with every strip or tile byte count raised by
// extra: the counts, as the library reads them, are written anew behind
// the file, and the directory's entry of the counts points to them; the
// rest of the file is as it was. Empty for any other file, and where that
// entry shares its bytes with a piece's pixels or another entry's values
// (a file made up by the fuzzer may put anything anywhere). Tiled tells
// which the image is.
QByteArray withRaisedByteCounts(const QByteArray &bytes, quint32 extra, bool &tiled)
{
    if (bytes.size() < 8 || (!bytes.startsWith("II*") && !bytes.startsWith("MM\0*")))
        return QByteArray();
    TiffBytes m{&bytes};
    bool failed = false;
    bool warned = false;
    TIFF *tif = openTiffBytes(m, failed, warned);
    if (!tif)
        return QByteArray();
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    tiled = TIFFIsTiled(tif);
    const uint32_t pieces = tiled ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif);
    // Where each piece's pixels lie, and its raised count.
    std::vector<std::pair<qint64, qint64>> used;
    std::vector<quint32> counts;
    bool usable = !TIFFIsBigTIFF(tif) && compression == COMPRESSION_NONE && pieces > 0 && pieces <= 4096;
    uint32_t h = 0, rps = 0;
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
    TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rps);
    rps = rps == 0 ? h : std::min(rps, h);
    for (uint32_t i = 0; usable && i < pieces; ++i) {
        int bad = 0;
        const uint64_t offset = TIFFGetStrileOffsetWithErr(tif, i, &bad);
        const uint64_t count = TIFFGetStrileByteCountWithErr(tif, i, &bad);
        const uint32_t perPlane = rps == 0 ? 1 : std::max<uint32_t>(1, (h + rps - 1) / rps);
        const uint32_t top = (i % perPlane) * rps;
        const uint64_t size = tiled ? uint64_t(TIFFTileSize64(tif))
                                    : uint64_t(TIFFVStripSize64(tif, top < h ? std::min(rps, h - top) : 0));
        usable = !bad && count + extra <= 0xFFFFFFFFu && offset <= uint64_t(bytes.size());
        used.emplace_back(qint64(offset), qint64(std::min<uint64_t>(size, uint64_t(bytes.size()))));
        counts.push_back(quint32(count + extra));
    }
    TIFFClose(tif);
    if (!usable)
        return QByteArray();
    const bool little = bytes[0] == 'I';
    const auto u16 = [&](qint64 at) -> quint32 {
        return little ? qFromLittleEndian<quint16>(bytes.constData() + at) : qFromBigEndian<quint16>(bytes.constData() + at);
    };
    const auto u32 = [&](qint64 at) -> quint32 {
        return little ? qFromLittleEndian<quint32>(bytes.constData() + at) : qFromBigEndian<quint32>(bytes.constData() + at);
    };
    const qint64 ifd = u32(4);
    if (ifd < 8 || ifd + 2 > bytes.size())
        return QByteArray();
    const qint64 entries = u16(ifd);
    if (ifd + 2 + 12 * entries + 4 > bytes.size())
        return QByteArray();
    used.emplace_back(0, 8);
    qint64 countsEntry = -1;
    for (qint64 e = 0; e < entries; ++e) {
        const qint64 at = ifd + 2 + 12 * e;
        const quint32 tag = u16(at);
        const quint32 type = u16(at + 2);
        static const int typeSize[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4};
        const qint64 bytesOf = type < 14 ? qint64(typeSize[type]) * u32(at + 4) : 0;
        if (tag == TIFFTAG_STRIPBYTECOUNTS || tag == TIFFTAG_TILEBYTECOUNTS) {
            if (countsEntry >= 0)
                return QByteArray();
            countsEntry = at;
            continue;
        }
        used.emplace_back(at, 12);
        if (bytesOf > 4)
            used.emplace_back(qint64(u32(at + 8)), bytesOf);
    }
    if (countsEntry < 0)
        return QByteArray();
    for (const auto &[from, n] : used)
        if (from < countsEntry + 12 && countsEntry < from + n)
            return QByteArray();
    QByteArray out = bytes;
    const qint64 array = out.size() + (out.size() % 2);
    out.resize(array, '\0');
    for (const quint32 c : counts) {
        char v[4];
        little ? qToLittleEndian<quint32>(c, v) : qToBigEndian<quint32>(c, v);
        out.append(v, 4);
    }
    const auto put16 = [&](qint64 at, quint16 v) {
        little ? qToLittleEndian<quint16>(v, out.data() + at) : qToBigEndian<quint16>(v, out.data() + at);
    };
    const auto put32 = [&](qint64 at, quint32 v) {
        little ? qToLittleEndian<quint32>(v, out.data() + at) : qToBigEndian<quint32>(v, out.data() + at);
    };
    put16(countsEntry + 2, 4); // LONG
    put32(countsEntry + 4, quint32(counts.size()));
    if (counts.size() == 1)
        put32(countsEntry + 8, counts[0]);
    else
        put32(countsEntry + 8, quint32(array));
    return out;
}

// The TIFF properties of the header's words on the bytes of the input
// (decoded: whether the bytes decode, as pixels).
void tiffReadsAsItShould(const QByteArray &bytes, bool decoded, const QImage &pixels, const QSize &declared,
                         const std::uint8_t last)
{
    // The same pixels again, into memory that held something else.
    if (decoded) {
        fuzz::dirtyFreedMemory(pixels.sizeInBytes(), 0x5A);
        QImage again;
        QSize againDeclared;
        QString error;
        if (!TGeoTIFF::Decode(bytes, again, againDeclared, error) || again != pixels)
            finding("a TIFF decodes to other pixels the second time");
        // What the library's RGBA reader shows of it, where that reads it.
        if (pixels.size() == declared) {
            const QImage library = libraryPicture(bytes);
            if (!library.isNull() && library != pixels)
                finding("a TIFF decodes to other pixels than the library's RGBA reader gives");
        }
    }
    // Byte counts raised: the same pixels with the bytes there; tiles also
    // with counts past the end of the file.
    bool tiled = false;
    const quint32 extra = 1 + quint32(last) * 37;
    const QByteArray raised = withRaisedByteCounts(bytes, extra, tiled);
    if (decoded && !raised.isEmpty()) {
        const QByteArray padded = raised + QByteArray(qsizetype(extra), char(0x55));
        for (const QByteArray *variant : {&padded, &raised}) {
            QImage image;
            QSize d;
            QString error;
            const bool read = TGeoTIFF::Decode(*variant, image, d, error);
            if (read ? image != pixels || d != declared : (variant == &padded || tiled))
                finding(read ? "a TIFF with raised byte counts decodes to other pixels"
                             : "a TIFF with raised byte counts is refused");
            if (!read && !test::IsOwnTiffMessage(error))
                finding("a TIFF is refused in words not the program's own");
        }
    }
    // The memory a decode takes: its pixels, a band of the RGBA raster (at
    // most 16 MB), a buffer of strips or tiles (at most 64 MB), what the
    // library holds of a piece's bytes (no more than the file holds) and
    // a codec's state (within the library's limit of 256 MB an allocation).
    QImage image;
    QSize d;
    QString error;
    const qint64 peak = peakHeapOf([&] { TGeoTIFF::Decode(bytes, image, d, error); });
    if (peak > image.sizeInBytes() + 4 * qint64(bytes.size()) + (qint64(352) << 20))
        finding("a TIFF takes more memory than its pixels while it decodes");
}

// Whether the bitmap's pixels are run-length codes this program decodes.
bool runLengthBitmap(const QByteArray &bytes, TBmpLayout &l)
{
    return ReadBmpLayout(bytes, l) &&
           ((l.Compression == BiRle8 && l.BitCount == 8) || (l.Compression == BiRle4 && l.BitCount == 4));
}

// The run-length properties of the header's words on the bytes of the
// input, written to the file at path.
void runLengthStoredAsItShould(const QString &path, const QByteArray &bytes)
{
    TBmpLayout l;
    if (!runLengthBitmap(bytes, l))
        return;
    QImage native, pixels;
    QByteArray palette;
    QString error;
    const bool read = ReadBmpImage(bytes, native, error);
    if (read != ReadBmpImage(bytes, pixels, error, TBmpPixels::Native, &palette))
        finding("run-length codes read with their palette bitmap and without it disagree");
    if (!read)
        return;
    // Made in one walk, as Qt's writer makes it of the palette picture.
    if (pixels.convertToFormat(QImage::Format_RGB32) != native.convertToFormat(QImage::Format_RGB32))
        finding("run-length codes read with their palette bitmap show other pixels");
    if (native.format() == QImage::Format_Indexed8) {
        QByteArray qt;
        if (palette.isEmpty() || (!heavy(native) && (!BitmapFile(native, qt, error) || palette != qt)))
            finding("the palette bitmap of run-length codes is not Qt's writer's of their picture");
    } else if (!palette.isEmpty()) {
        finding("run-length codes not of a palette picture come with a palette bitmap");
    }
    // Loaded as a background: no larger than the 24-bit bitmap of its
    // pixels where it is not kept as its codes, and within the memory of
    // its pixels, its stored form and its file.
    TMapImageLoad load;
    const qint64 peak = peakHeapOf([&] { LoadMapImageFile(path, load, error); });
    if (!load.Graphic)
        return;
    const auto *bitmap = dynamic_cast<const TMyBitmap *>(load.Graphic.get());
    if (!bitmap)
        finding("a bitmap is stored as no bitmap");
    const qint64 rgb = BitmapFileLength(load.Bitmap.width(), load.Bitmap.height(), 24);
    const bool kept = CompleteBitmapLength(bytes) > 0;
    if (!kept && bitmap->Length() > rgb)
        finding("run-length codes are stored larger than the 24-bit bitmap of their pixels");
    const qint64 held = bitmap->Pixels().isNull() ? bitmap->Length() : 0;
    if (peak > load.Bitmap.sizeInBytes() + held + 2 * qint64(bytes.size()) + (qint64(1) << 20))
        finding("run-length codes take more memory than their pixels, stored form and file while they load");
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
        } else if (!test::IsOwnTiffMessage(error)) {
            finding("a TIFF is refused in words not the program's own");
        }
        tiffReadsAsItShould(bytes, tiffDecoded, pixels, declared, size > 0 ? data[size - 1] : 0);
        // From the file, which is read a strip or tile at a time: the same.
        QImage fromFile;
        QSize fileDeclared;
        const QString file = fuzz::writeInput("decoded.tif", data, size);
        if (TGeoTIFF::Decode(file, fromFile, fileDeclared, error) != tiffDecoded ||
            (tiffDecoded && (fromFile != pixels || fileDeclared != declared)))
            std::abort();
        if (!tiffDecoded && !test::IsOwnTiffMessage(error))
            finding("a TIFF file is refused in words not the program's own");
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
        } else if (!test::IsOwnTiffMessage(cutError)) {
            finding("a TIFF cut while it is read is refused in words not the program's own");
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
        if (!read && !test::IsOwnTiffMessage(error))
            std::abort();
        if (tiffDecoded && (!read || declared != tiffDeclared))
            std::abort();
    }
    loadTwiceAlike(path, bytes);
    const QString bmpPath = fuzz::writeInput("input.bmp", data, size);
    loadTwiceAlike(bmpPath, bytes);
    runLengthStoredAsItShould(bmpPath, bytes);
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
