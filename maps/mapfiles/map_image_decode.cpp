#include "maps/mapfiles/map_image_decode.h"

#include "maps/mapfiles/geo_tiff.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

namespace brv {

namespace {

QString tr(const char *text) { return QCoreApplication::translate("MapImage", text); }

// libjpeg reports errors through a longjmp out of its calls; only plain
// data lives on the stack between setjmp and the jump.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void jpegErrorExit(j_common_ptr c)
{
    auto *e = reinterpret_cast<JpegError *>(c->err);
    (*c->err->format_message)(c, e->message);
    std::longjmp(e->jump, 1);
}

// Corrupt-data warnings (a truncated file among them) end the decoding: a
// background half filled with grey is no use and would be stored.
void jpegMessage(j_common_ptr c, int level)
{
    if (level < 0)
        jpegErrorExit(c);
}

} // namespace

int MapImageReduction(qint64 width, qint64 height)
{
    if (width <= 0 || height <= 0)
        return 0;
    const double pixels = double(width) * double(height);
    if (pixels > double(MaxDeclaredMapImagePixels))
        return 0;
    int k = 1;
    while (double(width / k) * double(height / k) > double(MaxMapImagePixels))
        ++k;
    return k;
}

QString MapImageTooLargeText(qint64 width, qint64 height, qint64 Limit)
{
    return tr("The image is too large: %1 x %2 pixels (at most %3 million pixels can be shown).")
        .arg(width)
        .arg(height)
        .arg(Limit >> 20);
}

bool DecodeJpegBytes(const QByteArray &bytes, TDecodedMapImage &out, QString &error)
{
    jpeg_decompress_struct cinfo{};
    JpegError err{};
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    err.mgr.emit_message = jpegMessage;
    QImage image;
    std::vector<JSAMPLE> buffer;
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        error = tr("The JPEG image cannot be read: %1").arg(QString::fromLocal8Bit(err.message));
        return false;
    }
    jpeg_create_decompress(&cinfo);
    // Progressive images keep their coefficients in memory; bounded.
    cinfo.mem->max_memory_to_use = long(512) << 20;
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(bytes.constData()), (unsigned long)bytes.size());
    jpeg_read_header(&cinfo, TRUE);
    const qint64 w = cinfo.image_width;
    const qint64 h = cinfo.image_height;
    const int k = MapImageReduction(w, h);
    if (k == 0) {
        jpeg_destroy_decompress(&cinfo);
        error = MapImageTooLargeText(w, h);
        return false;
    }
    // The decoder scales by eighths.
    cinfo.scale_num = k == 1 ? 8 : std::max(1, 8 / k);
    cinfo.scale_denom = 8;
    // The library turns YCbCr, RGB and grey into RGB, but CMYK and YCCK
    // only into CMYK, which is converted here.
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&cinfo);
    // Photoshop and most programs after it write CMYK inverted (0 for full
    // ink) and say so by their Adobe marker.
    const bool inverted = cmyk && cinfo.saw_Adobe_marker;
    const int channels = cmyk ? 4 : 3;
    if (cinfo.output_components != channels) {
        std::snprintf(err.message, sizeof err.message, "%d colour components", cinfo.output_components);
        longjmp(err.jump, 1);
    }
    image = QImage(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB32);
    if (image.isNull())
        longjmp(err.jump, 1);
    // One row at a time through a row buffer, straight into the pixels: no
    // second copy of a large image.
    buffer.resize(size_t(cinfo.output_width) * size_t(channels));
    while (cinfo.output_scanline < cinfo.output_height) {
        auto *dst = reinterpret_cast<QRgb *>(image.scanLine(int(cinfo.output_scanline)));
        JSAMPROW row = buffer.data();
        jpeg_read_scanlines(&cinfo, &row, 1);
        const JSAMPLE *p = buffer.data();
        if (!cmyk) {
            for (JDIMENSION x = 0; x < cinfo.output_width; ++x, p += 3)
                dst[x] = qRgb(p[0], p[1], p[2]);
            continue;
        }
        for (JDIMENSION x = 0; x < cinfo.output_width; ++x, p += 4) {
            // What is left of white under each ink and the black.
            const int c = inverted ? p[0] : 255 - p[0];
            const int m = inverted ? p[1] : 255 - p[1];
            const int y = inverted ? p[2] : 255 - p[2];
            const int kk = inverted ? p[3] : 255 - p[3];
            dst[x] = qRgb((c * kk + 127) / 255, (m * kk + 127) / 255, (y * kk + 127) / 255);
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    out.Pixels = image;
    out.Declared = QSize(int(w), int(h));
    return true;
}

namespace {

// The colour of the pixels that run-length codes skip (by a delta, or by
// ending a line or the picture early): the white of the paper that the
// site plan is drawn on, which is also what shows through where viewers
// leave such pixels transparent.
constexpr QRgb RunLengthSkipped = 0xFFFFFFFFu;
// A palette index beyond the colour table.
constexpr QRgb RunLengthNoColour = 0xFF000000u;

// The rows of a bitmap, stored from the top or from the bottom.
qint64 rowsOf(const TBmpLayout &l) { return l.Height < 0 ? -qint64(l.Height) : qint64(l.Height); }

// The row of the picture, from its top, that stored row y of rows is.
qint64 pictureRow(const TBmpLayout &l, qint64 rows, qint64 y) { return l.Height < 0 ? y : rows - 1 - y; }

// Walks RLE8 or RLE4 codes and hands the pixels they set to Run and
// Literal, a stretch of a row at a time (y the row as stored, x the first
// column, n > 0 pixels): Run(y, x, n, a, b) for a run of the indices a, b,
// a, b, ... (RLE8: a == b), Literal(y, x, n, at) for an absolute run, whose
// indices are the bytes from at (RLE8: a byte each; RLE4: the high, then
// the low half of each byte). Codes that reach beyond a row or the picture
// are clipped; the picture ends with its end code or with its data.
// Returns how many pixels were set: within a row the codes only move on,
// so no pixel is set twice.
template <class Run, class Literal>
qint64 walkRunLength(QByteArrayView bytes, const TBmpLayout &l, Run &&run, Literal &&literal)
{
    const bool rle4 = l.Compression == BiRle4;
    const qint64 width = l.Width;
    const qint64 rows = rowsOf(l);
    const qsizetype n = bytes.size();
    const auto at = [&](qsizetype k) { return uchar(bytes[k]); };
    qsizetype i = l.PixelOffset;
    qint64 x = 0;
    qint64 y = 0; // in the order the rows are stored
    qint64 set = 0;
    while (y < rows && i + 2 <= n) {
        const int count = at(i);
        const int code = at(i + 1);
        i += 2;
        if (count > 0) {
            if (x < width) {
                const qint64 k = std::min<qint64>(width - x, count);
                if (rle4)
                    run(y, x, k, uchar(code >> 4), uchar(code & 0x0F));
                else
                    run(y, x, k, uchar(code), uchar(code));
                set += k;
            }
            x += count;
        } else if (code == 0) {
            ++y;
            x = 0;
        } else if (code == 1) {
            break;
        } else if (code == 2) {
            if (i + 2 > n)
                break;
            x += at(i);
            y += at(i + 1);
            i += 2;
        } else {
            const qint64 used = ((rle4 ? (code + 1) / 2 : code) + 1) / 2 * 2;
            if (i + used > n)
                break;
            if (x < width) {
                const qint64 k = std::min<qint64>(width - x, code);
                literal(y, x, k, i);
                set += k;
            }
            x += code;
            i += used;
        }
    }
    return set;
}

// The colours of a run-length bitmap's indices, from its table; an index
// beyond the table black.
void runLengthPalette(QByteArrayView bytes, const TBmpLayout &l, QRgb (&palette)[256], qint64 &colours)
{
    std::fill(std::begin(palette), std::end(palette), RunLengthNoColour);
    const qint64 table = 14 + qint64(l.InfoSize);
    // The callers refuse a file shorter than its headers; a table that the
    // bytes do not reach still gives no colour rather than a negative count.
    colours = std::max<qint64>(0, std::min<qint64>({l.Colours, qint64(1) << l.BitCount, (bytes.size() - table) / 4}));
    for (qint64 c = 0; c < colours; ++c) {
        const auto *e = reinterpret_cast<const uchar *>(bytes.data() + table + c * 4);
        palette[c] = qRgb(e[2], e[1], e[0]);
    }
}

// The index of pixel k of an absolute run whose indices start at c.
uchar literalIndex(const uchar *c, bool rle4, qint64 k)
{
    return rle4 ? uchar(k % 2 == 0 ? c[k / 2] >> 4 : c[k / 2] & 0x0F) : c[k];
}

// Puts the run of the values a, b, a, b, ... into the n pixels from p.
template <class T> void putRun(T *p, qint64 n, T a, T b)
{
    if (a == b) {
        std::fill_n(p, n, a);
        return;
    }
    for (qint64 k = 0; k < n; ++k)
        p[k] = k % 2 == 0 ? a : b;
}

// Walks RLE8 or RLE4 codes into the pixels of a picture: row(y) the first
// pixel of the picture's row that stored row y is, value(index) what a
// pixel of that index holds.
template <class Row, class Value>
void paintRunLength(QByteArrayView bytes, const TBmpLayout &l, Row &&row, Value &&value)
{
    const bool rle4 = l.Compression == BiRle4;
    const auto *codes = reinterpret_cast<const uchar *>(bytes.data());
    walkRunLength(
        bytes, l, [&](qint64 y, qint64 x, qint64 n, uchar a, uchar b) { putRun(row(y) + x, n, value(a), value(b)); },
        [&](qint64 y, qint64 x, qint64 n, qsizetype at) {
            auto *p = row(y) + x;
            for (qint64 k = 0; k < n; ++k)
                p[k] = value(literalIndex(codes + at, rle4, k));
        });
}

// The picture of RLE8 or RLE4 codes in RGB32: the colours of the indices
// the codes give, the pixels they skip white. A row is reached through the
// image's bits, not scanLine, which would ask at every pixel whether the
// image is shared.
QImage decodeRunLengthRgb(QByteArrayView bytes, const TBmpLayout &l)
{
    QRgb palette[256];
    qint64 colours = 0;
    runLengthPalette(bytes, l, palette, colours);
    const qint64 rows = rowsOf(l);
    QImage image(int(l.Width), int(rows), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.fill(RunLengthSkipped);
    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    paintRunLength(
        bytes, l, [&](qint64 y) { return reinterpret_cast<QRgb *>(bits + stride * pictureRow(l, rows, y)); },
        [&](uchar index) { return palette[index]; });
    return image;
}

// What a walk over run-length codes that sets no pixel finds: the palette
// picture they make, where one can show them and is worth it.
struct RunLengthTable {
    QRgb palette[256];
    qint64 colours = 0;     // entries of the file's table
    QList<QRgb> table;      // of the palette picture
    int fill = 0;           // the index of the pixels the codes skip
    bool skips = false;     // whether they skip any
    bool indexed = false;   // whether they make a palette picture
};

// The palette picture of RLE8 or RLE4 codes: the indices they give, with
// the colour table (an index beyond it black), and the pixels they skip
// white. The skipped pixels take a white entry of the table, else an index
// no code uses (the first beyond the table, so that a 4-bit picture stays
// within 16 colours where it can). Not indexed: a picture that uses all 256
// indices, none of them white, and skips pixels, as the palette cannot show
// it; and one whose palette bitmap would not be smaller than the 24-bit
// bitmap of its pixels (a picture one pixel wide, whose rows take a word
// either way), which is stored as those pixels and held once.
RunLengthTable runLengthTable(QByteArrayView bytes, const TBmpLayout &l)
{
    RunLengthTable t;
    runLengthPalette(bytes, l, t.palette, t.colours);
    const qint64 width = l.Width;
    const qint64 rows = rowsOf(l);
    const bool rle4 = l.Compression == BiRle4;
    const auto *codes = reinterpret_cast<const uchar *>(bytes.data());
    bool used[256] = {};
    const qint64 set = walkRunLength(
        bytes, l,
        [&](qint64, qint64, qint64 n, uchar a, uchar b) {
            used[a] = true;
            if (n > 1)
                used[b] = true;
        },
        [&](qint64, qint64, qint64 n, qsizetype at) {
            for (qint64 k = 0; k < n; ++k)
                used[literalIndex(codes + at, rle4, k)] = true;
        });
    const bool skips = set < width * rows;
    int highest = -1;
    for (int k = 0; k < 256; ++k)
        if (used[k])
            highest = k;
    int skipped = -1;
    if (skips) {
        for (int k = 0; k < t.colours && skipped < 0; ++k)
            if (t.palette[k] == RunLengthSkipped)
                skipped = k;
        for (int k = int(t.colours); k < 256 && skipped < 0; ++k)
            if (!used[k])
                skipped = k;
        for (int k = 0; k < 256 && skipped < 0; ++k)
            if (!used[k])
                skipped = k;
    }
    const qint64 size = std::max<qint64>({t.colours, qint64(highest) + 1, qint64(skipped) + 1, 1});
    t.indexed = (!skips || skipped >= 0) &&
                BitmapFileLength(width, rows, size <= 16 ? 4 : 8, size) < BitmapFileLength(width, rows, 24);
    t.table = QList<QRgb>(t.palette, t.palette + size);
    if (skipped >= 0)
        t.table[skipped] = RunLengthSkipped;
    t.fill = std::max(skipped, 0);
    t.skips = skips;
    return t;
}

// Makes rows 1 to count - 1 of stride bytes each, from rows on, copies of
// row 0: a few large copies, doubling what is done, rather than a few small
// writes a row (a picture one pixel wide has millions of rows).
void repeatFirstRow(uchar *rows, qsizetype stride, qint64 count)
{
    for (qint64 done = 1; done < count;) {
        const qint64 n = std::min(done, count - done);
        std::memcpy(rows + stride * done, rows, size_t(stride * n));
        done += n;
    }
}

// The palette picture of runLengthTable, its padding 0.
QImage decodeRunLengthIndexed(QByteArrayView bytes, const TBmpLayout &l, const RunLengthTable &t)
{
    const qint64 width = l.Width;
    const qint64 rows = rowsOf(l);
    QImage image(int(width), int(rows), QImage::Format_Indexed8);
    if (image.isNull())
        return image;
    image.setColorTable(t.table);
    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    std::memset(bits, t.fill, size_t(width));
    std::memset(bits + width, 0, size_t(stride - width));
    repeatFirstRow(bits, stride, rows);
    paintRunLength(
        bytes, l, [&](qint64 y) { return bits + stride * pictureRow(l, rows, y); }, [](uchar index) { return index; });
    return image;
}

void putU16(uchar *at, quint16 v) { qToLittleEndian<quint16>(v, at); }
void putU32(uchar *at, quint32 v) { qToLittleEndian<quint32>(v, at); }

// The pixels of runLengthTable's palette picture in RGB32 and the bitmap
// file Qt's writer makes of that picture (see ReadBmpImage), both in one
// walk over the codes: the indices go straight into the file's rows (4 bits
// a pixel for a table of 16 colours or fewer, else 8; the rows from the
// bottom, their padding 0), their colours into the pixels.
bool decodeRunLengthStored(QByteArrayView bytes, const TBmpLayout &l, const RunLengthTable &t, QImage &pixels,
                           QByteArray &file)
{
    const qint64 width = l.Width;
    const qint64 rows = rowsOf(l);
    QImage image(int(width), int(rows), QImage::Format_RGB32);
    const qint64 colours = t.table.size();
    const bool four = colours <= 16;
    const qint64 length = BitmapFileLength(width, rows, four ? 4 : 8, colours);
    if (image.isNull() || length > MaxMapImageBytes)
        return false;
    QByteArray out(length, Qt::Uninitialized);
    auto *head = reinterpret_cast<uchar *>(out.data());
    const qint64 offset = 54 + 4 * colours;
    const qint64 fileStride = (width * (four ? 4 : 8) + 31) / 32 * 4;
    std::memset(head, 0, 54);
    head[0] = 'B';
    head[1] = 'M';
    putU32(head + 2, quint32(length));
    putU32(head + 10, quint32(offset));
    putU32(head + 14, 40);
    putU32(head + 18, quint32(width));
    putU32(head + 22, quint32(rows));
    putU16(head + 26, 1);
    putU16(head + 28, four ? 4 : 8);
    putU32(head + 34, quint32(fileStride * rows));
    putU32(head + 38, quint32(image.dotsPerMeterX()));
    putU32(head + 42, quint32(image.dotsPerMeterY()));
    putU32(head + 46, quint32(colours));
    putU32(head + 50, quint32(colours));
    for (qint64 c = 0; c < colours; ++c) {
        uchar *e = head + 54 + 4 * c;
        e[0] = uchar(qBlue(t.table[c]));
        e[1] = uchar(qGreen(t.table[c]));
        e[2] = uchar(qRed(t.table[c]));
        e[3] = 0;
    }
    uchar *fileRows = head + offset;
    // Every pixel skipped to begin with where the codes skip any (else each
    // is set once), the padding 0.
    if (t.skips)
        image.fill(t.table[t.fill]);
    const qint64 whole = four ? width / 2 : width;
    const bool half = four && width % 2 != 0;
    std::memset(fileRows, four ? uchar(t.fill << 4 | t.fill) : uchar(t.fill), size_t(whole));
    if (half)
        fileRows[whole] = uchar(t.fill << 4);
    std::memset(fileRows + whole + (half ? 1 : 0), 0, size_t(fileStride - whole - (half ? 1 : 0)));
    repeatFirstRow(fileRows, fileStride, rows);
    uchar *bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    // The row of the picture (from the top) that stored row y is, and the
    // row of the file (from the bottom) that holds it.
    const auto pixelRow = [&](qint64 y) { return reinterpret_cast<QRgb *>(bits + stride * pictureRow(l, rows, y)); };
    const auto fileRow = [&](qint64 y) { return fileRows + fileStride * (rows - 1 - pictureRow(l, rows, y)); };
    const auto putIndex = [&](uchar *f, qint64 x, uchar index) {
        if (!four)
            f[x] = index;
        else if (x % 2 == 0)
            f[x / 2] = uchar((f[x / 2] & 0x0F) | index << 4);
        else
            f[x / 2] = uchar((f[x / 2] & 0xF0) | index);
    };
    const bool rle4 = l.Compression == BiRle4;
    const auto *codes = reinterpret_cast<const uchar *>(bytes.data());
    walkRunLength(
        bytes, l,
        [&](qint64 y, qint64 x, qint64 n, uchar a, uchar b) {
            uchar *f = fileRow(y);
            putRun(pixelRow(y) + x, n, t.table[a], t.table[b]);
            if (!four) {
                putRun(f + x, n, a, b);
                return;
            }
            // Half a byte in front, whole bytes of two pixels, half a byte
            // behind.
            qint64 k = 0;
            if (x % 2 != 0)
                putIndex(f, x + k++, a);
            const uchar even = k % 2 == 0 ? a : b;
            const uchar odd = k % 2 == 0 ? b : a;
            const qint64 pairs = (n - k) / 2;
            std::memset(f + (x + k) / 2, uchar(even << 4 | odd), size_t(pairs));
            k += 2 * pairs;
            if (k < n)
                putIndex(f, x + k, even);
        },
        [&](qint64 y, qint64 x, qint64 n, qsizetype at) {
            QRgb *p = pixelRow(y) + x;
            uchar *f = fileRow(y);
            for (qint64 k = 0; k < n; ++k) {
                const uchar index = literalIndex(codes + at, rle4, k);
                p[k] = t.table[index];
                putIndex(f, x + k, index);
            }
        });
    pixels = image;
    file = std::move(out);
    return true;
}

} // namespace

bool ReadBmpImage(const QByteArray &bytes, QImage &image, QString &error, TBmpPixels want, QByteArray *paletteBitmap)
{
    TBmpLayout layout;
    if (!ReadBmpLayout(bytes, layout)) {
        error = tr("The file is not a bitmap, or its header is damaged.");
        return false;
    }
    const qint64 width = layout.Width;
    const qint64 height = rowsOf(layout);
    if (width * height > MaxMapImagePixels) {
        error = MapImageTooLargeText(width, height, MaxMapImagePixels);
        return false;
    }
    // The reader would make up the rows that are missing.
    bool cut = false;
    CompleteBitmapLength(bytes, &cut);
    // Where a bitmap's pixel offset lies inside its colour table or masks,
    // the reader takes the pixels from behind the table, and leaves the rows
    // it cannot read there as the memory held them: judged by where it reads.
    const bool plainRows =
        layout.Compression == BiRgb || layout.Compression == BiBitfields || layout.Compression == BiAlphaBitfields;
    if (!cut && plainRows && layout.TableEnd() > qint64(layout.PixelOffset))
        cut = layout.TableEnd() + layout.PixelBytes > bytes.size();
    if (cut) {
        error = tr("The bitmap is incomplete: the file ends before its last row of pixels.");
        return false;
    }
    if ((layout.Compression == BiRle8 && layout.BitCount == 8) ||
        (layout.Compression == BiRle4 && layout.BitCount == 4)) {
        if (paletteBitmap)
            paletteBitmap->clear();
        bool read = false;
        if (want == TBmpPixels::Rgb32) {
            image = decodeRunLengthRgb(bytes, layout);
            read = !image.isNull();
        } else {
            const RunLengthTable table = runLengthTable(bytes, layout);
            if (!table.indexed) {
                image = decodeRunLengthRgb(bytes, layout);
                read = !image.isNull();
            } else if (paletteBitmap) {
                read = decodeRunLengthStored(bytes, layout, table, image, *paletteBitmap);
            } else {
                image = decodeRunLengthIndexed(bytes, layout, table);
                read = !image.isNull();
            }
        }
        if (!read) {
            error = MapImageTooLargeText(width, height, MaxMapImagePixels);
            return false;
        }
        return true;
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    reader.setAllocationLimit(int((MaxMapImagePixels * 4) >> 20) + 16);
    QImage read;
    if (!reader.read(&read) || read.isNull()) {
        error = tr("The bitmap cannot be read: %1").arg(reader.errorString());
        return false;
    }
    if (read.width() != width || read.height() != height) {
        error = tr("The bitmap cannot be read: %1").arg(reader.errorString());
        return false;
    }
    image = want == TBmpPixels::Rgb32 ? read.convertToFormat(QImage::Format_RGB32) : read;
    return true;
}

bool DecodeBmpBytes(const QByteArray &bytes, TDecodedMapImage &out, QString &error)
{
    if (const QByteArrayView tiff = TiffInBitmap(bytes); !tiff.isEmpty()) {
        // A view, not a copy, of what may be a large file.
        const QByteArray view = QByteArray::fromRawData(tiff.data(), tiff.size());
        return TGeoTIFF::Decode(view, out.Pixels, out.Declared, error);
    }
    QImage image;
    if (!ReadBmpImage(bytes, image, error, TBmpPixels::Rgb32))
        return false;
    out.Pixels = image;
    out.Declared = image.size();
    return true;
}

bool DecodeMapImage(const TMapImage &image, TDecodedMapImage &out, QString &error)
{
    if (image.Empty()) {
        error = tr("The map image is empty.");
        return false;
    }
    switch (image.Format()) {
    case mfJPEG: return DecodeJpegBytes(image.Bytes(), out, error);
    case mfBitmap:
    case mfDXFBitmap: return DecodeBmpBytes(image.Bytes(), out, error);
    case mfWMF: return DecodeMetafileBytes(image.Bytes(), false, out, error);
    case mfEMF: return DecodeMetafileBytes(image.Bytes(), true, out, error);
    default: error = tr("This graphic format is not supported."); return false;
    }
}

} // namespace brv
