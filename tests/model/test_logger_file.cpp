/*
 * Checks how the raw bytes of a logger file become text lines: splitting, decoding, the bounded
 * preview and the refusal of paths that cannot be read. The tests write exact bytes to a temporary
 * directory and hand the path to the line reader or the preview reader, because line ends, byte
 * order marks and encodings are what is under test. The preview reader reports a failure by
 * returning false with an error text.
 */
#include "model/logger_file.h"

#include "support/temp_files.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brv {
namespace {

class LoggerFile : public ::testing::Test {
protected:
    QString write(const char *name, const QByteArray &bytes) { return test::WriteTempFile(dir, name, bytes); }
    // The reader tells for each line whether it is UTF-8, and the decoder needs that flag because
    // one file can mix encodings. Returning true asks for the next line. EXPECT is used since
    // ASSERT needs a void function.
    QStringList lines(const QString &path)
    {
        QStringList out;
        QString error;
        EXPECT_TRUE(ForEachLoggerLine(
            path,
            [&](QByteArrayView line, bool utf8) {
                out << DecodeLoggerLine(line, utf8);
                return true;
            },
            error))
            << error.toStdString();
        return out;
    }
    QTemporaryDir dir;
};

TEST_F(LoggerFile, LineEndsAndEncodings)
{
    // CR LF is one line end, but LF CR is two: the LF closes "12:00;1,5" and the CR closes an
    // empty line, so four lines are expected.
    const QString text = QStringLiteral("Ort: Zürich\r\n12:00;1,5\n\rlast");
    const QStringList expected{QStringLiteral("Ort: Zürich"), QStringLiteral("12:00;1,5"), QString(),
                               QStringLiteral("last")};
    EXPECT_EQ(lines(write("utf8.txt", text.toUtf8())), expected);
    EXPECT_EQ(lines(write("bom8.txt", "\xEF\xBB\xBF" + text.toUtf8())), expected);
    QStringEncoder le(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    EXPECT_EQ(lines(write("utf16le.txt", le.encode(text))), expected);
    QStringEncoder be(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom);
    EXPECT_EQ(lines(write("utf16be.txt", be.encode(text))), expected);
    // The UTF-32LE mark FF FE 00 00 begins with the UTF-16LE mark FF FE, so telling them apart
    // takes all four bytes.
    QStringEncoder le32(QStringEncoder::Utf32LE, QStringEncoder::Flag::WriteBom);
    EXPECT_EQ(lines(write("utf32le.txt", le32.encode(text))), expected);
    // Without a mark, a line that is no UTF-8 is Windows-1252 ("ü" is 0xFC,
    // "€" 0x80), and the other lines stay UTF-8.
    EXPECT_EQ(lines(write("cp1252.txt", QByteArray("Ort: Z\xFCrich \x80\nGrad \xC2\xB0"))),
              (QStringList{QStringLiteral("Ort: Zürich €"), QStringLiteral("Grad °")}));
    // A final line end starts no empty line; a lone CR ends one.
    EXPECT_EQ(lines(write("ends.txt", "a\rb\r\n")), (QStringList{"a", "b"}));
    EXPECT_EQ(lines(write("empty.txt", "")), QStringList{});
}

TEST_F(LoggerFile, LineEndSplitAcrossReadBlocks)
{
    // The reader takes 4 MiB blocks: the CR is the last byte of the first.
    const QByteArray first(4 * 1024 * 1024 - 1, 'x');
    const QStringList got = lines(write("blocks.txt", first + "\r\nb"));
    // Taken as two line ends, the split CR LF would give an empty line in between and a size of 3.
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(got[0].size(), first.size());
    EXPECT_EQ(got[1], QStringLiteral("b"));
}

TEST_F(LoggerFile, PreviewIsBoundedAndCountsTheRest)
{
    QByteArray bytes;
    for (int i = 1; i <= 1000; ++i)
        bytes += "line " + QByteArray::number(i) + "\n";
    bytes += QByteArray(100000, 'y') + "\n";
    TLoggerPreviewLimits limits;
    limits.MaxLines = 50;
    TLoggerPreview p;
    QString error;
    ASSERT_TRUE(ReadLoggerPreview(write("many.txt", bytes), p, error, limits));
    EXPECT_EQ(p.Lines.size(), 50);
    // 1000 short lines and the long one make 1001; 50 are held and the other 951 are just counted.
    EXPECT_EQ(p.TotalLines, 1001);
    EXPECT_EQ(p.MoreLines(), 951);
    EXPECT_EQ(p.Lines[49], QStringLiteral("line 50"));

    // A long UTF-8 line cut inside a character stays UTF-8.
    limits.MaxLines = 1;
    limits.MaxLineLength = 10;
    ASSERT_TRUE(ReadLoggerPreview(write("umlauts.txt", QStringLiteral("ü").repeated(30).toUtf8()), p, error, limits));
    EXPECT_EQ(p.Lines[0], QStringLiteral("ü").repeated(10));
    // The defaults come back so that the length limit of 10 does not carry over; the last line of
    // 100000 characters is then cut at the default length.
    limits = TLoggerPreviewLimits();
    limits.MaxLines = 10000;
    ASSERT_TRUE(ReadLoggerPreview(write("many.txt", bytes), p, error, limits));
    ASSERT_EQ(p.Lines.size(), 1001);
    EXPECT_EQ(p.Lines.last().size(), limits.MaxLineLength);
    EXPECT_TRUE(p.Cut.back());
    EXPECT_FALSE(p.Cut.front());
}

TEST_F(LoggerFile, UnreadableFilesGiveAReason)
{
    TLoggerPreview p;
    QString error;
    EXPECT_FALSE(ReadLoggerPreview(dir.filePath("missing.txt"), p, error));
    EXPECT_FALSE(error.isEmpty());
    // Cleared so that the next check proves a message of its own.
    error.clear();
    // An endless device is refused, not read until memory runs out.
    EXPECT_FALSE(ReadLoggerPreview(QStringLiteral("/dev/zero"), p, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(ReadLoggerPreview(dir.path(), p, error));
}

TEST(LoggerUtf8, Validation)
{
    EXPECT_TRUE(IsValidUtf8("plain"));
    // Sequences of two, three and four bytes in a row.
    EXPECT_TRUE(IsValidUtf8("\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80"));
    EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));         // overlong
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));     // surrogate
    EXPECT_FALSE(IsValidUtf8("\xF4\x90\x80\x80")); // beyond U+10FFFF
    EXPECT_FALSE(IsValidUtf8("\xC3"));             // cut short
    EXPECT_FALSE(IsAscii("abc\xC3\xBC"));
    EXPECT_TRUE(IsAscii("abcdefghijklmnop"));
}

} // namespace
} // namespace brv
