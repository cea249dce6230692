// The modal editors of an analysis and the handlers bound to their
// controls: time range, exclude rules, comment, derivative settings, fit
// limits, skin settings, and the analysis-parameter window.
#include "model/analysis.h"

#include "model/field_test.h"
#include "model/model_dialogs.h"
#include "foundation/settings/settings.h"
#include "model/slugtest.h"
#include "platform/format.h"
#include "platform/ui_service.h"
#include "solutions/fit_settings_runner.h"
#include "solutions/pumptest_methods.h"
#include "solutions/slugtest_methods.h"

#include <QCoreApplication>

#include <cmath>

namespace brv {

namespace {

// Looks the literal up in the translation context "brv::TAnalysis". Qt returns the source text
// itself when it finds no translation, so the literals passed here double as the fallback wording.
QString AnalysisText(const char *source) { return QCoreApplication::translate("brv::TAnalysis", source); }

// The number in Text, or Old when it is none.
double numberOr(const QString &Text, double Old)
{
    double value = 0;
    return TryStrToFloat(Text, value) ? value : Old;
}

// Calling an empty std::function throws std::bad_function_call, so an event nobody has set is
// skipped here.
void fire(const TAnalysis::TNotifyEvent &event, TObject *Sender)
{
    if (event)
        event(Sender);
}

} // namespace

// ---------------------------------------------------------------- time range

bool TAnalysis::DlgTimeRangeExecute(const QString &UnitTimeStr, TNotifyEvent RedrawEvent)
{
    // Stored before the dialog opens because TimeRangeApplyClick fires this member, and the Apply
    // button can reach it while the dialog is still running.
    FRedrawGraph = std::move(RedrawEvent);
    TTimeRangeDialogState dialog;
    dialog.GroupCaption = Format(AnalysisText("Time Limit - Data to Include [%s]"), {UnitTimeStr});
    dialog.OkCaption = AnalysisText("OK");
    // The cast relies on the enumerators trAll, trBefore, trAfter, trBetween standing in the order
    // of the radio buttons 0 to 3.
    dialog.RangeIndex = static_cast<int>(FTimeRange);
    switch (FTimeRange) {
    // A one-sided range keeps its only limit in fTimeStart, even for "before". With trBefore and a
    // limit of 100, fTimeStart is 100 and fTimeEnd plays no part.
    case trBefore: dialog.Edit1 = FloatToStr(fTimeStart); break;
    case trAfter: dialog.Edit2 = FloatToStr(fTimeStart); break;
    case trBetween:
        dialog.Edit3 = FloatToStr(fTimeStart);
        dialog.Edit4 = FloatToStr(fTimeEnd);
        break;
    case trAll: break;
    }
    const TTimeRangeDialogRunner &runner = modelDialogs().timeRangeDialog;
    // The callback refers to the local dialog state, so the runner may call it only while it runs.
    // Cancelling returns false but does not take back what an earlier Apply has already stored.
    if (!runner || !runner(dialog, [this, &dialog] { TimeRangeApplyClick(dialog, this); }))
        return false;
    // OK applies the entries here, so the runner need not call apply() before it closes.
    TimeRangeApplyClick(dialog, this);
    return true;
}

bool TAnalysis::TimeRangeApplyClick(const TTimeRangeDialogState &Dialog, TObject *Sender)
{
    // Index 3 has no case of its own: it and any unexpected index keep this starting value.
    AnalysisObj::TTimeRange range = trBetween;
    switch (Dialog.RangeIndex) {
    case 0: range = trAll; break;
    case 1: range = trBefore; break;
    case 2: range = trAfter; break;
    default: break;
    }
    // Every limit is read before anything changes, so a bad entry leaves the
    // range, the limits and the data as they were.
    double start = fTimeStart, end = fTimeEnd;
    try {
        // Only the edits of the chosen range are parsed, so text left in the others cannot cause
        // an error. For a one-sided range the stored end limit survives unchanged.
        if (range == trBefore)
            start = StrToFloat(Dialog.Edit1);
        else if (range == trAfter)
            start = StrToFloat(Dialog.Edit2);
        else if (range == trBetween) {
            start = StrToFloat(Dialog.Edit3);
            end = StrToFloat(Dialog.Edit4);
        }
    } catch (const EConvertError &e) {
        ui().ShowMessage(e.text(), mtError);
        return false;
    }
    FTimeRange = range;
    fTimeStart = start;
    fTimeEnd = end;
    // The call takes no arguments, so the new range and limits must already be in the members. The
    // redraw event comes last so that its handler finds the update done.
    UpdateDataForTimeLimits();
    fire(FRedrawGraph, Sender);
    return true;
}

// ---------------------------------------------------------------- exclude rules

bool TAnalysis::EditRules(TNotifyEvent TheRedrawEvent)
{
    FOnExcludeRange = std::move(TheRedrawEvent);
    if (!FActiveList)
        return false;
    // The list gets this wrapper instead of the caller's event, which makes every redraw pass
    // through ExcludeRulesChanged first. Without a test the dialog simply shows no time unit.
    return FActiveList->EditRules(fTest ? fTest->StrTime() : QString(),
                                  [this](TObject *Sender) { ExcludeRulesChanged(Sender); });
}

void TAnalysis::ExcludeRulesChanged(TObject *Sender)
{
    // The matrix has to be refreshed before the event fires, otherwise the redraw would still use
    // the old include flags.
    RefreshMtx(FActiveList);
    fire(FOnExcludeRange, Sender);
}

// ---------------------------------------------------------------- comment

bool TAnalysis::EditComment()
{
    // The dialog works on copies of the text and font; the analysis changes only after OK.
    TCommentDialogState dialog;
    dialog.OkCaption = AnalysisText("OK");
    dialog.Text = FComment;
    dialog.Font.Assign(*CommentFont);
    const TCommentDialogRunner &runner = modelDialogs().commentDialog;
    if (!runner || !runner(dialog))
        return false;
    FComment = dialog.Text;
    CommentFont->Assign(dialog.Font);
    return true;
}

// ---------------------------------------------------------------- derivative

bool TAnalysis::EditDerivative()
{
    TDerivativeDialogState dialog;
    dialog.OkCaption = AnalysisText("OK");
    dialog.AllSame = FSameDeriv;
    for (int i = 0; i < Count(); ++i) {
        const TAnalysisDatalist *list = Items(i);
        const TWell *well = list->Datalist() ? list->Datalist()->Well() : nullptr;
        // A list without a well still adds an empty name, because names, settings and data lists
        // are matched by index.
        dialog.WellNames.append(well ? well->Name() : QString());
        // Each list's setting is copied so that edits stay in the dialog until Apply. Settings
        // owns the copies and frees them with the dialog state.
        auto *copy = new TDerivSetting;
        copy->Assign(list->DerivSetting());
        dialog.Settings.Add(copy);
    }
    // Fills the method and spacing fields for the initial mode. It must follow the loop, since the
    // per-well mode selects and shows the first copied setting.
    DerivModeClick(dialog);
    TDerivativeDialogHandlers handlers;
    handlers.WellsClick = [this, &dialog] { DerivWellsClick(dialog); };
    handlers.MethodChange = [this, &dialog] { DerivMethodChange(dialog); };
    handlers.LSpacingChange = [this, &dialog] { DerivLSpacingChange(dialog); };
    handlers.ModeClick = [this, &dialog] { DerivModeClick(dialog); };
    handlers.Apply = [this, &dialog] { DerivApplyClick(dialog, this); };
    const TDerivativeDialogRunner &runner = modelDialogs().derivativeDialog;
    // Nothing is applied after OK here, unlike the time range: the runner has to call the Apply
    // handler itself before it closes.
    return runner && runner(dialog, handlers);
}

void TAnalysis::DerivWellsClick(TDerivativeDialogState &Dialog)
{
    if (Dialog.SelectedWell < 0 || Dialog.SelectedWell >= Dialog.Settings.Count())
        return;
    const TDerivSetting *setting = Dialog.Settings[Dialog.SelectedWell];
    Dialog.MethodIndex = static_cast<int>(setting->Method());
    Dialog.LSpacingText = FloatToStr(setting->LSpacing());
    Dialog.LSpacingEnabled = setting->Method() != dmStandard;
}

void TAnalysis::DerivMethodChange(TDerivativeDialogState &Dialog)
{
    Dialog.LSpacingEnabled = Dialog.MethodIndex > 0;
    // In per-well mode the choice goes into the selected copy at once, because selecting another
    // well overwrites MethodIndex. In shared mode it waits in the dialog state until Apply.
    if (!Dialog.AllSame && Dialog.SelectedWell >= 0 && Dialog.SelectedWell < Dialog.Settings.Count())
        Dialog.Settings[Dialog.SelectedWell]->SetMethod(static_cast<TDerivMethod>(Dialog.MethodIndex));
}

void TAnalysis::DerivLSpacingChange(TDerivativeDialogState &Dialog)
{
    if (Dialog.AllSame || Dialog.SelectedWell < 0 || Dialog.SelectedWell >= Dialog.Settings.Count())
        return;
    TDerivSetting *setting = Dialog.Settings[Dialog.SelectedWell];
    // Runs on every change of the edit, so the text may be half typed. An entry such as "abc"
    // leaves the last valid spacing in the copy and the text as typed.
    setting->SetLSpacing(numberOr(Dialog.LSpacingText, setting->LSpacing()));
}

void TAnalysis::DerivModeClick(TDerivativeDialogState &Dialog)
{
    Dialog.WellsEnabled = !Dialog.AllSame;
    if (Dialog.WellsEnabled) {
        if (Dialog.SelectedWell < 0 && Dialog.Settings.Count() > 0)
            Dialog.SelectedWell = 0;
        DerivWellsClick(Dialog);
    } else {
        // Going back to the shared mode reloads the stored setting, so shared entries that were
        // not applied are lost, while the per-well copies keep their edits.
        Dialog.MethodIndex = static_cast<int>(FDerivSetting->Method());
        Dialog.LSpacingText = FloatToStr(FDerivSetting->LSpacing());
        Dialog.LSpacingEnabled = Dialog.MethodIndex > 0;
    }
}

void TAnalysis::DerivApplyClick(TDerivativeDialogState &Dialog, TObject *Sender)
{
    if (Dialog.AllSame) {
        FSameDeriv = true;
        // The index is checked before the cast; -1, a combo box without a selection, keeps the
        // present method.
        if (Dialog.MethodIndex >= 0 && Dialog.MethodIndex <= static_cast<int>(dmRegressive))
            FDerivSetting->SetMethod(static_cast<TDerivMethod>(Dialog.MethodIndex));
        FDerivSetting->SetLSpacing(numberOr(Dialog.LSpacingText, FDerivSetting->LSpacing()));
    } else {
        // Only the chosen mode is written: the shared setting stays as it was here, and the lists'
        // own settings stay in the other branch, ready for a later switch.
        FSameDeriv = false;
        for (int i = 0; i < Count() && i < Dialog.Settings.Count(); ++i)
            Items(i)->DerivSetting()->Assign(Dialog.Settings[i]);
    }
    // Every list is refreshed in both modes, since a change of FSameDeriv alone can switch which
    // setting a list's derivative uses.
    for (int i = 0; i < Count(); ++i)
        RefreshMtx(Items(i));
    fire(FOnRedrawChart, Sender);
}

// ---------------------------------------------------------------- fit limits

bool TAnalysis::EditFitSettings()
{
    if (!FActiveList || !FMethod)
        return false;
    TFitSettingsDialogState dialog;
    const TObjectListOf<TMethodParam> &params = *FActiveList->MethodParams();
    for (int i = 0; i < params.Count(); ++i) {
        if (!params[i]->Visible())
            continue;
        // The prototype is looked up by parameter index, not row number, because hidden parameters
        // get no row. With parameter 1 of three hidden, rows 0 and 1 stand for parameters 0 and 2.
        const TMethodParam *prototype = i < FMethod->Count() ? FMethod->Param(i) : nullptr;
        TFitSettingsDialogState::Row row;
        row.Param = params[i];
        row.Master = std::make_unique<TMethodParam>();
        // Master is a copy, so the unit conversion below leaves the method's prototype untouched.
        // A parameter beyond the method's own count serves as its own master.
        row.Master->Assign(prototype ? prototype : params[i]);
        ConvertMethodParamToTestUnit(row.Master.get());
        dialog.Rows.push_back(std::move(row));
    }
    dialog.MaxIterations = Preferences().MaxIterations;
    dialog.FitTolerance = Preferences().FitTolerance;
    if (!RunFitSettingsDialog(dialog))
        return false;
    // These two values belong to the preferences and not to this analysis, so they apply beyond
    // it.
    Preferences().MaxIterations = dialog.MaxIterations;
    Preferences().FitTolerance = dialog.FitTolerance;
    return true;
}

// ---------------------------------------------------------------- skin settings

bool TAnalysis::ShowMoreParams()
{
    // The cast also yields null when no method is set, so that case ends with the same message.
    if (!dynamic_cast<const TPapadopulos *>(FMethod)) {
        ui().ShowMessage(AnalysisText("For this method no advanced settings available"), mtInformation);
        return false;
    }
    TSkinDialogState dialog;
    dialog.PapaCDText = QStringLiteral("CD(PC): ") + FormatFloat(QStringLiteral("0.00E-0"), GetPapaCD());
    dialog.Choice = static_cast<int>(FPapaCalculate);
    dialog.CDText = FloatToStr(FPapaCDA);
    dialog.SFText = FloatToStr(FPapaSF);
    dialog.ShowInReport = FPapaShowInReport;
    dialog.GetSigmaValue = [this](double cd) { return GetAgarwalSigma(cd); };
    dialog.GetCDValue = [this](double sigma) { return GetAgarwalCD(sigma); };
    const TSkinDialogRunner &runner = modelDialogs().skinDialog;
    if (!runner || !runner(dialog))
        return false;
    // Maps the radio buttons back; any index other than 0 or 1 counts as pcCalcWellbore.
    FPapaCalculate = dialog.Choice == 0 ? pcWellboreOnly : dialog.Choice == 1 ? pcCalcSkin : pcCalcWellbore;
    FPapaCDA = numberOr(dialog.CDText, FPapaCDA);
    FPapaSF = numberOr(dialog.SFText, FPapaSF);
    FPapaShowInReport = dialog.ShowInReport;
    return true;
}

// Computes rc² / (2 rw² SD) from the well and second parameter of the first data list, whichever
// list is active. With rc = rw = 0.1 and SD = 0.001 this gives 0.01 / 0.00002 = 500. NaN means
// that an input is missing or a divisor is zero.
double TAnalysis::GetPapaCD() const
{
    if (!dynamic_cast<const TPapadopulos *>(FMethod) || Count() == 0)
        return NAN;
    const TAnalysisDatalist *list = Items(0);
    const TWell *well = list->Datalist() ? list->Datalist()->Well() : nullptr;
    const TObjectListOf<TMethodParam> &params = *list->MethodParams();
    if (!well || params.Count() < 2)
        return NAN;
    const double rc = well->CasingRadius(), rw = well->ScreenRadius(), SD = params[1]->Value();
    if (rw == 0 || SD == 0)
        return NAN;
    return rc * rc / (2 * rw * rw * SD);
}

double TAnalysis::GetAgarwalSigma(double CDAgarwal) const { return std::log(GetPapaCD() / CDAgarwal) / 2; }

double TAnalysis::GetAgarwalCD(double SigmaAgarwal) const { return GetPapaCD() / std::exp(2 * SigmaAgarwal); }

double TAnalysis::GetHighKValue() const
{
    if (!dynamic_cast<const THighK *>(FMethod) || ForPumptest() || !fTest || Count() == 0)
        return NAN;
    const TDatalist *waterlevel = fTest->SingleWaterlevel();
    const TWell *well = waterlevel ? waterlevel->Well() : nullptr;
    const TObjectListOf<TMethodParam> &params = *Items(0)->MethodParams();
    if (!well || params.Count() < 2)
        return NAN;
    const double rc = well->CasingRadius(), rw = well->ScreenRadius(), L = well->ScreenLength();
    // The shape factor: of a screen in a confined aquifer, ln(x + sqrt(1 + x²))
    // with x = L / 2rw, otherwise the slug test's Bouwer-Rice ln(Re/rw).
    const auto *slugtest = dynamic_cast<const TSlugtest *>(fTest);
    // With L = 2 and rw = 0.1, x is 10 and F about 3.0. An unconfined case without a slug test
    // gives NaN, which carries through to the result.
    const double F = FMethAssumption->AquiferType() == atConfined ? std::asinh(L / (2 * rw))
                     : slugtest                                   ? slugtest->GetBouwerRiceValue()
                                                                  : NAN;
    // Continuing with rc = 0.1 and both parameters equal, K is 0.01 * 3.0 / 4, about 0.0075. It is
    // taken as m/s and then converted to the conductivity unit that goes with the test's
    // transmissivity unit.
    const double K = rc * rc * params[0]->Value() * F / (2 * L * params[1]->Value());
    return Convert(K, units::m_s, ConductivityUnitOfTransmissivity(fTest->Unit_Tra()));
}

QString TAnalysis::GetHighK() const
{
    // The text is empty only when the method or test does not fit; if a well or parameter is
    // missing, the label still appears, followed by the formatted NaN.
    if (!dynamic_cast<const THighK *>(FMethod) || ForPumptest() || !fTest)
        return QString();
    return Format(QStringLiteral("K [%s] = "), {UnitDescription(ConductivityUnitOfTransmissivity(fTest->Unit_Tra()))}) +
           FormatFloat(QStringLiteral("0.00E-0"), GetHighKValue());
}

// ---------------------------------------------------------------- parameter window

void TAnalysis::ShowParams()
{
    // The hooks are empty until a user interface installs them; without one, this and the two
    // functions below do nothing.
    if (const auto &show = modelDialogs().paramsWindow.Show)
        show(this);
}

void TAnalysis::HideParams()
{
    if (const auto &hide = modelDialogs().paramsWindow.Hide)
        hide();
}

void TAnalysis::UpdateParamsFormUnits()
{
    if (const auto &update = modelDialogs().paramsWindow.UpdateUnits)
        update(this);
}

} // namespace brv
