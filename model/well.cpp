#include "model/well.h"

#include "foundation/persist/file_header.h"
#include "foundation/persist/status.h"
#include "foundation/persist/stream_helpers.h"
#include "platform/binary_stream.h"
#include "solutions/weeks_correction.h"

#include <cmath>

namespace brv {

double NormalizeWellDirection(double value)
{
    if (std::isnan(value))
        return value;
    // An infinite direction has no meaning; treat it as not entered rather
    // than loop or store garbage.
    if (!std::isfinite(value))
        return std::numeric_limits<double>::quiet_NaN();
    if (value < 0) {
        // The same as adding 360 until the value is no longer negative, but
        // in one step, so that huge negative values end too.
        value = std::fmod(value, 360.0);
        if (value < 0)
            value += 360.0;
    }
    if (value >= 180.0) {
        const double q = value / 180.0;
        value = (q - std::trunc(q)) * 180.0;
    }
    return value;
}

void RegisterWellClasses() { RegisterStreamClass<TWell, TWell>(&TWell::Read, &TWell::Write); }

TWell::TWell() = default;

TWell::TWell(TBare) : fFullyPenetrating(false), fBenchmarkAlt(0), fY(0), fAltitude(0), fX(0), FBValue(0), FDirection(0)
{
}

void TWell::Read(BinaryStream &S)
{
    FName = ReadStreamString(S);
    fFullyPenetrating = S.readBool();
    fY = S.readDouble();
    fX = S.readDouble();
    fBenchmarkAlt = S.readDouble();
    fAltitude = S.readDouble();
    fScreenRadius = S.readDouble();
    fScreenLength = S.readDouble();
    fCasingRadius = S.readDouble();
    FBoringRadius = S.readDouble();
    FGravelPorosity = S.readDouble();
    FUseRW = S.readBool();
    FBValue = S.readDouble();
    if (FileCarries(5, 9)) {
        FTrivadel = S.readBool();
        // Through the setter, so that a damaged value cannot leave [0, 180).
        SetDirection(S.readDouble());
    } else {
        FTrivadel = false;
        FDirection = 0;
    }
    FDip = FileCarries(6, 2) ? S.readDouble() : 0;
}

void TWell::Write(BinaryStream &S) const
{
    WriteStreamString(S, FName);
    S.writeBool(fFullyPenetrating);
    S.writeDouble(fY);
    S.writeDouble(fX);
    S.writeDouble(fBenchmarkAlt);
    S.writeDouble(fAltitude);
    S.writeDouble(fScreenRadius);
    S.writeDouble(fScreenLength);
    S.writeDouble(fCasingRadius);
    S.writeDouble(FBoringRadius);
    S.writeDouble(FGravelPorosity);
    S.writeBool(FUseRW);
    S.writeDouble(FBValue);
    S.writeBool(FTrivadel);
    S.writeDouble(FDirection);
    S.writeDouble(FDip);
}

double TWell::GetWellDistance(const TWell *Well1, TStatus *UpdateStatus) const
{
    if (!Well1)
        return 0;
    if (Well1 == this) {
        const double r = FUseRW ? EffectiveRadius() : fScreenRadius;
        if (UpdateStatus && (r == 0 || std::isnan(r)))
            UpdateStatus->Add(QStringLiteral("[Error] Enter a screen radius in the wells table for %1.").arg(FName));
        return r;
    }
    const double d = GetWellDistance(Well1->X(), Well1->Y());
    if (UpdateStatus && (d == 0 || std::isnan(d)))
        UpdateStatus->Add(QStringLiteral("[Error] Distance from %1 to %2 is 0. Enter well "
                                         "coordinates in the <Pumping Test> tab.")
                              .arg(Well1->Name(), FName));
    return d;
}

QString TWell::RW_Message() const
{
    if (!FUseRW)
        return QString();
    const double re = EffectiveRadius();
    if (re == fScreenRadius || std::isnan(re) || std::isnan(fScreenRadius))
        return QStringLiteral("[Warning] Calculating effective radius r(w) for %1 returns "
                              "invalid value. Please check R "
                              "(screen radius), B (borehole radius) and n (porosity).")
            .arg(FName);
    return QString();
}

double TWell::GetDValue() const { return FBValue - fScreenLength; }

double TWell::GetEffectiveRadius() const
{
    const double rs = fScreenRadius;
    const double rb = FBoringRadius;
    const double n = FGravelPorosity;
    return std::sqrt(rs * rs * (1 - n) + n * rb * rb);
}

double TWell::GetWellDistance(double AX, double AY) const
{
    const double dx = AX - fX;
    const double dy = AY - fY;
    return std::sqrt(dx * dx + dy * dy);
}

double TWell::WeeksFS(double KvKh, double Thickness, const TWell *ThePumpwell) const
{
    if (!ThePumpwell || ThePumpwell == this || !(KvKh > 0) || !(Thickness > 0))
        return 0;
    const double r = GetWellDistance(ThePumpwell);
    if (!(r > 0))
        return 0;
    const double c = std::sqrt(KvKh) * r / Thickness;
    // An unknown depth (NaN) counts as a screen, as a plain comparison says;
    // the term is NaN then.
    if (DValue() != BValue())
        return WeeksFSInterval(Thickness, BValue(), ThePumpwell->DValue(), ThePumpwell->BValue(), DValue(), c);
    return WeeksFSPoint(Thickness, ThePumpwell->DValue(), ThePumpwell->BValue(), DValue(), c);
}

} // namespace brv
