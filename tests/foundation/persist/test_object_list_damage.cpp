// Damaged streams: every truncation and a few thousand deterministic byte
// mutations of a small valid file must be refused with an error or read
// cleanly, never crash, and leave the version state as it was. Meant to be
// run under the sanitizer build as well.
#include "model/sample_objects.h"

#include <gtest/gtest.h>

#include <random>

using namespace brv;
using namespace brv::test;

namespace {

// A small file: header, then an owning list of two samples, one of them
// with a child, covering strings, enumerations, unit records and raw units.
QByteArray validFile()
{
    RegisterSampleClasses();
    TObjectList list;
    auto *a = new TSample;
    a->Name = QStringLiteral("Pumpbrunnen Ä");
    a->Kind = TSampleKind::skMany;
    a->Unit = units::ft2_d;
    a->RawUnit = units::mbar;
    auto *child = new TSample;
    child->Name = QStringLiteral("x");
    a->Children->Add(child);
    list.Add(a);
    list.Add(new TOther);

    QByteArray buf;
    BinaryStream s(&buf);
    WriteFileHeader(s, FileSignature);
    list.WriteData(s);
    return buf;
}

enum class Outcome { Read, Refused, Rejected };

// Reads the whole file as a project loader does; returns how it went.
Outcome readFile(QByteArray bytes)
{
    BinaryStream s(&bytes);
    TFileVersionScope scope;
    int major = CurrentFileVersionMajor;
    int minor = CurrentFileVersionMinor;
    if (!ReadFileHeader(s, FileSignature, major, minor).Accepted)
        return Outcome::Rejected;
    scope.Set(major, minor);
    try {
        TObjectList list(Bare);
        list.ReadData(s);
        return Outcome::Read;
    } catch (const StreamError &) {
        return Outcome::Refused;
    } catch (const EModelError &) { // unregistered class, unknown unit ...
        return Outcome::Refused;
    }
}

void expectVersionRestored()
{
    EXPECT_EQ(FileVersionMajor(), CurrentFileVersionMajor);
    EXPECT_EQ(FileVersionMinor(), CurrentFileVersionMinor);
}

} // namespace

TEST(StreamDamage, EveryTruncationIsRefused)
{
    const QByteArray file = validFile();
    ASSERT_EQ(readFile(file), Outcome::Read);
    for (qsizetype n = 0; n < file.size(); ++n) {
        const Outcome got = readFile(file.left(n));
        EXPECT_NE(got, Outcome::Read) << "truncated at " << n;
        expectVersionRestored();
    }
}

TEST(StreamDamage, MutationsNeverCrash)
{
    const QByteArray file = validFile();
    std::mt19937 rng(20261219);
    std::uniform_int_distribution<int> byteValue(0, 255);
    std::uniform_int_distribution<qsizetype> position(0, file.size() - 1);
    std::uniform_int_distribution<int> flips(1, 4);
    int read = 0, refused = 0, rejected = 0;
    for (int round = 0; round < 4000; ++round) {
        QByteArray damaged = file;
        for (int k = flips(rng); k > 0; --k) {
            const qsizetype at = position(rng);
            // Mostly values that upset counts and tags the most.
            switch (round % 4) {
            case 0:
                damaged[at] = char(byteValue(rng));
                break;
            case 1:
                damaged[at] = char(0xFF);
                break;
            case 2:
                damaged[at] = char(damaged.at(at) ^ (1 << (round / 4 % 8)));
                break;
            default:
                damaged[at] = char(0x7F);
                break;
            }
        }
        switch (readFile(damaged)) {
        case Outcome::Read:
            ++read;
            break;
        case Outcome::Refused:
            ++refused;
            break;
        case Outcome::Rejected:
            ++rejected;
            break;
        }
        expectVersionRestored();
    }
    // The mutations reach every stage: header, structure and plain data.
    EXPECT_GT(read, 0);
    EXPECT_GT(refused, 0);
    EXPECT_GT(rejected, 0);
}

TEST(StreamDamage, DeepNestingIsRefused)
{
    RegisterSampleClasses();
    // Each level: class name, sample fields, then a list holding one more.
    TSample leaf;
    QByteArray fields;
    {
        BinaryStream s(&fields);
        leaf.Write(s);
    }
    fields.chop(5); // without its empty child list
    QByteArray level = QByteArray("\x07TSample", 8) + fields + QByteArray::fromHex("0101000000");
    auto nested = [&](int levels) {
        QByteArray bytes = QByteArray::fromHex("0101000000");
        for (int i = 0; i < levels; ++i)
            bytes += level;
        bytes.chop(4);
        bytes += QByteArray::fromHex("00000000"); // the innermost list is empty
        return bytes;
    };
    QByteArray fine = nested(50);
    BinaryStream fs(&fine);
    TObjectList ok(Bare);
    ok.ReadData(fs);
    EXPECT_TRUE(fs.atEnd());

    QByteArray deep = nested(5000);
    BinaryStream s(&deep);
    TObjectList list(Bare);
    try {
        list.ReadData(s);
        ADD_FAILURE();
    } catch (const StreamError &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("nested deeper"))) << e.message().toStdString();
    }
}
