// Data import of .xls workbooks. The workbook library runs in the separate
// reader program; what reaches the program is the reader's reply, so that is
// what is fuzzed here: any reply is taken or refused with a reason; nothing
// may throw, crash or take memory beyond what the reply holds.
#include "fuzz/fuzz_common.h"

#include "model/data_import.h"

using namespace brv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray reply = fuzz::bytes(data, size);
    TImportRows rows;
    QString error;
    ParseXlsReply(reply, rows, error);
    return 0;
}
