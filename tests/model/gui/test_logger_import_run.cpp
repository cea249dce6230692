/*
 * Runs TLoggerImport::Execute from start to end on a small log file in a temporary folder, with
 * the wizard and the summary box opened as modal dialogs. Execute blocks while they are open, so a
 * test first stores its clicks in OnWizardReady, and test::WhenModal plays them once the dialog is
 * up. Texts seen on the way are collected in the fixture and compared after Execute returns,
 * together with the matrix, which holds the converted rows on success and keeps its content
 * otherwise.
 */
#include "model/gui/logger_import_run.h"

#include "support/gui/dlg_test_support.h"
#include "support/scripted_ui_service.h"
#include "model/gui/logger_wizard_dlg.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brv {
namespace {

class LoggerImportRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        importer.Filename = dir.filePath(QStringLiteral("log.txt"));
        importer.DataLabel = QStringLiteral("Water Level");
        importer.Timeunit = units::min;
        importer.Dataunit = units::m;
        // The order fixes the index that drive() takes as its unit: 0 is metres, 1 is centimetres.
        for (TConvType u : {units::m, units::cm, units::mm, units::ft, units::in, units::yd})
            importer.AddUnitItem(u);
        importer.DisplayCoordinateSystem = true;
        importer.AmslDatum = 133.5;
        importer.StrAltitudeUnit = QStringLiteral("m");
    }
    void writeLog(const QByteArray &text)
    {
        // The destructor flushes and closes the file on return, so the importer finds the whole
        // text.
        QFile f(importer.Filename);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // Walks the wizard to step 6 with the given unit and datum, then presses
    // Import; the summary box is read and closed.
    void drive(int unit, int datum, const QString &t0Time = QStringLiteral("12:00:00"))
    {
        // The lambda runs inside Execute, after drive() has returned, so unit, datum and t0Time
        // are captured by value; references to them would dangle.
        importer.OnWizardReady = [=, this](TWizardDlg &w) {
            test::WhenModal<TWizardDlg>([=, this](TWizardDlg *d) {
                // The first click leaves step 1, the second accepts step 2 unchanged: the logs
                // here are separated by tabs, and TAB is the split the wizard starts with.
                d->nextBtn->click();
                d->nextBtn->click();
                // The clicked signal is emitted directly, without a mouse. The column index makes
                // the choice: 0 for the date, then 1 for the time and 2 for the reading.
                d->DateGrid->clicked(d->DateGrid->model()->index(0, 0));
                d->nextBtn->click();
                d->TimeStringGrid->clicked(d->TimeStringGrid->model()->index(0, 1));
                d->nextBtn->click();
                d->DataStringGrid->clicked(d->DataStringGrid->model()->index(0, 2));
                d->CBoxDataUnit->setCurrentIndex(unit);
                d->CBoxCoordinates->setCurrentIndex(datum);
                labels << d->LblData->text() << d->LblTOC->text();
                if (!qEnvironmentVariable("BRV_RENDER_DIR").isEmpty())
                    d->grab().save(
                        QDir(qEnvironmentVariable("BRV_RENDER_DIR")).filePath(QStringLiteral("import_step5.png")));
                d->nextBtn->click();
                d->ZeroTimeEdit->setText(t0Time);
                d->ImportBtn->click();
                // Registered after the Import click because the summary box opens only once that
                // click has returned; accept() then lets Execute finish.
                test::WhenModal<QMessageBox>([this](QMessageBox *box) {
                    summary << box->text() << box->informativeText();
                    // No line of the box is broken.
                    for (const QLabel *label : box->findChildren<QLabel *>())
                        for (const QString &line : label->text().split(u'\n'))
                            if (label->fontMetrics().horizontalAdvance(line) > label->contentsRect().width())
                                brokenLines << line;
                    if (!qEnvironmentVariable("BRV_RENDER_DIR").isEmpty())
                        box->grab().save(QDir(qEnvironmentVariable("BRV_RENDER_DIR"))
                                             .filePath(QStringLiteral("import_summary_%1.png").arg(summaryShots++)));
                    box->accept();
                });
            });
            (void)w;
        };
    }
    ScriptedUiService script;
    // Declared after script, from which it is built: members are destroyed in reverse order, so
    // script outlives it.
    ScopedUiService scope{script};
    QTemporaryDir dir;
    TLoggerImport importer;
    QStringList labels, summary, brokenLines;
    int summaryShots = 0;
};

TEST_F(LoggerImportRun, ConvertsIntoTheListsUnitsAndReferenceSystem)
{
    writeLog("05/03/2024\t12:00:00\t200\n05/03/2024\t12:01:30\t250\nbad line\n");
    drive(1, 1); // centimetres, MSNL
    TMtx data;
    ASSERT_TRUE(importer.Execute(&data, dir.path() + u'/'));
    EXPECT_EQ(labels, (QStringList{"Click on Column with the WATER LEVEL", "TOC = 133.50 m"}));
    // Stops the test before a missing row is read. The second line lies 90 s after t=0, which is
    // 1.5 min, and its 250 cm are 2.50 m, so 133.5 - 2.50 = 131.0.
    ASSERT_EQ(data.Rows(), 2);
    EXPECT_EQ(data(0, 0), 0);
    EXPECT_DOUBLE_EQ(data(1, 0), 1.5);   // minutes
    EXPECT_DOUBLE_EQ(data(0, 1), 131.5); // 133.5 - 2.00 m
    EXPECT_DOUBLE_EQ(data(1, 1), 131.0);
    EXPECT_EQ(importer.CoordinateSystem, csSeaLevel);
    EXPECT_EQ(summary, (QStringList{"2 Data points imported.", "Lines with invalid format: 1"}));
    EXPECT_TRUE(brokenLines.isEmpty()) << brokenLines.join(u'|').toStdString();
}

TEST_F(LoggerImportRun, NoSurvivingSampleLeavesTheMatrixAndSaysSo)
{
    writeLog("05/03/2024\t12:00:00\t200\n");
    drive(0, 0, QStringLiteral("13:00:00")); // t=0 after the last row
    TMtx data;
    // One row with a marker value: a failed import that resized or cleared the matrix would lose
    // the 7.
    data.Size(1, 2);
    data(0, 1) = 7;
    EXPECT_FALSE(importer.Execute(&data, dir.path() + u'/'));
    EXPECT_EQ(data.Rows(), 1);
    EXPECT_EQ(data(0, 1), 7);
    ASSERT_EQ(summary.size(), 2);
    EXPECT_EQ(summary[0], QStringLiteral("No line of log.txt gave a data point; the list is left as it was."));
    // The rule that removed the line is named.
    EXPECT_EQ(summary[1], QStringLiteral("Every line with readings is dated before t=0; choose an earlier t=0.\n"
                                         "Lines dated before t=0: 1"));
    EXPECT_TRUE(brokenLines.isEmpty()) << brokenLines.join(u'|').toStdString();
}

TEST_F(LoggerImportRun, StatusWindow)
{
    TFormStatus status(nullptr);
    status.LblStatus->setText(QStringLiteral("Insert Data point 500 of 1000"));
    status.ProgressBar1->setValue(50);
    status.show();
    EXPECT_EQ(status.windowTitle(), QStringLiteral("State"));
    if (!qEnvironmentVariable("BRV_RENDER_DIR").isEmpty())
        status.grab().save(QDir(qEnvironmentVariable("BRV_RENDER_DIR")).filePath(QStringLiteral("status.png")));
}

TEST_F(LoggerImportRun, NullMatrixOrCancelledWizard)
{
    // No OnWizardReady is set yet, so the null matrix has to end the call before a wizard opens;
    // nothing here would close it.
    EXPECT_FALSE(importer.Execute(nullptr, dir.path() + u'/'));
    writeLog("05/03/2024\t12:00:00\t200\n");
    importer.OnWizardReady = [](TWizardDlg &) { test::WhenModal<TWizardDlg>([](TWizardDlg *d) { d->reject(); }); };
    TMtx data;
    EXPECT_FALSE(importer.Execute(&data, dir.path() + u'/'));
    EXPECT_EQ(data.Rows(), 0);
}

} // namespace
} // namespace brv
