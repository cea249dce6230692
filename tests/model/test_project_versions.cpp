// Project files of the older versions, written field by field as those
// versions wrote them: the fields each version lacks get their defaults, the
// map image of 5.0 to 5.4 files (stored without its length) is found, and
// the contour data appear from 5.6 on.
#include "model/project.h"

#include "foundation/persist/file_header.h"
#include "foundation/persist/stream_helpers.h"
#include "model/pumptest.h"
#include "model/slugtest.h"

#include "old_file_writer.h"
#include "project_samples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace brv {
namespace {

struct OldProject {
    int major, minor;
    int format = -1;            // map image format
    QByteArray image;           // the image bytes
    bool withSlugtest = false;  // a second test, a slug test
};

// Writes one version's file: no wells, a pumping test (and a slug test)
// without lists or analyses, the given map image, and from 5.6 on the
// contour selection of the pumping test with a contour grid of 55 x 44.
class OldWriter {
public:
    explicit OldWriter(const OldProject &f) : f(f), s(&bytes), w(s, f.major, f.minor) {}

    QByteArray write()
    {
        header();
        for (const char *text : {"Old project", "Client", "Place", "No 5"})
            str(QString::fromLatin1(text));
        if (carries(4))
            str(QStringLiteral("user"));
        emptyList(); // wells
        s.writeI32(f.format);
        for (bool b : {true, false, true, false})
            s.writeBool(b);
        s.writeDouble(20);  // y origin
        s.writeDouble(10);  // x origin
        for (std::int32_t v : {1500, 12, 500, 900})
            s.writeI32(v);
        font();
        image();
        s.writeI32(clGreen);
        for (double v : {1.0, 2.0, 3.0, 4.0})
            s.writeDouble(v);
        if (carries(6)) {
            for (std::int32_t v : {0, -1, -1})
                s.writeI32(v);
            s.writeDouble(7200);
            contourBlock();
        }
        s.writeBool(true);
        s.writeI32(f.withSlugtest ? 2 : 1);
        WriteShortStringBytes(s, "TPumptest");
        testBody();
        pumptestTail();
        if (f.withSlugtest) {
            WriteShortStringBytes(s, "TSlugtest");
            testBody();
            slugtestTail();
        }
        return bytes;
    }

private:
    bool carries(int minor) const { return w.carries(minor); }
    void str(const QString &t) { w.str(t); }
    void emptyList() { w.emptyList(); }
    void header()
    {
        if (f.major > 5) {
            WriteFileHeader(s, FileSignature, f.major, f.minor);
            return;
        }
        QByteArray field(256, ' ');
        field[0] = char(FileSignature.size());
        field.replace(1, FileSignature.size(), FileSignature);
        s.writeBytes(field);
        s.writeI32(f.major);
        s.writeI32(f.minor);
    }
    void font()
    {
        if (f.major > 5) {
            TStreamFont().Store(s);
            return;
        }
        WriteShortStringBytes(s, "Arial");
        s.writeI32(47); // 12 pt in the old units (x 254 / 1000)
        for (bool b : {true, false, false, false})
            s.writeBool(b);
        s.writeI32(clBlack);
    }
    void image()
    {
        if (f.format < 1)
            return;
        const bool lengthless = !carries(5) && f.format != mfBitmap && f.format != mfDXFBitmap;
        if (!lengthless && (f.format == mfJPEG || f.format == mfWMF || f.format == mfEMF))
            s.writeI32(static_cast<std::int32_t>(f.format == mfJPEG ? f.image.size() : f.image.size() + 4));
        s.writeBytes(f.image);
    }
    void contourBlock()
    {
        for (TColor c : {clWhite, clNavy, clWhite, clBlue})
            s.writeI32(c);
        s.writeDouble(0);
        s.writeDouble(3);
        s.writeBool(true);
        s.writeBool(false);
        s.writeI32(40);
        s.writeBool(true);
        s.writeU8(lpTop);
        s.writeBool(true);
        s.writeI32(clBlue);
        s.writeI32(3);
        s.writeBool(true);
        s.writeI32(500);
        str(QStringLiteral("##0.0#"));
        font();
        for (bool b : {true, true, true})
            s.writeBool(b);
        for (double v : {0.0, 0.0, 0.0})
            s.writeDouble(v);
        s.writeBool(false);
        s.writeBool(true);
        s.writeI32(55);
        s.writeI32(44);
    }
    void datalistHead() { w.datalistHead(); }
    void testBody() { w.testBody(); }
    void pumptestTail()
    {
        if (f.major == 6)
            str(QString());
        emptyList(); // discharges
        emptyList(); // water levels
        if (carries(6)) {
            s.writeDouble(0);
            datalistHead();
            emptyList();
        }
        if (carries(8)) {
            s.writeI32(5);
            s.writeI32(2);
            s.writeDouble(1);
        }
    }
    void slugtestTail()
    {
        s.writeDouble(2.5); // level at t = 0
        s.writeU8(wtPumpwell);
        s.writeDouble(1.5); // static level
        if (carries(9))
            s.writeDouble(0);
        emptyList(); // corrections
        s.writeDouble(0);
        s.writeDouble(0);
        s.writeBool(false);
        s.writeBool(false);
        s.writeU8(0);
        if (f.major == 6)
            s.writeI32(0);
        datalistHead();
        emptyList();
    }

    const OldProject &f;
    QByteArray bytes;
    BinaryStream s;
    test::OldFileWriter w;
};

QByteArray bitmapFile()
{
    QByteArray bmp("BM", 2);
    BinaryStream s(&bmp);
    s.seek(2);
    s.writeU32(32);
    bmp.append(QByteArray(26, '\x11'));
    return bmp;
}

using OldVersions = test::ProjectTest;

TEST_F(OldVersions, EachVersionReadsWithTheDefaultsOfWhatItLacks)
{
    // The image of the lengthless versions holds the text of a test class
    // name that is no list head, which the search must pass over.
    const QByteArray jpeg = QByteArray("\xFF\xD8\xFF\xFF\xFF\xFF\xFF\x09TPumptest inside\xFF\xD9", 27);
    const QByteArray wmf = QByteArray("\xD7\xCD\xC6\x9A placeable", 14);
    const OldProject cases[] = {
        {5, 3, mfJPEG, jpeg, true},    {5, 4, mfWMF, wmf, false},  {5, 4, mfEMF, wmf, true},
        {5, 4, mfBitmap, bitmapFile(), false}, {5, 5, mfJPEG, jpeg, true}, {5, 6, -1, {}, true},
        {5, 9, mfWMF, wmf, true},      {6, 0, -1, {}, false},      {6, 1, mfJPEG, jpeg, true},
    };
    for (const OldProject &c : cases) {
        SCOPED_TRACE(testing::Message() << c.major << "." << c.minor << " format " << c.format);
        std::unique_ptr<TProject> p = test::ReadProject(OldWriter(c).write());
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->WasOldFileFormat());
        EXPECT_EQ(p->Name(), QStringLiteral("Old project"));
        EXPECT_EQ(p->ProjectNo(), QStringLiteral("No 5"));
        EXPECT_EQ(p->StrUser(), c.major > 5 || c.minor >= 4 ? QStringLiteral("user") : QString());
        EXPECT_EQ(p->MapFileFormat(), c.format);
        if (c.format > 0) {
            ASSERT_NE(p->MapImage(), nullptr);
            EXPECT_EQ(p->MapImage()->Bytes(), c.image);
        }
        EXPECT_EQ(p->MapXOrigin(), 10);
        EXPECT_EQ(p->MapYOrigin(), 20);
        EXPECT_EQ(p->MapWidth(), 1500);
        EXPECT_EQ(p->MapHeight(), 900);
        EXPECT_EQ(p->MapSymbolColor(), clGreen);
        EXPECT_EQ(p->MapImgYMax(), 4);
        EXPECT_EQ(p->MapFont().Size(), c.major > 5 ? TStreamFont().Size() : 12);
        ASSERT_EQ(p->Count(), c.withSlugtest ? 2 : 1);
        const bool contour = c.major > 5 || c.minor >= 6;
        EXPECT_EQ(p->ContourPumptest() != nullptr, contour);
        EXPECT_EQ(p->ContourTime(), contour ? 7200 : 10000);
        EXPECT_EQ(p->ContourMap()->X.Length(), contour ? 55 : 100);
        EXPECT_EQ(p->ContourMap()->LegendPos, contour ? lpTop : lpBottom);
        if (c.withSlugtest) {
            auto *slug = dynamic_cast<TSlugtest *>(p->Items(1));
            ASSERT_NE(slug, nullptr);
            EXPECT_EQ(slug->InitalChange(), 1.0);
        }
        // Written again, it is a file of the current version.
        const QByteArray current = test::ProjectBytes(*p);
        EXPECT_FALSE(p->WasOldFileFormat());
        std::unique_ptr<TProject> again = test::ReadProject(current);
        ASSERT_NE(again, nullptr);
        EXPECT_FALSE(again->WasOldFileFormat());
        EXPECT_EQ(test::ProjectBytes(*again), current);
    }
}

TEST_F(OldVersions, LengthlessImageWithoutATestBehindItIsRefused)
{
    OldProject c{5, 2, mfJPEG, QByteArray("\xFF\xD8\xFF\xD9", 4), false};
    QByteArray bytes = OldWriter(c).write();
    bytes.replace(QByteArray("\x09TPumptest"), QByteArray("\x09TPumpxxxx"));
    EXPECT_THROW(test::ReadProject(bytes), StreamError);
}

// The end of a lengthless image is looked for in the file a piece at a
// time: an image that ends anywhere around the first megabytes, with the
// name of a test class inside it just across those places, is found whole.
TEST_F(OldVersions, LengthlessImagesEndingAnywhereAroundTheFirstMegabytesAreFound)
{
    constexpr qint64 MiB = qint64(1) << 20;
    const QByteArray decoy("\x09TPumptest");
    for (const qint64 length : {MiB - 1, MiB, MiB + 1, 2 * MiB - 5, 2 * MiB + 3}) {
        SCOPED_TRACE(length);
        QByteArray image(length, 'J');
        for (const qint64 across : {MiB, 2 * MiB})
            for (const qint64 at : {across + 36, across + 41 - 4})
                if (at + decoy.size() <= length)
                    image.replace(at, decoy.size(), decoy);
        const OldProject c{5, 3, mfJPEG, image, true};
        std::unique_ptr<TProject> p = test::ReadProject(OldWriter(c).write());
        ASSERT_NE(p, nullptr);
        ASSERT_NE(p->MapImage(), nullptr);
        EXPECT_EQ(p->MapImage()->Bytes(), image);
        EXPECT_EQ(p->MapSymbolColor(), clGreen);
        EXPECT_EQ(p->Count(), 2);
    }
}

// A read-only device of Head, Zeros bytes of 0 and Tail, made up as it is
// read, that keeps the largest read asked of it.
class SplicedDevice : public QIODevice {
public:
    SplicedDevice(QByteArray head, qint64 zeros, QByteArray tail)
        : m_head(std::move(head)), m_zeros(zeros), m_tail(std::move(tail))
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_head.size() + m_zeros + m_tail.size(); }
    qint64 largestRead = 0;

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        largestRead = std::max(largestRead, maxSize);
        const qint64 n = std::min(maxSize, size() - pos());
        const qint64 zerosAt = m_head.size();
        const qint64 tailAt = zerosAt + m_zeros;
        for (qint64 done = 0; done < n;) {
            const qint64 at = pos() + done;
            qint64 piece = 0;
            if (at < zerosAt) {
                piece = std::min(n - done, zerosAt - at);
                std::memcpy(data + done, m_head.constData() + at, size_t(piece));
            } else if (at < tailAt) {
                piece = std::min(n - done, tailAt - at);
                std::memset(data + done, 0, size_t(piece));
            } else {
                piece = n - done;
                std::memcpy(data + done, m_tail.constData() + (at - tailAt), size_t(piece));
            }
            done += piece;
        }
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_head;
    qint64 m_zeros;
    QByteArray m_tail;
};

// A lengthless image longer than a project may hold is refused with that
// reason, after the file is looked through a piece at a time: nothing of
// its size is asked for or held.
TEST_F(OldVersions, LengthlessImageBeyondTheLimitIsRefusedWithoutBeingHeld)
{
    const QByteArray mark("IMAGE");
    const QByteArray bytes = OldWriter(OldProject{5, 4, mfWMF, mark, false}).write();
    const qsizetype at = bytes.indexOf(mark);
    ASSERT_GE(at, 0);
    SplicedDevice device(bytes.left(at), MaxMapImageBytes + 1, bytes.mid(at + mark.size()));
    TProject p(Bare);
    BinaryStream s(&device);
    try {
        p.ReadFromStream(s);
        ADD_FAILURE() << "read";
    } catch (const StreamError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("map image larger than the 1024 MiB a project may hold")))
            << e.message().toStdString();
    }
    EXPECT_LE(device.largestRead, qint64(4) << 20);
}

} // namespace
} // namespace brv
