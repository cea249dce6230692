#pragma once
// One well of the project. Every length, radius, depth, altitude and
// coordinate is held in metres whatever units a test shows; NaN means that
// the value was not entered.
#include "foundation/persist/class_registry.h"

#include <QString>

#include <cmath>
#include <limits>

namespace brv {

class BinaryStream;
class TStatus;

enum TWellType { wtPumpwell, wtObsWell, wtPiezometer, wtNotUsed };

// Start-up step: makes TWell known to the class registry.
void RegisterWellClasses();

// Keeps a horizontal well's direction in [0, 180): NaN passes unchanged, a
// value that is not finite becomes NaN.
double NormalizeWellDirection(double value);

class TWell : public TObject {
public:
    BRV_STREAM_CLASS(TWell)
    TWell();
    // Bare instance for the class registry: every field zero or empty.
    explicit TWell(TBare);

    virtual double GetDValue() const;
    virtual double GetEffectiveRadius() const;

    // Stream form of the project file; Read consults the version of the file
    // being read.
    virtual void Read(BinaryStream &S);
    virtual void Write(BinaryStream &S) const;

    // To another well: 0 for none; to itself its own radius (effective when
    // UseRW), else the distance between the two wells. With a status list
    // the zero or unknown cases are reported there.
    virtual double GetWellDistance(const TWell *Well1, TStatus *UpdateStatus = nullptr) const;
    virtual double GetWellDistance(double AX, double AY) const;
    virtual QString RW_Message() const;
    // Partial-penetration term (after Weeks) of this well as observation well
    // of ThePumpwell; 0 when it does not apply.
    virtual double WeeksFS(double KvKh, double Thickness, const TWell *ThePumpwell) const;

    bool FullyPenetrating() const { return fFullyPenetrating; }
    void SetFullyPenetrating(bool v) { fFullyPenetrating = v; }
    double BenchmarkAlt() const { return fBenchmarkAlt; }
    void SetBenchmarkAlt(double v) { fBenchmarkAlt = v; }
    double ScreenRadius() const { return fScreenRadius; }
    void SetScreenRadius(double v) { fScreenRadius = v; }
    double ScreenLength() const { return fScreenLength; }
    void SetScreenLength(double v) { fScreenLength = v; }
    double Y() const { return fY; }
    void SetY(double v) { fY = v; }
    double CasingRadius() const { return fCasingRadius; }
    void SetCasingRadius(double v) { fCasingRadius = v; }
    double Altitude() const { return fAltitude; }
    void SetAltitude(double v) { fAltitude = v; }
    double X() const { return fX; }
    void SetX(double v) { fX = v; }
    const QString &Name() const { return FName; }
    void SetName(const QString &v) { FName = v; }
    bool UseRW() const { return FUseRW; }
    void SetUseRW(bool v) { FUseRW = v; }
    double BoringRadius() const { return FBoringRadius; }
    void SetBoringRadius(double v) { FBoringRadius = v; }
    double GravelPorosity() const { return FGravelPorosity; }
    void SetGravelPorosity(double v) { FGravelPorosity = v; }
    double BValue() const { return FBValue; }
    void SetBValue(double v) { FBValue = v; }
    bool Trivadel() const { return FTrivadel; }
    void SetTrivadel(bool v) { FTrivadel = v; }
    double Direction() const { return FDirection; }
    void SetDirection(double v) { FDirection = NormalizeWellDirection(v); }
    double Dip() const { return FDip; }
    void SetDip(double v) { FDip = v; }

    double DValue() const { return GetDValue(); }
    double EffectiveRadius() const { return GetEffectiveRadius(); }

private:
    static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

    bool fFullyPenetrating = true;
    double fBenchmarkAlt = kNaN;
    double fScreenRadius = 0;
    double fScreenLength = 0;
    double fY = kNaN;
    double fCasingRadius = 0;
    double fAltitude = kNaN;
    double fX = kNaN;
    QString FName;
    bool FUseRW = false;
    double FBoringRadius = 0;
    double FGravelPorosity = 0;
    double FBValue = kNaN;
    bool FTrivadel = false;
    double FDirection = kNaN;
    double FDip = 0;
};

} // namespace brv
