#include "maps/mapfiles/geo_tiff.h"

#include "maps/mapfiles/map_image_decode.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <vector>

#include <tiffio.h>

namespace brv {

namespace {

QString tr(const char *text) { return QCoreApplication::translate("MapImage", text); }

// The library's messages go to the one reading, not to stderr; the first
// error is what the user is told.
struct TiffMessages {
    QString firstError;
};

int tiffError(TIFF *, void *user, const char *module, const char *fmt, va_list ap)
{
    auto *m = static_cast<TiffMessages *>(user);
    if (m && m->firstError.isEmpty()) {
        char text[512];
        std::vsnprintf(text, sizeof text, fmt, ap);
        m->firstError = QString::fromLocal8Bit(text);
        if (module && *module)
            m->firstError = QString::fromLocal8Bit(module) + QStringLiteral(": ") + m->firstError;
    }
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

// The TIFF file opened for reading, its messages going to messages; null
// when it cannot be. The file is read, never mapped ("m"): a file that
// another program cuts while it is mapped ends this one (SIGBUS) at the
// first look at a page beyond its new end, whereas a read there only comes
// back short. The library reads one strip or tile at a time into a buffer
// of its own, so a large file is not held whole.
TIFF *openFile(const QString &fileName, TiffMessages &messages)
{
    TIFFOpenOptions *options = openOptions(messages);
    TIFF *tif = TIFFOpenExt(QFile::encodeName(fileName).constData(), "rm", options);
    TIFFOpenOptionsFree(options);
    return tif;
}

// Whether the image is stored as rows of 8-bit RGB pixels in strips, the
// top row first: the commonest layout of scanned and exported maps, which
// is read row by row straight into the image instead of through the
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

// Reads every row of a plainRgbRows image; of a down-sampled one only every
// k-th row and column is kept. On failure failedRow is the row not read.
bool readPlainRgbRows(TIFF *tif, uint32_t h, int k, QImage &out, uint32_t &failedRow)
{
    failedRow = 0;
    const int width = out.width();
    const int height = out.height();
    std::vector<unsigned char> row(size_t(TIFFScanlineSize(tif)));
    if (row.size() < size_t(width) * size_t(k) * 3)
        return false;
    const size_t step = size_t(k) * 3;
    for (uint32_t y = 0; y < h; ++y) {
        if (TIFFReadScanline(tif, row.data(), y, 0) < 0) {
            failedRow = y;
            return false;
        }
        if (y % uint32_t(k) != 0 || int(y / uint32_t(k)) >= height)
            continue;
        auto *dst = reinterpret_cast<QRgb *>(out.scanLine(int(y / uint32_t(k))));
        const unsigned char *src = row.data();
        for (int x = 0; x < width; ++x, src += step)
            dst[x] = qRgb(src[0], src[1], src[2]);
    }
    return true;
}

// Why the pixels of rows first to last (from 0) could not be read: the
// first tile or strip that runs past the end of the file as it is now,
// else the library's first error. A piece cut off is said in the
// program's words: the library refuses it without a word, or in the byte
// counts of its own read (of a file it maps, for a piece beyond its end, a
// number wrapped around to 20 digits).
QString unreadablePixels(TIFF *tif, const TiffMessages &messages, uint32_t first, uint32_t last)
{
    const bool tiled = TIFFIsTiled(tif);
    const uint32_t pieces = tiled ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif);
    const uint64_t size = TIFFGetSizeProc(tif)(TIFFClientdata(tif));
    for (uint32_t i = 0; i < pieces; ++i) {
        int failed = 0;
        const uint64_t offset = TIFFGetStrileOffsetWithErr(tif, i, &failed);
        const uint64_t bytes = TIFFGetStrileByteCountWithErr(tif, i, &failed);
        if (!failed && (bytes > size || offset > size - bytes))
            return (tiled ? tr("the file ends inside tile %1 of %2; it is cut off")
                          : tr("the file ends inside strip %1 of %2; it is cut off"))
                .arg(i + 1)
                .arg(pieces);
    }
    if (!messages.firstError.isEmpty())
        return messages.firstError;
    return tr("the pixels of rows %1 to %2 cannot be decoded").arg(first + 1).arg(last + 1);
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
        return fail(tr("The TIFF image cannot be read: %1").arg(messages.firstError));
    uint32_t w = 0;
    uint32_t h = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
    const int k = MapImageReduction(w, h);
    if (k == 0)
        return fail(w == 0 || h == 0 ? tr("The TIFF image has no pixels.") : MapImageTooLargeText(w, h));
    const int outW = int(w / uint32_t(k));
    const int outH = int(h / uint32_t(k));
    if (beforePixels)
        beforePixels();
    if (plainRgbRows(tif)) {
        QImage out(outW, outH, QImage::Format_RGB32);
        if (out.isNull())
            return fail(MapImageTooLargeText(w, h));
        uint32_t failedRow = 0;
        if (!readPlainRgbRows(tif, h, k, out, failedRow) || !messages.firstError.isEmpty())
            return fail(
                tr("The TIFF image cannot be read: %1").arg(unreadablePixels(tif, messages, failedRow, failedRow)));
        TIFFClose(tif);
        Destination = out;
        Declared = QSize(int(w), int(h));
        return true;
    }
    // Reading, the library holds the bytes of a tile in a buffer of
    // whole kilobytes and then refuses an uncompressed tile of another size
    // (16 x 16 RGB pixels, 768 bytes) as the wrong size; such tiles are read
    // into a buffer of their own size. Their bytes lie in the file, which
    // bounds it.
    std::vector<unsigned char> tileBytes;
    uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    if (TIFFIsTiled(tif) && compression == COMPRESSION_NONE) {
        const tmsize_t tileSize = TIFFTileSize(tif);
        if (tileSize > 0 && uint64_t(tileSize) <= TIFFGetSizeProc(tif)(TIFFClientdata(tif))) {
            tileBytes.resize(size_t(tileSize));
            TIFFReadBufferSetup(tif, tileBytes.data(), tileSize);
        }
    }
    char emsg[1024] = "";
    TIFFRGBAImage img;
    // Stop at the first piece that cannot be read: going on would show the
    // pixels of the piece before in its place.
    if (!TIFFRGBAImageOK(tif, emsg) || !TIFFRGBAImageBegin(&img, tif, 1, emsg))
        return fail(tr("The TIFF image cannot be read: %1").arg(QString::fromLocal8Bit(emsg)));
    img.req_orientation = ORIENTATION_TOPLEFT;
    QImage out(outW, outH, QImage::Format_RGB32);
    if (out.isNull()) {
        TIFFRGBAImageEnd(&img);
        return fail(MapImageTooLargeText(w, h));
    }
    // Bands of rows (a million pixels, 4 MB) keep the buffer small beside
    // the image whatever its size; of a down-sampled image only every k-th
    // row and column is kept.
    const uint32_t band = std::max<uint32_t>(1, std::min<uint32_t>(h, uint32_t((1 << 20) / std::max<uint32_t>(w, 1))));
    std::vector<uint32_t> raster(size_t(w) * band);
    bool ok = true;
    uint32_t y0 = 0;
    uint32_t rows = 0;
    for (; y0 < h && ok; y0 += band) {
        rows = std::min(band, h - y0);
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
    if (!ok || !messages.firstError.isEmpty())
        return fail(tr("The TIFF image cannot be read: %1")
                        .arg(unreadablePixels(tif, messages, std::min(y0, h - 1), std::min(y0 + rows, h) - 1)));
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
        Error = tr("The TIFF image cannot be read: %1").arg(messages.firstError);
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
