// The main window's options command: the options dialog filled from the
// preferences, read back on OK, stored, applied to this window and announced
// to the other running copies.
#include "ui/main_window/main_window.h"

#include "views/charts/analysis_appearance.h"
#include "model/data_correction.h"
#include "foundation/persist/stream_helpers.h"
#include "model/project.h"
#include "foundation/settings/settings.h"
#include "platform/format.h"
#include "platform/settings_store.h"
#include "platform/ui_service.h"
#include "views/reports/gui/report_preview.h"
#include "views/reports/report_view.h"
#include "ui/services/instance_bus.h"
#include "ui/dialogs/options_dlg.h"
#include "ui/pages/report_page.h"
#include "ui/pages/test_page.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>

#include <cmath>

namespace brv {

namespace {

// Margins are kept in 0.1 mm and shown in whole millimetres.
int marginShown(int stored) { return stored / 10; }
// The reverse of marginShown: a shown 25 is stored as 250. FillOptionsDialog and ReadOptionsDialog
// use the two as a pair, so the factor of ten has to stay the same in both.
int marginStored(int shown) { return shown * 10; }

// Fills a template box and selects the stored name. With the names A and B, a stored B gives index
// 1. A name that is no longer in the box gives -1 from findText and falls back to entry 0, whose
// text ReadOptionsDialog then stores on OK.
void selectTemplate(QComboBox *box, const QStringList &names, const QString &stored)
{
    // Without templates the box keeps its "None".
    if (!names.isEmpty()) {
        box->clear();
        box->addItems(names);
    }
    const int index = box->findText(stored);
    box->setCurrentIndex(index >= 0 ? index : 0);
}

// Reads the unit from the entry's data, not from its text, so a translated caption does not
// matter. With nothing selected, or an entry without data, currentData is invalid and the unit
// passed as current is kept.
TConvType unitOf(const QComboBox *box, TConvType current)
{
    const QVariant v = box->currentData();
    return v.isValid() ? static_cast<TConvType>(v.toInt()) : current;
}

} // namespace

// The report's item is connected only if ReportPage exists by now, so the report page has to be
// made before this is called.
void TFormMain::createOptionsCommands()
{
    ToolsOptions = new QAction(tr("&Options..."), this);
    ToolsOptions->setObjectName(QStringLiteral("ToolsOptions"));
    ToolsOptions->setStatusTip(tr("Change the program's settings"));
    Tools1->addAction(ToolsOptions);
    connect(ToolsOptions, &QAction::triggered, this, &TFormMain::ToolsOptionsExecute);
    // The report's "Page Header..." opens the same dialog.
    if (ReportPage) {
        ReportPage->Preview->PageHeader1->setEnabled(true);
        connect(ReportPage->Preview->PageHeader1, &QAction::triggered, this, &TFormMain::ToolsOptionsExecute);
    }
}

QString TFormMain::BuiltInPdfWriterName() { return tr("Built-in PDF writer"); }

void TFormMain::ToolsOptionsExecute()
{
    // The report is repainted only after OK; a cancelled dialog has changed no preference.
    if (ExecuteOptionsDialog() && ReportPage)
        ReportPage->Preview->ScrollBoxReport->viewport()->update();
}

// Copies the preferences into the dialog's fields without changing them. ReadOptionsDialog is its
// mirror: a new field needs a line in both, with the same conversion in opposite directions.
void TFormMain::FillOptionsDialog(TDlgOptions &D)
{
    const TPreferences &p = Preferences();
    D.CBDrawFrame->setChecked(p.DrawFrame);
    D.PMLeft->setValue(marginShown(p.MarginLeft));
    D.PMTop->setValue(marginShown(p.MarginTop));
    D.PMRight->setValue(marginShown(p.MarginRight));
    D.PMBottom->setValue(marginShown(p.MarginBottom));
    // A stored style without a button of that id checks nothing here. ReadOptionsDialog then finds
    // no checked id and leaves the stored style alone.
    if (QAbstractButton *b = D.RGLogoButtons->button(p.LogoStyle))
        b->setChecked(true);
    D.REdtCompany->setPlainText(CompanyLines().join(QLatin1Char('\n')));
    D.SetCompanyFont(CompanyFont());
    D.CBDrawTitleblock->setChecked(p.DrawTitleblock);
    D.EdtLogoFile->setText(p.LogoFile);
    D.LoadLogoPreview();
    D.CBoxPDFEnable->setChecked(p.PDFEnabled);
    // The built-in writer (an empty driver name) first, then every printer
    // installed; a driver that is no longer installed selects nothing.
    D.ComboPDF->addItem(BuiltInPdfWriterName(), QString());
    for (const QString &name : QPrinterInfo::availablePrinterNames())
        D.ComboPDF->addItem(name, name);
    D.ComboPDF->setCurrentIndex(D.ComboPDF->findData(p.PDFDriver));

    D.EdtWorkDir->setText(p.WorkDir);
    D.CBFullScreen->setChecked(p.FullScreen);
    D.CBCreateBackup->setChecked(p.CreateBackup);
    D.CBAutosave->setChecked(p.AutoSave);
    D.EdtAutosaveTime->setValue(p.AutoSaveTimer);
    D.CBNotifications->setChecked(p.Notification);
    D.CBAddUnitText->setChecked(p.UnitLabels);
    // Entry 0 of the box stands for Neuman, and ReadOptionsDialog tests for the same index, so the
    // order of the entries matters.
    D.ComboUnconfinedMethod->setCurrentIndex(p.PreferNeuman ? 0 : 1);
    D.CBNeumanTable->setChecked(p.NeumanTable);
    D.CBCreateDimensionless->setChecked(p.CreateDimless);

    D.EdtDensWater->setText(FloatToStr(WaterDensity));
    D.EdtGravity->setText(FloatToStr(GravityAcceleration));
    // The confidence is kept as a fraction and shown in percent: 0.95 appears as 95, and reading
    // divides by 100 again.
    D.EdtTTest->setText(FloatToStr(TTestConfidence * 100));
    D.EditPFactor->setValue(p.ParamFactor);
    D.EditMxIter->setValue(p.MaxIterations);
    D.CBoxNotFitDlg->setChecked(p.ShowNoFitDialog);
    D.EdtTolerance->setText(FitToleranceShown(p.FitTolerance));
    D.EditCJu->setValue(p.CJCondition);
    (p.CJ2NearestPoint ? D.RBLog : D.RBLinear)->setChecked(true);

    TTestPage::IndexOfConvType(D.ComboBoxLengthMap, p.UnitMap);
    TTestPage::IndexOfConvType(D.ComboBoxLength, p.UnitLength);
    TTestPage::IndexOfConvType(D.ComboBoxTime, p.UnitTime);
    TTestPage::IndexOfConvType(D.ComboBoxDischarge, p.UnitFlow);
    TTestPage::IndexOfConvType(D.ComboBoxTrans, p.UnitTrans);
    TTestPage::IndexOfConvType(D.ComboBoxP, p.UnitPressure);

    // Without AnaAppearance the list stays empty, and selectTemplate then leaves the boxes the
    // entries they were made with.
    QStringList names;
    if (AnaAppearance) {
        AnaAppearance->GetSettingsNames();
        names = AnaAppearance->SettingName();
    }
    selectTemplate(D.ComboDimlessTemplate, names, p.DimlessTemplate);
    selectTemplate(D.ComboRecoveryTemplate, names, p.RecoveryTemplate);
    selectTemplate(D.ComboCBPTemplate, names, p.CBPTemplate);

    D.ColorBoxPWs->SetSelected(p.ColorPW);
    D.ColorBoxOWs->SetSelected(p.ColorOW);
    D.EdtScaling->setValue(p.Scaling);
    D.CBoxSameColor->setChecked(p.TypecurveColor);
    D.CBoxSymbolsBehind->setChecked(p.SymbolsBehind);
}

// Writes straight into the live preferences, with no way back, so it may run only after the dialog
// was accepted. Nothing reaches the store here; ExecuteOptionsDialog saves afterwards. The scaling
// is left out on purpose, because the caller still has to compare it with the old value.
void TFormMain::ReadOptionsDialog(TDlgOptions &D)
{
    TPreferences &p = Preferences();
    p.DrawFrame = D.CBDrawFrame->isChecked();
    p.MarginLeft = marginStored(D.PMLeft->value());
    p.MarginTop = marginStored(D.PMTop->value());
    p.MarginRight = marginStored(D.PMRight->value());
    p.MarginBottom = marginStored(D.PMBottom->value());
    // The report view takes its margins from the preferences, so this has to follow the four
    // assignments above.
    if (ReportPage)
        ReportPage->View().MarginFromSettings();
    // checkedId is -1 when no button is checked; that must not be stored as a style.
    if (D.RGLogoButtons->checkedId() >= 0)
        p.LogoStyle = D.RGLogoButtons->checkedId();
    // Empty lines at the end are dropped, those in between stay: "A", "", "B", "" becomes "A", "",
    // "B". An empty field splits into one empty string, which the loop removes too, so the list
    // ends up empty.
    CompanyLines() = D.REdtCompany->toPlainText().split(QLatin1Char('\n'));
    while (!CompanyLines().isEmpty() && CompanyLines().last().isEmpty())
        CompanyLines().removeLast();
    CompanyFont() = D.CompanyFontChosen();
    p.DrawTitleblock = D.CBDrawTitleblock->isChecked();
    p.LogoFile = D.EdtLogoFile->text();
    p.PDFEnabled = D.CBoxPDFEnable->isChecked();
    CreatePDF->setVisible(p.PDFEnabled);
    // No selection means that the stored driver is not installed now. Its name is kept, so it is
    // selected again once the printer is back.
    if (D.ComboPDF->currentIndex() >= 0)
        p.PDFDriver = D.ComboPDF->currentData().toString();

    p.WorkDir = D.EdtWorkDir->text();
    p.FullScreen = D.CBFullScreen->isChecked();
    p.CreateBackup = D.CBCreateBackup->isChecked();
    p.AutoSave = D.CBAutosave->isChecked();
    p.AutoSaveTimer = D.EdtAutosaveTime->value();
    p.Notification = D.CBNotifications->isChecked();
    p.UnitLabels = D.CBAddUnitText->isChecked();
    p.PreferNeuman = D.ComboUnconfinedMethod->currentIndex() == 0;
    p.NeumanTable = D.CBNeumanTable->isChecked();
    p.CreateDimless = D.CBCreateDimensionless->isChecked();

    // The dialog took these three only as numbers.
    WaterDensity = StrToFloat(D.EdtDensWater->text().trimmed());
    GravityAcceleration = StrToFloat(D.EdtGravity->text().trimmed());
    TTestConfidence = StrToFloat(D.EdtTTest->text().trimmed()) / 100;
    p.ParamFactor = D.EditPFactor->value();
    p.MaxIterations = D.EditMxIter->value();
    p.ShowNoFitDialog = D.CBoxNotFitDlg->isChecked();
    // The field shows two digits; a tolerance with more (from the no-fit
    // dialog) stays as it is unless the user types another.
    p.FitTolerance = FitToleranceTaken(D.EdtTolerance->text(), p.FitTolerance);
    p.CJCondition = D.EditCJu->value();
    p.CJ2NearestPoint = D.RBLog->isChecked();

    // Passing the present unit as the fallback keeps it when a box has no usable selection.
    p.UnitMap = unitOf(D.ComboBoxLengthMap, p.UnitMap);
    p.UnitLength = unitOf(D.ComboBoxLength, p.UnitLength);
    p.UnitTime = unitOf(D.ComboBoxTime, p.UnitTime);
    p.UnitFlow = unitOf(D.ComboBoxDischarge, p.UnitFlow);
    p.UnitTrans = unitOf(D.ComboBoxTrans, p.UnitTrans);
    p.UnitPressure = unitOf(D.ComboBoxP, p.UnitPressure);
    p.DimlessTemplate = D.ComboDimlessTemplate->currentText();
    p.RecoveryTemplate = D.ComboRecoveryTemplate->currentText();
    p.CBPTemplate = D.ComboCBPTemplate->currentText();

    p.ColorPW = D.ColorBoxPWs->Selected();
    p.ColorOW = D.ColorBoxOWs->Selected();
    p.TypecurveColor = D.CBoxSameColor->isChecked();
    p.SymbolsBehind = D.CBoxSymbolsBehind->isChecked();
}

// Fills the dialog, runs it, and on OK reads, saves, applies and announces the preferences, in
// that order. Returns false on cancel, before anything was read. A failed save is reported but
// does not stop the rest, so the result is true then as well.
bool TFormMain::ExecuteOptionsDialog()
{
    TDlgOptions dialog(this);
    FillOptionsDialog(dialog);
    // RunOptionsDlg, when set, takes the place of the modal dialog and returns true for OK.
    if (RunOptionsDlg ? !RunOptionsDlg(dialog) : dialog.exec() != QDialog::Accepted)
        return false;
    ReadOptionsDialog(dialog);
    // This works only because ReadOptionsDialog has not touched the scaling: the preference still
    // holds the old value, so the message appears just when the user changed it.
    if (dialog.EdtScaling->value() != Preferences().Scaling) {
        ui().ShowMessage(tr("You must restart the program so changes take effect."), mtInformation);
        Preferences().Scaling = dialog.EdtScaling->value();
    }
    try {
        dialog.ReadPointerStyles();
        SavePreferences();
    } catch (const SettingsError &e) {
        // What is in memory applies to this run; the store keeps what it had.
        ui().ShowMessage(e.message(), mtError);
    }
    ApplyPreferences();
    // Sent after the save, so that a copy which reads the store on this message finds the new
    // values.
    m_bus->Broadcast(TInstanceBus::Message::SettingsChanged);
    return true;
}

// Brings the report view and the open project in line with the preferences. Margins and header
// need only the report page; the marker styles need a project with an active test and a style
// list.
void TFormMain::ApplyReportPreferences()
{
    if (ReportPage) {
        TReportView &view = ReportPage->View();
        view.MarginFromSettings();
        view.HeaderFromSettings();
    }
    // The project's marker styles as the options left them.
    if (Project && ActiveTest() && Project->PointerStyleList) {
        try {
            // When the styles cannot be filled from the settings key, the project's own styles are
            // written there instead, so that the key holds a set afterwards.
            if (!Project->PointerStyleList->FillFromRegistry(SettingsKey))
                Project->PointerStyleList->WriteToRegistry(SettingsKey);
        } catch (const SettingsError &) {
            // The styles in memory stay.
        }
        // The data and the shown page are refreshed even if the settings failed, because the
        // styles in memory still apply.
        ShowActiveTestData();
        PageControlMainChange();
    }
}

} // namespace brv
