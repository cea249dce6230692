// The pumping test's forward model: the well matrix and the rate steps of
// one analysis data list, the drawdown cache key, the horizontal-well
// geometry and the drawdown grid of the contour map.
#include "model/pumptest.h"

#include "model/analysis_datalist.h"
#include "foundation/persist/status.h"
#include "foundation/persist/stream_helpers.h"
#include "model/trend_statistics.h"
#include "platform/parallel.h"
#include "solutions/fit/opt_control.h"
#include "solutions/message_sink.h"
#include "solutions/pumptest_methods.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

namespace brv {

namespace {

QString ModelText(const char *source) { return QCoreApplication::translate("brv::TPumptest", source); }

// The end time of a step that lasts beyond any time of interest.
constexpr double kEndless = 1e15;

// A grid node closer to a pumping well than this, for a well without a
// radius of its own, is moved out to it: the line source is singular there.
constexpr double kGridWellRadius = 0.1; // m
// A drawdown grid that would take at least this long on one thread is split
// over the cores. On a busy machine threads started for less cost about as
// much as they save (bench_contour BM_DrawdownGridTheis: break-even at about
// 3 ms of Theis nodes when every core is in use, far less on an idle one).
constexpr double kGridSecondsToSplit = 0.003;
// An evaluation of the forward model that took at least this long on one
// thread has the next ones split over the cores: ten times what waking the
// helpers costs on an idle machine (tens of microseconds), and a third of
// a Neuman evaluation at a piezometer (bench_pumptest
// BM_NeumanPiezometerFit), while a Theis or Hantush fit's evaluations
// (tens of microseconds) stay on the fit thread.
constexpr double kModelSecondsToSplit = 0.0003;
// One evaluation in this many is timed, the first among them. Reading the
// clock around every one cost a Theis fit of the Fetter data an eighth of
// its time (bench_pumptest BM_FetterTheisFit); an evaluation's cost changes
// slowly over a fit, so a sample decides as well.
constexpr int kEvaluationsPerTiming = 32;

const char *const kMissingThicknessText = QT_TRANSLATE_NOOP(
    "brv::TPumptest",
    "[Error] Missing Parameter: Aquifer Thickness. Enter a value in the Pumping Test (or Slug Test) tab.");
const char *const kBValueZeroText =
    QT_TRANSLATE_NOOP("brv::TPumptest", "[Error] Distance from Bottom of Well Screen to Top of Aquifer (b value) at "
                                        "%s is 0. Enter a b value in the <Pumping Test> tab.");
const char *const kBValueTooLargeText =
    QT_TRANSLATE_NOOP("brv::TPumptest", "[Error] Distance from Bottom of Well Screen to Top of Aquifer (b value) at "
                                        "%s is greater than the aquifer thickness.");

const char *const kScreenRadiusText =
    QT_TRANSLATE_NOOP("brv::TPumptest", "[Error] Enter a screen radius in the wells table for %s.");
const char *const kCasingRadiusText =
    QT_TRANSLATE_NOOP("brv::TPumptest", "[Error] Enter a casing radius in the wells table for %s.");
const char *const kSinglePumpingWellText =
    QT_TRANSLATE_NOOP("brv::TPumptest", "[Error] This calculation is not possible with multiple pumping wells.");
const char *const kHorizontalWellText = QT_TRANSLATE_NOOP(
    "brv::TPumptest", "[Error] The Clonts & Ramey method needs a horizontal pumping well. Check \"Horizontal well\" "
                      "for %s in the wells table.");

const char *const kNoGridMethodText =
    QT_TRANSLATE_NOOP("brv::TPumptest", "[Error] The analysis has no method whose drawdowns can be computed.");
const char *const kNoPumpingWellText = QT_TRANSLATE_NOOP("brv::TPumptest", "[Error] The test has no pumping well.");
const char *const kPumpingWellXText =
    QT_TRANSLATE_NOOP("brv::TPumptest", "[Error] Enter the x coordinate of the pumping well %s in the wells table.");
const char *const kPumpingWellYText =
    QT_TRANSLATE_NOOP("brv::TPumptest", "[Error] Enter the y coordinate of the pumping well %s in the wells table.");
const char *const kClontsRameyGridText = QT_TRANSLATE_NOOP(
    "brv::TPumptest", "[Error] The drawdowns of the Clonts & Ramey method cannot be computed over the map.");

QString withName(const char *source, const QString &name)
{
    return ModelText(source).replace(QStringLiteral("%s"), name);
}

// Every message of the model goes to the caller's list and to the fit
// control object; TOptControl locks on its own.
class TModelMessages : public IMessageSink {
public:
    TModelMessages(IMessageSink *Msgs, TOptControl *Control) : m_msgs(Msgs), m_control(Control) {}
    void AddMessage(const QString &message) override
    {
        if (m_msgs)
            m_msgs->AddMessage(message);
        if (m_control && static_cast<IMessageSink *>(m_control) != m_msgs)
            m_control->AddMessage(message);
    }

private:
    IMessageSink *m_msgs;
    TOptControl *m_control;
};

double ownRadius(const TWell &W) { return W.UseRW() ? W.EffectiveRadius() : W.ScreenRadius(); }

bool positive(double v) { return !std::isnan(v) && v > 0; }

// The well data a method cannot do without. The well-bore storage
// solutions evaluate at the analysed well's own screen and casing radius,
// the fracture-skin solution at the pumping well's screen radius, and the
// horizontal-well solution needs one horizontal pumping well. Without them
// the methods give no drawdown at all; this says why.
bool checkMethodWells(const TMethod *M, const TWell &W, const TObjectListOf<TTimeDischarge> &pumping,
                      IMessageSink &messages)
{
    bool ok = true;
    auto need = [&](bool given, const char *text, const TWell &well) {
        if (!given) {
            messages.AddMessage(withName(text, well.Name()));
            ok = false;
        }
    };
    if (dynamic_cast<const TPapadopulos *>(M) || dynamic_cast<const TAgarwalSkin *>(M)) {
        need(positive(ownRadius(W)), kScreenRadiusText, W);
        need(positive(W.CasingRadius()), kCasingRadiusText, W);
    } else if (dynamic_cast<const TMoenchDoublePorosity *>(M)) {
        if (pumping.Count() > 0)
            need(positive(ownRadius(*pumping.Items(0)->Well())), kScreenRadiusText, *pumping.Items(0)->Well());
    } else if (dynamic_cast<const TClontsRamey *>(M)) {
        if (pumping.Count() > 1) {
            messages.AddMessage(ModelText(kSinglePumpingWellText));
            ok = false;
        } else if (pumping.Count() == 1) {
            need(pumping.Items(0)->Well()->Trivadel(), kHorizontalWellText, *pumping.Items(0)->Well());
        }
    }
    return ok;
}

// Columns 1 to 6 of a well-matrix row.
void fillWellRow(TMtx &M, int row, const TWell &W)
{
    M(row, wm::ScreenTop) = W.DValue();
    M(row, wm::ScreenBottom) = W.BValue();
    M(row, wm::FullyPenetrating) = W.FullyPenetrating() ? 1.0 : 0.0;
    M(row, wm::WellRadius) = ownRadius(W);
    M(row, wm::CasingRadius) = W.CasingRadius();
    M(row, wm::ScreenLength) = W.ScreenLength();
}

bool thicknessGiven(double thickness) { return !std::isnan(thickness) && thickness > 0; }

// The prepared model: the method runs on fixed geometry and rate steps.
//
// Every reading's drawdown depends on its own time only, so the readings of
// one evaluation can be computed in blocks on several cores. That pays for
// the Laplace-space solutions of partial penetration (a millisecond and
// more per evaluation of a few dozen readings), not for Theis (microseconds):
// one evaluation in kEvaluationsPerTiming is timed, and those up to the next
// timed one are split when it would have taken kModelSecondsToSplit on one
// thread. A block writes only its own readings, and its method's messages
// go to a list of its own that the calling thread passes on in the order of
// the readings afterwards, so that drawdowns and messages are those of the
// serial computation for any number of threads, and only the calling thread
// reaches the caller's message list and the fit control object.
class TPumptestModel : public TDrawdownModel {
public:
    TPumptestModel(IMessageSink *Msgs, TOptControl *Control) : Messages(Msgs, Control), Steps(true, 0)
    {
        Context.Messages = &Messages;
    }
    bool Compute(const TMethodParamList &Params, const TVec &Times, TVec &Result) override
    {
        // Most evaluations: one thread, not timed, as lean as a plain call.
        if (m_untimed > 0 && !split(Times)) {
            --m_untimed;
            Method->Drawdowns(Times, Result, B, Wells, &Steps, Params, Assumption, Context);
            return true;
        }
        return computeTimedOrSplit(Params, Times, Result);
    }

    TModelMessages Messages;
    TMethodContext Context;
    const TMethod *Method = nullptr;
    TMethAssumption Assumption;
    double B = 0;
    TMtx Wells;
    TRateStepList Steps;

private:
    struct TBlock {
        TMessageList Messages;
        std::exception_ptr Failure;
        double Seconds = 0;
    };
    bool split(const TVec &Times) const { return m_threads > 1 && Times.Length() > 1; }
    // A timed evaluation, or one of the readings in blocks on several
    // threads; the time of one split is that of its blocks summed, what one
    // thread would have taken.
    [[gnu::noinline]] bool computeTimedOrSplit(const TMethodParamList &Params, const TVec &Times, TVec &Result)
    {
        const bool timed = m_untimed == 0;
        if (!timed)
            --m_untimed;
        if (!split(Times)) {
            const auto started = std::chrono::steady_clock::now();
            Method->Drawdowns(Times, Result, B, Wells, &Steps, Params, Assumption, Context);
            decide(secondsSince(started));
            return true;
        }
        const int n = Times.Length();
        Result.Size(n);
        const int blocks = BlockCount(n, m_threads);
        std::vector<TBlock> parts(static_cast<std::size_t>(blocks));
        RunBlocks(n, m_threads, [&](int b, int from, int to) {
            TBlock &part = parts[static_cast<std::size_t>(b)];
            const auto started = timed ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point();
            // An exception ends this block as it would end the serial loop
            // at this reading; the earliest block's goes to the caller, as
            // the serial loop would have met it first.
            try {
                TVec times(std::vector<double>(Times.data() + from, Times.data() + to));
                TVec drawdowns;
                TMethodContext context = Context;
                context.Messages = &part.Messages;
                Method->Drawdowns(times, drawdowns, B, Wells, &Steps, Params, Assumption, context);
                std::copy(drawdowns.data(), drawdowns.data() + (to - from), Result.data() + from);
            } catch (...) {
                part.Failure = std::current_exception();
            }
            if (timed)
                part.Seconds = secondsSince(started);
        });
        double seconds = 0;
        for (const TBlock &part : parts) {
            for (const QString &line : part.Messages.Lines)
                Messages.AddMessage(line);
            if (part.Failure)
                std::rethrow_exception(part.Failure);
            seconds += part.Seconds;
        }
        if (timed)
            decide(seconds);
        return true;
    }
    // The threads of the evaluations up to the next timed one, from the time
    // one thread would have taken for this one.
    void decide(double seconds)
    {
        m_threads = WorkerThreads(seconds >= kModelSecondsToSplit);
        m_untimed = kEvaluationsPerTiming - 1;
    }
    static double secondsSince(std::chrono::steady_clock::time_point started)
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    }
    // The first evaluation is timed on one thread, or on the count a
    // ScopedWorkerThreads holds when the model is made.
    int m_threads = WorkerThreads(false);
    int m_untimed = 0; // evaluations before the next timed one
};

} // namespace

void TPumptest::MakeRateSteps(TRateStepList &Steps, const TMethAssumption &Assumption, bool WithRecovery) const
{
    Steps.FreeAll();
    const double fT = Convert(1.0, Unit_T(), units::s);
    const double fQ = Convert(1.0, Unit_Dis(), units::m3_s);
    for (int i = 0; i < DischargeList->Count(); ++i) {
        const TTimeDischarge *q = DischargeList->Items(i);
        auto steps = std::make_unique<TMtxObject>();
        if (q->Constant()) {
            steps->Size(1, 2);
            (*steps)(0, 0) = kEndless;
            (*steps)(0, 1) = q->ConstantRate() * fQ;
        } else if (WithRecovery) {
            // The last rate that was pumped, read from the points the list's
            // cache is made of.
            double last = 0;
            for (int p = q->Count() - 1; p >= 0; --p)
                if (q->Items(p)->Y() > 0) {
                    last = q->Items(p)->Y();
                    break;
                }
            steps->Size(1, 2);
            (*steps)(0, 0) = kEndless;
            (*steps)(0, 1) = last * fQ;
        } else if (q->Count() > 0) {
            const int n = q->Count();
            steps->Size(n, 2);
            for (int p = 0; p < n; ++p) {
                (*steps)(p, 0) = q->Items(p)->X() * fT;
                (*steps)(p, 1) = q->Items(p)->Y() * fQ;
            }
            if (Assumption.Pumprate() == prConstant) {
                const double tLast = (*steps)(n - 1, 0);
                double mean = (*steps)(0, 0) * (*steps)(0, 1);
                for (int p = 1; p < n; ++p)
                    mean += ((*steps)(p, 0) - (*steps)(p - 1, 0)) * (*steps)(p, 1);
                // A history without pumping time pumps its last rate from
                // the start, as the uncollapsed steps would.
                mean = tLast != 0 ? mean / tLast : (*steps)(n - 1, 1);
                steps->Size(1, 2);
                (*steps)(0, 0) = tLast;
                (*steps)(0, 1) = mean;
            }
        }
        Steps.Add(steps.release());
    }
}

std::unique_ptr<TDrawdownModel> TPumptest::PrepareDrawdowns(TAnalysis *A, TAnalysisDatalist *AL,
                                                            TOptControl *OptControl, IMessageSink *Msgs)
{
    if (!A || !AL || !A->Method() || !A->MethAssumption())
        return nullptr;
    const TWell *W = AL->Datalist() ? AL->Datalist()->Well() : nullptr;
    if (!W)
        return nullptr;
    for (int i = 0; i < DischargeList->Count(); ++i)
        if (!DischargeList->Items(i)->Well())
            return nullptr;

    auto model = std::make_unique<TPumptestModel>(Msgs, OptControl);
    IMessageSink &messages = model->Messages;
    const TMethAssumption &assumption = *A->MethAssumption();
    model->Method = A->Method();
    model->Assumption.Assign(&assumption);
    model->Context.BlockGeometry = A->BlockGeometry();
    model->Context.FlowState = A->FlowState();
    bool failed = false;

    // 2. thickness
    const bool partial = assumption.WellPenetrating() == wpPartial;
    double b = 0;
    if (!thicknessGiven(Thickness())) {
        const bool needed = assumption.AquiferType() == atUnconfined || assumption.AquiferType() == atFracture ||
                            partial || dynamic_cast<const TClontsRamey *>(A->Method()) != nullptr;
        if (needed) {
            messages.AddMessage(ModelText(kMissingThicknessText));
            failed = true;
        }
    } else {
        b = ConvertUnit(Thickness(), Unit_L(), units::m);
    }
    model->B = b;

    // 4. rate steps
    MakeRateSteps(model->Steps, assumption, A->RecoveryOnly());

    // 5. observation row
    const int n = DischargeList->Count();
    TMtx &M = model->Wells;
    M.Size(n + 1, wm::Columns);
    M(0, wm::Distance) = W->GetWellDistance(W, nullptr);
    fillWellRow(M, 0, *W);
    double xD, yD, zD, zwD, LD;
    if (GetClontRameyDimlessParams(AL, xD, yD, zD, zwD, LD)) {
        M(0, wm::XD) = xD;
        M(0, wm::YD) = yD;
        M(0, wm::ZD) = zD;
        M(0, wm::ZWD) = zwD;
        M(0, wm::LD) = LD;
    }

    // 6. b values of the observation well
    if (partial) {
        QString error;
        if (!A->CheckWellBValues(AL, error)) {
            messages.AddMessage(error);
            failed = true;
        }
    }

    // 7. pumping-well rows
    for (int i = 0; i < n; ++i) {
        const TWell *P = DischargeList->Items(i)->Well();
        TStatus distanceMessages;
        M(i + 1, wm::Distance) = P->GetWellDistance(W, &distanceMessages);
        for (const QString &line : distanceMessages.Lines())
            messages.AddMessage(line);
        fillWellRow(M, i + 1, *P);
        if (partial) {
            if (P->BValue() == 0 || std::isnan(P->BValue())) {
                messages.AddMessage(withName(kBValueZeroText, P->Name()));
                failed = true;
            } else if (P->BValue() > b) {
                messages.AddMessage(withName(kBValueTooLargeText, P->Name()));
                failed = true;
            }
        }
    }

    if (!checkMethodWells(A->Method(), *W, *DischargeList, messages))
        failed = true;

    // 8. image well of a bounded aquifer, with the list's own P
    const TAquiferExtent extent = assumption.AquiferExtent();
    if (extent == aeBoundedRecharge || extent == aeBoundedBarrier) {
        const int index = A->Method()->FindParamIndex(QStringLiteral("P"));
        if (index >= 0) {
            const TMethodParamList &own = *AL->MethodParams();
            const double P = index < own.Count() ? own[index]->Value() : std::numeric_limits<double>::quiet_NaN();
            if (!A->Method()->CreateImageWell(&M, &model->Steps, extent, P, &messages))
                return nullptr;
        }
    }

    if (failed)
        return nullptr;
    return model;
}

bool TPumptest::ComputeDrawdowns(TAnalysis *A, TAnalysisDatalist *AL, const TMethodParamList &Params,
                                 const TVec &Times, TVec &Result, TOptControl *OptControl, IMessageSink *Msgs)
{
    if (!A || !AL || Times.IsEmpty())
        return false;
    const std::unique_ptr<TDrawdownModel> model = PrepareDrawdowns(A, AL, OptControl, Msgs);
    return model && model->Compute(Params, Times, Result);
}

void TPumptest::WriteDigestInputs(TAnalysis *A, TAnalysisDatalist *AL, BinaryStream &s) const
{
    TTest::WriteDigestInputs(A, AL, s);
    WriteConvType(s, Unit_Dis());
    DischargeList->WriteData(s);
    // A discharge list names its well; the model reads the well's geometry.
    for (int i = 0; i < DischargeList->Count(); ++i) {
        const TWell *P = DischargeList->Items(i)->Well();
        s.writeBool(P != nullptr);
        if (P)
            P->Write(s);
    }
}

bool TPumptest::GetClontRameyDimlessParams(TAnalysisDatalist *AL, double &xD, double &yD, double &zD, double &zwD,
                                           double &LD)
{
    if (!AL || DischargeList->Count() != 1)
        return false;
    const TWell *P = DischargeList->Items(0)->Well();
    const TWell *W = AL->Datalist() ? AL->Datalist()->Well() : nullptr;
    if (!P || !W || !P->Trivadel())
        return false;
    const double L = P->ScreenLength();
    const double b = ConvertUnit(Thickness(), Unit_L(), units::m);
    double x, y, z;
    if (W->Trivadel()) {
        const auto *wl = dynamic_cast<const TTimeWaterlevel *>(AL->Datalist());
        const double position = wl ? ConvertUnit(wl->TrivadelPosition(), Unit_L(), units::m)
                                   : std::numeric_limits<double>::quiet_NaN();
        x = position / L;
        y = ownRadius(*P) / L;
        z = 0;
    } else {
        const double direction = P->Direction();
        const double a = direction <= 90 ? 90 - direction : 450 - direction;
        const double alpha = a * std::numbers::pi / 180;
        double uW, vW, uP, vP;
        RotateCoordinates(uW, vW, W->X(), W->Y(), alpha);
        RotateCoordinates(uP, vP, P->X(), P->Y(), alpha);
        x = std::fabs(uW - uP) / L;
        y = std::fabs(vW - vP) / L;
        z = std::fabs(W->BValue() - P->BValue()) / L;
    }
    double zw = P->BValue() / b;
    if (zw > 0.5)
        zw = (b - P->BValue()) / b;
    xD = x;
    yD = y;
    zD = z;
    zwD = zw;
    LD = L / b;
    return true;
}

QStringList TPumptest::DrawdownGridProblems(TAnalysis *A, TAnalysisDatalist *AL) const
{
    TMessageList problems;
    if (!A || !AL || !A->Method() || !A->MethAssumption()) {
        problems.AddMessage(ModelText(kNoGridMethodText));
        return problems.Lines;
    }
    const TMethAssumption &assumption = *A->MethAssumption();
    if (DischargeList->Count() == 0)
        problems.AddMessage(ModelText(kNoPumpingWellText));
    // A pumping well that is not on the map cannot be placed in the grid.
    for (int k = 0; k < DischargeList->Count(); ++k) {
        const TWell *P = DischargeList->Items(k)->Well();
        if (!P)
            problems.AddMessage(ModelText(kNoPumpingWellText));
        else if (std::isnan(P->X()))
            problems.AddMessage(withName(kPumpingWellXText, P->Name()));
        else if (std::isnan(P->Y()))
            problems.AddMessage(withName(kPumpingWellYText, P->Name()));
    }
    if (!thicknessGiven(Thickness()) &&
        (assumption.AquiferType() == atUnconfined || assumption.AquiferType() == atFracture ||
         assumption.WellPenetrating() == wpPartial))
        problems.AddMessage(ModelText(kMissingThicknessText));
    // The horizontal-well solution needs the geometry of one observation
    // point; the grid has none to give it.
    if (dynamic_cast<const TClontsRamey *>(A->Method()))
        problems.AddMessage(ModelText(kClontsRameyGridText));
    else if (problems.Lines.isEmpty() && AL->Datalist() && AL->Datalist()->Well())
        checkMethodWells(A->Method(), *AL->Datalist()->Well(), *DischargeList, problems);
    problems.Lines.removeDuplicates();
    return problems.Lines;
}

bool TPumptest::GenerateDrawdownGrid(TMtx *Drawdown, const TVec *X, const TVec *Y, TAnalysis *A, TAnalysisDatalist *AL,
                                     double ATime, const std::atomic<bool> *Cancel, QStringList *Problems)
{
    if (!Drawdown || !X || !Y)
        return false;
    if (QStringList problems = DrawdownGridProblems(A, AL); !problems.isEmpty()) {
        if (Problems)
            *Problems = std::move(problems);
        return false;
    }
    const TMethAssumption &assumption = *A->MethAssumption();
    const int n = DischargeList->Count();
    Drawdown->Size(Y->Length(), X->Length());
    const double b = thicknessGiven(Thickness()) ? ConvertUnit(Thickness(), Unit_L(), units::m) : 0;

    TMtx M(n + 1, 6);
    for (int row = 0; row <= n; ++row) {
        M(row, wm::ScreenBottom) = b;
        M(row, wm::FullyPenetrating) = 1.0;
    }
    TRateStepList steps(true, 0);
    MakeRateSteps(steps, assumption, false);
    std::vector<double> nearest(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        const double r = ownRadius(*DischargeList->Items(k)->Well());
        nearest[static_cast<std::size_t>(k)] = r > 0 ? r : kGridWellRadius;
        // The fracture-skin solution works with the pumping well's radius,
        // as it does in the fit.
        M(k + 1, wm::WellRadius) = r;
    }

    TMethodContext context;
    context.BlockGeometry = A->BlockGeometry();
    context.FlowState = A->FlowState();
    const TMethodParamList &params = *AL->MethodParams();
    const TMethod &method = *A->Method();
    std::vector<const TWell *> pumping(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k)
        pumping[static_cast<std::size_t>(k)] = DischargeList->Items(k)->Well();
    // Columns from..to-1, each worker with its own well matrix; everything
    // else is only read.
    std::atomic<bool> cancelled{false};
    auto columns = [&](int from, int to) {
        TMtx W = M;
        for (int i = from; i < to; ++i) {
            if ((Cancel && Cancel->load(std::memory_order_relaxed)) || cancelled.load(std::memory_order_relaxed)) {
                cancelled = true;
                return;
            }
            for (int j = 0; j < Y->Length(); ++j) {
                for (int k = 0; k < n; ++k) {
                    const double r = pumping[static_cast<std::size_t>(k)]->GetWellDistance((*X)[i], (*Y)[j]);
                    const double rMin = nearest[static_cast<std::size_t>(k)];
                    W(k + 1, wm::Distance) = r < rMin ? rMin : r;
                }
                (*Drawdown)(j, i) = method.Drawdown(ATime, b, W, &steps, params, assumption, context);
            }
        }
    };
    // The cost of a node differs a hundredfold between methods (Theis or a
    // Laplace-space solution), so the first column is timed: only a grid
    // whose estimated time pays for starting threads is split. Every node is
    // computed from the same inputs in any block of columns, so the grid is
    // the same for any number of threads.
    const int nX = X->Length();
    if (nX == 0)
        return !cancelled;
    const auto started = std::chrono::steady_clock::now();
    columns(0, 1);
    const std::chrono::duration<double> first = std::chrono::steady_clock::now() - started;
    RunBlocks(nX - 1, WorkerThreads(first.count() * (nX - 1) >= kGridSecondsToSplit), [&](int, int from, int to) {
        try {
            columns(1 + from, 1 + to);
        } catch (...) {
            // An error of the method reaches the caller as if the grid had
            // been computed in one thread; the other blocks stop.
            cancelled = true;
            throw;
        }
    });
    return !cancelled;
}

} // namespace brv
