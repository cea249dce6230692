#include "platform/binary_stream.h"

#include <QBuffer>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <utility>

namespace brv {

namespace {

// How much a buffered stream gathers before it writes: a few system calls
// for a project of many small fields, and little memory however large the
// project.
constexpr qint64 WriteBufferBytes = qint64(256) << 10;

} // namespace

StreamError::StreamError(const QString &message) : EBrivantoError(message) {}

BinaryStream::BinaryStream(QIODevice *device, StreamWrites writes) : m_device(device)
{
    if (!m_device || !m_device->isOpen())
        throw StreamError(QStringLiteral("Stream device is not open"));
    if (!m_device->isWritable())
        m_readOnlySize = m_device->size();
    else if (writes == StreamWrites::Buffered)
        m_buffer = std::make_unique<char[]>(size_t(WriteBufferBytes));
}

BinaryStream::BinaryStream(QByteArray *buffer)
{
    m_ownedBuffer = new QBuffer(buffer);
    m_ownedBuffer->open(QIODevice::ReadWrite);
    m_device = m_ownedBuffer;
}

BinaryStream::BinaryStream(QByteArrayView view, StreamFailures failures)
    : m_readOnlySize(view.size()), m_view(view.data()), m_failures(failures)
{
    // An empty view may have no data at all; reads of nothing never look.
    if (!m_view)
        m_view = "";
}

BinaryStream::~BinaryStream()
{
    // A writer that ends by an exception leaves its file to be thrown away;
    // one that ends normally has flushed and left nothing here.
    if (m_pending > 0) {
        try {
            flush();
        } catch (const StreamError &) {
        }
    }
    delete m_ownedBuffer;
}

qint64 BinaryStream::position() const { return m_view ? m_viewPosition : m_device->pos() + m_pending; }

void BinaryStream::seek(qint64 pos)
{
    flush();
    if (pos < 0 || pos > size() || (!m_view && !m_device->seek(pos)))
        throw StreamError(QStringLiteral("Stream seek to %1 outside 0..%2").arg(pos).arg(size()));
    if (m_view)
        m_viewPosition = pos;
}

qint64 BinaryStream::size() const
{
    if (m_readOnlySize >= 0)
        return m_readOnlySize;
    // What a buffered stream holds goes at the end of what its device has:
    // its writers never seek back.
    return std::max(m_device->size(), position());
}

bool BinaryStream::atEnd() const { return remaining() <= 0; }

qint64 BinaryStream::remaining() const { return size() - position(); }

bool BinaryStream::require(qint64 count)
{
    if (!m_failed && count >= 0 && count <= remaining())
        return true;
    refuse([&] {
        return QStringLiteral("Stream read error: %1 bytes wanted at position %2, %3 left")
            .arg(count)
            .arg(position())
            .arg(remaining());
    });
    return false;
}

void BinaryStream::readRaw(void *data, qint64 count)
{
    // Bytes in memory: the many small fields of a check that tries many
    // places go the shortest way.
    if (m_view && !m_failed && count >= 0 && count <= m_readOnlySize - m_viewPosition) {
        std::memcpy(data, m_view + m_viewPosition, size_t(count));
        m_viewPosition += count;
        return;
    }
    if (!require(count)) {
        // A stream that notes its failures reads zeros from the first on.
        if (count > 0)
            std::memset(data, 0, size_t(count));
        return;
    }
    if (count == 0)
        return;
    flush();
    if (m_device->read(static_cast<char *>(data), count) != count)
        throw StreamError(QStringLiteral("Stream read error at position %1").arg(position()));
}

QByteArray BinaryStream::readBytes(qint64 count)
{
    if (!require(count))
        return QByteArray();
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

void BinaryStream::put(const char *data, qint64 count)
{
    // The system may write less than asked (a disk that fills up, a limit
    // on the size of a file) and tell why only when the rest is asked for
    // again: only a write that writes nothing sets the device's error.
    while (count > 0) {
        const qint64 written = m_device->write(data, count);
        if (written <= 0)
            throw StreamError(QStringLiteral("Stream write error at position %1: %2")
                                  .arg(m_device->pos())
                                  .arg(m_device->errorString()));
        data += written;
        count -= written;
    }
}

void BinaryStream::flush()
{
    // Emptied first: a device that fails keeps failing, and the stream is
    // not to write the same bytes again when it is destroyed.
    const qint64 pending = std::exchange(m_pending, 0);
    put(m_buffer.get(), pending);
}

void BinaryStream::writeRaw(const void *data, qint64 count)
{
    if (count <= 0)
        return;
    if (m_view)
        throw StreamError(QStringLiteral("Stream write to bytes that are only read"));
    const char *bytes = static_cast<const char *>(data);
    if (!m_buffer) {
        put(bytes, count);
        return;
    }
    if (m_pending + count > WriteBufferBytes) {
        flush();
        // A large piece (a band of an image's rows) goes straight out.
        if (count >= WriteBufferBytes) {
            put(bytes, count);
            return;
        }
    }
    std::memcpy(m_buffer.get() + m_pending, bytes, size_t(count));
    m_pending += count;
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
