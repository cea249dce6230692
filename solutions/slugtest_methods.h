#pragma once
// The slug-test solutions. For these the well matrix has one row (the test
// well: column 4 its radius, column 5 its casing radius) and the thickness
// position carries the initial displacement H0; the result is the head
// displacement in metres. Hvorslev and Bouwer-Rice are straight-line
// evaluations fitted elsewhere, so their curves are 0.
#include "solutions/method.h"

namespace brv {

/// Cooper-Bredehoeft-Papadopulos.
class TCooperSlug : public TMethod {
public:
    explicit TCooperSlug(const QString &AName);
    double Drawdown(double ATime, double AThickness, const TMtx &WellData, const TRateStepList *Discharge,
                    const TMethodParamList &Params, const TMethAssumption &TheAssumptions,
                    const TMethodContext &Context) const override;
    using TMethod::DimLessDrawdown;
    double DimLessDrawdown(const std::vector<double> &Values, double tD, const TMethodContext &Context) const override;
    double DimLessDrawdownCheck(const std::vector<double> &Values, double tD,
                                const TMethodContext &Context) const override;
    void UpdateMethParams(TMethodParamList &, const TMethAssumption &) const override {}
    void TranslateDimlessParams() override;
};

/// Base of the two straight-line methods, whose curves are 0. Each of
/// them is a distinct class so that callers can tell them apart.
class TStraightLineSlugMethod : public TMethod {
public:
    using TMethod::TMethod;
    double Drawdown(double, double, const TMtx &, const TRateStepList *, const TMethodParamList &, const TMethAssumption &,
                    const TMethodContext &) const override
    {
        return 0;
    }
    using TMethod::DimLessDrawdown;
    double DimLessDrawdown(const std::vector<double> &, double, const TMethodContext &) const override { return 0; }
    void UpdateMethParams(TMethodParamList &, const TMethAssumption &) const override {}
};

class THvorslev : public TStraightLineSlugMethod {
public:
    using TStraightLineSlugMethod::TStraightLineSlugMethod;
};

class TBouwerRice : public TStraightLineSlugMethod {
public:
    using TStraightLineSlugMethod::TStraightLineSlugMethod;
};

/// Butler's solution for high-conductivity aquifers (oscillating response).
class THighK : public TMethod {
public:
    using TMethod::TMethod;
    double Drawdown(double ATime, double AThickness, const TMtx &WellData, const TRateStepList *Discharge,
                    const TMethodParamList &Params, const TMethAssumption &TheAssumptions,
                    const TMethodContext &Context) const override;
    using TMethod::DimLessDrawdown;
    double DimLessDrawdown(const std::vector<double> &Values, double tD, const TMethodContext &Context) const override;
    void UpdateMethParams(TMethodParamList &, const TMethAssumption &) const override {}
};

/// H0 x the Cooper-Bredehoeft-Papadopulos response; 0 when it cannot be computed.
double CooperSlugHead(double H0, double T, double S, double rw, double rc, double t);

/// Normalised head w(tD) of the high-K slug test: underdamped below CD = 2
/// (also for NaN), critically damped at 2, overdamped above.
double HighKResponse(double tD, double CD);

} // namespace brv
