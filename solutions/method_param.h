#pragma once
// The small stored objects every method works with: the assumptions an
// analysis makes about its aquifer, one fitted parameter with its bounds and
// unit, and one dimensionless parameter of a type curve.
#include "foundation/persist/class_registry.h"
#include "foundation/units.h"

#include <QString>

#include <cmath>
#include <cstdint>
#include <functional>

namespace brv {

class BinaryStream;

enum TAquiferExtent : std::uint8_t { aeInfinite, aeBoundedRecharge, aeBoundedBarrier };
enum TAquiferIsotropy : std::uint8_t { aiIsotropic, aiAnisotropicVertical };
enum TAquiferType : std::uint8_t { atUnkown, atConfined, atUnconfined, atLeaky, atFracture, atFractureSkin };
enum TPumprate : std::uint8_t { prConstant, prVariable };
enum TWellPenetrating : std::uint8_t { wpFully, wpPartial, wpPiezo };

class TMethAssumption : public TObject {
public:
    BRV_STREAM_CLASS(TMethAssumption)
    TMethAssumption() = default; // the defaults are the zero-initialised fields below
    explicit TMethAssumption(TBare) {}

    /// Five bytes, one per enumeration; an ordinal beyond its enumeration
    /// is refused as damage.
    virtual void Read(BinaryStream &S);
    virtual void Write(BinaryStream &S) const;
    /// Copies the five values; null is ignored.
    virtual void Assign(const TMethAssumption *Source);

    TAquiferExtent AquiferExtent() const { return FAquiferExtent; }
    void SetAquiferExtent(TAquiferExtent v) { FAquiferExtent = v; }
    TAquiferIsotropy AquiferIsotropy() const { return FAquiferIsotropy; }
    void SetAquiferIsotropy(TAquiferIsotropy v) { FAquiferIsotropy = v; }
    TAquiferType AquiferType() const { return FAquiferType; }
    void SetAquiferType(TAquiferType v) { FAquiferType = v; }
    TPumprate Pumprate() const { return FPumprate; }
    void SetPumprate(TPumprate v) { FPumprate = v; }
    TWellPenetrating WellPenetrating() const { return FWellPenetrating; }
    void SetWellPenetrating(TWellPenetrating v) { FWellPenetrating = v; }

private:
    TAquiferExtent FAquiferExtent = aeInfinite;
    TAquiferIsotropy FAquiferIsotropy = aiIsotropic;
    // The only default that is not the zero ordinal; a bare instance is
    // overwritten by Read anyway.
    TAquiferType FAquiferType = atConfined;
    TPumprate FPumprate = prConstant;
    TWellPenetrating FWellPenetrating = wpFully;
};

/// Unit numbers of files of major version 5 and below in the current
/// numbering: one table look-up, never applied twice.
TConvType RemapVersion5Unit(TConvType unit);

/// What the parameter-range dialog shows and hands back. Empty labels keep
/// the dialog's own.
struct TParamRangeDialogState {
    QString Caption;
    QString MinLabel, MaxLabel;
    QString MinText, MaxText;
};
/// Runs the range dialog modally; true for OK, which the dialog allows only
/// when both texts are numbers and Min is below Max.
using TParamRangeDialogRunner = std::function<bool(TParamRangeDialogState &)>;

/// What the value-format dialog ("Edit value format") shows and hands back.
struct TValueFormatDialogState {
    double Example = 0;
    QString Mask;
};
using TValueFormatDialogRunner = std::function<bool(TValueFormatDialogState &)>;

class TMethodParam : public TObject {
public:
    BRV_STREAM_CLASS(TMethodParam)
    /// Visible, mask "0.00E-0", everything else zero or empty.
    TMethodParam();
    TMethodParam(const QString &AName, const QString &AShortname, double AValue, double AMin, double AMax,
                 TConvType AUnit, bool IsVisible);
    explicit TMethodParam(TBare) {}

    virtual void Read(BinaryStream &S);
    virtual void Write(BinaryStream &S) const;
    /// Copies everything, the value through the clamp; null is ignored.
    virtual void Assign(const TMethodParam *Source);
    /// Converts bounds and value into NewUnit; a conductivity follows a
    /// transmissivity unit to its matching conductivity unit.
    virtual void ConvertUnit(TConvType NewUnit);
    /// Lets the user edit the bounds (NAN and INF accepted); the value is
    /// not re-clamped. True when the bounds were taken.
    virtual bool EditRange();
    /// Lets the user edit the number format; true when it was taken.
    virtual bool EditDisplayMask();

    double Value() const { return FValue; }
    /// Clamps into [MinValue, MaxValue], testing the upper bound first, so
    /// NaN becomes MaxValue.
    void SetValue(double x);
    /// The fit's setter: clamps only into the limits that are numbers, so
    /// a NaN limit ("not entered") bounds nothing instead of turning every
    /// value into NaN.
    void SetFittedValue(double x);
    /// Whether a limit bounds the fit: a number that is not infinite.
    static bool IsFitLimit(double limit) { return std::isfinite(limit); }
    const QString &Name() const { return FName; }
    void SetName(const QString &v) { FName = v; }
    double MaxValue() const { return FMaxValue; }
    void SetMaxValue(double v) { FMaxValue = v; }
    double MinValue() const { return FMinValue; }
    void SetMinValue(double v) { FMinValue = v; }
    TConvType ValueUnit() const { return FValueUnit; }
    void SetValueUnit(TConvType v) { FValueUnit = v; }
    const QString &ShortName() const { return FShortName; }
    void SetShortName(const QString &v) { FShortName = v; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { FVisible = v; }
    const QString &DisplayMask() const { return FDisplayMask; }
    void SetDisplayMask(const QString &v) { FDisplayMask = v; }
    bool Locked() const { return FLocked; }
    void SetLocked(bool v) { FLocked = v; }
    /// The value under DisplayMask.
    QString ValueAsFormattedString() const;

private:
    double FValue = 0;
    QString FName;
    double FMaxValue = 0;
    double FMinValue = 0;
    TConvType FValueUnit = 0;
    QString FShortName;
    bool FVisible = false;
    QString FDisplayMask;
    bool FLocked = false;
};

class TDimLessParam : public TObject {
public:
    BRV_STREAM_CLASS(TDimLessParam)
    TDimLessParam() = default;
    TDimLessParam(const QString &AName, const QString &ADescription, double AValue);
    explicit TDimLessParam(TBare) {}

    virtual void Read(BinaryStream &S);
    virtual void Write(BinaryStream &S) const;
    /// Copies name, description and value; null is ignored.
    virtual void Assign(const TDimLessParam *Source);

    double Value() const { return FValue; }
    void SetValue(double v) { FValue = v; }
    const QString &Description() const { return FDescription; }
    void SetDescription(const QString &v) { FDescription = v; }
    const QString &Name() const { return FName; }
    void SetName(const QString &v) { FName = v; }

private:
    double FValue = 0;
    QString FDescription;
    QString FName;
};

} // namespace brv
