// The options command: every preference shown, changed, stored and applied,
// Cancel, the margin conversion, and the second copy that re-reads.
#include "ui/main_window/main_window_fixture.h"

#include "charts/pointer_style.h"
#include "model/data_correction.h"
#include "foundation/persist/stream_helpers.h"
#include "model/project.h"
#include "foundation/settings/settings.h"
#include "platform/settings_store.h"
#include "views/reports/gui/report_preview.h"
#include "views/reports/report_view.h"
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

// Runs the options command on a dialog that a test edits in code, then compares three places: the
// preferences in memory, the settings store and the window. The scripted service collects the
// messages, so a test can also claim that none came.
class OptionsTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // These three constants are globals outside the preferences, and the dialog writes to them
        // on OK. Without the copies a density of 1000 set by one test would still hold in the
        // next.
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
        // The hook refers to edit and ok by reference, so it holds only for the command run below.
        // Each call puts its own hook in place of the one before.
        window->RunOptionsDlg = [&](TDlgOptions &D) {
            edit(D);
            return ok;
        };
        return window->ExecuteOptionsDialog();
    }

    // Preferences that differ from the defaults in every value the dialog
    // shows, two of them as only the no-fit dialog can set them: a limit
    // beyond a million iterations and a tolerance with more digits than the
    // options show.
    static TPreferences changed()
    {
        // Starts from the defaults, so a preference added later and not set here keeps its default
        // and is not really tested by the round trip.
        TPreferences p;
        p.DrawFrame = false;
        // Margins are tenths of a millimetre and the dialog shows whole millimetres. Only
        // multiples of ten come back unchanged: 150 shows as 15 and returns as 150, while 155
        // would return as 150.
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
        p.MaxIterations = 5000000;
        p.ShowNoFitDialog = false;
        // The options show this as 1.2E-7. It survives OK only if an unedited field leaves the
        // stored number alone instead of reading the shorter text back.
        p.FitTolerance = 1.23e-7;
        p.CJCondition = 0.05;
        p.CJ2NearestPoint = true;
        p.UnitMap = units::ft;
        p.UnitLength = units::cm;
        p.UnitTime = units::h;
        // The last unit of the family, whichever that is, so the line needs no change when the
        // list of units does.
        p.UnitFlow = GetConvTypes(famFlow).back();
        p.UnitTrans = GetConvTypes(famTransmissivity).back();
        p.UnitPressure = units::bar;
        p.DimlessTemplate = p.RecoveryTemplate = p.CBPTemplate = QStringLiteral("None");
        p.ColorPW = clYellow;
        p.ColorOW = RGB(1, 2, 3);
        p.Scaling = 125;
        p.TypecurveColor = true;
        p.SymbolsBehind = true;
        return p;
    }
    // What a copy that starts now reads from the store.
    static TPreferences stored()
    {
        // Memory is borrowed for the reading and put back afterwards, so a test can call this in
        // the middle of its checks. The company lines are not part of TPreferences and need their
        // own copy.
        const TPreferences memory = Preferences();
        const QStringList lines = CompanyLines();
        // Back to the defaults before loading: a value missing from the store then reads as its
        // default, not as what memory happened to hold, and the comparison fails as it should.
        Preferences() = TPreferences{};
        LoadPreferences();
        const TPreferences read = Preferences();
        Preferences() = memory;
        CompanyLines() = lines;
        return read;
    }
    // A text that the box does not offer gives index -1, which clears the selection rather than
    // reporting an error. The check that follows the command has to notice it.
    static void selectText(QComboBox *box, const QString &text) { box->setCurrentIndex(box->findText(text)); }

    ScriptedUiService ui;
    // Declared after ui, so it is destroyed first and the service is no longer installed when ui
    // goes.
    ScopedUiService guard{ui};
    double savedDensity = 0, savedGravity = 0, savedConfidence = 0;
};

// Two passes of OK without an edit: first the defaults are read as text, then a set that differs
// from them goes through the dialog and is compared in memory and in the store.
TEST_F(OptionsTest, OkWithoutEditsKeepsEveryPreferenceInMemoryAndInTheStore)
{
    // The defaults as the user reads them.
    ASSERT_TRUE(runOptions([](TDlgOptions &D) {
        EXPECT_EQ(D.EdtTolerance->text(), QStringLiteral("1.0E-8"));
        EXPECT_EQ(D.EditMxIter->text(), QStringLiteral("500"));
        EXPECT_EQ(D.ComboUnconfinedMethod->currentText(), QStringLiteral("NEUMAN"));
        EXPECT_EQ(D.REdtCompany->toPlainText(), DefaultCompanyLines().join('\n'));
    }));

    // Whatever the store holds comes through the dialog unchanged (without
    // display templates the boxes offer "None", which changed() holds).
    Preferences() = changed();
    // Store and memory agree before the dialog opens, so a difference found afterwards was made by
    // the command.
    SavePreferences();
    ASSERT_TRUE(runOptions([](TDlgOptions &D) {
        // The display is rounded, 1.23e-7 to 1.2E-7, yet the full comparison below still expects
        // 1.23e-7.
        EXPECT_EQ(D.EdtTolerance->text(), QStringLiteral("1.2E-7"));
        EXPECT_EQ(D.ComboUnconfinedMethod->currentText(), QStringLiteral("BOULTON"));
    }));
    EXPECT_EQ(Preferences(), changed());
    EXPECT_EQ(stored(), changed());
    EXPECT_TRUE(ui.requests().empty()); // the scaling did not change
}

// The cases build on each other: window and preferences are not reset between them, so each check
// looks at the values its own edit set. The last case compares the whole set with the store and so
// covers the earlier ones too.
TEST_F(OptionsTest, WhatTheUserSetsIsStoredAndTakesEffect)
{
    // Opened anew for each reading, after the command has run, so no check works with settings
    // read before it.
    const auto ini = [] { return SettingsIni(SettingsKey); };
    const QString report = QStringLiteral("Report"), env = QStringLiteral("Environment"),
                  constants = QStringLiteral("Constants");
    const struct {
        const char *what;
        std::function<void(TDlgOptions &)> edit;
        std::function<void()> check;
    } cases[] = {
        {"PDF support", [](TDlgOptions &D) { D.CBoxPDFEnable->setChecked(true); },
         [&] {
             // The fallback given to each of these reads differs from the expected value, here
             // false against true, so a key that was never written fails the check.
             EXPECT_TRUE(ini().ReadBool(report, QStringLiteral("PDFEnabled"), false));
             EXPECT_TRUE(window->CreatePDF->isVisible());
         }},
        {"auto save",
         [](TDlgOptions &D) {
             D.CBAutosave->setChecked(true);
             D.EdtAutosaveTime->setValue(25);
         },
         [&] {
             EXPECT_TRUE(ini().ReadBool(env, QStringLiteral("AutoSave"), false));
             EXPECT_EQ(ini().ReadInteger(env, QStringLiteral("AutoSaveTimer"), 0), 25);
             EXPECT_TRUE(window->AutoSaveTimer->isActive());
         }},
        {"unconfined method", [](TDlgOptions &D) { selectText(D.ComboUnconfinedMethod, QStringLiteral("BOULTON")); },
         [&] { EXPECT_FALSE(ini().ReadBool(env, QStringLiteral("PreferNeuman"), true)); }},
        {"time unit", [](TDlgOptions &D) { selectText(D.ComboBoxTime, UnitDescription(units::h)); },
         [&] { EXPECT_EQ(ini().ReadString(env, QStringLiteral("UnitTime"), QString()), UnitDescription(units::h)); }},
        {"iterations beyond a million", [](TDlgOptions &D) { D.EditMxIter->setValue(5000000); },
         [&] { EXPECT_EQ(ini().ReadInteger(constants, QStringLiteral("MaxIterations"), 0), 5000000); }},
        {"tolerance", [](TDlgOptions &D) { D.EdtTolerance->setText(QStringLiteral("1E-6")); },
         [&] { EXPECT_EQ(ini().ReadFloat(constants, QStringLiteral("FitTolerance"), 0), 1e-6); }},
        {"nearest point", [](TDlgOptions &D) { D.RBLog->setChecked(true); },
         [&] { EXPECT_TRUE(ini().ReadBool(constants, QStringLiteral("CJ2NearestPoint"), false)); }},
        {"company lines", [](TDlgOptions &D) { D.REdtCompany->setPlainText(QStringLiteral("Line A\nLine B\n")); },
         [&] {
             // The newline at the end of the typed text makes no third, empty line.
             EXPECT_EQ(CompanyLines(), QStringList({"Line A", "Line B"}));
             // Exactly two keys: lines left over from a longer list would show here as further
             // names.
             EXPECT_EQ(ini().ReadSection(QStringLiteral("Company")), QStringList({"Company0", "Company1"}));
         }},
        {"colour of pumping wells", [](TDlgOptions &D) { D.ColorBoxPWs->SetSelected(clYellow); },
         [&] { EXPECT_EQ(ini().ReadInteger(env, QStringLiteral("ColorPW"), 0), clYellow); }},
        {"physical constants",
         [](TDlgOptions &D) {
             D.EdtDensWater->setText(QStringLiteral("1000"));
             D.EdtGravity->setText(QStringLiteral("9.8"));
             D.EdtTTest->setText(QStringLiteral("90"));
         },
         [&] {
             // They hold for the run only.
             EXPECT_DOUBLE_EQ(WaterDensity, 1000);
             EXPECT_DOUBLE_EQ(GravityAcceleration, 9.8);
             // The field takes percent and the constant holds a fraction, so 90 becomes 0.9.
             EXPECT_DOUBLE_EQ(TTestConfidence, 0.9);
             EXPECT_EQ(stored(), Preferences());
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(runOptions(c.edit));
        c.check();
    }
}

// Both windows live in one process and share the preferences in memory. The test therefore resets
// memory after the first window has stored its changes, so that only a reading of the store can
// bring them back.
TEST_F(OptionsTest, ASecondCopyReReadsWhatTheFirstStored)
{
    const QString runDir = dir.filePath(QStringLiteral("run"));
    // The window needs the bus in its constructor, so the bus is made without a parent and handed
    // over afterwards. From then on the second window owns it and deletes it.
    auto *bus2 = new TInstanceBus(nullptr, runDir, QStringLiteral("second"));
    TFormMain second(nullptr, bus2);
    bus2->setParent(&second);
    // Both are off at the start, so finding them on later shows that the second window applied
    // what it read.
    EXPECT_FALSE(second.CreatePDF->isVisible());
    EXPECT_FALSE(second.AutoSaveTimer->isActive());

    ASSERT_TRUE(runOptions([](TDlgOptions &D) {
        D.CBoxPDFEnable->setChecked(true);
        D.CBAutosave->setChecked(true);
        D.PMBottom->setValue(30);
        D.REdtCompany->setPlainText(QStringLiteral("Line A\nLine B"));
    }));
    // Copied before memory is reset below; afterwards nothing else here holds the expected values.
    const TPreferences wanted = Preferences();

    // What the second copy reads is what the first one stored, not what
    // memory holds.
    Preferences() = TPreferences{};
    CompanyLines() = DefaultCompanyLines();
    // Waiting runs the event loop, for at most five seconds, which lets the second window react.
    // The running timer is the sign that it has read the store, and the checks below rely on that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.AutoSaveTimer->isActive(); }, 5000));
    EXPECT_EQ(Preferences(), wanted);
    EXPECT_EQ(CompanyLines(), QStringList({"Line A", "Line B"}));
    EXPECT_TRUE(second.CreatePDF->isVisible());
    // The 30 millimetres set in the dialog arrive in the report as 300 tenths.
    EXPECT_EQ(second.ReportPage->View().Margin().bottom, 300);
}

// Two kinds of setting are edited and then cancelled: preferences, which the dialog holds back
// until OK, and the user field, whose controls write straight to the live object.
TEST_F(OptionsTest, CancelLeavesThePreferencesAndTheStoreButTheUserFieldsChangeAtOnce)
{
    const TPreferences before = Preferences();
    // The whole text of the settings file is compared, so a change to any key counts. A file that
    // cannot be opened reads as empty both times, so one created with content by Cancel would be
    // noticed.
    const QString storeBefore = [] {
        QFile f(SettingsStore::FilePath(SettingsScope::User));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }();
    EXPECT_FALSE(runOptions(
        [&](TDlgOptions &D) {
            D.CBDrawFrame->setChecked(false);
            D.PMLeft->setValue(40);
            D.CBoxPDFEnable->setChecked(true);
            D.EditMxIter->setValue(1234);
            D.EdtTolerance->setText(QStringLiteral("1E-3"));
            selectText(D.ComboBoxTime, UnitDescription(units::h));
            D.EdtScaling->setValue(150);
            D.REdtCompany->setPlainText(QStringLiteral("changed"));
            // The row has to be chosen before the Prop controls are touched, because it decides
            // which field they write to.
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
    // The scaling was set to 150 above, but a cancelled change brings no restart notice.
    EXPECT_TRUE(ui.requests().empty());
    QFile f(SettingsStore::FilePath(SettingsScope::User));
    EXPECT_EQ(f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString(), storeBefore);
    // The user field is the live one.
    EXPECT_TRUE(WaterlevelField->Visible());
    EXPECT_EQ(WaterlevelField->Caption(), QStringLiteral("Logger"));
    EXPECT_FALSE(WaterlevelField->DefaultPos());
    EXPECT_EQ(WaterlevelField->X(), 25);
    EXPECT_EQ(WaterlevelField->Y(), 40);
    // The edits reached the chosen field alone; this one was not selected and stays hidden.
    EXPECT_FALSE(TestField->Visible());
}

TEST_F(OptionsTest, MarginsShowInWholeMillimetresAndStoreInTenthsFromThePageHeaderItem)
{
    // 15.5 millimetres, which the box cannot show. It offers 15, and OK writes 15 * 10 = 150
    // although the user never touched this margin.
    Preferences().MarginLeft = 155;
    // No margin shows as -1, so the check also fails if the hook never ran.
    int shown = -1;
    // Set directly instead of through runOptions, since here the report's menu item has to start
    // the command.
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

// The counterpart of the round trip without edits, where an unchanged scaling brings no message:
// one change brings exactly one.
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
        // A pointer to member names the field, so each case can apply it to its own new dialog.
        QLineEdit *TDlgOptions::*edit;
    } cases[] = {{"Density of Water", &TDlgOptions::EdtDensWater},
                 {"Gravitational Acceleration", &TDlgOptions::EdtGravity},
                 {"Confidence interval for t-Test", &TDlgOptions::EdtTTest},
                 {"Tolerance", &TDlgOptions::EdtTolerance}};
    for (const auto &c : cases) {
        ui.clear();
        TDlgOptions D;
        // This dialog is built bare, without the command that fills it, so all four fields get
        // valid texts first. Only the one overwritten with "abc" can then be the cause of the
        // refusal.
        D.EdtDensWater->setText(QStringLiteral("999.7"));
        D.EdtGravity->setText(QStringLiteral("9.81"));
        D.EdtTTest->setText(QStringLiteral("95"));
        D.EdtTolerance->setText(QStringLiteral("1.0E-8"));
        (D.*c.edit)->setText(QStringLiteral("abc"));
        D.accept();
        // A new dialog's result is not Accepted, and it stays so as long as accept() refuses to
        // close.
        EXPECT_NE(D.result(), QDialog::Accepted) << c.field;
        ASSERT_EQ(ui.requests().size(), 1u) << c.field;
        EXPECT_TRUE(ui.requests()[0].text.contains(QLatin1String(c.field))) << ui.requests()[0].text.toStdString();
        EXPECT_EQ(ui.requests()[0].type, mtError);
        // The page with the faulty field comes to the front, whichever page was showing.
        EXPECT_EQ(D.PageControl1->currentWidget(), D.TabSheetConstants);
    }
}

// Covers texts that can be read as numbers but lie outside the range. The ends are excluded too: a
// confidence of 0 or 100 is refused, while 99.9 is taken.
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
        // No fit would ever succeed again, in this or a later session.
        {&TDlgOptions::EdtTolerance, "-5", "Tolerance"},
        {&TDlgOptions::EdtTolerance, "0", "Tolerance"},
        {&TDlgOptions::EdtTolerance, "inf", "Tolerance"},
    };
    // Taken once before the loop: no refused case may move them, so exact equality is expected
    // after each one.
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
                // OK is pressed inside the hook, while the dialog still exists; the hook then
                // answers false, as the user's Cancel would.
                D.accept();
                // Noted here because the dialog is out of reach once the command has returned.
                refused = D.result() != QDialog::Accepted && D.PageControl1->currentWidget() == D.TabSheetConstants;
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
    // 99.9 percent divided by 100 may be rounded in the last digit, hence the comparison with a
    // small allowance.
    EXPECT_DOUBLE_EQ(TTestConfidence, 0.999);
}

// Edits the second marker row and looks for the result in two places: a list newly read from the
// store and the list of the project that was open during the command.
TEST_F(OptionsTest, MarkerRowsEditTheStylesWhichTheOpenProjectTakes)
{
    // The project has to be open before OK, or there would be none to take the new styles.
    window->FileNewExecute();
    ASSERT_TRUE(window->Project);
    ASSERT_TRUE(runOptions([](TDlgOptions &D) {
        // A failure here leaves only this lambda, which is enough to keep the indexed lines below
        // from reaching past the end of a shorter list.
        ASSERT_EQ(D.ComboList.size(), 15u);
        EXPECT_EQ(D.EditList[0]->text(), QStringLiteral("1"));
        EXPECT_EQ(D.ColorComboList[0]->Selected(), clBlue);
        EXPECT_EQ(D.ComboList[0]->currentIndex(), int(msRectangle));
        // Fifteen rows of 21 pixels each make the panel 315 high.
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

// A driver that the list does not offer leaves the box without a selection, and OK must then keep
// the name instead of replacing it. Only an actual choice, entry 0 below, gives it up.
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
    // Registered before the command is triggered, because no hook stands in for the dialog here:
    // trigger() returns only when the modal dialog has closed, and the reject() inside closes it.
    test::WhenModal<TDlgOptions>([&](TDlgOptions *D) {
        shown = true;
        EXPECT_EQ(D->windowTitle(), QStringLiteral("Options"));
        EXPECT_EQ(D->PageControl1->count(), 5);
        D->reject();
    });
    window->ToolsOptions->trigger();
    // Without this the test would also pass if no dialog had opened, since the checks above run
    // only inside the callback.
    EXPECT_TRUE(shown);
}

} // namespace
