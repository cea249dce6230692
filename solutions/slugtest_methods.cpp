#include "solutions/slugtest_methods.h"

#include "solutions/laplace_solutions.h"

#include <cmath>
#include <exception>

namespace brv {

TCooperSlug::TCooperSlug(const QString &AName) : TMethod(AName)
{
    FUsesWeeksCorrection = false;
    AddDimLessParam(QStringLiteral("CD"), 100,
                    QT_TRANSLATE_NOOP("brv::TMethod", "Typical range 10-100000. Well bore storage coefficient"));
    DefaultTypecurveParams = {1, 5, 50, 1e5, 1e12, 1e40};
}

double CooperSlugHead(double H0, double T, double S, double rw, double rc, double t)
{
    const double h = H0 * StehfestCooperSlug(T * t / (rw * rw * S), rc * rc / (2 * S * rw * rw));
    // An overflow or a division by zero inside the inversion is a failed
    // computation as well.
    return std::isfinite(h) ? h : 0.0;
}

double TCooperSlug::Drawdown(double ATime, double AThickness, const TMtx &WellData, const TRateStepList *,
                             const TMethodParamList &Params, const TMethAssumption &, const TMethodContext &) const
{
    try {
        return CooperSlugHead(AThickness, TransmissivitySI(Params), ParamValue(Params, 1),
                              WellData(0, wm::WellRadius), WellData(0, wm::CasingRadius), ATime);
    } catch (const std::exception &) {
        return 0;
    }
}

double TCooperSlug::DimLessDrawdown(const std::vector<double> &Values, double tD, const TMethodContext &) const
{
    return Values.empty() ? 0.0 : StehfestCooperSlug(tD, Values[0]);
}

double TCooperSlug::DimLessDrawdownCheck(const std::vector<double> &Values, double tD, const TMethodContext &) const
{
    return Values.empty() ? NAN : StehfestCooperSlug(tD, Values[0], StehfestCheckTerms);
}

void TCooperSlug::TranslateDimlessParams() { ReloadDimLessDescriptions(); }

double HighKResponse(double tD, double CD)
{
    const double h = CD / 2;
    const double w = std::sqrt(std::fabs(1 - h * h));
    if (CD >= 2) {
        if (CD > 2) {
            const double a = -h + w, c = -h - w;
            return (c * std::exp(a * tD) - a * std::exp(c * tD)) / (c - a);
        }
        return std::exp(-tD) * (1 + tD);
    }
    return std::exp(-h * tD) * (std::cos(w * tD) + h / w * std::sin(w * tD));
}

double THighK::Drawdown(double ATime, double AThickness, const TMtx &, const TRateStepList *, const TMethodParamList &Params,
                        const TMethAssumption &, const TMethodContext &) const
{
    return AThickness * HighKResponse(ParamValue(Params, 0) * ATime, ParamValue(Params, 1));
}

double THighK::DimLessDrawdown(const std::vector<double> &Values, double tD, const TMethodContext &) const
{
    return Values.empty() ? 0.0 : HighKResponse(tD, Values[0]);
}

} // namespace brv
