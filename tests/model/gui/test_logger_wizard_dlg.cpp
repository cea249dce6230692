/*
 * Drives TWizardDlg through its six steps without a modal loop: the dialog is shown, and its
 * widgets are clicked or filled in directly. Each test writes a small logger file, walks as far as
 * it needs and checks which buttons are enabled, which hints are visible and what the grids show.
 * The steps build on each other, since the split chosen on step 2 gives the columns that the later
 * steps assign to date, time and value. Files and presets live in a temporary folder, and message
 * boxes go to a scripted service that records them.
 */
#include "model/gui/logger_wizard_dlg.h"

#include "support/scripted_ui_service.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace brv {
namespace {

class WizardDlg : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Tests that need other content overwrite this file or point the member at another path,
        // and must do so before make() reads it.
        file = dir.filePath(QStringLiteral("well7.lev"));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Three header lines, then three data lines; the reading of the second data line is no
        // number, so that it can be marked in the grid and counted as invalid.
        f.write("Serial_number: 1012345\nLocation: Well 7\n[Data]\n"
                "05/03/2024;12:00:00;10.13\n05/03/2024;12:00:30;x\n05/03/2024;12:01:00;10.16\n");
    }
    // Shows the dialog as well, because isVisible() is false for every child of a window that is
    // not shown.
    std::unique_ptr<TWizardDlg> make()
    {
        auto w = std::make_unique<TWizardDlg>(nullptr, dir.path() + u'/', TFormatSettings(), 2024);
        w->SetFilename(file);
        w->show();
        return w;
    }
    // From step 1 to step 5 of a file of "date;time;value" lines: the
    // semicolon splits them, the first column is the date, the second the
    // time.
    static void walkToValueStep(TWizardDlg &w)
    {
        w.nextBtn->click();
        w.SemicolonCB->setChecked(true);
        w.nextBtn->click();
        // Emits the header's signal, which picks a column just as a click on one of its cells
        // does.
        w.DateGrid->horizontalHeader()->sectionClicked(0);
        w.nextBtn->click();
        w.TimeStringGrid->horizontalHeader()->sectionClicked(1);
        w.nextBtn->click();
    }
    // Render for a look by eye when BRV_RENDER_DIR names a folder.
    static void render(QWidget &w, const QString &name)
    {
        const QString folder = qEnvironmentVariable("BRV_RENDER_DIR");
        if (!folder.isEmpty())
            w.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }
    ScriptedUiService script;
    ScopedUiService scope{script};
    QTemporaryDir dir;
    QString file;
};

TEST_F(WizardDlg, SixStepsWithTheirRules)
{
    auto w = make();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Logger file Wizard - Step 1 of 6"));
    EXPECT_EQ(w->SGPreview->model()->rowCount(), 6);
    EXPECT_TRUE(w->PreviewLabel->text().startsWith(QStringLiteral("Preview of File ")));
    EXPECT_FALSE(w->PrevBtn->isEnabled());
    EXPECT_FALSE(w->ImportBtn->isEnabled());
    EXPECT_FALSE(w->BtnSaveSettings->isVisible());
    // A click on a preview row sets the start row.
    w->SGPreview->clicked(w->SGPreview->model()->index(3, 1));
    EXPECT_EQ(w->RowEdit->text(), QStringLiteral("4"));
    render(*w, QStringLiteral("wizard_step1"));

    w->nextBtn->click();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Logger file Wizard - Step 2 of 6"));
    EXPECT_EQ(w->SeperatorGrid->model()->columnCount(), 1); // TAB only
    // One column cannot hold date, time and value, so Next stays off until a delimiter splits the
    // lines further.
    EXPECT_FALSE(w->nextBtn->isEnabled());
    w->SemicolonCB->setChecked(true);
    EXPECT_EQ(w->SeperatorGrid->model()->columnCount(), 3);
    EXPECT_EQ(w->SeperatorGrid->model()->rowCount(), 3);
    EXPECT_TRUE(w->nextBtn->isEnabled());
    render(*w, QStringLiteral("wizard_step2"));

    w->nextBtn->click();
    EXPECT_FALSE(w->nextBtn->isEnabled());
    w->CBoxDateFormat->setCurrentIndex(2);
    w->DateGrid->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(w->DateGrid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Date"));
    EXPECT_TRUE(w->nextBtn->isEnabled());
    render(*w, QStringLiteral("wizard_step3"));

    w->nextBtn->click();
    w->TimeStringGrid->clicked(w->TimeStringGrid->model()->index(0, 0)); // the date column: a beep
    EXPECT_FALSE(w->nextBtn->isEnabled());
    // The row of the click does not matter for the choice; column 1 is still free and becomes the
    // time.
    w->TimeStringGrid->clicked(w->TimeStringGrid->model()->index(2, 1));
    EXPECT_TRUE(w->nextBtn->isEnabled());
    render(*w, QStringLiteral("wizard_step4"));

    w->nextBtn->click();
    w->DataStringGrid->clicked(w->DataStringGrid->model()->index(0, 2));
    const QAbstractItemModel *grid = w->DataStringGrid->model();
    EXPECT_EQ(grid->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Data"));
    // The warning mark sits on the cell that is no number.
    EXPECT_FALSE(grid->data(grid->index(1, 2), Qt::DecorationRole).isNull());
    // Row 1 holds the x; row 0 holds 10.13 and must stay without a mark.
    EXPECT_TRUE(grid->data(grid->index(0, 2), Qt::DecorationRole).isNull());
    render(*w, QStringLiteral("wizard_step5"));

    w->nextBtn->click();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Logger file Wizard - Step 6 of 6"));
    // The zero point is filled in from the first data line, so Import is possible without typing.
    EXPECT_EQ(w->ZeroDateEdit->text(), QStringLiteral("05/03/2024"));
    EXPECT_EQ(w->ZeroTimeEdit->text(), QStringLiteral("12:00:00"));
    EXPECT_TRUE(w->ImportBtn->isEnabled());
    EXPECT_TRUE(w->BtnSaveSettings->isVisible());
    EXPECT_FALSE(w->nextBtn->isEnabled());
    w->TimeChangeRB->click();
    EXPECT_TRUE(w->ChangeTimeEdit->isEnabled());
    EXPECT_FALSE(w->ImportBtn->isEnabled()); // no step width yet
    w->ChangeTimeEdit->setText(QStringLiteral("60"));
    EXPECT_TRUE(w->ImportBtn->isEnabled());
    render(*w, QStringLiteral("wizard_step6"));

    QString error;
    // Of the three data lines the one with x counts as invalid and not as filtered, which leaves
    // two results.
    ASSERT_TRUE(w->ImportNow(error));
    EXPECT_EQ(w->ResultList().size(), 2u);
    EXPECT_EQ(w->InvalidLinesCount(), 1);
    EXPECT_EQ(w->FilteredLinesCount(), 0);

    // Going back leaves Import as it is.
    w->PrevBtn->click();
    EXPECT_TRUE(w->ImportBtn->isEnabled());
}

TEST_F(WizardDlg, StepTwoSaysWhyNextIsOffAndTheColumnsShowTheirCells)
{
    // WriteOnly truncates, so nothing of the text from SetUp remains.
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("05/03/2024;12:30:00.000 PM;10.13\n05/03/2024;12:30:30.000 PM;10.1412345\n");
    // Closed by hand because f lives to the end of the test; make() would otherwise read the file
    // before the buffered text is written.
    f.close();
    auto w = make();
    w->nextBtn->click();
    EXPECT_FALSE(w->nextBtn->isEnabled());
    EXPECT_TRUE(w->LblSplitHint->isVisible());
    EXPECT_TRUE(w->LblSplitHint->text().contains(QStringLiteral("1 column"))) << w->LblSplitHint->text().toStdString();
    w->SemicolonCB->setChecked(true);
    EXPECT_TRUE(w->nextBtn->isEnabled());
    EXPECT_FALSE(w->LblSplitHint->isVisible());
    // Every cell in full, the AM/PM marker included, after a new split too.
    for (int step = 2; step <= 4; ++step) {
        QTableView *grid = step == 2 ? w->SeperatorGrid : step == 3 ? w->DateGrid : w->TimeStringGrid;
        // The cast is needed to compile: sizeHintForColumn() is public in QAbstractItemView but
        // protected in QTableView.
        for (int c = 0; c < 3; ++c)
            EXPECT_GE(grid->columnWidth(c), static_cast<QAbstractItemView *>(grid)->sizeHintForColumn(c))
                << "step " << step << ", column " << c;
        // Without a date column Next would stay off and the loop would never see the time grid.
        if (step == 3)
            w->DateGrid->horizontalHeader()->sectionClicked(0);
        if (step < 4)
            w->nextBtn->click();
    }
    // A start row beyond the last line leaves no line to split.
    w->GoToStep(1);
    // The file has only two lines, so a start at row 9 leaves the grid empty, and the hint has to
    // name the row instead of the column count.
    w->RowEdit->setText(QStringLiteral("9"));
    w->nextBtn->click();
    EXPECT_FALSE(w->nextBtn->isEnabled());
    EXPECT_TRUE(w->LblSplitHint->text().contains(QStringLiteral("row 9"))) << w->LblSplitHint->text().toStdString();
}

TEST_F(WizardDlg, UnderAGermanLocaleTheValueStepSaysThatTheFileWritesAPoint)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("05.03.2024;12:00:00;10.13\n05.03.2024;12:00:30;10.16\n05.03.2024;12:01:00;10.2\n");
    f.close();
    // Built here and not by make(), which passes default format settings; the German ones bring
    // the decimal comma.
    TWizardDlg w(nullptr, dir.path() + u'/', TFormatSettings(QLocale(QLocale::German, QLocale::Germany)), 2024);
    w.SetFilename(file);
    w.resize(760, 560);
    w.show();
    // The locale's decimal comma stays preselected.
    EXPECT_EQ(w.CBoxDecimalSep2->currentText(), QStringLiteral(","));
    walkToValueStep(w);
    ASSERT_EQ(w.CurrentStep(), 5);
    // isHidden() asks for the label's own state. isVisible() would also be false if just the page
    // around it were not on screen.
    EXPECT_TRUE(w.LblTimeHint->isHidden()); // the times hold no fraction
    EXPECT_FALSE(w.LblValueHint->isVisible()); // no value column yet
    w.DataStringGrid->horizontalHeader()->sectionClicked(2);
    EXPECT_TRUE(w.LblValueHint->isVisible());
    EXPECT_TRUE(w.LblValueHint->text().contains(QStringLiteral("\",\"; the file writes \".\"")))
        << w.LblValueHint->text().toStdString();
    // The hint is advice and does not block the step.
    EXPECT_TRUE(w.nextBtn->isEnabled());
    render(w, QStringLiteral("wizard_step5_decimal_hint"));

    // Choosing the file's separator on either step clears the hint.
    w.CBoxDecimalSep2->setCurrentIndex(w.CBoxDecimalSep2->findText(QStringLiteral(".")));
    EXPECT_FALSE(w.LblValueHint->isVisible());
    w.CBoxDecimalSep2->setCurrentIndex(w.CBoxDecimalSep2->findText(QStringLiteral(",")));
    EXPECT_TRUE(w.LblValueHint->isVisible());
    // Step 4 has a decimal separator box of its own. A choice made there has to reach step 5, so
    // both boxes stand for one setting.
    w.PrevBtn->click();
    w.CBoxDecimalSep->setCurrentIndex(w.CBoxDecimalSep->findText(QStringLiteral(".")));
    w.nextBtn->click();
    EXPECT_FALSE(w.LblValueHint->isVisible());
}

TEST_F(WizardDlg, UnderTheCLocaleTheTZeroFilledInIsAccepted)
{
    // The program takes the user's formats from the system's locale; the C
    // locale writes its short dates with a month name ("d MMM yyyy").
    const QLocale savedLocale;
    // Copied before the globals change; the guard below puts both back, also when an ASSERT leaves
    // the test early.
    const TFormatSettings savedFormat = DefaultFormatSettings();
    QLocale::setDefault(QLocale::c());
    // QLocale() yields the default locale, so it has to follow setDefault() to give the C locale.
    DefaultFormatSettings() = TFormatSettings(QLocale());
    const auto restore = qScopeGuard([&] {
        QLocale::setDefault(savedLocale);
        DefaultFormatSettings() = savedFormat;
    });
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("24/12/2026;12:00:00;10.13\n24/12/2026;12:00:30;10.16\n");
    f.close();
    // No formats are passed, so the wizard falls back on the program's defaults, which must be set
    // by now.
    TWizardDlg w(nullptr, dir.path() + u'/');
    w.SetFilename(file);
    w.show();
    walkToValueStep(w);
    w.DataStringGrid->horizontalHeader()->sectionClicked(2);
    w.nextBtn->click();
    ASSERT_EQ(w.CurrentStep(), 6);
    // The month name of the C locale is replaced by digits, so the date filled in from the file,
    // 24/12/2026, fits the format the edit accepts.
    EXPECT_EQ(w.LblDateFormat->text(), QStringLiteral("d/mm/yyyy"));
    EXPECT_EQ(w.ZeroDateEdit->text(), QStringLiteral("24/12/2026"));
    EXPECT_EQ(w.ZeroTimeEdit->text(), QStringLiteral("12:00:00"));
    EXPECT_TRUE(w.ImportBtn->isEnabled());
    EXPECT_FALSE(w.LblImportHint->isVisible());
    render(w, QStringLiteral("wizard_step6_c_locale"));

    // A date in the locale's own form cannot be typed; the hint says how.
    w.ZeroDateEdit->setText(QStringLiteral("24 Dec 2026"));
    EXPECT_FALSE(w.ImportBtn->isEnabled());
    EXPECT_TRUE(w.LblImportHint->isVisible());
    EXPECT_TRUE(w.LblImportHint->text().contains(QStringLiteral("d/mm/yyyy"))) << w.LblImportHint->text().toStdString();
    w.ZeroDateEdit->setText(QStringLiteral("24/12/2026"));
    // Import is now held back for another reason, the missing step width, and the hint has to
    // change with it.
    w.TimeChangeRB->click();
    EXPECT_FALSE(w.ImportBtn->isEnabled());
    EXPECT_TRUE(w.LblImportHint->text().contains(QStringLiteral("greater than 0")));
    w.ChangeTimeEdit->setText(QStringLiteral("30"));
    EXPECT_TRUE(w.ImportBtn->isEnabled());
    EXPECT_FALSE(w.LblImportHint->isVisible());
}

TEST_F(WizardDlg, AnUnreadableFileIsReportedOnce)
{
    // This path is never created, so SetFilename() inside make() fails and reports it.
    file = dir.filePath(QStringLiteral("gone.lev"));
    auto w = make();
    ASSERT_EQ(script.requests().size(), 1u);
    EXPECT_TRUE(script.requests()[0].text.contains(QStringLiteral("gone.lev")));
    // Activation comes back after every box and after the save dialog.
    w->Activate();
    // A report on each activation would open a new box whenever the last one closes; the count
    // must stay at one.
    w->Activate();
    EXPECT_EQ(script.requests().size(), 1u);
    EXPECT_EQ(w->SGPreview->model()->rowCount(), 0);
}

TEST_F(WizardDlg, PresetsFromTheListAndTheirDeletion)
{
    {
        // Saved into the folder the wizard is given, and before the wizard is built, so that its
        // list finds the preset.
        LoggerWizardState s(TFormatSettings(), 2024, dir.path() + u'/');
        s.S.Delimiters.Semicolon = true;
        s.S.DateCol = 57; // a column the file does not have
        s.SaveSettings(QStringLiteral("Well 7"));
    }
    auto w = make();
    ASSERT_EQ(w->CmbLoadSettings->count(), 2);
    EXPECT_EQ(w->CmbLoadSettings->itemText(0), QStringLiteral("<None>"));
    EXPECT_FALSE(w->BtnDeleteSettings->isEnabled());
    w->CmbLoadSettings->setCurrentIndex(1);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the user, so the
    // signal is sent by hand.
    w->CmbLoadSettings->activated(1);
    EXPECT_TRUE(w->SemicolonCB->isChecked());
    EXPECT_TRUE(w->BtnDeleteSettings->isEnabled());
    // Step 2 lets Next through at once because the preset has already switched the semicolon on.
    w->nextBtn->click();
    w->nextBtn->click();
    // Column 57 does not exist among three, so the choice falls back to -1, meaning none, and the
    // headers keep their plain numbers.
    EXPECT_EQ(w->State().S.DateCol, -1);
    EXPECT_EQ(w->DateGrid->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("3"));

    w->BtnDeleteSettings->click();
    EXPECT_EQ(w->CmbLoadSettings->count(), 1);
    // The preset has to be gone from the stored state too, not only from the combo box.
    EXPECT_TRUE(w->State().PresetNames().isEmpty());
}

TEST_F(WizardDlg, LongFileShowsABoundedPreview)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 0; i < 20000; ++i)
        f.write("05/03/2024;12:00:00;10.13\n");
    f.close();
    auto w = make();
    EXPECT_EQ(w->SGPreview->model()->rowCount(), 10000);
    // 20000 lines less the 10000 in the preview leave 10000 to announce.
    EXPECT_TRUE(w->LblMoreLines->text().startsWith(QStringLiteral("10000 more lines")));
}

} // namespace
} // namespace brv
