// The options command: every preference shown, changed, stored and applied,
// Cancel, the margin conversion, and the second copy that re-reads.
#include "ui/main_window/main_window_fixture.h"

#include "charts/pointer_style.h"
#include "model/data_correction.h"
#include "model/persist/stream_helpers.h"
#include "model/project.h"
#include "model/settings.h"
#include "platform/settings_store.h"
#include "reports/gui/report_preview.h"
#include "reports/report_view.h"
#include "support/gui/dlg_test_support.h"
#include "support/scripted_ui_service.h"
#include "ui/dialogs/options_dlg.h"
#include "ui/pages/report_page.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace brv;

namespace {

class OptionsTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        savedDensity = WaterDensity;
        savedGravity = GravityAcceleration;
        savedConfidence = TTestConfidence;
    }
    void TearDown() override
    {
        WaterDensity = savedDensity;
        GravityAcceleration = savedGravity;
        TTestConfidence = savedConfidence;
        MainWindowFixture::TearDown();
    }
    // Runs the options command with edit applied to the filled dialog;
    // ok: the answer of the dialog.
    bool runOptions(const std::function<void(TDlgOptions &)> &edit, bool ok = true)
    {
        window->RunOptionsDlg = [&](TDlgOptions &D) {
            edit(D);
            return ok;
        };
        return window->ExecuteOptionsDialog();
    }

    // Preferences that differ from the defaults in every value the dialog
    // shows.
    static TPreferences changed()
    {
        TPreferences p;
        p.DrawFrame = false;
        p.MarginLeft = 150;
        p.MarginTop = 250;
        p.MarginRight = 50;
        p.MarginBottom = 300;
        p.LogoStyle = 2;
        p.DrawTitleblock = false;
        p.LogoFile = QStringLiteral("/no/such/logo.bmp");
        p.PDFEnabled = true;
        p.PDFDriver = QString(); // the built-in writer
        p.WorkDir = QStringLiteral("/tmp/work");
        p.FullScreen = true;
        p.CreateBackup = true;
        p.AutoSave = true;
        p.AutoSaveTimer = 25;
        p.Notification = false;
        p.UnitLabels = false;
        p.PreferNeuman = false;
        p.NeumanTable = false;
        p.CreateDimless = true;
        p.ParamFactor = 2.5;
        p.MaxIterations = 1234;
        p.ShowNoFitDialog = false;
        p.FitTolerance = 1e-6;
        p.CJCondition = 0.05;
        p.CJ2NearestPoint = true;
        p.UnitMap = units::ft;
        p.UnitLength = units::cm;
        p.UnitTime = units::h;
        p.UnitFlow = GetConvTypes(famFlow).back();
        p.UnitTrans = GetConvTypes(famTransmissivity).back();
        p.UnitPressure = units::bar;
        p.DimlessTemplate = p.RecoveryTemplate = p.CBPTemplate = QStringLiteral("None");
        p.ColorPW = clYellow;
        p.ColorOW = RGB(1, 2, 3);
        p.TypecurveColor = true;
        p.SymbolsBehind = true;
        return p;
    }
    static void put(TDlgOptions &D, const TPreferences &p)
    {
        D.CBDrawFrame->setChecked(p.DrawFrame);
        D.PMLeft->setValue(p.MarginLeft / 10);
        D.PMTop->setValue(p.MarginTop / 10);
        D.PMRight->setValue(p.MarginRight / 10);
        D.PMBottom->setValue(p.MarginBottom / 10);
        D.RGLogoButtons->button(p.LogoStyle)->setChecked(true);
        D.CBDrawTitleblock->setChecked(p.DrawTitleblock);
        D.EdtLogoFile->setText(p.LogoFile);
        D.CBoxPDFEnable->setChecked(p.PDFEnabled);
        D.ComboPDF->setCurrentIndex(D.ComboPDF->findData(p.PDFDriver));
        D.EdtWorkDir->setText(p.WorkDir);
        D.CBFullScreen->setChecked(p.FullScreen);
        D.CBCreateBackup->setChecked(p.CreateBackup);
        D.CBAutosave->setChecked(p.AutoSave);
        D.EdtAutosaveTime->setValue(p.AutoSaveTimer);
        D.CBNotifications->setChecked(p.Notification);
        D.CBAddUnitText->setChecked(p.UnitLabels);
        D.ComboUnconfinedMethod->setCurrentIndex(p.PreferNeuman ? 0 : 1);
        D.CBNeumanTable->setChecked(p.NeumanTable);
        D.CBCreateDimensionless->setChecked(p.CreateDimless);
        D.EditPFactor->setValue(p.ParamFactor);
        D.EditMxIter->setValue(p.MaxIterations);
        D.CBoxNotFitDlg->setChecked(p.ShowNoFitDialog);
        D.EdtTolerance->setText(QStringLiteral("1.0E-6"));
        D.EditCJu->setValue(p.CJCondition);
        (p.CJ2NearestPoint ? D.RBLog : D.RBLinear)->setChecked(true);
        auto select = [](QComboBox *box, TConvType u) { box->setCurrentIndex(box->findData(int(u))); };
        select(D.ComboBoxLengthMap, p.UnitMap);
        select(D.ComboBoxLength, p.UnitLength);
        select(D.ComboBoxTime, p.UnitTime);
        select(D.ComboBoxDischarge, p.UnitFlow);
        select(D.ComboBoxTrans, p.UnitTrans);
        select(D.ComboBoxP, p.UnitPressure);
        D.ColorBoxPWs->SetSelected(p.ColorPW);
        D.ColorBoxOWs->SetSelected(p.ColorOW);
        D.CBoxSameColor->setChecked(p.TypecurveColor);
        D.CBoxSymbolsBehind->setChecked(p.SymbolsBehind);
    }
    // The values the dialog shows, read the way a user reads them.
    static void expectShows(const TDlgOptions &D, const TPreferences &p)
    {
        EXPECT_EQ(D.CBDrawFrame->isChecked(), p.DrawFrame);
        EXPECT_EQ(D.PMLeft->value(), p.MarginLeft / 10);
        EXPECT_EQ(D.PMTop->value(), p.MarginTop / 10);
        EXPECT_EQ(D.PMRight->value(), p.MarginRight / 10);
        EXPECT_EQ(D.PMBottom->value(), p.MarginBottom / 10);
        EXPECT_EQ(D.RGLogoButtons->checkedId(), p.LogoStyle);
        EXPECT_EQ(D.CBDrawTitleblock->isChecked(), p.DrawTitleblock);
        EXPECT_EQ(D.EdtLogoFile->text(), p.LogoFile);
        EXPECT_EQ(D.CBoxPDFEnable->isChecked(), p.PDFEnabled);
        EXPECT_EQ(D.EdtWorkDir->text(), p.WorkDir);
        EXPECT_EQ(D.CBFullScreen->isChecked(), p.FullScreen);
        EXPECT_EQ(D.CBCreateBackup->isChecked(), p.CreateBackup);
        EXPECT_EQ(D.CBAutosave->isChecked(), p.AutoSave);
        EXPECT_EQ(D.EdtAutosaveTime->value(), p.AutoSaveTimer);
        EXPECT_EQ(D.CBNotifications->isChecked(), p.Notification);
        EXPECT_EQ(D.CBAddUnitText->isChecked(), p.UnitLabels);
        EXPECT_EQ(D.ComboUnconfinedMethod->currentText(), p.PreferNeuman ? "NEUMAN" : "BOULTON");
        EXPECT_EQ(D.CBNeumanTable->isChecked(), p.NeumanTable);
        EXPECT_EQ(D.CBCreateDimensionless->isChecked(), p.CreateDimless);
        EXPECT_DOUBLE_EQ(D.EditPFactor->value(), p.ParamFactor);
        EXPECT_EQ(D.EditMxIter->value(), p.MaxIterations);
        EXPECT_EQ(D.CBoxNotFitDlg->isChecked(), p.ShowNoFitDialog);
        EXPECT_DOUBLE_EQ(D.EditCJu->value(), p.CJCondition);
        EXPECT_EQ(D.RBLog->isChecked(), p.CJ2NearestPoint);
        EXPECT_EQ(D.RBLinear->isChecked(), !p.CJ2NearestPoint);
        EXPECT_EQ(D.ComboBoxLengthMap->currentData().toInt(), p.UnitMap);
        EXPECT_EQ(D.ComboBoxLength->currentData().toInt(), p.UnitLength);
        EXPECT_EQ(D.ComboBoxTime->currentData().toInt(), p.UnitTime);
        EXPECT_EQ(D.ComboBoxDischarge->currentData().toInt(), p.UnitFlow);
        EXPECT_EQ(D.ComboBoxTrans->currentData().toInt(), p.UnitTrans);
        EXPECT_EQ(D.ComboBoxP->currentData().toInt(), p.UnitPressure);
        EXPECT_EQ(D.ColorBoxPWs->Selected(), p.ColorPW);
        EXPECT_EQ(D.ColorBoxOWs->Selected(), p.ColorOW);
        EXPECT_EQ(D.EdtScaling->value(), p.Scaling);
        EXPECT_EQ(D.CBoxSameColor->isChecked(), p.TypecurveColor);
        EXPECT_EQ(D.CBoxSymbolsBehind->isChecked(), p.SymbolsBehind);
    }

    ScriptedUiService ui;
    ScopedUiService guard{ui};
    double savedDensity = 0, savedGravity = 0, savedConfidence = 0;
};

TEST_F(OptionsTest, EveryPreferenceIsShownReadBackStoredAndReReadByASecondCopy)
{
    // A second copy listening on the same bus.
    const QString runDir = dir.filePath(QStringLiteral("run"));
    auto *bus2 = new TInstanceBus(nullptr, runDir, QStringLiteral("second"));
    TFormMain second(nullptr, bus2);
    bus2->setParent(&second);
    EXPECT_FALSE(second.CreatePDF->isVisible());
    EXPECT_FALSE(second.AutoSaveTimer->isActive());

    // The dialog shows the defaults, and what is put into it comes back.
    const TPreferences defaults = Preferences();
    const TPreferences wanted = changed();
    ASSERT_TRUE(runOptions([&](TDlgOptions &D) {
        expectShows(D, defaults);
        EXPECT_EQ(D.EdtTolerance->text(), QStringLiteral("1.0E-8"));
        EXPECT_EQ(D.ComboDimlessTemplate->currentText(), QStringLiteral("None"));
        EXPECT_EQ(D.REdtCompany->toPlainText(), DefaultCompanyLines().join('\n'));
        put(D, wanted);
        D.REdtCompany->setPlainText(QStringLiteral("Line A\nLine B"));
        D.EdtDensWater->setText(QStringLiteral("1000"));
        D.EdtGravity->setText(QStringLiteral("9.8"));
        D.EdtTTest->setText(QStringLiteral("90"));
    }));
    TPreferences expected = defaults;
    {
        // Everything the dialog edits takes the new value; the rest stays.
        const TPreferences &w = wanted;
        TPreferences &e = expected;
        e.DrawFrame = w.DrawFrame, e.MarginLeft = w.MarginLeft, e.MarginTop = w.MarginTop;
        e.MarginRight = w.MarginRight, e.MarginBottom = w.MarginBottom, e.LogoStyle = w.LogoStyle;
        e.DrawTitleblock = w.DrawTitleblock, e.LogoFile = w.LogoFile, e.PDFEnabled = w.PDFEnabled;
        e.PDFDriver = w.PDFDriver, e.WorkDir = w.WorkDir, e.FullScreen = w.FullScreen;
        e.CreateBackup = w.CreateBackup, e.AutoSave = w.AutoSave, e.AutoSaveTimer = w.AutoSaveTimer;
        e.Notification = w.Notification, e.UnitLabels = w.UnitLabels, e.PreferNeuman = w.PreferNeuman;
        e.NeumanTable = w.NeumanTable, e.CreateDimless = w.CreateDimless, e.ParamFactor = w.ParamFactor;
        e.MaxIterations = w.MaxIterations, e.ShowNoFitDialog = w.ShowNoFitDialog;
        e.FitTolerance = w.FitTolerance, e.CJCondition = w.CJCondition, e.CJ2NearestPoint = w.CJ2NearestPoint;
        e.UnitMap = w.UnitMap, e.UnitLength = w.UnitLength, e.UnitTime = w.UnitTime, e.UnitFlow = w.UnitFlow;
        e.UnitTrans = w.UnitTrans, e.UnitPressure = w.UnitPressure, e.DimlessTemplate = w.DimlessTemplate;
        e.RecoveryTemplate = w.RecoveryTemplate, e.CBPTemplate = w.CBPTemplate, e.ColorPW = w.ColorPW;
        e.ColorOW = w.ColorOW, e.TypecurveColor = w.TypecurveColor, e.SymbolsBehind = w.SymbolsBehind;
    }
    EXPECT_EQ(Preferences(), expected);
    EXPECT_EQ(CompanyLines(), QStringList({"Line A", "Line B"}));
    // The constants hold for the run only.
    EXPECT_DOUBLE_EQ(WaterDensity, 1000);
    EXPECT_DOUBLE_EQ(GravityAcceleration, 9.8);
    EXPECT_DOUBLE_EQ(TTestConfidence, 0.9);
    EXPECT_TRUE(ui.requests().empty()); // the scaling did not change
    // Applied to this window at once.
    EXPECT_TRUE(window->CreatePDF->isVisible());
    EXPECT_TRUE(window->AutoSaveTimer->isActive());
    EXPECT_EQ(window->ReportPage->View().Margin().left, 150);

    // The second copy re-reads the store when the broadcast arrives: what
    // it reads is what the first one stored, not what memory holds.
    Preferences() = TPreferences{};
    CompanyLines() = DefaultCompanyLines();
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.AutoSaveTimer->isActive(); }, 5000));
    EXPECT_EQ(Preferences(), expected);
    EXPECT_EQ(CompanyLines(), QStringList({"Line A", "Line B"}));
    EXPECT_TRUE(second.CreatePDF->isVisible());
    EXPECT_EQ(second.ReportPage->View().Margin().bottom, 300);
}

TEST_F(OptionsTest, CancelLeavesThePreferencesAndTheStoreButTheUserFieldsChangeAtOnce)
{
    const TPreferences before = Preferences();
    const QString storeBefore = [] {
        QFile f(SettingsStore::FilePath(SettingsScope::User));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }();
    EXPECT_FALSE(runOptions(
        [&](TDlgOptions &D) {
            put(D, changed());
            D.EdtScaling->setValue(150);
            D.REdtCompany->setPlainText(QStringLiteral("changed"));
            D.ListBoxPages->setCurrentRow(2); // "Water level "
            EXPECT_EQ(D.UserField, WaterlevelField);
            D.PropVisible->setChecked(true);
            QTest::keyClicks(D.PropCaption, QStringLiteral("Logger"));
            D.PropDefaultPos->setChecked(false);
            D.PropLeft->setValue(25);
            D.PropTop->setValue(40);
        },
        false));
    EXPECT_EQ(Preferences(), before);
    EXPECT_EQ(CompanyLines(), DefaultCompanyLines());
    EXPECT_TRUE(ui.requests().empty());
    QFile f(SettingsStore::FilePath(SettingsScope::User));
    EXPECT_EQ(f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString(), storeBefore);
    // The user field is the live one.
    EXPECT_TRUE(WaterlevelField->Visible());
    EXPECT_EQ(WaterlevelField->Caption(), QStringLiteral("Logger"));
    EXPECT_FALSE(WaterlevelField->DefaultPos());
    EXPECT_EQ(WaterlevelField->X(), 25);
    EXPECT_EQ(WaterlevelField->Y(), 40);
    EXPECT_FALSE(TestField->Visible());
}

TEST_F(OptionsTest, MarginsShowInWholeMillimetresAndStoreInTenthsFromThePageHeaderItem)
{
    Preferences().MarginLeft = 155;
    int shown = -1;
    window->RunOptionsDlg = [&](TDlgOptions &D) {
        shown = D.PMLeft->value();
        D.PMTop->setValue(15);
        return true;
    };
    // The report's "Page Header..." runs the same command.
    ASSERT_TRUE(window->ReportPage->Preview->PageHeader1->isEnabled());
    window->ReportPage->Preview->PageHeader1->trigger();
    EXPECT_EQ(shown, 15);
    EXPECT_EQ(Preferences().MarginTop, 150);
    EXPECT_EQ(Preferences().MarginLeft, 150);
    SettingsIni ini(SettingsKey);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Report"), QStringLiteral("MarginTop"), 0), 150);
}

TEST_F(OptionsTest, ScalingShowsTheRestartNoticeOnceAndIsStored)
{
    ASSERT_TRUE(runOptions([](TDlgOptions &D) { D.EdtScaling->setValue(125); }));
    ASSERT_EQ(ui.requests().size(), 1u);
    EXPECT_EQ(ui.requests()[0].text, QStringLiteral("You must restart the program so changes take effect."));
    EXPECT_EQ(Preferences().Scaling, 125);
    SettingsIni ini(SettingsKey);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Environment"), QStringLiteral("Scaling"), 0), 125);
}

TEST_F(OptionsTest, ATextInANumberFieldKeepsTheDialogOpenAndNamesTheField)
{
    const struct {
        const char *field;
        QLineEdit *TDlgOptions::*edit;
    } cases[] = {{"Density of Water", &TDlgOptions::EdtDensWater},
                 {"Gravitational Acceleration", &TDlgOptions::EdtGravity},
                 {"Confidence interval for t-Test", &TDlgOptions::EdtTTest}};
    for (const auto &c : cases) {
        ui.clear();
        TDlgOptions D;
        D.EdtDensWater->setText(QStringLiteral("999.7"));
        D.EdtGravity->setText(QStringLiteral("9.81"));
        D.EdtTTest->setText(QStringLiteral("95"));
        (D.*c.edit)->setText(QStringLiteral("abc"));
        D.accept();
        EXPECT_NE(D.result(), QDialog::Accepted) << c.field;
        ASSERT_EQ(ui.requests().size(), 1u) << c.field;
        EXPECT_TRUE(ui.requests()[0].text.contains(QLatin1String(c.field))) << ui.requests()[0].text.toStdString();
        EXPECT_EQ(ui.requests()[0].type, mtError);
        EXPECT_EQ(D.PageControl1->currentWidget(), D.TabSheetConstants);
    }
    // A tolerance that is no number leaves the preference as it was.
    const double tolerance = Preferences().FitTolerance;
    ui.clear();
    ASSERT_TRUE(runOptions([](TDlgOptions &D) { D.EdtTolerance->setText(QStringLiteral("small")); }));
    EXPECT_DOUBLE_EQ(Preferences().FitTolerance, tolerance);
}

TEST_F(OptionsTest, ConstantsOutsideTheirPhysicalRangeAreRefusedAndNothingIsStored)
{
    const struct {
        QLineEdit *TDlgOptions::*edit;
        const char *text;
        const char *field;
    } cases[] = {
        {&TDlgOptions::EdtDensWater, "0", "Density of Water"},
        {&TDlgOptions::EdtDensWater, "-1000", "Density of Water"},
        {&TDlgOptions::EdtGravity, "0", "Gravitational Acceleration"},
        {&TDlgOptions::EdtGravity, "inf", "Gravitational Acceleration"},
        {&TDlgOptions::EdtTTest, "150", "Confidence interval for t-Test"},
        {&TDlgOptions::EdtTTest, "100", "Confidence interval for t-Test"},
        {&TDlgOptions::EdtTTest, "0", "Confidence interval for t-Test"},
    };
    const double density = WaterDensity, gravity = GravityAcceleration, confidence = TTestConfidence;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.text);
        ui.clear();
        bool refused = false;
        // OK is refused with the field named, the dialog stays open on the
        // constants page; the user then cancels.
        EXPECT_FALSE(runOptions(
            [&](TDlgOptions &D) {
                (D.*c.edit)->setText(QString::fromLatin1(c.text));
                D.accept();
                refused = D.result() != QDialog::Accepted && D.PageControl1->currentWidget() == D.TabSheetConstants;
                if (refused) {
                    D.resize(D.sizeHint());
                    D.grab().save(QStringLiteral("/tmp/options_refused.png"));
                }
            },
            false));
        EXPECT_TRUE(refused);
        ASSERT_EQ(ui.requests().size(), 1u);
        EXPECT_TRUE(ui.requests()[0].text.contains(QLatin1String(c.field))) << ui.requests()[0].text.toStdString();
        EXPECT_EQ(ui.requests()[0].type, mtError);
        EXPECT_EQ(WaterDensity, density);
        EXPECT_EQ(GravityAcceleration, gravity);
        EXPECT_EQ(TTestConfidence, confidence);
    }
    // Values within the ranges are taken.
    ui.clear();
    ASSERT_TRUE(runOptions([](TDlgOptions &D) {
        D.EdtDensWater->setText(QStringLiteral("1025"));
        D.EdtTTest->setText(QStringLiteral("99.9"));
    }));
    EXPECT_EQ(WaterDensity, 1025);
    EXPECT_DOUBLE_EQ(TTestConfidence, 0.999);
}

TEST_F(OptionsTest, MarkerRowsEditTheStylesWhichTheOpenProjectTakes)
{
    window->FileNewExecute();
    ASSERT_TRUE(window->Project);
    ASSERT_TRUE(runOptions([](TDlgOptions &D) {
        ASSERT_EQ(D.ComboList.size(), 15u);
        EXPECT_EQ(D.EditList[0]->text(), QStringLiteral("1"));
        EXPECT_EQ(D.ColorComboList[0]->Selected(), clBlue);
        EXPECT_EQ(D.ComboList[0]->currentIndex(), int(msRectangle));
        EXPECT_EQ(D.RzPanelWellList->height(), 15 * 21);
        D.ColorComboList[1]->SetSelected(clLime);
        D.ComboList[1]->setCurrentIndex(int(msStar));
    }));
    TPointerStyleList stored;
    ASSERT_TRUE(stored.FillFromRegistry(SettingsKey));
    ASSERT_EQ(stored.Count(), 15);
    EXPECT_EQ(stored.Items(1)->Color(), clLime);
    EXPECT_EQ(stored.Items(1)->Style(), msStar);
    EXPECT_EQ(window->Project->PointerStyleList->Items(1)->Color(), clLime);
    EXPECT_EQ(window->Project->PointerStyleList->Items(1)->Style(), msStar);
}

TEST_F(OptionsTest, PdfDriverListOffersTheBuiltInWriterAndKeepsAMissingDriver)
{
    Preferences().PDFDriver = QStringLiteral("No such printer");
    ASSERT_TRUE(runOptions([](TDlgOptions &D) {
        EXPECT_EQ(D.ComboPDF->itemText(0), TFormMain::BuiltInPdfWriterName());
        EXPECT_EQ(D.ComboPDF->currentIndex(), -1);
    }));
    EXPECT_EQ(Preferences().PDFDriver, QStringLiteral("No such printer"));
    ASSERT_TRUE(runOptions([](TDlgOptions &D) { D.ComboPDF->setCurrentIndex(0); }));
    EXPECT_EQ(Preferences().PDFDriver, QString());
}

TEST_F(OptionsTest, TheMenuCommandAndTheRealDialogOpenAndCancel)
{
    bool shown = false;
    test::WhenModal<TDlgOptions>([&](TDlgOptions *D) {
        shown = true;
        EXPECT_EQ(D->windowTitle(), QStringLiteral("Options"));
        EXPECT_EQ(D->PageControl1->count(), 5);
        D->reject();
    });
    window->ToolsOptions->trigger();
    EXPECT_TRUE(shown);
}

} // namespace
