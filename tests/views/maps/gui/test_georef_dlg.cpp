/*
 * Puts four corner coordinates at a time into the georeference dialog and asks its close check
 * whether it accepts them. A scripted UI service takes the place of real message boxes, so a
 * refusal shows up twice: as a false result and as exactly one recorded message.
 */
#include "views/maps/gui/georef_dlg.h"

#include "support/scripted_ui_service.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace brv {
namespace {

TEST(GeoRefDlg, OkChecksTheCornersAndNamesTheFieldAtFault)
{
    ScriptedUiService ui;
    ScopedUiService guard(ui);
    TGeoRefDlg dlg;
    TGeoRefDialogState s;
    s.ImageSize = QSize(400, 200);
    s.UnitText = QStringLiteral("ft");
    dlg.Fill(s);
    EXPECT_EQ(dlg.LblLlx->text(), QStringLiteral("X [ft]"));
    const struct {
        const char *llx, *lly, *urx, *ury;
        const char *message; // null: accepted
    } cases[] = {
        {"100", "0", "100", "10", "The X-value for the right corner must be greater than for the left corner"},
        {"99.5", "0", "100", "10", nullptr},
        {"abc", "0", "100", "10", "abc is not a valid number."},
        {"0", "0", "100", "nan", "nan is not a valid number."},
        {"0", "10", "100", "10", "The Y-value for the upper corner must be greater than for the lower corner"},
        {"0", "0", "1e400", "10", "1e400 is not a valid number."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.llx);
        dlg.edtllx->setText(QString::fromLatin1(c.llx));
        dlg.edtlly->setText(QString::fromLatin1(c.lly));
        dlg.edturx->setText(QString::fromLatin1(c.urx));
        dlg.edtury->setText(QString::fromLatin1(c.ury));
        // The dialog and the service serve all cases in turn, so the message of the case before
        // must go, or the count of one below would fail.
        ui.clear();
        EXPECT_EQ(dlg.FormCloseQuery(), c.message == nullptr);
        if (c.message) {
            // Fatal on a wrong count, because the next line reads element 0.
            ASSERT_EQ(ui.requests().size(), 1u);
            EXPECT_EQ(ui.requests()[0].text, QString::fromLatin1(c.message));
        } else {
            EXPECT_TRUE(ui.requests().empty());
        }
    }
}

} // namespace
} // namespace brv
