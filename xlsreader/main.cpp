// brivanto-xlsreader FILE [COLUMNS]
//
// Reads the first worksheet of an .xls workbook and writes the cells of its
// first two columns (or of the first COLUMNS) to standard output, for the program's data import (see
// platform/xls_reply.h for the reply it writes). It runs as a process of its
// own under limits of memory and processor time: a damaged workbook that
// makes the workbook library crash or run away ends this process only, and
// the program refuses the file.
#include "platform/sanitizer_build.h"
#include "platform/xls_reply.h"

#include <freexl.h>

#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The cells of the largest worksheet take the library about 270 MB; a file
// that needs much more than that is damaged.
constexpr rlim_t kMaxAddressSpace = rlim_t(1) << 30;
constexpr rlim_t kMaxCpuSeconds = 20;

void limit(int resource, rlim_t value)
{
    rlimit r{value, value};
    setrlimit(resource, &r);
}

void setLimits()
{
    // A sanitizer's runtime reserves terabytes of address space for itself
    // (sanitizer_build.h).
    if (!brv::SanitizerBuild)
        limit(RLIMIT_AS, kMaxAddressSpace);
    limit(RLIMIT_CPU, kMaxCpuSeconds);
    limit(RLIMIT_CORE, 0); // a crash on a damaged file leaves nothing behind
}

int fail(const char *code, unsigned long a = 0, unsigned long b = 0)
{
    std::printf("%s %s %lu %lu\n", brv::XlsErrorTag, code, a, b);
    std::fflush(stdout);
    return 1;
}

struct Handle {
    const void *h = nullptr;
    ~Handle()
    {
        if (h)
            freexl_close(h);
    }
};

// Opens the workbook (with its cells, or only its structure) and selects its
// first worksheet; 0, or the exit code after the reason is written.
int openFirstSheet(const char *path, bool cells, Handle &book, unsigned int &rows, unsigned short &cols)
{
    const int rc = cells ? freexl_open(path, &book.h) : freexl_open_info(path, &book.h);
    if (rc != FREEXL_OK || !book.h)
        return fail(rc == FREEXL_INSUFFICIENT_MEMORY ? brv::XlsReasonMemory : brv::XlsReasonUnreadable);
    if (freexl_select_active_worksheet(book.h, 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(book.h, &rows, &cols) != FREEXL_OK)
        return fail(brv::XlsReasonNoSheet);
    if (rows > brv::XlsMaxRows || cols > brv::XlsMaxColumns)
        return fail(brv::XlsReasonDeclared, rows, cols);
    return 0;
}

void writeNumber(unsigned int row, unsigned short col, double v)
{
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    std::printf("%s %u %u %s %016llx\n", brv::XlsCellTag, row, col, brv::XlsNumberCell,
                static_cast<unsigned long long>(bits));
}

void writeText(unsigned int row, unsigned short col, const char *text)
{
    const std::size_t n = text ? std::strlen(text) : 0;
    std::printf("%s %u %u %s %zu\n", brv::XlsCellTag, row, col, brv::XlsTextCell, n);
    if (n)
        std::fwrite(text, 1, n, stdout);
    std::fputc('\n', stdout);
}

} // namespace

int main(int argc, char **argv)
{
    setLimits();
    // The second argument, when given, is how many columns to write (1 to 256).
    unsigned short wanted = brv::XlsDefaultColumns;
    if (argc == 3) {
        char *end = nullptr;
        const long n = std::strtol(argv[2], &end, 10);
        if (!end || *end || n < 1 || n > brv::XlsMaxColumns) {
            std::fprintf(stderr, "brivanto-xlsreader: the column count must be 1 to 256\n");
            return 2;
        }
        wanted = static_cast<unsigned short>(n);
    }
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: brivanto-xlsreader FILE [COLUMNS]\n");
        return 2;
    }
    std::fputs(brv::XlsReplyStart, stdout);
    const char *path = argv[1];
    unsigned int rows = 0;
    unsigned short cols = 0;
    {
        // The library sets aside memory for every cell the worksheet
        // declares, so a damaged declaration is refused from the structure
        // alone, before the cells are read.
        Handle info;
        if (const int rc = openFirstSheet(path, false, info, rows, cols))
            return rc;
    }
    Handle book;
    if (const int rc = openFirstSheet(path, true, book, rows, cols))
        return rc;
    const unsigned short used = cols < wanted ? cols : wanted;
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < used; ++c) {
            FreeXL_CellValue cell;
            if (freexl_get_cell_value(book.h, r, c, &cell) != FREEXL_OK)
                return fail(brv::XlsReasonCell, r);
            switch (cell.type) {
            case FREEXL_CELL_INT: writeNumber(r, c, cell.value.int_value); break;
            case FREEXL_CELL_DOUBLE: writeNumber(r, c, cell.value.double_value); break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                if (cell.value.text_value && *cell.value.text_value)
                    writeText(r, c, cell.value.text_value);
                break;
            default: break;
            }
        }
    }
    std::printf("%s\n", brv::XlsReplyEnd);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
