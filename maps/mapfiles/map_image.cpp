#include "maps/mapfiles/map_image.h"

#include "platform/binary_stream.h"

#include <QString>

namespace brv {

namespace {

// Header of a BMP file: "BM", the file's length, two reserved words and the
// offset of the pixels.
constexpr int BmpFileHeaderSize = 14;
// The smallest info header a BMP file can have (the old core header).
constexpr int BmpCoreHeaderSize = 12;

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

void TMyBitmap::ReadData(BinaryStream &S)
{
    const qint64 at = S.position();
    const QByteArray header = readCounted(S, BmpFileHeaderSize, "bitmap header");
    if (!header.startsWith("BM"))
        throw StreamError(QStringLiteral("Damaged stream: no bitmap at position %1").arg(at));
    const auto *b = reinterpret_cast<const unsigned char *>(header.constData());
    const quint32 length = quint32(b[2]) | quint32(b[3]) << 8 | quint32(b[4]) << 16 | quint32(b[5]) << 24;
    if (length < BmpFileHeaderSize + BmpCoreHeaderSize)
        throw StreamError(QStringLiteral("Damaged stream: bitmap of %1 bytes at position %2").arg(length).arg(at));
    FBytes = header + readCounted(S, qint64(length) - BmpFileHeaderSize, "bitmap");
}

void TMyBitmap::WriteData(BinaryStream &S) const
{
    // The stored form carries no count of its own, so anything but a whole
    // BMP file would make the rest of the project unreadable.
    if (!FBytes.startsWith("BM") || FBytes.size() < BmpFileHeaderSize + BmpCoreHeaderSize)
        throw StreamError(QStringLiteral("The map image is not a bitmap file and cannot be stored"));
    S.writeBytes(FBytes);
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
