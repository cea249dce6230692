/*
 * Holds the data of a pumping test and keeps its parts consistent: discharge series, water-level
 * series, one discharge/water-level series and the settings of the step-test extrapolation, on top
 * of what TTest keeps. Whether a well pumps follows from the discharge list alone, so changing a
 * well's role adds or frees series. Analyses refer to entries of the water-level list, so an entry
 * is detached from them before it is freed. Unit conversions rescale the stored numbers first,
 * then let the base class convert, and time and length conversions end by refreshing the derived
 * data. Read and Write share one field order.
 */
#include "model/pumptest.h"

#include "model/data_correction.h"
#include "foundation/persist/file_header.h"
#include "foundation/persist/stream_helpers.h"
#include "platform/ui_service.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

namespace brv {

namespace {

// The fixed context lets free code and methods look up the same group of translations.
QString PumpText(const char *source) { return QCoreApplication::translate("brv::TPumptest", source); }

// Stands for "no value" in results. It compares unequal even to itself, so callers have to test
// with std::isnan.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// A count of the step-test extrapolation; files never hold a negative one.
int ReadSettingCount(BinaryStream &S, const char *what)
{
    const std::int32_t v = S.readI32();
    // Zero passes; only a negative count ends the read. The argument named what goes into the
    // message alone, as Latin-1 text.
    if (v < 0)
        throw StreamError(QStringLiteral("Damaged stream: negative %1 (%2)").arg(QLatin1String(what)).arg(v));
    return v;
}

} // namespace

void RegisterPumptestClasses()
{
    RegisterStreamClass(&TPumptest::Read, &TPumptest::Write);
}

TPumptest::TPumptest()
{
    DischargeList = std::make_unique<TObjectListOf<TTimeDischarge>>(true, 0);
    WaterlevelList = std::make_unique<TObjectListOf<TTimeWaterlevel>>(true, 0);
    // A new test starts with one analysis, so the analysis list is not empty even before any well
    // is added.
    auto analysis = std::make_unique<TAnalysis>(this);
    analysis->SetName(analysis->Name() + QStringLiteral(" 1"));
    AnalysisList()->Add(analysis.release());
    FActiveWaterlevel = nullptr;
    FDischargeWaterlevel = std::make_unique<TDischargeWaterlevel>();
    // These three values also serve files older than 5.8, because Read leaves them untouched when
    // the stream does not carry them.
    FQWLSteps = 2;
    FQWLDatapoints = 5;
    FQWLTime = 1.0;
}

// The delegated constructor runs first, so the lists that AddPumpwell fills already exist here.
TPumptest::TPumptest(TWell *APumpwell) : TPumptest()
{
    AddPumpwell(APumpwell);
    FDischargeWaterlevel->SetWell(APumpwell);
    FCustomDischargeReportTitle.clear();
}

TPumptest::~TPumptest()
{
    // The analyses observe the water-level lists; they go before the lists.
    SetActivAnalysis(nullptr);
    if (AnalysisList())
        AnalysisList()->FreeAll();
}

void TPumptest::SetWellList(TObjectList *AWellList)
{
    TTest::SetWellList(AWellList);
    if (WaterlevelList)
        for (int i = 0; i < WaterlevelList->Count(); ++i)
            WaterlevelList->Items(i)->SetWellList(AWellList);
    if (DischargeList)
        for (int i = 0; i < DischargeList->Count(); ++i)
            DischargeList->Items(i)->SetWellList(AWellList);
    if (FDischargeWaterlevel)
        FDischargeWaterlevel->SetWellList(AWellList);
}

// ---------------------------------------------------------------- wells

TTimeDischarge *TPumptest::AddPumpwellOnly(TWell *APumpwell)
{
    // Adds a discharge series without a water-level series; SetWellType relies on this when the
    // well may already have one. The step-test series follows the pumping well added last. The
    // list owns the new object and the caller gets a borrowed pointer.
    auto *discharge = new TTimeDischarge;
    discharge->SetWell(APumpwell);
    discharge->SetWellList(WellList());
    DischargeList->Add(discharge);
    FDischargeWaterlevel->SetWell(APumpwell);
    return discharge;
}

// The filter asks for the units through callbacks at the moment it needs them, so a later unit
// conversion needs no new wiring. The callbacks capture this test, so the series must not be used
// after the test is gone. Series that are created here and series that are read from a stream both
// need this call.
void TPumptest::wireWaterlevel(TTimeWaterlevel *WL)
{
    if (TDataFilter *filter = WL->Filter()) {
        filter->SetOnGetUnit_L([this] { return Unit_L(); });
        filter->SetOnGetUnit_T([this] { return Unit_T(); });
    }
}

TTimeWaterlevel *TPumptest::AddObsWell(TWell *AWell)
{
    auto *wl = new TTimeWaterlevel;
    wl->SetWell(AWell);
    wireWaterlevel(wl);
    WaterlevelList->Add(wl);
    wl->SetWellList(WellList());
    return wl;
}

// A pumping well gets two series, one for its discharge and one for its own water level. Only the
// discharge series is returned.
TTimeDischarge *TPumptest::AddPumpwell(TWell *APumpwell)
{
    TTimeDischarge *discharge = AddPumpwellOnly(APumpwell);
    AddObsWell(APumpwell);
    return discharge;
}

// Compares by address. A null argument matches a discharge series that has no well, which is why
// GetWellType tests for null beforehand.
bool TPumptest::IsPumpwell(const TWell *AWell) const
{
    for (int i = 0; i < DischargeList->Count(); ++i)
        if (DischargeList->Items(i)->Well() == AWell)
            return true;
    return false;
}

bool TPumptest::WellIsUsed(const TWell *AWell) const
{
    for (int i = 0; i < WaterlevelList->Count(); ++i)
        if (WaterlevelList->Items(i)->Well() == AWell)
            return true;
    return IsPumpwell(AWell);
}

TWellType TPumptest::GetWellType(const TWell *AWell) const
{
    if (!AWell)
        return wtNotUsed;
    // The discharge list is asked first because a pumping well normally has a water-level series
    // too, and the type stored there would otherwise hide its role.
    if (IsPumpwell(AWell))
        return wtPumpwell;
    for (int i = 0; i < WaterlevelList->Count(); ++i)
        if (WaterlevelList->Items(i)->Well() == AWell)
            return WaterlevelList->Items(i)->WellType();
    return wtNotUsed;
}

void TPumptest::freeDischarges(const TWell *AWell)
{
    // Runs backwards because freeing an entry moves the later ones down. Going forwards, freeing
    // index 1 would put the old entry 2 at index 1 and the loop would skip it.
    for (int i = DischargeList->Count() - 1; i >= 0; --i)
        if (DischargeList->Items(i)->Well() == AWell)
            DischargeList->FreeAt(i);
}

void TPumptest::freeWaterlevel(int index)
{
    TTimeWaterlevel *wl = WaterlevelList->Items(index);
    // The selection of the user interface must not outlive its list.
    if (FActiveWaterlevel == wl)
        FActiveWaterlevel = nullptr;
    // Every analysis has to drop its reference while the series still exists; after FreeAt the
    // pointer would be stale.
    for (int a = 0; a < AnalysisList()->Count(); ++a)
        AnalysisList()->Items(a)->ForgetDatalist(wl);
    WaterlevelList->FreeAt(index);
}

// Turns a well into the given type. Series are reused where they exist, so switching between
// pumping and observation keeps the water-level measurements, while leaving the pumping role frees
// the discharge series.
void TPumptest::SetWellType(TWell *AWell, TWellType NewType)
{
    switch (NewType) {
    case wtPumpwell:
        if (!IsPumpwell(AWell))
            AddPumpwellOnly(AWell);
        // A well that already has a water-level series keeps it as it is; a second one is not
        // added.
        for (int i = 0; i < WaterlevelList->Count(); ++i)
            if (WaterlevelList->Items(i)->Well() == AWell)
                return;
        AddObsWell(AWell);
        return;
    case wtObsWell:
    case wtPiezometer:
        freeDischarges(AWell);
        for (int i = 0; i < WaterlevelList->Count(); ++i)
            if (WaterlevelList->Items(i)->Well() == AWell) {
                WaterlevelList->Items(i)->SetWellType(NewType);
                return;
            }
        AddObsWell(AWell)->SetWellType(NewType);
        return;
    case wtNotUsed:
        freeDischarges(AWell);
        for (int i = WaterlevelList->Count() - 1; i >= 0; --i) {
            TTimeWaterlevel *wl = WaterlevelList->Items(i);
            if (wl->Well() != AWell)
                continue;
            // RemoveData works on the series itself, so it has to come before freeWaterlevel,
            // which destroys it.
            for (int a = 0; a < AnalysisList()->Count(); ++a)
                AnalysisList()->Items(a)->RemoveData(wl);
            freeWaterlevel(i);
        }
        return;
    }
}

void TPumptest::DeleteWellObjects(const TWell *AWell)
{
    TTest::DeleteWellObjects(AWell);
    for (int i = WaterlevelList->Count() - 1; i >= 0; --i)
        if (WaterlevelList->Items(i)->Well() == AWell)
            freeWaterlevel(i);
    freeDischarges(AWell);
    // The well is going away; the step-test series must not keep it.
    if (AWell && FDischargeWaterlevel->Well() == AWell)
        FDischargeWaterlevel->SetWell(nullptr);
}

void TPumptest::InitWells(TObjectList *AWellList)
{
    TTest::InitWells(AWellList);
    FDischargeWaterlevel->InitWells(AWellList);
    for (int i = 0; i < WaterlevelList->Count(); ++i)
        WaterlevelList->Items(i)->InitWells(AWellList);
    for (int i = 0; i < DischargeList->Count(); ++i)
        DischargeList->Items(i)->InitWells(AWellList);
}

bool TPumptest::ContainsObject(const TObject *AObject) const
{
    if (TTest::ContainsObject(AObject))
        return true;
    // Without this test a null argument could equal an empty list pointer or a null entry.
    if (!AObject)
        return false;
    if (AObject == DischargeList.get() || DischargeList->IndexOf(AObject) >= 0)
        return true;
    return AObject == WaterlevelList.get() || WaterlevelList->IndexOf(AObject) >= 0;
}

// ---------------------------------------------------------------- corrections

bool TPumptest::AddCorrection(TTimeWaterlevel *WL)
{
    // The correction is wired before the dialog opens and stays owned here until a list takes it,
    // so cancelling destroys it. No series is refreshed; that is left to the caller.
    auto correction = std::make_unique<TDataCorrection>();
    WireCorrection(correction.get());
    const bool ok = correction->Edit();
    if (!ok)
        return false;
    if (correction->Global())
        GlobalCorrections->Add(correction.release());
    else if (WL)
        WL->Corrections().Add(correction.release());
    else
        return false; // a correction of no list is dropped, not added
    return true;
}

// ---------------------------------------------------------------- discharges

double TPumptest::GetAverageDischarge(int AIndex)
{
    // Gives the time-weighted mean rate in the current discharge unit. The time of a point is the
    // end of its step, so point i covers the span from point i - 1, and the first one starts at 0.
    if (AIndex < 0 || AIndex >= DischargeList->Count())
        return NaN;
    const TTimeDischarge *q = DischargeList->Items(AIndex);
    // A constant rate needs no points.
    if (q->Constant())
        return q->ConstantRate();
    if (q->Count() == 0)
        return NaN;
    // Read from the points the list's cache is made of: the straight-line
    // fits call this on the fit thread, which must not write the cache.
    int rows = q->Count();
    const double ft = Convert(1.0, Unit_T(), units::s);
    const double fq = Convert(1.0, Unit_Dis(), units::m3_s);
    auto time = [&](int i) { return q->Items(i)->X(); };
    auto rate = [&](int i) { return q->Items(i)->Y(); };
    // Steps of rate 0 at the end are the recovery, not part of the pumping.
    while (rows > 0 && (rate(rows - 1) == 0 || std::isnan(rate(rows - 1))))
        --rows;
    if (rows == 0)
        return NaN;
    // With points (100 s, 2), (200 s, 4) and (300 s, 0) the last is cut off as recovery, leaving
    // 100 * 2 + 100 * 4 = 600. Divided by 200 s that gives a mean of 3. A zero rate between two
    // pumping steps stays in and lowers the mean.
    double sum = time(0) * ft * rate(0) * fq;
    for (int i = 1; i < rows; ++i)
        sum += (time(i) - time(i - 1)) * ft * rate(i) * fq;
    const double mean = sum / (time(rows - 1) * ft);
    return Convert(mean, units::m3_s, Unit_Dis());
}

double TPumptest::GetMaxDischarge() const
{
    double result = 0;
    for (int i = 0; i < DischargeList->Count(); ++i) {
        const double v = DischargeList->Items(i)->MaxY();
        // The first list sets the start value, so the initial 0 is returned only when there are no
        // lists. GetMinDischarge depends on this even more, since 0 would otherwise beat every
        // positive rate.
        if (i == 0 || v > result)
            result = v;
    }
    return result;
}

double TPumptest::GetMinDischarge() const
{
    double result = 0;
    for (int i = 0; i < DischargeList->Count(); ++i) {
        const double v = DischargeList->Items(i)->MinY();
        if (i == 0 || v < result)
            result = v;
    }
    return result;
}

QString TPumptest::PumpwellNames() const
{
    QStringList names;
    for (int i = 0; i < DischargeList->Count(); ++i) {
        const TWell *w = DischargeList->Items(i)->Well();
        // A series without a well still takes its place as an empty name, giving for example "A, ,
        // B".
        names << (w ? w->Name() : QString());
    }
    return names.join(QStringLiteral(", "));
}

QString TPumptest::GetDischargeUserTest() const
{
    QString text;
    for (int i = 0; i < DischargeList->Count(); ++i)
        text += QLatin1Char(' ') + DischargeList->Items(i)->StrUser();
    // Each entry brings a space in front, and an empty entry leaves only that space. Two entries
    // "" and "x" give two spaces and "x", so all leading spaces are skipped, not just one.
    int lead = 0;
    while (lead < text.size() && text.at(lead) == QLatin1Char(' '))
        ++lead;
    return text.mid(lead);
}

// Returns 1 when all lists are usable, otherwise the code of the first faulty one. BuggyWell keeps
// its old value if that list has no well, and it may be filled even when the result is 1, after
// the question for code -4.
int TPumptest::CheckDischarges(QString &BuggyWell)
{
    for (int i = 0; i < DischargeList->Count(); ++i) {
        TTimeDischarge *q = DischargeList->Items(i);
        int code = q->IsOK();
        if (code >= 1)
            continue;
        if (q->Well())
            BuggyWell = q->Well()->Name();
        if (code == -4) {
            const QString text =
                PumpText("The program has identified consecutive measurements with the same discharge rate in "
                         "Well %s. This will increase computing time substantial without increasing the accuracy "
                         "of the results. Remove that values?");
            // The name is put in after translation, so a translated text must keep the %s.
            if (ui().MessageBox(QString(text).replace(QStringLiteral("%s"), BuggyWell), QString(), mtWarning,
                                mbYesNo) == mrYes)
                q->Summarize();
            // Answered either way, this list counts as usable; the lists
            // behind it may still have faults the user must hear about.
            continue;
        }
        return code;
    }
    return 1;
}

// Takes the end of pumping from the first discharge list, searching backwards past recovery steps.
// Points (100, 5) and (200, 0) give 100.
double TPumptest::XPressPumptime() const
{
    if (DischargeList->Count() == 0)
        return NaN;
    const TTimeDischarge *q = DischargeList->Items(0);
    for (int i = q->Count() - 1; i >= 0; --i) {
        const TDatapoint *p = q->Items(i);
        if (p->Y() > 0 && p->X() > 0)
            return p->X();
    }
    return NaN;
}

void TPumptest::SetXPressPumptime(double x)
{
    if (DischargeList->Count() == 0)
        return;
    TTimeDischarge *q = DischargeList->Items(0);
    bool found = false;
    for (int i = q->Count() - 1; i >= 0; --i)
        if (q->Items(i)->Y() > 0) {
            q->Items(i)->SetX(x);
            found = true;
            break;
        }
    // A list with no positive rate, such as a constant-rate one without points, gets a point
    // carrying its constant rate.
    if (!found)
        q->AddDatapoint(x, q->ConstantRate());
    q->RefreshMTX(nullptr, nullptr, false);
}

double TPumptest::XPressR() const { return NaN; }

// ---------------------------------------------------------------- titles

QString TPumptest::DischargeReportTile() const
{
    return FCustomDischargeReportTitle.isEmpty() ? PumpText("Pumping Test - Discharge Data")
                                                 : FCustomDischargeReportTitle;
}

bool TPumptest::EditDischargeReportTitle()
{
    const std::optional<QString> text =
        ui().InputBox(PumpText("Discharge Data Report Title"),
                      PumpText("Enter a custom title or leave the field blank to use the standard text"),
                      FCustomDischargeReportTitle);
    // No value means the dialog was cancelled and the title stays. An empty text is a valid answer
    // and brings back the standard title.
    if (!text)
        return false;
    FCustomDischargeReportTitle = *text;
    return true;
}

QString TPumptest::StandardWLReportTitle() const { return PumpText("Pumping Test - Water Level Data"); }

// ---------------------------------------------------------------- units

void TPumptest::refreshAll()
{
    for (int i = 0; i < WaterlevelList->Count(); ++i)
        WaterlevelList->Items(i)->RefreshMTX(GlobalCorrections.get(), DischargeList.get(), false);
    for (int i = 0; i < DischargeList->Count(); ++i)
        DischargeList->Items(i)->RefreshMTX(nullptr, nullptr, false);
    // The analyses come last because they work on the series refreshed above.
    for (int i = 0; i < AnalysisList()->Count(); ++i)
        AnalysisList()->Items(i)->UpdateDataForTimeLimits();
}

// The factor is worked out while Unit_T() still gives the old unit, so the base conversion has to
// follow the rescaling. From minutes to seconds it is 60, and a step time of 1 becomes 60. The
// discharge/water-level series is left out, as it holds no times.
void TPumptest::ConvertTime(TConvType NewTime)
{
    const double f = Convert(1.0, Unit_T(), NewTime);
    for (int i = 0; i < WaterlevelList->Count(); ++i) {
        TTimeWaterlevel *wl = WaterlevelList->Items(i);
        if (wl->Filter())
            wl->Filter()->ConvertTime(NewTime);
        for (int p = 0; p < wl->Count(); ++p)
            wl->Items(p)->SetX(wl->Items(p)->X() * f);
        for (int c = 0; c < wl->Corrections().Count(); ++c)
            wl->Corrections().Items(c)->ConvertTime(NewTime);
    }
    for (int i = 0; i < DischargeList->Count(); ++i) {
        TTimeDischarge *q = DischargeList->Items(i);
        for (int p = 0; p < q->Count(); ++p)
            q->Items(p)->SetX(q->Items(p)->X() * f);
    }
    FQWLTime *= f;
    TTest::ConvertTime(NewTime);
    refreshAll();
}

void TPumptest::ConvertLength(TConvType NewLength)
{
    const double f = Convert(1.0, Unit_L(), NewLength);
    for (int i = 0; i < WaterlevelList->Count(); ++i) {
        TTimeWaterlevel *wl = WaterlevelList->Items(i);
        if (wl->Filter())
            wl->Filter()->ConvertLength(NewLength);
        for (int p = 0; p < wl->Count(); ++p)
            wl->Items(p)->SetY(wl->Items(p)->Y() * f);
        // NaN means the level is not set, so the setter is called only for a real number.
        if (!std::isnan(wl->StaticWaterlevel()))
            wl->SetStaticWaterlevel(wl->StaticWaterlevel() * f);
        if (!std::isnan(wl->TrivadelPosition()))
            wl->SetTrivadelPosition(wl->TrivadelPosition() * f);
        for (int c = 0; c < wl->Corrections().Count(); ++c)
            wl->Corrections().Items(c)->ConvertLength(NewLength);
    }
    TDischargeWaterlevel *qwl = FDischargeWaterlevel.get();
    if (!std::isnan(qwl->StaticWaterlevel()))
        qwl->SetStaticWaterlevel(qwl->StaticWaterlevel() * f);
    for (int p = 0; p < qwl->Count(); ++p)
        qwl->Items(p)->SetY(qwl->Items(p)->Y() * f);
    TTest::ConvertLength(NewLength);
    refreshAll();
}

void TPumptest::ConvertDischarge(TConvType NewDischarge)
{
    const double f = Convert(1.0, Unit_Dis(), NewDischarge);
    for (int i = 0; i < DischargeList->Count(); ++i) {
        TTimeDischarge *q = DischargeList->Items(i);
        for (int p = 0; p < q->Count(); ++p)
            q->Items(p)->SetY(q->Items(p)->Y() * f);
        if (!std::isnan(q->ConstantRate()))
            q->SetConstantRate(q->ConstantRate() * f);
    }
    // In this series X is a discharge and Y a water level, so X is scaled here and Y in
    // ConvertLength.
    for (int p = 0; p < FDischargeWaterlevel->Count(); ++p)
        FDischargeWaterlevel->Items(p)->SetX(FDischargeWaterlevel->Items(p)->X() * f);
    TTest::ConvertDischarge(NewDischarge);
}

// ---------------------------------------------------------------- stream

void TPumptest::Read(BinaryStream &S)
{
    TTest::Read(S);
    // The title is in the stream only for major version 6. Reading it from other files would
    // consume bytes of the discharge list and shift everything after it.
    FCustomDischargeReportTitle = FileVersionMajor() == 6 ? ReadStreamString(S) : QString();
    DischargeList = std::make_unique<TObjectListOf<TTimeDischarge>>(true, 0);
    DischargeList->ReadData(S);
    WaterlevelList = std::make_unique<TObjectListOf<TTimeWaterlevel>>(true, 0);
    WaterlevelList->ReadData(S);
    FDischargeWaterlevel = std::make_unique<TDischargeWaterlevel>();
    // Files before 5.6 have no such series; it then belongs to no well
    // rather than to whichever well stands first in the project.
    FDischargeWaterlevel->SetWellIndex(-1);
    if (FileCarries(5, 6))
        FDischargeWaterlevel->ReadData(S);
    if (FileCarries(5, 8)) {
        FQWLDatapoints = ReadSettingCount(S, "number of points per step");
        FQWLSteps = ReadSettingCount(S, "number of steps");
        FQWLTime = S.readDouble();
    }
    // The analyses turn their stored positions back into series, so the water-level list must be
    // complete by now, and this must precede the time-limit update at the end.
    for (int i = 0; i < AnalysisList()->Count(); ++i)
        AnalysisList()->Items(i)->InitWaterlevelData(WaterlevelList.get());
    for (int i = 0; i < WaterlevelList->Count(); ++i) {
        TTimeWaterlevel *wl = WaterlevelList->Items(i);
        // Callbacks are not part of the stream, so filters and corrections are wired again before
        // the refresh applies them.
        wireWaterlevel(wl);
        for (int c = 0; c < wl->Corrections().Count(); ++c)
            WireCorrection(wl->Corrections().Items(c));
        wl->RefreshMTX(GlobalCorrections.get(), DischargeList.get(), false);
    }
    for (int i = 0; i < AnalysisList()->Count(); ++i)
        AnalysisList()->Items(i)->UpdateDataForTimeLimits();
}

void TPumptest::Write(BinaryStream &S) const
{
    // The analyses store their data lists by position in the water-level list.
    for (int i = 0; i < AnalysisList()->Count(); ++i)
        AnalysisList()->Items(i)->SetWLDataList(WaterlevelList.get());
    // The base part goes out after the positions are set above, and the order from here on must
    // match Read.
    TTest::Write(S);
    WriteStreamString(S, FCustomDischargeReportTitle);
    DischargeList->WriteData(S);
    WaterlevelList->WriteData(S);
    FDischargeWaterlevel->WriteData(S);
    // Points come before steps, as in Read. Both are 32-bit integers, so swapping them on one side
    // would raise no error and just exchange the values.
    S.writeI32(FQWLDatapoints);
    S.writeI32(FQWLSteps);
    S.writeDouble(FQWLTime);
}

} // namespace brv
