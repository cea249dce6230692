/*
 * Converts water levels between the stored value and the reference system shown to the user.
 * TopOfCasing supplies the elevation E that ToRefSystem and FromRefSystem take, so E, the value
 * and the static level must share the test's length unit.
 */
#include "ui/pages/ref_system.h"

#include "foundation/units.h"
#include "model/well.h"

#include <limits>

namespace brv {

TTestCoordinateSystem RefSystemOfIndex(int index)
{
    switch (index) {
    case 1: return TTestCoordinateSystem::csDrawdown;
    case 2: return TTestCoordinateSystem::csSealevel;
    case 3: return TTestCoordinateSystem::csBenchmark;
    default: return TTestCoordinateSystem::csDefault;
    }
}

// Inverse of RefSystemOfIndex for 0 to 3; both fall back to the default system, index 0.
int IndexOfRefSystem(TTestCoordinateSystem system)
{
    switch (system) {
    case TTestCoordinateSystem::csDrawdown: return 1;
    case TTestCoordinateSystem::csSealevel: return 2;
    case TTestCoordinateSystem::csBenchmark: return 3;
    default: return 0;
    }
}

double TopOfCasing(const TTest &test, const TWell *well, TTestCoordinateSystem system)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (!well)
        return nan;
    // Stays NaN for the default and drawdown systems, whose conversions don't use E.
    double e = nan;
    if (system == TTestCoordinateSystem::csSealevel)
        e = well->Altitude();
    else if (system == TTestCoordinateSystem::csBenchmark)
        e = well->BenchmarkAlt();
    return std::isnan(e) ? nan : ConvertUnit(e, units::m, test.Unit_L());
}

// With E 100, a value of 12.5 becomes the elevation 87.5; with static level 3, a value of 5
// becomes the drawdown 2. A NaN E makes elevations NaN.
double ToRefSystem(TTestCoordinateSystem system, double value, double E, double staticLevel)
{
    switch (system) {
    case TTestCoordinateSystem::csSealevel:
    case TTestCoordinateSystem::csBenchmark: return E - value;
    case TTestCoordinateSystem::csDrawdown: return value - staticLevel;
    default: return value;
    }
}

double FromRefSystem(TTestCoordinateSystem system, double shown, double E, double staticLevel)
{
    switch (system) {
    case TTestCoordinateSystem::csSealevel:
    // Subtracting from E undoes itself: 100 - 87.5 gives 12.5 again.
    case TTestCoordinateSystem::csBenchmark: return E - shown;
    case TTestCoordinateSystem::csDrawdown: return shown + staticLevel;
    default: return shown;
    }
}

} // namespace brv
