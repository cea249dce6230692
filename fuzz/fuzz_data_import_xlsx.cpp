// Data import of .xlsx workbooks (the first worksheet). Damaged archives and
// sheets are refused with a reason; nothing may throw or crash.
#include "fuzz/fuzz_common.h"

#include "model/data_import.h"

using namespace brv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = fuzz::writeInput("input.xlsx", data, size);
    TImportRows rows;
    QString error;
    ReadXlsxRows(path, rows, error);
    return 0;
}
