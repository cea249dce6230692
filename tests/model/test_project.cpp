/*
 * Checks how a project is written, read back, saved to disk and kept consistent while wells and
 * tests are added or removed. The format tests turn a project into bytes with ProjectBytes, swap a
 * known stretch through patched and expect ReadProject to accept or refuse the result; i32s and
 * withDouble build those stretches with the program's own BinaryStream. The save tests work on
 * real files in a temporary folder, where FileSizeLimit and SmallDisk make a write fail midway.
 * Both of these change state outside the project, namely the process's limit and signal handler or
 * the thread's mounts, so they are scoped objects that undo it when destroyed.
 */
#include "model/project.h"

#include "model/pumptest.h"
#include "model/slugtest.h"
#include "solutions/method_catalogues.h"
#include "foundation/persist/stream_helpers.h"
#include "platform/ui_service.h"

#include "project_samples.h"
#include "support/scripted_ui_service.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace brv {
namespace {

using test::FillProject;
using test::ProjectBytes;
using test::ReadProject;

// Gives the bytes these integers have inside a stored project. They are written through
// BinaryStream, so a search pattern follows the byte order of the file format without spelling it
// out.
QByteArray i32s(std::initializer_list<std::int32_t> values)
{
    QByteArray bytes;
    BinaryStream s(&bytes);
    for (std::int32_t v : values)
        s.writeI32(v);
    return bytes;
}

// Appends v to a copy of head, which the caller passes by value. A new stream stands at the start
// of its buffer, so without the seek to the end the double would overwrite the first eight bytes
// of head.
QByteArray withDouble(QByteArray head, double v)
{
    BinaryStream s(&head);
    s.seek(head.size());
    s.writeDouble(v);
    return head;
}

// Replaces the one occurrence of pattern in bytes.
QByteArray patched(QByteArray bytes, const QByteArray &pattern, const QByteArray &replacement)
{
    const qsizetype at = bytes.indexOf(pattern);
    EXPECT_GE(at, 0);
    // A second occurrence would leave it open whether the intended field was changed. EXPECT is
    // used because the ASSERT macros of gtest compile only in functions that return void.
    EXPECT_EQ(bytes.indexOf(pattern, at + 1), -1) << "pattern not unique";
    return bytes.replace(at, pattern.size(), replacement);
}

// A file that cannot be opened gives an empty array, so a comparison with non-empty expected bytes
// fails when the file is gone.
QByteArray fileBytes(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// WriteOnly truncates, so the file afterwards holds exactly bytes. The QFile closes on return,
// which puts the content on disk before the caller goes on.
void writeFile(const QString &name, const QByteArray &bytes)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

using Project = test::ProjectTest;

// A limit on the size of the files this process writes, for as long as it
// lives; the signal the system sends at the limit is ignored meanwhile, as
// the program ignores it, so that a write beyond it fails instead.
class FileSizeLimit {
public:
    // The limit holds for the whole process, not just for the project being saved, so files a test
    // needs at full length must be written before this object is made.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = m_saved;
        // Lowers the soft limit and leaves the hard one alone. A process without privileges may
        // raise its soft limit again up to the hard one, which the destructor relies on.
        small.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit()
    {
        // The limit goes back up before the handler does. In the other order a write in between
        // could still hit the small limit and raise SIGXFSZ, whose default action ends the
        // process.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    // False when the system refused the limit. A test has to check this first, or a save that
    // succeeds would look like an error in the project.
    bool set() const { return m_set; }

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
    bool m_set = false;
};

// A small in-memory disk mounted over folder, seen by this thread alone
// (a mount namespace of its own), and taken away with what it holds at the
// end. Only where the tests may mount one: as the super-user.
class SmallDisk {
public:
    // The path is kept in the encoding of the file system because mount and umount2 take plain C
    // strings, and the destructor needs it again.
    SmallDisk(const QString &folder, int kib) : m_folder(QFile::encodeName(folder))
    {
        const QByteArray options = "size=" + QByteArray::number(kib) + "k";
        // The order matters and the chain stops at the first failure. The folder must exist to be
        // mounted over, and the thread needs its own namespace before any mount changes. The root
        // is then made private recursively, because a new namespace can inherit shared mounts and
        // would pass the new disk on to the rest of the system. The tmpfs comes last, so m_mounted
        // is true only when it is in place.
        m_mounted = geteuid() == 0 && QDir().mkpath(folder) && unshare(CLONE_NEWNS) == 0 &&
                    mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                    mount("tmpfs", m_folder.constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallDisk()
    {
        // MNT_DETACH takes the disk out of the folder at once even if something still holds a file
        // on it, where a plain unmount would fail as busy. Afterwards the folder shows its own
        // content again.
        if (m_mounted)
            umount2(m_folder.constData(), MNT_DETACH);
    }
    // False without super-user rights or when a mounting step failed; the caller then leaves out
    // its case.
    bool mounted() const { return m_mounted; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

// A new project is not empty: it starts with one pumping test, active and selected for the
// contours, and one well already entered as that test's pumping well. Other tests here count from
// this state, for example when the next well is named "Well 2".
TEST_F(Project, NewProjectHasOnePumpingTestWithItsPumpingWell)
{
    TProject p;
    ASSERT_EQ(p.Count(), 1);
    TPumptest *pt = p.ActivePT();
    ASSERT_NE(pt, nullptr);
    EXPECT_EQ(p.ActiveTest(), p.Items(0));
    EXPECT_EQ(pt->Name(), QStringLiteral("Pumping Test 1"));
    ASSERT_EQ(p.Wells->Count(), 1);
    EXPECT_EQ(p.Wells->Items(0)->Name(), QStringLiteral("Well 1"));
    EXPECT_TRUE(pt->IsPumpwell(p.Wells->Items(0)));
    EXPECT_EQ(p.PointerStyleList->Count(), 15);
    EXPECT_EQ(p.MapFileFormat(), -1);
    EXPECT_EQ(p.MapFont().FontName(), QStringLiteral("Arial"));
    EXPECT_TRUE(p.MapFont().Bold());
    EXPECT_EQ(p.ContourPumptest(), pt);
    EXPECT_FALSE(p.WasOldFileFormat());

    // The map block and the contour selection as written: no image, the
    // defaults, the one pumping test without an analysis selected.
    QByteArray expected;
    {
        BinaryStream s(&expected);
        s.writeI32(-1);
        for (bool b : {true, true, true, true})
            s.writeBool(b);
        s.writeDouble(0);
        s.writeDouble(0);
        for (std::int32_t v : {100, 15, 1000, 100})
            s.writeI32(v);
        p.MapFont().Store(s);
        s.writeI32(clRed);
        for (int i = 0; i < 4; ++i)
            s.writeDouble(0);
        // The contour selection is stored as positions in lists: test 0, then -1 for no analysis
        // and -1 for no data list. The double after it is the contour time.
        for (std::int32_t v : {0, -1, -1})
            s.writeI32(v);
        s.writeDouble(10000);
    }
    // Looks for the block as one unbroken run, so a field added, dropped or moved inside it fails
    // the test, while its distance from the start of the file is left open.
    EXPECT_GE(ProjectBytes(p).indexOf(expected), 0);
}

// Equal bytes show that whatever is written is also read. The single checks after that show that
// the objects are joined up again, since wells, methods and the contour selection must point to
// the items of the new project's own lists.
TEST_F(Project, EveryPartOfTheFileRoundTripsByteForByte)
{
    TProject p;
    FillProject(p);
    const QByteArray bytes = ProjectBytes(p);
    std::unique_ptr<TProject> back = ReadProject(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(ProjectBytes(*back), bytes);

    EXPECT_EQ(back->Name(), QStringLiteral("Gridley"));
    EXPECT_EQ(back->Client(), QStringLiteral("Client ä"));
    EXPECT_EQ(back->StrUser(), QStringLiteral("user text"));
    ASSERT_EQ(back->Wells->Count(), 3);
    ASSERT_EQ(back->Count(), 2);
    auto *slug = dynamic_cast<TSlugtest *>(back->Items(1));
    ASSERT_NE(slug, nullptr);
    EXPECT_EQ(slug->Name(), QStringLiteral("Slug Test 1"));
    EXPECT_EQ(slug->Waterlevel->Well(), back->Wells->Items(2));
    EXPECT_EQ(slug->InitalChange(), 1.0);
    EXPECT_EQ(slug->AnalysisList()->Items(0)->Method(), SlugtestMethods->Items(1));
    auto *pt = dynamic_cast<TPumptest *>(back->Items(0));
    ASSERT_NE(pt, nullptr);
    EXPECT_EQ(pt->DischargeList->Items(0)->Well(), back->Wells->Items(0));
    EXPECT_EQ(pt->WaterlevelList->Items(1)->Well(), back->Wells->Items(1));
    EXPECT_EQ(back->ContourPumptest(), pt);
    EXPECT_EQ(back->ContourAnalysis(), pt->AnalysisList()->Items(0));
    EXPECT_EQ(back->ContourAnalysisDatalist(), pt->AnalysisList()->Items(0)->Items(0));
    EXPECT_EQ(back->ContourTime(), 3600);
    ASSERT_NE(back->MapImage(), nullptr);
    EXPECT_EQ(back->MapFileFormat(), mfJPEG);
    EXPECT_EQ(back->MapImage()->Bytes(), p.MapImage()->Bytes());
    EXPECT_EQ(back->MapYOrigin(), -4.25);
    EXPECT_EQ(back->MapImgYMin(), -10);
    EXPECT_EQ(back->ContourMap()->X.Length(), 40);
    EXPECT_EQ(back->ContourMap()->LegendPos, lpTop);
    EXPECT_FALSE(back->WasOldFileFormat());
}

TEST_F(Project, EachMapImageFormatRoundTrips)
{
    QByteArray bmp("BM", 2);
    {
        BinaryStream s(&bmp);
        // A bitmap is stored without a count in front, so its own header has to carry the right
        // length: 2 bytes "BM", 4 bytes for this field and 24 filler bytes make 30.
        s.seek(2);
        s.writeU32(30);
        bmp.append(QByteArray(24, 'p'));
    }
    struct Case {
        std::unique_ptr<TMapImage> image;
        QByteArray bytes;
        std::int32_t storedCount; // -1: no count in front
    };
    // The stored count differs by format. A metafile of 8 bytes is stored with 12, which is its
    // bytes plus the four of the count itself, while the JPEG stores the plain count, here 0 for
    // an image without bytes.
    Case cases[] = {
        {std::make_unique<TMyMetafile>(false), QByteArray("\xD7\xCD\xC6\x9A wmf", 8), 12},
        {std::make_unique<TMyMetafile>(true), QByteArray("\x01\x00\x00\x00 emf", 8), 12},
        {std::make_unique<TMyBitmap>(), bmp, -1},
        {std::make_unique<TMyBitmap>(mfDXFBitmap), bmp, -1},
        {std::make_unique<TMyJPEG>(), QByteArray(), 0},
    };
    for (Case &c : cases) {
        TProject p;
        // Read before the image is moved into the project below, after which c.image is null.
        const int format = c.image->Format();
        SCOPED_TRACE(format);
        c.image->SetBytes(c.bytes);
        p.SetMapImage(std::move(c.image));
        const QByteArray bytes = ProjectBytes(p);
        QByteArray stored = c.storedCount >= 0 ? i32s({c.storedCount}) + c.bytes : c.bytes;
        // The image bytes stand directly in front of the colour clRed, so including the colour in
        // the pattern also proves that nothing extra is written after the image.
        EXPECT_GE(bytes.indexOf(stored + i32s({clRed})), 0);
        std::unique_ptr<TProject> back = ReadProject(bytes);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->MapFileFormat(), format);
        EXPECT_EQ(back->MapImage()->Bytes(), c.bytes);
        EXPECT_EQ(ProjectBytes(*back), bytes);
        back->ClearMapImage();
        EXPECT_EQ(back->MapFileFormat(), -1);
        EXPECT_EQ(back->MapImage(), nullptr);
    }
}

TEST_F(Project, HeaderRefusalsShowTheirMessage)
{
    ScriptedUiService ui;
    ScopedUiService guard(ui);
    TProject p;
    QByteArray good = ProjectBytes(p);

    QByteArray wrong = good;
    // Byte 0 is the length of the signature, so index 3 hits its third letter and leaves the
    // length intact.
    wrong[3] = 'X';
    EXPECT_EQ(ReadProject(wrong), nullptr);
    // Raises just the second version number, from 6.2 to 6.3, the smallest step that has to be
    // refused as too new. The signature in the pattern keeps it from matching other integers.
    QByteArray newer = patched(good, QByteArray("Fontavel") + i32s({6, 2}), QByteArray("Fontavel") + i32s({6, 3}));
    EXPECT_EQ(ReadProject(newer), nullptr);
    EXPECT_EQ(ReadProject(good.left(10)), nullptr); // shorter than a header: no message

    // Three reads were refused but two messages are expected, because the ten-byte file gives
    // none. The indexes below depend on that.
    ASSERT_EQ(ui.requests().size(), 2u);
    EXPECT_EQ(ui.requests()[0].text, QStringLiteral("This is not a valid Fontavel file!"));
    EXPECT_EQ(ui.requests()[0].type, mtError);
    EXPECT_EQ(ui.requests()[1].text,
              QStringLiteral("Version conflict - unable to open the file!\r\nThe file is version 6.3\r\n"
                             "This software supports up to version 6.2.\r\nPlease check for updates."));

    // Called directly on a stream that is no project, the body reader says so
    // and leaves the project as it was.
    ui.clear();
    TProject untouched;
    QByteArray junk(64, 'j');
    BinaryStream s(&junk);
    untouched.ReadData(s);
    // The one test is the pumping test a new project starts with, so the failed read has not
    // cleared the list.
    EXPECT_EQ(untouched.Count(), 1);
    ASSERT_EQ(ui.requests().size(), 1u);
    EXPECT_EQ(ui.requests()[0].text, QStringLiteral("This is not a valid Fontavel file!"));
}

// Builds a file of the reduced edition by hand: header, five texts, wells, the method number and
// the tests, with no map block and no contour selection. Reading it must therefore leave the site
// plan at its defaults, and no contour test is selected although a new project would select its
// first one.
TEST_F(Project, ReducedEditionFileKeepsItsMethodAndTheSitePlanDefaults)
{
    TProject source;
    FillProject(source);
    QByteArray express;
    BinaryStream s(&express);
    WriteFileHeader(s, ExpressFileSignature);
    for (const char *text : {"Express", "", "", "", "u"})
        WriteStreamString(s, QString::fromLatin1(text));
    source.Wells->WriteData(s);
    s.writeI32(3);
    // The tests are written directly here and not by way of the project's own writer, so they are
    // given the well list first.
    for (int i = 0; i < source.Count(); ++i)
        source.Items(i)->SetWellList(source.Wells.get());
    // The qualified call uses the writer of the base list and bypasses any writer of the project
    // class, so the tests alone are added to the stream.
    source.TObjectList::WriteData(s);

    std::unique_ptr<TProject> back = ReadProject(express);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Name(), QStringLiteral("Express"));
    EXPECT_EQ(back->XPressMethod(), 3);
    EXPECT_EQ(back->Wells->Count(), 3);
    ASSERT_EQ(back->Count(), 2);
    EXPECT_EQ(back->ContourPumptest(), nullptr);
    EXPECT_EQ(back->MapImage(), nullptr);
    EXPECT_EQ(back->MapScale(), 1000);
    EXPECT_EQ(back->ContourTime(), 10000);
    EXPECT_FALSE(back->WasOldFileFormat());
    // Saved, it becomes a normal project file.
    EXPECT_TRUE(ProjectBytes(*back).startsWith(QByteArray("\x08") + FileSignature));
}

TEST_F(Project, ContourSelectionIsCheckedAgainstTheLists)
{
    TProject p;
    FillProject(p);
    const QByteArray bytes = ProjectBytes(p);
    // Three zeros alone could occur in many places; together with the contour time of 3600 they
    // form a pattern that patched accepts as unique.
    const QByteArray stored = withDouble(i32s({0, 0, 0}), 3600);
    struct Case {
        std::int32_t test, analysis, datalist;
        bool readable;
    };
    // Each row holds the positions of test, analysis and data list. A negative position means
    // nothing is selected and ends the check, so {-1, 7, 9} reads although 7 and 9 do not exist.
    // {1, -1, -1} is refused because test 1 is the slug test, {2, -1, -1} because there are two
    // tests, and the last two refused rows because they point one past a list of one entry.
    const Case cases[] = {
        {0, 0, 0, true},    {-1, 7, 9, true},   {0, -1, 9, true},   {0, 0, -1, true},
        {1, -1, -1, false}, {2, -1, -1, false}, {0, 1, -1, false},  {0, 0, 1, false},
        {-5, 0, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.test << " " << c.analysis << " " << c.datalist);
        const QByteArray changed = patched(bytes, stored, withDouble(i32s({c.test, c.analysis, c.datalist}), 3600));
        if (!c.readable) {
            EXPECT_THROW(ReadProject(changed), StreamError);
            continue;
        }
        std::unique_ptr<TProject> back = ReadProject(changed);
        ASSERT_NE(back, nullptr);
        // A level counts as selected only when the levels above it are too, so the expectations
        // repeat the conditions of the outer levels.
        EXPECT_EQ(back->ContourPumptest() != nullptr, c.test >= 0);
        EXPECT_EQ(back->ContourAnalysis() != nullptr, c.test >= 0 && c.analysis >= 0);
        EXPECT_EQ(back->ContourAnalysisDatalist() != nullptr, c.test >= 0 && c.analysis >= 0 && c.datalist >= 0);
    }
}

TEST_F(Project, SizesFromTheFileAreBoundedBeforeUse)
{
    TProject p;
    FillProject(p);
    const QByteArray bytes = ProjectBytes(p);
    const QByteArray map = i32s({1800, 15, 2500, 1200});
    // The node counts of the contour grid stand right before the tests.
    const QByteArray grid = i32s({40, 30}) + QByteArray("\x01", 1) + i32s({2});
    // Each row changes one number of a readable block, so a refusal can be put down to that
    // number: one above the largest extent, a negative value in different places, or a count far
    // too large. Without the bound such a value would go on to decide the size of an allocation.
    const struct {
        QByteArray from, to;
    } cases[] = {
        {map, i32s({MaxMapExtent + 1, 15, 2500, 1200})},
        {map, i32s({-1, 15, 2500, 1200})},
        {map, i32s({1800, 15, -2500, 1200})},
        {map, i32s({1800, 15, 2500, 2000000000})},
        {map, i32s({1800, -15, 2500, 1200})},
        {grid, i32s({40, 1000000}) + QByteArray("\x01", 1) + i32s({2})},
        {grid, i32s({-40, 30}) + QByteArray("\x01", 1) + i32s({2})},
    };
    for (const auto &c : cases)
        EXPECT_THROW(ReadProject(patched(bytes, c.from, c.to)), StreamError);
    // Zero sizes are what an empty map holds; they read.
    EXPECT_NE(ReadProject(patched(bytes, map, i32s({0, 0, 0, 0}))), nullptr);
}

TEST_F(Project, WellsAreNamedByTheirCountAndStyledByTheirPosition)
{
    TProject p;
    TWell *second = p.CreateWell();
    EXPECT_EQ(second->Name(), QStringLiteral("Well 2"));
    EXPECT_TRUE(p.WellIsUsed(p.Wells->Items(0)));
    EXPECT_FALSE(p.WellIsUsed(second));
    EXPECT_TRUE(p.DeleteWell(p.Wells->Items(0)));
    EXPECT_EQ(p.ActivePT()->DischargeList->Count(), 0);
    // The name comes from the number of wells, not from the highest name in use. One well is left
    // after the deletion, so the new one is number 2 and shares its name with the well that
    // stayed.
    EXPECT_EQ(p.CreateWell()->Name(), QStringLiteral("Well 2"));
    TWell stranger;
    // A well that is not in the project's list is an error here, while GetPointerStyle below
    // answers the same stranger with null.
    EXPECT_THROW(p.DeleteWell(&stranger), EListError);

    while (p.Wells->Count() < 20)
        p.CreateWell();
    // There are 15 styles and they repeat by position: well 15 gets style 15 - 15 = 0 and well 19
    // gets style 19 - 15 = 4.
    EXPECT_EQ(p.GetPointerStyle(p.Wells->Items(15)), p.PointerStyleList->Items(0));
    EXPECT_EQ(p.GetPointerStyleIndex(p.Wells->Items(19)), 4);
    EXPECT_EQ(p.GetPointerStyle(&stranger), nullptr);
    p.Wells->Items(0)->SetX(3);
    p.Wells->Items(0)->SetY(0);
    p.Wells->Items(1)->SetX(0);
    p.Wells->Items(1)->SetY(4);
    // The wells stand at (3, 0) and (0, 4), so the distance is the square root of 9 + 16, which is
    // 5. A missing well gives 0 instead of an error.
    EXPECT_EQ(p.GetWellDistance(p.Wells->Items(0), p.Wells->Items(1)), 5);
    EXPECT_EQ(p.GetWellDistance(nullptr, p.Wells->Items(1)), 0);
}

TEST_F(Project, FreeingTheContourTestClearsTheSelection)
{
    TProject p;
    TPumptest *second = p.CreatePumptest();
    EXPECT_EQ(second->Name(), QStringLiteral("Pumping Test 2"));
    EXPECT_EQ(p.TestCount(ttPumptest), 2);
    p.SetContourPumptest(second);
    p.SetContourAnalysis(second->AnalysisList()->Items(0));
    // Destroys the test while the project still has it and its analysis selected for the contours.
    // Both pointers must be cleared with it, or they would refer to freed objects.
    p.FreeObject(second);
    EXPECT_EQ(p.ContourPumptest(), nullptr);
    EXPECT_EQ(p.ContourAnalysis(), nullptr);
    EXPECT_EQ(p.Count(), 1);
    EXPECT_EQ(p.GetTestForObject(p.ActivePT()->DischargeList->Items(0)), p.Items(0));
    EXPECT_EQ(p.GetTestForObject(&p), nullptr);
}

TEST_F(Project, SavingTwiceWithBackupKeepsThePreviousVersion)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("site.brv");
    TProject p;
    p.SetName("first");
    // Nothing exists under this name yet, so there is nothing to back up even though a backup is
    // asked for.
    p.SaveToFile(name, true);
    EXPECT_FALSE(QFile::exists(dir.filePath("site.BAK")));
    const QByteArray first = fileBytes(name);
    p.SetName("second");
    p.SaveToFile(name, true);
    p.SetName("third");
    // The backup holds one generation: the second save put "first" there, and this one replaces it
    // with "second".
    p.SaveToFile(name, true);
    EXPECT_EQ(fileBytes(name), ProjectBytes(p));
    std::unique_ptr<TProject> backup = ReadProject(fileBytes(dir.filePath("site.BAK")));
    ASSERT_NE(backup, nullptr);
    EXPECT_EQ(backup->Name(), QStringLiteral("second"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2); // no temporary file left behind

    QString error;
    std::unique_ptr<TProject> opened = TProject::OpenFile(name, error);
    ASSERT_NE(opened, nullptr) << error.toStdString();
    EXPECT_EQ(opened->Name(), QStringLiteral("third"));
    EXPECT_EQ(opened->ActiveTest(), opened->Items(0));
    // The dot in the folder name must not be taken for the start of the extension.
    EXPECT_EQ(TProject::BackupFileName("/a/b.c/x.brv"), QStringLiteral("/a/b.c/x.BAK"));
    EXPECT_EQ(TProject::OpenFile(dir.filePath("missing.brv"), error), nullptr);
    EXPECT_TRUE(error.contains("missing.brv"));
}

TEST_F(Project, BackupTakesThePermissionsOfTheFileItCopies)
{
    using P = QFileDevice;
    // The mask limits the comparison to owner, group and others. QFile::permissions also reports
    // flags for the current user, which depend on who runs the test.
    const QFileDevice::Permissions mode = P::ReadOwner | P::WriteOwner | P::ExeOwner | P::ReadGroup | P::WriteGroup |
                                          P::ExeGroup | P::ReadOther | P::WriteOther | P::ExeOther;
    const QFileDevice::Permissions ownerOnly = P::ReadOwner | P::WriteOwner;
    const QFileDevice::Permissions groupToo = ownerOnly | P::ReadGroup;
    const QFileDevice::Permissions everyone = groupToo | P::ReadOther;
    struct Case {
        const char *name;
        QFileDevice::Permissions file;
        // An empty value means that the case starts without a backup file.
        QFileDevice::Permissions olderBackup; // 0: no backup yet
    } cases[] = {
        {"first backup of a private file", ownerOnly, {}},
        {"older backup readable by everyone", ownerOnly, everyone},
        {"group-readable file", groupToo, ownerOnly},
    };
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString name = dir.filePath("site.brv");
        const QString backupName = dir.filePath("site.BAK");
        TProject p;
        p.SaveToFile(name, false);
        // The mode is set after the first save, so the second save meets a file whose mode differs
        // from what it would give a new one, and has to carry it over to both files.
        ASSERT_TRUE(QFile::setPermissions(name, c.file | P::ReadUser | P::WriteUser));
        if (c.olderBackup) {
            ASSERT_TRUE(QFile::copy(name, backupName));
            ASSERT_TRUE(QFile::setPermissions(backupName, c.olderBackup));
        }
        p.SetName("second");
        p.SaveToFile(name, true);
        // The backup follows the project file in both directions: an older backup open to everyone
        // is narrowed to the owner, and an owner-only one is widened to the group.
        EXPECT_EQ(QFile::permissions(backupName) & mode, c.file) << c.name;
        EXPECT_EQ(QFile::permissions(name) & mode, c.file) << c.name;
    }
}

// Leaves the old file and its backup as they were when the new file cannot
// be written: into a folder without write permission, and (which also holds
// for the super-user) onto a disk that fills up halfway.
TEST_F(Project, FailedSaveLeavesFileAndBackupAsTheyWere)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("site.brv");
    const QString backupName = dir.filePath("site.BAK");
    const QByteArray oldFile("old project bytes");
    const QByteArray oldBackup("older backup bytes");
    writeFile(name, oldFile);
    writeFile(backupName, oldBackup);
    TProject p;
    FillProject(p);
    // 200 names of 200 characters make at least 40000 bytes, about ten times the limit of 4096, so
    // the write breaks off well inside the project.
    for (int i = 0; i < 200; ++i) // large enough to exceed the limit below
        p.CreateWell()->SetName(QString(200, QChar('w')));

    // The super-user may write into a folder whatever its permissions say, so the save would
    // succeed and this half would prove nothing.
    if (geteuid() != 0) {
        ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        EXPECT_THROW(p.SaveToFile(name, true), StreamError);
        // Write permission returns before the checks because the second half needs to create files
        // here again, and the temporary folder could not be emptied without it.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_EQ(fileBytes(name), oldFile);
        EXPECT_EQ(fileBytes(backupName), oldBackup);
    }

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 4096;
    // Ignoring the signal turns a write beyond the limit into an error the save can report; by
    // default SIGXFSZ would end the test program.
    auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    EXPECT_THROW(p.SaveToFile(name, true), StreamError);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(fileBytes(name), oldFile);
    EXPECT_EQ(fileBytes(backupName), oldBackup);
    // The project file and its backup are the two; a third would be a temporary file of the failed
    // save.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

// Every failed save names the file it failed on and the system's reason,
// whether the project goes out in one piece or in many, and whether the
// project itself or the copy of the previous file into the backup fails;
// the previous file and the older backup stay as they were. A file-size
// limit and a full disk (where the test may mount a small one) each.
TEST_F(Project, FailedSavesNameTheFileAndTheSystemsReason)
{
    TProject small;
    FillProject(small);
    for (int i = 0; i < 200; ++i) // about 80 KB, one piece for the stream
        small.CreateWell()->SetName(QString(200, QChar('w')));
    TProject large; // a background of 3 MB goes out in pieces of its rows
    {
        auto bitmap = std::make_unique<TMyBitmap>();
        // 1024 x 1024 pixels of 3 bytes give the 3 MB, three times the 1024 KiB allowed in the
        // cases that use this project.
        QImage pixels(1024, 1024, QImage::Format_RGB32);
        pixels.fill(Qt::darkCyan);
        ASSERT_TRUE(bitmap->SetPixelRows(RgbBitmapHeader(pixels), pixels));
        large.SetMapImage(std::move(bitmap));
    }
    TProject bare;
    // At 200 KiB the old file exceeds the 100 KiB limit, and a copy of it does not fit beside it
    // on the 256 KiB disk. The bare project is small, so the backup copy is what fails.
    const QByteArray longOldFile(200 * 1024, 'o');

    enum Medium { SizeLimit, FullDisk };
    struct Case {
        const char *name;
        Medium medium;
        const TProject *project;
        bool oldFileLong; // the backup copy of it fails, not the project
        int kib;          // the limit or the disk
        const char *failsOn;
        const char *reason;
    } cases[] = {
        {"project in one piece over a file-size limit", SizeLimit, &small, false, 40, "site.brv", "File too large"},
        {"project in many pieces over a file-size limit", SizeLimit, &large, false, 1024, "site.brv", "File too large"},
        {"backup copy over a file-size limit", SizeLimit, &bare, true, 100, "site.BAK", "File too large"},
        {"project in one piece onto a full disk", FullDisk, &small, false, 64, "site.brv", "No space left on device"},
        {"project in many pieces onto a full disk", FullDisk, &large, false, 1024, "site.brv",
         "No space left on device"},
        {"backup copy onto a full disk", FullDisk, &bare, true, 256, "site.BAK", "No space left on device"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString folder = dir.filePath("disk");
        // Declared after dir, and therefore destroyed before it: the limit is lifted and the disk
        // unmounted before the temporary folder is removed.
        std::unique_ptr<SmallDisk> disk;
        std::unique_ptr<FileSizeLimit> limit;
        if (c.medium == FullDisk) {
            disk = std::make_unique<SmallDisk>(folder, c.kib);
            if (!disk->mounted()) {
                std::printf("  (%s: no disk of its own can be mounted here)\n", c.name);
                // Goes on with the next case, since GTEST_SKIP would end the whole test and drop
                // the remaining ones.
                continue;
            }
        } else {
            ASSERT_TRUE(QDir().mkpath(folder));
        }
        const QString name = folder + QStringLiteral("/site.brv");
        const QString backupName = folder + QStringLiteral("/site.BAK");
        const QByteArray oldFile = c.oldFileLong ? longOldFile : QByteArray("old project bytes");
        const QByteArray oldBackup("older backup bytes");
        // The old files are written after the disk is mounted, because the mount hides what the
        // folder held before, and ahead of the limit, because the long old file is itself larger
        // than the limit allows.
        writeFile(name, oldFile);
        writeFile(backupName, oldBackup);
        if (c.medium == SizeLimit) {
            limit = std::make_unique<FileSizeLimit>(rlim_t(c.kib) * 1024);
            ASSERT_TRUE(limit->set());
        }
        try {
            c.project->SaveToFile(name, true);
            ADD_FAILURE() << "saved";
        } catch (const StreamError &e) {
            // The message has to name the file the user knows, not a temporary one. Passing the
            // three texts to one arg call replaces them in a single pass, so a percent sign in the
            // folder name is not taken for a place marker.
            const QString expected = QStringLiteral("Cannot save \"%1/%2\": %3")
                                         .arg(folder, QLatin1String(c.failsOn), QLatin1String(c.reason));
            EXPECT_EQ(e.message(), expected);
        }
        // Does nothing in the full-disk cases, where no limit was made. The disk has to stay
        // mounted for the checks below, which read from it.
        limit.reset();
        EXPECT_EQ(fileBytes(name), oldFile);
        EXPECT_EQ(fileBytes(backupName), oldBackup);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 2) << "a temporary file left behind";
    }
}

// A file that another program cuts while it is opened is refused with its
// name and that it ends early, not with where a read failed.
TEST_F(Project, AFileCutWhileItOpensSaysItEndsEarly)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("site.brv");
    TProject p;
    TPumptest *second = p.CreatePumptest();
    TTimeWaterlevel *wl = second->AddObsWell(p.CreateWell());
    for (int i = 1; i <= 20000; ++i) // far more than the file's own read-ahead
        wl->AddDatapoint(i, 0.001 * i);
    // The first test is read by a reader that cuts the file first, as a
    // program writing it anew would.
    const tRegisterRec *pumptest = FindStreamClass(QStringLiteral("TPumptest"));
    ASSERT_NE(pumptest, nullptr);
    // Static because the registered reader stays in the class table after this test has returned
    // and must not refer to a local variable.
    static QString cutFile;
    cutFile = name;
    RegisterStreamClass(
        QStringLiteral("TCutsFile"), pumptest->Obj,
        [load = pumptest->DoLoad](TObject &test, BinaryStream &s) {
            // Shortens the file on disk to 1000 bytes past the point reached, then lets the real
            // reader go on. The many data points of the second test lie far behind the cut, so
            // reading runs out there.
            QFile::resize(cutFile, s.position() + 1000);
            load(test, s);
        },
        pumptest->DoStore);
    QByteArray bytes = ProjectBytes(p);
    const qsizetype first = bytes.indexOf("\x09TPumptest");
    ASSERT_GE(first, 0);
    // Both names have nine letters, so the length byte 9 stays right and nothing after it moves.
    // Only the first test is renamed; the second still loads through the normal reader.
    writeFile(name, bytes.replace(first, 10, "\x09TCutsFile"));

    QString error;
    EXPECT_EQ(TProject::OpenFile(name, error), nullptr);
    // Checks for the file name and the reason together, and with contains, so further text around
    // them is allowed.
    EXPECT_TRUE(error.contains(QStringLiteral("Cannot read file \"%1\": the file ends early").arg(name)))
        << error.toStdString();
}

} // namespace
} // namespace brv
