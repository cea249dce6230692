// Data import of .xls workbooks (the first worksheet). Damaged workbooks are
// refused with a reason; nothing may throw, crash or take memory beyond what
// the file holds.
#include "fuzz/fuzz_common.h"

#include "model/data_import.h"

using namespace brv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = fuzz::writeInput("input.xls", data, size);
    TImportRows rows;
    QString error;
    ReadXlsRows(path, rows, error);
    return 0;
}
