#include "maps/mapfiles/map_image.h"

#include "platform/binary_stream.h"

#include <QString>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>

namespace brv {

namespace {

// Header of a BMP file: "BM", the file's length, two reserved words and the
// offset of the pixels.
constexpr int BmpFileHeaderSize = 14;
// The smallest info header a BMP file can have (the old core header).
constexpr int BmpCoreHeaderSize = 12;
// The largest info header there is (version 5).
constexpr int BmpLargestInfoHeaderSize = 124;
// Of any info header but the core one, the fields up to the size of the
// pixel data: size, width, height, planes, bits per pixel, compression,
// image size.
constexpr int BmpInfoFieldsSize = 24;

// The field of the info header (from its start) that counts the colours of
// the table, and the end of that header's fields.
constexpr int BmpColoursUsedField = 32;
constexpr int BmpInfoHeaderSize = 40;
// Of a version 5 info header: the kind of colour space, and where the
// colour profile lies (from the header's start) and how long it is.
constexpr int BmpV5ColourSpaceField = 56;
constexpr int BmpV5ProfileField = 112;
constexpr quint32 BmpProfileEmbedded = 0x4D424544; // "MBED"
constexpr quint32 BmpProfileLinked = 0x4C494E4B;   // "LINK"

// Marks the TIFF file behind a bitmap's pixel data.
constexpr QByteArrayView TiffTag("BRIVTIFF");

quint32 u32At(QByteArrayView b, qsizetype at) { return qFromLittleEndian<quint32>(b.data() + at); }

quint16 u16At(QByteArrayView b, qsizetype at) { return qFromLittleEndian<quint16>(b.data() + at); }

void setU32At(QByteArray &b, qsizetype at, quint32 v) { qToLittleEndian<quint32>(v, b.data() + at); }

QByteArray readCounted(BinaryStream &S, qint64 count, const char *what)
{
    if (count > S.remaining() || count > MaxMapImageBytes)
        throw StreamError(QStringLiteral("Damaged stream: %1 of %2 bytes at position %3, %4 bytes left")
                              .arg(QLatin1String(what))
                              .arg(count)
                              .arg(S.position())
                              .arg(S.remaining()));
    return S.readBytes(count);
}

} // namespace

void TMyJPEG::ReadData(BinaryStream &S)
{
    const std::int32_t count = S.readI32();
    if (count < 0)
        throw StreamError(QStringLiteral("Damaged stream: JPEG image of %1 bytes").arg(count));
    FBytes = readCounted(S, count, "JPEG image");
}

void TMyJPEG::WriteData(BinaryStream &S) const
{
    S.writeI32(static_cast<std::int32_t>(FBytes.size()));
    S.writeBytes(FBytes);
}

void TMyMetafile::ReadData(BinaryStream &S)
{
    const std::int32_t count = S.readI32();
    FBytes.clear();
    if (count <= 4)
        return;
    FBytes = readCounted(S, qint64(count) - 4, "metafile");
}

void TMyMetafile::WriteData(BinaryStream &S) const
{
    S.writeI32(static_cast<std::int32_t>(FBytes.size() + 4));
    S.writeBytes(FBytes);
}

bool ReadBmpLayout(QByteArrayView Bytes, TBmpLayout &Layout)
{
    if (Bytes.size() < BmpFileHeaderSize + BmpCoreHeaderSize || !Bytes.startsWith("BM"))
        return false;
    TBmpLayout l;
    l.FileSize = u32At(Bytes, 2);
    l.PixelOffset = u32At(Bytes, 10);
    const quint32 infoSize = u32At(Bytes, BmpFileHeaderSize);
    const qsizetype info = BmpFileHeaderSize + 4;
    int planes = 0;
    if (infoSize == BmpCoreHeaderSize) {
        l.Width = u16At(Bytes, info);
        l.Height = u16At(Bytes, info + 2);
        planes = u16At(Bytes, info + 4);
        l.BitCount = u16At(Bytes, info + 6);
    } else {
        if (infoSize < 40 || infoSize > BmpLargestInfoHeaderSize ||
            Bytes.size() < BmpFileHeaderSize + BmpInfoFieldsSize)
            return false;
        l.Width = qint32(u32At(Bytes, info));
        l.Height = qint32(u32At(Bytes, info + 4));
        planes = u16At(Bytes, info + 8);
        l.BitCount = u16At(Bytes, info + 10);
        l.Compression = u32At(Bytes, info + 12);
    }
    const bool knownDepth = l.BitCount == 1 || l.BitCount == 2 || l.BitCount == 4 || l.BitCount == 8 ||
                            l.BitCount == 16 || l.BitCount == 24 || l.BitCount == 32;
    if (planes != 1 || !knownDepth || l.Width <= 0 || l.Height == 0 || l.Height == std::numeric_limits<qint32>::min() ||
        l.PixelOffset < BmpFileHeaderSize + infoSize)
        return false;
    const qint64 rows = l.Height < 0 ? -qint64(l.Height) : qint64(l.Height);
    if (l.Compression == BiRgb || l.Compression == BiBitfields || l.Compression == BiAlphaBitfields) {
        // Each row is padded to whole 32-bit words. Width and height near
        // 2^31 both would overflow the product; such a length, far beyond
        // any file, is kept at 2^62.
        constexpr qint64 Unreadable = qint64(1) << 62;
        const qint64 rowBytes = (qint64(l.Width) * l.BitCount + 31) / 32 * 4;
        l.PixelBytes = rows > Unreadable / rowBytes ? Unreadable : rowBytes * rows;
    } else if (l.Compression >= BiRle8 && l.Compression <= BiPng) {
        const quint32 sizeImage = u32At(Bytes, info + 16);
        l.PixelBytes = sizeImage > 0 ? qint64(sizeImage) : -1;
    }
    l.InfoSize = infoSize;
    // Palette images have a table of 2^depth colours unless the header
    // gives fewer; others have one only when the header gives a count.
    const qint64 full = l.BitCount <= 8 ? qint64(1) << l.BitCount : 0;
    if (infoSize == BmpCoreHeaderSize) {
        l.Colours = full;
    } else if (Bytes.size() >= BmpFileHeaderSize + BmpColoursUsedField + 4) {
        const quint32 used = u32At(Bytes, BmpFileHeaderSize + BmpColoursUsedField);
        l.Colours = used > 0 ? qint64(used) : full;
    }
    Layout = l;
    return true;
}

qint64 TBmpLayout::TableEnd() const
{
    if (Colours < 0)
        return -1;
    const bool masksBehind =
        InfoSize == BmpInfoHeaderSize && (Compression == BiBitfields || Compression == BiAlphaBitfields);
    const qint64 masks = masksBehind ? (Compression == BiBitfields ? 12 : 16) : 0;
    const qint64 entry = InfoSize == BmpCoreHeaderSize ? 3 : 4;
    // A table is read for palette pixels only; above 8 bits a colour count
    // is a hint to palette displays, and writers leave its table out.
    const qint64 table = BitCount <= 8 ? Colours * entry : 0;
    return BmpFileHeaderSize + qint64(InfoSize) + masks + table;
}

namespace {

// How run-length codes end: the bytes up to the end of the picture, or one
// of these.
constexpr qint64 RleCut = -1;     // the data ends before the picture does
constexpr qint64 RleOutside = -2; // a code leaves the rows or the picture

// Walks RLE8 codes (RLE4 codes when rle4) of a picture of width x rows
// pixels.
// The picture ends with its end code, with the end of line of its last
// row, or when the data ends right after the last row's last pixel.
qint64 runLengthBytes(QByteArrayView data, bool rle4, qint64 width, qint64 rows)
{
    const qsizetype n = data.size();
    qint64 x = 0;
    qint64 y = 0;
    qsizetype i = 0;
    const auto at = [&](qsizetype k) { return quint8(data[k]); };
    while (y < rows) {
        if (i + 2 > n)
            return i == n && y == rows - 1 && x == width ? i : RleCut;
        const int count = at(i);
        const int code = at(i + 1);
        i += 2;
        if (count > 0) {
            x += count;
        } else if (code == 0) {
            ++y;
            x = 0;
        } else if (code == 1) {
            return i;
        } else if (code == 2) {
            if (i + 2 > n)
                return RleCut;
            x += at(i);
            y += at(i + 1);
            i += 2;
        } else {
            // Absolute run: the pixels themselves, padded to whole words.
            const qint64 bytes = ((rle4 ? (code + 1) / 2 : code) + 1) / 2 * 2;
            if (i + bytes > n)
                return RleCut;
            x += code;
            i += bytes;
        }
        if (x > width || y > rows)
            return RleOutside;
    }
    // An end code behind the last row's end of line belongs to the data.
    if (i + 2 <= n && at(i) == 0 && at(i + 1) == 1)
        i += 2;
    return i;
}

} // namespace

qint64 CompleteBitmapLength(QByteArrayView Bytes, bool *PixelsCut)
{
    if (PixelsCut)
        *PixelsCut = false;
    TBmpLayout l;
    if (!ReadBmpLayout(Bytes, l))
        return -1;
    const bool rle = l.Compression == BiRle8 || l.Compression == BiRle4;
    const bool rows = l.Compression == BiRgb || l.Compression == BiBitfields || l.Compression == BiAlphaBitfields;
    qint64 length = -1;
    bool cut = false;
    if (rle) {
        const qint64 start = l.PixelOffset;
        const qint64 end = l.PixelBytes >= 0 ? start + l.PixelBytes : Bytes.size();
        cut = start > Bytes.size();
        if (!cut && end > Bytes.size()) {
            // Writers get the image size wrong the other way too: an image
            // size beyond the file does not cut a picture whose codes end
            // within it, which is kept up to their end (BitmapOfLength
            // then cuts the image size to match).
            const qint64 used =
                l.Height > 0 ? runLengthBytes(Bytes.sliced(start), l.Compression == BiRle4, l.Width, l.Height) : RleCut;
            cut = used == RleCut;
            if (used >= 0)
                length = start + used;
        } else if (!cut && start <= end && l.Height > 0) {
            const qint64 used =
                runLengthBytes(Bytes.sliced(start, end - start), l.Compression == BiRle4, l.Width, l.Height);
            cut = used == RleCut;
            if (used >= 0)
                length = l.PixelBytes >= 0 ? end : start + used;
            // Writers get the image size wrong: codes that run on past it
            // are no cut file when they end within it, but the bytes cannot
            // be cut to that size.
            if (cut && end < Bytes.size())
                cut = runLengthBytes(Bytes.sliced(start), l.Compression == BiRle4, l.Width, l.Height) == RleCut;
        }
    } else if (rows) {
        cut = l.DescribedLength() > Bytes.size();
        if (!cut)
            length = l.DescribedLength();
    }
    if (PixelsCut)
        *PixelsCut = cut;
    // Masks describe pixels of 16 or 32 bits; run-length codes are of one
    // depth each.
    const bool depthFits = l.Compression == BiRle8   ? l.BitCount == 8
                           : l.Compression == BiRle4 ? l.BitCount == 4
                           : l.Compression == BiRgb  ? true
                                                     : l.BitCount == 16 || l.BitCount == 32;
    const qint64 table = l.TableEnd();
    const bool tableFits =
        table >= 0 && table <= l.PixelOffset && (l.BitCount > 8 || l.Colours <= (qint64(1) << l.BitCount));
    if (!depthFits || !tableFits || length < 0)
        return -1;
    // A version 5 header may point to a colour profile, which writers put
    // behind the pixels; the bitmap then ends behind the profile.
    if (l.InfoSize == BmpLargestInfoHeaderSize && Bytes.size() >= BmpFileHeaderSize + BmpLargestInfoHeaderSize) {
        const quint32 kind = u32At(Bytes, BmpFileHeaderSize + BmpV5ColourSpaceField);
        if (kind == BmpProfileEmbedded || kind == BmpProfileLinked) {
            const qint64 end = BmpFileHeaderSize + qint64(u32At(Bytes, BmpFileHeaderSize + BmpV5ProfileField)) +
                               u32At(Bytes, BmpFileHeaderSize + BmpV5ProfileField + 4);
            if (end > Bytes.size())
                return -1;
            length = std::max(length, end);
        }
    }
    return length;
}

QByteArray BitmapOfLength(QByteArray Bytes, qint64 Length)
{
    Bytes.truncate(Length);
    if (Bytes.size() >= BmpFileHeaderSize)
        setU32At(Bytes, 2, quint32(Length));
    TBmpLayout l;
    if (ReadBmpLayout(Bytes, l) && (l.Compression == BiRle8 || l.Compression == BiRle4) && l.PixelBytes >= 0 &&
        l.DescribedLength() > Length && l.PixelOffset <= Length)
        setU32At(Bytes, BmpFileHeaderSize + 20, quint32(Length - l.PixelOffset));
    return Bytes;
}

QList<qint64> TMyBitmap::StoredLengths(BinaryStream &S)
{
    const qint64 at = S.position();
    const qint64 available = S.remaining();
    const QByteArray head = S.readBytes(std::min<qint64>(available, BmpFileHeaderSize + BmpInfoFieldsSize));
    S.seek(at);
    QList<qint64> lengths;
    if (head.size() < BmpFileHeaderSize + BmpCoreHeaderSize || !head.startsWith("BM"))
        return lengths;
    const qint64 fileSize = u32At(head, 2);
    TBmpLayout layout;
    const qint64 described = ReadBmpLayout(head, layout) ? layout.DescribedLength() : -1;
    const auto fits = [&](qint64 n) {
        return n >= BmpFileHeaderSize + BmpCoreHeaderSize && n <= available && n <= MaxMapImageBytes;
    };
    // A file-size field shorter than the pixel data cannot be right.
    if (fits(fileSize) && fileSize >= described)
        lengths.append(fileSize);
    if (fits(described) && described != fileSize)
        lengths.append(described);
    return lengths;
}

void TMyBitmap::ReadData(BinaryStream &S)
{
    const QList<qint64> lengths = StoredLengths(S);
    if (lengths.isEmpty())
        throw StreamError(QStringLiteral("Damaged stream: no bitmap at position %1").arg(S.position()));
    ReadData(S, lengths.front());
}

void TMyBitmap::ReadData(BinaryStream &S, qint64 Length)
{
    const qint64 at = S.position();
    FBytes = readCounted(S, Length, "bitmap");
    if (FBytes.size() < BmpFileHeaderSize + BmpCoreHeaderSize || !FBytes.startsWith("BM"))
        throw StreamError(QStringLiteral("Damaged stream: no bitmap at position %1").arg(at));
    if (u32At(FBytes, 2) != quint32(Length))
        FBytes = BitmapOfLength(std::move(FBytes), Length);
}

bool TMyBitmap::Storable(QByteArrayView Head, qint64 Length)
{
    // The stored form carries no count of its own, so anything but a whole
    // BMP file would make the rest of the project unreadable.
    TBmpLayout layout;
    const bool described = ReadBmpLayout(Head, layout);
    return Head.startsWith("BM") && Length >= BmpFileHeaderSize + BmpCoreHeaderSize && Length <= MaxMapImageBytes &&
           !(described && layout.DescribedLength() > Length);
}

namespace {

// Bytes of a row of 24-bit pixels in a bitmap file: whole 32-bit words.
qint64 rgbRowBytes(qint64 width) { return (width * 24 + 31) / 32 * 4; }

// The rows of a bitmap held as pixels go out in bands of about this many
// bytes: few calls into the stream, and nothing beside the pixels that
// grows with the image.
constexpr qint64 PixelRowBand = qint64(1) << 20;

} // namespace

qint64 BitmapFileLength(qint64 Width, qint64 Height, int Bits, qint64 Colours)
{
    return BmpFileHeaderSize + BmpInfoHeaderSize + 4 * Colours + (Width * Bits + 31) / 32 * 4 * Height;
}

QByteArray RgbBitmapHeader(const QImage &Image)
{
    const qint64 w = Image.width();
    const qint64 h = Image.height();
    const qint64 stride = rgbRowBytes(w);
    const qint64 length = BmpFileHeaderSize + BmpInfoHeaderSize + stride * h;
    if (Image.isNull() || length > MaxMapImageBytes)
        return QByteArray();
    QByteArray head(BmpFileHeaderSize + BmpInfoHeaderSize, '\0');
    head[0] = 'B';
    head[1] = 'M';
    setU32At(head, 2, quint32(length));
    setU32At(head, 10, quint32(head.size()));
    setU32At(head, 14, BmpInfoHeaderSize);
    setU32At(head, 18, quint32(w));
    setU32At(head, 22, quint32(h));
    qToLittleEndian<quint16>(1, head.data() + 26);
    qToLittleEndian<quint16>(24, head.data() + 28);
    setU32At(head, 34, quint32(stride * h));
    setU32At(head, 38, quint32(Image.dotsPerMeterX()));
    setU32At(head, 42, quint32(Image.dotsPerMeterY()));
    return head;
}

bool TMyBitmap::SetPixelRows(QByteArray Head, const QImage &Pixels)
{
    TBmpLayout l;
    if (Pixels.isNull() || !ReadBmpLayout(Head, l) || l.InfoSize != BmpInfoHeaderSize || l.BitCount != 24 ||
        l.Compression != BiRgb || l.PixelOffset != quint32(Head.size()) || l.Width != Pixels.width() ||
        (l.Height < 0 ? -qint64(l.Height) : qint64(l.Height)) != Pixels.height() ||
        l.DescribedLength() > MaxMapImageBytes)
        return false;
    setU32At(Head, 2, quint32(l.DescribedLength()));
    FHead = std::move(Head);
    FPixels = Pixels;
    FBytes.clear();
    return true;
}

bool TMyBitmap::HoldAsPixels(const QImage &Pixels)
{
    TBmpLayout l;
    if (!FPixels.isNull() || !ReadBmpLayout(FBytes, l) || l.DescribedLength() != FBytes.size())
        return false;
    TMyBitmap held(FFormat);
    if (!held.SetPixelRows(FBytes.left(l.PixelOffset), Pixels) || held.FHead != FBytes.left(l.PixelOffset))
        return false;
    // The bytes are let go of only when the rows written from the pixels
    // are theirs.
    const char *at = FBytes.constData() + l.PixelOffset;
    bool same = true;
    held.putPixelRows([&](const char *data, qint64 n) {
        same = same && std::equal(data, data + n, at);
        at += n;
    });
    if (!same)
        return false;
    FHead = std::move(held.FHead);
    FPixels = Pixels;
    FBytes = QByteArray();
    return true;
}

bool TMyBitmap::ReadPixelRows(BinaryStream &S, qint64 MaxPixels)
{
    // Headers this large are no plain bitmap's; they would be held whole.
    constexpr qint64 LargestPlainHead = 64 * 1024;
    const qint64 at = S.position();
    const qint64 available = S.remaining();
    TBmpLayout l;
    if (!ReadBmpLayout(S.readBytes(std::min<qint64>(available, BmpFileHeaderSize + BmpInfoHeaderSize)), l) ||
        l.InfoSize != BmpInfoHeaderSize || l.BitCount != 24 || l.Compression != BiRgb || l.Colours != 0 ||
        l.PixelOffset > LargestPlainHead || l.DescribedLength() > available) {
        S.seek(at);
        return false;
    }
    const qint64 w = l.Width;
    const qint64 rows = l.Height < 0 ? -qint64(l.Height) : qint64(l.Height);
    QImage pixels;
    if (w * rows <= MaxPixels)
        pixels = QImage(int(w), int(rows), QImage::Format_RGB32);
    S.seek(at);
    if (pixels.isNull())
        return false;
    QByteArray head = S.readBytes(l.PixelOffset);
    const qint64 stride = rgbRowBytes(w);
    const qint64 band = std::clamp<qint64>(PixelRowBand / stride, 1, rows);
    QByteArray buffer(band * stride, Qt::Uninitialized);
    for (qint64 done = 0; done < rows; done += band) {
        const qint64 n = std::min(band, rows - done);
        S.readRaw(buffer.data(), n * stride);
        for (qint64 k = 0; k < n; ++k) {
            const auto *src = reinterpret_cast<const uchar *>(buffer.constData()) + k * stride;
            const qint64 stored = done + k;
            auto *dst = reinterpret_cast<QRgb *>(pixels.scanLine(int(l.Height > 0 ? rows - 1 - stored : stored)));
            for (qint64 x = 0; x < w; ++x, src += 3)
                dst[x] = qRgb(src[2], src[1], src[0]);
            if (std::any_of(src, src + (stride - 3 * w), [](uchar b) { return b != 0; })) {
                S.seek(at);
                return false;
            }
        }
    }
    // The resolution as Qt's reader takes it from the header (a 0 leaves
    // the image's own).
    pixels.setDotsPerMeterX(qint32(u32At(head, 38)));
    pixels.setDotsPerMeterY(qint32(u32At(head, 42)));
    if (!SetPixelRows(std::move(head), pixels)) {
        S.seek(at);
        return false;
    }
    return true;
}

void TMyBitmap::SetBytes(const QByteArray &v)
{
    FHead.clear();
    FPixels = QImage();
    FBytes = v;
}

qint64 TMyBitmap::Length() const
{
    if (!FBytes.isEmpty() || FPixels.isNull())
        return FBytes.size();
    return FHead.size() + rgbRowBytes(FPixels.width()) * FPixels.height();
}

template <class Sink> void TMyBitmap::putPixelRows(Sink &&Put) const
{
    const qint64 w = FPixels.width();
    const qint64 h = FPixels.height();
    const qint64 stride = rgbRowBytes(w);
    const bool fromBottom = qint32(u32At(FHead, 22)) > 0;
    const qint64 band = std::clamp<qint64>(PixelRowBand / stride, 1, h);
    // Pixels of another format than RGB32 are converted a band at a time,
    // as a whole image would be converted pixel by pixel.
    const bool direct = FPixels.format() == QImage::Format_RGB32;
    // Each pixel goes out as the four bytes of its QRgb (blue, green, red
    // and alpha on this little-endian layout), the alpha overwritten by the
    // next pixel or the padding: one store a pixel. Four bytes of room
    // behind the band take the last one's. The padding is 0 from the start
    // but for the byte behind a row's last pixel, which that pixel's alpha
    // takes: cleared again, a row of a narrow picture costs little more
    // than its pixels.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
    QByteArray out(band * stride + 4, '\0');
    const bool padded = stride > 3 * w;
    for (qint64 done = 0; done < h; done += band) {
        const qint64 n = std::min(band, h - done);
        // The image rows of this band, first to last as they are written.
        const qint64 top = fromBottom ? h - done - n : done;
        QImage converted;
        if (!direct)
            converted = FPixels.copy(0, int(top), int(w), int(n)).convertToFormat(QImage::Format_RGB32);
        const QImage &rows = direct ? FPixels : converted;
        const uchar *bits = rows.constBits();
        const qsizetype bpl = rows.bytesPerLine();
        const qint64 first = direct ? 0 : top;
        char *p = out.data();
        for (qint64 k = 0; k < n; ++k, p += stride) {
            const qint64 y = fromBottom ? top + n - 1 - k : top + k;
            const auto *src = reinterpret_cast<const QRgb *>(bits + bpl * (y - first));
            for (qint64 x = 0; x < w; ++x)
                std::memcpy(p + 3 * x, src + x, 4);
            if (padded)
                p[3 * w] = '\0';
        }
        Put(out.constData(), n * stride);
    }
}

void TMyBitmap::MakeBytes() const
{
    if (FPixels.isNull())
        return;
    QByteArray bytes(Length(), Qt::Uninitialized);
    std::copy(FHead.cbegin(), FHead.cend(), bytes.begin());
    char *at = bytes.data() + FHead.size();
    putPixelRows([&at](const char *data, qint64 n) {
        std::copy(data, data + n, at);
        at += n;
    });
    FBytes = std::move(bytes);
}

void TMyBitmap::WriteData(BinaryStream &S) const
{
    if (FBytes.isEmpty() && !FPixels.isNull()) {
        // Straight from the pixels into the stream, a band of rows at a
        // time: the project's save streams into its file, so the bitmap
        // is never held whole beside the pixels.
        S.writeBytes(FHead);
        putPixelRows([&S](const char *data, qint64 n) { S.writeRaw(data, n); });
        return;
    }
    if (!Storable(FBytes, FBytes.size()))
        throw StreamError(QStringLiteral("The map image is not a bitmap file and cannot be stored"));
    if (u32At(FBytes, 2) == quint32(FBytes.size())) {
        S.writeBytes(FBytes);
        return;
    }
    QByteArray header = FBytes.left(BmpFileHeaderSize);
    setU32At(header, 2, quint32(FBytes.size()));
    S.writeBytes(header);
    S.writeRaw(FBytes.constData() + BmpFileHeaderSize, FBytes.size() - BmpFileHeaderSize);
}

namespace {

// Whether a bitmap of this layout can be the preview in a TIFF's stored
// form: one that Qt's writer makes of at most MaxTiffPreviewSide pixels a
// side, in 1, 4, 8 or 24 bits: earlier builds wrote the pixels' own
// depth, this one a palette, and all of them stay readable.
bool tiffPreviewLayout(const TBmpLayout &l)
{
    return l.InfoSize == BmpInfoHeaderSize && l.Compression == BiRgb && l.Width <= MaxTiffPreviewSide && l.Height > 0 &&
           l.Height <= MaxTiffPreviewSide && l.DescribedLength() >= 0;
}

} // namespace

QByteArray BitmapWithTiff(const QByteArray &Preview, const QByteArray &Tiff)
{
    TBmpLayout layout;
    if (!ReadBmpLayout(Preview, layout) || !tiffPreviewLayout(layout) || layout.DescribedLength() > Preview.size())
        return QByteArray();
    QByteArray out;
    out.reserve(layout.DescribedLength() + TiffTag.size() + Tiff.size());
    out.append(Preview.constData(), layout.DescribedLength());
    out.append(TiffTag.data(), TiffTag.size());
    out.append(Tiff);
    setU32At(out, 2, quint32(out.size()));
    return out;
}

QByteArrayView TiffInBitmap(const QByteArray &Bitmap)
{
    TBmpLayout layout;
    if (!ReadBmpLayout(Bitmap, layout) || !tiffPreviewLayout(layout))
        return QByteArrayView();
    const qint64 at = layout.DescribedLength();
    if (Bitmap.size() <= at + TiffTag.size() || QByteArrayView(Bitmap).sliced(at, TiffTag.size()) != TiffTag)
        return QByteArrayView();
    return QByteArrayView(Bitmap).sliced(at + TiffTag.size());
}

std::unique_ptr<TMapImage> CreateMapGraphic(int Format)
{
    switch (Format) {
    case mfJPEG:
        return std::make_unique<TMyJPEG>();
    case mfBitmap:
    case mfDXFBitmap:
        return std::make_unique<TMyBitmap>(Format);
    case mfWMF:
        return std::make_unique<TMyMetafile>(false);
    case mfEMF:
        return std::make_unique<TMyMetafile>(true);
    default:
        return nullptr;
    }
}

} // namespace brv
