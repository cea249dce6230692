#include "ui/dialogs/file_convert_dlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace brv;

TEST(FileConvertDlg, ShowsTheNoticeAndReportsTheCheckBoxWhateverCloses)
{
    TFileConvertDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Information"));
    EXPECT_TRUE(dialog.PanelText->text().contains(QStringLiteral("<b>File Conversion</b>")));
    EXPECT_TRUE(dialog.PanelText->text().contains(QStringLiteral("earlier version of Fontavel")));
    EXPECT_EQ(dialog.CBoxDontShow->text(), QStringLiteral("Do not show this message again"));
    EXPECT_FALSE(dialog.BtnOK->isDefault());
    EXPECT_FALSE(dialog.BtnOK->autoDefault());

    QTimer::singleShot(0, &dialog, [&] {
        dialog.CBoxDontShow->setChecked(true);
        dialog.BtnCancel->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(dialog.DontShowAgain());

    TFileConvertDlg second;
    QTimer::singleShot(0, &second, [&] { second.BtnOK->click(); });
    EXPECT_EQ(second.exec(), QDialog::Accepted);
    EXPECT_FALSE(second.DontShowAgain());
}
