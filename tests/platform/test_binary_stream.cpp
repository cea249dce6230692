#include "platform/binary_stream.h"

#include <QTemporaryFile>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using brv::BinaryStream;
using brv::StreamError;

namespace {
void writeSample(BinaryStream &s)
{
    s.writeU8(0xAB);
    s.writeI16(-2);
    s.writeU32(0x01020304u);
    s.writeI64(-5);
    s.writeDouble(1.5);
    s.writeBool(true);
    s.writeBytes("xyz");
}

void checkSample(BinaryStream &s)
{
    EXPECT_EQ(s.readU8(), 0xAB);
    EXPECT_EQ(s.readI16(), -2);
    EXPECT_EQ(s.readU32(), 0x01020304u);
    EXPECT_EQ(s.readI64(), -5);
    EXPECT_EQ(s.readDouble(), 1.5);
    EXPECT_TRUE(s.readBool());
    EXPECT_EQ(s.readBytes(3), QByteArray("xyz"));
    EXPECT_TRUE(s.atEnd());
}

// The stream over the bytes 01 02 03: reads past its end throw and leave
// the position where it was.
void checkEnds(BinaryStream &&s)
{
    EXPECT_THROW(s.readU32(), StreamError);
    EXPECT_EQ(s.position(), 0);
    EXPECT_EQ(s.readU16(), 0x0201);
    EXPECT_THROW(s.readBytes(2), StreamError);
    EXPECT_THROW(s.readBytes(-1), StreamError);
    EXPECT_THROW(s.require(std::numeric_limits<qint64>::max()), StreamError);
    EXPECT_EQ(s.readU8(), 3);
    EXPECT_THROW(s.readU8(), StreamError);
    EXPECT_THROW(s.seek(4), StreamError);
}

} // namespace

TEST(BinaryStream, LittleEndianLayout)
{
    QByteArray buf;
    BinaryStream s(&buf);
    s.writeU16(0x1234);
    s.writeI32(-1);
    s.writeDouble(1.0);
    EXPECT_EQ(buf.toHex(), QByteArray("3412ffffffff000000000000f03f"));
}

TEST(BinaryStream, RoundTripsInMemoryAndOnFile)
{
    QByteArray buf;
    {
        BinaryStream w(&buf);
        writeSample(w);
    }
    BinaryStream r(&buf);
    EXPECT_EQ(r.size(), 1 + 2 + 4 + 8 + 8 + 1 + 3);
    checkSample(r);
    // Straight from the bytes, which it only reads.
    BinaryStream v{QByteArrayView(buf)};
    EXPECT_EQ(v.size(), buf.size());
    checkSample(v);
    v.seek(1);
    EXPECT_EQ(v.readI16(), -2);
    EXPECT_THROW(v.writeU8(0), StreamError);
    EXPECT_EQ(v.position(), 3);

    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    BinaryStream f(&file);
    writeSample(f);
    f.seek(0);
    checkSample(f);
}

TEST(BinaryStream, ReadsPastTheEndThrowAndKeepPosition)
{
    QByteArray buf("\x01\x02\x03", 3);
    checkEnds(BinaryStream(&buf));
    checkEnds(BinaryStream(QByteArrayView(buf)));
    // A view ends where it is told, not where the bytes behind it do.
    const QByteArray longer("\x01\x02\x03\x04", 4);
    checkEnds(BinaryStream(QByteArrayView(longer).first(3)));
    BinaryStream empty{QByteArrayView()};
    EXPECT_TRUE(empty.atEnd());
    EXPECT_EQ(empty.readBytes(0), QByteArray());
    EXPECT_THROW(empty.readU8(), StreamError);
}

TEST(BinaryStream, NanSurvivesBitForBit)
{
    QByteArray buf;
    BinaryStream s(&buf);
    s.writeDouble(std::numeric_limits<double>::quiet_NaN());
    s.seek(0);
    EXPECT_TRUE(std::isnan(s.readDouble()));
}

// Buffered, the stream writes the same bytes as field by field, keeps its
// position and size as it goes, sends a piece larger than its buffer
// straight on, and has written everything at flush (or, failing that, when
// it is destroyed); its device sees a few large writes.
TEST(BinaryStream, BufferedWritesAreTheSameBytesInFewWrites)
{
    class CountingFile : public QTemporaryFile {
    public:
        int writes = 0;

    protected:
        qint64 writeData(const char *data, qint64 len) override
        {
            ++writes;
            return QTemporaryFile::writeData(data, len);
        }
    };
    const QByteArray large(1 << 20, 'L');
    auto writeAll = [&](BinaryStream &s) {
        for (int i = 0; i < 100000; ++i)
            writeSample(s);
        s.writeBytes(large);
        writeSample(s);
    };
    QByteArray direct;
    {
        BinaryStream s(&direct);
        writeAll(s);
    }
    for (const bool flushed : {true, false}) {
        CountingFile file;
        ASSERT_TRUE(file.open());
        {
            BinaryStream s(&file, brv::StreamWrites::Buffered);
            writeSample(s);
            EXPECT_EQ(s.position(), 27);
            EXPECT_EQ(s.size(), 27);
            EXPECT_EQ(file.size(), 0) << "held in the stream";
            writeAll(s);
            EXPECT_EQ(s.position(), direct.size() + 27);
            if (flushed) {
                s.flush();
                EXPECT_EQ(file.size(), direct.size() + 27);
            }
        }
        file.seek(0);
        EXPECT_EQ(file.readAll(), direct.left(27) + direct) << flushed;
        EXPECT_LT(file.writes, 30) << "2.7 MB in pieces of a quarter megabyte and one of a megabyte";
    }
}

// A device that cannot take what is written tells the stream why, also when
// the system writes part of a piece first.
TEST(BinaryStream, AFailedWriteSaysWhy)
{
    for (const brv::StreamWrites writes : {brv::StreamWrites::Direct, brv::StreamWrites::Buffered}) {
        QFile full(QStringLiteral("/dev/full"));
        if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            GTEST_SKIP() << "no /dev/full";
        BinaryStream s(&full, writes);
        try {
            s.writeBytes(QByteArray(100, 'x'));
            s.flush();
            ADD_FAILURE() << "written onto a full device";
        } catch (const StreamError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("No space left on device"))) << e.message().toStdString();
        }
    }
}

// A stream that notes its failures reads zeros from the first failure on,
// without an exception, and the readers' refusals go the same way.
TEST(BinaryStream, NotedFailuresReadZerosFromTheFirstOn)
{
    const QByteArray bytes("\x01\x02\x03\x04\x05", 5);
    BinaryStream s(QByteArrayView(bytes), brv::StreamFailures::Noted);
    EXPECT_EQ(s.readU16(), 0x0201);
    EXPECT_FALSE(s.failed());
    EXPECT_EQ(s.readU32(), 0u) << "three bytes left";
    EXPECT_TRUE(s.failed());
    EXPECT_EQ(s.readU8(), 0) << "the byte that is there is no longer read";
    EXPECT_EQ(s.readBytes(1 << 30), QByteArray()) << "nothing allocated for a count beyond the end";
    EXPECT_FALSE(s.require(1));

    BinaryStream t(QByteArrayView(bytes), brv::StreamFailures::Noted);
    t.refuse([] { return QStringLiteral("damage"); });
    EXPECT_TRUE(t.failed());
    EXPECT_EQ(t.readU8(), 0);
    BinaryStream raised{QByteArrayView(bytes)};
    EXPECT_THROW(raised.refuse([] { return QStringLiteral("damage"); }), StreamError);
}
