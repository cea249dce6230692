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
// bounded look behind a bitmap of doubtful length), and the processor time
// it takes a small multiple of that.
// The seeds in fuzz/seeds/fuzz_project_stream/ are the projects with bitmap
// backgrounds of earlier builds in tests/data/maps/bmp, behind the three
// bytes that choose a whole project.
#include "fuzz/fuzz_common.h"

#include "foundation/persist/class_registry.h"
#include "foundation/persist/file_header.h"
#include "foundation/model_error.h"
#include "model/project.h"
#include "platform/binary_stream.h"
#include "platform/brivanto_error.h"
#include "tests/support/counting_buffer.h"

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

// A project file as OpenFile reads it: what it accepts is written and read
// back the same.
void readWholeProject(QByteArray input)
{
    TProject project(Bare);
    test::CountingBuffer device(&input);
    const double started = threadSeconds();
    bool read = false;
    try {
        BinaryStream in(&device);
        read = project.ReadFromStream(in);
    } catch (const EBrivantoError &) {
    }
    if (device.bytesRead > readBound(input.size()) || threadSeconds() - started > secondsBound(input.size()))
        __builtin_trap();
    if (!read)
        return;
    QByteArray written;
    {
        BinaryStream out(&written);
        project.WriteData(out); // any exception here is a finding
    }
    TProject again(Bare);
    BinaryStream back(&written);
    if (!again.ReadFromStream(back))
        std::abort();
    QByteArray rewritten;
    BinaryStream out(&rewritten);
    again.WriteData(out);
    if (rewritten != written)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const bool ready = [] {
        fuzz::scratch();
        RegisterProjectClasses();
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
