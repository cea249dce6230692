/*
 * Keeps the measured series of a model as lists of X/Y points and derives from them the matrix
 * FMTX. Points come from a stream, an import or AddDatapoint; RefreshMTX then computes the
 * columns. Several extremes, searches and checks read FMTX, so it has to be refreshed after the
 * points change; of the edits here, Summarize alone calls RefreshMTX itself. A list read from a
 * stream holds just the index of its well until InitWells turns it into a pointer. Derived lists
 * store their own fields ahead of the common part.
 */
#include "model/datalist.h"

#include "model/data_correction.h"
#include "model/data_import.h"
#include "model/model_dialogs.h"
#include "foundation/persist/file_header.h"
#include "foundation/settings/settings.h"
#include "foundation/persist/stream_helpers.h"
#include "platform/binary_stream.h"
#include "platform/format.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace brv {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Extreme of the values that are numbers; 0 for none at all, as for an
// empty list.
double extreme(const TVec &v, bool largest)
{
    if (v.IsEmpty())
        return 0;
    return largest ? v.Max() : v.Min();
}

// The matrix must have a column, so callers first check that FMTX has rows. In the lists that use
// this, the last column holds the final derived value.
double lastColumnExtreme(const TMtx &m, bool largest) { return extreme(m.Col(m.Cols() - 1), largest); }

} // namespace

// Takes the place of pure virtual methods: TDatalist stays a class that can be created, and
// calling a method that a derived list has to supply raises this error.
EModelError AbstractError() { return EModelError(QStringLiteral("Abstract Error")); }

void RegisterDatalistClasses()
{
    RegisterStreamClass(&TDatapoint::Read, &TDatapoint::Write);
    RegisterStreamClass(&TDataFilter::Read, &TDataFilter::Write);
    RegisterStreamClass<TDatalist>(&TDatalist::ReadData, &TDatalist::WriteData);
    RegisterStreamClass<TTimeDischarge>(&TTimeDischarge::ReadData, &TTimeDischarge::WriteData);
    RegisterStreamClass<TTimeWaterlevel>(&TTimeWaterlevel::ReadData, &TTimeWaterlevel::WriteData);
    RegisterStreamClass<TDataCorrection>(&TDataCorrection::ReadData, &TDataCorrection::WriteData);
    RegisterStreamClass<TBarometricCorrection>(&TBarometricCorrection::ReadData, &TBarometricCorrection::WriteData);
    RegisterStreamClass<TTrendCorrection>(&TTrendCorrection::ReadData, &TTrendCorrection::WriteData);
    RegisterStreamClass<TDischargeWaterlevel>(&TDischargeWaterlevel::ReadData, &TDischargeWaterlevel::WriteData);
}

// ---------------------------------------------------------------- points

void TDatapoint::Read(BinaryStream &S)
{
    FX = S.readDouble();
    FY = S.readDouble();
}

void TDatapoint::Write(BinaryStream &S) const
{
    S.writeDouble(FX);
    S.writeDouble(FY);
}

// ------------------------------------------------------- correction list

TDataCorrection *TCorrectionList::Items(int index) const
{
    return static_cast<TDataCorrection *>(TObjectList::Items(index));
}

bool TCorrectionList::AcceptsItem(const TObject &item) const
{
    return dynamic_cast<const TDataCorrection *>(&item) != nullptr;
}

// ------------------------------------------------------------- TDatalist

TDatalist::TDatalist() = default;

// Reads in the order of WriteData. Files before version 5.4 have no user text; reading one
// regardless would shift all that follows. The index waits for InitWells, and FMTX is emptied
// since it belonged to the former points.
void TDatalist::ReadData(BinaryStream &S)
{
    FName = ReadStreamString(S);
    FStrUser = FileCarries(5, 4) ? ReadStreamString(S) : QString();
    FWellIndex = S.readI32();
    FMTX = TMtx();
    TObjectListOf<TDatapoint>::ReadData(S);
}

void TDatalist::WriteData(BinaryStream &S) const
{
    WriteStreamString(S, FName);
    WriteStreamString(S, FStrUser);
    // The well is stored as its place in the well list; without a list -1 is written, which
    // InitWells reads as no well.
    S.writeI32(FWellList ? FWellList->IndexOf(FWell) : -1);
    TObjectListOf<TDatapoint>::WriteData(S);
}

bool TDatalist::ExceDlg(TConvType, TConvType, QString &) { throw AbstractError(); }

TDatapoint *TDatalist::AddDatapoint(double AX, double AY)
{
    auto *p = new TDatapoint(AX, AY);
    Add(p);
    return p;
}

// Puts the same point objects back in order of X. The sort is stable, so points of equal X stay in
// their order and a following DeleteDuplicates keeps the one that came last.
void TDatalist::SortX()
{
    std::vector<TDatapoint *> points;
    points.reserve(Count());
    for (int i = 0; i < Count(); ++i)
        points.push_back(Items(i));
    // NaN times go last, so that the comparison stays a strict order.
    std::stable_sort(points.begin(), points.end(), [](const TDatapoint *a, const TDatapoint *b) {
        if (std::isnan(b->X()))
            return !std::isnan(a->X());
        return a->X() < b->X();
    });
    for (int i = 0; i < Count(); ++i)
        SetItem(i, points[i]);
}

// Compares neighbours only, so equal X must stand together, as after SortX. The last of them
// stays: (1, 5), (1, 6), (2, 7) becomes (1, 6), (2, 7). NaN equals nothing, so points without an X
// remain. After a removal the index stands still, because the next pair begins at the same place.
bool TDatalist::DeleteDuplicates()
{
    bool removed = false;
    int i = 0;
    while (i + 1 < Count()) {
        if (Items(i)->X() == Items(i + 1)->X()) {
            FreeAt(i);
            removed = true;
        } else {
            ++i;
        }
    }
    return removed;
}

double TDatalist::MaxX() const
{
    TVec v;
    return extreme(*GetXVec(&v), true);
}

double TDatalist::MinX() const
{
    TVec v;
    return extreme(*GetXVec(&v), false);
}

double TDatalist::MaxY() const
{
    TVec v;
    return extreme(*GetYVec(&v), true);
}

double TDatalist::MinY() const
{
    TVec v;
    return extreme(*GetYVec(&v), false);
}

TVec *TDatalist::GetXVec(TVec *AVec) const
{
    if (!AVec)
        return nullptr;
    AVec->Size(Count());
    for (int i = 0; i < Count(); ++i)
        (*AVec)[i] = Items(i)->X();
    return AVec;
}

// AVec needs at least Count() values; the number of points does not change.
void TDatalist::SetXVec(const TVec &AVec)
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->SetX(AVec[i]);
}

TVec *TDatalist::GetYVec(TVec *AVec) const
{
    if (!AVec)
        return nullptr;
    AVec->Size(Count());
    for (int i = 0; i < Count(); ++i)
        (*AVec)[i] = Items(i)->Y();
    return AVec;
}

void TDatalist::SetYVec(const TVec &AVec)
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->SetY(AVec[i]);
}

// Needed after loading, with the well list the index refers to. A non-negative index without a
// list, or one that leads to an item that is not a well, raises ListIndexError and leaves the
// former FWell in place.
void TDatalist::InitWells(TObjectList *AWellList)
{
    FWellList = AWellList;
    if (FWellIndex < 0) {
        FWell = nullptr;
        return;
    }
    if (!AWellList)
        throw ListIndexError();
    TWell *well = dynamic_cast<TWell *>(AWellList->Items(FWellIndex));
    if (!well)
        throw ListIndexError();
    FWell = well;
}

void TDatalist::RefreshMTX(const TCorrectionList *, const TObjectList *, bool)
{
    const int n = Count();
    if (n == 0) {
        FMTX.Size(0, 0);
        return;
    }
    FMTX.Size(n, 2);
    for (int i = 0; i < n; ++i) {
        FMTX(i, 0) = Items(i)->X();
        FMTX(i, 1) = Items(i)->Y();
    }
}

bool TDatalist::ImportFile(const QString &AFilename)
{
    std::vector<std::pair<double, double>> points;
    if (!LoadImportPoints(AFilename, points))
        return false;
    FreeAll();
    for (const auto &[x, y] : points)
        AddDatapoint(x, y);
    return true;
}

bool TDatalist::ImportLogger(TConvType, TConvType, TCoordinateSystem &) { throw AbstractError(); }

// Finds the first point in the rectangle that starts at (AX, AY) and extends by the deltas towards
// larger values, edges included. The search ends at the first X beyond it, so the points must be
// sorted by X: with AX 10 and ADeltaX 2, a point at 12.5 ends it with -1.
int TDatalist::FindDataPoint(double AX, double AY, double ADeltaX, double ADeltaY) const
{
    for (int i = 0; i < Count(); ++i) {
        const TDatapoint *p = Items(i);
        if (p->X() > AX + ADeltaX)
            return -1;
        if (p->X() >= AX && p->Y() >= AY && p->Y() <= AY + ADeltaY)
            return i;
    }
    return -1;
}

int TDatalist::IsOK() const { throw AbstractError(); }

// -------------------------------------------------------- TTimeDischarge

TTimeDischarge::TTimeDischarge() : FConstant(true), FConstantRate(kNaN) {}

void TTimeDischarge::ReadData(BinaryStream &S)
{
    FConstant = S.readBool();
    FConstantRate = S.readDouble();
    TDatalist::ReadData(S);
}

void TTimeDischarge::WriteData(BinaryStream &S) const
{
    S.writeBool(FConstant);
    S.writeDouble(FConstantRate);
    TDatalist::WriteData(S);
}

double TTimeDischarge::MaxY() const
{
    if (FConstant && !std::isnan(FConstantRate))
        return FConstantRate;
    return TDatalist::MaxY();
}

double TTimeDischarge::MinY() const
{
    if (FConstant && !std::isnan(FConstantRate))
        return FConstantRate;
    return TDatalist::MinY();
}

// Gives 1 when usable, -1 for a constant rate not entered, -2 for no points and -4 for two
// neighbouring rows with the same rate. The last test reads FMTX, so RefreshMTX must have run;
// Summarize removes such repeats.
int TTimeDischarge::IsOK() const
{
    if (FConstant)
        return std::isnan(FConstantRate) ? -1 : 1;
    if (Count() == 0)
        return -2;
    if (FMTX.Cols() >= 2)
        for (int r = 1; r < FMTX.Rows(); ++r)
            if (FMTX(r, 1) == FMTX(r - 1, 1))
                return -4;
    return 1;
}

// Searches backwards for the last positive rate, passing over zeros and NaN: rates 5, 8, 0 give 8.
// Without one, or before FMTX is filled, the result is 0.
double TTimeDischarge::LastStep() const
{
    if (FMTX.Cols() < 2)
        return 0;
    for (int r = FMTX.Rows() - 1; r >= 0; --r)
        if (FMTX(r, 1) > 0)
            return FMTX(r, 1);
    return 0;
}

// Merges runs of equal rates from the end backwards, so that a removal does not move the points
// still to be visited. The last point of a run stays: (10, 5), (20, 5), (30, 7) becomes (20, 5),
// (30, 7).
void TTimeDischarge::Summarize()
{
    if (Count() < 2)
        return;
    double r = Items(Count() - 1)->Y();
    for (int i = Count() - 2; i >= 0; --i) {
        const double y = Items(i)->Y();
        if (y == r)
            FreeAt(i);
        else
            r = y;
    }
    RefreshMTX(nullptr, nullptr, false);
}

// ------------------------------------------------------- TTimeWaterlevel

TTimeWaterlevel::TTimeWaterlevel()
    : FStaticWaterlevel(kNaN), FFilter(std::make_unique<TDataFilter>()), FWellType(wtObsWell),
      FTrivadelPosition(kNaN), FCorrections(std::make_unique<TCorrectionList>())
{
}

// Leaves the corrections and the filter null, as ReadData makes both. WriteData needs them, so a
// bare list has to be read first.
TTimeWaterlevel::TTimeWaterlevel(TBare) : TDatalist(Bare) {}

TTimeWaterlevel::~TTimeWaterlevel() = default;

// The former filter goes back to the caller, who owns it from then on.
std::unique_ptr<TDataFilter> TTimeWaterlevel::SetFilter(std::unique_ptr<TDataFilter> v)
{
    std::swap(FFilter, v);
    return v;
}

void TTimeWaterlevel::ReadData(BinaryStream &S)
{
    FWellType = ReadEnum(S, wtNotUsed);
    FStaticWaterlevel = S.readDouble();
    // Older files lack the position; the field keeps what it held (0 for a
    // list the registry made, NaN for one its owner constructed).
    if (FileCarries(5, 9))
        FTrivadelPosition = S.readDouble();
    // Each part is read whole before it replaces the member, so an exception in the middle of it
    // leaves the former object in place.
    auto corrections = std::make_unique<TCorrectionList>(Bare);
    corrections->ReadData(S);
    FCorrections = std::move(corrections);
    auto filter = std::make_unique<TDataFilter>(Bare);
    filter->Read(S);
    FFilter = std::move(filter);
    TDatalist::ReadData(S);
}

void TTimeWaterlevel::WriteData(BinaryStream &S) const
{
    WriteEnum(S, FWellType);
    S.writeDouble(FStaticWaterlevel);
    S.writeDouble(FTrivadelPosition);
    FCorrections->WriteData(S);
    FFilter->Write(S);
    TDatalist::WriteData(S);
}

double TTimeWaterlevel::MaxY() const
{
    if (FMTX.Rows() > 0)
        return lastColumnExtreme(FMTX, true);
    return TDatalist::MaxY();
}

double TTimeWaterlevel::MinY() const
{
    if (FMTX.Rows() > 0)
        return lastColumnExtreme(FMTX, false);
    return TDatalist::MinY();
}

// The columns are time, level and level minus static level; with corrections there follow the
// global ones, the own ones and the corrected value. Two global and one own give 7 columns: 3 and
// 4 global, 5 own, 6 corrected. The result thus stands last in either case, on which MaxY and MinY
// rely.
void TTimeWaterlevel::RefreshMTX(const TCorrectionList *GlobalCorr, const TObjectList *QList, bool MakeABS)
{
    const int n = Count();
    if (n == 0) {
        FMTX.Size(0, 0);
        return;
    }
    const int own = FCorrections ? FCorrections->Count() : 0;
    const int global = GlobalCorr ? GlobalCorr->Count() : 0;
    const int c = (own == 0 && global == 0) ? 3 : 4 + own + global;
    const int g = c == 3 ? 0 : global;
    FMTX.Size(n, c);

    TVec T, L;
    GetXVec(&T);
    GetYVec(&L);
    FMTX.SetCol(0, T);
    FMTX.SetCol(1, L);

    const bool filtering = FFilter && FFilter->Enabled();
    // These filters work on times and levels before anything is derived. A result of 0 keeps the
    // unfiltered rows. T and L are replaced along with FMTX, since the corrections below are
    // computed at the times in T.
    if (filtering && FFilter->FilterType() != ftFinalDrawdown) {
        TMtx thinned;
        const int k = FFilter->FilterData(&T, &L, QList, thinned);
        if (k > 0) {
            T = thinned.Col(0);
            L = thinned.Col(1);
            FMTX.Size(k, c);
            FMTX.SetCol(0, T);
            FMTX.SetCol(1, L);
        }
    }

    // Every correction that is not a constant is shifted to vanish at the
    // start of the test.
    double S = FStaticWaterlevel;
    for (int i = 0; i < global; ++i)
        if (GlobalCorr->Items(i)->CorrectionType() != ctSimple)
            S += GlobalCorr->Items(i)->GetValue(0.0);
    for (int j = 0; j < own; ++j)
        if (FCorrections->Items(j)->CorrectionType() != ctSimple)
            S += FCorrections->Items(j)->GetValue(0.0);

    // L now holds the level relative to the static level. While that is NaN, this column and the
    // corrected one become NaN too, and FindDataPoint turns to column 1.
    L.Offset(-FStaticWaterlevel);
    FMTX.SetCol(2, L);

    if (c > 3) {
        TVec A = L;
        TVec values(T.Length());
        for (int i = 0; i < g; ++i) {
            GlobalCorr->Items(i)->GetValue(T, values);
            FMTX.SetCol(3 + i, values);
            A.Add(values);
        }
        for (int j = 0; j < own; ++j) {
            FCorrections->Items(j)->GetValue(T, values);
            FMTX.SetCol(3 + g + j, values);
            A.Add(values);
        }
        // Takes away the values at time 0 that were summed in S: a correction of 0.02 at the start
        // and 0.05 now adds 0.03. The correction columns themselves keep the unshifted values.
        A.Offset(FStaticWaterlevel - S);
        FMTX.SetCol(c - 1, A);
    }

    // This filter is given the complete matrix, so it has to wait until the corrected column is
    // filled.
    if (filtering && FFilter->FilterType() == ftFinalDrawdown) {
        TMtx thinned;
        if (FFilter->FilterData(&FMTX, QList, &thinned) > 0)
            FMTX = thinned;
    }

    if (MakeABS) {
        for (int r = 0; r < FMTX.Rows(); ++r)
            FMTX(r, c - 1) = std::fabs(FMTX(r, c - 1));
    }
}

bool TTimeWaterlevel::ImportLogger(TConvType Unit_X, TConvType Unit_Y, TCoordinateSystem &CoordinateSystem)
{
    TLoggerImportRequest request;
    // The wizard shows the label in its steps, in the language in use.
    request.DataLabel = QCoreApplication::translate("TTimeWaterlevel", "Water Level");
    request.Timeunit = Unit_X;
    request.Dataunit = Unit_Y;
    request.UnitItems = {units::m, units::cm, units::mm, units::ft, units::in, units::yd};
    request.DisplayCoordinateSystem = true;
    // Without a well there is no datum to refer to; both stay 0.
    const double altitude = FWell ? FWell->Altitude() : kNaN;
    const double benchmark = FWell ? FWell->BenchmarkAlt() : kNaN;
    request.AmslDatum = std::isnan(altitude) ? 0 : Convert(altitude, units::m, Unit_Y);
    request.BenchmarkDatum = std::isnan(benchmark) ? 0 : Convert(benchmark, units::m, Unit_Y);
    request.StrAltitudeUnit = ConvTypeToDescription(Unit_Y);
    request.PathToSettings = SharedDataFolder();
    const TLoggerImportRunner &runner = modelDialogs().loggerImport;
    if (!runner)
        return false;
    TMtx data;
    // The runner gets a copy, so a cancelled or empty import leaves the caller's coordinate system
    // unchanged.
    TCoordinateSystem cs = CoordinateSystem;
    if (!runner(request, data, cs))
        return false;
    // An import that gave no point must not empty the list: the readings
    // entered before would be gone for nothing.
    if (data.Rows() == 0 || data.Cols() < 2)
        return false;
    CoordinateSystem = cs;
    FreeAll();
    for (int r = 0; r < data.Rows(); ++r)
        AddDatapoint(data(r, 0), data(r, 1));
    return true;
}

int TTimeWaterlevel::FindDataPoint(double AX, double AY, double ADeltaX, double ADeltaY) const
{
    if (FMTX.Rows() == 0 || FMTX.Cols() < 3 || FMTX(0, 0) > AX + ADeltaX)
        return -1;
    // Column 1 has the level as measured, column 2 the level relative to the static one; with a
    // static level of 0 the two agree.
    const int col = (FStaticWaterlevel == 0 || std::isnan(FStaticWaterlevel)) ? 1 : 2;
    for (int r = 0; r < FMTX.Rows(); ++r) {
        const double t = FMTX(r, 0);
        const double v = FMTX(r, col);
        if (t >= AX && t <= AX + ADeltaX && v >= AY && v <= AY + ADeltaY)
            return r;
    }
    return -1;
}

// The index counts the list's own corrections only, and the value lacks the shift to zero at the
// start that RefreshMTX applies to the corrected column.
double TTimeWaterlevel::GetDeltaS(int IndexOfCorrection, const TDatapoint *ADatapoint) const
{
    return FCorrections->Items(IndexOfCorrection)->GetValue(ADatapoint->X());
}

// -------------------------------------------------- TDischargeWaterlevel

TDischargeWaterlevel::TDischargeWaterlevel() : FStaticWaterlevel(kNaN) {}

void TDischargeWaterlevel::ReadData(BinaryStream &S)
{
    FStaticWaterlevel = S.readDouble();
    TDatalist::ReadData(S);
}

void TDischargeWaterlevel::WriteData(BinaryStream &S) const
{
    S.writeDouble(FStaticWaterlevel);
    TDatalist::WriteData(S);
}

double TDischargeWaterlevel::MaxY() const
{
    if (FMTX.Rows() > 0)
        return lastColumnExtreme(FMTX, true);
    return TDatalist::MaxY();
}

// Corrections take no part here: the third column is the level minus the static level, and NaN
// while that is not entered.
void TDischargeWaterlevel::RefreshMTX(const TCorrectionList *, const TObjectList *, bool)
{
    const int n = Count();
    if (n == 0) {
        FMTX.Size(0, 0);
        return;
    }
    FMTX.Size(n, 3);
    for (int i = 0; i < n; ++i) {
        FMTX(i, 0) = Items(i)->X();
        FMTX(i, 1) = Items(i)->Y();
        FMTX(i, 2) = Items(i)->Y() - FStaticWaterlevel;
    }
}

// --------------------------------------------------- TPressureWaterlevel

TPressureWaterlevel::TPressureWaterlevel() : FBE(kNaN) {}

void TPressureWaterlevel::ReadData(BinaryStream &S)
{
    FBE = S.readDouble();
    TDatalist::ReadData(S);
}

void TPressureWaterlevel::WriteData(BinaryStream &S) const
{
    S.writeDouble(FBE);
    TDatalist::WriteData(S);
}

TDatapoint *TPressureWaterlevel::AddDatapoint(double AX, double AY) { return TDatalist::AddDatapoint(AX, AY); }

// --------------------------------------------------------- TTimePressure

double TTimePressure::GetPValue(double ATime, bool InterpolateLinear) const
{
    // An empty list gives 0, as the extremes do. Otherwise each call copies all points into
    // vectors, so many lookups in a long list cost accordingly.
    if (Count() == 0)
        return 0;
    TVec x, y;
    GetXVec(&x);
    GetYVec(&y);
    return Interpolate(x, y, ATime, InterpolateLinear ? IntLinear : IntCubic);
}

} // namespace brv
