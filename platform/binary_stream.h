#pragma once
// Little-endian binary stream over a QIODevice or an in-memory byte buffer.
// Every read that would run past the end throws StreamError; a read never
// returns garbage. A stream over a view of bytes may instead note what it
// cannot read (StreamFailures::Noted), for checks that try a reader at many
// places of a few bytes, where an exception for every place that fails
// would cost far more than the reading.
#include "platform/brivanto_error.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>

class QBuffer;

#include <cstdint>
#include <memory>
#include <stdexcept>

namespace brv {

class StreamError : public EBrivantoError {
public:
    explicit StreamError(const QString &message);
};

/// Whether a stream writes each field into its device as it comes, or
/// gathers them in a buffer of its own and writes them a large piece at a
/// time (for a file: a few system calls for a whole project, not one
/// device call per field).
enum class StreamWrites { Direct, Buffered };

/// What a stream over a view of bytes does with a read past its end and
/// with the damage its readers find (BinaryStream::refuse): raise
/// StreamError, or note it (failed()) and give zeros for every read from
/// then on, so that the reader runs to its end without an exception.
enum class StreamFailures { Raised, Noted };

class BinaryStream {
public:
    // Streams over a device that stays owned by the caller; it must be open.
    // A buffered stream writes what it holds at flush(), before a seek or a
    // read, and (without telling of a failure) when it is destroyed.
    explicit BinaryStream(QIODevice *device, StreamWrites writes = StreamWrites::Direct);
    // Streams over a buffer owned by the caller; writes grow it.
    explicit BinaryStream(QByteArray *buffer);
    // Reads the bytes of view, which must outlive the stream, straight from
    // memory (no device between); writing raises StreamError.
    explicit BinaryStream(QByteArrayView view, StreamFailures failures = StreamFailures::Raised);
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
    // this before allocating for a count taken from the stream. A stream
    // that notes its failures notes it instead and returns false.
    bool require(qint64 count);

    // Damage that a reader has found: raises StreamError(message()), or, on
    // a stream that notes its failures, notes it and returns, and the
    // reader goes on with a value that allocates nothing (a count of 0).
    template <class Message> void refuse(Message &&message)
    {
        if (m_failures == StreamFailures::Raised)
            throw StreamError(message());
        m_failed = true;
    }
    // Whether a stream that notes its failures has met one.
    bool failed() const { return m_failed; }

    // Writes what a buffered stream holds into its device; a device that
    // cannot take it all raises StreamError with the device's reason.
    void flush();

private:
    // Writes count bytes into the device, all of them or StreamError.
    void put(const char *data, qint64 count);

    QIODevice *m_device = nullptr;
    QBuffer *m_ownedBuffer = nullptr;
    // The size of a device opened only for reading, taken once: every read
    // checks what is left, and a file's size is a system call each time.
    // -1 for a device that is written.
    qint64 m_readOnlySize = -1;
    // A stream over a view of bytes: where they are, and the position.
    const char *m_view = nullptr;
    qint64 m_viewPosition = 0;
    StreamFailures m_failures = StreamFailures::Raised;
    bool m_failed = false;
    // A buffered stream's buffer, and how many of its bytes wait for the
    // device.
    std::unique_ptr<char[]> m_buffer;
    qint64 m_pending = 0;
};

} // namespace brv
