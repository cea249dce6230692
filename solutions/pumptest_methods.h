/*
 * Declares a family of drawdown solutions behind the TMethod interface, and the free functions
 * that evaluate single rate steps. Some solutions derive from TSuperposingMethod, hand it a
 * list-form function at construction and inherit both Drawdown and Drawdowns; the others derive
 * from TMethod directly and override only the single-time Drawdown. Times, well data, rate steps,
 * parameters, assumptions and context arrive with every call, and the computing methods are const.
 * The DimLessDrawdown overrides are a separate path: they work from dimensionless values and tD,
 * with no wells or rate steps.
 */
#pragma once
// The analytical solutions for pumping tests. Each superposes its one-step
// kernel over the rate steps of the pumping wells (and the image well of a
// bounded aquifer) and adds the steady partial-penetration term where it
// supports partial penetration.
#include "solutions/method.h"

namespace brv {

/// A method whose drawdown superposes a one-step kernel over the pumping
/// wells and their rate steps. Drawdown and Drawdowns both run the method's
/// list form, which reads the parameters, distances and rate steps once.
class TSuperposingMethod : public TMethod {
public:
    // One time is the n = 1 case of the list form. Since that form adds into its output, the
    // receiving value has to start at 0, or whatever it held before would be counted as drawdown.
    double Drawdown(double ATime, double AThickness, const TMtx &WellData, const TRateStepList *Discharge,
                    const TMethodParamList &Params, const TMethAssumption &TheAssumptions,
                    const TMethodContext &Context) const override;
    // The context stops here, because TSuperposition has no parameter for it. A solution whose
    // dimensional drawdown depends on the context, as the block geometry does for
    // TMoenchDoublePorosity, therefore cannot be built on this class as it stands.
    void Drawdowns(const TVec &Times, TVec &Result, double AThickness, const TMtx &WellData,
                   const TRateStepList *Discharge, const TMethodParamList &Params,
                   const TMethAssumption &TheAssumptions, const TMethodContext &Context) const override;

protected:
    /// The list form: the drawdowns at the n times added into out (zeroed
    /// by the caller).
    using TSuperposition = void (*)(const double *times, double *out, int n, double b, const TMtx &W,
                                    const TRateStepList *Discharge, const TMethodParamList &Params,
                                    const TMethAssumption &a);
    // Superpose is a plain function pointer, so a lambda with captures will not convert to it, and
    // everything the function needs must come through its arguments. It must not be null, as both
    // drawdown methods run it.
    TSuperposingMethod(const QString &AName, TSuperposition Superpose) : TMethod(AName), fSuperpose(Superpose) {}

private:
    // Set once by the constructor. It is what makes Drawdown and Drawdowns differ between the
    // derived classes that do not override them.
    TSuperposition fSuperpose;
};

// Also serves as the base of TJacobCorrection, so a change to its drawdown or its parameter
// handling reaches the unconfined variant too.
class TTheis : public TSuperposingMethod {
public:
    explicit TTheis(const QString &AName);
    using TMethod::DimLessDrawdown;
    // The using-declaration above keeps other base overloads of this name callable on this class;
    // the override alone would hide them. The same holds wherever the pair appears below.
    double DimLessDrawdown(const std::vector<double> &Values, double tD, const TMethodContext &Context) const override;
    // Params is a non-const reference, so the caller's own list is adjusted in place to suit the
    // assumptions, while the method object stays unchanged.
    void UpdateMethParams(TMethodParamList &Params, const TMethAssumption &TheAssumptions) const override;
};

/// Theis in an unconfined aquifer: the Theis drawdown with Jacob's
/// correction undone.
class TJacobCorrection : public TTheis {
public:
    // DimLessDrawdown and UpdateMethParams are inherited unchanged, so the dimensionless curve is
    // the plain Theis one; only dimensional drawdowns are corrected.
    explicit TJacobCorrection(const QString &AName);
    /// 0 without a positive thickness; NaN where the Theis drawdown exceeds
    /// half the thickness (no real solution).
    double Drawdown(double ATime, double AThickness, const TMtx &WellData, const TRateStepList *Discharge,
                    const TMethodParamList &Params, const TMethAssumption &TheAssumptions,
                    const TMethodContext &Context) const override;
    // Overridden together with Drawdown, since the inherited list version would return uncorrected
    // values. Jacob's relation s' = s - s²/(2b) is not linear, so it is undone on the superposed
    // total, not step by step: s = b - sqrt(b² - 2bs'). With b = 10 and s' = 4.2 the root is 4 and
    // s = 6. At s' = 5 the root is 0 and s equals the full thickness; beyond that the root has no
    // real value.
    void Drawdowns(const TVec &Times, TVec &Result, double AThickness, const TMtx &WellData,
                   const TRateStepList *Discharge, const TMethodParamList &Params,
                   const TMethAssumption &TheAssumptions, const TMethodContext &Context) const override;
};

class THantush : public TSuperposingMethod {
public:
    explicit THantush(const QString &AName);
    using TMethod::DimLessDrawdown;
    double DimLessDrawdown(const std::vector<double> &Values, double tD, const TMethodContext &Context) const override;
    // Takes the same arguments as DimLessDrawdown, so both can be evaluated at the same point and
    // compared.
    double DimLessDrawdownCheck(const std::vector<double> &Values, double tD,
                                const TMethodContext &Context) const override;
    void UpdateMethParams(TMethodParamList &Params, const TMethAssumption &TheAssumptions) const override;
    // Not const, unlike the computing methods, so it may change the object and should not overlap
    // with calls that are using it.
    void TranslateDimlessParams() override;
};

// Does not use the shared list form: it overrides the single-time Drawdown and leaves lists of
// times to TMethod's own handling.
class TNeuman : public TMethod {
public:
    explicit TNeuman(const QString &AName);
    double Drawdown(double ATime, double AThickness, const TMtx &WellData, const TRateStepList *Discharge,
                    const TMethodParamList &Params, const TMethAssumption &TheAssumptions,
                    const TMethodContext &Context) const override;
    using TMethod::DimLessDrawdown;
    double DimLessDrawdown(const std::vector<double> &Values, double tD, const TMethodContext &Context) const override;
    double DimLessDrawdownCheck(const std::vector<double> &Values, double tD,
                                const TMethodContext &Context) const override;
    // TNeuman is the one class here that overrides this; the others keep the behaviour of TMethod.
    double DimLessDrawdownUntabled(const std::vector<double> &Values, double tD,
                                   const TMethodContext &Context) const override;
    void UpdateMethParams(TMethodParamList &Params, const TMethAssumption &TheAssumptions) const override;
    void TranslateDimlessParams() override;
};

class TPapadopulos : public TMethod {
public:
    explicit TPapadopulos(const QString &AName);
    double Drawdown(double ATime, double AThickness, const TMtx &WellData, const TRateStepList *Discharge,
                    const TMethodParamList &Params, const TMethAssumption &TheAssumptions,
                    const TMethodContext &Context) const override;
    using TMethod::DimLessDrawdown;
    double DimLessDrawdown(const std::vector<double> &Values, double tD, const TMethodContext &Context) const override;
    double DimLessDrawdownCheck(const std::vector<double> &Values, double tD,
                                const TMethodContext &Context) const override;
    // Deliberately empty: the assumptions make no difference to this method's parameters, and the
    // caller's list comes back untouched.
    void UpdateMethParams(TMethodParamList &, const TMethAssumption &) const override {}
    void TranslateDimlessParams() override;
};

class TDoublePorosity : public TMethod {
public:
    explicit TDoublePorosity(const QString &AName);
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

// Gets its dimensional drawdowns through the shared list form, so a change to the superposition
// belongs in the function its constructor passes up, not in an override here.
class TBoulton : public TSuperposingMethod {
public:
    explicit TBoulton(const QString &AName);
    using TMethod::DimLessDrawdown;
    double DimLessDrawdown(const std::vector<double> &Values, double tD, const TMethodContext &Context) const override;
    double DimLessDrawdownCheck(const std::vector<double> &Values, double tD,
                                const TMethodContext &Context) const override;
    void UpdateMethParams(TMethodParamList &Params, const TMethAssumption &TheAssumptions) const override;
    void TranslateDimlessParams() override;
};

/// Fractured aquifer after Moench. The block geometry and flow state are
/// the analysis's and come with each computation (TMethodContext).
class TMoenchDoublePorosity : public TMethod {
public:
    explicit TMoenchDoublePorosity(const QString &AName);
    double Drawdown(double ATime, double AThickness, const TMtx &WellData, const TRateStepList *Discharge,
                    const TMethodParamList &Params, const TMethAssumption &TheAssumptions,
                    const TMethodContext &Context) const override;
    using TMethod::DimLessDrawdown;
    // The result depends on the context as well as on Values and tD. Anything that stores curves
    // has to treat a change of block geometry or flow state as a new curve.
    double DimLessDrawdown(const std::vector<double> &Values, double tD, const TMethodContext &Context) const override;
    double DimLessDrawdownCheck(const std::vector<double> &Values, double tD,
                                const TMethodContext &Context) const override;
    void UpdateMethParams(TMethodParamList &, const TMethAssumption &) const override {}
    void TranslateDimlessParams() override;
};

class THantushStorage : public TSuperposingMethod {
public:
    explicit THantushStorage(const QString &AName);
    using TMethod::DimLessDrawdown;
    double DimLessDrawdown(const std::vector<double> &Values, double tD, const TMethodContext &Context) const override;
    double DimLessDrawdownCheck(const std::vector<double> &Values, double tD,
                                const TMethodContext &Context) const override;
    void UpdateMethParams(TMethodParamList &Params, const TMethAssumption &TheAssumptions) const override;
    void TranslateDimlessParams() override;
};

class TAgarwalSkin : public TMethod {
public:
    explicit TAgarwalSkin(const QString &AName);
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

/// Horizontal pumping well; the dimensionless solution comes from the
/// horizontal-well library.
class TClontsRamey : public TMethod {
public:
    explicit TClontsRamey(const QString &AName);
    double Drawdown(double ATime, double AThickness, const TMtx &WellData, const TRateStepList *Discharge,
                    const TMethodParamList &Params, const TMethAssumption &TheAssumptions,
                    const TMethodContext &Context) const override;
    /// Needs all five values (xD, yD, zD, zwD, LD); with fewer it gives 0.
    using TMethod::DimLessDrawdown;
    // The values are read by position, so their order matters. A result of 0 can mean too few
    // values as well as no drawdown, so check the count before relying on it.
    double DimLessDrawdown(const std::vector<double> &Values, double tD, const TMethodContext &Context) const override;
    void UpdateMethParams(TMethodParamList &, const TMethAssumption &) const override {}
};

// One-step kernels: the drawdown of a rate step of size Q after time t.
double HantushStepDrawdown(double T, double S, double r, double Q, double t, double C);
// As in the other kernels, Q is the change in rate and t runs from that change. For a well pumping
// 100 from time 0 and 160 from time 10, the drawdown at time 25 is the kernel for Q = 100, t = 25
// plus the kernel for Q = 60, t = 15. A step that starts after the observation time adds nothing.
double HantushStorageStepDrawdown(double T, double S, double r, double Q, double t, double C, double S2);
double BoultonStepDrawdown(double T, double Sy, double r, double Q, double t, double sigma, double phi);
double DoublePorosityStepDrawdown(double T, double S, double r, double sigma, double Q, double t, double lambda,
                                  double b);
// Flow state and block geometry are passed as plain arguments, so the kernel does not depend on
// TMethodContext.
double MoenchStepDrawdown(TFlowState FlowState, TBlockGeometry Geometry, double T, double S, double r, double rw,
                          double sigma, double gamma, double SF, double Q, double t, double b);
// There is no observation distance among the arguments, so the result cannot vary with the
// position of an observation well. AgarwalStepDrawdown has the same form.
double PapadopulosStepDrawdown(double T, double SD, double rw, double rc, double Q, double t);
double AgarwalStepDrawdown(double T, double SD, double rw, double rc, double Q, double t, double SF);

/// Observation and pumping-well geometry of the water-table model.
enum class TNeumanObs : std::uint8_t { Full = 0, Interval = 1, Point = 2 };
// The defaults describe a fully penetrating pumping well and a full observation screen, for which
// no depths need setting.
struct TNeumanGeometry {
    bool PumpPartial = false;
    // Must agree with the depths below: anything but Full needs an observation position, and the
    // zero defaults would put it at the aquifer top.
    TNeumanObs Obs = TNeumanObs::Full;
    double Z1 = 0, Z2 = 0; // observation screen top and bottom below the aquifer top
    // L is the depth of the screen bottom, not the screen length. A pumping screen from 5 to 12
    // below the top has D = 5 and L = 12, a length of 7. Set both along with PumpPartial, because
    // equal values leave a screen of no length.
    double D = 0, L = 0;   // pumping screen top and bottom
};
// The depths in Geometry must be in the same unit as b and lie between 0 and b.
double NeumanStepDrawdown(double T, double Sy, double r, double Q, double t, double gamma, double sigma,
                          double KvKh, double b, const TNeumanGeometry &Geometry);

} // namespace brv
