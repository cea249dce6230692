/*
 * Checks how TPrintInfo turns a device's pixels and resolution into paper sizes and margins in
 * tenths of a millimetre, and when it falls back to A4. The device comes from a query shared by
 * all TPrintInfo objects: a test installs one, calls GetInfo and reads the results, and a guard
 * clears the query at the end.
 */
#include "reports/printer_geometry.h"

#include <gtest/gtest.h>

using namespace brv;

namespace {
struct QueryGuard {
    ~QueryGuard() { TPrintInfo::SetPrinterQuery({}); }
};
} // namespace

TEST(PrinterGeometry, WithoutPrinterAnA4SheetAt300Dpi)
{
    QueryGuard guard;
    TPrintInfo::SetPrinterQuery({});
    TPrintInfo info;
    EXPECT_FALSE(info.GetInfo());
    EXPECT_EQ(info.PaperSizeHorz(), 2100);
    EXPECT_EQ(info.PaperSizeVert(), 2970);
    const TRect m = info.PaperMargin();
    EXPECT_EQ(m.left, 0);
    EXPECT_EQ(m.top, 0);
    EXPECT_EQ(m.right, 0);
    EXPECT_EQ(m.bottom, 0);
    EXPECT_EQ(info.HorzSize(), 210);
    EXPECT_EQ(info.DPIX(), 300);

    // A query that reports no device counts the same as having no query.
    TPrintInfo::SetPrinterQuery([] { return std::optional<DeviceCaps>(); });
    EXPECT_FALSE(info.GetInfo());
}

TEST(PrinterGeometry, PrinterValuesGiveSizesAndMargins)
{
    QueryGuard guard;
    DeviceCaps letter;
    letter.logPixelsX = letter.logPixelsY = 600;
    letter.physicalWidth = 5100;
    letter.physicalHeight = 6600;
    letter.horzRes = 4800;
    letter.vertRes = 6200;
    letter.physicalOffsetX = 150;
    letter.physicalOffsetY = 100;
    letter.horzSize = 203;
    letter.vertSize = 262;
    TPrintInfo::SetPrinterQuery([letter] { return std::optional<DeviceCaps>(letter); });
    TPrintInfo info;
    EXPECT_TRUE(info.GetInfo());
    // Pixels * 254 / dpi: 5100 * 254 / 600 = 2159. Margins are rounded, so 150 px, which is 63.5,
    // becomes 64.
    EXPECT_EQ(info.PaperSizeHorz(), 2159);
    EXPECT_EQ(info.PaperSizeVert(), 2794);
    const TRect m = info.PaperMargin();
    EXPECT_EQ(m.left, 64);    // 150 px
    EXPECT_EQ(m.top, 42);     // 100 px
    EXPECT_EQ(m.right, 64);   // 5100 - 4800 - 150
    EXPECT_EQ(m.bottom, 127); // 6600 - 6200 - 100

    // The installed lambda holds its own copy of letter, so this change counts only after the
    // query is set again.
    letter.logPixelsX = 0; // a device without resolution falls back
    TPrintInfo::SetPrinterQuery([letter] { return std::optional<DeviceCaps>(letter); });
    EXPECT_FALSE(info.GetInfo());
    EXPECT_EQ(info.PaperSizeHorz(), 2100);
}
