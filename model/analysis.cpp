#include "model/analysis.h"

#include "foundation/persist/class_registry.h"
#include "foundation/persist/file_header.h"
#include "foundation/settings/settings.h"
#include "model/well_capacity.h"
#include "foundation/persist/stream_helpers.h"
#include "model/field_test.h"
#include "solutions/method_catalogues.h"
#include "solutions/pumptest_methods.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <utility>

namespace brv {

namespace {

QString AnalysisText(const char *source) { return QCoreApplication::translate("brv::TAnalysis", source); }

// The capacity the old-parameter list starts with.
constexpr int OldParamsCapacity = 15;

bool isMoench(const TMethod *m) { return dynamic_cast<const TMoenchDoublePorosity *>(m) != nullptr; }
bool isPapadopulos(const TMethod *m) { return dynamic_cast<const TPapadopulos *>(m) != nullptr; }

TDateTime today() { return std::floor(Now()); }

// An int32 field of which only the low byte is the value.
int readLowByte(BinaryStream &S, int highest)
{
    const qint64 at = S.position();
    const int value = static_cast<int>(static_cast<std::uint32_t>(S.readI32()) & 0xFFu);
    if (value > highest)
        throw StreamError(
            QStringLiteral("Damaged stream: value %1 at position %2 outside 0..%3").arg(value).arg(at).arg(highest));
    return value;
}

} // namespace

TOldParam::TOldParam(const TAnalysisDatalist *ADL) : TObjectListOf<TMethodParam>(true, 0)
{
    if (!ADL)
        return;
    const TObjectListOf<TMethodParam> &params = *ADL->MethodParams();
    for (int i = 0; i < params.Count(); ++i) {
        auto copy = std::make_unique<TMethodParam>();
        copy->Assign(params[i]);
        Add(copy.release());
    }
    Datalist = ADL->Datalist();
}

void TOldParam::AssignToADL(TAnalysisDatalist *ADL) const
{
    if (!ADL)
        return;
    TObjectListOf<TMethodParam> &params = *ADL->MethodParams();
    const int n = std::min(Count(), params.Count());
    for (int i = 0; i < n; ++i)
        params[i]->Assign(Items(i));
}

TAnalysis::TAnalysis(TTest *ATest) : TObjectListOf<TAnalysisDatalist>(true, 0)
{
    FShowDefaultTypecurves = false;
    FDerivSetting = std::make_unique<TDerivSetting>();
    FSameDeriv = true;
    SetLegayMethodID(0);
    FName = AnalysisText("New analysis");
    FDate = today();
    FTimeRange = trAll;
    fTest = ATest;
    FTimeDrawdown = !ForPumptest();
    TObjectListOf<TMethod> *catalogue = Catalogue();
    FMethod = catalogue && catalogue->Count() > 0 ? catalogue->Items(0) : nullptr;
    FMethAssumption = std::make_unique<TMethAssumption>();
    if (FMethod)
        FMethAssumption->Assign(FMethod->Assumption());
    FViewData = true;
    FViewTypecurve = true;
    FViewDataDerivation = false;
    FViewTypecurveDerivation = false;
    FMarkerSize = 7;
    CommentFont = std::make_unique<TStreamFont>();
    FRecoveryOnly = false;
    TypecurveList = std::make_unique<TTypecurveList>(true, 0);
    FViewDischarge = false;
    FFillQ = false;
    FFillQColor = clBlue;
    FLineWidth = 3;
    FDrawWaterlevelLine = true;
    FDrawDatapoints = true;
    FDrawMeasuredData = false;
    FTopAxisText = AnalysisText("Time");
    FLeftAxisText = AnalysisText("Drawdown");
    FQAxisText = AnalysisText("Discharge");
    FFlowState = fsTransient;
    FBlockGeometry = bgSlab;
    OldParamsList = std::make_unique<TObjectListOf<TOldParam>>(true, OldParamsCapacity);
    FPapaCalculate = pcWellboreOnly;
    FPapaCDA = 100;
    FPapaSF = 5;
    FPapaShowInReport = true;
}

TAnalysis::TAnalysis(TBare) : TObjectListOf<TAnalysisDatalist>(Bare) {}

TAnalysis::~TAnalysis() = default;

bool TAnalysis::ForPumptest() const { return fTest && fTest->IsPumptest(); }

TObjectListOf<TMethod> *TAnalysis::Catalogue() const { return ForPumptest() ? PumptestMethods : SlugtestMethods; }

std::unique_ptr<TMethodParam> TAnalysis::testUnitCopy(const TMethodParam *Prototype) const
{
    auto copy = std::make_unique<TMethodParam>();
    copy->Assign(Prototype);
    ConvertMethodParamToTestUnit(copy.get());
    return copy;
}

std::unique_ptr<TMethodParam> TAnalysis::legacyTimeParam() const
{
    return std::make_unique<TMethodParam>(AnalysisText("Time"), QStringLiteral("T"), 100, 1e-7, 1e30,
                                          fTest ? fTest->Unit_T() : units::s, true);
}

void TAnalysis::SetLegayMethodID(int v)
{
    FLegayMethodID = v;
    if (v <= 0)
        return;
    for (int i = 0; i < Count(); ++i) {
        TObjectListOf<TMethodParam> &params = *Items(i)->MethodParams();
        for (int k = params.Count() - 1; k >= 2; --k)
            params.FreeAt(k);
        if (params.Count() > 1) {
            TMethodParam *p = params[1];
            if (v == lmTheisRecovery) {
                p->SetMinValue(-1e30);
                p->SetMaxValue(1e30);
                p->SetVisible(false);
            } else {
                p->SetMinValue(1e-29);
                p->SetMaxValue(0.5);
                p->SetVisible(true);
            }
        }
        if (v == lmCooperJacobDistance)
            params.Add(legacyTimeParam().release());
    }
}

void TAnalysis::PrepareDatalistIndices() const
{
    const bool pumptest = ForPumptest();
    const TObjectList *lists = pumptest ? fTest->WLDataLists() : nullptr;
    for (int i = 0; i < Count(); ++i) {
        TAnalysisDatalist *item = Items(i);
        if (!pumptest)
            item->SetDataListIndex(-2);
        else
            item->SetDataListIndex(lists && item->Datalist() ? lists->IndexOf(item->Datalist()) : -1);
    }
}

void TAnalysis::InitWaterlevelData(TObjectList *AList)
{
    if (!ForPumptest()) {
        SetWaterlevelData(fTest ? fTest->SingleWaterlevel() : nullptr);
        return;
    }
    FWLDataList = AList;
    for (int i = Count() - 1; i >= 0; --i) {
        TAnalysisDatalist *item = Items(i);
        const int index = item->DataListIndex();
        auto *list = AList && index >= 0 && index < AList->Count() ? dynamic_cast<TDatalist *>(AList->Items(index))
                                                                   : nullptr;
        if (list) {
            item->SetDatalist(list);
        } else {
            if (FActiveList == item)
                FActiveList = nullptr;
            FreeAt(i);
        }
    }
}

void TAnalysis::SetWaterlevelData(TDatalist *ADatalist)
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->SetDatalist(ADatalist);
}

int TAnalysis::IndexOfDatalist(const TDatalist *ADatalist) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Datalist() == ADatalist)
            return i;
    return -1;
}

bool TAnalysis::AddData(TDatalist *ADatalist)
{
    if (IndexOfDatalist(ADatalist) >= 0)
        return false;
    auto item = std::make_unique<TAnalysisDatalist>(ADatalist, FTimeRange, fTimeStart, fTimeEnd, FDerivSetting.get());
    TObjectListOf<TMethodParam> &params = *item->MethodParams();
    if (FMethod) {
        const int n = IsLegacy() ? std::min(2, FMethod->Count()) : FMethod->Count();
        for (int i = 0; i < n; ++i)
            params.Add(testUnitCopy(FMethod->Param(i)).release());
    }
    if (IsLegacy()) {
        if (FLegayMethodID == lmTheisRecovery && params.Count() > 1) {
            params[1]->SetMinValue(-1e30);
            params[1]->SetMaxValue(1e30);
            params[1]->SetVisible(false);
        }
        if (FLegayMethodID == lmCooperJacobDistance)
            params.Add(legacyTimeParam().release());
    }
    for (int i = OldParamsList->Count() - 1; i >= 0; --i) {
        TOldParam *old = OldParamsList->Items(i);
        if (old->Datalist == ADatalist) {
            old->AssignToADL(item.get());
            OldParamsList->FreeAt(i);
        }
    }
    if (!IsLegacy() && FMethod)
        FMethod->UpdateMethParams(params, *FMethAssumption);
    // Every kind of list gets the matrix of the analysis's settings at once
    // (derivative setting and recovery included), so that a fit or a chart
    // right after adding never works on the bare construction matrix.
    RefreshMtx(item.get());
    Add(item.release());
    return true;
}

bool TAnalysis::RemoveData(const TDatalist *ADatalist)
{
    const int index = IndexOfDatalist(ADatalist);
    if (index < 0)
        return false;
    for (int i = OldParamsList->Count() - 1; i >= 0; --i)
        if (OldParamsList->Items(i)->Datalist == ADatalist)
            OldParamsList->FreeAt(i);
    TAnalysisDatalist *item = Items(index);
    OldParamsList->Add(new TOldParam(item));
    if (FActiveList == item)
        FActiveList = nullptr;
    FreeAt(index);
    return true;
}

void TAnalysis::ForgetDatalist(const TDatalist *ADatalist)
{
    for (int i = OldParamsList->Count() - 1; i >= 0; --i)
        if (OldParamsList->Items(i)->Datalist == ADatalist)
            OldParamsList->FreeAt(i);
}

void TAnalysis::UpdateData(const TDatalist *ADatalist)
{
    const int index = IndexOfDatalist(ADatalist);
    if (index >= 0)
        RefreshMtx(Items(index));
}

void TAnalysis::UpdateDataForTimeLimits()
{
    for (int i = 0; i < Count(); ++i)
        RefreshMtx(Items(i));
}

bool TAnalysis::WellIsUsed(const TWell *AWell) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Datalist() && Items(i)->Datalist()->Well() == AWell)
            return true;
    return false;
}

void TAnalysis::DeleteWellObjects(const TWell *AWell)
{
    for (int i = Count() - 1; i >= 0; --i) {
        TAnalysisDatalist *item = Items(i);
        if (item->Datalist() && item->Datalist()->Well() == AWell) {
            if (FActiveList == item)
                FActiveList = nullptr;
            FreeAt(i);
        }
    }
}

void TAnalysis::SetActiveByDatalist(const TDatalist *ADatalist)
{
    const int index = IndexOfDatalist(ADatalist);
    FActiveList = index >= 0 ? Items(index) : nullptr;
}

namespace {
// Positions in the pumping-test catalogue.
enum : int {
    pmTheis = 0,
    pmHantush = 1,
    pmTheisJacob = 2,
    pmNeuman = 3,
    pmPapadopulos = 4,
    pmDoublePorosity = 5,
    pmBoulton = 6,
    pmMoench = 7,
    pmHantushStorage = 8,
    pmAgarwal = 9,
    pmClontsRamey = 10
};
// Positions in the slug-test catalogue.
enum : int { smHvorslev = 1, smBouwerRice = 2, smButlerHighK = 3 };

TMethod *pumptestMethod(int position)
{
    return PumptestMethods && position < PumptestMethods->Count() ? PumptestMethods->Items(position) : nullptr;
}
} // namespace

void TAnalysis::ChangeMethod(TMethod *NewMethod)
{
    OldParamsList->FreeAll();
    const int oldPosition = PumptestMethods ? PumptestMethods->IndexOf(FMethod) : -1;
    SetLegayMethodID(0);
    if (ForPumptest()) {
        TAquiferIsotropy isotropy = FMethAssumption->AquiferIsotropy();
        TWellPenetrating penetration = FMethAssumption->WellPenetrating();
        int option = 0;
        TAquiferType type = atUnkown;
        const int position = PumptestMethods ? PumptestMethods->IndexOf(NewMethod) : -1;
        bool setHere = false;
        switch (position) {
        case pmTheis: type = atConfined; option = 1; break;
        case pmHantush: type = atLeaky; break;
        case pmTheisJacob:
            type = atUnconfined;
            isotropy = aiIsotropic;
            penetration = wpFully;
            break;
        case pmNeuman:
            type = atUnconfined;
            isotropy = aiAnisotropicVertical;
            option = 1;
            break;
        case pmPapadopulos: type = atConfined; setHere = true; break;
        case pmDoublePorosity: type = atFracture; setHere = true; break;
        case pmBoulton:
            type = atUnconfined;
            isotropy = aiAnisotropicVertical;
            option = 2;
            break;
        case pmMoench: type = atFractureSkin; setHere = true; break;
        case pmHantushStorage: type = atLeaky; option = 1; setHere = true; break;
        case pmAgarwal: type = atConfined; option = 2; setHere = true; break;
        case pmClontsRamey: type = atConfined; option = 4; setHere = true; break;
        default: break;
        }
        // A method set here may share the assumptions of the old one
        // (Theis and Papadopulos are both confined): the short cut of
        // ChangeAssumption must not keep the old method's parameters then.
        if (setHere && FMethod != NewMethod) {
            FMethod = NewMethod;
            FMethodJustReplaced = true;
        }
        const auto isHantush = [](int p) { return p == pmHantush || p == pmHantushStorage; };
        std::vector<int> keep;
        if (isHantush(oldPosition) && isHantush(position))
            keep.push_back(4);
        ChangeAssumption(type, FMethAssumption->AquiferExtent(), isotropy, FMethAssumption->Pumprate(), penetration,
                         keep, option);
        return;
    }
    FMethod = NewMethod;
    const int position = SlugtestMethods ? SlugtestMethods->IndexOf(NewMethod) : -1;
    if (position == smHvorslev || position == smBouwerRice) {
        FDimless = false;
        FViewDataDerivation = false;
        FViewTypecurveDerivation = false;
    } else if (position == smButlerHighK) {
        FMethAssumption->SetAquiferType(fTest && fTest->AquiferType() == atConfined ? atConfined : atUnconfined);
    }
    for (int i = 0; i < Count(); ++i) {
        TObjectListOf<TMethodParam> &params = *Items(i)->MethodParams();
        params.FreeAll();
        if (FMethod)
            for (int k = 0; k < FMethod->Count(); ++k)
                params.Add(testUnitCopy(FMethod->Param(k)).release());
    }
}

void TAnalysis::ChangeAssumption(TAquiferType AType, TAquiferExtent AExtent, TAquiferIsotropy AIsotropy,
                                 TPumprate APumprate, TWellPenetrating APenetrating, const std::vector<int> &KeepParams,
                                 int AOption)
{
    OldParamsList->FreeAll();
    const bool methodReplaced = std::exchange(FMethodJustReplaced, false);
    TMethAssumption &a = *FMethAssumption;
    if (!methodReplaced && a.AquiferType() == AType && a.AquiferExtent() == AExtent && a.AquiferIsotropy() == AIsotropy &&
        a.WellPenetrating() == APenetrating && !(AType == atUnconfined && AOption > 0) &&
        !(AType == atLeaky && !KeepParams.empty()) && !(AType == atConfined && AOption > 0)) {
        a.SetPumprate(APumprate);
        return;
    }
    const auto select = [this](int position) {
        if (TMethod *m = pumptestMethod(position))
            FMethod = m;
    };
    switch (AType) {
    case atConfined:
        if (AOption == 4)
            select(pmClontsRamey);
        else if (AOption == 2)
            select(pmAgarwal);
        else if (!(FMethod == pumptestMethod(pmPapadopulos) && AOption != 1))
            select(pmTheis);
        break;
    case atUnconfined:
        if (APenetrating == wpPartial || AIsotropy == aiAnisotropicVertical) {
            if (AOption == 0)
                select(Preferences().PreferNeuman ? pmNeuman : pmBoulton);
            else if (AOption == 1)
                select(pmNeuman);
            else if (AOption == 2)
                select(pmBoulton);
        } else {
            select(pmTheisJacob);
        }
        break;
    case atLeaky: select(AOption == 0 ? pmHantush : pmHantushStorage); break;
    case atFracture: select(pmDoublePorosity); break;
    case atFractureSkin: select(pmMoench); break;
    case atUnkown: break;
    }
    a.SetAquiferType(AType);
    a.SetAquiferExtent(AExtent);
    a.SetAquiferIsotropy(AIsotropy);
    a.SetPumprate(APumprate);
    a.SetWellPenetrating(APenetrating);
    if (!FMethod)
        return;
    const int firstReplaced = AType == atFracture ? 1 : 2;
    for (int i = 0; i < Count(); ++i) {
        TObjectListOf<TMethodParam> &params = *Items(i)->MethodParams();
        std::vector<std::pair<int, double>> kept;
        for (int position : KeepParams)
            if (position >= 0 && position < params.Count())
                kept.emplace_back(position, params[position]->Value());
        for (int k = params.Count() - 1; k >= firstReplaced; --k)
            params.FreeAt(k);
        for (int k = firstReplaced; k < FMethod->Count(); ++k)
            params.Add(testUnitCopy(FMethod->Param(k)).release());
        for (const auto &[position, value] : kept)
            if (position < params.Count())
                params[position]->SetValue(value);
        if (params.Count() > 1 && FMethod->Count() > 1) {
            params[1]->SetName(FMethod->Param(1)->Name());
            params[1]->SetShortName(FMethod->Param(1)->ShortName());
        }
    }
    for (int i = 0; i < Count(); ++i)
        FMethod->UpdateMethParams(*Items(i)->MethodParams(), a);
}

void TAnalysis::createOwnedMembers()
{
    if (!FMethAssumption)
        FMethAssumption = std::make_unique<TMethAssumption>(Bare);
    if (!CommentFont)
        CommentFont = std::make_unique<TStreamFont>();
    if (!TypecurveList)
        TypecurveList = std::make_unique<TTypecurveList>(true, 0);
    if (!FDerivSetting)
        FDerivSetting = std::make_unique<TDerivSetting>();
}

void TAnalysis::ReadData(BinaryStream &S)
{
    createOwnedMembers();
    FName = ReadStreamString(S);
    FStrUser = FileCarries(5, 4) ? ReadStreamString(S) : QString();
    FMadeBy = ReadStreamString(S);
    FComment = ReadStreamString(S);
    FEnclosure = ReadStreamString(S);
    if (FileCarries(5, 6)) {
        FLeftAxisText = ReadStreamString(S);
        FTopAxisText = ReadStreamString(S);
        FQAxisText = ReadStreamString(S);
    }
    FDate = S.readDouble();
    FTimeRange = ReadEnum(S, trBetween);
    fTimeStart = S.readDouble();
    fTimeEnd = S.readDouble();
    FViewData = S.readBool();
    FViewTypecurve = S.readBool();
    FViewDataDerivation = S.readBool();
    FViewTypecurveDerivation = S.readBool();
    FMarkerSize = S.readI32();
    FRecoveryOnly = S.readBool();
    FLegayMethodID = FileCarries(5, 7) ? S.readI32() : 0;
    // The id selects one of four straight-line evaluations; anything else
    // would leave an analysis that no evaluation can handle.
    if (FLegayMethodID != 0 && (FLegayMethodID < lmCooperJacobTime || FLegayMethodID > lmTheisRecovery))
        throw StreamError(QStringLiteral("Damaged stream: unknown straight-line evaluation %1").arg(FLegayMethodID));
    const bool pumptestCatalogue = FileCarries(5, 1) ? ReadEnumOrdinal(S, 1) == 1 : true;
    const int index = S.readI32();
    TObjectListOf<TMethod> *catalogue = pumptestCatalogue ? PumptestMethods : SlugtestMethods;
    if (!catalogue || index < 0 || index >= catalogue->Count())
        throw ListIndexError();
    FMethod = catalogue->Items(index);
    if (isMoench(FMethod)) {
        // Stored wide; only the low byte carries the value, and files hold
        // whatever the upper bytes happened to be.
        FBlockGeometry = static_cast<TBlockGeometry>(readLowByte(S, bgSphere));
        FFlowState = static_cast<TFlowState>(readLowByte(S, fsTransient));
    }
    FPapaCalculate = pcWellboreOnly;
    FPapaCDA = 100;
    FPapaSF = 5;
    FPapaShowInReport = true;
    if (isPapadopulos(FMethod) && FileCarries(5, 9)) {
        FPapaCalculate = ReadEnum(S, pcCalcWellbore, true);
        FPapaCDA = S.readDouble();
        FPapaSF = S.readDouble();
        FPapaShowInReport = S.readBool();
    }
    FMethAssumption->Read(S);
    if (FileVersionMajor() > 5)
        CommentFont->Load(S);
    else
        CommentFont->LoadShortString(S);
    const std::int32_t chartSize = S.readI32();
    if (chartSize < 0)
        throw StreamError(QStringLiteral("Damaged stream: chart layout of negative size"));
    S.require(chartSize);
    FChartStream = S.readBytes(chartSize);
    FSameDeriv = true;
    if (FileCarries(5, 9)) {
        FSameDeriv = S.readBool();
        FDerivSetting->Read(S);
        FShowDefaultTypecurves = S.readBool();
    } else {
        FShowDefaultTypecurves = false;
    }
    FDimless = FileCarries(5, 1) ? S.readBool() : false;
    if (FileCarries(5, 1))
        TypecurveList->ReadData(S);
    if (FileCarries(5, 3)) {
        FTimeDrawdown = S.readBool();
        FViewDischarge = S.readBool();
        FFillQ = S.readBool();
        FFillQColor = S.readI32();
        FLineWidth = S.readI32();
        FDrawWaterlevelLine = S.readBool();
        FDrawDatapoints = S.readBool();
        FDrawMeasuredData = S.readBool();
    } else {
        FTimeDrawdown = false;
        FViewDischarge = false;
        FFillQ = false;
        FFillQColor = clBlue;
        FLineWidth = 4;
        FDrawWaterlevelLine = true;
        FDrawDatapoints = true;
        FDrawMeasuredData = false;
    }
    if (!OldParamsList)
        OldParamsList = std::make_unique<TObjectListOf<TOldParam>>(true, OldParamsCapacity);
    TObjectList::ReadData(S);
}

void TAnalysis::WriteData(BinaryStream &S) const
{
    PrepareDatalistIndices();
    WriteStreamString(S, FName);
    WriteStreamString(S, FStrUser);
    WriteStreamString(S, FMadeBy);
    WriteStreamString(S, FComment);
    WriteStreamString(S, FEnclosure);
    WriteStreamString(S, FLeftAxisText);
    WriteStreamString(S, FTopAxisText);
    WriteStreamString(S, FQAxisText);
    S.writeDouble(FDate);
    WriteEnum(S, FTimeRange);
    S.writeDouble(fTimeStart);
    S.writeDouble(fTimeEnd);
    S.writeBool(FViewData);
    S.writeBool(FViewTypecurve);
    S.writeBool(FViewDataDerivation);
    S.writeBool(FViewTypecurveDerivation);
    S.writeI32(FMarkerSize);
    S.writeBool(FRecoveryOnly);
    S.writeI32(FLegayMethodID);
    const bool pumptest = ForPumptest();
    S.writeU8(pumptest ? 1 : 0);
    TObjectListOf<TMethod> *catalogue = pumptest ? PumptestMethods : SlugtestMethods;
    const int index = catalogue ? catalogue->IndexOf(FMethod) : -1;
    // An index the reader would refuse must not reach a file.
    if (index < 0)
        throw EModelError(QStringLiteral("The method of analysis \"%1\" is not in its catalogue").arg(FName));
    S.writeI32(index);
    if (isMoench(FMethod)) {
        WriteEnum(S, FBlockGeometry, true);
        WriteEnum(S, FFlowState, true);
    }
    if (isPapadopulos(FMethod)) {
        WriteEnum(S, FPapaCalculate, true);
        S.writeDouble(FPapaCDA);
        S.writeDouble(FPapaSF);
        S.writeBool(FPapaShowInReport);
    }
    FMethAssumption->Write(S);
    CommentFont->Store(S);
    S.writeI32(static_cast<std::int32_t>(FChartStream.size()));
    S.writeBytes(FChartStream);
    S.writeBool(FSameDeriv);
    FDerivSetting->Write(S);
    S.writeBool(FShowDefaultTypecurves);
    S.writeBool(FDimless);
    TypecurveList->WriteData(S);
    S.writeBool(FTimeDrawdown);
    S.writeBool(FViewDischarge);
    S.writeBool(FFillQ);
    S.writeI32(FFillQColor);
    S.writeI32(FLineWidth);
    S.writeBool(FDrawWaterlevelLine);
    S.writeBool(FDrawDatapoints);
    S.writeBool(FDrawMeasuredData);
    TObjectListOf<TAnalysisDatalist>::WriteData(S);
}

void TAnalysis::Assign(const TAnalysis *Source)
{
    if (!Source)
        return;
    QByteArray bytes;
    {
        BinaryStream out(&bytes);
        Source->WriteData(out);
    }
    BinaryStream in(&bytes);
    // The copy is read back in the current layout, whatever file the
    // source once came from.
    TFileVersionScope current;
    ReadData(in);
    InitWaterlevelData(ForPumptest() ? fTest->WLDataLists() : nullptr);
    UpdateDataForTimeLimits();
}

void TAnalysis::ConvertTime(TConvType NewTime)
{
    if (fTest) {
        fTimeStart = ConvertUnit(fTimeStart, fTest->Unit_T(), NewTime);
        fTimeEnd = ConvertUnit(fTimeEnd, fTest->Unit_T(), NewTime);
        for (int i = 0; i < Count(); ++i)
            Items(i)->ConvertRuleTimes(fTest->Unit_T(), NewTime);
    }
    for (int i = 0; i < Count(); ++i)
        Items(i)->ConvertTime(NewTime);
    UpdateParamsFormUnits();
    OldParamsList->FreeAll();
}

void TAnalysis::ConvertLength(TConvType NewLength)
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->ConvertLength(NewLength);
    UpdateParamsFormUnits();
    OldParamsList->FreeAll();
}

void TAnalysis::ConvertTransmissivity(TConvType NewTransmissivity)
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->ConvertTransmissivity(NewTransmissivity);
    UpdateParamsFormUnits();
    OldParamsList->FreeAll();
}

void TAnalysis::ConvertMethodParamToTestUnit(TMethodParam *TheParam) const
{
    if (!TheParam || !fTest)
        return;
    TheParam->ConvertUnit(fTest->Unit_L());
    TheParam->ConvertUnit(fTest->Unit_T());
    TheParam->ConvertUnit(fTest->Unit_Tra());
}

void RegisterAnalysisClasses()
{
    RegisterStreamClass(&TAnalysis::ReadData, &TAnalysis::WriteData);
    RegisterStreamClass<TSpecCap>(&TAnalysis::ReadData, &TAnalysis::WriteData);
    RegisterStreamClass<TWellLosses>(&TAnalysis::ReadData, &TAnalysis::WriteData);
}

} // namespace brv
