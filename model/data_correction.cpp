/*
 * Computes the corrections applied to measured water levels as a function of time: a formula with
 * coefficients A to D, a linear trend fitted to observed levels, or the effect of air pressure
 * readings. Times, lengths and pressures are in the units that the callbacks report when a value
 * is asked for. The convert methods take their factor from that current unit to the new one, so
 * they must run before the callbacks report the new unit. Editing goes through dialog runners
 * installed elsewhere, and a missing runner acts like a cancelled dialog. The derived corrections
 * store their readings behind the base fields, so reading and writing must keep the same order.
 */
#include "model/data_correction.h"

#include "model/model_dialogs.h"
#include "foundation/persist/file_header.h"
#include "foundation/persist/stream_helpers.h"
#include "model/trend_statistics.h"
#include "platform/binary_stream.h"
#include "platform/format.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace brv {

// A fraction, not a percentage. Changing it does not touch results already calculated; they keep
// the confidence they were tested with until the next CalculateTrend.
double TTestConfidence = 0.95;

namespace {

// Stands for a value not entered: numberText shows it as an empty field and textValue turns
// unreadable text back into it, so an empty field survives a pass through a dialog.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

QString numberText(double v) { return std::isnan(v) ? QString() : FloatToStr(v); }

double textValue(const QString &text)
{
    double v;
    return TryStrToFloat(text, v) ? v : kNaN;
}

TGridRows gridRows(const TDatalist &list)
{
    TGridRows rows;
    rows.reserve(list.Count());
    for (int i = 0; i < list.Count(); ++i)
        rows.emplace_back(numberText(list.Items(i)->X()), numberText(list.Items(i)->Y()));
    return rows;
}

// The matrix is refreshed after the last point, since CalculateTrend reads the matrix and not the
// single points.
void scalePoints(TDatalist &list, double fx, double fy)
{
    for (int i = 0; i < list.Count(); ++i)
        list.Items(i)->SetXY(list.Items(i)->X() * fx, list.Items(i)->Y() * fy);
    list.RefreshMTX(nullptr, nullptr, false);
}

QString general8(double v) { return FloatToStrF(v, ffGeneral, 8, 0); }

} // namespace

// A row counts only if both cells are numbers: "10" with an empty partner is dropped, not read as
// zero. The matrix is not refreshed here; a caller that needs it does so afterwards.
void ReplacePointsFromGrid(TDatalist &list, const TGridRows &rows)
{
    list.FreeAll();
    for (const auto &[xText, yText] : rows) {
        double x, y;
        if (TryStrToFloat(xText, x) && TryStrToFloat(yText, y))
            list.AddDatapoint(x, y);
    }
}

// Makes C*x + B positive for every x > 0. B = 0 with C = 1 is allowed, because GetValue does not
// take the logarithm at x = 0. A coefficient that is NaN fails the comparisons and is refused too.
bool LogCorrectionDefined(double B, double C) { return B >= 0 && C >= 0 && B + C > 0; }

// ------------------------------------------------------- TDataCorrection

TDataCorrection::TDataCorrection()
    : FC(kNaN), FA(kNaN), FB(kNaN), FD(kNaN), FName(QStringLiteral("New Data Correction")), FCorrectionType(ctSimple),
      FGlobal(false)
{
}

void TDataCorrection::ReadData(BinaryStream &S)
{
    FName = ReadStreamString(S);
    FA = S.readDouble();
    FB = S.readDouble();
    FC = S.readDouble();
    FD = S.readDouble();
    FCorrectionType = ReadEnum(S, ctPeriodic);
    FGlobal = S.readBool();
    // Where the file lacks these two texts they must not be read, or the readings a derived
    // correction loads next would start at the wrong place. Clearing them keeps a reused object
    // from showing old values.
    if (FileCarries(5, 4)) {
        FObservedAt = ReadStreamString(S);
        FStartTime = ReadStreamString(S);
    } else {
        FObservedAt.clear();
        FStartTime.clear();
    }
}

// Field order and types mirror ReadData; a change here needs the same change there. The two texts
// at the end are written unconditionally.
void TDataCorrection::WriteData(BinaryStream &S) const
{
    WriteStreamString(S, FName);
    S.writeDouble(FA);
    S.writeDouble(FB);
    S.writeDouble(FC);
    S.writeDouble(FD);
    WriteEnum(S, FCorrectionType);
    S.writeBool(FGlobal);
    WriteStreamString(S, FObservedAt);
    WriteStreamString(S, FStartTime);
}

TConvType TDataCorrection::Unit_L() const { return UnitFromCallback(FOnGetUnit_L, "Length"); }

TConvType TDataCorrection::Unit_T() const { return UnitFromCallback(FOnGetUnit_T, "Time"); }

TConvType TDataCorrection::Unit_P() const { return UnitFromCallback(FOnGetUnit_P, "Pressure"); }

double TDataCorrection::GetValue(double x) const
{
    // The logarithmic case with A = 2, B = 1, C = 9 gives at x = 11 the value 2 * log10(100) = 4.
    switch (FCorrectionType) {
    case ctSimple:
        return FA;
    case ctLinear:
        return FA * x;
    case ctLogarithmic:
        // Zero at the start of the test by definition, not log10(B).
        return x == 0 ? 0.0 : FA * std::log10(FC * x + FB);
    case ctPeriodic:
        // The exponent is rounded to a whole number because pow of a negative sine with a
        // fractional exponent is NaN. A sine of -0.5 with D = 2 gives 0.25 * A.
        return FA * std::pow(std::sin(FC * x + FB), std::nearbyint(FD));
    }
    return kNaN;
}

TVec &TDataCorrection::GetValue(const TVec &X, TVec &Y) const
{
    Y.Size(X.Length());
    for (int i = 0; i < X.Length(); ++i)
        Y[i] = GetValue(X[i]);
    return Y;
}

bool TDataCorrection::Edit()
{
    TCorrectionDialogState state;
    state.Name = FName;
    state.StrLength = ConvTypeToDescription(Unit_L());
    state.StrTime = ConvTypeToDescription(Unit_T());
    state.TypeIndex = static_cast<int>(FCorrectionType);
    state.AText = numberText(FA);
    if (FCorrectionType == ctLogarithmic || FCorrectionType == ctPeriodic) {
        state.BText = numberText(FB);
        state.CText = numberText(FC);
    }
    // The clamp keeps the value within the range of int, as converting a larger double would be
    // undefined. A D not yet entered starts at 1.
    if (FCorrectionType == ctPeriodic)
        state.D = std::isnan(FD) ? 1 : static_cast<int>(std::nearbyint(std::clamp(FD, -1e9, 1e9)));
    state.AllWells = FGlobal;
    const TCorrectionDialogRunner &runner = modelDialogs().correctionDialog;
    if (!runner || !runner(state))
        return false;
    // A logarithm that can take an argument <= 0 would turn the corrected
    // levels into NaN; the dialog refuses it, and so does the correction.
    if (state.TypeIndex == 2 && !LogCorrectionDefined(textValue(state.BText), textValue(state.CText)))
        return false;
    // Nothing in the object has changed up to here, so a cancelled or refused dialog leaves the
    // correction as it was.
    FName = state.Name;
    FGlobal = state.AllWells;
    switch (state.TypeIndex) {
    case 0:
        FCorrectionType = ctSimple;
        break;
    case 1:
        FCorrectionType = ctLinear;
        break;
    case 2:
        FCorrectionType = ctLogarithmic;
        break;
    default:
        FCorrectionType = ctPeriodic;
        break;
    }
    FA = textValue(state.AText);
    // B, C and D are taken over only for types that use them; a change to the simple or linear
    // type keeps their former values.
    if (FCorrectionType == ctLogarithmic || FCorrectionType == ctPeriodic) {
        FB = textValue(state.BText);
        FC = textValue(state.CText);
    }
    if (FCorrectionType == ctPeriodic)
        FD = state.D;
    return true;
}

void TDataCorrection::ConvertTime(TConvType NewTime)
{
    // Times grow by f, so the coefficient that multiplies x must shrink by it: 0.01 per second
    // becomes 0.01 / (1/60) = 0.6 per minute. B is added to the product C*x and stays.
    const double f = UnitFactor(Unit_T(), NewTime);
    switch (FCorrectionType) {
    case ctSimple:
        break;
    case ctLinear:
        FA /= f;
        break;
    case ctLogarithmic:
    case ctPeriodic:
        FC /= f;
        break;
    }
}

// A is a plain factor of the result in all four types, so scaling it converts the whole
// correction.
void TDataCorrection::ConvertLength(TConvType NewLength) { FA *= UnitFactor(Unit_L(), NewLength); }

// None of the four formulas contains a pressure; the barometric correction overrides this for its
// readings.
void TDataCorrection::ConvertPressure(TConvType) {}

// ------------------------------------------------------ TTrendCorrection

TTrendCorrection::TTrendCorrection() : FTrendData(std::make_unique<TTimeWaterlevel>())
{
    FCorrectionType = ctLinear;
    FName = QStringLiteral("Trend Correction");
    FGlobal = true;
}

void TTrendCorrection::ReadData(BinaryStream &S)
{
    TDataCorrection::ReadData(S);
    // The readings are loaded into a new list that replaces the old one only when complete.
    // CalculateTrend needs the refreshed matrix; with fewer than two points it returns early and
    // the stored A and B remain.
    auto trend = std::make_unique<TTimeWaterlevel>();
    trend->ReadData(S);
    trend->RefreshMTX(nullptr, nullptr, false);
    FTrendData = std::move(trend);
    FWellNames.clear();
    // The stored A and B are replaced by the line through the stored data.
    CalculateTrend();
}

void TTrendCorrection::WriteData(BinaryStream &S) const
{
    TDataCorrection::WriteData(S);
    FTrendData->WriteData(S);
}

// The negative slope cancels the trend, and leaving out the intercept makes the correction zero at
// x = 0. A level rising by 0.02 per day gets -0.2 after 10 days.
double TTrendCorrection::GetValue(double x) const { return -FA * x; }

TVec &TTrendCorrection::GetValue(const TVec &X, TVec &Y) const
{
    Y = X;
    Y.Scale(-FA);
    return Y;
}

void TTrendCorrection::CalculateTrend()
{
    const TMtx &m = FTrendData->MTX();
    // No line can be drawn through fewer than two points, so the coefficients stay as they are.
    if (m.Rows() <= 1 || m.Cols() < 2)
        return;
    const TVec X = m.Col(0);
    const TVec Y = m.Col(1);
    int DF = 0;
    double t = 0, rcrit = 0, rp = 0, slope = 0, intercept = 0;
    const bool significant = TrendTTest(&X, &Y, DF, TTestConfidence, t, rcrit, rp, slope, intercept);
    // The slope is used even if the test calls the trend insignificant; significance only affects
    // the reported text.
    FA = slope;
    FB = intercept;
    // Rounding comes before the cast, which would otherwise cut a product just below a whole
    // number: 0.29 * 100 would end up as 28.
    fTTest = TTestFigures{significant, static_cast<int>(std::nearbyint(TTestConfidence * 100)), DF, t, rcrit, rp};
}

QString TTrendCorrection::TTestResult() const
{
    // No figures exist until CalculateTrend has had enough points, and the report is then empty.
    if (!fTTest)
        return QString();
    const auto text = [](const char *source) { return QCoreApplication::translate("TTrendCorrection", source); };
    const QString crlf = QStringLiteral("\r\n");
    const TTestFigures &f = *fTTest;
    return text("t-Test Result:") + QLatin1Char(' ') +
           (f.significant ? text("Trend is significant") : text("Trend is not significant")) + crlf +
           text("Confidence Interval for t-Test [%]:") + QLatin1Char(' ') + IntToStr(f.confidence) + crlf +
           text("Degrees of Freedom:") + QLatin1Char(' ') + IntToStr(f.degreesOfFreedom) + crlf +
           text("t-Test Result:") + QLatin1Char(' ') + general8(f.t) + crlf + text("Critical Value:") +
           QLatin1Char(' ') + general8(f.critical) + crlf + text("Pearson Correlation Coefficient:") +
           QLatin1Char(' ') + general8(f.pearson);
}

void TTrendCorrection::ConvertLength(TConvType NewLength)
{
    // The slope is a length per time and scales with the levels. The t-test figures do not depend
    // on the unit, so the trend need not be calculated again.
    const double f = UnitFactor(Unit_L(), NewLength);
    FA *= f;
    scalePoints(*FTrendData, 1.0, f);
}

void TTrendCorrection::ConvertTime(TConvType NewTime)
{
    const double f = UnitFactor(Unit_T(), NewTime);
    // Slope and readings change in opposite directions: from hours to days f is 1/24, so 24 h
    // becomes 1 day and 0.01 per hour becomes 0.24 per day.
    FA /= f;
    scalePoints(*FTrendData, f, 1.0);
}

bool TTrendCorrection::Edit()
{
    TTrendDialogState state;
    state.Unit_L = Unit_L();
    state.Unit_T = Unit_T();
    state.Rows = gridRows(*FTrendData);
    state.StartTime = FStartTime;
    state.WellNames = FWellNames;
    state.ObservedAt = FObservedAt;
    const TTrendDialogRunner &runner = modelDialogs().trendDialog;
    if (!runner || !runner(state))
        return false;
    FStartTime = state.StartTime;
    FObservedAt = state.ObservedAt;
    // The refresh has to follow sorting and the removal of duplicates, and CalculateTrend has to
    // come last, as it reads the matrix.
    ReplacePointsFromGrid(*FTrendData, state.Rows);
    FTrendData->SortX();
    FTrendData->DeleteDuplicates();
    FTrendData->RefreshMTX(nullptr, nullptr, false);
    CalculateTrend();
    return true;
}

// -------------------------------------------------- TBarometricCorrection

TBarometricCorrection::TBarometricCorrection() : FAtmData(std::make_unique<TTimePressure>())
{
    FCorrectionType = ctLinear;
    FName = QStringLiteral("Barometric Correction");
    FGlobal = true;
}

void TBarometricCorrection::ReadData(BinaryStream &S)
{
    TDataCorrection::ReadData(S);
    auto atm = std::make_unique<TTimePressure>();
    atm->ReadData(S);
    atm->RefreshMTX(nullptr, nullptr, false);
    FAtmData = std::move(atm);
    // The interpolation type is not part of the file, so loading sets it back to linear.
    FInterpolationType = IntLinear;
}

void TBarometricCorrection::WriteData(BinaryStream &S) const
{
    TDataCorrection::WriteData(S);
    FAtmData->WriteData(S);
}

// Without a callback the efficiency is NaN, and so is each corrected value once there are enough
// readings to interpolate.
double TBarometricCorrection::BE() const { return FOnGetBE ? FOnGetBE() : kNaN; }

double TBarometricCorrection::GetValue(double x) const
{
    // Takes the same route as the vector version, so both give the same value for one time.
    TVec X{x}, Y(1);
    return GetValue(X, Y)[0];
}

TVec &TBarometricCorrection::GetValue(const TVec &X, TVec &Y) const
{
    Y.Size(X.Length());
    const TTimePressure &atm = *FAtmData;
    if (atm.Count() < 2)
        return Y; // zeros
    // The calculation runs in seconds, pascals and metres, whatever units the project shows; only
    // the result goes back to the project's length unit.
    const double fT = Convert(1.0, Unit_T(), units::s);
    const double fP = Convert(1.0, Unit_P(), units::Pa);
    const double fL = Convert(1.0, Unit_L(), units::m);
    const double rhoG = WaterPressureGradient();
    const double be = BE();

    // Readings in time order; a reading without a time cannot be placed.
    std::vector<std::pair<double, double>> readings;
    readings.reserve(atm.Count());
    for (int i = 0; i < atm.Count(); ++i)
        if (!std::isnan(atm.Items(i)->X()))
            readings.emplace_back(atm.Items(i)->X() * fT, atm.Items(i)->Y() * fP);
    // The stable sort keeps readings with equal times in the order they were entered.
    std::stable_sort(readings.begin(), readings.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    // Counted again, because readings without a time were left out above and fewer than two may
    // remain.
    if (readings.size() < 2) {
        Y.Fill(0);
        return Y;
    }
    TVec rt(static_cast<int>(readings.size())), rp(static_cast<int>(readings.size()));
    for (int i = 0; i < rt.Length(); ++i) {
        rt[i] = readings[i].first;
        rp[i] = readings[i].second;
    }
    TVec t = X;
    t.Scale(fT);
    const TVec P = Interpolate(rt, rp, t, FInterpolationType);
    // Pressure at time zero is the reference, so the correction is zero at the start of the test.
    const double P0 = Interpolate(rt, rp, 0.0, FInterpolationType);
    // With an efficiency of 0.5, a gradient of 9810 Pa/m and a pressure rise of 981 Pa, the
    // correction is -0.05 m. Dividing by fL = 0.01 turns that into -5 for a project in
    // centimetres.
    const double k = -(be / rhoG / fL);
    for (int i = 0; i < X.Length(); ++i)
        Y[i] = k * (P[i] - P0);
    return Y;
}

bool TBarometricCorrection::Edit() { return FAtmData->ExceDlg(Unit_T(), Unit_P(), FObservedAt); }

void TBarometricCorrection::ConvertTime(TConvType NewTime)
{
    // Only the readings are rescaled; GetValue fetches its unit factors afresh on each call and
    // uses no stored coefficient.
    scalePoints(*FAtmData, UnitFactor(Unit_T(), NewTime), 1.0);
}

void TBarometricCorrection::ConvertPressure(TConvType NewPressure)
{
    scalePoints(*FAtmData, 1.0, UnitFactor(Unit_P(), NewPressure));
}

// ------------------------------------------- dialogs of the pressure lists

bool TTimePressure::ExceDlg(TConvType Unit_X, TConvType Unit_Y, QString &AText)
{
    TAtmDialogState state;
    state.s_Time = ConvTypeToDescription(Unit_X);
    state.s_Pressure = ConvTypeToDescription(Unit_Y);
    state.Rows = gridRows(*this);
    state.ObservedAt = AText;
    const TAtmDialogRunner &runner = modelDialogs().atmDialog;
    if (!runner || !runner(state))
        return false;
    AText = state.ObservedAt;
    // The rows stay in the order entered; TBarometricCorrection::GetValue sorts its own copy.
    ReplacePointsFromGrid(*this, state.Rows);
    RefreshMTX(nullptr, nullptr, false);
    return true;
}

// In this list x is the pressure and y the water level. The text parameter is not used.
bool TPressureWaterlevel::ExceDlg(TConvType Unit_X, TConvType Unit_Y, QString &)
{
    TBEDialogState state;
    state.Unit_L = Unit_Y;
    state.Unit_P = Unit_X;
    state.Rows = gridRows(*this);
    const TBEDialogRunner &runner = modelDialogs().beDialog;
    if (!runner || !runner(state))
        return false;
    // OK without a single pair of numbers is no calculation: the data and
    // the efficiency stay as they were.
    TPressureWaterlevel entered;
    // The rows are tried on a separate list first, since replacing the points empties the list
    // before any row is read.
    ReplacePointsFromGrid(entered, state.Rows);
    if (entered.Count() == 0)
        return false;
    ReplacePointsFromGrid(*this, state.Rows);
    // The efficiency is kept as a magnitude, so a dialog result of -0.6 is stored as 0.6.
    FBE = std::fabs(state.BE);
    return true;
}

} // namespace brv
