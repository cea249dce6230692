/*
 * Streams, copies and edits a method's assumptions, its parameters and the dimensionless
 * parameters of its type curves. Read and Write of a class handle the same fields in the same
 * order with nothing between them to mark a field, so both must change together. Reading a
 * parameter also depends on the version of the file being loaded, which decides how the unit
 * number is taken and whether a lock flag follows. The two edit methods fill a state struct, pass
 * it to a dialog runner from solutionDialogs() and take the result when the runner returns true.
 */
#include "solutions/method_param.h"

#include "foundation/persist/file_header.h"
#include "foundation/persist/stream_helpers.h"
#include "platform/binary_stream.h"
#include "platform/format.h"
#include "solutions/solution_dialogs.h"

namespace brv {

// ---------------------------------------------------------------- assumptions

void TMethAssumption::Read(BinaryStream &S)
{
    // The second argument is the last enumerator of each type. An enumerator added at the end
    // needs this bound moved as well, or files that hold it are refused.
    FAquiferExtent = ReadEnum(S, aeBoundedBarrier);
    FAquiferIsotropy = ReadEnum(S, aiAnisotropicVertical);
    FAquiferType = ReadEnum(S, atFractureSkin);
    FPumprate = ReadEnum(S, prVariable);
    FWellPenetrating = ReadEnum(S, wpPiezo);
}

void TMethAssumption::Write(BinaryStream &S) const
{
    WriteEnum(S, FAquiferExtent);
    WriteEnum(S, FAquiferIsotropy);
    WriteEnum(S, FAquiferType);
    WriteEnum(S, FPumprate);
    WriteEnum(S, FWellPenetrating);
}

void TMethAssumption::Assign(const TMethAssumption *Source)
{
    if (!Source)
        return;
    FAquiferExtent = Source->FAquiferExtent;
    FAquiferIsotropy = Source->FAquiferIsotropy;
    FAquiferType = Source->FAquiferType;
    FPumprate = Source->FPumprate;
    FWellPenetrating = Source->FWellPenetrating;
}

// ---------------------------------------------------------------- parameter

TConvType RemapVersion5Unit(TConvType unit)
{
    // Version 6 inserted units in front of the time, transmissivity and
    // conductivity families and moved cm²/s and cm/s into them.
    if (unit >= 118 && unit <= 121)
        return static_cast<TConvType>(unit + 21);
    // Results can fall into a source range again: 118 becomes 139, and a second pass would make
    // that 150. So each range returns at once and a number goes through here once per read.
    if (unit >= 138 && unit <= 146)
        return static_cast<TConvType>(unit + 11);
    if (unit >= 158 && unit <= 166)
        return static_cast<TConvType>(unit + 12);
    if (unit == 169)
        return units::cm2_s;
    if (unit == 170)
        return units::cm_s;
    return unit;
}

TMethodParam::TMethodParam() : FVisible(true), FDisplayMask(QStringLiteral("0.00E-0")) {}

TMethodParam::TMethodParam(const QString &AName, const QString &AShortname, double AValue, double AMin, double AMax,
                           TConvType AUnit, bool IsVisible)
    : TMethodParam()
{
    FName = AName;
    FShortName = AShortname;
    // The bounds must be set before SetValue clamps. With both still at 0, a value of 5 would be
    // stored as 0.
    FMinValue = AMin;
    FMaxValue = AMax;
    SetValue(AValue);
    FValueUnit = AUnit;
    FLocked = false;
    FVisible = IsVisible;
}

// A NaN maximum fails the first test for each x, so the value itself becomes NaN. A NaN minimum
// bounds nothing, because a comparison with it is false.
void TMethodParam::SetValue(double x)
{
    // Written as "not (max >= x)" so that NaN lands on the upper bound.
    if (!(FMaxValue >= x))
        FValue = FMaxValue;
    else if (x < FMinValue)
        FValue = FMinValue;
    else
        FValue = x;
}

// A NaN x passes through unchanged, since neither comparison holds for it, whereas SetValue would
// store the upper bound.
void TMethodParam::SetFittedValue(double x)
{
    if (!std::isnan(FMaxValue) && x > FMaxValue)
        x = FMaxValue;
    if (!std::isnan(FMinValue) && x < FMinValue)
        x = FMinValue;
    FValue = x;
}

void TMethodParam::Read(BinaryStream &S)
{
    FName = ReadStreamString(S);
    FShortName = ReadStreamString(S);
    FValue = S.readDouble();
    FMaxValue = S.readDouble();
    FMinValue = S.readDouble();
    // Taken before the unit is read, so that the error message gives the place where the number
    // begins.
    const qint64 at = S.position();
    TConvType unit = S.readU16();
    if (FileVersionMajor() <= 5)
        unit = RemapVersion5Unit(unit);
    // The check comes after the remapping, because it knows the current numbering. Zero means no
    // unit and is accepted.
    if (unit != 0 && !IsConvType(unit))
        throw StreamError(QStringLiteral("Damaged stream: unknown unit number %1 at position %2").arg(unit).arg(at));
    FValueUnit = unit;
    FVisible = S.readBool();
    FDisplayMask = ReadStreamString(S);
    // Without a stored flag the lock is cleared explicitly, so an object that is read a second
    // time keeps no old lock.
    if (FileCarries(5, 1))
        FLocked = S.readBool();
    else
        FLocked = false;
}

void TMethodParam::Write(BinaryStream &S) const
{
    WriteStreamString(S, FName);
    WriteStreamString(S, FShortName);
    S.writeDouble(FValue);
    S.writeDouble(FMaxValue);
    S.writeDouble(FMinValue);
    WriteRawUnit(S, FValueUnit);
    S.writeBool(FVisible);
    WriteStreamString(S, FDisplayMask);
    S.writeBool(FLocked);
}

void TMethodParam::Assign(const TMethodParam *Source)
{
    if (!Source)
        return;
    FName = Source->FName;
    FShortName = Source->FShortName;
    FMinValue = Source->FMinValue;
    FMaxValue = Source->FMaxValue;
    // Comes after the bounds, as in the constructor. A source value outside its own bounds, as
    // EditRange can leave it, arrives clamped.
    SetValue(Source->FValue);
    FValueUnit = Source->FValueUnit;
    FDisplayMask = Source->FDisplayMask;
    FVisible = Source->FVisible;
    FLocked = Source->FLocked;
}

void TMethodParam::ConvertUnit(TConvType NewUnit)
{
    // NewUnit is replaced here, so the conversion below stays within conductivity. Incompatible or
    // absent units leave the parameter untouched.
    if (FValueUnit != 0 && IsConvType(FValueUnit) && IsConvType(NewUnit) &&
        ConvTypeToFamily(FValueUnit) == famConductivity && ConvTypeToFamily(NewUnit) == famTransmissivity)
        NewUnit = ConductivityUnitOfTransmissivity(NewUnit);
    else if (FValueUnit == 0 || NewUnit == 0 || !CompatibleConversionTypes(FValueUnit, NewUnit))
        return;
    const TConvType old = FValueUnit;
    // The bounds are converted first because SetValue clamps against them. With a maximum of 1 m
    // and a value of 0.5 m, 50 cm would be cut to 1 if the maximum were not yet 100 cm.
    FMaxValue = Convert(FMaxValue, old, NewUnit);
    FMinValue = Convert(FMinValue, old, NewUnit);
    SetValue(Convert(FValue, old, NewUnit));
    FValueUnit = NewUnit;
}

bool TMethodParam::EditRange()
{
    const TParamRangeDialogRunner &runner = solutionDialogs().paramRangeDialog;
    if (!runner)
        return false;
    TParamRangeDialogState state;
    state.Caption = FName;
    if (FValueUnit != 0) {
        const QString unit = UnitDescription(FValueUnit);
        state.MinLabel = QStringLiteral("Min [%1]").arg(unit);
        state.MaxLabel = QStringLiteral("Max [%1]").arg(unit);
    }
    state.MinText = FloatToStr(FMinValue);
    state.MaxText = FloatToStr(FMaxValue);
    if (!runner(state))
        return false;
    double lo = 0, hi = 0;
    // The dialog checks the texts already; a runner that lets a bad text
    // through changes nothing.
    if (!TryStrToFloatNanInf(state.MinText, lo) || !TryStrToFloatNanInf(state.MaxText, hi))
        return false;
    FMinValue = lo;
    FMaxValue = hi;
    return true;
}

bool TMethodParam::EditDisplayMask()
{
    const TValueFormatDialogRunner &runner = solutionDialogs().valueFormatDialog;
    if (!runner)
        return false;
    // The value is passed as an example for the preview; the mask alone is taken back.
    TValueFormatDialogState state{FValue, FDisplayMask};
    if (!runner(state))
        return false;
    FDisplayMask = state.Mask;
    return true;
}

QString TMethodParam::ValueAsFormattedString() const { return FormatFloat(FDisplayMask, FValue); }

// ---------------------------------------------------------------- dimensionless parameter

TDimLessParam::TDimLessParam(const QString &AName, const QString &ADescription, double AValue)
    : FValue(AValue), FDescription(ADescription), FName(AName)
{
}

void TDimLessParam::Read(BinaryStream &S)
{
    FName = ReadStreamString(S);
    FDescription = ReadStreamString(S);
    FValue = S.readDouble();
}

void TDimLessParam::Write(BinaryStream &S) const
{
    WriteStreamString(S, FName);
    WriteStreamString(S, FDescription);
    S.writeDouble(FValue);
}

void TDimLessParam::Assign(const TDimLessParam *Source)
{
    if (!Source)
        return;
    FName = Source->FName;
    FDescription = Source->FDescription;
    FValue = Source->FValue;
}

} // namespace brv
