// Project-stream object reader: a registered class name and its fields, as
// every object of a project file is stored. The first two input bytes choose
// the file version the reader assumes (version gates change the layout); the
// third chooses one of the stored classes, whose name is put in front of the
// rest, or the whole project (the rest is a project file, header, site plan
// and background image with it, whose version its header gives), or
// (beyond that) leaves the rest as it is, name and all.
// Damage must be refused with the reader's own errors; an object that reads
// must write again (a project that opens must be savable) and read back.
// A whole project opens or is refused at a cost bounded by its size: what
// the reader reads of it is a few times its length at most (besides the
// bounded look behind a bitmap of doubtful length), the processor time it
// takes a small multiple of that, and the memory it takes at most a few
// times its length besides the pixels of the largest background allowed.
// Opened from its file as the program opens it (read from the file as the
// readers go), it opens or is refused as from memory; saved into a file
// (written straight into it) it is the bytes written into memory, the
// same on every save with other leftovers in freed memory: every byte
// written is defined.
// Saved and cut short anywhere, a project is refused, from memory and from
// its file, without a crash and with the file's name (OpenFile); one with
// a bitmap background may instead read with a bitmap shorter by the cut,
// as the look for the map block behind a bitmap of doubtful length allows.
// The next choice (beyond the whole project) reads the rest as a contour
// block, the fields that the search for a map block behind a bitmap reads
// at every place it tries: on a stream that notes its failures the readers
// raise nothing, and they fail exactly where they raise on a stream that
// raises, reading the same when they do not.
// The seeds in fuzz/seeds/fuzz_project_stream/ are the projects with bitmap
// backgrounds of earlier builds in tests/data/maps/bmp, a project of 5.3
// with a JPEG background stored without its length, one of 5.6 with a
// contour block, behind the three bytes that choose a whole project, and
// that contour block behind the bytes that choose it.
#include "fuzz/fuzz_common.h"

#include "maps/mapfiles/map_image_decode.h"

#include "foundation/model_error.h"
#include "foundation/persist/class_registry.h"
#include "foundation/persist/file_header.h"
#include "maps/engine/contour_map.h"
#include "maps/mapfiles/map_image.h"
#include "model/project.h"
#include "platform/binary_stream.h"
#include "platform/brivanto_error.h"
#include "tests/support/counting_buffer.h"

#include <sanitizer/allocator_interface.h>

#include <atomic>
#include <ctime>
#include <iterator>

using namespace brv;

namespace {

const char *const kClasses[] = {
    "TPumptest", "TSlugtest", "TLugeonTest", "TWell", "TAnalysis", "TAnalysisDatalist", "TExcludeRule",
    "TDatapoint", "TDataFilter", "TDatalist", "TTimeDischarge", "TTimeWaterlevel", "TDischargeWaterlevel",
    "TDataCorrection", "TBarometricCorrection", "TTrendCorrection", "TMethAssumption", "TMethodParam",
    "TDimLessParam", "TTypecurve", "TSlugTypecurve", "TPressureStepData",
};

double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// What reading a project of Size bytes may cost: the bytes read from it
// (the look for the map block behind a bitmap of doubtful length reads up
// to some 70 KiB per end of the bitmap it tries, whatever the size), and
// processor time, generous for the sanitizers and for decoding a
// background of the most pixels allowed.
qint64 readBound(qint64 size) { return 16 * size + (qint64(1) << 20); }
double secondsBound(qint64 size) { return 5.0 + 20e-6 * double(size); }

// The heap in use and its peak, kept by the sanitizer's allocation hooks.
std::atomic<qint64> heapInUse{0};
std::atomic<qint64> heapPeak{0};

void onMalloc(const volatile void *, size_t size)
{
    const qint64 now = heapInUse += qint64(size);
    qint64 peak = heapPeak.load();
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
    }
}

void onFree(const volatile void *p)
{
    if (p)
        heapInUse -= qint64(__sanitizer_get_allocated_size(const_cast<const void *>(p)));
}

// The heap a read of a project of Size bytes may take besides what was in
// use before: a few times the file, and the pixels of the largest
// background with the copies its decoding makes.
qint64 heapBound(qint64 size) { return 64 * size + 16 * MaxMapImagePixels + (qint64(64) << 20); }

QByteArray fileBytes(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A project file as OpenFile reads it: what it accepts is written and read
// back the same.
void readWholeProject(QByteArray input)
{
    TProject project(Bare);
    test::CountingBuffer device(&input);
    const double started = threadSeconds();
    const qint64 heapBefore = heapInUse.load();
    heapPeak = heapBefore;
    bool read = false;
    try {
        BinaryStream in(&device);
        read = project.ReadFromStream(in);
    } catch (const EBrivantoError &) {
    }
    if (device.bytesRead > readBound(input.size()) || threadSeconds() - started > secondsBound(input.size()) ||
        heapPeak.load() - heapBefore > heapBound(input.size()))
        __builtin_trap();
    // From its file, as the program opens it.
    const QString file = fuzz::writeInput("project.brv", reinterpret_cast<const std::uint8_t *>(input.constData()),
                                          size_t(input.size()));
    {
        TProject fromFile(Bare);
        bool readFromFile = false;
        try {
            readFromFile = fromFile.LoadFromFile(file);
        } catch (const EBrivantoError &) {
        }
        if (readFromFile != read)
            std::abort();
    }
    if (!read)
        return;
    QByteArray written;
    {
        BinaryStream out(&written);
        project.WriteData(out); // any exception here is a finding
    }
    // Saved into its file twice, over other leftovers in freed memory.
    for (const unsigned char fill : {0x00, 0xA5}) {
        fuzz::dirtyFreedMemory(written.size(), fill);
        project.SaveToFile(file, false);
        if (fileBytes(file) != written)
            std::abort();
    }
    TProject again(Bare);
    BinaryStream back(&written);
    if (!again.ReadFromStream(back))
        std::abort();
    QByteArray rewritten;
    {
        BinaryStream out(&rewritten);
        again.WriteData(out);
    }
    if (rewritten != written)
        std::abort();

    // Cut short at its last byte, halfway, and where the input says, the
    // saved project is refused, from memory and from its file; past its
    // header (shorter, it is refused without a word), the refusal names
    // the file.
    const qint64 header = FileSignature.size() + 1 + 2 * 4;
    const bool bitmap = project.MapFileFormat() == mfBitmap || project.MapFileFormat() == mfDXFBitmap;
    const qint64 where = input.isEmpty() ? 0 : qint64(static_cast<unsigned char>(input.back())) * written.size() / 256;
    for (const qint64 cut : {written.size() - 1, written.size() / 2, where}) {
        QByteArray shorter = written.left(cut);
        TProject partial(Bare);
        bool opened = false;
        try {
            BinaryStream in(&shorter);
            opened = partial.ReadFromStream(in);
        } catch (const EBrivantoError &) {
        }
        if (opened && !bitmap)
            std::abort();
        const QString cutFile = fuzz::writeInput("cut.brv", reinterpret_cast<const std::uint8_t *>(shorter.constData()),
                                                 size_t(shorter.size()));
        QString error;
        const bool openedFromFile = TProject::OpenFile(cutFile, error) != nullptr;
        if (openedFromFile != opened || (!opened && cut >= header && !error.contains(cutFile)))
            std::abort();
    }
}

// A contour block read by the readers on a stream that notes its failures
// and on one that raises them: the same outcome, and the same fields.
void readContourBlock(const QByteArray &input, int major, int minor)
{
    TFileVersionScope version(major, minor);
    TCmColorShadedContourMap raised;
    bool raisedFails = false;
    try {
        BinaryStream in{QByteArrayView(input)};
        raised.ReadData(in);
    } catch (const StreamError &) {
        raisedFails = true;
    }
    TCmColorShadedContourMap noted;
    BinaryStream in(QByteArrayView(input), StreamFailures::Noted);
    noted.ReadData(in); // an exception here is a finding
    if (in.failed() != raisedFails)
        std::abort();
    if (raisedFails)
        return;
    TFileVersionScope current;
    QByteArray a;
    QByteArray b;
    {
        BinaryStream out(&a);
        raised.WriteData(out);
    }
    {
        BinaryStream out(&b);
        noted.WriteData(out);
    }
    if (a != b)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const bool ready = [] {
        fuzz::scratch();
        RegisterProjectClasses();
        __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);
        return true;
    }();
    (void)ready;
    if (size < 3)
        return 0;
    if (data[2] == std::size(kClasses)) {
        readWholeProject(fuzz::bytes(data + 3, size - 3));
        return 0;
    }
    const int major = data[0] % 2 ? CurrentFileVersionMajor : 5;
    const int minor = data[1] % 10;
    if (data[2] == std::size(kClasses) + 1) {
        readContourBlock(fuzz::bytes(data + 3, size - 3), major, minor);
        return 0;
    }
    QByteArray input;
    if (data[2] < std::size(kClasses)) {
        const QByteArray name(kClasses[data[2]]);
        input = char(name.size()) + name;
    }
    input += fuzz::bytes(data + 3, size - 3);
    std::unique_ptr<TObject> object;
    {
        TFileVersionScope version(major, minor);
        try {
            BinaryStream in(&input);
            object = ReadStreamObject(in);
        } catch (const StreamError &) {
            return 0;
        } catch (const EModelError &) {
            return 0;
        }
    }
    TFileVersionScope current;
    QByteArray written;
    {
        BinaryStream out(&written);
        WriteStreamObject(object.get(), out); // any exception here is a finding
    }
    BinaryStream again(&written);
    ReadStreamObject(again);
    return 0;
}
