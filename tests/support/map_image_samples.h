#pragma once
// Small background images for the site-plan tests, built byte by byte: a
// placeable Windows metafile and an enhanced metafile that each fill the
// left half of a 100 x 50 picture red, run-length encoded bitmaps, and
// damaged variants of image files.
#include "maps/mapfiles/map_image.h"
#include "maps/mapfiles/map_image_file.h"
#include "platform/binary_stream.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QRgb>
#include <QString>

#include <tiffio.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <vector>

namespace brv::test {

inline void putU16(QByteArray &b, std::uint16_t v)
{
    b.append(char(v & 0xFF));
    b.append(char(v >> 8));
}
inline void putU32(QByteArray &b, std::uint32_t v)
{
    putU16(b, std::uint16_t(v & 0xFFFF));
    putU16(b, std::uint16_t(v >> 16));
}
inline void putU32s(QByteArray &b, std::initializer_list<std::uint32_t> vs)
{
    for (std::uint32_t v : vs)
        putU32(b, v);
}

/// One WMF record: its size in words, the function, the parameters.
inline void PutWmfRecord(QByteArray &records, std::uint16_t function, const std::vector<std::uint16_t> &params)
{
    putU32(records, std::uint32_t(3 + params.size()));
    putU16(records, function);
    for (std::uint16_t p : params)
        putU16(records, p);
}

/// A placeable WMF of width x height units at 96 per inch holding the
/// records (up to, not including, EOF) and objects; declaredWords, when
/// not 0, overrides the metafile header's size (in 16-bit words).
inline QByteArray PlaceableWmf(QByteArray records, std::uint16_t width, std::uint16_t height,
                               std::uint32_t declaredWords = 0, std::uint16_t objects = 1)
{
    PutWmfRecord(records, 0x0000, {}); // EOF
    std::uint32_t largest = 0;
    for (int at = 0; at + 4 <= records.size();) {
        const std::uint32_t words =
            std::uint32_t(std::uint8_t(records[at])) | std::uint32_t(std::uint8_t(records[at + 1])) << 8 |
            std::uint32_t(std::uint8_t(records[at + 2])) << 16 | std::uint32_t(std::uint8_t(records[at + 3])) << 24;
        largest = std::max(largest, words);
        at += int(words) * 2;
    }
    QByteArray header;
    putU16(header, 1);      // memory metafile
    putU16(header, 9);      // header words
    putU16(header, 0x0300); // version
    putU32(header, declaredWords ? declaredWords : std::uint32_t((18 + records.size()) / 2));
    putU16(header, objects);
    putU32(header, largest);
    putU16(header, 0);
    QByteArray placeable;
    putU32(placeable, 0x9AC6CDD7u);
    putU16(placeable, 0);
    for (std::uint16_t v : {std::uint16_t(0), std::uint16_t(0), width, height})
        putU16(placeable, v);
    putU16(placeable, 96);
    putU32(placeable, 0);
    std::uint16_t sum = 0;
    for (int i = 0; i < placeable.size(); i += 2)
        sum ^= std::uint16_t(std::uint8_t(placeable[i]) | std::uint8_t(placeable[i + 1]) << 8);
    putU16(placeable, sum);
    return placeable + header + records;
}

/// A placeable WMF, 100 x 50 units at 96 per inch, the left half filled red.
/// declaredWords overrides the metafile header's size (in 16-bit words).
inline QByteArray SampleWmf(std::uint32_t declaredWords = 0)
{
    QByteArray records;
    PutWmfRecord(records, 0x020B, {0, 0});                 // SetWindowOrg y, x
    PutWmfRecord(records, 0x020C, {50, 100});              // SetWindowExt height, width
    PutWmfRecord(records, 0x02FC, {0, 0x00FF, 0x0000, 0}); // CreateBrushIndirect: solid, red (0x000000FF), hatch
    PutWmfRecord(records, 0x012D, {0});                    // SelectObject 0
    PutWmfRecord(records, 0x041B, {50, 50, 0, 0});         // Rectangle bottom, right, top, left
    return PlaceableWmf(records, 100, 50, declaredWords);
}

/// An EMF of the given records (up to, not including, EOF) on a picture of
/// right + 1 x bottom + 1 pixels (its frame in 0.01 mm), with one object
/// handle besides the stock ones.
inline QByteArray EmfOfRecords(const QByteArray &records, std::uint32_t right, std::uint32_t frameRight,
                               std::uint32_t bottom = 49, std::uint32_t frameBottom = 1323)
{
    QByteArray body = records;
    putU32s(body, {14, 20, 0, 16, 20}); // EOF
    QByteArray head;
    const std::uint32_t total = 88 + std::uint32_t(body.size());
    putU32s(head, {1, 88, 0, 0, right, bottom, 0, 0, frameRight, frameBottom, 0x464D4520, 0x10000, total, 5});
    putU16(head, 2); // handles
    putU16(head, 0);
    putU32s(head, {0, 0, 0, 1024, 768, 271, 203});
    return head + body;
}

/// An EMF of 100 x 50 pixels whose left half is filled red.
inline QByteArray SampleEmf()
{
    QByteArray body;
    putU32s(body, {39, 24, 1, 0, 0x000000FF, 0}); // CreateBrushIndirect: handle 1, solid red
    putU32s(body, {37, 12, 1});                   // SelectObject 1
    putU32s(body, {43, 24, 0, 0, 50, 50});        // Rectangle
    return EmfOfRecords(body, 99, 2646);
}

/// A JPEG whose frame header declares width x height (the first SOF0).
inline QByteArray WithJpegSize(QByteArray jpeg, int width, int height)
{
    const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    if (sof < 0)
        return {};
    jpeg[sof + 5] = char(height >> 8);
    jpeg[sof + 6] = char(height & 0xFF);
    jpeg[sof + 7] = char(width >> 8);
    jpeg[sof + 8] = char(width & 0xFF);
    return jpeg;
}

/// A little-endian TIFF directory entry of count values of type (3 a
/// SHORT, 4 a LONG): the value itself where one fits (a SHORT in the low
/// half), else where the values lie.
inline void putTiffEntry(QByteArray &b, std::uint16_t tag, std::uint16_t type, std::uint32_t count, std::uint32_t value)
{
    putU16(b, tag);
    putU16(b, type);
    putU32(b, count);
    putU32(b, value);
}

/// An uncompressed 8-bit grey TIFF header declaring width x height, with
/// no pixel data behind it.
inline QByteArray TiffHeaderOnly(std::uint32_t width, std::uint32_t height)
{
    QByteArray b("II*\0", 4);
    putU32(b, 8);
    const auto entry = [&](std::uint16_t tag, std::uint16_t type, std::uint32_t value) {
        putU16(b, tag);
        putU16(b, type);
        putU32(b, 1);
        if (type == 3) {
            putU16(b, std::uint16_t(value));
            putU16(b, 0);
        } else {
            putU32(b, value);
        }
    };
    putU16(b, 9);
    entry(256, 4, width);
    entry(257, 4, height);
    entry(258, 3, 8);
    entry(259, 3, 1);
    entry(262, 3, 1);
    entry(273, 4, 200);
    entry(277, 3, 1);
    entry(278, 4, height);
    entry(279, 4, width * height);
    putU32(b, 0);
    return b;
}

/// The colour of pixel (x, y) of TiledRgbTiff's picture of width x height:
/// a red 4 x 4 square in the upper-left and a blue one in the lower-right
/// corner, a pattern of x and y elsewhere.
inline QRgb TiledPictureColour(int x, int y, int width, int height)
{
    if (x < 4 && y < 4)
        return qRgb(255, 0, 0);
    if (x >= width - 4 && y >= height - 4)
        return qRgb(0, 0, 255);
    return qRgb(x * 7 % 256, y * 13 % 256, x * y % 256);
}

/// An uncompressed RGB TIFF of width x height pixels in tiles of tile x
/// tile (a multiple of 16), written byte by byte: the directory in front,
/// the tiles behind it in order, the parts of the edge tiles outside the
/// picture 0. Each tile's byte count is its size plus extra (writers that
/// count padding, or a tile of another size, in it; a count may reach past
/// the end of the file), and trailing bytes of 0x55 follow the last tile.
inline QByteArray TiledRgbTiff(int width, int height, int tile, int extra, int trailing)
{
    const std::uint32_t across = std::uint32_t((width + tile - 1) / tile);
    const std::uint32_t down = std::uint32_t((height + tile - 1) / tile);
    const std::uint32_t tiles = across * down;
    const std::uint32_t tileBytes = std::uint32_t(tile * tile * 3);
    const std::uint16_t entries = 11;
    const std::uint32_t bits = 8 + 2 + entries * 12 + 4;
    const std::uint32_t offsets = bits + 8;
    const std::uint32_t counts = offsets + 4 * tiles;
    const std::uint32_t data = counts + 4 * tiles;
    QByteArray b("II*\0", 4);
    putU32(b, 8);
    putU16(b, entries);
    putTiffEntry(b, 256, 3, 1, std::uint32_t(width));  // width
    putTiffEntry(b, 257, 3, 1, std::uint32_t(height)); // length
    putTiffEntry(b, 258, 3, 3, bits);                  // 8 bits a sample
    putTiffEntry(b, 259, 3, 1, 1);                     // no compression
    putTiffEntry(b, 262, 3, 1, 2);                     // RGB
    putTiffEntry(b, 277, 3, 1, 3);                     // samples per pixel
    putTiffEntry(b, 284, 3, 1, 1);                     // the samples of a pixel together
    putTiffEntry(b, 322, 3, 1, std::uint32_t(tile));   // tile width
    putTiffEntry(b, 323, 3, 1, std::uint32_t(tile));   // tile length
    putTiffEntry(b, 324, 4, tiles, offsets);           // tile offsets
    putTiffEntry(b, 325, 4, tiles, counts);            // tile byte counts
    putU32(b, 0);
    for (int i = 0; i < 4; ++i)
        putU16(b, 8);
    for (std::uint32_t t = 0; t < tiles; ++t)
        putU32(b, data + t * tileBytes);
    for (std::uint32_t t = 0; t < tiles; ++t)
        putU32(b, std::uint32_t(qint64(tileBytes) + extra));
    for (std::uint32_t t = 0; t < tiles; ++t) {
        const int x0 = int(t % across) * tile;
        const int y0 = int(t / across) * tile;
        for (int y = y0; y < y0 + tile; ++y)
            for (int x = x0; x < x0 + tile; ++x) {
                const QRgb c = x < width && y < height ? TiledPictureColour(x, y, width, height) : 0;
                b.append(char(qRed(c)));
                b.append(char(qGreen(c)));
                b.append(char(qBlue(c)));
            }
    }
    b.append(QByteArray(trailing, char(0x55)));
    return b;
}

/// Whether a message about a TIFF that cannot be read is one of the
/// program's own: none of the library's words (its function names, its
/// counts of bytes) reach the user.
inline bool IsOwnTiffMessage(const QString &error)
{
    static const QRegularExpression own(QStringLiteral(
        "^(The TIFF image cannot be read: (the file is no TIFF image, or its header is damaged"
        "|the file ends inside (tile|strip) \\d+ of \\d+; it is cut off"
        "|the byte count of (tile|strip) \\d+ of \\d+ is smaller than its pixels"
        "|the pixels of rows \\d+ to \\d+ cannot be decoded"
        "|its compression \\(scheme \\d+\\) cannot be decoded"
        "|its pixels \\(samples: \\d+, bits a sample: \\d+, (colour interpretation: \\d+|no colour "
        "interpretation)\\) cannot be shown)"
        "|The TIFF image has no pixels\\."
        "|The image is too large: \\d+ x \\d+ pixels \\(at most \\d+ million pixels can be shown\\)\\.)$"));
    return own.match(error).hasMatch();
}

/// Writes an RGB TIFF of width x height in strips of 16 rows, compressed
/// by scheme (COMPRESSION_NONE: not), after horizontal differencing when
/// predictor; colour(x, y, p) sets the red, green and blue of a pixel.
inline bool WriteRgbTiff(const QString &name, int width, int height, std::uint16_t scheme, bool predictor,
                         const std::function<void(int, int, unsigned char *)> &colour)
{
    TIFF *tif = TIFFOpen(QFile::encodeName(name).constData(), "w");
    if (!tif)
        return false;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    if (scheme != COMPRESSION_NONE) {
        TIFFSetField(tif, TIFFTAG_COMPRESSION, scheme);
        if (predictor)
            TIFFSetField(tif, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    }
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 16);
    std::vector<unsigned char> row(size_t(width) * 3);
    bool ok = true;
    for (int y = 0; y < height && ok; ++y) {
        for (int x = 0; x < width; ++x)
            colour(x, y, row.data() + size_t(x) * 3);
        ok = TIFFWriteScanline(tif, row.data(), std::uint32_t(y), 0) == 1;
    }
    TIFFClose(tif);
    return ok;
}

/// Writes an RGB TIFF of width x height in strips of 16 rows, compressed
/// (deflate unless another scheme is given) after horizontal differencing
/// unless told otherwise: white with a red square (a twentieth of the
/// width, at least 4 pixels) in the upper-left and a blue one in the
/// lower-right corner.
inline bool WriteTiff(const QString &name, int width, int height, bool compressed = true,
                      std::uint16_t scheme = COMPRESSION_ADOBE_DEFLATE)
{
    const int side = std::max(4, width / 20);
    return WriteRgbTiff(name, width, height, compressed ? scheme : std::uint16_t(COMPRESSION_NONE), true,
                        [&](int x, int y, unsigned char *p) {
                            p[0] = p[1] = p[2] = 255;
                            if (x < side && y < side)
                                p[1] = p[2] = 0;
                            if (x >= width - side && y >= height - side)
                                p[0] = p[1] = 0;
                        });
}

/// Writes an LZW-compressed RGB TIFF of width x height whose colours run
/// smoothly across the picture: any reduced copy of it has hundreds of
/// colours.
inline bool WriteGradientTiff(const QString &name, int width, int height)
{
    return WriteRgbTiff(name, width, height, COMPRESSION_LZW, false, [&](int x, int y, unsigned char *p) {
        p[0] = static_cast<unsigned char>(x * 255 / std::max(1, width - 1));
        p[1] = static_cast<unsigned char>(y * 255 / std::max(1, height - 1));
        p[2] = static_cast<unsigned char>((x + y) % 256);
    });
}

/// Leaves freed blocks of about blockBytes, filled with fill, for the next
/// allocations to take: memory that a reader leaves unset then holds fill
/// rather than what happened to be there.
inline void DirtyHeap(std::size_t blockBytes, unsigned char fill)
{
    std::vector<void *> blocks;
    for (std::size_t size = blockBytes / 2; size <= blockBytes * 2; size += blockBytes / 16) {
        void *p = std::malloc(size);
        if (p) {
            std::memset(p, fill, size);
            blocks.push_back(p);
        }
    }
    for (void *p : blocks)
        std::free(p);
}

/// A bitmap of width x height palette pixels compressed as RLE8 (runs of
/// one index only), rows from the bottom as bitmaps store them. index(x, y)
/// gives the pixel's palette index, y counted from the top. The pixel data
/// ends with the end-of-bitmap code unless endCode is false (the last row
/// then ends like the others); the file-size and image-size fields are
/// filled in.
inline QByteArray Rle8Bitmap(int width, int height, const std::vector<QRgb> &palette,
                             const std::function<std::uint8_t(int, int)> &index, bool endCode = true)
{
    QByteArray pixels;
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width;) {
            const std::uint8_t v = index(x, y);
            int run = 1;
            while (x + run < width && run < 255 && index(x + run, y) == v)
                ++run;
            pixels.append(char(run));
            pixels.append(char(v));
            x += run;
        }
        pixels.append('\0');
        pixels.append(char(y == 0 && endCode ? 1 : 0));
    }
    const std::uint32_t offset = 14 + 40 + std::uint32_t(palette.size()) * 4;
    QByteArray b("BM");
    putU32(b, offset + std::uint32_t(pixels.size()));
    putU32(b, 0);
    putU32(b, offset);
    putU32s(b, {40, std::uint32_t(width), std::uint32_t(height)});
    putU16(b, 1);
    putU16(b, 8);
    putU32s(b, {1, std::uint32_t(pixels.size()), 2835, 2835, std::uint32_t(palette.size()), 0});
    for (QRgb c : palette)
        putU32(b, c & 0xFFFFFFu); // blue, green, red, 0
    return b + pixels;
}

/// A bitmap of width x height pixels (8 bits with a palette of 256 greys,
/// or 24 bits) with a version 5 info header that embeds Profile as its
/// colour profile, Between bytes behind the pixel data; the file-size field
/// covers all of it. The pixels are a pattern of x and y.
inline QByteArray V5BitmapWithProfile(int width, int height, int bits, const QByteArray &between,
                                      const QByteArray &profile)
{
    const int rowBytes = (width * bits + 31) / 32 * 4;
    QByteArray table;
    if (bits == 8)
        for (int i = 0; i < 256; ++i)
            putU32(table, std::uint32_t(i) * 0x010101u);
    QByteArray pixels;
    for (int y = height - 1; y >= 0; --y) {
        QByteArray row;
        for (int x = 0; x < width; ++x) {
            if (bits == 8) {
                row.append(char((x * 4 + y * 3) & 0xFF));
            } else {
                row.append(char((x * 4) & 0xFF));
                row.append(char((y * 5) & 0xFF));
                row.append(char(0x80));
            }
        }
        row.append(QByteArray(rowBytes - row.size(), '\0'));
        pixels += row;
    }
    const std::uint32_t offset = 14 + 124 + std::uint32_t(table.size());
    const std::uint32_t profileAt = 124 + std::uint32_t(table.size() + pixels.size() + between.size());
    QByteArray b("BM");
    putU32(b, 14 + profileAt + std::uint32_t(profile.size()));
    putU32(b, 0);
    putU32(b, offset);
    putU32s(b, {124, std::uint32_t(width), std::uint32_t(height)});
    putU16(b, 1);
    putU16(b, std::uint16_t(bits));
    putU32s(b, {0, std::uint32_t(pixels.size()), 2835, 2835, bits == 8 ? 256u : 0u, 0});
    putU32s(b, {0, 0, 0, 0});       // colour masks
    putU32(b, 0x4D424544);          // "MBED": the profile is embedded
    b.append(QByteArray(48, '\0')); // end points, gamma
    putU32s(b, {4, profileAt, std::uint32_t(profile.size()), 0});
    return b + table + pixels + between + profile;
}

inline QByteArray ReadFileBytes(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool WriteFileBytes(const QString &name, const QByteArray &bytes)
{
    QFile f(name);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Writes bytes to the file name and loads it as a background, as Load Image
// does.
inline TMapImageLoadResult LoadWrittenMapImage(const QString &name, const QByteArray &bytes, TMapImageLoad &load,
                                               QString &error)
{
    if (!WriteFileBytes(name, bytes)) {
        error = QStringLiteral("%1 could not be written").arg(name);
        return TMapImageLoadResult::Failed;
    }
    return LoadMapImageFile(name, load, error);
}

/// The stored form of a map image as the project's save writes it.
inline QByteArray WrittenStoredForm(const TMapImage &image)
{
    QByteArray bytes;
    BinaryStream s(&bytes);
    image.WriteData(s);
    return bytes;
}

/// The 24-bit bitmap file of an image that the program wrote of a
/// background into one buffer before its stored forms were written from
/// the pixels: the reference the pixel-held bitmaps must match byte for
/// byte. Rows from the bottom, blue, green, red, padded with zeros; the
/// image's resolution in the header.
inline QByteArray ReferenceRgbBitmap(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const qint64 w = image.width();
    const qint64 h = image.height();
    const qint64 stride = (w * 24 + 31) / 32 * 4;
    QByteArray head("BM");
    putU32s(head, {std::uint32_t(54 + stride * h), 0, 54, 40, std::uint32_t(w), std::uint32_t(h)});
    putU16(head, 1);
    putU16(head, 24);
    putU32s(head, {0, std::uint32_t(stride * h), std::uint32_t(image.dotsPerMeterX()),
                   std::uint32_t(image.dotsPerMeterY()), 0, 0});
    // Into a buffer of its final length, as that writer did.
    QByteArray bytes(54 + stride * h, Qt::Uninitialized);
    std::copy(head.cbegin(), head.cend(), bytes.begin());
    char *p = bytes.data() + 54;
    for (qint64 y = h - 1; y >= 0; --y, p += stride) {
        const auto *src = reinterpret_cast<const QRgb *>(image.constScanLine(int(y)));
        char *row = p;
        for (qint64 x = 0; x < w; ++x) {
            *row++ = char(qBlue(src[x]));
            *row++ = char(qGreen(src[x]));
            *row++ = char(qRed(src[x]));
        }
        std::fill(row, p + stride, '\0');
    }
    return bytes;
}

} // namespace brv::test
