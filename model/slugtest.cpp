#include "model/slugtest.h"

#include "model/analysis_datalist.h"
#include "model/data_correction.h"
#include "foundation/persist/file_header.h"
#include "solutions/fit/opt_control.h"
#include "solutions/message_sink.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

namespace brv {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

QString SlugText(const char *source) { return QCoreApplication::translate("brv::TSlugtest", source); }

} // namespace

void RegisterSlugtestClasses() { RegisterStreamClass(&TSlugtest::Read, &TSlugtest::Write); }

TSlugtest::TSlugtest()
{
    Waterlevel = std::make_unique<TTimeWaterlevel>();
    wireWaterlevel();
    auto analysis = std::make_unique<TAnalysis>(this);
    analysis->SetName(analysis->Name() + QStringLiteral(" 1"));
    analysis->AddData(Waterlevel.get());
    AnalysisList()->Add(analysis.release());
    FWLt0 = NaN;
}

TSlugtest::~TSlugtest()
{
    // The analyses observe the water levels; they go before the list.
    SetActivAnalysis(nullptr);
    if (AnalysisList())
        AnalysisList()->FreeAll();
}

void TSlugtest::wireWaterlevel()
{
    if (TDataFilter *filter = Waterlevel->Filter()) {
        filter->SetOnGetUnit_L([this] { return Unit_L(); });
        filter->SetOnGetUnit_T([this] { return Unit_T(); });
    }
    for (int c = 0; c < Waterlevel->Corrections().Count(); ++c)
        WireCorrection(Waterlevel->Corrections().Items(c));
}

void TSlugtest::refresh()
{
    Waterlevel->RefreshMTX(GlobalCorrections.get(), nullptr, false);
    for (int i = 0; i < AnalysisList()->Count(); ++i)
        AnalysisList()->Items(i)->UpdateDataForTimeLimits();
}

void TSlugtest::SetWellList(TObjectList *AWellList)
{
    TTest::SetWellList(AWellList);
    if (Waterlevel)
        Waterlevel->SetWellList(AWellList);
}

double TSlugtest::InitalChange() const
{
    const double s = Waterlevel ? Waterlevel->StaticWaterlevel() : NaN;
    if (std::isnan(FWLt0) || std::isnan(s))
        return 0;
    return FWLt0 - s;
}

QString TSlugtest::StandardWLReportTitle() const { return SlugText("Slug Test - Water Level Data"); }

// ---------------------------------------------------------------- model

bool TSlugtest::ComputeDrawdowns(TAnalysis *A, TAnalysisDatalist *AL, const TMethodParamList &Params,
                                 const TVec &Times, TVec &Result, TOptControl *OptControl, IMessageSink *Msgs)
{
    if (!A || !AL || !A->Method() || Times.Length() == 0)
        return false;
    const double H0 = ConvertUnit(InitalChange(), Unit_L(), units::m);
    if (H0 == 0 || std::isnan(H0)) {
        const QString text = SlugText("[Error] - Initial change of WL is 0");
        if (Msgs)
            Msgs->AddMessage(text);
        if (OptControl)
            OptControl->AddMessage(text);
        return false;
    }
    const TWell *W = AL->Datalist() ? AL->Datalist()->Well() : nullptr;
    if (!W)
        return false;
    TMtx well(1, 6);
    well(0, wm::Distance) = 0;
    well(0, wm::ScreenTop) = W->GetDValue();
    well(0, wm::ScreenBottom) = W->BValue();
    well(0, wm::FullyPenetrating) = W->FullyPenetrating() ? 1.0 : 0.0;
    well(0, wm::WellRadius) = W->UseRW() ? W->GetEffectiveRadius() : W->ScreenRadius();
    well(0, wm::CasingRadius) = W->CasingRadius();
    TMethodContext context;
    context.Messages = Msgs;
    context.BlockGeometry = A->BlockGeometry();
    context.FlowState = A->FlowState();
    A->Method()->Drawdowns(Times, Result, H0, well, nullptr, Params, *A->MethAssumption(), context);
    return true;
}

void TSlugtest::MakeDigest(TAnalysis *A, TAnalysisDatalist *AL, TDigestStream &Digest, const TVec &Times)
{
    TTest::MakeDigest(A, AL, Digest, Times);
    Digest.Stream().writeDouble(ConvertUnit(InitalChange(), Unit_L(), units::m));
}

// ---------------------------------------------------------------- wells

void TSlugtest::clearSeries()
{
    Waterlevel->SetWell(nullptr);
    Waterlevel->FreeAll();
    Waterlevel->SetStaticWaterlevel(NaN);
    FWLt0 = NaN;
    refresh();
}

TWellType TSlugtest::GetWellType(const TWell *AWell) const
{
    return AWell && AWell == Waterlevel->Well() ? wtPumpwell : wtNotUsed;
}

void TSlugtest::SetWellType(TWell *AWell, TWellType NewType)
{
    if (NewType == wtPumpwell)
        Waterlevel->SetWell(AWell);
    else if (AWell && AWell == Waterlevel->Well())
        clearSeries();
}

TTimeWaterlevel *TSlugtest::AddObsWell(TWell *AWell)
{
    Waterlevel->SetWell(AWell);
    return nullptr;
}

bool TSlugtest::WellIsUsed(const TWell *AWell) const { return AWell && AWell == Waterlevel->Well(); }

void TSlugtest::InitWells(TObjectList *AWellList)
{
    TTest::InitWells(AWellList);
    Waterlevel->InitWells(AWellList);
}

void TSlugtest::DeleteWellObjects(const TWell *AWell)
{
    TTest::DeleteWellObjects(AWell);
    if (!AWell || AWell != Waterlevel->Well())
        return;
    // The test starts afresh: no well, no series, one new analysis.
    SetActivAnalysis(nullptr);
    AnalysisList()->FreeAll();
    clearSeries();
    auto analysis = std::make_unique<TAnalysis>(this);
    analysis->SetName(analysis->Name() + QStringLiteral(" 1"));
    analysis->AddData(Waterlevel.get());
    AnalysisList()->Add(analysis.release());
}

bool TSlugtest::ContainsObject(const TObject *AObject) const
{
    return TTest::ContainsObject(AObject) || (AObject && AObject == Waterlevel.get());
}

// ---------------------------------------------------------------- units

void TSlugtest::ConvertTime(TConvType NewTime)
{
    const double f = Convert(1.0, Unit_T(), NewTime);
    if (Waterlevel->Filter())
        Waterlevel->Filter()->ConvertTime(NewTime);
    for (int p = 0; p < Waterlevel->Count(); ++p)
        Waterlevel->Items(p)->SetX(Waterlevel->Items(p)->X() * f);
    for (int c = 0; c < Waterlevel->Corrections().Count(); ++c)
        Waterlevel->Corrections().Items(c)->ConvertTime(NewTime);
    TTest::ConvertTime(NewTime);
    refresh();
}

void TSlugtest::ConvertLength(TConvType NewLength)
{
    const double f = Convert(1.0, Unit_L(), NewLength);
    if (Waterlevel->Filter())
        Waterlevel->Filter()->ConvertLength(NewLength);
    for (int p = 0; p < Waterlevel->Count(); ++p)
        Waterlevel->Items(p)->SetY(Waterlevel->Items(p)->Y() * f);
    if (!std::isnan(Waterlevel->StaticWaterlevel()))
        Waterlevel->SetStaticWaterlevel(Waterlevel->StaticWaterlevel() * f);
    if (!std::isnan(FWLt0))
        FWLt0 *= f;
    for (int c = 0; c < Waterlevel->Corrections().Count(); ++c)
        Waterlevel->Corrections().Items(c)->ConvertLength(NewLength);
    TTest::ConvertLength(NewLength);
    refresh();
}

// ---------------------------------------------------------------- stream

void TSlugtest::Read(BinaryStream &S)
{
    TTest::Read(S);
    FWLt0 = S.readDouble();
    Waterlevel = std::make_unique<TTimeWaterlevel>();
    Waterlevel->ReadData(S);
    wireWaterlevel();
    Waterlevel->RefreshMTX(GlobalCorrections.get(), nullptr, false);
    for (int i = 0; i < AnalysisList()->Count(); ++i) {
        AnalysisList()->Items(i)->SetWaterlevelData(Waterlevel.get());
        AnalysisList()->Items(i)->UpdateDataForTimeLimits();
    }
}

void TSlugtest::Write(BinaryStream &S) const
{
    TTest::Write(S);
    S.writeDouble(FWLt0);
    Waterlevel->WriteData(S);
}

} // namespace brv
