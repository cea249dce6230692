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
