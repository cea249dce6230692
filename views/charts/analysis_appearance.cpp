#include "views/charts/analysis_appearance.h"

#include "charts/cm_chart.h"
#include "model/analysis.h"
#include "model/well_capacity.h"
#include "platform/ini_file.h"
#include "solutions/slugtest_methods.h"

namespace brv {

namespace {

// One axis's keys under its prefix ("LeftAxis", "TopAxis").
void writeAxis(IniFile &ini, const QString &S, const QString &prefix, const QString &caption, const TCmAxis &axis)
{
    ini.WriteString(S, prefix + QStringLiteral("Caption"), caption);
    axis.CaptionFont().WriteToIniFile(&ini, S, prefix + QStringLiteral("Caption"));
    ini.WriteBool(S, prefix + QStringLiteral("Log"), axis.Log());
    ini.WriteBool(S, prefix + QStringLiteral("MinAuto"), axis.MinAuto());
    ini.WriteFloat(S, prefix + QStringLiteral("Min"), axis.Min());
    ini.WriteBool(S, prefix + QStringLiteral("MaxAuto"), axis.MaxAuto());
    ini.WriteFloat(S, prefix + QStringLiteral("Max"), axis.Max());
    ini.WriteBool(S, prefix + QStringLiteral("ShowLabels"), axis.ShowLabels());
    axis.Font().WriteToIniFile(&ini, S, prefix + QStringLiteral("Font"));
    ini.WriteString(S, prefix + QStringLiteral("LabelFormat"), axis.LabelFormat());
    ini.WriteInteger(S, prefix + QStringLiteral("Segments"), axis.SegmentCount());
    ini.WriteBool(S, prefix + QStringLiteral("MainGrid"), axis.MainGrid());
}

// The caption text goes to the analysis through setCaption; the scale and
// range only with withRange.
void readAxis(const IniFile &ini, const QString &S, const QString &prefix, const QString &caption,
              const std::function<void(const QString &)> &setCaption, TCmAxis &axis, bool withRange)
{
    setCaption(ini.ReadString(S, prefix + QStringLiteral("Caption"), caption));
    axis.CaptionFont().ReadFromIniFile(&ini, S, prefix + QStringLiteral("Caption"));
    if (withRange) {
        axis.SetLog(ini.ReadBool(S, prefix + QStringLiteral("Log"), axis.Log()));
        axis.SetMinAuto(ini.ReadBool(S, prefix + QStringLiteral("MinAuto"), axis.MinAuto()));
        axis.SetMin(ini.ReadFloat(S, prefix + QStringLiteral("Min"), axis.Min()));
        axis.SetMaxAuto(ini.ReadBool(S, prefix + QStringLiteral("MaxAuto"), axis.MaxAuto()));
        axis.SetMax(ini.ReadFloat(S, prefix + QStringLiteral("Max"), axis.Max()));
    }
    axis.SetShowLabels(ini.ReadBool(S, prefix + QStringLiteral("ShowLabels"), axis.ShowLabels()));
    axis.Font().ReadFromIniFile(&ini, S, prefix + QStringLiteral("Font"));
    axis.SetLabelFormat(ini.ReadString(S, prefix + QStringLiteral("LabelFormat"), axis.LabelFormat()));
    axis.SetSegmentCount(ini.ReadInteger(S, prefix + QStringLiteral("Segments"), axis.SegmentCount()));
    axis.SetMainGrid(ini.ReadBool(S, prefix + QStringLiteral("MainGrid"), axis.MainGrid()));
}

} // namespace

bool IsTypecurveAnalysis(const TAnalysis *A)
{
    if (!A || A->IsLegacy())
        return false;
    if (dynamic_cast<const TSpecCap *>(A)) // the well-loss analysis is one too
        return false;
    if (A->ForPumptest())
        return true;
    return dynamic_cast<const TCooperSlug *>(A->Method()) != nullptr;
}

TAnalysisAppearance::TAnalysisAppearance(const QString &AFilename) : fFilename(AFilename) {}

void TAnalysisAppearance::GetSettingsNames() { FSettingName = IniFile(fFilename).ReadSections(); }

bool TAnalysisAppearance::SaveSettings(const QString &SettingsName, const TAnalysis *A, TCmChart *C)
{
    if (!A || !C)
        return false;
    IniFile ini(fFilename);
    const QString &S = SettingsName;
    ini.EraseSection(S);
    ini.WriteBool(S, QStringLiteral("ViewData"), A->ViewData());
    ini.WriteBool(S, QStringLiteral("ViewTypecurve"), A->ViewTypecurve());
    ini.WriteBool(S, QStringLiteral("ViewDataDerivation"), A->ViewDataDerivation());
    ini.WriteBool(S, QStringLiteral("ViewTypecurveDerivation"), A->ViewTypecurveDerivation());
    ini.WriteInteger(S, QStringLiteral("ChartWidth"), C->ChartWidth());
    ini.WriteBool(S, QStringLiteral("ChartWidthAuto"), C->ChartWidthAuto());
    ini.WriteInteger(S, QStringLiteral("ChartHeight"), C->ChartHeight());
    ini.WriteBool(S, QStringLiteral("ChartHeightAuto"), C->ChartHeightAuto());
    ini.WriteInteger(S, QStringLiteral("ChartMarginLeft"), C->MarginLeft());
    ini.WriteInteger(S, QStringLiteral("ChartMarginTop"), C->MarginTop());
    ini.WriteInteger(S, QStringLiteral("ChartMarginRight"), C->MarginRight());
    ini.WriteInteger(S, QStringLiteral("ChartMarginBottom"), C->MarginBottom());
    ini.WriteInteger(S, QStringLiteral("ChartLegendPosition"), static_cast<int>(C->LegendPosition()));
    ini.WriteBool(S, QStringLiteral("ChartLegendVisible"), C->LegendVisible());
    C->LegendFont().WriteToIniFile(&ini, S, QStringLiteral("LegendFont"));
    ini.WriteInteger(S, QStringLiteral("MarkerSize"), A->MarkerSize());
    ini.WriteInteger(S, QStringLiteral("LineWidth"), A->LineWidth());
    writeAxis(ini, S, QStringLiteral("LeftAxis"), A->LeftAxisCaption(), *C->LeftAxis());
    ini.WriteBool(S, QStringLiteral("LeftAxisInvert"), C->LeftAxis()->Invert());
    writeAxis(ini, S, QStringLiteral("TopAxis"), A->TopAxisText(), *C->TopAxis());
    ini.UpdateFile();
    return true;
}

bool TAnalysisAppearance::ReadSettings(const QString &SettingsName, TAnalysis *A, TCmChart *C)
{
    if (!A || !C)
        return false;
    const IniFile ini(fFilename);
    const QString &S = SettingsName;
    if (!ini.SectionExists(S))
        return false;
    const bool typecurves = IsTypecurveAnalysis(A);
    A->SetViewData(ini.ReadBool(S, QStringLiteral("ViewData"), A->ViewData()));
    if (typecurves) {
        A->SetViewTypecurve(ini.ReadBool(S, QStringLiteral("ViewTypecurve"), A->ViewTypecurve()));
        A->SetViewDataDerivation(ini.ReadBool(S, QStringLiteral("ViewDataDerivation"), A->ViewDataDerivation()));
        A->SetViewTypecurveDerivation(
            ini.ReadBool(S, QStringLiteral("ViewTypecurveDerivation"), A->ViewTypecurveDerivation()));
    }
    C->SetChartWidth(ini.ReadInteger(S, QStringLiteral("ChartWidth"), C->ChartWidth()));
    C->SetChartWidthAuto(ini.ReadBool(S, QStringLiteral("ChartWidthAuto"), C->ChartWidthAuto()));
    C->SetChartHeight(ini.ReadInteger(S, QStringLiteral("ChartHeight"), C->ChartHeight()));
    C->SetChartHeightAuto(ini.ReadBool(S, QStringLiteral("ChartHeightAuto"), C->ChartHeightAuto()));
    C->SetMarginLeft(ini.ReadInteger(S, QStringLiteral("ChartMarginLeft"), C->MarginLeft()));
    C->SetMarginTop(ini.ReadInteger(S, QStringLiteral("ChartMarginTop"), C->MarginTop()));
    C->SetMarginRight(ini.ReadInteger(S, QStringLiteral("ChartMarginRight"), C->MarginRight()));
    C->SetMarginBottom(ini.ReadInteger(S, QStringLiteral("ChartMarginBottom"), C->MarginBottom()));
    const int anchor = ini.ReadInteger(S, QStringLiteral("ChartLegendPosition"), static_cast<int>(C->LegendPosition()));
    if (anchor >= akLeft && anchor <= akBottom)
        C->SetLegendPosition(static_cast<TAnchorKind>(anchor));
    C->SetLegendVisible(ini.ReadBool(S, QStringLiteral("ChartLegendVisible"), C->LegendVisible()));
    C->LegendFont().ReadFromIniFile(&ini, S, QStringLiteral("LegendFont"));
    A->SetMarkerSize(ini.ReadInteger(S, QStringLiteral("MarkerSize"), A->MarkerSize()));
    A->SetLineWidth(ini.ReadInteger(S, QStringLiteral("LineWidth"), A->LineWidth()));
    readAxis(
        ini, S, QStringLiteral("LeftAxis"), A->LeftAxisCaption(), [A](const QString &t) { A->SetLeftAxisText(t); },
        *C->LeftAxis(), typecurves);
    C->LeftAxis()->SetInvert(ini.ReadBool(S, QStringLiteral("LeftAxisInvert"), C->LeftAxis()->Invert()));
    readAxis(
        ini, S, QStringLiteral("TopAxis"), A->TopAxisText(), [A](const QString &t) { A->SetTopAxisText(t); },
        *C->TopAxis(), typecurves);
    return true;
}

bool TAnalysisAppearance::DeleteSetting(const QString &SettingsName)
{
    IniFile ini(fFilename);
    ini.EraseSection(SettingsName);
    ini.UpdateFile();
    return !ini.SectionExists(SettingsName);
}

void TAnalysisAppearance::PopulateMenu(const std::function<void(const QString &)> &AddMenuItem)
{
    GetSettingsNames();
    if (AddMenuItem)
        for (const QString &name : FSettingName)
            AddMenuItem(name);
}

} // namespace brv
