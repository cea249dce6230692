// Data import of text files. The first input byte chooses the extension
// (.TXT, .CSV, .ASC); the rest is the file. A file that cannot be used is
// reported through the user-interface service (the default one answers
// nothing) and must never throw or crash.
#include "fuzz/fuzz_common.h"

#include "model/data_import.h"

using namespace brv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    static const char *const names[] = {"input.TXT", "input.CSV", "input.asc"};
    const QString path = fuzz::writeInput(names[data[0] % 3], data + 1, size - 1);
    std::vector<std::pair<double, double>> points;
    LoadImportPoints(path, points);
    return 0;
}
