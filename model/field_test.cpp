#include "model/field_test.h"

#include "drawing/chart_tools.h"
#include "charts/cm_chart.h"
#include "model/analysis_datalist.h"
#include "model/data_correction.h"
#include "solutions/derivative.h"
#include "foundation/persist/file_header.h"
#include "foundation/settings/settings.h"
#include "foundation/persist/stream_helpers.h"
#include "platform/format.h"
#include "platform/ui_service.h"
#include "model/automatic_fit.h"
#include "solutions/fit/opt_control.h"
#include "solutions/typecurve.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

namespace brv {

namespace {

QString TestText(const char *source) { return QCoreApplication::translate("brv::TTest", source); }

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Points computed between two consecutive data times of a model curve.
constexpr int RefineSteps = 5;

} // namespace

TTest::TTest()
{
    const TPreferences &prefs = Preferences();
    FUnit_L = prefs.UnitLength;
    FUnit_LMap = prefs.UnitMap;
    FUnit_T = prefs.UnitTime;
    FUnit_Dis = prefs.UnitFlow;
    FUnit_Tra = prefs.UnitTrans;
    FUnit_P = prefs.UnitPressure;
    FCoordinateSystem = TTestCoordinateSystem::csDefault;
    FAnalysisList = std::make_unique<TAnalysisList>(true, 0);
    BEObject = std::make_unique<TPressureWaterlevel>();
    FThickness = NaN;
    GlobalCorrections = std::make_unique<TCorrectionList>(true, 0);
    FAquiferType = atUnkown;
    FShowInMap = true;
    Stats = std::make_unique<QStringList>();
    BufferDimless = std::make_unique<TDimlessList>();
    Bufferlist = std::make_unique<TBufferList>();
}

TTest::~TTest()
{
    // The analyses may point at lists of the kinds; they go first.
    FActivAnalysis = nullptr;
    FAnalysisList.reset();
}

void TTest::WireCorrection(TDataCorrection *ACorrection)
{
    if (!ACorrection)
        return;
    if (auto *baro = dynamic_cast<TBarometricCorrection *>(ACorrection))
        baro->SetOnGetBE([this] { return BE(); });
    ACorrection->SetOnGetUnit_L([this] { return FUnit_L; });
    ACorrection->SetOnGetUnit_T([this] { return FUnit_T; });
    ACorrection->SetOnGetUnit_P([this] { return FUnit_P; });
}

void TTest::Read(BinaryStream &S)
{
    if (!Stats)
        Stats = std::make_unique<QStringList>();
    if (!BufferDimless)
        BufferDimless = std::make_unique<TDimlessList>();
    if (!Bufferlist)
        Bufferlist = std::make_unique<TBufferList>();
    FName = ReadStreamString(S);
    if (FileCarries(5, 4))
        FStrUser = ReadStreamString(S);
    FPerformedBy = ReadStreamString(S);
    if (FileVersionMajor() >= 6) {
        FCustomAnalysisReportTitle = ReadStreamString(S);
        FCustomWLReportTitle = ReadStreamString(S);
    }
    FThickness = S.readDouble();
    FDate = S.readDouble();
    FUnit_L = ReadConvType(S);
    FUnit_LMap = ReadConvType(S);
    FUnit_T = ReadConvType(S);
    FUnit_Dis = ReadConvType(S);
    FUnit_Tra = ReadConvType(S);
    FUnit_P = ReadConvType(S);
    FAquiferType = ReadEnum(S, atFractureSkin);
    FShowInMap = S.readBool();
    FCoordinateSystem = TTestCoordinateSystem::csDefault;
    if (!BEObject)
        BEObject = std::make_unique<TPressureWaterlevel>(Bare);
    BEObject->ReadData(S);
    if (!GlobalCorrections)
        GlobalCorrections = std::make_unique<TCorrectionList>(Bare);
    GlobalCorrections->ReadData(S);
    for (int i = 0; i < GlobalCorrections->Count(); ++i)
        WireCorrection(GlobalCorrections->Items(i));
    if (!FAnalysisList)
        FAnalysisList = std::make_unique<TAnalysisList>(Bare);
    FAnalysisList->ReadData(S);
    for (int i = 0; i < FAnalysisList->Count(); ++i) {
        TAnalysis *a = FAnalysisList->Items(i);
        a->SetTest(this);
        // The stored catalogue byte chooses the list the method comes from;
        // a method of the other test kind reads cleanly but could never be
        // written again, so the project could not be saved.
        const TObjectListOf<TMethod> *catalogue = a->Catalogue();
        if (!catalogue || catalogue->IndexOf(a->Method()) < 0)
            throw StreamError(
                QStringLiteral("Damaged stream: the analysis \"%1\" has a method of another kind of test").arg(a->Name()));
        // Old files hold the chart layout in its legacy form; from here on
        // every stored layout is the current one.
        if (FileVersionMajor() <= 5 && !a->ChartStream().isEmpty()) {
            TCmChart chart;
            QByteArray legacy = a->ChartStream();
            BinaryStream in(&legacy);
            chart.LoadLegacy(in);
            QByteArray current;
            BinaryStream out(&current);
            chart.WriteToStream(out);
            a->ChartStream() = current;
        }
    }
}

void TTest::Write(BinaryStream &S) const
{
    WriteStreamString(S, FName);
    WriteStreamString(S, FStrUser);
    WriteStreamString(S, FPerformedBy);
    WriteStreamString(S, FCustomAnalysisReportTitle);
    WriteStreamString(S, FCustomWLReportTitle);
    S.writeDouble(FThickness);
    S.writeDouble(FDate);
    WriteConvType(S, FUnit_L);
    WriteConvType(S, FUnit_LMap);
    WriteConvType(S, FUnit_T);
    WriteConvType(S, FUnit_Dis);
    WriteConvType(S, FUnit_Tra);
    WriteConvType(S, FUnit_P);
    WriteEnum(S, FAquiferType);
    S.writeBool(FShowInMap);
    BEObject->WriteData(S);
    GlobalCorrections->WriteData(S);
    FAnalysisList->WriteData(S);
}

bool TTest::FitData(TAnalysis *A, TAnalysisDatalist *AL, TOptControl *OptControl)
{
    return brv::FitData(this, A, AL, OptControl);
}

bool TTest::ComputeDrawdowns(TAnalysis *, TAnalysisDatalist *, const TMethodParamList &, const TVec &, TVec &,
                             TOptControl *, IMessageSink *)
{
    throw AbstractError();
}

namespace {

// The model of a kind that computes everything on each call.
class TCallingModel : public TDrawdownModel {
public:
    TCallingModel(TTest *ATest, TAnalysis *A, TAnalysisDatalist *AL, TOptControl *OptControl, IMessageSink *Msgs)
        : fTest(ATest), fAnalysis(A), fAL(AL), fControl(OptControl), fMsgs(Msgs)
    {
    }
    bool Compute(const TMethodParamList &Params, const TVec &Times, TVec &Result) override
    {
        return fTest->ComputeDrawdowns(fAnalysis, fAL, Params, Times, Result, fControl, fMsgs);
    }

private:
    TTest *fTest;
    TAnalysis *fAnalysis;
    TAnalysisDatalist *fAL;
    TOptControl *fControl;
    IMessageSink *fMsgs;
};

} // namespace

std::unique_ptr<TDrawdownModel> TTest::PrepareDrawdowns(TAnalysis *A, TAnalysisDatalist *AL, TOptControl *OptControl,
                                                        IMessageSink *Msgs)
{
    return std::make_unique<TCallingModel>(this, A, AL, OptControl, Msgs);
}

QStringList TTest::ModelInputProblems(TAnalysis *A, TAnalysisDatalist *AL)
{
    TMessageList sink;
    if (!A || !AL || PrepareDrawdowns(A, AL, nullptr, &sink))
        return {};
    return sink.Lines;
}

TWellType TTest::GetWellType(const TWell *) const { throw AbstractError(); }
void TTest::SetWellType(TWell *, TWellType) { throw AbstractError(); }
TTimeWaterlevel *TTest::AddObsWell(TWell *) { throw AbstractError(); }
bool TTest::GetLineParams(TAnalysis *, TAnalysisDatalist *, double &, double &) { throw AbstractError(); }
bool TTest::SetLineParams(TAnalysis *, TAnalysisDatalist *, double, double) { throw AbstractError(); }

bool TTest::WellIsUsed(const TWell *AWell) const
{
    for (int i = 0; i < FAnalysisList->Count(); ++i)
        if (FAnalysisList->Items(i)->WellIsUsed(AWell))
            return true;
    return false;
}

void TTest::DeleteWellObjects(const TWell *AWell)
{
    for (int i = 0; i < FAnalysisList->Count(); ++i)
        FAnalysisList->Items(i)->DeleteWellObjects(AWell);
}

void TTest::UpdateData(const TDatalist *ADatalist)
{
    for (int i = 0; i < FAnalysisList->Count(); ++i)
        FAnalysisList->Items(i)->UpdateData(ADatalist);
}

TBarometricCorrection *TTest::BarometricCorrection() const
{
    for (int i = 0; i < GlobalCorrections->Count(); ++i)
        if (auto *c = dynamic_cast<TBarometricCorrection *>(GlobalCorrections->Items(i)))
            return c;
    return nullptr;
}

bool TTest::EditBEDlg()
{
    QString text;
    return BEObject->ExceDlg(FUnit_P, FUnit_L, text);
}

bool TTest::AddBarometricCorrection()
{
    TBarometricCorrection *correction = BarometricCorrection();
    std::unique_ptr<TBarometricCorrection> created;
    if (!correction) {
        created = std::make_unique<TBarometricCorrection>();
        correction = created.get();
    }
    WireCorrection(correction);
    const bool confirmed = correction->Edit();
    if (created && confirmed)
        GlobalCorrections->Add(created.release());
    if (!confirmed)
        return false;
    if (!std::isnan(BE()))
        return true;
    if (ui().MessageBox(TestText("A value for the Barometric Efficiency (BE) has not yet been specified. Do you want "
                                 "to enter or calculate BE now?"),
                        QString(), mtInformation, mbYesNo) == mrNo)
        return true;
    if (ui().MessageBox(TestText("Is the value for BE known? If not, select <No> and a calculation tool will open."),
                        QString(), mtConfirmation, mbYesNo) == mrNo) {
        EditBEDlg();
        return true;
    }
    const QString prompt = Format(TestText("BE (between %f and %f):"), {0.1, 0.9});
    QString last;
    do {
        const std::optional<QString> text = ui().InputBox(TestText("Enter Barometric Efficiency (BE)"), prompt, last);
        if (!text)
            break;
        last = *text;
        double value = 0;
        if (TryStrToFloat(last, value))
            SetBE(value);
    } while (std::isnan(BE()));
    return true;
}

bool TTest::AddTrendCorrection()
{
    TTrendCorrection *correction = TrendCorrection();
    std::unique_ptr<TTrendCorrection> created;
    if (!correction) {
        created = std::make_unique<TTrendCorrection>();
        correction = created.get();
    }
    WireCorrection(correction);
    correction->WellNames().clear();
    if (FWellList)
        for (int i = 0; i < FWellList->Count(); ++i)
            if (const auto *w = dynamic_cast<const TWell *>(FWellList->Items(i)))
                correction->WellNames().append(w->Name());
    const bool confirmed = correction->Edit();
    if (correction->TrendData().Count() > 0) {
        if (created && confirmed)
            GlobalCorrections->Add(created.release());
    } else if (!created) {
        GlobalCorrections->FreeObject(correction);
    }
    return confirmed;
}

TTrendCorrection *TTest::TrendCorrection() const
{
    for (int i = 0; i < GlobalCorrections->Count(); ++i)
        if (auto *c = dynamic_cast<TTrendCorrection *>(GlobalCorrections->Items(i)))
            return c;
    return nullptr;
}

TMethodContext TTest::dimlessContext(const TAnalysis *A) const
{
    if (!A)
        A = FActivAnalysis;
    return A ? A->MethodContext() : TMethodContext{};
}

bool TTest::GetDimlessTypecurve(const TMethod *AMethod, const std::vector<double> &Params, TMtx &ResultValues,
                                bool WithDerivation, const TAnalysis *A)
{
    const TMethodContext context = dimlessContext(A);
    if (const TMtx *cached = BufferDimless->GetData(AMethod, Params, ResultValues, WithDerivation,
                                                    context.BlockGeometry, context.FlowState)) {
        ResultValues = *cached;
        return true;
    }
    if (!AMethod)
        return false;
    const int rows = ResultValues.Rows();
    ResultValues.Resize(rows, std::max(ResultValues.Cols(), WithDerivation ? 3 : 2));
    for (int r = 0; r < rows; ++r)
        ResultValues(r, 1) = AMethod->DimLessDrawdown(Params, ResultValues(r, 0), context);
    if (WithDerivation)
        ComputeDerivative(ResultValues, true, dmStandard, 0);
    BufferDimless->AddNewest(std::make_unique<TDimlessBufferItem>(AMethod, Params, ResultValues, WithDerivation,
                                                                  context.BlockGeometry, context.FlowState));
    return true;
}

bool TTest::GetDimlessTypecurve(const TTypecurve *T, TMtx &ResultValues, bool WithDerivation, const TAnalysis *A)
{
    if (!T)
        return false;
    const TMethodContext context = dimlessContext(A);
    std::vector<double> params;
    if (T->DimLessParams)
        for (int i = 0; i < T->DimLessParams->Count(); ++i)
            params.push_back(T->DimLessParams->Items(i)->Value());
    if (const TMtx *cached = BufferDimless->GetData(T->Method, params, ResultValues, WithDerivation,
                                                    context.BlockGeometry, context.FlowState)) {
        ResultValues = *cached;
        return true;
    }
    const int rows = ResultValues.Rows();
    ResultValues.Resize(rows, std::max(ResultValues.Cols(), WithDerivation ? 3 : 2));
    for (int r = 0; r < rows; ++r)
        ResultValues(r, 1) = T->Drawdown(ResultValues(r, 0), context);
    if (WithDerivation)
        ComputeDerivative(ResultValues, true, dmStandard, 0);
    BufferDimless->AddNewest(std::make_unique<TDimlessBufferItem>(T->Method, params, ResultValues, WithDerivation,
                                                                  context.BlockGeometry, context.FlowState));
    return true;
}

TVec TTest::RefinedTimes(const TMtx &DataMtx)
{
    const int rows = DataMtx.Rows();
    if (rows == 0)
        return TVec();
    TVec times((rows - 1) * RefineSteps + 1);
    times[0] = DataMtx(0, 0);
    int k = 1;
    for (int i = 0; i + 1 < rows; ++i) {
        const double t0 = DataMtx(i, 0);
        const double t1 = DataMtx(i + 1, 0);
        const double dt = (t1 - t0) / RefineSteps;
        for (int j = 1; j <= RefineSteps; ++j)
            times[k++] = dt > 0 ? (j == RefineSteps ? t1 : t0 + j * dt) : t1;
    }
    return times;
}

void TTest::MakeDigest(TAnalysis *A, TAnalysisDatalist *AL, TDigestStream &Digest, const TVec &Times)
{
    BinaryStream &s = Digest.Stream();
    A->MethAssumption()->Write(s);
    AL->WriteData(s);
    const TWell *well = AL->Datalist() ? AL->Datalist()->Well() : nullptr;
    s.writeBool(well != nullptr);
    if (well)
        well->Write(s);
    WriteDigestInputs(A, AL, s);
    Digest.AddVector(Times);
}

void TTest::WriteDigestInputs(TAnalysis *A, TAnalysisDatalist *, BinaryStream &S) const
{
    S.writeU16(FUnit_L);
    S.writeU16(FUnit_T);
    S.writeDouble(FThickness);
    S.writeU8(static_cast<std::uint8_t>(FAquiferType));
    const TObjectListOf<TMethod> *catalogue = A->Catalogue();
    S.writeBool(A->ForPumptest());
    S.writeI32(catalogue ? catalogue->IndexOf(A->Method()) : -1);
    S.writeU8(static_cast<std::uint8_t>(A->BlockGeometry()));
    S.writeU8(static_cast<std::uint8_t>(A->FlowState()));
    S.writeBool(A->RecoveryOnly());
}

bool TTest::GetTypeCurveDrawdown(TAnalysis *A, TAnalysisDatalist *AL, TMtx *DrawdownData, bool WithDerivation,
                                 bool UseTime)
{
    if (!A || !AL || AL->Mtx().Rows() == 0 || AL->Mtx().Cols() == 0 || !DrawdownData)
        return false;
    TVec times;
    if (UseTime) {
        times.Size(DrawdownData->Rows());
        for (int r = 0; r < DrawdownData->Rows(); ++r)
            times[r] = DrawdownData->Cols() > 0 ? (*DrawdownData)(r, 0) : 0.0;
    } else {
        times = RefinedTimes(AL->Mtx());
    }
    TDigestStream digest;
    // The derivative column is part of the cached series.
    digest.Stream().writeBool(WithDerivation);
    MakeDigest(A, AL, digest, times);
    const TDigest key = digest.Digest();
    if (const TMtx *cached = Bufferlist->GetData(key)) {
        *DrawdownData = *cached;
        return true;
    }
    TVec seconds = times;
    for (int i = 0; i < seconds.Length(); ++i)
        seconds[i] = ConvertUnit(seconds[i], FUnit_T, units::s);
    TVec result;
    const bool ok = ComputeDrawdowns(A, AL, *AL->MethodParams(), seconds, result, nullptr, nullptr);
    if (!ok)
        return false;
    if (result.Length() != times.Length())
        return false;
    const int cols = WithDerivation ? 3 : 2;
    TMtx data = *DrawdownData;
    if (!UseTime) {
        data.Size(times.Length(), cols);
        for (int r = 0; r < times.Length(); ++r)
            data(r, 0) = times[r];
    } else if (data.Cols() < cols) {
        data.Resize(data.Rows(), cols);
    }
    for (int r = 0; r < times.Length(); ++r)
        data(r, 1) = ConvertUnit(result[r], units::m, FUnit_L);
    if (WithDerivation)
        ComputeDerivative(data, false, dmStandard, 0);
    *DrawdownData = data;
    Bufferlist->AddNewest(std::make_unique<TBufferItem>(key, data));
    return true;
}

bool TTest::GetTimeDrawdowns(TAnalysis *A, TAnalysisDatalist *AL, TVec &thetime, TVec &sobs, TVec &scals)
{
    if (!AL || AL->Mtx().Rows() < 2 || AL->Mtx().Cols() < 4)
        return false;
    const TMtx &m = AL->Mtx();
    std::vector<double> t, s;
    for (int r = 0; r < m.Rows(); ++r)
        if (m(r, 3) > 0) {
            t.push_back(ConvertUnit(m(r, 0), FUnit_T, units::s));
            s.push_back(ConvertUnit(m(r, 1), FUnit_L, units::m));
        }
    thetime = TVec(t);
    sobs = TVec(s);
    scals = TVec();
    if (!ComputeDrawdowns(A, AL, *AL->MethodParams(), thetime, scals, nullptr, nullptr) ||
        scals.Length() < thetime.Length()) {
        scals = TVec();
        return false;
    }
    if (scals.Length() > thetime.Length())
        scals.Resize(thetime.Length());
    return true;
}

void TTest::DrawScatterData(Canvas &ACanvas, TCmChart &AChart)
{
    TAnalysis *a = FActivAnalysis;
    if (!a || !a->ActiveList() || a->IsLegacy())
        return;
    AChart.BottomAxis()->SetCaption(TestText("s (observed)") + QStringLiteral("[") + StrLength() +
                                    QStringLiteral("]"));
    AChart.LeftAxis()->SetCaption(TestText("s (calculated)") + QStringLiteral("[") + StrLength() +
                                  QStringLiteral("]"));
    TVec t, sobs, scal;
    GetTimeDrawdowns(a, a->ActiveList(), t, sobs, scal);
    // The axes reach from 0 to the observed drawdowns on whichever side
    // they lie; data without a positive drawdown still get a span.
    double largest = 0, smallest = 0;
    for (int i = 0; i < sobs.Length(); ++i) {
        sobs[i] = ConvertUnit(sobs[i], units::m, FUnit_L);
        largest = std::max(largest, sobs[i]);
        smallest = std::min(smallest, sobs[i]);
    }
    for (int i = 0; i < scal.Length(); ++i)
        scal[i] = ConvertUnit(scal[i], units::m, FUnit_L);
    double limit = RoundUpToNiceValue({1, 2, 3, 5, 7}, largest);
    const double lower = RoundUpToNiceValue({1, 2, 3, 5, 7}, smallest);
    if (limit == 0 && lower == 0)
        limit = 1;
    if (AChart.BottomAxis()->Max() != limit || AChart.BottomAxis()->Min() != lower) {
        AChart.BottomAxis()->SetMin(lower);
        AChart.LeftAxis()->SetMin(lower);
        AChart.BottomAxis()->SetMax(limit);
        AChart.LeftAxis()->SetMax(limit);
        if (AChart.OnInvalidate)
            AChart.OnInvalidate();
    } else {
        const int n = std::min(sobs.Length(), scal.Length());
        TMtx pairs(n, 2);
        for (int i = 0; i < n; ++i) {
            pairs(i, 0) = sobs[i];
            pairs(i, 1) = scal[i];
        }
        if (n > 0)
            AChart.DrawData(ACanvas, &pairs, 0, 1, 0, n - 1, *AChart.BottomAxis(), *AChart.LeftAxis(), true, dlNone,
                            2, msCircle, 5, clRed, clBlack, false, clBlack, false);
    }
    AChart.DrawStraightLine(ACanvas, 1, 0, *AChart.BottomAxis(), *AChart.LeftAxis(), clRed, 4);
}

TAnalysis *TTest::DuplicateAnalysis()
{
    if (!FActivAnalysis)
        return nullptr;
    // A bare instance of the active analysis's own registered class (the
    // specific-capacity and well-loss kinds included); Assign fills it.
    TCreatedObject created = CreateObjectByClassName(FActivAnalysis->ClassName());
    auto *copy = dynamic_cast<TAnalysis *>(created.Object.get());
    if (!copy)
        return nullptr;
    created.Object.release();
    std::unique_ptr<TAnalysis> owned(copy);
    owned->SetTest(this);
    owned->Assign(FActivAnalysis);
    owned->SetName(FActivAnalysis->Name() + QStringLiteral(" - Copy"));
    FAnalysisList->Add(owned.get());
    FActivAnalysis = owned.release();
    return FActivAnalysis;
}

void TTest::ConvertTime(TConvType NewTime)
{
    for (int i = 0; i < FAnalysisList->Count(); ++i)
        FAnalysisList->Items(i)->ConvertTime(NewTime);
    for (int i = 0; i < GlobalCorrections->Count(); ++i)
        GlobalCorrections->Items(i)->ConvertTime(NewTime);
    FUnit_T = NewTime;
}

void TTest::ConvertLength(TConvType NewLength)
{
    for (int i = 0; i < FAnalysisList->Count(); ++i)
        FAnalysisList->Items(i)->ConvertLength(NewLength);
    for (int i = 0; i < GlobalCorrections->Count(); ++i)
        GlobalCorrections->Items(i)->ConvertLength(NewLength);
    const double factor = Convert(1.0, FUnit_L, NewLength);
    for (int i = 0; i < BEObject->Count(); ++i)
        BEObject->Items(i)->SetY(BEObject->Items(i)->Y() * factor);
    if (!std::isnan(FThickness))
        FThickness *= factor;
    FUnit_L = NewLength;
}

void TTest::ConvertPressure(TConvType NewPressure)
{
    for (int i = 0; i < GlobalCorrections->Count(); ++i)
        GlobalCorrections->Items(i)->ConvertPressure(NewPressure);
    const double factor = Convert(1.0, FUnit_P, NewPressure);
    for (int i = 0; i < BEObject->Count(); ++i)
        BEObject->Items(i)->SetX(BEObject->Items(i)->X() * factor);
    FUnit_P = NewPressure;
}

void TTest::ConvertDischarge(TConvType NewDischarge)
{
    for (int i = 0; i < FAnalysisList->Count(); ++i)
        FAnalysisList->Items(i)->ConvertDischarge(NewDischarge);
    FUnit_Dis = NewDischarge;
}

void TTest::ConvertTransmissivity(TConvType NewTransmissivity)
{
    for (int i = 0; i < FAnalysisList->Count(); ++i)
        FAnalysisList->Items(i)->ConvertTransmissivity(NewTransmissivity);
    FUnit_Tra = NewTransmissivity;
}

double TTest::ThicknessInMeter() const
{
    return std::isnan(FThickness) ? NaN : ConvertUnit(FThickness, FUnit_L, units::m);
}

bool TTest::editTitle(const QString &caption, QString &title)
{
    const std::optional<QString> text =
        ui().InputBox(caption, TestText("Enter a custom title or leave the field blank to use the standard text"), title);
    if (!text)
        return false;
    title = *text;
    return true;
}

bool TTest::EditAnalysisReportTitle()
{
    return editTitle(TestText("Analysis Report Title"), FCustomAnalysisReportTitle);
}

bool TTest::EditWLReportTitle() { return editTitle(TestText("Water Level Data Report Title"), FCustomWLReportTitle); }

QString TTest::WLReportTitle() const
{
    return FCustomWLReportTitle.isEmpty() ? StandardWLReportTitle() : FCustomWLReportTitle;
}

bool TTest::ContainsObject(const TObject *AObject) const
{
    if (!AObject)
        return false;
    if (AObject == this || AObject == FAnalysisList.get() || AObject == BEObject.get() ||
        AObject == GlobalCorrections.get())
        return true;
    if (FAnalysisList->IndexOf(AObject) >= 0)
        return true;
    return GlobalCorrections->IndexOf(AObject) >= 0;
}

} // namespace brv
