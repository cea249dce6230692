/*
 * Computes pumping-test drawdowns, both in SI units from well data, rate steps and parameters, and
 * as dimensionless type curves. The StepDrawdown functions turn T, storage, distance and time into
 * dimensionless arguments and scale the result by Q / (4 pi T). The Theis and Hantush families and
 * Boulton hand a static function to TSuperposingMethod, which runs it through superposeWells for
 * one time or a list; Neuman loops over the wells itself, and the remaining methods use
 * pumping-well row 1 alone. Row 0 of the well matrix belongs to the observation well. Parameters
 * are read by position, so the indices here must match the order of each method's parameter list.
 */
#include "solutions/pumptest_methods.h"

#include "foundation/settings/settings.h"
#include "solutions/laplace_solutions.h"
#include "solutions/neuman_table.h"
#include "solutions/stehfest.h"
#include "solutions/weeks_correction.h"
#include "solutions/well_functions.h"
#include "trivadel/trivadel.h"

#include <cmath>
#include <exception>
#include <vector>

namespace brv {

namespace {

constexpr double Pi = 3.141592653589793;

double fourPiT(double T) { return 4 * Pi * T; }

/// The Theis step Q / (4 pi T) W(r^2 S / (4 T t)) with the factors that do
/// not change with the time worked out once per step; the operations and
/// their order are those of the formula, so the result is the same to the bit.
struct TheisKernel {
    // With T = 0.001, S = 0.0001, r = 10 and t = 100 the argument of W is 100 * 0.0001 / (0.004 *
    // 100) = 0.025.
    TheisKernel(double T, double S) : S(S), fourT(4 * T), fourPiT_(fourPiT(T)) {}
    auto operator()(double r, double Q) const
    {
        // The factors are captured by value, so the returned function stays valid without the
        // kernel object.
        return [c = Q / fourPiT_, rrS = r * r * S, fourT = fourT](double t) {
            return c * WellFunctionW(rrS / (fourT * t));
        };
    }
    // The trailing underscore matters: a member called fourPiT would hide the free function that
    // the constructor calls.
    double S, fourT, fourPiT_;
};

bool anisotropic(const TMethAssumption &a) { return a.AquiferIsotropy() == aiAnisotropicVertical; }

/// Ratio Kv/Kh for the partial-penetration term: the parameter at
/// `index` for a vertically anisotropic aquifer, else 1.
double anisotropyRatio(const TMethodParamList &Params, const TMethAssumption &a, int index)
{
    // For an isotropic aquifer the parameter is not even read, so a hidden Kv/Kh with some other
    // value has no influence.
    return anisotropic(a) ? ParamValue(Params, index) : 1.0;
}

/// Whether the analysis assumes partial penetration, and the ratio Kv/Kh
/// its Weeks term uses (parameter kvkhIndex when anisotropic).
struct Penetration {
    bool Partial;
    double KvKh;
};
Penetration penetration(const TMethodParamList &Params, const TMethAssumption &a, int kvkhIndex)
{
    // wpPartial and wpPiezo both count as partial here; weeksFactor tells a piezometer from a
    // screen by its coordinates, not by this enumeration.
    const bool partial = a.WellPenetrating() != wpFully;
    return {partial, partial ? anisotropyRatio(Params, a, kvkhIndex) : 1.0};
}

/// The Weeks factor fs of pumping-well row d for the observation well of
/// row 0: point form for a piezometer (screen top equal to bottom).
double weeksFactor(const TMtx &W, int d, double b, double kvkh)
{
    // The distance is measured in aquifer thicknesses and shrunk by the root of Kv/Kh: r = 20, b =
    // 10 and Kv/Kh = 0.25 give 0.5 * 20 / 10 = 1. The thickness b must not be 0.
    const double rD = std::sqrt(kvkh) * W(d, wm::Distance) / b;
    const double z1 = W(0, wm::ScreenTop), z2 = W(0, wm::ScreenBottom);
    if (z1 == z2)
        return WeeksFSPoint(b, W(d, wm::ScreenTop), W(d, wm::ScreenBottom), z1, rD);
    // Mind the argument order: the observation screen's bottom comes second and its top fifth,
    // with the pumping well's top and bottom between them.
    return WeeksFSInterval(b, z2, W(d, wm::ScreenTop), W(d, wm::ScreenBottom), z1, rD);
}

/// Superposes every pumping-well row (image well included) at each of the
/// n times, adding the sum to out[k] (so out starts at zero). stepKernel(r,
/// Q) makes the term(t) of a rate step of size Q at distance r; under
/// partial penetration each step also gets the steady Weeks term. With
/// plainAtOwnDistance a well whose distance equals the observation row's
/// own entry keeps the plain kernel. Wells and steps are the outer loops, so
/// each well's distance, Weeks factor and rate steps and what a step's term
/// needs are read or worked out once per list; every time still sums its
/// steps and wells in the order of the rows.
template <class StepKernel> void superposeWells(const double *times, double *out, int n, double b, const TMtx &W,
                                                const TRateStepList *Discharge, double T, bool partial, double kvkh,
                                                bool plainAtOwnDistance, StepKernel &&stepKernel)
{
    // With row 0 alone there is no pumping well, and out keeps the zeros it came with.
    if (W.Rows() < 2)
        return;
    // Room for one well's sums, kept per thread for lists; a single time,
    // as the per-time callers ask for, needs none.
    thread_local std::vector<double> sums;
    // Both buffers grow together, so testing the size of sums covers alive too. They are shared by
    // all calls of one instantiation on a thread; a step kernel that came back into the same
    // instantiation would overwrite the sums in use.
    thread_local std::vector<unsigned char> alive;
    if (n > 1 && sums.size() < static_cast<std::size_t>(n)) {
        sums.resize(static_cast<std::size_t>(n));
        alive.resize(static_cast<std::size_t>(n));
    }
    auto addWell = [&](const TRateStepView &steps, auto &&stepTerm) {
        if (n == 1) {
            out[0] += steps.SumAt(times[0], stepTerm);
            return;
        }
        // A well's steps are summed apart and then added to out as one number, just as the
        // single-time branch adds SumAt. Adding each step straight to out would change the order
        // of the additions and with it the last bits, and a list could then differ from the same
        // times asked one by one.
        steps.SumEach(times, sums.data(), alive.data(), n, stepTerm);
        for (int k = 0; k < n; ++k)
            out[k] += sums[static_cast<std::size_t>(k)];
    };
    for (int d = 1; d < W.Rows(); ++d) {
        const double r = W(d, wm::Distance);
        // Rate steps are looked up under the row number of the well, so rows and rate lists must
        // stay in the same order.
        const TRateStepView steps(RateSteps(Discharge, d));
        if (!partial || (plainAtOwnDistance && r == W(0, wm::Distance))) {
            addWell(steps, [&](double Q) { return stepKernel(r, Q); });
        } else {
            // The factor depends on geometry and Kv/Kh but not on time or rate, so one value
            // serves all steps of the well.
            const double fs = weeksFactor(W, d, b, kvkh);
            addWell(steps, [&](double Q) {
                // The term is proportional to Q and free of t, so a later step of -Q takes away
                // exactly what the step of Q added.
                const double weeks = Q / fourPiT(T) * fs;
                return [term = stepKernel(r, Q), weeks](double t) { return term(t) + weeks; };
            });
        }
    }
}

/// A step kernel made of a method's one-step function f(r, Q, t).
template <class F> auto perStep(F &&f)
{
    // The returned kernel refers to f and does not copy it. That works while perStep is written
    // directly inside the superposeWells call, where the temporary lambda lives until the call
    // ends; a kernel kept in a variable would refer to a lambda that is gone.
    return [&f](double r, double Q) { return [&f, r, Q](double t) { return f(r, Q, t); }; };
}

void theis(const double *times, double *out, int n, double b, const TMtx &W, const TRateStepList *Discharge,
           const TMethodParamList &Params, const TMethAssumption &a)
{
    const double T = TransmissivitySI(Params);
    const double S = ParamValue(Params, 1);
    // Position 2 holds Kv/Kh, the same position that TTheis::UpdateMethParams shows or hides.
    const Penetration pp = penetration(Params, a, 2);
    // Theis passes true for plainAtOwnDistance, unlike the other superposing methods, so a well at
    // the observation row's own distance gets no Weeks term.
    superposeWells(times, out, n, b, W, Discharge, T, pp.Partial, pp.KvKh, true, TheisKernel(T, S));
}

void hantush(const double *times, double *out, int n, double b, const TMtx &W, const TRateStepList *Discharge,
             const TMethodParamList &Params, const TMethAssumption &a)
{
    const double T = TransmissivitySI(Params);
    const double S = ParamValue(Params, 1);
    // The resistance is converted to seconds because T and t are in SI units; T * C is then an
    // area and r / sqrt(T * C) a pure number. It sits at position 4, since position 3 is the
    // image-well ratio.
    const double C = ParamValueIn(Params, 4, units::s);
    const Penetration pp = penetration(Params, a, 2);
    superposeWells(times, out, n, b, W, Discharge, T, pp.Partial, pp.KvKh, false,
                   perStep([&](double r, double Q, double t) { return HantushStepDrawdown(T, S, r, Q, t, C); }));
}

void boulton(const double *times, double *out, int n, double b, const TMtx &W, const TRateStepList *Discharge,
             const TMethodParamList &Params, const TMethAssumption &a)
{
    const double T = TransmissivitySI(Params);
    const double Sy = ParamValue(Params, 1), phi = ParamValue(Params, 2);
    // The parameter holds Sy/S, while the solution wants S/Sy, hence the reciprocal: 1000 becomes
    // sigma = 0.001. A parameter of 0 has no usable reciprocal.
    const double sigma = 1 / ParamValue(Params, 3);
    // The parameter list has no Kv/Kh, so the Weeks term is computed with the ratio 1.0 and an
    // anisotropic assumption changes nothing here.
    const bool partial = a.WellPenetrating() != wpFully;
    superposeWells(times, out, n, b, W, Discharge, T, partial, 1.0, false, perStep([&](double r, double Q, double t) {
                       return BoultonStepDrawdown(T, Sy, r, Q, t, sigma, phi);
                   }));
}

void hantushStorage(const double *times, double *out, int n, double b, const TMtx &W, const TRateStepList *Discharge,
                    const TMethodParamList &Params, const TMethAssumption &a)
{
    const double T = TransmissivitySI(Params);
    const double S = ParamValue(Params, 1);
    const double C = ParamValueIn(Params, 4, units::s);
    // Storage coefficient of the aquitard, which enters through the second argument of the
    // inversion. The other positions are those of hantush.
    const double S2 = ParamValue(Params, 5);
    const Penetration pp = penetration(Params, a, 2);
    superposeWells(
        times, out, n, b, W, Discharge, T, pp.Partial, pp.KvKh, false,
        perStep([&](double r, double Q, double t) { return HantushStorageStepDrawdown(T, S, r, Q, t, C, S2); }));
}

void setVisible(TMethodParamList &Params, int index, bool visible)
{
    // An index past the end is ignored, so a shorter list does no harm. A negative index would
    // pass this test, which is why callers must filter it out first.
    if (index < Params.Count())
        Params[index]->SetVisible(visible);
}

/// The visibility rule of the Theis family: KV/KH for an anisotropic
/// aquifer, P (the image-well ratio) for a bounded one.
void showAnisotropyAndImage(TMethodParamList &Params, const TMethAssumption &a, int kvkhIndex, int pIndex)
{
    // A kvkhIndex of -1 marks a method without a Kv/Kh parameter, as Boulton passes it.
    if (kvkhIndex >= 0)
        setVisible(Params, kvkhIndex, anisotropic(a));
    // Both kinds of boundary, recharge and barrier, show the ratio.
    setVisible(Params, pIndex, a.AquiferExtent() != aeInfinite);
}

/// The methods that give 0 for a time whose computation fails: a thrown
/// error, and a result that is not a finite number (an overflow or a
/// division by zero inside the inversion counts as a failure too).
template <class F> double zeroOnFailure(F &&f)
{
    // f covers the whole sum for one time, so a single failing step makes the entire drawdown 0,
    // not just its own share. Exceptions that do not derive from std::exception still pass
    // through.
    try {
        const double s = f();
        return std::isfinite(s) ? s : 0.0;
    } catch (const std::exception &) {
        return 0.0;
    }
}

// Picks one of four inversions. A state other than fsTransient counts as steady and a geometry
// other than bgSlab as spheres, so a new enumerator would silently take one of these branches. tD
// refers to the well radius here, not to the observation distance.
double moench(TFlowState state, TBlockGeometry geometry, double tD, double RD, double sigma, double gamma, double SF,
              int Terms = StehfestTerms)
{
    if (state == fsTransient)
        return geometry == bgSlab ? StehfestMoenchSlabTransient(tD, RD, sigma, gamma, SF, Terms)
                                  : StehfestMoenchSphereTransient(tD, RD, sigma, gamma, SF, Terms);
    return geometry == bgSlab ? StehfestMoenchSlabSteady(tD, RD, sigma, gamma, SF, Terms)
                              : StehfestMoenchSphereSteady(tD, RD, sigma, gamma, SF, Terms);
}

// QT_TRANSLATE_NOOP marks a text for translation and leaves it in the source language, so these
// constants can be translated again after a change of language. The context has to stay the one
// under which the texts are looked up.
const char *const LeakageDescription = QT_TRANSLATE_NOOP(
    "brv::TMethod", "Leakage factor r/L. Typical range 0.001-2. If L becomes smaller, it approximates the THEIS function.");
const char *const WellboreStorageDescription =
    QT_TRANSLATE_NOOP("brv::TMethod", "Typical range 10-100000. Well bore storage coefficient");
const char *const SigmaSyDescription = QT_TRANSLATE_NOOP("brv::TMethod", "Ratio of S/Sy, typical range 0.1-0.0001");
const char *const SigmaMatrixDescription =
    QT_TRANSLATE_NOOP("brv::TMethod", "Ratio S(Matrix)/S(Fissures), must be >1");
const char *const InterporosityDescription =
    QT_TRANSLATE_NOOP("brv::TMethod", "Interporosity flow coefficient, typical range 0.0001-5");

/// The unconfined drawdown whose Jacob-corrected value is the Theis drawdown
/// s. A Theis drawdown beyond b/2 has no unconfined counterpart; the square
/// root of the negative number gives NaN, which the fit counts as a failed
/// evaluation.
double unconfined(double b, double s) { return b - std::sqrt(b * b - 2 * b * s); }

} // namespace

// ---------------------------------------------------------------- kernels

double HantushStepDrawdown(double T, double S, double r, double Q, double t, double C)
{
    // The leakage length is sqrt(T * C): T = 0.001 m²/s and C = 1E7 s give 100 m, so a well at r =
    // 10 m has r/L = 0.1. S, r and T * C must be positive.
    return Q / fourPiT(T) * StehfestHantush(T * t / (S * r * r), r / std::sqrt(T * C));
}

double HantushStorageStepDrawdown(double T, double S, double r, double Q, double t, double C, double S2)
{
    // The middle argument weighs the aquitard's storage against the aquifer's. With r = 10, S2 =
    // 0.001, C = 1E7, T = 0.001 and S = 0.0001 the product C * T * S is 1 and the argument 2.5 *
    // sqrt(0.001), about 0.079. The last argument is the leakage ratio of HantushStepDrawdown.
    return Q / fourPiT(T) *
           StehfestHantushStorage(T * t / (S * r * r), r / 4 * std::sqrt(S2 / (C * T * S)), r / std::sqrt(T * C));
}

double BoultonStepDrawdown(double T, double Sy, double r, double Q, double t, double sigma, double phi)
{
    // Sy * sigma is the elastic storage S, so the time is scaled by S and not by Sy: Sy = 0.2 and
    // sigma = 0.001 give S = 0.0002.
    return Q / fourPiT(T) * StehfestBoulton(T * t / (r * r * Sy * sigma), sigma, phi);
}

double DoublePorosityStepDrawdown(double T, double S, double r, double sigma, double Q, double t, double lambda,
                                  double b)
{
    // Conductivity and specific storage are formed from T and S, and b cancels in the quotient
    // apart from rounding. It must still be different from 0, or the quotient becomes infinity
    // over infinity.
    return Q / fourPiT(T) * StehfestDoublePorosity((T / b) * t / (r * r * (S / b)), sigma, lambda);
}

double MoenchStepDrawdown(TFlowState FlowState, TBlockGeometry Geometry, double T, double S, double r, double rw,
                          double sigma, double gamma, double SF, double Q, double t, double b)
{
    // Time is scaled by rw and the distance passed as r / rw, for instance 100 for r = 10 and rw =
    // 0.1. The other distance-based kernels scale time by r, so the two dimensionless times are
    // not interchangeable.
    return Q / fourPiT(T) * moench(FlowState, Geometry, (T / b) * t / ((S / b) * rw * rw), r / rw, sigma, gamma, SF);
}

double PapadopulosStepDrawdown(double T, double SD, double rw, double rc, double Q, double t)
{
    // The second argument is the wellbore storage CD = rc² / (2 SD rw²). Equal radii with SD =
    // 0.005 give 1 / 0.01 = 100. Neither rw nor SD may be 0.
    return Q / fourPiT(T) * StehfestPapadopulos(T * t / (rw * rw * SD), rc * rc / (2 * SD * rw * rw));
}

double AgarwalStepDrawdown(double T, double SD, double rw, double rc, double Q, double t, double SF)
{
    // Time and wellbore storage are scaled as in PapadopulosStepDrawdown; the skin factor is the
    // one addition.
    return Q / fourPiT(T) * StehfestAgarwal(T * t / (rw * rw * SD), rc * rc / (2 * SD * rw * rw), SF);
}

double NeumanStepDrawdown(double T, double Sy, double r, double Q, double t, double gamma, double sigma,
                          double KvKh, double b, const TNeumanGeometry &g)
{
    // The table was computed for two fully penetrating wells and instant drainage, so other
    // geometry or a smaller gamma must go to the full model.
    const bool tableCase = !g.PumpPartial && g.Obs == TNeumanObs::Full && gamma >= 1e9;
    if (tableCase && Preferences().NeumanTable) {
        try {
            // As Sy * sigma equals S, this is 4 T t / (r² S), the early-time 1/u on which the
            // table's grid is built. Curve B's later time scale is derived inside Interpolate from
            // the third argument, 1 / sigma = Sy/S.
            const double invU = 4 * T * t / (r * r * Sy * sigma);
            // With r = 20, b = 10 and Kv/Kh = 0.1 beta is 4 * 0.1 = 0.4. Beyond 7 Interpolate
            // throws, and control continues with the full model after the catch.
            const double beta = (r / b) * (r / b) * KvKh;
            return Q / fourPiT(T) * GlobalNeumanTable().Interpolate(invU, beta, 1 / sigma);
        } catch (const std::exception &) {
            // beyond the table: the water-table model below covers it
        }
    }
    // For two fully penetrating wells the screen figures stay 0. Otherwise they are the
    // observation screen's lower end and length, then the pumping screen's lower end and length.
    double q6 = 0, q8 = 0, q9 = 0, q10 = 0;
    if (g.PumpPartial || g.Obs != TNeumanObs::Full) {
        q6 = g.Z2;
        q8 = g.Z2 - g.Z1;
        q9 = g.L;
        q10 = g.L - g.D;
    }
    // The model's time is built on Sy, unlike invU above: it equals invU * sigma / 4. An invU of 4
    // with sigma = 0.0001 is 0.0001 here.
    const double value = WtaqDrawdown(2, g.PumpPartial ? 1 : 0, static_cast<std::uint8_t>(g.Obs), T * t / (Sy * r * r),
                                      gamma, sigma, KvKh, r, q6, b, q8, q9, q10);
    return Q / fourPiT(T) * value;
}

// ---------------------------------------------------------------- superposition

double TSuperposingMethod::Drawdown(double ATime, double AThickness, const TMtx &WellData,
                                    const TRateStepList *Discharge, const TMethodParamList &Params,
                                    const TMethAssumption &TheAssumptions, const TMethodContext &) const
{
    // Must start at 0, because fSuperpose adds to it. A single time goes through the same function
    // as a list, so both ways share one arithmetic.
    double total = 0;
    fSuperpose(&ATime, &total, 1, AThickness, WellData, Discharge, Params, TheAssumptions);
    return total;
}

void TSuperposingMethod::Drawdowns(const TVec &Times, TVec &Result, double AThickness, const TMtx &WellData,
                                   const TRateStepList *Discharge, const TMethodParamList &Params,
                                   const TMethAssumption &TheAssumptions, const TMethodContext &) const
{
    // fSuperpose adds into Result, so this relies on Size leaving zeros. Result and Times must be
    // different vectors, since the times are read again for each well after sums have been added.
    Result.Size(Times.Length());
    fSuperpose(Times.data(), Result.data(), Times.Length(), AThickness, WellData, Discharge, Params, TheAssumptions);
}

// ---------------------------------------------------------------- Theis

TTheis::TTheis(const QString &AName) : TSuperposingMethod(AName, theis) {}

// tD stands for T t / (r² S), which makes u = 1 / (4 tD); tD = 2.5 gives W(0.1).
double TTheis::DimLessDrawdown(const std::vector<double> &, double tD, const TMethodContext &) const
{
    // The type curve is W(1/(4 tD)) itself. Eight Stehfest terms fall far
    // short of it at early times (41 % low at tD = 0.05), which would set
    // the early data above a curve that the drawdowns, computed with W(u),
    // follow exactly.
    if (tD > 0)
        return WellFunctionW(1 / (4 * tD));
    // Reached for a tD that is zero, negative or NaN, where the direct formula has no usable
    // argument.
    return StehfestTheis(tD);
}

void TTheis::UpdateMethParams(TMethodParamList &Params, const TMethAssumption &TheAssumptions) const
{
    setVisible(Params, 1, true);
    showAnisotropyAndImage(Params, TheAssumptions, 2, 3);
}

// A fresh TMethAssumption says confined, so the prototype has to be switched to unconfined here.
TJacobCorrection::TJacobCorrection(const QString &AName) : TTheis(AName) { Assumption()->SetAquiferType(atUnconfined); }

double TJacobCorrection::Drawdown(double ATime, double AThickness, const TMtx &WellData, const TRateStepList *Discharge,
                                  const TMethodParamList &Params, const TMethAssumption &TheAssumptions,
                                  const TMethodContext &Context) const
{
    const double b = AThickness;
    if (!(b > 0)) // also NaN
        return 0;
    // The correction is applied to the finished sum, because it is not linear and corrected
    // drawdowns of single wells must not be added. For b = 10 and a Theis sum of 2 it gives 10 -
    // sqrt(100 - 40), about 2.25.
    return unconfined(b, TTheis::Drawdown(ATime, AThickness, WellData, Discharge, Params, TheAssumptions, Context));
}

void TJacobCorrection::Drawdowns(const TVec &Times, TVec &Result, double AThickness, const TMtx &WellData,
                                 const TRateStepList *Discharge, const TMethodParamList &Params,
                                 const TMethAssumption &TheAssumptions, const TMethodContext &Context) const
{
    const double b = AThickness;
    // The same refusal as in Drawdown, which also catches NaN. The resized Result is left as it is
    // and stands for a drawdown of 0 at each time.
    if (!(b > 0)) {
        Result.Size(Times.Length());
        return;
    }
    TTheis::Drawdowns(Times, Result, AThickness, WellData, Discharge, Params, TheAssumptions, Context);
    // The list is corrected in place with the formula that Drawdown uses, so both ways give the
    // same numbers.
    double *s = Result.data();
    for (int k = 0; k < Result.Length(); ++k)
        s[k] = unconfined(b, s[k]);
}

// ---------------------------------------------------------------- Hantush

THantush::THantush(const QString &AName) : TSuperposingMethod(AName, hantush)
{
    AddDimLessParam(QStringLiteral("β"), 1, LeakageDescription);
    DefaultTypecurveParams = {0.01, 0.05, 0.5, 1, 2, 3, 4, 5, 6};
}

double THantush::DimLessDrawdown(const std::vector<double> &Values, double tD, const TMethodContext &) const
{
    return Values.empty() ? 0.0 : StehfestHantush(tD, Values[0]);
}

// Repeats the type-curve value with StehfestCheckTerms, so that it can be compared with
// DimLessDrawdown. Missing values give NaN and not 0, which could pass for a computed drawdown.
// The check functions of the other methods follow the same pattern.
double THantush::DimLessDrawdownCheck(const std::vector<double> &Values, double tD, const TMethodContext &) const
{
    return Values.empty() ? NAN : StehfestHantush(tD, Values[0], StehfestCheckTerms);
}

void THantush::UpdateMethParams(TMethodParamList &Params, const TMethAssumption &TheAssumptions) const
{
    showAnisotropyAndImage(Params, TheAssumptions, 2, 3);
}

void THantush::TranslateDimlessParams() { ReloadDimLessDescriptions(); }

// ---------------------------------------------------------------- Neuman

TNeuman::TNeuman(const QString &AName) : TMethod(AName)
{
    // Partial penetration is part of the water-table model itself, which receives the screens
    // through TNeumanGeometry; a Weeks term on top would count it twice.
    FUsesWeeksCorrection = false;
    // The order of these calls fixes the positions v[0] to v[6] read by the type-curve functions
    // and neumanTableCase. The defaults describe fully penetrating wells with instant drainage,
    // which is the case the table holds.
    AddDimLessParam(QStringLiteral("γ"), 1e9,
                    QT_TRANSLATE_NOOP("brv::TMethod",
                                      "Empirical coefficient, set it at 1E9 for instant release of water from aquitard."));
    AddDimLessParam(QStringLiteral("β"), 1, QT_TRANSLATE_NOOP("brv::TMethod", "Typical range 0.001-6"));
    AddDimLessParam(QStringLiteral("σ"), 0.01, SigmaSyDescription);
    AddDimLessParam(QStringLiteral("ZD1"), 0,
                    QT_TRANSLATE_NOOP("brv::TMethod", "Bottom of OW Well, use 0 for fully penetrating"));
    AddDimLessParam(QStringLiteral("ZD2"), 1, QT_TRANSLATE_NOOP("brv::TMethod", "Top of OW Well, use 1 for fully penetrating"));
    AddDimLessParam(
        QStringLiteral("DD"), 0,
        QT_TRANSLATE_NOOP("brv::TMethod", "Distance Static WL-Top of Screen for the PW, use 0 for fully penetrating"));
    AddDimLessParam(QStringLiteral("LD"), 1,
                    QT_TRANSLATE_NOOP("brv::TMethod", "Screen length of PW, use 1 for fully penetrating"));
    DefaultTypecurveParams = {0.001, 0.01, 0.1, 0.4, 1, 2, 4, 6};
}

double TNeuman::Drawdown(double ATime, double AThickness, const TMtx &WellData, const TRateStepList *Discharge,
                         const TMethodParamList &Params, const TMethAssumption &TheAssumptions,
                         const TMethodContext &) const
{
    const double T = TransmissivitySI(Params);
    const double Sy = ParamValue(Params, 1);
    const double kvkh = anisotropyRatio(Params, TheAssumptions, 2);
    // The parameter is Sy/S, as in boulton, so 100 becomes sigma = 0.01.
    const double sigma = 1 / ParamValue(Params, 3);
    const double gamma = 1e9; // instantaneous drainage
    const double b = AThickness;
    const bool partial = TheAssumptions.WellPenetrating() != wpFully;
    double total = 0;
    for (int d = 1; d < WellData.Rows(); ++d) {
        TNeumanGeometry g;
        // For fully penetrating wells the screens are not looked at and g keeps its defaults.
        if (partial) {
            g.Z1 = WellData(0, wm::ScreenTop);
            g.Z2 = WellData(0, wm::ScreenBottom);
            g.D = WellData(d, wm::ScreenTop);
            g.L = WellData(d, wm::ScreenBottom);
            // With b = 10 a screen from 4 to 4 is a point, one from 2 to 5 an interval and one
            // from 0 to 10 full. A full observation screen together with a full pumping screen can
            // therefore still use the table, even under the partial assumption.
            g.Obs = g.Z1 == g.Z2 ? TNeumanObs::Point : (g.Z2 - g.Z1 >= b ? TNeumanObs::Full : TNeumanObs::Interval);
            // Written as a negation so that a NaN screen length counts as partial and keeps the
            // well away from the table.
            g.PumpPartial = !(g.L - g.D >= b);
        }
        const double r = WellData(d, wm::Distance);
        // Each well is summed over its own rate steps with its own distance and geometry, and the
        // wells then add up.
        total += SumRateSteps(RateSteps(Discharge, d), ATime, [&](double Q, double t) {
            return NeumanStepDrawdown(T, Sy, r, Q, t, gamma, sigma, kvkh, b, g);
        });
    }
    return total;
}

namespace {
// The Neuman table holds the fully penetrating case without wellbore
// storage only.
bool neumanTableCase(const std::vector<double> &v)
{
    // Reads up to v[6], so callers must test the size first. The comparisons with 0 and 1 are
    // exact: a screen end of 0.999 already goes to the series.
    return Preferences().NeumanTable && v[0] >= 1e9 && v[3] == 0 && v[4] == 1 && v[5] == 0 && v[6] == 1;
}
} // namespace

double TNeuman::DimLessDrawdown(const std::vector<double> &v, double tD, const TMethodContext &) const
{
    if (v.size() < 7)
        return 0;
    const double gamma = v[0], beta = v[1], sigma = v[2], zd1 = v[3], zd2 = v[4], dd = v[5], ld = v[6];
    if (neumanTableCase(v)) {
        try {
            // The table wants 1/u = 4 tD and Sy/S = 1 / sigma. A tD of 0.1 is thus its first grid
            // row, 0.4, and the default sigma of 0.01 becomes 100. A beta beyond the table throws,
            // and the series below answers instead.
            return GlobalNeumanTable().Interpolate(4 * tD, beta, 1 / sigma);
        } catch (const std::exception &) {
        }
    }
    return StehfestNeumanPartial(tD, gamma, beta, sigma, zd1, zd2, dd, ld);
}

double TNeuman::DimLessDrawdownCheck(const std::vector<double> &v, double tD, const TMethodContext &) const
{
    if (v.size() < 7)
        return NAN;
    // Comes from the series even where DimLessDrawdown answers from the table.
    return StehfestNeumanPartial(tD, v[0], v[1], v[2], v[3], v[4], v[5], v[6], StehfestCheckTerms);
}

double TNeuman::DimLessDrawdownUntabled(const std::vector<double> &v, double tD, const TMethodContext &) const
{
    // Gives the series value just for the inputs that DimLessDrawdown hands to the table;
    // elsewhere that function returns the series itself, and NaN says there is nothing to compare.
    // The size test must stay in front, because neumanTableCase indexes the vector without
    // checking.
    if (v.size() < 7 || !neumanTableCase(v))
        return NAN;
    return StehfestNeumanPartial(tD, v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
}

void TNeuman::UpdateMethParams(TMethodParamList &Params, const TMethAssumption &TheAssumptions) const
{
    // The image-well ratio is at position 4 here, because position 3 holds Sy/S.
    showAnisotropyAndImage(Params, TheAssumptions, 2, 4);
}

void TNeuman::TranslateDimlessParams() { ReloadDimLessDescriptions(); }

// ---------------------------------------------------------------- Papadopulos & Cooper

TPapadopulos::TPapadopulos(const QString &AName) : TMethod(AName)
{
    AddDimLessParam(QStringLiteral("CD"), 100, WellboreStorageDescription);
}

double TPapadopulos::Drawdown(double ATime, double AThickness, const TMtx &W, const TRateStepList *Discharge,
                              const TMethodParamList &Params, const TMethAssumption &TheAssumptions,
                              const TMethodContext &) const
{
    // The parameter and well look-ups are inside the guarded function too, so an exception from
    // them also gives 0.
    return zeroOnFailure([&] {
        // Written 0.0 because the lambda's return type is deduced and all its returns must agree
        // on double.
        if (W.Rows() < 2)
            return 0.0;
        const double T = TransmissivitySI(Params);
        const double SD = ParamValue(Params, 1);
        // Both radii come from row 0, while the rate steps come from row 1. No distance enters the
        // solution; it enters the Weeks factor below alone.
        const double rw = W(0, wm::WellRadius), rc = W(0, wm::CasingRadius);
        const TMtx *steps = RateSteps(Discharge, 1);
        if (TheAssumptions.WellPenetrating() == wpFully)
            return SumRateSteps(steps, ATime,
                                [&](double Q, double t) { return PapadopulosStepDrawdown(T, SD, rw, rc, Q, t); });
        // The parameter list carries no Kv/Kh, so the correction takes the
        // aquifer as isotropic, as the Boulton solution does.
        const double fs = weeksFactor(W, 1, AThickness, 1.0);
        // The steady term is added to each step, as superposeWells does for the superposing
        // methods.
        return SumRateSteps(steps, ATime, [&](double Q, double t) {
            return PapadopulosStepDrawdown(T, SD, rw, rc, Q, t) + Q / fourPiT(T) * fs;
        });
    });
}

double TPapadopulos::DimLessDrawdown(const std::vector<double> &Values, double tD, const TMethodContext &) const
{
    return Values.empty() ? 0.0 : StehfestPapadopulos(tD, Values[0]);
}

double TPapadopulos::DimLessDrawdownCheck(const std::vector<double> &Values, double tD, const TMethodContext &) const
{
    return Values.empty() ? NAN : StehfestPapadopulos(tD, Values[0], StehfestCheckTerms);
}

void TPapadopulos::TranslateDimlessParams() { ReloadDimLessDescriptions(); }

// ---------------------------------------------------------------- double porosity

TDoublePorosity::TDoublePorosity(const QString &AName) : TMethod(AName)
{
    // There is no partial-penetration term for this method; Drawdown answers 0 when the wells are
    // not fully penetrating.
    FUsesWeeksCorrection = false;
    AddDimLessParam(QStringLiteral("σ"), 100, SigmaMatrixDescription);
    AddDimLessParam(QStringLiteral("Λ"), 1, InterporosityDescription);
}

double TDoublePorosity::Drawdown(double ATime, double AThickness, const TMtx &W, const TRateStepList *Discharge,
                                 const TMethodParamList &Params, const TMethAssumption &TheAssumptions,
                                 const TMethodContext &) const
{
    // Tested outside the guarded part, since this is a case the method does not cover and not a
    // failed computation.
    if (TheAssumptions.WellPenetrating() != wpFully || W.Rows() < 2)
        return 0;
    return zeroOnFailure([&] {
        const double T = TransmissivitySI(Params);
        const double S = ParamValue(Params, 1), sigma = ParamValue(Params, 2), lambda = ParamValue(Params, 3);
        // Pumping wells after row 1 have no influence on the result.
        const double r = W(1, wm::Distance);
        return SumRateSteps(RateSteps(Discharge, 1), ATime, [&](double Q, double t) {
            return DoublePorosityStepDrawdown(T, S, r, sigma, Q, t, lambda, AThickness);
        });
    });
}

double TDoublePorosity::DimLessDrawdown(const std::vector<double> &Values, double tD, const TMethodContext &) const
{
    return Values.size() < 2 ? 0.0 : StehfestDoublePorosity(tD, Values[0], Values[1]);
}

double TDoublePorosity::DimLessDrawdownCheck(const std::vector<double> &Values, double tD, const TMethodContext &) const
{
    return Values.size() < 2 ? NAN : StehfestDoublePorosity(tD, Values[0], Values[1], StehfestCheckTerms);
}

void TDoublePorosity::TranslateDimlessParams() { ReloadDimLessDescriptions(); }

// ---------------------------------------------------------------- Boulton

TBoulton::TBoulton(const QString &AName) : TSuperposingMethod(AName, boulton)
{
    // sigma comes first and phi second, the order in which DimLessDrawdown hands them to the
    // inversion. BoultonStepDrawdown passes them the same way.
    AddDimLessParam(QStringLiteral("σ"), 0.01, SigmaSyDescription);
    AddDimLessParam(QStringLiteral("φ"), 0.01, QT_TRANSLATE_NOOP("brv::TMethod", "φ, typical range between 0.01 and 3"));
}

double TBoulton::DimLessDrawdown(const std::vector<double> &Values, double tD, const TMethodContext &) const
{
    return Values.size() < 2 ? 0.0 : StehfestBoulton(tD, Values[0], Values[1]);
}

double TBoulton::DimLessDrawdownCheck(const std::vector<double> &Values, double tD, const TMethodContext &) const
{
    return Values.size() < 2 ? NAN : StehfestBoulton(tD, Values[0], Values[1], StehfestCheckTerms);
}

void TBoulton::UpdateMethParams(TMethodParamList &Params, const TMethAssumption &TheAssumptions) const
{
    // Positions 1 to 3 hold Sy, phi and Sy/S, which leaves 4 for the image-well ratio.
    showAnisotropyAndImage(Params, TheAssumptions, -1, 4);
}

void TBoulton::TranslateDimlessParams() { ReloadDimLessDescriptions(); }

// ---------------------------------------------------------------- Moench

TMoenchDoublePorosity::TMoenchDoublePorosity(const QString &AName) : TMethod(AName)
{
    FUsesWeeksCorrection = false;
    // Positions 0 to 3 are sigma, gamma, skin and RD. The type-curve functions read RD from v[3]
    // and pass the other three on in this order.
    AddDimLessParam(QStringLiteral("σ"), 100, SigmaMatrixDescription);
    AddDimLessParam(QStringLiteral("γ"), 1, InterporosityDescription);
    AddDimLessParam(QStringLiteral("SF"), 1, QT_TRANSLATE_NOOP("brv::TMethod", "Dimensionless Fracture Skin"));
    AddDimLessParam(QStringLiteral("RD"), 1, QT_TRANSLATE_NOOP("brv::TMethod", "Dimensionless Distance r/rw (>=1)"));
}

double TMoenchDoublePorosity::Drawdown(double ATime, double AThickness, const TMtx &W, const TRateStepList *Discharge,
                                       const TMethodParamList &Params, const TMethAssumption &TheAssumptions,
                                       const TMethodContext &Context) const
{
    if (TheAssumptions.WellPenetrating() != wpFully || W.Rows() < 2)
        return 0;
    return zeroOnFailure([&] {
        const double T = TransmissivitySI(Params);
        const double S = ParamValue(Params, 1), sigma = ParamValue(Params, 2), gamma = ParamValue(Params, 3),
                     SF = ParamValue(Params, 4);
        // Here rw belongs to the pumping well in row 1, unlike the Papadopulos and Agarwal
        // methods, which take their radii from row 0. It must not be 0, as both time and distance
        // are divided by it.
        const double r = W(1, wm::Distance), rw = W(1, wm::WellRadius);
        return SumRateSteps(RateSteps(Discharge, 1), ATime, [&](double Q, double t) {
            // Flow state and block shape come from the context and not from the parameter list, so
            // the same parameters can give different drawdowns.
            return MoenchStepDrawdown(Context.FlowState, Context.BlockGeometry, T, S, r, rw, sigma, gamma, SF, Q, t,
                                      AThickness);
        });
    });
}

double TMoenchDoublePorosity::DimLessDrawdown(const std::vector<double> &v, double tD,
                                              const TMethodContext &Context) const
{
    if (v.size() < 4)
        return 0;
    const double RD = v[3];
    // The curve's tD refers to the observation distance, whereas moench expects time scaled by rw,
    // so it is multiplied by (r / rw)². With tD = 2 and RD = 10 the inversion gets 200.
    // DimLessDrawdownCheck must scale alike or the two values would not be comparable.
    return moench(Context.FlowState, Context.BlockGeometry, tD * RD * RD, RD, v[0], v[1], v[2]);
}

double TMoenchDoublePorosity::DimLessDrawdownCheck(const std::vector<double> &v, double tD,
                                                   const TMethodContext &Context) const
{
    if (v.size() < 4)
        return NAN;
    const double RD = v[3];
    return moench(Context.FlowState, Context.BlockGeometry, tD * RD * RD, RD, v[0], v[1], v[2], StehfestCheckTerms);
}

void TMoenchDoublePorosity::TranslateDimlessParams() { ReloadDimLessDescriptions(); }

// ---------------------------------------------------------------- Hantush with aquitard storage

THantushStorage::THantushStorage(const QString &AName) : TSuperposingMethod(AName, hantushStorage)
{
    // R/B is stored first and the storage term second.
    AddDimLessParam(QStringLiteral("R/B"), 1, LeakageDescription);
    AddDimLessParam(
        QStringLiteral("β"), 1,
        QT_TRANSLATE_NOOP("brv::TMethod", "Beta controls the storage properties of the aquitard, typical range 0.01 - 10"));
}

double THantushStorage::DimLessDrawdown(const std::vector<double> &Values, double tD, const TMethodContext &) const
{
    // The values are swapped on purpose: the inversion takes the storage term before the leakage
    // ratio, as in HantushStorageStepDrawdown.
    return Values.size() < 2 ? 0.0 : StehfestHantushStorage(tD, Values[1], Values[0]);
}

double THantushStorage::DimLessDrawdownCheck(const std::vector<double> &Values, double tD, const TMethodContext &) const
{
    return Values.size() < 2 ? NAN : StehfestHantushStorage(tD, Values[1], Values[0], StehfestCheckTerms);
}

void THantushStorage::UpdateMethParams(TMethodParamList &Params, const TMethAssumption &TheAssumptions) const
{
    showAnisotropyAndImage(Params, TheAssumptions, 2, 3);
}

void THantushStorage::TranslateDimlessParams() { ReloadDimLessDescriptions(); }

// ---------------------------------------------------------------- Agarwal

TAgarwalSkin::TAgarwalSkin(const QString &AName) : TMethod(AName)
{
    // As for double porosity, no Weeks term exists here and partial penetration gives 0.
    FUsesWeeksCorrection = false;
    AddDimLessParam(QStringLiteral("CD"), 100, WellboreStorageDescription);
    AddDimLessParam(QStringLiteral("SF"), 1, QT_TRANSLATE_NOOP("brv::TMethod", "Skin factor"));
}

double TAgarwalSkin::Drawdown(double ATime, double, const TMtx &W, const TRateStepList *Discharge,
                              const TMethodParamList &Params, const TMethAssumption &TheAssumptions,
                              const TMethodContext &) const
{
    if (TheAssumptions.WellPenetrating() != wpFully || W.Rows() < 2)
        return 0;
    return zeroOnFailure([&] {
        const double T = TransmissivitySI(Params);
        const double SD = ParamValue(Params, 1), SF = ParamValue(Params, 2);
        // Storage and skin are properties of the well in row 0, so distances are not used and the
        // rates of pumping row 1 drive the result.
        const double rw = W(0, wm::WellRadius), rc = W(0, wm::CasingRadius);
        return SumRateSteps(RateSteps(Discharge, 1), ATime,
                            [&](double Q, double t) { return AgarwalStepDrawdown(T, SD, rw, rc, Q, t, SF); });
    });
}

double TAgarwalSkin::DimLessDrawdown(const std::vector<double> &Values, double tD, const TMethodContext &) const
{
    return Values.size() < 2 ? 0.0 : StehfestAgarwal(tD, Values[0], Values[1]);
}

double TAgarwalSkin::DimLessDrawdownCheck(const std::vector<double> &Values, double tD, const TMethodContext &) const
{
    return Values.size() < 2 ? NAN : StehfestAgarwal(tD, Values[0], Values[1], StehfestCheckTerms);
}

void TAgarwalSkin::TranslateDimlessParams() { ReloadDimLessDescriptions(); }

// ---------------------------------------------------------------- Clonts & Ramey

TClontsRamey::TClontsRamey(const QString &AName) : TMethod(AName)
{
    FUsesWeeksCorrection = false;
    // The short names serve as their own descriptions. Their order is that of the geometry vector
    // built in Drawdown and of the arguments of ClontsRameyPD.
    for (const char *name : {"xD", "yD", "zD", "zwD", "LD"})
        AddDimLessParam(QString::fromLatin1(name), 0, name, false);
    // The loop starts all five at 0; yD, zwD and LD get other starting values, while xD and zD
    // stay at 0.
    DimLessParams[1]->SetValue(0.0005);
    DimLessParams[3]->SetValue(0.5);
    DimLessParams[4]->SetValue(0.5);
}

double TClontsRamey::Drawdown(double ATime, double, const TMtx &W, const TRateStepList *Discharge,
                              const TMethodParamList &Params, const TMethAssumption &, const TMethodContext &Context) const
{
    // Needs exactly one rate list, as the solution covers a single pumping well. The width test
    // comes before the geometry columns are read, since a narrower matrix would not have them.
    if (!Discharge || Discharge->Count() != 1 || W.Rows() < 2 || W.Cols() < wm::Columns)
        return 0;
    const double T = TransmissivitySI(Params);
    const double S = ParamValue(Params, 1), k = ParamValue(Params, 2);
    const double L = W(1, wm::ScreenLength);
    // The vertical distance and the well length are rescaled for anisotropy in opposite
    // directions: k = 0.25 doubles zD and halves LD. k must be positive, or the roots are not
    // finite.
    const std::vector<double> geometry = {W(0, wm::XD), W(0, wm::YD), W(0, wm::ZD) * std::sqrt(1 / k), W(0, wm::ZWD),
                                          W(0, wm::LD) * std::sqrt(k)};
    return SumRateSteps(RateSteps(Discharge, 1), ATime, [&](double Q, double t) {
        // Reuses the type-curve function, so drawdown and curve cannot drift apart. Time is scaled
        // by the screen length L: T = 0.001, t = 1000, S = 0.0001 and L = 100 give 1 / (0.0001 *
        // 10000) = 1.
        return Q / fourPiT(T) * DimLessDrawdown(geometry, T * t / (S * L * L), Context);
    });
}

double TClontsRamey::DimLessDrawdown(const std::vector<double> &v, double tD, const TMethodContext &) const
{
    if (v.size() < 5)
        return 0;
    // The factor 2 fits the dimensionless pressure to the common scale: Q / (4 pi T) * 2 is Q / (2
    // pi T).
    return 2 * ClontsRameyPD(tD, v[0], v[1], v[2], v[3], v[4]);
}

} // namespace brv
