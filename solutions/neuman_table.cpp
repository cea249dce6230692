#include "solutions/neuman_table.h"

#include "platform/format.h"
#include "solutions/laplace_solutions.h"
#include "solutions/well_functions.h"

#include <cmath>
#include <future>
#include <limits>
#include <mutex>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace brv {

namespace {

constexpr std::array<double, 4> UFactors = {4.0, 8.0, 14.0, 24.0};
constexpr std::array<double, TNeumanTable::BetaCols> Betas = {
    0.001, 0.004, 0.01, 0.03, 0.06, 0.1, 0.2, 0.4, 0.6, 0.8, 1, 1.5, 2, 2.5, 3, 4, 5, 6, 7};

double IntPower10(int k)
{
    double r = 1.0;
    for (int i = 0; i < k; ++i)
        r *= 10.0;
    return r;
}

const std::array<double, TNeumanTable::URows> &UValues()
{
    static const std::array<double, TNeumanTable::URows> values = [] {
        std::array<double, TNeumanTable::URows> v{};
        for (int i = 0; i < TNeumanTable::URows; ++i)
        {
            // Dividing for the first row gives 0.4 ... 2.4 exactly; 0.1 * 24
            // would not.
            const int k = i / 4 - 1;
            v[i] = k < 0 ? UFactors[i % 4] / IntPower10(-k) : IntPower10(k) * UFactors[i % 4];
        }
        return v;
    }();
    return values;
}

// Fully penetrating well, fully screened observation, sigma = 1e-4, no
// delay in drainage: the dimensionless time is 1/u / 4.
double TableValue(int row, int col)
{
    return WtaqDrawdown(2, 0, 0, UValues()[row] / 4.0 * 1e-4, 1e9, 1e-4, Betas[col], 1.0, 0.0, 1.0,
                        0.0, 0.0, 0.0);
}

bool Flat(double a, double b) { return std::fabs(std::log10(a) - std::log10(b)) < 0.001; }

// Index i with grid[i] <= v <= grid[i+1], clamped into the grid. On a grid
// point the interval is chosen so that the interpolation weight of that
// point is exactly 1 (a - 1 * (a - b) need not be b in floating point):
// AtLower puts a grid value at the lower end (weight f = 0), otherwise at the
// upper end (g = 0).
template <std::size_t N>
int Interval(const std::array<double, N> &grid, double v, bool atLower)
{
    int i = 0;
    while (i + 2 < static_cast<int>(N) && (atLower ? grid[i + 1] <= v : grid[i + 1] < v))
        ++i;
    return i;
}

} // namespace

double TNeumanTable::UGrid(int i) { return UValues().at(i); }
double TNeumanTable::BetaGrid(int c) { return Betas.at(c); }

TNeumanTable::TNeumanTable() : FUAMtx(URows, BetaCols), FUBMtx(URows, BetaCols)
{
    // Curves A and B walk the same column from opposite ends; a value that
    // one of them computed is reused by the other.
    TMtx computed(URows, BetaCols, std::numeric_limits<double>::quiet_NaN());
    auto value = [&](int j, int c) {
        double &v = computed(j, c);
        if (std::isnan(v))
            v = TableValue(j, c);
        return v;
    };
    for (int c = 0; c < BetaCols; ++c) {
        bool frozen = false;
        for (int j = 0; j < URows; ++j) {
            if (frozen) {
                FUAMtx(j, c) = FUAMtx(j - 1, c);
                continue;
            }
            FUAMtx(j, c) = value(j, c);
            if (j >= 2 && Flat(FUAMtx(j, c), FUAMtx(j - 1, c)))
                frozen = true;
        }
        frozen = false;
        for (int j = URows - 1; j >= 0; --j) {
            if (frozen) {
                FUBMtx(j, c) = FUBMtx(j + 1, c);
                continue;
            }
            FUBMtx(j, c) = value(j, c);
            if (j <= URows - 2 && Flat(FUBMtx(j, c), FUBMtx(j + 1, c)))
                frozen = true;
        }
    }
}

double TNeumanTable::InterpolateCurve(bool IsCurveA, double uvalue, double betavalue) const
{
    const TMtx &m = IsCurveA ? FUAMtx : FUBMtx;
    const auto &X = UValues();
    const int i = Interval(Betas, betavalue, true);
    const double f = (betavalue - Betas[i]) / (Betas[i + 1] - Betas[i]);
    auto inBeta = [&](int row) { return m(row, i) - f * (m(row, i) - m(row, i + 1)); };

    if (!IsCurveA && uvalue < X[0])
        return inBeta(0);
    if (!(uvalue >= X[0] && uvalue <= X[URows - 1]))
        throw ERangeError(Format("1/u = %s The valid range is between %s and %s",
                                 {FormatFloat("0.00E-0", uvalue), FormatFloat("0.00E-0", X[0]),
                                  FormatFloat("0.00E-0", X[URows - 1])}));

    const int last = URows - 1;
    const int j = Interval(X, uvalue, false);
    const double g = (X[j + 1] - uvalue) / (X[j + 1] - X[j]);
    auto inU = [&](double vj, double vj1) { return vj1 - g * (vj1 - vj); };

    const int lastCol = BetaCols - 1;
    if (betavalue == Betas[lastCol] && uvalue == X[last])
        return m(last, lastCol);
    if (betavalue == Betas[lastCol])
        return inU(m(j, lastCol), m(j + 1, lastCol));
    if (uvalue == X[last])
        return inBeta(last);
    return inU(inBeta(j), inBeta(j + 1));
}

double TNeumanTable::Interpolate(double uvalue, double betavalue, double ssy) const
{
    const auto &X = UValues();
    // A β beyond the table is refused before the early-time short cut: the
    // elastic Theis response holds before 1/u = 0.4 only for the table's β.
    // With a larger β the drainage starts earlier, and the Theis value there
    // would lie orders of magnitude above the water-table model that takes
    // over at 1/u = 0.4.
    if (betavalue > 7.0)
        throw ERangeError(Format("Beta value out of range! Beta is %s  but must be equal or below %s",
                                 {FormatFloat("0.##", betavalue), QStringLiteral("7")}));
    if (!(betavalue >= 0.001) || !(uvalue >= X[0]) || !(ssy >= 10.0))
        return WellFunctionW(1.0 / uvalue);

    const double xb = uvalue * 10000.0 / ssy;
    const double xEnd = X[URows - 1];
    // Beyond the table, curve B has reached the late Theis curve.
    auto curveB = [&](double x) {
        return x > xEnd ? WellFunctionW(10000.0 / x) : InterpolateCurve(false, x, betavalue);
    };
    if (uvalue > xEnd * std::pow(10.0, 0.1))
        return curveB(xb);

    const double a0 = InterpolateCurve(true, uvalue, betavalue);
    const double a1 = InterpolateCurve(true, std::pow(10.0, std::log10(uvalue) + 0.1), betavalue);
    const double b0 = curveB(xb);
    const double b1 = curveB(xb * std::pow(10.0, 0.1));
    const double sA = (std::log10(a1) - std::log10(a0)) / 0.1;
    const double sB = (std::log10(b1) - std::log10(b0)) / 0.1;
    return sB > sA ? b0 : a0;
}

const TNeumanTable &GlobalNeumanTable()
{
    static const TNeumanTable table;
    return table;
}

namespace {

std::mutex gBuildLock;
std::future<void> gBuild;

// The build gives way to the thread that brings up the first window when
// the two share a processor; on a free processor it runs at full speed.
void lowerThreadPriority()
{
#ifdef __linux__
    // On Linux the nice value belongs to the thread, not to the process.
    (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
#endif
}

} // namespace

void StartNeumanTable()
{
    const std::lock_guard<std::mutex> lock(gBuildLock);
    if (!gBuild.valid())
        gBuild = std::async(std::launch::async, [] {
            lowerThreadPriority();
            (void)GlobalNeumanTable();
        });
}

void WaitForNeumanTable()
{
    const std::lock_guard<std::mutex> lock(gBuildLock);
    // wait(), not get(): a build that failed leaves the table unbuilt, and
    // the next caller of GlobalNeumanTable tries again and sees the error.
    if (gBuild.valid())
        gBuild.wait();
}

} // namespace brv
