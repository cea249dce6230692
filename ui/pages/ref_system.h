#pragma once
// Water levels are stored in the top-of-casing system (depth below the top of
// the casing); the discharge and water-level pages show them in the test's
// reference system: elevation above sea level or above the benchmark (the
// elevation of the casing top E minus the depth), or drawdown (the depth
// minus the static water level).
#include "model/field_test.h"

namespace brv {

class TWell;

// The reference-system selectors list top of casing, drawdown, sea level
// and benchmark in this order; any other index is top of casing.
TTestCoordinateSystem RefSystemOfIndex(int index);
int IndexOfRefSystem(TTestCoordinateSystem system);

// E of the well for the system: its elevation (sea level) or benchmark
// elevation, from metres into the test's length unit; NaN for the other
// systems or when the well has none.
double TopOfCasing(const TTest &test, const TWell *well, TTestCoordinateSystem system);

// Stored value to shown value and back; NaN when E or the static level
// is needed and missing.
double ToRefSystem(TTestCoordinateSystem system, double value, double E, double staticLevel);
double FromRefSystem(TTestCoordinateSystem system, double shown, double E, double staticLevel);

} // namespace brv
