#pragma once
// The base of every analytical solution. A method is a shared prototype: it
// owns its parameter prototypes (in a fixed order, the order analyses store)
// but never a fitted value. Each computation receives the caller's parameter
// copies, assumptions, well matrix, rate steps and a small context (where
// messages go, the fracture-block model), so two analyses computing at the
// same time through one prototype cannot disturb each other.
#include "foundation/persist/object_list.h"
#include "platform/matrix.h"
#include "solutions/method_param.h"

#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace brv {

class IMessageSink;

/// A matrix an object list can hold: the rate steps of one pumping well
/// (column 0 the end of the step in seconds, column 1 the rate in m³/s).
class TMtxObject : public TObject, public TMtx {
public:
    using TMtx::TMtx;
    TMtxObject() = default;
    explicit TMtxObject(const TMtx &m) : TMtx(m) {}
    QString ClassName() const override { return QStringLiteral("TMtx"); }
};

/// The rate steps of the pumping wells, one matrix per well-matrix row 1, 2, ...
using TRateStepList = TObjectListOf<TMtxObject>;
/// Parameter values of one computation, in the method's order.
using TMethodParamList = TObjectListOf<TMethodParam>;

enum TBlockGeometry : std::uint8_t { bgSlab, bgSphere };
enum TFlowState : std::uint8_t { fsSteady, fsTransient };

/// What travels with one computation besides its numbers.
struct TMethodContext {
    /// Receives "[Error]"/"[Warning]"/"[Message]" lines; null drops them.
    IMessageSink *Messages = nullptr;
    /// Fracture-block model of the Moench solution, the analysis's own.
    TBlockGeometry BlockGeometry = bgSlab;
    TFlowState FlowState = fsTransient;
};

/// Well-matrix columns the methods read.
namespace wm {
inline constexpr int Distance = 0, ScreenTop = 1, ScreenBottom = 2, FullyPenetrating = 3, WellRadius = 4,
                     CasingRadius = 5, ScreenLength = 6, XD = 7, YD = 8, ZD = 9, ZWD = 10, LD = 11;
inline constexpr int Columns = 12;
} // namespace wm

class TMethod : public TObjectList {
public:
    /// Owning, empty; the catalogue appends the parameter prototypes.
    explicit TMethod(const QString &AName);
    ~TMethod() override;

    const QString &Name() const { return fName; }
    /// Only the catalogue renames a method (after a language switch).
    void SetName(const QString &AName) { fName = AName; }
    TMethAssumption *Assumption() const { return FAssumption.get(); }
    bool UsesWeeksCorrection() const { return FUsesWeeksCorrection; }

    /// The parameter prototype at index (range-checked).
    TMethodParam *Param(int index) const;

    /// Dimensional drawdown in metres at ATime seconds (slug tests: the head
    /// displacement, with H0 in the thickness position). WellData and
    /// Discharge follow the well-matrix and rate-step layouts; Params are
    /// the caller's copies in this method's order.
    virtual double Drawdown(double ATime, double AThickness, const TMtx &WellData, const TRateStepList *Discharge,
                            const TMethodParamList &Params, const TMethAssumption &TheAssumptions,
                            const TMethodContext &Context) const = 0;
    /// Drawdown at every time of Times into Result (sized to match), the
    /// numbers Drawdown gives time by time. This default asks Drawdown for
    /// each time (DrawdownsByTime); the methods on the fit's path override it
    /// to read their parameters, distances and rate steps once per list.
    /// Result must be another vector than Times.
    virtual void Drawdowns(const TVec &Times, TVec &Result, double AThickness, const TMtx &WellData,
                           const TRateStepList *Discharge, const TMethodParamList &Params,
                           const TMethAssumption &TheAssumptions, const TMethodContext &Context) const;
    /// Drawdowns by one Drawdown call per time, whatever the method; the
    /// reference that the list evaluations are measured against.
    void DrawdownsByTime(const TVec &Times, TVec &Result, double AThickness, const TMtx &WellData,
                         const TRateStepList *Discharge, const TMethodParamList &Params,
                         const TMethAssumption &TheAssumptions, const TMethodContext &Context) const;
    /// Dimensionless drawdown at tD; values in the order of DimLessParams.
    virtual double DimLessDrawdown(const std::vector<double> &Values, double tD,
                                   const TMethodContext &Context) const = 0;
    double DimLessDrawdown(const std::vector<double> &Values, double tD) const
    {
        return DimLessDrawdown(Values, tD, TMethodContext{});
    }
    /// The same dimensionless drawdown by a second Laplace inversion of
    /// another order (StehfestCheckTerms terms, never the Neuman table),
    /// about a thousand times as accurate where DimLessDrawdown's eight terms
    /// are good to a percent: the difference of the two measures how far
    /// DimLessDrawdown is off. NaN for the methods that have no second
    /// inversion, among them those whose drawdown is a closed form and needs
    /// none. It costs about two DimLessDrawdown calls.
    virtual double DimLessDrawdownCheck(const std::vector<double> &Values, double tD,
                                        const TMethodContext &Context) const;
    /// DimLessDrawdown by the method's own Laplace inversion where it would
    /// otherwise interpolate a table of precomputed curves (between whose
    /// grid points it may be off by several per cent); NaN where it uses no
    /// table, which is every method but Neuman's with its table on.
    virtual double DimLessDrawdownUntabled(const std::vector<double> &Values, double tD,
                                           const TMethodContext &Context) const;
    /// Appends the image well of a bounded aquifer to the well matrix and its
    /// rate steps (negated for a recharge boundary) to Discharge. Refused,
    /// with a message to Msgs and nothing changed, unless there is exactly
    /// one pumping well.
    bool CreateImageWell(TMtx *WellData, TRateStepList *Discharge, TAquiferExtent AquiferExtent, double P,
                         IMessageSink *Msgs) const;
    /// Reloads the localised descriptions of DimLessParams.
    virtual void TranslateDimlessParams() {}
    /// Sets the Visible flags of the caller's copies from the assumptions.
    virtual void UpdateMethParams(TMethodParamList &Params, const TMethAssumption &TheAssumptions) const = 0;
    /// First parameter whose short name equals AIdentifier (case-sensitive), or -1.
    int FindParamIndex(const QString &AIdentifier) const;

    TObjectListOf<TDimLessParam> DimLessParams;
    std::vector<double> DefaultTypecurveParams;

protected:
    /// Appends a dimensionless parameter; a description given as a resource
    /// text is looked up in the current language (and again by
    /// ReloadDimLessDescriptions), a fixed one is taken as it is.
    void AddDimLessParam(const QString &AName, double AValue, const char *ADescription, bool Localised = true);
    void ReloadDimLessDescriptions();

    bool FUsesWeeksCorrection = true;

private:
    QString fName;
    std::unique_ptr<TMethAssumption> FAssumption;
    std::vector<const char *> FDimLessSources; // null for fixed descriptions
};

/// A resource text of the methods in the current language.
QString MethodText(const char *source);

/// Value of the parameter at index of a parameter list.
inline double ParamValue(const TMethodParamList &Params, int index) { return Params[index]->Value(); }
/// Value of the parameter at index converted from its unit into unit.
double ParamValueIn(const TMethodParamList &Params, int index, TConvType unit);
/// Transmissivity (position 0) in m²/s.
double TransmissivitySI(const TMethodParamList &Params);

/// The rate-step matrix of pumping-well row `row` (1-based), or null.
inline const TMtx *RateSteps(const TRateStepList *Discharge, int row)
{
    return Discharge && row >= 1 && row <= Discharge->Count() ? (*Discharge)[row - 1] : nullptr;
}

/// The rate steps of one well as SumRateSteps reads them, checked once so
/// that a list of times walks the raw rows.
class TRateStepView {
public:
    explicit TRateStepView(const TMtx *Steps)
    {
        if (Steps && Steps->Cols() >= 2) {
            fData = Steps->data();
            fRows = Steps->Rows();
            fCols = Steps->Cols();
        }
    }
    /// Superposes the steps at ATime: each step that starts before ATime
    /// adds (rate increase) or subtracts (decrease) kernel(|ΔQ|, Δt) with Δt
    /// the time since the step began; an unchanged rate adds nothing.
    template <class Kernel> double Sum(double ATime, Kernel &&kernel) const
    {
        return SumAt(ATime, [&kernel](double Q) { return [&kernel, Q](double t) { return kernel(Q, t); }; });
    }
    /// Sum at one time with a step kernel as SumEach takes it.
    template <class StepKernel> double SumAt(double ATime, StepKernel &&stepKernel) const
    {
        double sum = 0;
        unsigned char alive = 0;
        SumEach(&ATime, &sum, &alive, 1, stepKernel);
        return sum;
    }
    /// Sum at each of n times into sums (alive is n bytes of room), with the
    /// steps as the outer loop: stepKernel(|ΔQ|) makes the callable term(Δt)
    /// of one step, so that what depends only on the step is worked out once
    /// per list. Each time adds its steps in the same order as Sum.
    template <class StepKernel>
    void SumEach(const double *times, double *sums, unsigned char *alive, int n, StepKernel &&stepKernel) const
    {
        for (int k = 0; k < n; ++k) {
            sums[k] = 0;
            alive[k] = 1;
        }
        int left = n;
        double t0 = 0, q0 = 0;
        for (int i = 0; i < fRows && left > 0; ++i) {
            const double *row = fData + static_cast<std::ptrdiff_t>(i) * fCols;
            const double q = row[1];
            const double dq = q - q0;
            // An unchanged rate adds nothing (and sum - 0 is sum).
            if (dq != 0) {
                const auto term = stepKernel(std::fabs(dq));
                for (int k = 0; k < n; ++k) {
                    if (!alive[k])
                        continue;
                    const double s = term(times[k] - t0);
                    sums[k] = dq > 0 ? sums[k] + s : sums[k] - s;
                }
            }
            // A time stops at the first step that ends at or after it.
            t0 = row[0];
            for (int k = 0; k < n; ++k)
                if (alive[k] && t0 >= times[k]) {
                    alive[k] = 0;
                    --left;
                }
            q0 = q;
        }
    }

private:
    const double *fData = nullptr;
    int fRows = 0;
    int fCols = 0;
};

/// Superposes the rate steps of one well at ATime (TRateStepView::Sum); no
/// steps, or a matrix of fewer than two columns, give 0.
template <class Kernel> double SumRateSteps(const TMtx *Steps, double ATime, Kernel &&kernel)
{
    return TRateStepView(Steps).Sum(ATime, std::forward<Kernel>(kernel));
}

/// Jacob's correction of drawdown s for the dewatering of an unconfined
/// aquifer of saturated thickness b.
inline double JacobCorrectedDrawdown(double b, double s) { return s - s * s / (2 * b); }

} // namespace brv
