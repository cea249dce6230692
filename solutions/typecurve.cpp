#include "solutions/typecurve.h"

#include "foundation/persist/file_header.h"
#include "foundation/persist/stream_helpers.h"
#include "platform/binary_stream.h"
#include "platform/format.h"
#include "solutions/method_catalogues.h"
#include "solutions/solution_dialogs.h"

#include <vector>

namespace brv {

namespace {
TMethod *firstOf(TObjectListOf<TMethod> *list) { return list && list->Count() > 0 ? (*list)[0] : nullptr; }
} // namespace

// ---------------------------------------------------------------- TTypecurve

TTypecurve::TTypecurve()
    : Method(firstOf(PumptestMethods)), DimLessParams(std::make_unique<TObjectListOf<TDimLessParam>>()),
      Font(std::make_unique<TStreamFont>()), FLineWidth(3), FLabelHorzPos(1000)
{
}

TTypecurve::~TTypecurve() = default;

TObjectListOf<TMethod> *TTypecurve::Catalogue() const { return PumptestMethods; }

bool TTypecurve::ReadsShortStringFont() const { return FileVersionMajor() <= 5; }

void TTypecurve::Read(BinaryStream &S)
{
    FLineWidth = S.readI32();
    FLineStyle = ReadEnum(S, PenStyle::Clear);
    FLabelHorzPos = S.readDouble();
    FLabelVertPos = ReadEnum(S, vpBelow);
    FColor = S.readI32();
    if (!Font)
        Font = std::make_unique<TStreamFont>();
    if (ReadsShortStringFont())
        Font->LoadShortString(S);
    else
        Font->Load(S);
    FName = ReadStreamString(S);
    const qint64 at = S.position();
    const std::int32_t index = S.readI32();
    if (index < 0) {
        Method = nullptr;
    } else {
        TObjectListOf<TMethod> *catalogue = Catalogue();
        if (!catalogue || index >= catalogue->Count())
            throw StreamError(
                QStringLiteral("Damaged stream: method index %1 at position %2 is not in the catalogue").arg(index).arg(at));
        Method = (*catalogue)[index];
    }
    if (!DimLessParams)
        DimLessParams = std::make_unique<TObjectListOf<TDimLessParam>>();
    DimLessParams->ReadData(S);
}

void TTypecurve::Write(BinaryStream &S) const
{
    S.writeI32(FLineWidth);
    WriteEnum(S, FLineStyle);
    S.writeDouble(FLabelHorzPos);
    WriteEnum(S, FLabelVertPos);
    S.writeI32(FColor);
    if (Font)
        Font->Store(S);
    else
        TStreamFont().Store(S);
    WriteStreamString(S, FName);
    const TObjectListOf<TMethod> *catalogue = Catalogue();
    S.writeI32(Method && catalogue ? catalogue->IndexOf(Method) : -1);
    if (DimLessParams)
        DimLessParams->WriteData(S);
    else
        TObjectListOf<TDimLessParam>().WriteData(S);
}

double TTypecurve::Drawdown(double TD, const TMethodContext &Context) const
{
    if (!Method)
        return 0;
    std::vector<double> values;
    if (DimLessParams) {
        values.reserve(DimLessParams->Count());
        for (int i = 0; i < DimLessParams->Count(); ++i)
            values.push_back((*DimLessParams)[i]->Value());
    }
    return Method->DimLessDrawdown(values, TD, Context);
}

TTypecurveDialogState TTypecurve::DialogState() const
{
    TTypecurveDialogState state;
    state.Method = DialogMethod();
    if (Font)
        state.Font = *Font;
    state.LineWidth = FLineWidth;
    state.Color = FColor;
    state.Name = FName;
    state.LabelPosText = FloatToStr(FLabelHorzPos);
    state.LabelVertPosIndex = FLabelVertPos;
    state.LineStyleIndex = static_cast<int>(FLineStyle);
    // The grid shows the selected method's parameters, with this curve's
    // own values in the rows it has.
    if (state.Method)
        for (int i = 0; i < state.Method->DimLessParams.Count(); ++i)
            state.ParamTexts << FloatToStr(state.Method->DimLessParams[i]->Value());
    if (DimLessParams)
        for (int i = 0; i < DimLessParams->Count() && i < state.ParamTexts.size(); ++i)
            state.ParamTexts[i] = FloatToStr((*DimLessParams)[i]->Value());
    return state;
}

TMethod *TTypecurve::DialogMethod() const { return Method ? Method : firstOf(Catalogue()); }

bool TTypecurve::ApplyDialogSettings(const TTypecurveDialogState &State)
{
    // Every cell is checked before anything changes, so a typing error
    // cannot leave the curve with half its parameters.
    std::vector<double> values;
    if (State.Method) {
        for (int i = 0; i < State.Method->DimLessParams.Count(); ++i) {
            double v = 0;
            if (i >= State.ParamTexts.size() || !TryStrToFloat(State.ParamTexts[i], v))
                return false;
            values.push_back(v);
        }
    }
    if (!Font)
        Font = std::make_unique<TStreamFont>();
    *Font = State.Font;
    FLineWidth = State.LineWidth;
    FColor = State.Color;
    FName = State.Name;
    double pos = FLabelHorzPos;
    TryStrToFloat(State.LabelPosText, pos);
    FLabelHorzPos = pos > 0 ? pos : 1000;
    if (State.LabelVertPosIndex >= vpAbove && State.LabelVertPosIndex <= vpBelow)
        FLabelVertPos = static_cast<TLblTypecuveVertPos>(State.LabelVertPosIndex);
    if (State.LineStyleIndex >= 0 && State.LineStyleIndex <= static_cast<int>(PenStyle::Clear))
        FLineStyle = static_cast<PenStyle>(State.LineStyleIndex);
    Method = State.Method;
    if (!DimLessParams)
        DimLessParams = std::make_unique<TObjectListOf<TDimLessParam>>();
    DimLessParams->FreeAll();
    for (std::size_t i = 0; i < values.size(); ++i) {
        auto *copy = new TDimLessParam;
        copy->Assign(Method->DimLessParams[static_cast<int>(i)]);
        copy->SetValue(values[i]);
        DimLessParams->Add(copy);
    }
    if (FOnRefreshGraph)
        FOnRefreshGraph(this);
    return true;
}

bool TTypecurve::Edit(TNotifyEvent RefreshGraph)
{
    FOnRefreshGraph = std::move(RefreshGraph);
    const TTypecurveDialogRunner &runner = solutionDialogs().typecurveDialog;
    if (!runner)
        return false;
    TTypecurveDialogState state = DialogState();
    const bool ok = runner(state, [this](const TTypecurveDialogState &s) { ApplyDialogSettings(s); });
    return ok && ApplyDialogSettings(state);
}

// ---------------------------------------------------------------- TSlugTypecurve

TSlugTypecurve::TSlugTypecurve() { Method = firstOf(SlugtestMethods); }

TObjectListOf<TMethod> *TSlugTypecurve::Catalogue() const { return SlugtestMethods; }

TTypecurveDialogState TSlugTypecurve::DialogState() const
{
    TTypecurveDialogState state = TTypecurve::DialogState();
    state.ForSlugtest = true;
    return state;
}

TMethod *TSlugTypecurve::DialogMethod() const { return Method ? Method : firstOf(SlugtestMethods); }

// ---------------------------------------------------------------- TTypecurveList

void TTypecurveList::DoAddTypecurve(TObject *Sender)
{
    auto *curve = dynamic_cast<TTypecurve *>(Sender);
    if (curve && IndexOf(curve) < 0)
        Add(curve);
    if (FOnAddTypecurve)
        FOnAddTypecurve(Sender);
}

TTypecurve *TTypecurveList::AddTypecurve(bool ForSlugtest, TNotifyEvent RefreshGraph)
{
    FOnAddTypecurve = std::move(RefreshGraph);
    TTypecurve *curve = ForSlugtest ? new TSlugTypecurve : new TTypecurve;
    const bool ok = curve->Edit([this](TObject *Sender) { DoAddTypecurve(Sender); });
    if (ok || IndexOf(curve) >= 0) {
        if (IndexOf(curve) < 0)
            Add(curve);
        return curve;
    }
    delete curve;
    return nullptr;
}

} // namespace brv
