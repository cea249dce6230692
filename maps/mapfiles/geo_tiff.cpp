#include "maps/mapfiles/geo_tiff.h"

#include "maps/mapfiles/map_image_decode.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <limits>
#include <vector>

#include <tiffio.h>

namespace brv {

namespace {

QString tr(const char *text) { return QCoreApplication::translate("MapImage", text); }

// The library's messages go to the one reading, not to stderr, and are
// not shown: they are the library's words (a module's name, its own counts
// of bytes). What the user is told is said in the program's own, from what
// the file holds; of the library's messages only that there was an error
// is kept, as a read it reports done may have met one.
struct TiffMessages {
    bool failed = false;
    // Why the file could not be opened at all, with its name: the system's
    // reason, which says more than "no TIFF image".
    QString openError;
};

int tiffError(TIFF *, void *user, const char *, const char *, va_list)
{
    if (auto *m = static_cast<TiffMessages *>(user))
        m->failed = true;
    return 1;
}

int tiffWarning(TIFF *, void *, const char *, const char *, va_list) { return 1; }

// A number of a world file: "." as separator whatever the locale, and
// nothing that is not finite.
bool worldNumber(const QString &line, double &v)
{
    bool ok = false;
    v = line.trimmed().toDouble(&ok);
    return ok && std::isfinite(v);
}

} // namespace

bool ReadWorldFile(const QString &FileName, TWorldFile &W)
{
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // A world file is six short lines; a long file is not one.
    const QByteArray bytes = f.read(64 * 1024);
    QStringList lines = QString::fromLatin1(bytes).split(QLatin1Char('\n'));
    if (lines.size() < 6)
        return false;
    double v[6];
    for (int i = 0; i < 6; ++i)
        if (!worldNumber(lines[i], v[i]))
            return false;
    W = TWorldFile{v[0], v[1], v[2], v[3], v[4], v[5]};
    return W.A != 0 && W.E != 0;
}

TWorldExtent WorldFileExtent(const TWorldFile &W, qint64 width, qint64 height)
{
    TWorldExtent e;
    const double left = W.C - W.A / 2;
    const double top = W.F - W.E / 2;
    const double right = left + double(width) * W.A;
    const double bottom = top + double(height) * W.E;
    e.XMin = std::min(left, right);
    e.XMax = std::max(left, right);
    e.YMin = std::min(top, bottom);
    e.YMax = std::max(top, bottom);
    return e;
}

QString TGeoTIFF::WorldFileName(const QString &FileName)
{
    const QFileInfo info(FileName);
    const QString ext = info.suffix();
    if (ext.size() < 3)
        return QString();
    const QString base = info.completeBaseName();
    const QStringList wanted = {base + QLatin1Char('.') + ext + QLatin1Char('w'),
                                base + QLatin1Char('.') + ext.at(0) + ext.at(2) + QLatin1Char('w')};
    const QStringList present = info.dir().entryList(QDir::Files);
    for (const QString &name : wanted)
        for (const QString &p : present)
            if (p.compare(name, Qt::CaseInsensitive) == 0)
                return info.dir().filePath(p);
    return QString();
}

namespace {

// A TIFF file in memory, read through the library's client interface.
struct MemoryTiff {
    const char *data = nullptr;
    toff_t size = 0;
    toff_t pos = 0;
};

tmsize_t memoryRead(thandle_t h, void *buf, tmsize_t n)
{
    auto *m = static_cast<MemoryTiff *>(h);
    if (n < 0 || m->pos >= m->size)
        return 0;
    const toff_t count = std::min<toff_t>(toff_t(n), m->size - m->pos);
    std::memcpy(buf, m->data + m->pos, size_t(count));
    m->pos += count;
    return tmsize_t(count);
}

tmsize_t memoryWrite(thandle_t, void *, tmsize_t) { return 0; }

toff_t memorySeek(thandle_t h, toff_t off, int whence)
{
    auto *m = static_cast<MemoryTiff *>(h);
    toff_t base = 0;
    if (whence == SEEK_CUR)
        base = m->pos;
    else if (whence == SEEK_END)
        base = m->size;
    // Offsets are unsigned; a negative one arrives wrapped around.
    const toff_t target = base + off;
    if (target > m->size)
        return toff_t(-1);
    m->pos = target;
    return m->pos;
}

int memoryClose(thandle_t) { return 0; }

toff_t memorySize(thandle_t h) { return static_cast<MemoryTiff *>(h)->size; }

// The bytes are not handed to the library as a map: it reads them as it
// reads a file, strip by strip, so that bytes and file are judged alike. (A
// strip whose byte count reaches past the end while the rows it needs are
// there is refused when mapped, and read when read.)
int memoryNoMap(thandle_t, void **, toff_t *) { return 0; }

void memoryNoUnmap(thandle_t, void *, toff_t) {}

TIFFOpenOptions *openOptions(TiffMessages &messages)
{
    TIFFOpenOptions *options = TIFFOpenOptionsAlloc();
    // No single buffer of the library may exceed what a row band needs.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, tmsize_t(256) << 20);
    TIFFOpenOptionsSetErrorHandlerExtR(options, tiffError, &messages);
    TIFFOpenOptionsSetWarningHandlerExtR(options, tiffWarning, &messages);
    return options;
}

// A TIFF file read through a buffer of this program's. The library reads
// a strip or tile at a time, a few hundred bytes of a compressed one, and
// the seek and the read of the file for each cost more than the bytes (an
// 8192 x 8192 LZW image of one row a strip takes 16,000 of them); such
// reads are taken from a buffer filled a quarter of a megabyte at a time.
// Reads of 16 KiB or more (the rows and strips of large uncompressed
// images) go straight from the file to where the library asks for them.
// The file's size is asked of it anew each time: it may be cut while it is
// read.
struct FileTiff {
    QFile file;
    qint64 pos = 0;      // where the library reads next
    qint64 filePos = 0;  // where the file stands
    qint64 bufferAt = 0; // where the buffer's bytes come from
    QByteArray buffer;
    qint64 buffered = 0;
};

constexpr qint64 FileBufferBytes = qint64(256) << 10;
constexpr qint64 DirectReadBytes = qint64(16) << 10;

// Reads n bytes of the file from at into to; how many there were.
qint64 readFileAt(FileTiff &f, qint64 at, char *to, qint64 n)
{
    if (f.filePos != at && !f.file.seek(at))
        return 0;
    f.filePos = at;
    const qint64 got = std::max<qint64>(0, f.file.read(to, n));
    f.filePos += got;
    return got;
}

tmsize_t fileRead(thandle_t h, void *buf, tmsize_t n)
{
    auto *f = static_cast<FileTiff *>(h);
    auto *to = static_cast<char *>(buf);
    qint64 done = 0;
    while (done < n) {
        const qint64 want = qint64(n) - done;
        if (f->pos >= f->bufferAt && f->pos < f->bufferAt + f->buffered) {
            const qint64 k = std::min(want, f->bufferAt + f->buffered - f->pos);
            std::memcpy(to + done, f->buffer.constData() + (f->pos - f->bufferAt), size_t(k));
            f->pos += k;
            done += k;
            continue;
        }
        if (want >= DirectReadBytes) {
            const qint64 got = readFileAt(*f, f->pos, to + done, want);
            f->pos += got;
            done += got;
            break;
        }
        if (f->buffer.isEmpty())
            f->buffer.resize(FileBufferBytes);
        f->bufferAt = f->pos;
        f->buffered = readFileAt(*f, f->pos, f->buffer.data(), FileBufferBytes);
        if (f->buffered == 0)
            break;
    }
    return tmsize_t(done);
}

tmsize_t fileWrite(thandle_t, void *, tmsize_t) { return 0; }

toff_t fileSeek(thandle_t h, toff_t off, int whence)
{
    auto *f = static_cast<FileTiff *>(h);
    toff_t base = 0;
    if (whence == SEEK_CUR)
        base = toff_t(f->pos);
    else if (whence == SEEK_END)
        base = toff_t(f->file.size());
    // Offsets are unsigned; a negative one arrives wrapped around.
    const toff_t target = base + off;
    if (target > toff_t(std::numeric_limits<qint64>::max()))
        return toff_t(-1);
    f->pos = qint64(target);
    return target;
}

int fileClose(thandle_t h)
{
    delete static_cast<FileTiff *>(h);
    return 0;
}

toff_t fileSize(thandle_t h) { return toff_t(static_cast<FileTiff *>(h)->file.size()); }

// The file is not mapped: see openFile.
int fileNoMap(thandle_t, void **, toff_t *) { return 0; }

void fileNoUnmap(thandle_t, void *, toff_t) {}

// The TIFF file opened for reading, its messages going to messages; null
// when it cannot be. The file is read, never mapped: a file that another
// program cuts while it is mapped ends this one (SIGBUS) at the first look
// at a page beyond its new end, whereas a read there only comes back short.
// The library reads one strip or tile at a time, so a large file is not
// held whole.
TIFF *openFile(const QString &fileName, TiffMessages &messages)
{
    auto *f = new FileTiff;
    f->file.setFileName(fileName);
    if (!f->file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        messages.openError = tr("The file \"%1\" cannot be read: %2").arg(fileName, f->file.errorString());
        delete f;
        return nullptr;
    }
    TIFFOpenOptions *options = openOptions(messages);
    // TIFFClose closes the file (fileClose); a file the library cannot
    // open it leaves to the one that opened it.
    TIFF *tif = TIFFClientOpenExt(QFile::encodeName(fileName).constData(), "rm", f, fileRead, fileWrite, fileSeek,
                                  fileClose, fileSize, fileNoMap, fileNoUnmap, options);
    TIFFOpenOptionsFree(options);
    if (!tif)
        delete f;
    return tif;
}

// Lets go of what the buffer of a file holds: the pixels are read from the
// file as it is when they are read (from memory as they are), not from
// bytes read with the directory before the file was cut.
void dropReadBuffer(TIFF *tif)
{
    if (TIFFGetReadProc(tif) == fileRead)
        static_cast<FileTiff *>(TIFFClientdata(tif))->buffered = 0;
}

// The reasons a TIFF cannot be read, in the program's words.
QString cannotRead(const QString &reason) { return tr("The TIFF image cannot be read: %1").arg(reason); }

QString noTiffText() { return cannotRead(tr("the file is no TIFF image, or its header is damaged")); }

// Whether the pieces (strips or tiles) of the image hold their pixels as
// they are, not compressed.
bool uncompressed(TIFF *tif)
{
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    return compression == COMPRESSION_NONE;
}

// The bytes of the pixels of strip or tile i: the rows of a strip (the last
// may hold fewer), a whole tile.
uint64_t pieceSize(TIFF *tif, uint32_t i)
{
    if (TIFFIsTiled(tif))
        return uint64_t(TIFFTileSize64(tif));
    uint32_t h = 0;
    uint32_t rps = 0;
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
    TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rps);
    rps = rps == 0 ? h : std::min(rps, h);
    const uint32_t perPlane = rps == 0 ? 1 : std::max<uint32_t>(1, (h + rps - 1) / rps);
    const uint32_t first = (i % perPlane) * rps;
    return uint64_t(TIFFVStripSize64(tif, first < h ? std::min(rps, h - first) : 0));
}

// The bytes a strip or tile takes of the file: uncompressed, its pixels,
// which are read whatever larger byte count it gives (a writer may count
// padding, or the tile of another size, in it); compressed, its byte count.
uint64_t pieceBytes(TIFF *tif, uint32_t i, bool plain, uint64_t count)
{
    return plain ? pieceSize(tif, i) : count;
}

// An uncompressed strip or tile whose byte count is smaller than its
// pixels: the bytes behind it belong to something else. A text for the
// first, empty when there is none.
QString shortPiece(TIFF *tif)
{
    if (!uncompressed(tif))
        return QString();
    const bool tiled = TIFFIsTiled(tif);
    const uint32_t pieces = tiled ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif);
    for (uint32_t i = 0; i < pieces; ++i) {
        int failed = 0;
        const uint64_t count = TIFFGetStrileByteCountWithErr(tif, i, &failed);
        if (!failed && count < pieceSize(tif, i))
            return (tiled ? tr("the byte count of tile %1 of %2 is smaller than its pixels")
                          : tr("the byte count of strip %1 of %2 is smaller than its pixels"))
                .arg(i + 1)
                .arg(pieces);
    }
    return QString();
}

// Why the pixels of rows first to last (from 0) could not be read: the
// first tile or strip that runs past the end of the file as it is now,
// else that they cannot be decoded. A piece cut off is said in the
// program's words: the library refuses it without a word, or in the byte
// counts of its own read (of a file it maps, for a piece beyond its end, a
// number wrapped around to 20 digits).
QString unreadablePixels(TIFF *tif, uint32_t first, uint32_t last)
{
    const bool tiled = TIFFIsTiled(tif);
    const bool plain = uncompressed(tif);
    const uint32_t pieces = tiled ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif);
    const uint64_t size = TIFFGetSizeProc(tif)(TIFFClientdata(tif));
    for (uint32_t i = 0; i < pieces; ++i) {
        int failed = 0;
        const uint64_t offset = TIFFGetStrileOffsetWithErr(tif, i, &failed);
        const uint64_t bytes = pieceBytes(tif, i, plain, TIFFGetStrileByteCountWithErr(tif, i, &failed));
        if (!failed && (bytes > size || offset > size - bytes))
            return (tiled ? tr("the file ends inside tile %1 of %2; it is cut off")
                          : tr("the file ends inside strip %1 of %2; it is cut off"))
                .arg(i + 1)
                .arg(pieces);
    }
    return tr("the pixels of rows %1 to %2 cannot be decoded").arg(first + 1).arg(last + 1);
}

// What kind of pixels the image holds, in numbers of its tags: said when
// the library cannot turn them into colours.
QString unsupportedKind(TIFF *tif)
{
    uint16_t photometric = 0, samples = 0, bits = 0;
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    if (TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric) != 1)
        return tr("its pixels (samples: %1, bits a sample: %2, no colour interpretation) cannot be shown")
            .arg(samples)
            .arg(bits);
    return tr("its pixels (samples: %1, bits a sample: %2, colour interpretation: %3) cannot be shown")
        .arg(samples)
        .arg(bits)
        .arg(photometric);
}

// Whether the image is stored as rows of 8-bit RGB pixels in strips, the
// top row first: the commonest layout of scanned and exported maps, which
// is read a strip at a time straight into the image instead of through the
// library's RGBA raster (one pass over the pixels less, and no raster).
bool plainRgbRows(TIFF *tif)
{
    uint16_t samples = 0, bits = 0, photometric = 0, planar = 0, orientation = 0, format = 0;
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &orientation);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLEFORMAT, &format);
    return !TIFFIsTiled(tif) && TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric) == 1 &&
           photometric == PHOTOMETRIC_RGB && samples == 3 && bits == 8 && planar == PLANARCONFIG_CONTIG &&
           orientation == ORIENTATION_TOPLEFT && format == SAMPLEFORMAT_UINT;
}

// n RGB pixels of three bytes into n QRgb, the two apart.
void rgbToPixels(const uchar *__restrict src, QRgb *__restrict dst, qint64 n)
{
    for (qint64 k = 0; k < n; ++k, src += 3)
        dst[k] = qRgb(src[0], src[1], src[2]);
}

// The n RGB pixels of three bytes that lie in the last three quarters of
// block (from byte n on) made the n QRgb of the whole block, in place. The
// pixels are written from the first on: pixel i takes bytes 4i to 4i + 3,
// and the samples still to be read lie from n + 3i + 3 on, beyond them
// while i < n. A stretch that does not reach the samples it has not read
// yet (a quarter of what is left) goes at once, the rest a pixel at a time.
void expandRgbInPlace(uchar *block, qint64 n)
{
    qint64 i = 0;
    while (n - i >= 4) {
        const qint64 c = (n - i) / 4;
        rgbToPixels(block + n + 3 * i, reinterpret_cast<QRgb *>(block) + i, c);
        i += c;
    }
    for (; i < n; ++i) {
        const uchar *p = block + n + 3 * i;
        const QRgb v = qRgb(p[0], p[1], p[2]);
        std::memcpy(block + 4 * i, &v, sizeof v);
    }
}

// Largest strip that is read whole into a buffer of its own when the image
// is down-sampled; larger ones are read a row at a time.
constexpr tmsize_t LargestBufferedStrip = tmsize_t(16) << 20;

// Reads every row of a plainRgbRows image, a strip at a time; of a
// down-sampled one only every k-th row and column is kept. Strips go
// straight into the rows of the image, where the pixels are spread out
// from their three bytes into four; strips of a down-sampled image into one
// buffer (rows of one when a strip is large). The library reads an
// uncompressed strip straight into where it is asked to, with one read of
// the file and no copy of its own. On failure failedRow is the first row
// not read.
bool readPlainRgbRows(TIFF *tif, uint32_t h, int k, QImage &out, uint32_t &failedRow)
{
    failedRow = 0;
    const int width = out.width();
    const int height = out.height();
    const tmsize_t scanline = TIFFScanlineSize(tif);
    uint32_t imageWidth = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &imageWidth);
    if (scanline != tmsize_t(imageWidth) * 3 || imageWidth < uint32_t(width) * uint32_t(k))
        return false;
    uint32_t rps = 0;
    TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rps);
    rps = rps == 0 ? h : std::min(rps, h);
    const uint32_t strips = (h + rps - 1) / rps;
    if (TIFFNumberOfStrips(tif) < strips)
        return false;
    const qint64 step = qint64(k) * 3;
    if (k == 1) {
        uchar *bits = out.bits();
        const qsizetype stride = out.bytesPerLine();
        if (stride != qsizetype(width) * 4)
            return false;
        for (uint32_t s = 0; s < strips; ++s) {
            const uint32_t y0 = s * rps;
            const uint32_t rows = std::min(rps, h - y0);
            const qint64 n = qint64(rows) * width;
            uchar *block = bits + stride * y0;
            if (TIFFReadEncodedStrip(tif, s, block + n, tmsize_t(3 * n)) != tmsize_t(3 * n)) {
                failedRow = y0;
                return false;
            }
            expandRgbInPlace(block, n);
        }
        return true;
    }
    // Keeps file row y, its pixels from src, where it is a row of the
    // down-sampled image: every k-th of its pixels.
    const auto keep = [&](uint32_t y, const unsigned char *src) {
        if (y % uint32_t(k) != 0 || int(y / uint32_t(k)) >= height)
            return;
        auto *dst = reinterpret_cast<QRgb *>(out.scanLine(int(y / uint32_t(k))));
        for (int x = 0; x < width; ++x, src += step)
            dst[x] = qRgb(src[0], src[1], src[2]);
    };
    uint16_t fillOrder = FILLORDER_MSB2LSB;
    TIFFGetFieldDefaulted(tif, TIFFTAG_FILLORDER, &fillOrder);
    if (uncompressed(tif) && fillOrder == FILLORDER_MSB2LSB) {
        // Rows as they lie in the file: only those kept are read, each
        // straight from where its strip puts it into one row's buffer.
        std::vector<unsigned char> row(static_cast<size_t>(scanline));
        const thandle_t file = TIFFClientdata(tif);
        const TIFFSeekProc seek = TIFFGetSeekProc(tif);
        const TIFFReadWriteProc read = TIFFGetReadProc(tif);
        for (int outRow = 0; outRow < height; ++outRow) {
            const uint32_t y = uint32_t(outRow) * uint32_t(k);
            const uint32_t s = y / rps;
            int failed = 0;
            const uint64_t at = TIFFGetStrileOffsetWithErr(tif, s, &failed) + uint64_t(y - s * rps) * uint64_t(scanline);
            if (failed || seek(file, toff_t(at), SEEK_SET) != toff_t(at) || read(file, row.data(), scanline) != scanline) {
                failedRow = y;
                return false;
            }
            keep(y, row.data());
        }
        return true;
    }
    const tmsize_t stripBytes = scanline * tmsize_t(rps);
    if (stripBytes > LargestBufferedStrip) {
        std::vector<unsigned char> row(static_cast<size_t>(scanline));
        for (uint32_t y = 0; y < h; ++y) {
            if (TIFFReadScanline(tif, row.data(), y, 0) < 0) {
                failedRow = y;
                return false;
            }
            keep(y, row.data());
        }
        return true;
    }
    std::vector<unsigned char> strip(static_cast<size_t>(stripBytes));
    for (uint32_t s = 0; s < strips; ++s) {
        const uint32_t y0 = s * rps;
        const uint32_t rows = std::min(rps, h - y0);
        const tmsize_t bytes = scanline * tmsize_t(rows);
        if (TIFFReadEncodedStrip(tif, s, strip.data(), bytes) != bytes) {
            failedRow = y0;
            return false;
        }
        for (uint32_t r = 0; r < rows; ++r)
            keep(y0 + r, strip.data() + size_t(r) * size_t(scanline));
    }
    return true;
}

// The flips that turn the file's rows into the picture's, the top row
// first: the orientation tag read as the library's RGBA reader reads it
// (rows and columns swapped are taken as not swapped).
struct Flips {
    bool horizontal = false;
    bool vertical = false;
};

Flips flipsOf(uint16_t orientation)
{
    switch (orientation) {
    case ORIENTATION_TOPRIGHT:
    case ORIENTATION_RIGHTTOP: return {true, false};
    case ORIENTATION_BOTRIGHT:
    case ORIENTATION_RIGHTBOT: return {true, true};
    case ORIENTATION_BOTLEFT:
    case ORIENTATION_LEFTBOT: return {false, true};
    default: return {false, false};
    }
}

// The largest buffer that readPieceRows takes for a piece (all its planes):
// a piece that needs more (a header may declare a tile of any size) goes
// through the RGBA reader, which bounds its own by the library's limit.
constexpr uint64_t LargestPieceBuffer = uint64_t(64) << 20;

// The strips or tiles of an image as the RGBA reader's routines take them:
// each piece pw x ph pixels (a strip is as wide as the image), rowBytes a
// row of one, and how many planes (the samples of a pixel together in one,
// or one per sample) make it.
struct Pieces {
    bool tiled = false;
    uint32_t pw = 0;
    uint32_t ph = 0;
    tmsize_t rowBytes = 0;
    tmsize_t bytes = 0; // of a whole piece, one plane
    int colourPlanes = 1;
    int planes = 1;
};

// The pieces of an image that TIFFRGBAImageBegin has prepared; false when
// their sizes cannot be read.
bool piecesOf(TIFFRGBAImage &img, uint32_t w, uint32_t h, Pieces &p)
{
    TIFF *tif = img.tif;
    p.tiled = TIFFIsTiled(tif);
    if (p.tiled) {
        TIFFGetField(tif, TIFFTAG_TILEWIDTH, &p.pw);
        TIFFGetField(tif, TIFFTAG_TILELENGTH, &p.ph);
        p.rowBytes = TIFFTileRowSize(tif);
        p.bytes = TIFFTileSize(tif);
    } else {
        uint32_t rps = 0;
        TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rps);
        p.pw = w;
        p.ph = rps == 0 ? h : std::min(rps, h);
        p.rowBytes = TIFFScanlineSize(tif);
        p.bytes = TIFFVStripSize(tif, p.ph);
    }
    if (!img.isContig)
        p.colourPlanes = img.photometric == PHOTOMETRIC_MINISWHITE || img.photometric == PHOTOMETRIC_MINISBLACK ||
                                 img.photometric == PHOTOMETRIC_PALETTE
                             ? 1
                             : 3;
    p.planes = img.isContig ? 1 : p.colourPlanes + (img.alpha ? 1 : 0);
    return p.pw > 0 && p.ph > 0 && p.rowBytes > 0 && p.bytes > 0 && p.pw <= uint32_t(INT_MAX) &&
           w <= uint32_t(INT_MAX) && uint64_t(p.bytes) * uint64_t(p.planes) <= LargestPieceBuffer;
}

// Reads the rows first to first + h - 1 of the image, in the file's order,
// into raster (h rows of w pixels), as the library's RGBA reader does, but
// each strip or tile whole through TIFFReadEncodedStrip or
// TIFFReadEncodedTile into a buffer of its own size, which the library
// fills, for an uncompressed piece, straight from the file with the piece's
// bytes, whatever larger byte count it gives. The RGBA reader takes the
// first piece of each band through a read by its byte count, which refuses
// an uncompressed tile whose count is not its size (writers count padding
// in it) and any piece whose count runs past the end of the file. The
// pixels are turned into colours by the RGBA reader's own routines.
bool readPieceRows(TIFFRGBAImage &img, const Pieces &p, uint32_t *raster, uint32_t w, uint32_t imageHeight,
                   uint32_t first, uint32_t h, std::vector<unsigned char> &buffer)
{
    TIFF *tif = img.tif;
    buffer.resize(size_t(p.bytes) * size_t(p.planes));
    unsigned char *plane[4] = {};
    for (int k = 0; k < p.planes; ++k)
        plane[k] = buffer.data() + size_t(p.bytes) * size_t(k);
    const int32_t toskew = int32_t(w) - int32_t(p.pw);
    for (uint32_t row = 0; row < h;) {
        const uint32_t fileRow = first + row;
        const uint32_t nrow = std::min(p.ph - fileRow % p.ph, h - row);
        const tmsize_t pos = tmsize_t(fileRow % p.ph) * p.rowBytes;
        // A strip at the foot of the image holds the rows there are.
        const uint32_t top = fileRow - fileRow % p.ph;
        const tmsize_t bytes = p.tiled ? p.bytes : TIFFVStripSize(tif, std::min(p.ph, imageHeight - top));
        for (uint32_t col = 0; col < w;) {
            for (int k = 0; k < p.planes; ++k) {
                const tmsize_t read =
                    p.tiled ? TIFFReadEncodedTile(tif, TIFFComputeTile(tif, col, fileRow, 0, uint16_t(k)), plane[k], bytes)
                            : TIFFReadEncodedStrip(tif, TIFFComputeStrip(tif, fileRow, uint16_t(k)), plane[k], bytes);
                if (read != bytes)
                    return false;
            }
            // The rightmost tile is clipped on its right.
            const uint32_t thisPw = std::min(p.pw, w - col);
            const int32_t fromskew = int32_t(p.pw - thisPw);
            uint32_t *to = raster + size_t(row) * w + col;
            if (img.isContig) {
                img.put.contig(&img, to, col, row, thisPw, nrow, fromskew, toskew + fromskew, plane[0] + pos);
            } else {
                unsigned char *p0 = plane[0] + pos;
                unsigned char *p1 = p.colourPlanes > 1 ? plane[1] + pos : p0;
                unsigned char *p2 = p.colourPlanes > 1 ? plane[2] + pos : p0;
                unsigned char *pa = img.alpha ? plane[p.colourPlanes] + pos : nullptr;
                img.put.separate(&img, to, col, row, thisPw, nrow, fromskew, toskew + fromskew, p0, p1, p2, pa);
            }
            col += thisPw;
        }
        row += nrow;
    }
    return true;
}

// Reads the first image of an open TIFF and closes it. BeforePixels, when
// given, is called once the directory has been read.
bool decodeOpened(TIFF *tif, const TiffMessages &messages, QImage &Destination, QSize &Declared, QString &Error,
                  const std::function<void()> &beforePixels = {})
{
    const auto fail = [&](const QString &text) {
        if (tif)
            TIFFClose(tif);
        Error = text;
        return false;
    };
    if (!tif)
        return fail(messages.openError.isEmpty() ? noTiffText() : messages.openError);
    uint32_t w = 0;
    uint32_t h = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
    const int k = MapImageReduction(w, h);
    if (k == 0)
        return fail(w == 0 || h == 0 ? tr("The TIFF image has no pixels.") : MapImageTooLargeText(w, h));
    const int outW = int(w / uint32_t(k));
    const int outH = int(h / uint32_t(k));
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    if (!TIFFIsCODECConfigured(compression))
        return fail(cannotRead(tr("its compression (scheme %1) cannot be decoded").arg(compression)));
    if (const QString piece = shortPiece(tif); !piece.isEmpty())
        return fail(cannotRead(piece));
    if (beforePixels)
        beforePixels();
    dropReadBuffer(tif);
    if (plainRgbRows(tif)) {
        QImage out(outW, outH, QImage::Format_RGB32);
        if (out.isNull())
            return fail(MapImageTooLargeText(w, h));
        uint32_t failedRow = 0;
        if (!readPlainRgbRows(tif, h, k, out, failedRow) || messages.failed)
            return fail(cannotRead(unreadablePixels(tif, failedRow, failedRow)));
        TIFFClose(tif);
        Destination = out;
        Declared = QSize(int(w), int(h));
        return true;
    }
    char emsg[1024] = "";
    TIFFRGBAImage img;
    // Stop at the first piece that cannot be read: going on would show the
    // pixels of the piece before in its place.
    if (!TIFFRGBAImageOK(tif, emsg) || !TIFFRGBAImageBegin(&img, tif, 1, emsg))
        return fail(cannotRead(unsupportedKind(tif)));
    // The rows as the file holds them; they are turned upright below, so
    // that bands of them land where they belong whichever way up they are
    // (the RGBA reader turns each band by itself).
    img.req_orientation = img.orientation;
    const Flips flips = flipsOf(img.orientation);
    QImage out(outW, outH, QImage::Format_RGB32);
    if (out.isNull()) {
        TIFFRGBAImageEnd(&img);
        return fail(MapImageTooLargeText(w, h));
    }
    // Bands of rows (a million pixels, 4 MB) keep the buffer small beside
    // the image whatever its size; of a down-sampled image only every k-th
    // row and column is kept. Where four million pixels hold a row of
    // strips or tiles, a band is made of whole such rows, each piece read
    // once, by readPieceRows; tiles always are. Larger strips go through
    // the RGBA reader, which reads of a strip the rows a band needs.
    Pieces pieces;
    const bool own = piecesOf(img, w, h, pieces) && (pieces.tiled || uint64_t(pieces.ph) * w <= (uint64_t(4) << 20));
    uint32_t band = std::max<uint32_t>(1, std::min<uint32_t>(h, uint32_t((1 << 20) / std::max<uint32_t>(w, 1))));
    if (own && uint64_t(pieces.ph) * w <= (uint64_t(4) << 20))
        band = std::max(pieces.ph, band / pieces.ph * pieces.ph);
    std::vector<uint32_t> raster(size_t(w) * band);
    std::vector<unsigned char> pieceBuffer;
    bool ok = true;
    uint32_t y0 = 0;
    uint32_t rows = 0;
    for (; y0 < h && ok; y0 += band) {
        rows = std::min(band, h - y0);
        if (own) {
            ok = readPieceRows(img, pieces, raster.data(), w, h, y0, rows, pieceBuffer);
        } else {
            img.row_offset = int(y0);
            img.col_offset = 0;
            ok = TIFFRGBAImageGet(&img, raster.data(), w, rows) != 0;
        }
        if (!ok)
            break;
        for (uint32_t r = 0; r < rows; ++r) {
            // The row of the picture, from its top, that file row y0 + r is.
            const uint32_t y = flips.vertical ? h - 1 - (y0 + r) : y0 + r;
            if (y % uint32_t(k) != 0 || int(y / uint32_t(k)) >= outH)
                continue;
            auto *dst = reinterpret_cast<QRgb *>(out.scanLine(int(y / uint32_t(k))));
            const uint32_t *src = raster.data() + size_t(r) * w;
            if (flips.horizontal) {
                for (int x = 0; x < outW; ++x) {
                    const uint32_t p = src[w - 1 - uint32_t(x) * uint32_t(k)];
                    dst[x] = qRgb(TIFFGetR(p), TIFFGetG(p), TIFFGetB(p));
                }
                continue;
            }
            for (int x = 0; x < outW; ++x) {
                const uint32_t p = src[size_t(x) * uint32_t(k)];
                dst[x] = qRgb(TIFFGetR(p), TIFFGetG(p), TIFFGetB(p));
            }
        }
    }
    TIFFRGBAImageEnd(&img);
    if (!ok || messages.failed) {
        // The rows not read, in the picture's order.
        const uint32_t from = std::min(y0, h - 1);
        const uint32_t to = std::min(y0 + rows, h) - 1;
        return fail(cannotRead(flips.vertical ? unreadablePixels(tif, h - 1 - to, h - 1 - from)
                                              : unreadablePixels(tif, from, to)));
    }
    TIFFClose(tif);
    Destination = out;
    Declared = QSize(int(w), int(h));
    return true;
}

} // namespace

bool TGeoTIFF::ReadDeclaredSize(const QString &FileName, QSize &Declared, QString &Error)
{
    TiffMessages messages;
    TIFF *tif = openFile(FileName, messages);
    if (!tif) {
        Error = messages.openError.isEmpty() ? noTiffText() : messages.openError;
        return false;
    }
    uint32_t w = 0;
    uint32_t h = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
    TIFFClose(tif);
    constexpr uint32_t largest = std::numeric_limits<int>::max();
    Declared = QSize(int(std::min(w, largest)), int(std::min(h, largest)));
    return true;
}

namespace {

// The TIFF in memory opened for reading under Name.
TIFF *openMemory(const char *Name, MemoryTiff &Memory, TiffMessages &Messages)
{
    TIFFOpenOptions *options = openOptions(Messages);
    TIFF *tif = TIFFClientOpenExt(Name, "rm", &Memory, memoryRead, memoryWrite, memorySeek, memoryClose, memorySize,
                                  memoryNoMap, memoryNoUnmap, options);
    TIFFOpenOptionsFree(options);
    return tif;
}

} // namespace

bool TGeoTIFF::Decode(const QString &FileName, QImage &Destination, QSize &Declared, QString &Error)
{
    return Decode(FileName, Destination, Declared, Error, {});
}

bool TGeoTIFF::Decode(const QString &FileName, QImage &Destination, QSize &Declared, QString &Error,
                      const std::function<void()> &BeforePixels)
{
    TiffMessages messages;
    return decodeOpened(openFile(FileName, messages), messages, Destination, Declared, Error, BeforePixels);
}

bool TGeoTIFF::Decode(const QByteArray &Bytes, QImage &Destination, QSize &Declared, QString &Error)
{
    TiffMessages messages;
    MemoryTiff memory{Bytes.constData(), toff_t(Bytes.size()), 0};
    return decodeOpened(openMemory("map image", memory, messages), messages, Destination, Declared, Error);
}

} // namespace brv
