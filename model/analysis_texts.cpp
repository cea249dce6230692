// What applies to an analysis (the flags the main window and the charts ask)
// and the texts it supplies: method name and description, axis captions,
// unit texts and the name of its fitted line.
#include "model/analysis.h"

#include "model/field_test.h"
#include "model/pumptest.h"
#include "foundation/settings/settings.h"
#include "platform/format.h"
#include "solutions/pumptest_methods.h"
#include "solutions/slugtest_methods.h"

#include <QCoreApplication>

namespace brv {

namespace {

// The context string must stay equal to the one in the translation catalogues; without a match Qt
// returns the source text itself.
QString AnalysisText(const char *source) { return QCoreApplication::translate("brv::TAnalysis", source); }

// What a time-drawdown plot measures: the drawdown of a pumping test, the
// change in water level of a slug test.
QString measuredChangeCaption(bool pumptest)
{
    return pumptest ? AnalysisText("Drawdown") : AnalysisText("Change in water level");
}

// A null method gives false, so an analysis without a method counts as none of the kinds asked
// for. Classes derived from T count as T.
template <typename T> bool methodIs(const TMethod *m) { return dynamic_cast<const T *>(m) != nullptr; }

QString bracketed(const QString &unit) { return QStringLiteral(" [") + unit + QLatin1Char(']'); }

} // namespace

bool TAnalysis::IsStraightLineSlugMethod() const
{
    return methodIs<THvorslev>(FMethod) || methodIs<TBouwerRice>(FMethod);
}

// Recovery needs a pumping test with exactly one discharge entry, in an infinite aquifer with a
// fully penetrating well. The cast yields null for other tests, and the order of the conditions
// keeps the discharge list from being read in that case.
bool TAnalysis::CanRecovery() const
{
    const auto *pumptest = dynamic_cast<const TPumptest *>(fTest);
    return pumptest && ForPumptest() && !IsLegacy() && pumptest->DischargeList &&
           pumptest->DischargeList->Count() == 1 && FMethAssumption->AquiferExtent() == aeInfinite &&
           FMethAssumption->WellPenetrating() == wpFully;
}

bool TAnalysis::HasTypecurves() const
{
    return !FTimeDrawdown && !IsStraightLineSlugMethod() && !methodIs<THighK>(FMethod) && !IsLegacy();
}

bool TAnalysis::HasAssumptions() const
{
    return ForPumptest() && !FTimeDrawdown && !IsStraightLineSlugMethod() && !IsLegacy();
}

// Straight-line slug methods and THighK lose the derivative only while they calculate: Hvorslev
// gives false, but the same analysis shown as a time-drawdown plot gives true. Legacy analyses
// have none in either mode.
bool TAnalysis::HasDerivation() const
{
    return !IsLegacy() && !((IsStraightLineSlugMethod() || methodIs<THighK>(FMethod)) && !FTimeDrawdown);
}

bool TAnalysis::HasDiagnosticGraph() const { return ForPumptest(); }

bool TAnalysis::HasDefaultLeftAxisCaption() const { return IsStraightLineSlugMethod() || FTimeDrawdown || IsLegacy(); }

bool TAnalysis::HasDefaultTypecurves() const
{
    return methodIs<TNeuman>(FMethod) || methodIs<THantush>(FMethod) || methodIs<TCooperSlug>(FMethod);
}

bool TAnalysis::GetHasFitLine() const { return IsLegacy() || IsStraightLineSlugMethod(); }

QString TAnalysis::GetAnalysisMethodName() const
{
    // This comes before the switch, so even an analysis with a legacy ID reports "unspecified"
    // while it has no method object.
    if (!FMethod)
        return QStringLiteral("unspecified");
    QString name;
    // The legacy IDs have fixed names that override the method's own. The AGARWAL prefix is added
    // only in the default branch, so it cannot appear in front of "Theis Recovery".
    switch (FLegayMethodID) {
    case lmCooperJacobTime: name = AnalysisText("Cooper && Jacob I"); break;
    case lmCooperJacobDistance: name = AnalysisText("Cooper && Jacob II"); break;
    case lmCooperJacobComposite: name = AnalysisText("Cooper && Jacob III"); break;
    case lmTheisRecovery: name = AnalysisText("Theis Recovery"); break;
    default:
        name = FMethod->Name();
        if (FRecoveryOnly)
            name = Format(QStringLiteral("AGARWAL + %s"), {name});
    }
    // The doubled ampersand is Qt's escape for a literal one in captions; plain text needs it
    // single, so "Cooper && Jacob I" becomes "Cooper & Jacob I".
    return name.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

QString TAnalysis::MethodDescription() const
{
    // The plot mode is tested before the kind of test, because a plot without calculations rests
    // on no method's assumptions.
    if (FTimeDrawdown)
        return AnalysisText("<FONT face=\"Tahoma\">This is a <B>Time-Drawdown-Plot</B> without calculations.<BR>"
                            "Use the Analysis panel or <A href=\"method\">click here</A> to select a new "
                            "method.</FONT>");
    if (ForPumptest())
        return Format(AnalysisText("<FONT face=\"Tahoma\">Analysis is based on assumptions from <B>%s</B>.<BR>"
                                   "Use the Analysis panel to modify the assumptions, or <A "
                                   "href=\"method\">click here</A> to select a new method.</FONT>"),
                      {AnalysisMethodName()});
    return Format(AnalysisText("<FONT face=\"Tahoma\">Analysis is based on assumptions from <B>%s</B>.</FONT>"),
                  {AnalysisMethodName()});
}

QString TAnalysis::AnalysisLineText() const
{
    // A straight-line slug method shown as a time-drawdown plot falls through to "Type Curve"; a
    // legacy analysis has a fitted line in either mode.
    if ((IsStraightLineSlugMethod() && !FTimeDrawdown) || IsLegacy())
        return AnalysisText("Fitted straight line");
    return AnalysisText("Type Curve");
}

QString TAnalysis::ChartXAxisName() const { return AnalysisText("Time axis"); }

QString TAnalysis::DefaultLeftAxisCaption() const
{
    // Past this guard and the time-drawdown case, only legacy and straight-line slug analyses
    // remain, which is why the last return can assume the ratio h/h0.
    if (!HasDefaultLeftAxisCaption())
        return QString();
    if (FTimeDrawdown)
        return measuredChangeCaption(ForPumptest());
    if (ForPumptest())
        return FLegayMethodID == lmTheisRecovery ? AnalysisText("residual drawdown") : AnalysisText("Drawdown");
    return QStringLiteral("h/h0");
}

// The text in FLeftAxisText counts only while the default flag is off. The default depends on the
// kind of test alone, not on the method.
QString TAnalysis::LeftAxisCaption() const
{
    if (!FDefaultLeftAxisCaption)
        return FLeftAxisText;
    return measuredChangeCaption(ForPumptest());
}

QString TAnalysis::DefaultTopAxisCaption() const
{
    // Each legacy method plots against its own quantity; the time caption serves the remaining
    // legacy method and all analyses without a legacy ID.
    switch (FLegayMethodID) {
    case lmCooperJacobDistance: return AnalysisText("Distance");
    case lmCooperJacobComposite: return AnalysisText("t/r²");
    case lmTheisRecovery: return AnalysisText("t/t'");
    default: return AnalysisText("Time");
    }
}

QString TAnalysis::LeftAxisUnitText() const
{
    // Straight-line slug methods plot the ratio h/h0, which has no unit, and neither do
    // dimensionless plots.
    if (!Preferences().UnitLabels || !fTest || IsStraightLineSlugMethod() || FDimless)
        return QString();
    return bracketed(fTest->StrLength());
}

QString TAnalysis::QAxisUnitText() const
{
    if (!Preferences().UnitLabels || !fTest)
        return QString();
    return bracketed(fTest->StrDischarge());
}

QString TAnalysis::TopAxisUnitText() const
{
    // Theis recovery plots t/t', a ratio of two times in which the unit cancels.
    if (!Preferences().UnitLabels || !fTest || FDimless || FLegayMethodID == lmTheisRecovery)
        return QString();
    switch (FLegayMethodID) {
    case lmCooperJacobDistance: return bracketed(fTest->StrLengthMap());
    case lmCooperJacobComposite:
        // With time in s and map lengths in m this gives " [s/m²]"; the leading space lets the
        // text be appended directly to a caption.
        return bracketed(fTest->StrTime() + QLatin1Char('/') + fTest->StrLengthMap() + QStringLiteral("²"));
    default: return bracketed(fTest->StrTime());
    }
}

} // namespace brv
