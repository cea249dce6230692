// Class registry, owning lists, file header and version state.
#include "platform/ui_service.h"
#include "model/sample_objects.h"
#include "support/scripted_ui_service.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brv;
using namespace brv::test;

namespace {

QByteArray hex(const char *text) { return QByteArray::fromHex(text); }

TSample *makeSample(std::int32_t a, const QString &name)
{
    auto *s = new TSample;
    s->A = a;
    s->B = 0.5;
    s->Name = name;
    s->Kind = TSampleKind::skSome;
    s->Unit = units::m;
    s->RawUnit = units::m2_s;
    s->Extra = 9;
    return s;
}

class Persistence : public ::testing::Test {
protected:
    void SetUp() override { RegisterSampleClasses(); }
};

} // namespace

TEST_F(Persistence, EmptyListIsFlagAndZeroCount)
{
    const struct {
        bool owns;
        const char *bytes;
    } cases[] = {{true, "0100000000"}, {false, "0000000000"}};
    for (const auto &c : cases) {
        TObjectList list(c.owns, 0);
        QByteArray buf;
        BinaryStream s(&buf);
        list.WriteData(s);
        EXPECT_EQ(buf, hex(c.bytes));
    }
}

TEST_F(Persistence, RegisteredObjectIsShortNameThenData)
{
    TOther o;
    o.V = 0xAB;
    QByteArray buf;
    BinaryStream s(&buf);
    WriteStreamObject(&o, s);
    EXPECT_EQ(buf, QByteArray("\x06TOther\xAB", 8));

    TObjectList list;
    list.Add(new TOther(o));
    QByteArray listBuf;
    BinaryStream ls(&listBuf);
    list.WriteData(ls);
    EXPECT_EQ(listBuf, hex("0101000000") + buf);
}

TEST_F(Persistence, RoundTripKeepsEveryFieldAndNesting)
{
    TObjectList list;
    TSample *outer = makeSample(-5, QStringLiteral("Brunnen Ä €"));
    outer->Children->Add(makeSample(3, QStringLiteral("inner")));
    list.Add(outer);
    QByteArray buf;
    BinaryStream w(&buf);
    list.WriteData(w);

    TObjectList back(Bare);
    BinaryStream r(&buf);
    back.ReadData(r);
    EXPECT_TRUE(r.atEnd());
    ASSERT_EQ(back.Count(), 1);
    auto *got = dynamic_cast<TSample *>(back[0]);
    ASSERT_NE(got, nullptr);
    EXPECT_TRUE(got->SawBare);
    EXPECT_EQ(got->A, -5);
    EXPECT_EQ(got->Name, QStringLiteral("Brunnen Ä €"));
    EXPECT_EQ(got->Kind, TSampleKind::skSome);
    EXPECT_EQ(got->Unit, units::m);
    EXPECT_EQ(got->RawUnit, units::m2_s);
    EXPECT_EQ(got->Extra, 9);
    ASSERT_EQ(got->Children->Count(), 1);
    EXPECT_EQ(static_cast<TSample *>(got->Children->Items(0))->Name, QStringLiteral("inner"));

    QByteArray again;
    BinaryStream w2(&again);
    back.WriteData(w2);
    EXPECT_EQ(again, buf);
}

TEST_F(Persistence, SubclassIsStoredUnderItsOwnName)
{
    TSampleChild child;
    child.A = 17;
    QByteArray buf;
    BinaryStream w(&buf);
    WriteStreamObject(&child, w);
    EXPECT_TRUE(buf.startsWith("\x0CTSampleChild"));
    BinaryStream r(&buf);
    std::unique_ptr<TSample> back = ReadStreamObjectOf<TSample>(r);
    ASSERT_NE(dynamic_cast<TSampleChild *>(back.get()), nullptr);
    EXPECT_EQ(back->A, 17);

    // Only samples where samples are expected.
    QByteArray other("\x06TOther\x01", 8);
    BinaryStream o(&other);
    EXPECT_THROW(ReadStreamObjectOf<TSample>(o), StreamError);
}

TEST_F(Persistence, ReaderSetsDefaultOfFieldTheVersionLacks)
{
    // A sample as a 5.3 file stores it: 8-bit strings, the German family
    // name, and no Extra field.
    QByteArray old;
    BinaryStream w(&old);
    w.writeI32(11);
    w.writeDouble(2.5);
    w.writeI32(9);
    w.writeBytes("Brunnen \xE4");
    w.writeU8(2);
    w.writeI32(10);
    w.writeBytes("Entfernung");
    w.writeI32(1);
    w.writeBytes("m");
    w.writeU16(units::psi);
    w.writeBytes(hex("0100000000"));

    TFileVersionScope scope(5, 3);
    BinaryStream r(&old);
    const TCreatedObject bare = CreateObjectByClassName(QStringLiteral("TSample"));
    bare.Entry->DoLoad(*bare.Object, r);
    const auto *got = static_cast<const TSample *>(bare.Object.get());
    EXPECT_TRUE(r.atEnd());
    EXPECT_TRUE(got->SawBare);
    EXPECT_EQ(got->A, 11);
    EXPECT_EQ(got->Name, QStringLiteral("Brunnen ä"));
    EXPECT_EQ(got->Kind, TSampleKind::skMany);
    EXPECT_EQ(got->Unit, units::m);
    EXPECT_EQ(got->RawUnit, units::psi);
    EXPECT_EQ(got->Extra, 7);
}

TEST_F(Persistence, LookupIgnoresCaseAndFirstRegistrationStays)
{
    const tRegisterRec *entry = FindStreamClass(QStringLiteral("tsAMPLE"));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Name, QStringLiteral("TSample"));
    RegisterStreamClass(
        QStringLiteral("TSAMPLE"), [] { return std::unique_ptr<TObject>(new TOther(Bare)); }, {}, {});
    EXPECT_EQ(FindStreamClass(QStringLiteral("TSample")), entry);

    // The stored name "tsample" finds the class.
    QByteArray buf = QByteArray("\x07tsample", 8);
    TSample sample;
    QByteArray data;
    BinaryStream w(&data);
    sample.Write(w);
    buf += data;
    BinaryStream r(&buf);
    EXPECT_NE(dynamic_cast<TSample *>(ReadStreamObject(r).get()), nullptr);
}

namespace {
class TLongName : public TObject {
public:
    static QString StaticClassName() { return QStringLiteral("T") + QString(69, QLatin1Char('x')); }
    QString ClassName() const override { return StaticClassName(); }
    TLongName() = default;
    explicit TLongName(TBare) {}
    void Read(BinaryStream &) {}
    void Write(BinaryStream &) const {}
};
} // namespace

TEST_F(Persistence, WriteErrorsWriteNothing)
{
    RegisterStreamClass(&TLongName::Read, &TLongName::Write);
    QByteArray buf;
    BinaryStream s(&buf);
    const TLongName longName;
    struct Case {
        const TObject *obj;
        QString message;
    };
    const Case cases[] = {
        {nullptr, QStringLiteral("Nil Source Class!")},
        {&longName, QStringLiteral("Source Class <%1> not registered").arg(TLongName::StaticClassName().left(63))},
    };
    for (const Case &c : cases) {
        ExpectMessage<EClassNotFound>([&] { WriteStreamObject(c.obj, s); }, c.message);
        EXPECT_TRUE(buf.isEmpty());
    }
}

TEST_F(Persistence, ReadRefusesUnknownAndOverlongNames)
{
    struct Case {
        QByteArray bytes;
        bool classNotFound;
        QString message;
    };
    const Case cases[] = {
        {QByteArray("\x07TNobody", 8), true, QStringLiteral("Class <TNobody> not registered")},
        {QByteArray(1, char(64)) + QByteArray(64, 'T'), false, {}},
        {QByteArray(1, char(255)) + QByteArray(255, 'T'), false, {}},
        {QByteArray("\x09TSam", 5), false, {}},
    };
    for (const Case &c : cases) {
        QByteArray buf = c.bytes;
        BinaryStream s(&buf);
        if (c.classNotFound) {
            ExpectMessage<EClassNotFound>([&] { ReadStreamObject(s); }, c.message);
        } else {
            EXPECT_THROW(ReadStreamObject(s), StreamError);
        }
    }
    ExpectMessage<EClassNotFound>([] { CreateObjectByClassName(QStringLiteral("TMissing")); },
                                  QStringLiteral("Class <TMissing> not registered"));
}

TEST_F(Persistence, ListRefusesCountBeyondStreamAndForeignItems)
{
    QByteArray huge = hex("01ffffff7f");
    BinaryStream s1(&huge);
    TObjectList l1(Bare);
    EXPECT_THROW(l1.ReadData(s1), StreamError);

    QByteArray negative = hex("01ffffffff");
    BinaryStream s2(&negative);
    TObjectList l2(Bare);
    EXPECT_THROW(l2.ReadData(s2), StreamError);

    QByteArray other = hex("0101000000") + QByteArray("\x06TOther\x01", 8);
    BinaryStream s3(&other);
    TObjectListOf<TSample> samples(Bare);
    EXPECT_THROW(samples.ReadData(s3), StreamError);
    EXPECT_EQ(samples.Count(), 0);
}

TEST_F(Persistence, ReadAppendsTakesStoredFlagAndKeepsOwnershipOfItemsPresent)
{
    // An item that was in the list before the read is freed by the list
    // exactly when it was owned before, whatever flag the stream carries;
    // the items read are freed by the list in every case.
    const struct {
        bool ownsBefore;
        bool stored;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "owns " << c.ownsBefore << ", stored " << c.stored);
        const int before = TSample::Alive;
        TObjectList source(false, 1);
        TSample stored;
        source.Add(&stored);
        QByteArray buf;
        BinaryStream w(&buf);
        source.WriteData(w);
        buf[0] = char(c.stored);

        auto present = std::make_unique<TSample>();
        TSample *presentRaw = present.get();
        {
            TObjectList list(c.ownsBefore, 0);
            list.Add(present.release());
            BinaryStream r(&buf);
            list.ReadData(r);
            EXPECT_EQ(list.DestroyObjects(), c.stored);
            ASSERT_EQ(list.Count(), 2);
            EXPECT_EQ(list[0], presentRaw);
        }
        if (c.ownsBefore)
            EXPECT_EQ(TSample::Alive, before + 1); // only `stored` is left
        else {
            EXPECT_EQ(TSample::Alive, before + 2);
            delete presentRaw;
        }
    }
}

TEST_F(Persistence, ItemsReadIntoNonOwningListAreNotLeaked)
{
    const int before = TSample::Alive;
    {
        TObjectList source(false, 0);
        TSample a, b;
        source.Add(&a);
        source.Add(&b);
        QByteArray buf;
        BinaryStream w(&buf);
        source.WriteData(w);
        TObjectList list(Bare);
        BinaryStream r(&buf);
        list.ReadData(r);
        EXPECT_EQ(TSample::Alive, before + 4);
        // Taken out of the list, an item belongs to the caller.
        std::unique_ptr<TObject> taken(list[1]);
        list.Delete(1);
    }
    EXPECT_EQ(TSample::Alive, before);
}

TEST_F(Persistence, ListOperationsAndErrors)
{
    TObjectList list;
    auto *a = new TOther;
    auto *b = new TOther;
    list.Add(a);
    list.Add(b);
    EXPECT_EQ(list.Next(a, true), b);
    EXPECT_EQ(list.Next(b, true), nullptr);
    EXPECT_EQ(list.Next(a, false), nullptr);
    EXPECT_EQ(list.IsIn(b), 1);

    TOther stranger;
    auto expectListError = [](auto &&op, const QString &message) { ExpectMessage<EListError>(op, message); };
    const QString notIn = QStringLiteral("tObject TOther not in item list");
    const QString index = QStringLiteral("Index auserhalb des Bereichs");
    expectListError([&] { list.FreeObject(&stranger); }, notIn);
    expectListError([&] { list.Next(&stranger, true); }, notIn);
    expectListError([&] { list.FreeAt(-1); }, index);
    expectListError([&] { list.FreeAt(2); }, index);
    expectListError([&] { list.SetItem(2, &stranger); }, index);
    expectListError([&] { list.Items(-1); }, index);

    list.FreeObject(a);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0], b);
}

TEST_F(Persistence, NonOwningListFreesNothing)
{
    const int before = TSample::Alive;
    TSample kept;
    {
        TObjectList list(false, 4);
        list.Add(&kept);
        list.FreeAll();
        EXPECT_EQ(list.Count(), 0);
        list.Add(&kept);
    }
    EXPECT_EQ(TSample::Alive, before + 1);
}

TEST_F(Persistence, SaveAndLoadFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.bin"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(100, 'x')); // truncated by the save
    }
    TObjectList list;
    list.Add(makeSample(1, QStringLiteral("one")));
    list.SaveToStream(path);
    TObjectList back(path);
    ASSERT_EQ(back.Count(), 1);
    EXPECT_EQ(static_cast<TSample *>(back[0])->Name, QStringLiteral("one"));
    EXPECT_THROW(TObjectList(dir.filePath(QStringLiteral("missing.bin"))), StreamError);

    // A file that breaks off after its first item: what was read is freed.
    {
        TObjectList two;
        two.Add(makeSample(1, QStringLiteral("one")));
        two.Add(makeSample(2, QStringLiteral("two")));
        QByteArray bytes;
        BinaryStream w(&bytes);
        two.WriteData(w);
        QFile cut(dir.filePath(QStringLiteral("cut.bin")));
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write(bytes.left(bytes.size() - 3));
    }
    const int alive = TSample::Alive;
    EXPECT_THROW(TObjectList(dir.filePath(QStringLiteral("cut.bin"))), StreamError);
    EXPECT_EQ(TSample::Alive, alive);

    // A save that fails half-way keeps the file as it was.
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray saved = before.readAll();
    before.close();
    TObject unregistered;
    TObjectList broken(false, 0);
    broken.Add(back[0]);
    broken.Add(&unregistered);
    EXPECT_THROW(broken.SaveToStream(path), EClassNotFound);
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), saved);
}

// ---- header ---------------------------------------------------------------

namespace {
struct HeaderResult {
    bool accepted;
    int major;
    int minor;
    qint64 position;
    QStringList shown;
};

HeaderResult checkHeader(QByteArray bytes, const QByteArray &signature = FileSignature)
{
    HeaderResult out{};
    ScriptedUiService script;
    const ScopedUiService installed(script);
    BinaryStream s(&bytes);
    out.major = CurrentFileVersionMajor;
    out.minor = CurrentFileVersionMinor;
    out.accepted = CheckFileHeader(s, signature, out.major, true, out.minor);
    out.position = s.position();
    for (const ScriptedUiService::Request &r : script.requests()) {
        EXPECT_EQ(r.type, mtError);
        EXPECT_EQ(r.buttons, mbOK);
        out.shown << r.text;
    }
    return out;
}

QByteArray currentHeader(int major, int minor, const QByteArray &sig = FileSignature)
{
    QByteArray buf;
    BinaryStream s(&buf);
    WriteFileHeader(s, sig, major, minor);
    return buf;
}

QByteArray legacyHeader(const QByteArray &sig, int major, int minor)
{
    QByteArray field(256, char(0x20));
    field[0] = char(sig.size());
    field.replace(1, sig.size(), sig);
    QByteArray buf = field;
    BinaryStream s(&buf);
    s.seek(256);
    s.writeI32(major);
    s.writeI32(minor);
    return buf;
}

QString versionConflict(int major, int minor)
{
    return QStringLiteral("Version conflict - unable to open the file!\r\nThe file is version %1.%2\r\n"
                          "This software supports up to version 6.2.\r\nPlease check for updates.")
        .arg(major)
        .arg(minor);
}
} // namespace

TEST(FileHeader, CurrentHeaderIs17Bytes)
{
    EXPECT_EQ(currentHeader(6, 2), hex("08") + "Fontavel" + hex("06000000") + hex("02000000"));
}

TEST(FileHeader, AcceptanceTable)
{
    const QByteArray body(300, char(0)); // long enough for the legacy retry
    const QString notValid = QStringLiteral("This is not a valid Fontavel file!");
    struct Case {
        const char *what;
        QByteArray bytes;
        bool accepted;
        int major, minor; // of an accepted header
        qint64 position;  // of an accepted header
        QString message;  // of a refused one; empty = silent
    };
    QByteArray major5Current = currentHeader(5, 1) + QByteArray(239, char(0));
    QByteArray major5Accepted = major5Current + hex("05000000") + hex("07000000");
    QByteArray major5Refused = major5Current + hex("06000000") + hex("07000000");
    const Case cases[] = {
        {"6.2", currentHeader(6, 2) + body, true, 6, 2, 17, {}},
        {"6.0", currentHeader(6, 0) + body, true, 6, 0, 17, {}},
        {"6.3", currentHeader(6, 3) + body, false, 0, 0, 0, versionConflict(6, 3)},
        {"7.1", currentHeader(7, 1) + body, false, 0, 0, 0, versionConflict(7, 1)},
        {"legacy 5.3", legacyHeader(FileSignature, 5, 3) + body, true, 5, 3, 264, {}},
        {"legacy 5.99", legacyHeader(FileSignature, 5, 99), true, 5, 99, 264, {}},
        {"legacy 4.0", legacyHeader(FileSignature, 4, 0), false, 0, 0, 0,
         versionConflict(0x20202020, 0x20202020)},
        {"5 in current layout, 5 at 256", major5Accepted, true, 5, 7, 264, {}},
        {"5 in current layout, 6 at 256", major5Refused, false, 0, 0, 0, versionConflict(5, 1)},
        {"other signature", currentHeader(6, 2, "Fontavex") + body, false, 0, 0, 0, notValid},
        {"signature case", currentHeader(6, 2, "fontavel") + body, false, 0, 0, 0, notValid},
        {"express file as normal", currentHeader(6, 2, ExpressFileSignature) + body, false, 0, 0, 0, notValid},
        {"shorter than header", currentHeader(6, 2).left(12), false, 0, 0, 0, {}},
        {"6.3 without room for the retry", currentHeader(6, 3), false, 0, 0, 0, {}},
        {"empty", QByteArray(), false, 0, 0, 0, notValid},
        {"short text file", QByteArray("Time;Drawdown\n60;0.1\n"), false, 0, 0, 0, notValid},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const HeaderResult r = checkHeader(c.bytes);
        EXPECT_EQ(r.accepted, c.accepted);
        if (c.accepted) {
            EXPECT_EQ(r.major, c.major);
            EXPECT_EQ(r.minor, c.minor);
            EXPECT_EQ(r.position, c.position);
            EXPECT_TRUE(r.shown.isEmpty());
        } else {
            EXPECT_EQ(r.major, 6);
            EXPECT_EQ(r.minor, 2);
            EXPECT_EQ(r.shown, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        }
    }
}

TEST(FileHeader, ExpressSignatureAndSilentCheck)
{
    QByteArray bytes = currentHeader(6, 1, ExpressFileSignature);
    BinaryStream s(&bytes);
    int major = 6, minor = 2;
    EXPECT_TRUE(CheckFileHeader(s, ExpressFileSignature, major, false, minor));
    EXPECT_EQ(minor, 1);
    EXPECT_EQ(s.position(), 24);

    QByteArray wrong = currentHeader(6, 2) + QByteArray(300, char(0));
    BinaryStream w(&wrong);
    const THeaderCheck check = ReadFileHeader(w, ExpressFileSignature, major, minor);
    EXPECT_FALSE(check.Accepted);
    EXPECT_EQ(check.Message, QStringLiteral("This is not a valid Fontavel file!"));
}

TEST(FileHeader, VersionScopeRestoresAlsoOnError)
{
    EXPECT_EQ(FileVersionMajor(), 6);
    EXPECT_EQ(FileVersionMinor(), 2);
    try {
        TFileVersionScope scope;
        scope.Set(5, 4);
        EXPECT_TRUE(FileCarries(5, 4));
        EXPECT_FALSE(FileCarries(5, 5));
        EXPECT_FALSE(FileCarries(6, 0));
        {
            TFileVersionScope inner(6, 0);
            EXPECT_TRUE(FileCarries(5, 9));
            EXPECT_FALSE(FileCarries(6, 2));
        }
        EXPECT_EQ(FileVersionMinor(), 4);
        throw StreamError(QStringLiteral("boom"));
    } catch (const StreamError &) {
    }
    EXPECT_EQ(FileVersionMajor(), 6);
    EXPECT_EQ(FileVersionMinor(), 2);
}

TEST(FileHeader, StreamHasTextAt)
{
    QByteArray bytes("JFIFxyz\xFF", 8);
    struct Case {
        qint64 offset;
        QByteArray text;
        bool found;
    };
    const Case cases[] = {
        {0, "JFIF", true},  {4, "xyz", true}, {4, "xyz\xFF", false}, // ends at the stream's last byte
        {5, "yz", true},    {1, "JFIF", false}, {-1, "J", false},   {100, "J", false},
    };
    for (const Case &c : cases) {
        BinaryStream s(&bytes);
        EXPECT_EQ(StreamHasTextAt(s, c.offset, c.text), c.found) << c.offset << " " << c.text.constData();
    }
    BinaryStream s(&bytes);
    ASSERT_TRUE(StreamHasTextAt(s, 4, "xy"));
    EXPECT_EQ(s.position(), 6);
}
