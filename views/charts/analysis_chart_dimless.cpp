// The dimensionless view of the analysis chart: the type-curve family (the
// user's curves and the method's standard family), the data of every list
// in dimensionless time and drawdown with its derivative, and each list's
// dimensionless model curve.
#include "views/charts/analysis_chart.h"

#include "foundation/units.h"
#include "model/analysis.h"
#include "model/analysis_datalist.h"
#include "model/datalist.h"
#include "model/field_test.h"
#include "model/pumptest.h"
#include "model/result_cache.h"
#include "model/well.h"
#include "platform/format.h"
#include "solutions/derivative.h"
#include "solutions/pumptest_methods.h"
#include "solutions/slugtest_methods.h"
#include "solutions/typecurve.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <numbers>

namespace brv {

namespace {

// The first pumping well of a pumping test, or null.
const TWell *pumpwellOf(const TAnalysis *A)
{
    const auto *test = dynamic_cast<const TPumptest *>(A->Test());
    if (!test || !test->DischargeList || test->DischargeList->Count() == 0)
        return nullptr;
    return test->DischargeList->Items(0)->Well();
}

const TWell *wellOf(const TAnalysisDatalist *AL) { return AL->Datalist() ? AL->Datalist()->Well() : nullptr; }

double param(const TAnalysisDatalist *AL, int index)
{
    const auto *params = AL->MethodParams();
    return params && index < params->Count() ? params->Items(index)->Value() : NAN;
}

// Numbers in curve names: 15 significant digits, the user's separator.
QString number(double v) { return FloatToStr(v); }

// How far a drawn value may be off. The eight-term inversion meets the
// plateaus of the Neuman curves with a ripple of about 0.3 % and follows
// their early branches within about 2 %, which is all of each curve that a
// match of early data relies on; where it fails, at the earliest times of a
// curve and before the delayed drainage of a large beta sets in, it is off
// by 20 % and far more. A tolerance of 5 % keeps the first and drops the
// second, and an error of 5 % moves a point by 0.02 of a decade, less than
// the width of a type curve's line on the chart.
constexpr double kTrustedError = 0.05;

using RowSpan = TAnalysisChartRenderer::RowSpan;

// The same curve by the method's second inversion, one value per row of M
// (NaN where the method has none), from the cache of such curves or
// computed and put there. They are kept apart from the test's cache of
// the curves themselves, whose contents belong to the model; the key is
// that of the curve, so the two age alike. Each costs about two of the
// curve's own evaluations per row, once per curve and top axis range.
std::vector<double> checkValues(const TMethod *Method, const std::vector<double> &Params, const TMtx &M,
                                const TMethodContext &Context)
{
    static std::mutex lock;
    static TDimlessList cache;
    const std::lock_guard<std::mutex> guard(lock);
    const TMtx *cached = cache.GetData(Method, Params, M, false, Context.BlockGeometry, Context.FlowState);
    std::vector<double> check(M.Rows(), NAN);
    if (cached) {
        for (int r = 0; r < M.Rows(); ++r)
            check[r] = (*cached)(r, 1);
        return check;
    }
    TMtx computed(M.Rows(), 2);
    for (int r = 0; r < M.Rows(); ++r) {
        computed(r, 0) = M(r, 0);
        computed(r, 1) = check[r] = Method->DimLessDrawdownCheck(Params, M(r, 0), Context);
    }
    cache.AddNewest(std::make_unique<TDimlessBufferItem>(Method, Params, computed, false, Context.BlockGeometry,
                                                         Context.FlowState));
    return check;
}

// The stretches of a dimensionless curve (column 1 of M, computed by Method
// with Params at the times of column 0) to draw: the rows whose value the
// second inversion confirms within kTrustedError. A row
// without a second value (a closed form, or a method without a second
// inversion) is taken as computed; a value that is no positive finite
// number is never drawn. Every method of the view is positive where it is
// defined: drawdowns, and a slug test's head ratio.
// A row that the Neuman table interpolated and the second inversion does
// not confirm (the table joins its grid points by straight lines and gives
// the Theis value before its first one) takes the method's own inversion
// instead where that is confirmed, so that the table's shortcut leaves no
// gap in a curve that can be drawn right.
std::vector<RowSpan> trustedSpans(const TMethod *Method, const std::vector<double> &Params, TMtx &M,
                                  const TMethodContext &Context)
{
    const std::vector<double> check = checkValues(Method, Params, M, Context);
    auto confirmed = [&](double v, double c) {
        return std::isfinite(v) && v > 0 && (std::isnan(c) || std::fabs(v - c) <= kTrustedError * std::fabs(c));
    };
    auto trusted = [&](int r) {
        if (confirmed(M(r, 1), check[r]))
            return true;
        if (std::isnan(check[r]))
            return false;
        const double own = Method->DimLessDrawdownUntabled(Params, M(r, 0), Context);
        if (std::isnan(own) || !confirmed(own, check[r]))
            return false;
        M(r, 1) = own;
        return true;
    };
    std::vector<RowSpan> spans;
    for (int r = 0; r < M.Rows(); ++r) {
        if (!trusted(r))
            continue;
        if (spans.empty() || spans.back().last != r - 1)
            spans.push_back({r, r});
        else
            spans.back().last = r;
    }
    return spans;
}

} // namespace

TMtx TAnalysisChartRenderer::dimlessAbscissas(TCmChart &Chart, bool WithDerivative)
{
    TMtx M(kDimlessSamples, WithDerivative ? 3 : 2);
    const TCmHorzAxis &top = *Chart.TopAxis();
    const double lo = top.Log() ? std::log10(top.Min()) : top.Min();
    const double hi = top.Log() ? std::log10(top.Max()) : top.Max();
    for (int i = 0; i < kDimlessSamples; ++i) {
        const double v = lo + i * (hi - lo) / kDimlessSamples;
        M(i, 0) = top.Log() ? std::pow(10.0, v) : v;
    }
    return M;
}

void TAnalysisChartRenderer::drawTypeCurveFamily(Pass &P)
{
    TAnalysis *A = P.A;
    const bool derivative = A->ViewTypecurveDerivation();
    const TMtx abscissas = dimlessAbscissas(P.Chart, derivative);
    TMtx M = abscissas;

    // One curve: its values at the abscissas (scaled by h for the
    // Cooper-Bredehoeft-Papadopulos curves, whose time axis is tD / h), the
    // lines and the label. The abscissas come back from the untouched copy,
    // so a curve that cannot be computed never spoils the next one.
    std::vector<QRect> labels; // written so far, in chart units
    // A curve given a head ratio (labelHead, NaN for none) is labelled where
    // it falls to that ratio instead of at its label abscissa.
    auto drawCurve = [&](const TTypecurve &T, bool userStyle, double labelHead) {
        double h = 1;
        if (dynamic_cast<const TCooperSlug *>(T.Method)) {
            h = T.DimLessParams && T.DimLessParams->Count() > 0 ? T.DimLessParams->Items(0)->Value() : NAN;
            if (!std::isfinite(h) || h == 0)
                return;
        }
        M = abscissas;
        for (int r = 0; r < M.Rows(); ++r)
            M(r, 0) *= h;
        const bool ok = A->Test()->GetDimlessTypecurve(&T, M, derivative);
        std::vector<RowSpan> spans;
        if (ok) {
            std::vector<double> params;
            for (int i = 0; T.DimLessParams && i < T.DimLessParams->Count(); ++i)
                params.push_back(T.DimLessParams->Items(i)->Value());
            spans = trustedSpans(T.Method, params, M, A->MethodContext());
        }
        for (int r = 0; r < M.Rows(); ++r)
            M(r, 0) = abscissas(r, 0);
        if (!ok)
            return;
        auto line = [&](int YCol, int First, int Last) {
            if (First >= Last)
                return;
            P.Chart.DrawData(P.C, &M, 0, YCol, First, Last, *P.Chart.TopAxis(), *P.Chart.LeftAxis(), false, dlLine,
                             T.LineWidth(), msCircle, 0, T.Color(), T.Color(), false, clBlack, false);
        };
        for (const RowSpan &span : spans) {
            if (A->ViewTypecurve()) {
                if (userStyle)
                    P.C.pen().style = T.LineStyle();
                line(1, span.first, span.last);
                P.C.pen().style = PenStyle::Solid;
            }
            if (derivative && M.Cols() > 2)
                line(2, std::max(1, span.first), std::min(M.Rows() - 2, span.last));
        }
        if (T.Name().isEmpty())
            return;
        double labelX = T.LabelHorzPos();
        // A label stands beside its curve: at an abscissa where the curve is
        // drawn, between two trusted samples.
        auto drawnAt = [&](double x) {
            return std::any_of(spans.begin(), spans.end(), [&](const RowSpan &s) {
                return s.first < s.last && M(s.first, 0) <= x && x <= M(s.last, 0);
            });
        };
        double y = drawnAt(labelX) ? T.Drawdown(labelX * h) : NAN;
        // Where the curve first falls to the head ratio, between two trusted
        // samples of one stretch.
        auto fallsAt = [&](int r) {
            return std::any_of(spans.begin(), spans.end(),
                               [&](const RowSpan &s) { return s.first < r && r <= s.last; }) &&
                   M(r - 1, 1) > labelHead && M(r, 1) <= labelHead;
        };
        for (int r = 1; std::isfinite(labelHead) && r < M.Rows(); ++r) {
            if (!fallsAt(r))
                continue;
            const double y0 = M(r - 1, 1), y1 = M(r, 1);
            // Between two samples the curve is taken as straight on the
            // chart (log time on a log axis).
            const double f = (y0 - labelHead) / (y0 - y1);
            const double x0 = M(r - 1, 0), x1 = M(r, 0);
            labelX = P.Chart.TopAxis()->Log() && x0 > 0 ? x0 * std::pow(x1 / x0, f) : x0 + f * (x1 - x0);
            y = labelHead;
            break;
        }
        bool valid = std::isfinite(y);
        const TPoint at = P.Chart.GetScreenPoint(labelX, y, *P.Chart.TopAxis(), *P.Chart.LeftAxis(), valid);
        // A curve that runs outside the plot at the label's abscissa gets no
        // label: it would be written over the axis labels or the legend.
        TPoint topLeft;
        TPoint bottomRight;
        P.Chart.GetPlotRect(P.Chart.LeftAxis(), topLeft, bottomRight);
        if (!valid || at.x() < topLeft.x() || at.x() > bottomRight.x() || at.y() < topLeft.y() ||
            at.y() > bottomRight.y())
            return;
        if (T.Font)
            T.Font->SetCanvasFont(&P.C);
        P.C.brush().style = BrushStyle::Clear;
        const int height = P.C.textHeight(QStringLiteral("Xy"));
        int top = at.y() - height / 2;
        if (T.LabelVertPos() == vpAbove)
            top = at.y() - height - T.LineWidth() / 2;
        else if (T.LabelVertPos() == vpBelow)
            top = at.y() + T.LineWidth() / 2;
        const int width = P.C.textWidth(T.Name());
        int left = at.x();
        // Where a head ratio places the label it stands below and to the
        // left of the falling curve, on the side away from the next curve's
        // label.
        if (y == labelHead) {
            left = at.x() - width - T.LineWidth();
            top = at.y() + T.LineWidth() / 2;
        }
        // The text stays inside the plot, off the axis labels around it.
        auto box = [&](int boxTop) {
            return QRect(std::max(topLeft.x(), std::min(left, bottomRight.x() - width)),
                         std::max(topLeft.y(), std::min(boxTop, bottomRight.y() - height)), width, height);
        };
        QRect at1 = box(top);
        // Curves that run close together at the label's abscissa would have
        // their labels written over each other: a label that meets one
        // written before goes to the other side of its curve, when that is
        // free.
        auto taken = [&](const QRect &r) {
            return std::any_of(labels.begin(), labels.end(), [&](const QRect &l) { return l.intersects(r); });
        };
        if (taken(at1)) {
            const QRect other =
                box(top < at.y() - height / 2 ? at.y() + T.LineWidth() / 2 : at.y() - height - T.LineWidth() / 2);
            if (!taken(other))
                at1 = other;
        }
        labels.push_back(at1);
        P.C.textOut(at1.left(), at1.top(), T.Name());
        P.C.brush().style = BrushStyle::Solid;
    };

    if (A->TypecurveList)
        for (int i = 0; i < A->TypecurveList->Count(); ++i)
            drawCurve(*A->TypecurveList->Items(i), true, NAN);

    TMethod *method = A->Method();
    if (!A->ShowDefaultTypecurves() || !method || method->DefaultTypecurveParams.empty())
        return;
    TTypecurve standard;
    standard.SetColor(clNavy);
    standard.SetLineWidth(4);
    standard.Method = method;
    for (int i = 0; i < method->DimLessParams.Count(); ++i) {
        auto *copy = new TDimLessParam();
        copy->Assign(method->DimLessParams.Items(i));
        standard.DimLessParams->Add(copy);
    }
    auto dimless = [&](int index) -> TDimLessParam * {
        return index < standard.DimLessParams->Count() ? standard.DimLessParams->Items(index) : nullptr;
    };
    const std::vector<double> &values = method->DefaultTypecurveParams;
    for (int k = 0; k < static_cast<int>(values.size()); ++k) {
        const double v = values[k];
        auto named = [&](TDimLessParam *p, const QString &text) {
            standard.SetName(k == 0 && p ? p->Name() + QStringLiteral("=") + text : text);
        };
        if (dynamic_cast<const THantush *>(method)) {
            TDimLessParam *p = dimless(0);
            if (!p)
                break;
            standard.SetLabelHorzPos(P.Chart.TopAxis()->Max() / 10);
            p->SetValue(v);
            named(p, number(v));
        } else if (dynamic_cast<const TNeuman *>(method)) {
            TDimLessParam *p = dimless(1);
            if (!p || !dimless(2))
                break;
            standard.SetLabelHorzPos(100);
            p->SetValue(v);
            dimless(2)->SetValue(0.0001);
            named(p, number(v));
        } else if (dynamic_cast<const TCooperSlug *>(method)) {
            TDimLessParam *p = dimless(0);
            if (!p)
                break;
            standard.SetLabelHorzPos(std::pow(10.0, 0.3 * k - 1));
            p->SetValue(v);
            named(p, v >= 1000 ? FormatFloat(QStringLiteral("0.##E-0"), v) : number(v));
        } else {
            break;
        }
        // The standard Cooper-Bredehoeft-Papadopulos curves all run along
        // h/h0 = 1 at early times, where labels at their abscissas would be
        // written over each other and the top axis. Each is labelled where it
        // has fallen to a head ratio a step below the previous curve's, so
        // the labels stand apart on a line down the family.
        drawCurve(standard, false, dynamic_cast<const TCooperSlug *>(method) ? 0.8 * std::pow(0.75, k) : NAN);
    }
}

void TAnalysisChartRenderer::drawDimlessData(Pass &P, TAnalysisDatalist *AL)
{
    TAnalysis *A = P.A;
    const TMtx &source = AL->Mtx();
    if (source.Rows() == 0)
        return;
    const TPointerStyle *style = listStyle(A, AL, 0);
    addLegend(P, wellName(AL), style);
    TVec td;
    TVec sd;
    if (!A->GetDimlessData(AL, &td, &sd) || td.Length() != source.Rows() || sd.Length() != source.Rows())
        return;
    const bool derivative = A->ViewDataDerivation();
    TMtx M(source.Rows(), derivative ? 3 : 2);
    for (int r = 0; r < M.Rows(); ++r) {
        M(r, 0) = td[r];
        M(r, 1) = sd[r];
    }
    if (A->ViewData())
        series(P, M, 1, 0, M.Rows() - 1, A->DrawDatapoints(), dlNone, style, clBlack, false);
    if (!derivative)
        return;
    const TDerivSetting *setting = A->SameDeriv() ? A->DerivSetting() : AL->DerivSetting();
    ComputeDerivative(M, A->Test() && !A->Test()->IsPumptest(), setting ? setting->Method() : dmStandard,
                      setting ? setting->LSpacing() : 0);
    const TPointerStyle *derivStyle = listStyle(A, AL, 2);
    addLegend(P, wellName(AL) + chartText(" (Derivative)"),
              derivStyle);
    if (M.Rows() > 2)
        series(P, M, 2, 1, M.Rows() - 2, A->DrawDatapoints(), dlNone, derivStyle, clGreen, false);
}

bool TAnalysisChartRenderer::dimlessModelCurve(TAnalysis *A, TAnalysisDatalist *AL, TCmChart &Chart, bool Derivative,
                                               TMtx &M, std::vector<RowSpan> &Spans)
{
    Spans.clear();
    TMethod *method = A->Method();
    if (A->IsLegacy() || !method || AL->Mtx().Rows() <= 1 || !AL->MethodParams())
        return false;
    const TMethodParamList &params = *AL->MethodParams();
    const TWell *pumpwell = pumpwellOf(A);
    const TWell *well = wellOf(AL);
    const double r = pumpwell && well ? pumpwell->GetWellDistance(well) : NAN;
    const double b = A->Test()->ThicknessInMeter();
    auto storage = [](const TWell *w, double SD) {
        return w ? w->CasingRadius() * w->CasingRadius() / (2 * w->ScreenRadius() * w->ScreenRadius() * SD) : NAN;
    };
    // A list whose parameters do not (yet) match the method gets NaN for
    // what it lacks, and with it no curve.
    // The leakage C of the two Hantush methods in seconds. Only they have
    // a time there: the fifth parameter of Neuman, Boulton and Moench is no
    // time, and converting it would stop the drawing of the whole chart.
    const double seconds = params.Count() > 4 && CompatibleConversionTypes(params[4]->ValueUnit(), units::s)
                               ? ParamValueIn(params, 4, units::s)
                               : NAN;
    std::vector<double> values;
    double h = 1;
    if (dynamic_cast<const THantushStorage *>(method)) {
        const double T = TransmissivitySI(params);
        const double C = seconds;
        values = {r / 4 * std::sqrt(param(AL, 5) / (param(AL, 1) * T * C)), r / std::sqrt(T * C)};
    } else if (dynamic_cast<const THantush *>(method)) {
        values = {r / std::sqrt(TransmissivitySI(params) * seconds)};
    } else if (dynamic_cast<const TAgarwalSkin *>(method)) {
        values = {storage(pumpwell, param(AL, 1)), param(AL, 2)};
    } else if (dynamic_cast<const TPapadopulos *>(method)) {
        values = {storage(pumpwell, param(AL, 1))};
    } else if (dynamic_cast<const TMoenchDoublePorosity *>(method)) {
        values = {param(AL, 2), param(AL, 3), param(AL, 4), pumpwell ? r / pumpwell->ScreenRadius() : NAN};
    } else if (dynamic_cast<const TDoublePorosity *>(method)) {
        values = {param(AL, 2), param(AL, 3)};
    } else if (dynamic_cast<const TNeuman *>(method)) {
        const double ratio = param(AL, 2);
        values = {1e9, (r / b) * (r / b) * ratio, 1 / param(AL, 3)};
        if (A->MethAssumption()->WellPenetrating() != wpFully && well && pumpwell) {
            values.push_back(std::max(0.0, (b - well->BValue()) / b));
            values.push_back(std::min(1.0, (b - well->DValue()) / b));
            values.push_back(std::max(0.0, pumpwell->DValue() / b));
            values.push_back(std::min(1.0, pumpwell->BValue() / b));
        } else {
            values.insert(values.end(), {0, 1, 0, 1});
        }
    } else if (dynamic_cast<const TBoulton *>(method)) {
        values = {1 / param(AL, 3), param(AL, 2)};
    } else if (dynamic_cast<const TClontsRamey *>(method)) {
        // The horizontal-well parameters need exactly one horizontal pumping
        // well; without them there is no model curve to show.
        auto *test = dynamic_cast<TPumptest *>(A->Test());
        double xD = 0, yD = 0, zD = 0, zwD = 0, LD = 0;
        if (!test || !test->GetClontRameyDimlessParams(AL, xD, yD, zD, zwD, LD))
            return false;
        const double kvkh = param(AL, 2);
        values = {xD, yD, zD * std::sqrt(1 / kvkh), zwD, LD * std::sqrt(kvkh)};
    } else if (dynamic_cast<const TCooperSlug *>(method)) {
        h = storage(well, param(AL, 1));
        if (!std::isfinite(h) || h == 0)
            return false;
        values = {h};
    }

    M = dimlessAbscissas(Chart, Derivative);
    const TMtx abscissas = M;
    for (int i = 0; i < M.Rows(); ++i)
        M(i, 0) *= h;
    const bool ok = A->Test()->GetDimlessTypecurve(method, values, M, Derivative);
    // Judged before the Weeks term shifts the values: it is no part of the
    // inversion.
    if (ok)
        Spans = trustedSpans(method, values, M, A->MethodContext());
    for (int i = 0; i < M.Rows(); ++i)
        M(i, 0) = abscissas(i, 0);
    if (!ok || std::none_of(Spans.begin(), Spans.end(), [](const RowSpan &s) { return s.first < s.last; }))
        return false;
    if (method->UsesWeeksCorrection() && A->MethAssumption()->WellPenetrating() == wpPartial && well && pumpwell) {
        const double kvkh =
            A->MethAssumption()->AquiferIsotropy() == aiAnisotropicVertical ? param(AL, 2) : 1.0;
        const double weeks = well->WeeksFS(kvkh, b, pumpwell);
        for (int i = 0; i < M.Rows(); ++i)
            M(i, 1) += weeks;
    }
    return true;
}

void TAnalysisChartRenderer::drawDimlessModelCurves(Pass &P, TAnalysisDatalist *AL)
{
    TAnalysis *A = P.A;
    const bool derivative = A->ViewTypecurveDerivation();
    TMtx M;
    std::vector<RowSpan> spans;
    if (!dimlessModelCurve(A, AL, P.Chart, derivative, M, spans))
        return;
    const TPointerStyle *style = listStyle(A, AL, 0);
    for (const RowSpan &span : spans) {
        if (A->ViewTypecurve() && span.first < span.last)
            series(P, M, 1, span.first, span.last, false, dlLine, style, modelCurveColor(style, false), false);
        const int firstDerivative = std::max(1, span.first), lastDerivative = std::min(M.Rows() - 2, span.last);
        if (derivative && M.Cols() > 2 && firstDerivative < lastDerivative)
            series(P, M, 2, firstDerivative, lastDerivative, false, dlLine, style, modelCurveColor(style, true), false);
    }
}

bool TAnalysisChartRenderer::DimlessModelCurveRange(TAnalysis *A, TCmChart &Chart, double &Lowest, double &Largest)
{
    Lowest = NAN;
    Largest = NAN;
    if (!A || !A->Dimless() || A->TimeDrawdown() || !(A->ViewTypecurve() || A->ViewTypecurveDerivation()))
        return false;
    for (int i = 0; i < A->Count(); ++i) {
        TMtx M;
        std::vector<RowSpan> spans;
        // The drawn curve's own samples: the result caches serve the
        // drawing that follows with the same matrix and spans.
        if (!dimlessModelCurve(A, A->Items(i), Chart, A->ViewTypecurveDerivation(), M, spans))
            continue;
        for (const RowSpan &span : spans)
            for (int r = span.first; r <= span.last; ++r) {
                const double v = M(r, 1);
                if (!std::isfinite(v))
                    continue;
                if (v > 0 && (std::isnan(Lowest) || v < Lowest))
                    Lowest = v;
                if (std::isnan(Largest) || v > Largest)
                    Largest = v;
            }
    }
    return std::isfinite(Largest);
}

} // namespace brv
