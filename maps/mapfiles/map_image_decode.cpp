#include "maps/mapfiles/map_image_decode.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QPainter>

#include <cmath>
#include <csetjmp>
#include <cstdio>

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

QString MapImageTooLargeText(qint64 width, qint64 height)
{
    return tr("The image is too large: %1 x %2 pixels (at most %3 million pixels can be shown).")
        .arg(width)
        .arg(height)
        .arg(MaxDeclaredMapImagePixels >> 20);
}

bool DecodeJpegBytes(const QByteArray &bytes, TDecodedMapImage &out, QString &error)
{
    jpeg_decompress_struct cinfo{};
    JpegError err{};
    cinfo.err = jpeg_std_error(&err.mgr);
    err.mgr.error_exit = jpegErrorExit;
    err.mgr.emit_message = jpegMessage;
    QImage image;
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
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    image = QImage(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB888);
    if (image.isNull())
        longjmp(err.jump, 1);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = image.scanLine(int(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    out.Pixels = image.convertToFormat(QImage::Format_RGB32);
    out.Declared = QSize(int(w), int(h));
    return true;
}

bool DecodeBmpBytes(const QByteArray &bytes, TDecodedMapImage &out, QString &error)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) {
        error = tr("The bitmap cannot be read: %1").arg(reader.errorString());
        return false;
    }
    if (qint64(size.width()) * size.height() > MaxMapImagePixels) {
        error = MapImageTooLargeText(size.width(), size.height());
        return false;
    }
    reader.setAllocationLimit(int((MaxMapImagePixels * 4) >> 20) + 16);
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        error = tr("The bitmap cannot be read: %1").arg(reader.errorString());
        return false;
    }
    out.Pixels = image.convertToFormat(QImage::Format_RGB32);
    out.Declared = size;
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
