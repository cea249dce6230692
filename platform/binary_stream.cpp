#include "platform/binary_stream.h"

#include <QBuffer>
#include <QtEndian>

#include <cstring>

namespace brv {

StreamError::StreamError(const QString &message) : EBrivantoError(message) {}

BinaryStream::BinaryStream(QIODevice *device) : m_device(device)
{
    if (!m_device || !m_device->isOpen())
        throw StreamError(QStringLiteral("Stream device is not open"));
    if (!m_device->isWritable())
        m_readOnlySize = m_device->size();
}

BinaryStream::BinaryStream(QByteArray *buffer)
{
    m_ownedBuffer = new QBuffer(buffer);
    m_ownedBuffer->open(QIODevice::ReadWrite);
    m_device = m_ownedBuffer;
}

BinaryStream::BinaryStream(QByteArrayView view) : m_readOnlySize(view.size()), m_view(view.data())
{
    // An empty view may have no data at all; reads of nothing never look.
    if (!m_view)
        m_view = "";
}

BinaryStream::~BinaryStream() { delete m_ownedBuffer; }

qint64 BinaryStream::position() const { return m_view ? m_viewPosition : m_device->pos(); }

void BinaryStream::seek(qint64 pos)
{
    if (pos < 0 || pos > size() || (!m_view && !m_device->seek(pos)))
        throw StreamError(QStringLiteral("Stream seek to %1 outside 0..%2").arg(pos).arg(size()));
    if (m_view)
        m_viewPosition = pos;
}

qint64 BinaryStream::size() const { return m_readOnlySize >= 0 ? m_readOnlySize : m_device->size(); }

bool BinaryStream::atEnd() const { return remaining() <= 0; }

qint64 BinaryStream::remaining() const { return size() - position(); }

void BinaryStream::require(qint64 count) const
{
    if (count < 0 || count > remaining())
        throw StreamError(QStringLiteral("Stream read error: %1 bytes wanted at position %2, %3 left")
                              .arg(count)
                              .arg(position())
                              .arg(remaining()));
}

void BinaryStream::readRaw(void *data, qint64 count)
{
    require(count);
    if (count == 0)
        return;
    if (m_view) {
        std::memcpy(data, m_view + m_viewPosition, size_t(count));
        m_viewPosition += count;
        return;
    }
    if (m_device->read(static_cast<char *>(data), count) != count)
        throw StreamError(QStringLiteral("Stream read error at position %1").arg(position()));
}

QByteArray BinaryStream::readBytes(qint64 count)
{
    require(count);
    QByteArray out(count, Qt::Uninitialized);
    readRaw(out.data(), count);
    return out;
}

namespace {
template <typename T> T readLE(BinaryStream &s)
{
    unsigned char raw[sizeof(T)];
    s.readRaw(raw, sizeof(T));
    return qFromLittleEndian<T>(raw);
}
template <typename T> void writeLE(BinaryStream &s, T v)
{
    unsigned char raw[sizeof(T)];
    qToLittleEndian<T>(v, raw);
    s.writeRaw(raw, sizeof(T));
}
} // namespace

std::uint8_t BinaryStream::readU8() { return readLE<std::uint8_t>(*this); }
std::int8_t BinaryStream::readI8() { return static_cast<std::int8_t>(readU8()); }
std::uint16_t BinaryStream::readU16() { return readLE<std::uint16_t>(*this); }
std::int16_t BinaryStream::readI16() { return static_cast<std::int16_t>(readU16()); }
std::uint32_t BinaryStream::readU32() { return readLE<std::uint32_t>(*this); }
std::int32_t BinaryStream::readI32() { return static_cast<std::int32_t>(readU32()); }
std::uint64_t BinaryStream::readU64() { return readLE<std::uint64_t>(*this); }
std::int64_t BinaryStream::readI64() { return static_cast<std::int64_t>(readU64()); }
double BinaryStream::readDouble()
{
    const std::uint64_t bits = readU64();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}
bool BinaryStream::readBool() { return readU8() != 0; }

void BinaryStream::writeRaw(const void *data, qint64 count)
{
    if (count <= 0)
        return;
    if (m_view)
        throw StreamError(QStringLiteral("Stream write to bytes that are only read"));
    if (m_device->write(static_cast<const char *>(data), count) != count)
        throw StreamError(QStringLiteral("Stream write error at position %1").arg(position()));
}
void BinaryStream::writeBytes(const QByteArray &bytes) { writeRaw(bytes.constData(), bytes.size()); }
void BinaryStream::writeU8(std::uint8_t v) { writeLE(*this, v); }
void BinaryStream::writeI8(std::int8_t v) { writeU8(static_cast<std::uint8_t>(v)); }
void BinaryStream::writeU16(std::uint16_t v) { writeLE(*this, v); }
void BinaryStream::writeI16(std::int16_t v) { writeU16(static_cast<std::uint16_t>(v)); }
void BinaryStream::writeU32(std::uint32_t v) { writeLE(*this, v); }
void BinaryStream::writeI32(std::int32_t v) { writeU32(static_cast<std::uint32_t>(v)); }
void BinaryStream::writeU64(std::uint64_t v) { writeLE(*this, v); }
void BinaryStream::writeI64(std::int64_t v) { writeU64(static_cast<std::uint64_t>(v)); }
void BinaryStream::writeDouble(double v)
{
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof v);
    writeU64(bits);
}
void BinaryStream::writeBool(bool v) { writeU8(v ? 1 : 0); }

} // namespace brv
