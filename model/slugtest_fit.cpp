// The two straight-line evaluations of a slug test, Hvorslev and Bouwer &
// Rice: the line through log10 of the normalised head against time, its
// conversion into a hydraulic conductivity, and back when the line is placed
// by hand on the chart.
#include "model/slugtest.h"

#include "model/analysis_datalist.h"
#include "solutions/fit/opt_control.h"
#include "solutions/message_sink.h"
#include "solutions/slugtest_methods.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>

namespace brv {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// The normalised head falls to 0.37 of its start after one time constant.
const double Log037 = std::log10(0.37);
// Bouwer & Rice cap ln((D - b) / rw) at this value.
constexpr double MaxLnDbRw = 6.0;

QString FitText(const char *source) { return QCoreApplication::translate("brv::TSlugtest", source); }

double quartic(double x, double c0, double c1, double c2, double c3, double c4)
{
    return c0 + c1 * x + c2 * x * x + c3 * x * x * x + c4 * x * x * x * x;
}

bool positive(double v) { return !std::isnan(v) && v > 0; }

struct WellGeometry {
    double rc = NaN, L = NaN, rw = NaN;
};

WellGeometry geometryOf(const TWell *W)
{
    if (!W)
        return {};
    return {W->CasingRadius(), W->ScreenLength(), W->UseRW() ? W->GetEffectiveRadius() : W->ScreenRadius()};
}

enum class LineMethod { None, Hvorslev, BouwerRice };

LineMethod lineMethod(const TAnalysis *A)
{
    const TMethod *m = A ? A->Method() : nullptr;
    if (dynamic_cast<const THvorslev *>(m))
        return LineMethod::Hvorslev;
    if (dynamic_cast<const TBouwerRice *>(m))
        return LineMethod::BouwerRice;
    return LineMethod::None;
}

const TWell *listWell(const TAnalysisDatalist *AL) { return AL && AL->Datalist() ? AL->Datalist()->Well() : nullptr; }

} // namespace

double BouwerRiceA(double x) { return quartic(x, 1.5296, 0.032561, -3.5368e-6, 4.9246e-8, -1.7384e-11); }
double BouwerRiceB(double x) { return quartic(x, 0.19596, 0.005464, -3.5368e-6, 5.671e-10, 1.5341e-13); }
double BouwerRiceC(double x) { return quartic(x, 0.74177, 0.040932, -6.0677e-5, 4.2266e-8, -1.0946e-11); }

double BouwerRiceLnReRw(bool FullyPenetrating, double L, double rw, double D, double b)
{
    const double x = L / rw;
    if (FullyPenetrating)
        return 1.0 / (1.1 / std::log(L / rw) + BouwerRiceC(x) / x);
    const double t = std::min(std::log((D - b) / rw), MaxLnDbRw);
    return 1.0 / (1.1 / std::log(b / rw) + (BouwerRiceA(x) + BouwerRiceB(x) * t) / x);
}

bool TSlugtest::GetWellGeometry(const TWell *AWell, double &rc, double &L, double &rw)
{
    const WellGeometry g = geometryOf(AWell);
    rc = g.rc;
    L = g.L;
    rw = g.rw;
    Stats->append(QString::asprintf("r(w) [m]=%.3f", rw));
    return positive(rc) && positive(rw) && positive(L);
}

double TSlugtest::GetBouwerRiceValue() const
{
    const TWell *W = Waterlevel ? Waterlevel->Well() : nullptr;
    const WellGeometry g = geometryOf(W);
    if (!positive(g.rc) || !positive(g.rw) || !positive(g.L) || !positive(Thickness()))
        return NaN;
    const double D = ThicknessInMeter();
    if (!W->FullyPenetrating() && (!positive(W->BValue()) || !(D > W->BValue())))
        return NaN;
    return BouwerRiceLnReRw(W->FullyPenetrating(), g.L, g.rw, D, W->BValue());
}

bool TSlugtest::checkStraightLineWell(bool BouwerRice, IMessageSink *Msgs) const
{
    bool ok = true;
    auto error = [&](const QString &text) {
        ok = false;
        if (Msgs)
            Msgs->AddMessage(text);
    };
    const TWell *W = Waterlevel->Well();
    const WellGeometry g = geometryOf(W);
    if (!positive(g.rc))
        error(FitText("[Error] - Enter a casing radius for the well"));
    if (W && W->UseRW()) {
        if (!positive(g.rw))
            error(FitText("Error - the effective well radius is 0."));
    } else if (!positive(g.rw)) {
        error(FitText("[Error] - missing well installation parameter: Screen radius"));
    }
    if (!positive(g.L))
        error(FitText("[Error] - Enter a screen length for the well"));
    if (!BouwerRice) {
        if (positive(g.rw) && positive(g.L) && g.L / g.rw < 8 && Msgs)
            Msgs->AddMessage(FitText("[Warning] - the ratio screen length/screen radius is below 8 and not in "
                                     "range of validity"));
        return ok;
    }
    if (!positive(Thickness())) {
        error(FitText("[Error] Missing Parameter: Aquifer Thickness. Enter a value in the Pumping Test (or Slug "
                      "Test) tab."));
    } else if (W && !W->FullyPenetrating()) {
        if (!positive(W->BValue()))
            error(FitText("[Error] - missing the distance bottom well screen - top of aquifer - enter on tab <Slug "
                          "test>"));
        else if (!(ThicknessInMeter() > W->BValue()))
            error(FitText("[Error] Distance from Bottom of Well Screen to Top of Aquifer (b value) at %1 is greater "
                          "than the aquifer thickness.")
                      .arg(W->Name()));
    }
    return ok;
}

double TSlugtest::bouwerRiceStats()
{
    const TWell *W = Waterlevel->Well();
    const WellGeometry g = geometryOf(W);
    const double x = g.L / g.rw;
    const bool full = W->FullyPenetrating();
    Stats->append(FitText("Well Penetration") + QLatin1Char(' ') + (full ? FitText("Fully") : FitText("Partially")));
    Stats->append(QString::asprintf("L/r=%f", x));
    if (full) {
        Stats->append(QString::asprintf("C=%f", BouwerRiceC(x)));
    } else {
        Stats->append(QString::asprintf("A=%f", BouwerRiceA(x)));
        Stats->append(QString::asprintf("B=%f", BouwerRiceB(x)));
    }
    double rc, L, rw;
    GetWellGeometry(W, rc, L, rw);
    return BouwerRiceLnReRw(full, g.L, g.rw, ThicknessInMeter(), W->BValue());
}

bool TSlugtest::FitData(TAnalysis *A, TAnalysisDatalist *AL, TOptControl *OptControl)
{
    const LineMethod method = lineMethod(A);
    if (method == LineMethod::None)
        return TTest::FitData(A, AL, OptControl);
    // A straight line has a closed-form optimum; the stop reason says
    // whether it was found, so that a failed fit is never shown as a
    // converged one.
    auto finish = [OptControl](bool fitted) {
        if (OptControl)
            OptControl->SetStopReason(fitted ? OptResConverged : OptResNotFound);
        return fitted;
    };
    const QString tooFew = FitText("[Error] - not enough data points to fit");
    if (!AL || !AL->MethodParams() || AL->MethodParams()->Count() < 2 || AL->Mtx().Rows() < 2) {
        if (OptControl)
            OptControl->AddMessage(tooFew);
        return finish(false);
    }

    const TMtx &m = AL->Mtx();
    const double toSeconds = Convert(1.0, Unit_T(), units::s);
    TVec x, y;
    x.Size(m.Rows());
    y.Size(m.Rows());
    int n = 0;
    for (int r = 0; r < m.Rows() && m.Cols() >= 4; ++r)
        if (m(r, 0) > 0 && m(r, 1) > 0 && m(r, 3) > 0) {
            x[n] = m(r, 0) * toSeconds;
            y[n] = std::log10(m(r, 1));
            ++n;
        }
    x.Resize(n);
    y.Resize(n);
    bool ok = true;
    LineFit line{NaN, NaN, NaN, 0};
    if (n > 2)
        line = LinRegress(x, y);
    if (!std::isfinite(line.slope) || !std::isfinite(line.intercept)) {
        ok = false;
        if (OptControl)
            OptControl->AddMessage(tooFew);
    }
    ok = checkStraightLineWell(method == LineMethod::BouwerRice, OptControl) && ok;
    if (!ok)
        return finish(false);

    const TWell *W = Waterlevel->Well();
    const WellGeometry g = geometryOf(W);
    const double T0 = Log037 / line.slope;
    const double lnRatio = method == LineMethod::Hvorslev
                               ? std::log(g.L / g.rw)
                               : BouwerRiceLnReRw(W->FullyPenetrating(), g.L, g.rw, ThicknessInMeter(), W->BValue());
    const double K = g.rc * g.rc * lnRatio / (2 * g.L * T0);
    // A head that does not return towards the static level (a flat or
    // rising line) has no time constant: the conductivity would come out
    // at or below zero, which no aquifer has.
    if (!positive(K)) {
        if (OptControl)
            OptControl->AddMessage(FitText("[Error] The head does not return towards the static level in the data "
                                           "(the line does not fall): no conductivity can be fitted."));
        return finish(false);
    }
    TMethodParam *k = AL->MethodParams()->Items(0);
    k->SetValue(Convert(K, units::m_s, k->ValueUnit()));
    AL->MethodParams()->Items(1)->SetValue(line.intercept);
    return finish(true);
}

bool TSlugtest::GetLineParams(TAnalysis *A, TAnalysisDatalist *AL, double &ax, double &bx)
{
    Stats->clear();
    if (!A || !AL || A->TimeDrawdown() || AL->Mtx().Rows() <= 1 || !AL->MethodParams() ||
        AL->MethodParams()->Count() < 2)
        return false;
    const LineMethod method = lineMethod(A);
    if (method == LineMethod::None)
        return false;
    const TMethodParamList &params = *AL->MethodParams();
    const double K = ParamValueIn(params, 0, units::m_s);
    const double perUnitT = Convert(1.0, Unit_T(), units::s);
    Stats->append(A->Method()->Name());
    double rc, L, rw, lnRatio;
    bool ok = true;
    if (method == LineMethod::Hvorslev) {
        ok = GetWellGeometry(listWell(AL), rc, L, rw);
        lnRatio = std::log(L / rw);
    } else {
        if (!checkStraightLineWell(true, nullptr))
            return false;
        const WellGeometry g = geometryOf(Waterlevel->Well());
        rc = g.rc;
        L = g.L;
        lnRatio = bouwerRiceStats();
    }
    const double T0 = rc * rc * lnRatio / (2 * L * K);
    ax = Log037 / T0 * perUnitT;
    bx = params[1]->Value();
    return ok;
}

bool TSlugtest::SetLineParams(TAnalysis *A, TAnalysisDatalist *AL, double ax, double bx)
{
    const LineMethod method = lineMethod(A);
    if (method == LineMethod::None || !AL || !AL->MethodParams() || AL->MethodParams()->Count() < 2)
        return false;
    double rc, L, rw, lnRatio;
    if (method == LineMethod::BouwerRice) {
        Stats->append(A->Method()->Name());
        const TWell *W = Waterlevel->Well();
        if (!GetWellGeometry(W, rc, L, rw) || !positive(Thickness()))
            return false;
        if (!W->FullyPenetrating() && (!positive(W->BValue()) || !(W->BValue() < ThicknessInMeter())))
            return false;
        lnRatio = bouwerRiceStats();
    } else {
        if (!GetWellGeometry(listWell(AL), rc, L, rw))
            return false;
        lnRatio = std::log(L / rw);
    }
    const double T0 = Log037 / ax * Convert(1.0, Unit_T(), units::s);
    const double K = rc * rc * lnRatio / (2 * L * T0);
    TMethodParam *k = AL->MethodParams()->Items(0);
    k->SetValue(Convert(K, units::m_s, k->ValueUnit()));
    AL->MethodParams()->Items(1)->SetValue(bx);
    return true;
}

} // namespace brv
