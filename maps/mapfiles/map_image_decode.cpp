#include "maps/mapfiles/map_image_decode.h"

#include "maps/mapfiles/geo_tiff.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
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

// Walks RLE8 or RLE4 codes and hands every pixel they set to Put (the row
// as stored, the column, the palette index). Codes that reach beyond a row
// or the picture are clipped; the picture ends with its end code or with
// its data. Returns how many pixels were set: within a row the codes only
// move on, so no pixel is set twice.
template <class Put> qint64 walkRunLength(QByteArrayView bytes, const TBmpLayout &l, Put &&put)
{
    const bool rle4 = l.Compression == BiRle4;
    const qint64 width = l.Width;
    const qint64 rows = l.Height < 0 ? -qint64(l.Height) : qint64(l.Height);
    const qsizetype n = bytes.size();
    const auto at = [&](qsizetype k) { return uchar(bytes[k]); };
    // The index of pixel k of a run: RLE4 alternates the high and the low
    // half of its byte.
    const auto nibble = [](uchar b, qint64 k) { return uchar(k % 2 == 0 ? b >> 4 : b & 0x0F); };
    qsizetype i = l.PixelOffset;
    qint64 x = 0;
    qint64 y = 0; // in the order the rows are stored
    qint64 set = 0;
    while (y < rows && i + 2 <= n) {
        const int count = at(i);
        const int code = at(i + 1);
        i += 2;
        if (count > 0) {
            const qint64 end = std::min(width, x + count);
            for (qint64 k = 0; x + k < end; ++k)
                put(y, x + k, rle4 ? nibble(uchar(code), k) : uchar(code));
            set += std::max<qint64>(0, end - x);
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
            const qint64 end = std::min(width, x + code);
            for (qint64 k = 0; x + k < end; ++k)
                put(y, x + k, rle4 ? nibble(at(i + k / 2), k) : at(i + k));
            set += std::max<qint64>(0, end - x);
            x += code;
            i += used;
        }
    }
    return set;
}

// Decodes RLE8 or RLE4 codes into a palette picture: the indices the codes
// give, with the colour table (an index beyond it black), and the pixels
// they skip white. Qt's reader leaves the skipped pixels as the memory
// held them, so that every load would show, and store, another picture;
// here every pixel is set. The skipped pixels take a white entry of the
// table, else an index no code uses (the first beyond the table, so that
// a 4-bit picture stays within 16 colours where it can); only a picture
// that uses all 256 indices, none of them white, and skips pixels is
// decoded in RGB32, as the palette cannot show it.
QImage decodeRunLength(QByteArrayView bytes, const TBmpLayout &l)
{
    const qint64 width = l.Width;
    const qint64 rows = l.Height < 0 ? -qint64(l.Height) : qint64(l.Height);
    QRgb palette[256];
    std::fill(std::begin(palette), std::end(palette), RunLengthNoColour);
    const qint64 table = 14 + qint64(l.InfoSize);
    const qint64 colours = std::min<qint64>({l.Colours, qint64(1) << l.BitCount, (bytes.size() - table) / 4});
    for (qint64 c = 0; c < colours; ++c) {
        const auto *e = reinterpret_cast<const uchar *>(bytes.data() + table + c * 4);
        palette[c] = qRgb(e[2], e[1], e[0]);
    }
    bool used[256] = {};
    const qint64 set = walkRunLength(bytes, l, [&](qint64, qint64, uchar index) { used[index] = true; });
    const bool skips = set < width * rows;
    int highest = -1;
    for (int k = 0; k < 256; ++k)
        if (used[k])
            highest = k;
    int skipped = -1;
    if (skips) {
        for (int k = 0; k < colours && skipped < 0; ++k)
            if (palette[k] == RunLengthSkipped)
                skipped = k;
        for (int k = int(colours); k < 256 && skipped < 0; ++k)
            if (!used[k])
                skipped = k;
        for (int k = 0; k < 256 && skipped < 0; ++k)
            if (!used[k])
                skipped = k;
    }
    const auto rowOf = [&](qint64 y) { return int(l.Height < 0 ? y : rows - 1 - y); };
    if (skips && skipped < 0) {
        QImage image(int(width), int(rows), QImage::Format_RGB32);
        if (image.isNull())
            return image;
        image.fill(RunLengthSkipped);
        walkRunLength(bytes, l, [&](qint64 y, qint64 x, uchar index) {
            reinterpret_cast<QRgb *>(image.scanLine(rowOf(y)))[x] = palette[index];
        });
        return image;
    }
    QImage image(int(width), int(rows), QImage::Format_Indexed8);
    if (image.isNull())
        return image;
    QList<QRgb> colourTable(std::max<qint64>({colours, qint64(highest) + 1, qint64(skipped) + 1, 1}));
    for (qsizetype k = 0; k < colourTable.size(); ++k)
        colourTable[k] = palette[k];
    if (skipped >= 0)
        colourTable[skipped] = RunLengthSkipped;
    image.setColorTable(colourTable);
    image.fill(uint(std::max(skipped, 0)));
    walkRunLength(bytes, l, [&](qint64 y, qint64 x, uchar index) { image.scanLine(rowOf(y))[x] = index; });
    return image;
}

} // namespace

bool ReadBmpImage(const QByteArray &bytes, QImage &image, QString &error)
{
    TBmpLayout layout;
    if (!ReadBmpLayout(bytes, layout)) {
        error = tr("The file is not a bitmap, or its header is damaged.");
        return false;
    }
    const qint64 width = layout.Width;
    const qint64 height = layout.Height < 0 ? -qint64(layout.Height) : qint64(layout.Height);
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
        image = decodeRunLength(bytes, layout);
        if (image.isNull()) {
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
    image = read;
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
    if (!ReadBmpImage(bytes, image, error))
        return false;
    out.Pixels = image.convertToFormat(QImage::Format_RGB32);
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
