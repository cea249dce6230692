#pragma once
// Named templates of the analysis chart's look, kept in the INI file
// "AnalysisAppearance.ini" (one section per template): chart size, margins
// and legend, the left and top axes, marker size and line width, and which
// curves are shown. Numbers are written with "." whatever the user's
// locale, and "." or "," is read, so a template file moves between
// machines.
#include <QString>
#include <QStringList>

#include <functional>

namespace brv {

class TAnalysis;
class TCmChart;

class TAnalysisAppearance {
public:
    explicit TAnalysisAppearance(const QString &AFilename);
    virtual ~TAnalysisAppearance() = default;

    const QString &Filename() const { return fFilename; }
    /// The template names last read.
    const QStringList &SettingName() const { return FSettingName; }

    /// Reads the template names, in file order.
    virtual void GetSettingsNames();
    /// Writes the look of A and C as the template SettingsName, replacing
    /// the whole section; false without A or C. A write error of the file
    /// throws IniError.
    virtual bool SaveSettings(const QString &SettingsName, const TAnalysis *A, TCmChart *C);
    /// Applies the template; false, changing nothing, without A or C or
    /// when the template does not exist. A missing key keeps the current
    /// value. Scales, ranges and the type-curve switches reach type-curve
    /// analyses only.
    virtual bool ReadSettings(const QString &SettingsName, TAnalysis *A, TCmChart *C);
    /// True when the template no longer exists afterwards.
    virtual bool DeleteSetting(const QString &SettingsName);
    /// Reads the names and hands each to AddMenuItem, in file order.
    virtual void PopulateMenu(const std::function<void(const QString &)> &AddMenuItem);

private:
    QString fFilename;
    QStringList FSettingName;
};

/// Whether templates set the axis scales, ranges and type-curve switches
/// of A: pumping-test analyses, except the straight-line and
/// specific-capacity kinds, and Cooper-Bredehoeft-Papadopulos slug-test
/// analyses.
bool IsTypecurveAnalysis(const TAnalysis *A);

} // namespace brv
