#include "ui/dialogs/import_wells_dlg.h"

#include "model/project.h"
#include "model/well.h"
#include "support/gui/dlg_test_support.h"
#include "support/scripted_ui_service.h"
#include "support/temp_files.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brv {
namespace {

class ImportWellsDlg : public ::testing::Test {
protected:
    QString write(const char *name, const QByteArray &bytes) { return test::WriteTempFile(dir, name, bytes); }
    ScriptedUiService script;
    ScopedUiService scope{script};
    QTemporaryDir dir;
    const QStringList units{"m", "cm", "mm", "ft", "in", "yd"};
};

TEST_F(ImportWellsDlg, HeaderRowTicksAndImport)
{
    TDlgImportWells dlg(units);
    ASSERT_TRUE(dlg.OpenFile(write("wells.csv", "Name,X,Y,Z\nPB 1,100,200,300\nPB 2,110,210,310\n")));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Import wells from wells.csv"));
    EXPECT_EQ(dlg.ColHeaders, (QStringList{"A", "B", "C", "D"}));
    QAbstractItemModel *m = dlg.GridData->model();
    EXPECT_EQ(m->headerData(3, Qt::Horizontal).toString(), QStringLiteral("D"));
    EXPECT_EQ(m->data(m->index(0, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_FALSE(dlg.CBoxFirstRow->isChecked());
    dlg.CBoxFirstRow->setChecked(true);
    EXPECT_TRUE(m->data(m->index(0, 0), Qt::CheckStateRole).isNull()); // the header row has no box
    EXPECT_EQ(m->headerData(1, Qt::Vertical).toString(), QStringLiteral("1"));
    // X in feet; the second well is unticked.
    static_cast<QComboBox *>(dlg.GridMapping->cellWidget(1, 1))->setCurrentText(QStringLiteral("ft"));
    m->setData(m->index(2, 0), Qt::Unchecked, Qt::CheckStateRole);
    if (!qEnvironmentVariable("BRV_RENDER_DIR").isEmpty()) {
        dlg.show();
        dlg.grab().save(QDir(qEnvironmentVariable("BRV_RENDER_DIR")).filePath(QStringLiteral("import_wells.png")));
    }
    TProject project;
    const int before = project.Wells->Count();
    EXPECT_EQ(dlg.CreateImportedWells(project), 1);
    ASSERT_EQ(project.Wells->Count(), before + 1);
    const TWell *w = project.Wells->Items(before);
    EXPECT_EQ(w->Name(), QStringLiteral("PB 1"));
    EXPECT_NEAR(w->X(), 30.48, 1e-12);
    EXPECT_EQ(w->Altitude(), 300);

    dlg.BtnNone->click();
    EXPECT_EQ(dlg.CreateImportedWells(project), 0);
}

TEST_F(ImportWellsDlg, DuplicateColumnsKeepTheDialogOpen)
{
    TDlgImportWells dlg(units);
    ASSERT_TRUE(dlg.OpenFile(write("wells.txt", "a\t1\t2\n")));
    static_cast<QComboBox *>(dlg.GridMapping->cellWidget(1, 0))->setCurrentText(QStringLiteral("c"));
    dlg.show();
    dlg.BtnOK->click();
    EXPECT_TRUE(dlg.isVisible());
    ASSERT_EQ(script.requests().size(), 1u);
    EXPECT_EQ(
        script.requests()[0].text,
        QStringLiteral("You have selected duplicate columns for the fields. Please check your mapping settings."));
}

TEST_F(ImportWellsDlg, AnUnreadableFileIsNamedWithItsReason)
{
    TDlgImportWells dlg(units);
    const QString p = write("broken.xlsx", "not a workbook");
    EXPECT_FALSE(dlg.OpenFile(p));
    ASSERT_EQ(script.requests().size(), 1u);
    EXPECT_TRUE(script.requests()[0].text.contains(p));
    EXPECT_TRUE(script.requests()[0].text.contains(QStringLiteral("not a readable workbook")));
}

} // namespace
} // namespace brv
