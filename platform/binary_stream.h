#pragma once
// Little-endian binary stream over a QIODevice or an in-memory byte buffer.
// Every read that would run past the end throws StreamError; a read never
// returns garbage.
#include "platform/brivanto_error.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>

class QBuffer;

#include <cstdint>
#include <stdexcept>

namespace brv {

class StreamError : public EBrivantoError {
public:
    explicit StreamError(const QString &message);
};

class BinaryStream {
public:
    // Streams over a device that stays owned by the caller; it must be open.
    explicit BinaryStream(QIODevice *device);
    // Streams over a buffer owned by the caller; writes grow it.
    explicit BinaryStream(QByteArray *buffer);
    // Reads the bytes of view, which must outlive the stream, straight from
    // memory (no device between); writing raises StreamError.
    explicit BinaryStream(QByteArrayView view);
    ~BinaryStream();
    BinaryStream(const BinaryStream &) = delete;
    BinaryStream &operator=(const BinaryStream &) = delete;

    qint64 position() const;
    void seek(qint64 pos);
    qint64 size() const;
    bool atEnd() const;
    // Bytes left between the position and the end.
    qint64 remaining() const;

    std::uint8_t readU8();
    std::int8_t readI8();
    std::uint16_t readU16();
    std::int16_t readI16();
    std::uint32_t readU32();
    std::int32_t readI32();
    std::uint64_t readU64();
    std::int64_t readI64();
    double readDouble();
    bool readBool(); // one byte, any non-zero value is true
    QByteArray readBytes(qint64 count);
    void readRaw(void *data, qint64 count);

    void writeU8(std::uint8_t v);
    void writeI8(std::int8_t v);
    void writeU16(std::uint16_t v);
    void writeI16(std::int16_t v);
    void writeU32(std::uint32_t v);
    void writeI32(std::int32_t v);
    void writeU64(std::uint64_t v);
    void writeI64(std::int64_t v);
    void writeDouble(double v);
    void writeBool(bool v); // 1 or 0
    void writeBytes(const QByteArray &bytes);
    void writeRaw(const void *data, qint64 count);

    // Throws StreamError unless at least count bytes are left; readers call
    // this before allocating for a count taken from the stream.
    void require(qint64 count) const;

private:
    QIODevice *m_device = nullptr;
    QBuffer *m_ownedBuffer = nullptr;
    // The size of a device opened only for reading, taken once: every read
    // checks what is left, and a file's size is a system call each time.
    // -1 for a device that is written.
    qint64 m_readOnlySize = -1;
    // A stream over a view of bytes: where they are, and the position.
    const char *m_view = nullptr;
    qint64 m_viewPosition = 0;
};

} // namespace brv
