/*
 * Supplies the shared behaviour of an analytical solution: evaluation over a list of times, NaN
 * defaults for the optional inversions, parameter lookup, image wells and language-dependent
 * descriptions. Drawdowns hands its list to DrawdownsByTime, which calls the virtual Drawdown once
 * per time with the caller's own data. Bounded aquifers are treated by superposition:
 * CreateImageWell extends the well matrix and the rate steps together, so that well row and
 * rate-step index keep matching.
 */
#include "solutions/method.h"

#include "solutions/message_sink.h"

#include <QCoreApplication>

#include <algorithm>

namespace brv {

TMethod::TMethod(const QString &AName) : fName(AName), FAssumption(std::make_unique<TMethAssumption>()) {}

TMethod::~TMethod() = default;

QString MethodText(const char *source) { return QCoreApplication::translate("brv::TMethod", source); }

// Fills DimLessParams and FDimLessSources in step, so one index serves both. The pointer itself is
// kept for later lookups, so ADescription must outlive the method, as a string literal does.
void TMethod::AddDimLessParam(const QString &AName, double AValue, const char *ADescription, bool Localised)
{
    DimLessParams.Add(new TDimLessParam(AName, Localised ? MethodText(ADescription) : QString::fromUtf8(ADescription),
                                        AValue));
    FDimLessSources.push_back(Localised ? ADescription : nullptr);
}

void TMethod::ReloadDimLessDescriptions()
{
    // DimLessParams is public and can change length without FDimLessSources, hence the shorter of
    // the two.
    const int n = std::min<int>(DimLessParams.Count(), static_cast<int>(FDimLessSources.size()));
    for (int i = 0; i < n; ++i)
        if (FDimLessSources[i])
            DimLessParams[i]->SetDescription(MethodText(FDimLessSources[i]));
}

void TMethod::Drawdowns(const TVec &Times, TVec &Result, double AThickness, const TMtx &WellData,
                        const TRateStepList *Discharge, const TMethodParamList &Params,
                        const TMethAssumption &TheAssumptions, const TMethodContext &Context) const
{
    DrawdownsByTime(Times, Result, AThickness, WellData, Discharge, Params, TheAssumptions, Context);
}

void TMethod::DrawdownsByTime(const TVec &Times, TVec &Result, double AThickness, const TMtx &WellData,
                              const TRateStepList *Discharge, const TMethodParamList &Params,
                              const TMethAssumption &TheAssumptions, const TMethodContext &Context) const
{
    const int n = Times.Length();
    if (Result.Length() != n)
        Result.Size(n);
    for (int k = 0; k < n; ++k)
        Result[k] = Drawdown(Times[k], AThickness, WellData, Discharge, Params, TheAssumptions, Context);
}

// NaN compares unequal even to itself, so callers must test for it with std::isnan.
double TMethod::DimLessDrawdownCheck(const std::vector<double> &, double, const TMethodContext &) const { return NAN; }

double TMethod::DimLessDrawdownUntabled(const std::vector<double> &, double, const TMethodContext &) const
{
    return NAN;
}

TMethodParam *TMethod::Param(int index) const { return static_cast<TMethodParam *>(Items(index)); }

// Short names stay the same after a language switch, unlike the display names, so they are usable
// as keys.
int TMethod::FindParamIndex(const QString &AIdentifier) const
{
    for (int i = 0; i < Count(); ++i)
        if (Param(i)->ShortName() == AIdentifier)
            return i;
    return -1;
}

bool TMethod::CreateImageWell(TMtx *WellData, TRateStepList *Discharge, TAquiferExtent AquiferExtent, double P,
                              IMessageSink *Msgs) const
{
    if (!WellData || !Discharge || WellData->Rows() != 2 || Discharge->Count() != 1) {
        if (Msgs)
            Msgs->AddMessage(QStringLiteral("[Error] This calculation is not possible with multiple pumping wells."));
        return false;
    }
    const int cols = WellData->Cols();
    WellData->Resize(3, cols);
    // The image copies the pumping well's row except for its distance: with P = 5, a well at 10 m
    // gets an image at 50 m.
    for (int c = 0; c < cols; ++c)
        (*WellData)(2, c) = (*WellData)(1, c);
    (*WellData)(2, wm::Distance) *= P;

    // A pumping well without a rate-step matrix pumps nothing; its image
    // then pumps nothing either.
    const TMtxObject *steps = (*Discharge)[0];
    // A deep copy, so that negating the rates leaves the real well's steps alone.
    auto image = steps ? std::make_unique<TMtxObject>(*steps) : std::make_unique<TMtxObject>();
    if (AquiferExtent == aeBoundedRecharge && image->Cols() >= 2)
        for (int i = 0; i < image->Rows(); ++i)
            (*image)(i, 1) *= -1;
    // Lands at index 1, which RateSteps finds for well row 2, the row added above.
    Discharge->Add(image.release());
    return true;
}

double ParamValueIn(const TMethodParamList &Params, int index, TConvType unit)
{
    const TMethodParam &p = *Params[index];
    // most parameter copies already hold SI units
    return p.ValueUnit() == unit ? p.Value() : Convert(p.Value(), p.ValueUnit(), unit);
}

double TransmissivitySI(const TMethodParamList &Params) { return ParamValueIn(Params, 0, units::m2_s); }

} // namespace brv
