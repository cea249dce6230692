#include "reports/gui/printer_geometry_qt.h"
#include "reports/printer_geometry.h"

#include <gtest/gtest.h>

using namespace brv;

namespace {
struct QueryGuard {
    ~QueryGuard() { TPrintInfo::SetPrinterQuery({}); }
};
} // namespace

TEST(PrinterGeometry, QtQueryGivesAPageOrTheFallback)
{
    QueryGuard guard;
    InstallPrinterQuery();
    TPrintInfo info;
    // Build machines have no printer; where one exists its sheet is sane.
    EXPECT_GT(info.PaperSizeHorz(), 500);
    EXPECT_GT(info.PaperSizeVert(), 500);
    EXPECT_GE(info.PaperMargin().left, 0);
}
