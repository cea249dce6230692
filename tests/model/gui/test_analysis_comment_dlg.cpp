// The comment dialog through the analysis.
#include "model/gui/analysis_comment_dlg.h"

#include "model/gui/model_dialogs_qt.h"
#include "support/gui/dlg_test_support.h"

#include "dialog_test_tools.h"
#include "model/pumptest_analysis_fixture.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace brv {
namespace {

using test::WhenModal;

// Runs the analysis's comment editor against the real dialog, once cancelled and once accepted. A
// handler handed to WhenModal beforehand works the open dialog, because EditComment returns only
// after a button has closed it. What the handler sees goes into locals that are checked after that
// return.
class CommentDlg : public test::PumptestAnalysisFixture {
protected:
    ScopedModelDialogs dialogs{QtModelDialogs()};
};

TEST_F(CommentDlg, TextAndFontTakenOnOkKeptOnCancel)
{
    analysis->SetComment(QStringLiteral("First test"));
    analysis->CommentFont->SetSize(12);
    // Cancel goes first: the second round then finds "First test" and size 12 again, which shows
    // that the cancelled text and font never reached the analysis.
    for (bool ok : {false, true}) {
        QString shown;
        int shownSize = 0;
        WhenModal<TDlgAnalysisComment>([&](TDlgAnalysisComment *dlg) {
            test::SaveShot(dlg, QStringLiteral("comment_dlg"));
            shown = dlg->Memo1->toPlainText();
            shownSize = dlg->CommentFont().Size();
            dlg->FontDialog1 = [](const TStreamFont &start) {
                TStreamFont f(start);
                f.SetItalic(true);
                f.SetSize(14);
                return std::optional<TStreamFont>(f);
            };
            QTest::mouseClick(dlg->BtnFont, Qt::LeftButton);
            EXPECT_TRUE(dlg->Memo1->font().italic());
            dlg->Memo1->setPlainText(QStringLiteral("Pumping stopped\nafter 2 h"));
            QTest::mouseClick(dlg->RzDialogButtons1->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                              Qt::LeftButton);
        });
        EXPECT_EQ(analysis->EditComment(), ok);
        EXPECT_EQ(shown, QStringLiteral("First test"));
        EXPECT_EQ(shownSize, 12);
    }
    EXPECT_EQ(analysis->Comment(), QStringLiteral("Pumping stopped\nafter 2 h"));
    EXPECT_EQ(analysis->CommentFont->Size(), 14);
    EXPECT_TRUE(analysis->CommentFont->Italic());
}

} // namespace
} // namespace brv
