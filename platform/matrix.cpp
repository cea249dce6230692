/*
 * Does arithmetic, statistics, sorting and reshaping on vectors and matrices of doubles, and adds
 * line fitting, Student t quantiles and interpolation. A TMtx keeps its elements in one TVec and
 * passes element-wise work and the search for extremes on to it, so m_rows * m_cols must stay
 * equal to that vector's length. Sizes and row or column numbers are checked first, because the
 * loops after them go through data(), which checks nothing. Interpolation has a fixed order:
 * checkInterpolationData, then splineMoments for the cubic kind, then evalOne for each t; the last
 * two rely on the first having accepted the data.
 */
#include "platform/matrix.h"

#include <boost/math/distributions/students_t.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace brv {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Runs before a length is cast to std::size_t, where a negative number would turn into a huge one.
void checkLength(int length, const char *what)
{
    if (length < 0)
        throw std::invalid_argument(std::string(what) + ": negative size " + std::to_string(length));
}

// Rows x columns as an element count; refuses shapes whose count would not
// fit the int indices (a damaged count must not wrap around).
int elementCount(int rows, int cols, const char *what)
{
    // Both sides are tested before multiplying, since two negative ones give a plausible product:
    // -2 x -3 would pass as 6 elements.
    checkLength(rows, what);
    checkLength(cols, what);
    // Multiplied as long long, which holds the product of any two ints: 65536 x 65536 gives
    // 4294967296 here and is refused, while 32 bits could not hold it.
    const long long n = static_cast<long long>(rows) * cols;
    if (n > std::numeric_limits<int>::max())
        throw std::length_error(std::string(what) + ": " + std::to_string(rows) + " x " + std::to_string(cols) +
                                " elements are too many");
    return static_cast<int>(n);
}

void checkSameLength(int a, int b, const char *what)
{
    if (a != b)
        throw std::invalid_argument(std::string(what) + ": lengths differ (" + std::to_string(a) + " and " +
                                    std::to_string(b) + ")");
}

// Index of the first largest (greater = true) or smallest number, NaN skipped.
int extremeIndex(const double *v, std::size_t n, bool greater)
{
    // -1 stands for "no number yet" and is also the result for an empty or all-NaN array. The
    // strict comparisons keep the first of equal values: {3, NaN, 5, 5} gives index 2 for the
    // largest.
    int best = -1;
    for (std::size_t i = 0; i < n; ++i) {
        if (std::isnan(v[i]))
            continue;
        if (best < 0 || (greater ? v[i] > v[best] : v[i] < v[best]))
            best = static_cast<int>(i);
    }
    return best;
}

template <typename F> void applyAll(std::vector<double> &v, F f)
{
    for (double &x : v)
        x = f(x);
}

} // namespace

// ---------------------------------------------------------------- TVec

TVec::TVec(int length, double fill)
{
    checkLength(length, "TVec");
    m_values.assign(static_cast<std::size_t>(length), fill);
}

TVec::TVec(std::initializer_list<double> values) : m_values(values) {}

// Taken by value and moved, so a caller that passes a temporary hands over its buffer without
// copying the elements.
TVec::TVec(std::vector<double> values) : m_values(std::move(values)) {}

// assign() overwrites the old elements too, unlike the resize() in Resize, which only touches
// those added or cut off.
void TVec::Size(int length)
{
    checkLength(length, "TVec::Size");
    m_values.assign(static_cast<std::size_t>(length), 0.0);
}

void TVec::Resize(int length)
{
    checkLength(length, "TVec::Resize");
    m_values.resize(static_cast<std::size_t>(length), 0.0);
}

void TVec::Fill(double value) { std::fill(m_values.begin(), m_values.end(), value); }

void TVec::throwIndexError(int i) const
{
    throw std::out_of_range("TVec index " + std::to_string(i) + " out of range (length " + std::to_string(Length()) +
                            ")");
}

// The lengths are compared before the first element changes, so a mismatch throws with this vector
// unaltered. Returning *this lets calls be chained.
TVec &TVec::Add(const TVec &other)
{
    checkSameLength(Length(), other.Length(), "TVec::Add");
    for (std::size_t i = 0; i < m_values.size(); ++i)
        m_values[i] += other.m_values[i];
    return *this;
}

TVec &TVec::Sub(const TVec &other)
{
    checkSameLength(Length(), other.Length(), "TVec::Sub");
    for (std::size_t i = 0; i < m_values.size(); ++i)
        m_values[i] -= other.m_values[i];
    return *this;
}

TVec &TVec::Scale(double factor)
{
    applyAll(m_values, [factor](double x) { return x * factor; });
    return *this;
}

TVec &TVec::Offset(double delta)
{
    applyAll(m_values, [delta](double x) { return x + delta; });
    return *this;
}

TVec &TVec::Abs()
{
    applyAll(m_values, [](double x) { return std::fabs(x); });
    return *this;
}

TVec &TVec::Ln()
{
    applyAll(m_values, [](double x) { return std::log(x); });
    return *this;
}

TVec &TVec::Log10()
{
    applyAll(m_values, [](double x) { return std::log10(x); });
    return *this;
}

double TVec::Sum() const
{
    double s = 0.0;
    for (double x : m_values)
        s += x;
    return s;
}

double TVec::Mean() const { return m_values.empty() ? kNaN : Sum() / static_cast<double>(m_values.size()); }

// Two passes: the mean first, then the squared distances from it. {1, 2, 3, 4} has mean 2.5 and a
// sum of squares of 5, so the result is 5 / 3. The early return also keeps the divisor from
// becoming 0.
double TVec::Variance() const
{
    if (m_values.size() < 2)
        return kNaN;
    const double mean = Mean();
    double ss = 0.0;
    for (double x : m_values)
        ss += (x - mean) * (x - mean);
    return ss / static_cast<double>(m_values.size() - 1);
}

double TVec::StdDev() const { return std::sqrt(Variance()); }

double TVec::Max() const
{
    int i;
    return Max(i);
}

double TVec::Max(int &index) const
{
    // The caller's index is always set, to -1 when there is no number, so it must be tested before
    // it is used as a subscript.
    index = extremeIndex(m_values.data(), m_values.size(), true);
    return index < 0 ? kNaN : m_values[static_cast<std::size_t>(index)];
}

double TVec::Min() const
{
    int i;
    return Min(i);
}

double TVec::Min(int &index) const
{
    index = extremeIndex(m_values.data(), m_values.size(), false);
    return index < 0 ? kNaN : m_values[static_cast<std::size_t>(index)];
}

// The predicate is called once per element in ascending order, which is what makes the returned
// indices ascending.
std::vector<int> TVec::Find(const std::function<bool(double)> &pred) const
{
    std::vector<int> out;
    for (std::size_t i = 0; i < m_values.size(); ++i)
        if (pred(m_values[i]))
            out.push_back(static_cast<int>(i));
    return out;
}

void TVec::SortAscend()
{
    // NaN breaks the strict weak order std::sort needs, so it is moved aside first.
    auto numbersEnd = std::stable_partition(m_values.begin(), m_values.end(), [](double x) { return !std::isnan(x); });
    std::sort(m_values.begin(), numbersEnd);
}

void TVec::SortDescend()
{
    // Same split as in SortAscend: only the range before numbersEnd is sorted, so {2, NaN, 5}
    // becomes {5, 2, NaN}.
    auto numbersEnd = std::stable_partition(m_values.begin(), m_values.end(), [](double x) { return !std::isnan(x); });
    std::sort(m_values.begin(), numbersEnd, [](double a, double b) { return a > b; });
}

// ---------------------------------------------------------------- TMtx

TMtx::TMtx(int rows, int cols, double fill)
{
    Size(rows, cols);
    Fill(fill);
}

void TMtx::Size(int rows, int cols)
{
    // elementCount comes first, so a refused shape throws before the elements or the stored row
    // and column counts change.
    m_values.Size(elementCount(rows, cols, "TMtx::Size"));
    m_rows = rows;
    m_cols = cols;
}

void TMtx::Resize(int rows, int cols)
{
    const int count = elementCount(rows, cols, "TMtx::Resize");
    // With the same column count, row * cols + col stays the same for every kept element, so the
    // vector can simply grow or shrink at its end: 2 x 3 to 3 x 3 appends three zeros.
    if (cols == m_cols) {
        m_values.Resize(count);
        m_rows = rows;
        return;
    }
    // Another column count moves the elements: going from 2 x 3 to 2 x 2, element (1, 0) moves
    // from position 3 to 2. They are copied into a new vector, whose zeros remain wherever the old
    // shape had nothing.
    TVec v(count);
    const int keepRows = std::min(rows, m_rows);
    const int keepCols = std::min(cols, m_cols);
    for (int r = 0; r < keepRows; ++r)
        for (int c = 0; c < keepCols; ++c)
            v.data()[static_cast<std::size_t>(r) * cols + c] = m_values.data()[offset(r, c)];
    // offset() in the loop above works with the old m_rows and m_cols, so the new shape may be
    // stored only after the copying.
    m_values = std::move(v);
    m_rows = rows;
    m_cols = cols;
}

void TMtx::Fill(double value) { m_values.Fill(value); }

void TMtx::throwIndexError(int row, int col) const
{
    throw std::out_of_range("TMtx index (" + std::to_string(row) + ", " + std::to_string(col) + ") out of range (" +
                            std::to_string(m_rows) + " x " + std::to_string(m_cols) + ")");
}

// Returns a copy; changes to it reach the matrix only through SetRow.
TVec TMtx::Row(int row) const
{
    if (row < 0 || row >= m_rows)
        throw std::out_of_range("TMtx row " + std::to_string(row) + " out of range (" + std::to_string(m_rows) +
                                " rows)");
    TVec v(m_cols);
    for (int c = 0; c < m_cols; ++c)
        v.data()[c] = m_values.data()[static_cast<std::size_t>(row) * m_cols + c];
    return v;
}

TVec TMtx::Col(int col) const
{
    if (col < 0 || col >= m_cols)
        throw std::out_of_range("TMtx column " + std::to_string(col) + " out of range (" +
                                std::to_string(m_cols) + " columns)");
    TVec v(m_rows);
    // Neighbours in a column lie m_cols elements apart in the row-major storage.
    for (int r = 0; r < m_rows; ++r)
        v.data()[r] = m_values.data()[static_cast<std::size_t>(r) * m_cols + col];
    return v;
}

void TMtx::SetRow(int row, const TVec &values)
{
    if (row < 0 || row >= m_rows)
        throw std::out_of_range("TMtx row " + std::to_string(row) + " out of range (" + std::to_string(m_rows) +
                                " rows)");
    checkSameLength(values.Length(), m_cols, "TMtx::SetRow");
    // The row is widened to std::ptrdiff_t before the multiplication, so the offset is not
    // computed in int.
    std::copy(values.data(), values.data() + m_cols, m_values.data() + static_cast<std::ptrdiff_t>(row) * m_cols);
}

void TMtx::SetCol(int col, const TVec &values)
{
    if (col < 0 || col >= m_cols)
        throw std::out_of_range("TMtx column " + std::to_string(col) + " out of range (" +
                                std::to_string(m_cols) + " columns)");
    checkSameLength(values.Length(), m_rows, "TMtx::SetCol");
    for (int r = 0; r < m_rows; ++r)
        m_values.data()[static_cast<std::size_t>(r) * m_cols + col] = values.data()[r];
}

void TMtx::FillCol(int col, double value)
{
    if (col < 0 || col >= m_cols)
        throw std::out_of_range("TMtx column " + std::to_string(col) + " out of range (" +
                                std::to_string(m_cols) + " columns)");
    for (int r = 0; r < m_rows; ++r)
        m_values.data()[static_cast<std::size_t>(r) * m_cols + col] = value;
}

TMtx &TMtx::Add(const TMtx &other)
{
    // Comparing the shapes here is needed beyond the length check in TVec::Add: 2 x 3 and 3 x 2
    // both hold six elements and would pass that one.
    if (m_rows != other.m_rows || m_cols != other.m_cols)
        throw std::invalid_argument("TMtx::Add: shapes differ");
    m_values.Add(other.m_values);
    return *this;
}

TMtx &TMtx::Sub(const TMtx &other)
{
    if (m_rows != other.m_rows || m_cols != other.m_cols)
        throw std::invalid_argument("TMtx::Sub: shapes differ");
    m_values.Sub(other.m_values);
    return *this;
}

// The shape plays no part in these element-wise operations, so they run on the flat vector; they
// return the matrix, not the vector, for chaining.
TMtx &TMtx::Scale(double factor) { m_values.Scale(factor); return *this; }
TMtx &TMtx::Offset(double delta) { m_values.Offset(delta); return *this; }
TMtx &TMtx::Abs() { m_values.Abs(); return *this; }
TMtx &TMtx::Ln() { m_values.Ln(); return *this; }
TMtx &TMtx::Log10() { m_values.Log10(); return *this; }

double TMtx::Max() const { return m_values.Max(); }

double TMtx::Max(int &row, int &col) const
{
    int i;
    const double v = m_values.Max(i);
    // Splits the flat index back into row and column: with 3 columns, index 7 is row 2, column 1.
    // The division cannot meet m_cols = 0, since a matrix without columns has no elements and
    // gives i = -1.
    row = i < 0 ? -1 : i / m_cols;
    col = i < 0 ? -1 : i % m_cols;
    return v;
}

double TMtx::Min() const { return m_values.Min(); }

double TMtx::Min(int &row, int &col) const
{
    int i;
    const double v = m_values.Min(i);
    row = i < 0 ? -1 : i / m_cols;
    col = i < 0 ? -1 : i % m_cols;
    return v;
}

// ---------------------------------------------------------------- numerics

LineFit LinRegress(const TVec &x, const TVec &y)
{
    checkSameLength(x.Length(), y.Length(), "LinRegress");
    const int n = x.Length();
    // Starts as the "no line" result, so each early return below hands back NaN for the line while
    // count still tells the number of points.
    LineFit fit{kNaN, kNaN, kNaN, n};
    if (n < 2)
        return fit;
    // Sums about the means keep the line accurate for large abscissae such
    // as day numbers or times in seconds.
    const double mx = x.Mean();
    const double my = y.Mean();
    // A NaN anywhere in x or y has made its mean NaN, so this one test covers all the elements.
    if (std::isnan(mx) || std::isnan(my))
        return fit;
    double sxx = 0.0, sxy = 0.0, syy = 0.0;
    for (int i = 0; i < n; ++i) {
        const double dx = x.data()[i] - mx;
        const double dy = y.data()[i] - my;
        sxx += dx * dx;
        sxy += dx * dy;
        syy += dy * dy;
    }
    // Written as a negated comparison so that a NaN sxx, as infinite abscissae produce, leaves
    // here as well as a zero one.
    if (!(sxx > 0.0))
        return fit;
    // Example: x {0, 1, 2} and y {1, 3, 5} have means 1 and 3, sxx = 2 and sxy = 4, so the slope
    // is 2 and the intercept 3 - 2 * 1 = 1.
    fit.slope = sxy / sxx;
    fit.intercept = my - fit.slope * mx;
    double ssres = 0.0;
    for (int i = 0; i < n; ++i) {
        const double r = y.data()[i] - (fit.slope * x.data()[i] + fit.intercept);
        ssres += r * r;
    }
    fit.R2 = syy > 0.0 ? 1.0 - ssres / syy : kNaN;
    return fit;
}

double StudentInv(double p, double df)
{
    if (std::isnan(p) || std::isnan(df) || !(df > 0.0) || p < 0.0 || p > 1.0)
        return kNaN;
    // The two ends are answered before the library is asked; an exception from it would come back
    // as NaN instead of an infinity.
    if (p == 0.0)
        return -std::numeric_limits<double>::infinity();
    if (p == 1.0)
        return std::numeric_limits<double>::infinity();
    try {
        return boost::math::quantile(boost::math::students_t_distribution<double>(df), p);
    } catch (const std::exception &) {
        return kNaN;
    }
}

namespace {

// Guards both interpolation kinds. splineMoments and evalOne divide by differences of abscissae
// and index next to the found position without tests of their own.
void checkInterpolationData(const TVec &x, const TVec &y, TInterpolationType type)
{
    checkSameLength(x.Length(), y.Length(), "Interpolate");
    // The enum is stored as a std::uint8_t, so a value converted from a number may be neither of
    // the two named kinds.
    if (type != IntLinear && type != IntCubic)
        throw std::invalid_argument("Interpolate: unknown interpolation type " + std::to_string(int(type)));
    const int need = type == IntLinear ? 2 : 3;
    if (x.Length() < need)
        throw std::invalid_argument(std::string(type == IntLinear ? "Linear interpolation" : "Cubic spline") +
                                    " needs at least " + std::to_string(need) + " points, got " +
                                    std::to_string(x.Length()));
    for (int i = 0; i < x.Length(); ++i) {
        // Tested ahead of the order, because comparisons with NaN are false and would let it
        // through below.
        if (std::isnan(x.data()[i]))
            throw std::invalid_argument("Interpolate: abscissa " + std::to_string(i) + " is NaN");
        if (i > 0) {
            const double prev = x.data()[i - 1];
            const double cur = x.data()[i];
            // Equal neighbours would make splineMoments divide by a zero width, so only the linear
            // kind accepts them: x {0, 1, 1, 2} passes as linear and fails at index 2 as cubic.
            if (cur < prev || (type == IntCubic && cur == prev))
                throw std::invalid_argument("Interpolate: abscissae are not in ascending order at " +
                                            std::to_string(i));
        }
    }
}

// Second derivatives of the natural spline through (x, y).
std::vector<double> splineMoments(const double *x, const double *y, int n)
{
    // The first and last moments are never assigned and keep this 0, which is the natural end
    // condition. The zeros in c[0] and d[0] likewise drop the left neighbour from the first
    // equation.
    std::vector<double> m(static_cast<std::size_t>(n), 0.0);
    std::vector<double> c(static_cast<std::size_t>(n), 0.0); // modified super-diagonal
    std::vector<double> d(static_cast<std::size_t>(n), 0.0); // modified right-hand side
    // Tridiagonal system for the inner moments, Thomas algorithm.
    for (int i = 1; i < n - 1; ++i) {
        // Each inner point gives a * m[i - 1] + b * m[i] + cc * m[i + 1] = rhs, where rhs is the
        // change of slope at the point. For x {0, 1, 2} and y {0, 1, 0}, b = 2/3 and rhs = -2, so
        // m[1] = -3.
        const double h0 = x[i] - x[i - 1];
        const double h1 = x[i + 1] - x[i];
        const double a = h0 / 6.0;
        const double b = (h0 + h1) / 3.0;
        const double cc = h1 / 6.0;
        const double rhs = (y[i + 1] - y[i]) / h1 - (y[i] - y[i - 1]) / h0;
        const double denom = b - a * c[i - 1];
        c[i] = cc / denom;
        d[i] = (rhs - a * d[i - 1]) / denom;
    }
    // Runs from the right, since each moment needs the one after it; the first step uses the fixed
    // 0 at the end.
    for (int i = n - 2; i >= 1; --i)
        m[i] = d[i] - c[i] * m[i + 1];
    return m;
}

// A null moments pointer selects the straight-line formula, otherwise the cubic one.
double evalOne(const double *x, const double *y, int n, const std::vector<double> *moments, double t)
{
    // A NaN would fail both range tests below, and upper_bound would then return the end, making
    // x[k + 1] a read past the array.
    if (std::isnan(t))
        return kNaN;
    if (t < x[0])
        return y[0];
    // The test includes equality so that k + 1 below is at most n - 1, and so that of repeated
    // last abscissae the final one supplies the value.
    if (t >= x[n - 1])
        return y[n - 1];
    // k: the last abscissa not above t, so that x[k] < x[k + 1].
    const int k = static_cast<int>(std::upper_bound(x, x + n, t) - x) - 1;
    // The width is never 0, even with repeated abscissae: for x {0, 1, 1, 2} and t = 1 the search
    // gives k = 2, which skips the equal pair and uses the later y.
    const double h = x[k + 1] - x[k];
    if (!moments)
        return y[k] + (t - x[k]) * (y[k + 1] - y[k]) / h;
    // The weights a and b add up to 1. At a data point one is 1 and the other 0, so both cubic
    // terms vanish and the curve passes through the point. With the moments {0, -3, 0} from the
    // example above, t = 0.5 gives 0.5 + 1.125 / 6 = 0.6875.
    const double a = (x[k + 1] - t) / h;
    const double b = (t - x[k]) / h;
    const auto &m = *moments;
    return a * y[k] + b * y[k + 1] + ((a * a * a - a) * m[k] + (b * b * b - b) * m[k + 1]) * h * h / 6.0;
}

} // namespace

double Interpolate(const TVec &x, const TVec &y, double t, TInterpolationType type)
{
    // The braces matter: TVec{t} is a vector holding t, while TVec(t) would take t as a length.
    // Each call checks the data and solves the spline again, so many positions are cheaper through
    // the vector overload.
    return Interpolate(x, y, TVec{t}, type)[0];
}

// The moments depend only on x and y, so they are solved once and shared by all positions. An
// empty t gives an empty result, but the data are still checked.
TVec Interpolate(const TVec &x, const TVec &y, const TVec &t, TInterpolationType type)
{
    checkInterpolationData(x, y, type);
    const int n = x.Length();
    std::vector<double> moments;
    if (type == IntCubic)
        moments = splineMoments(x.data(), y.data(), n);
    TVec out(t.Length());
    for (int i = 0; i < t.Length(); ++i)
        out.data()[i] = evalOne(x.data(), y.data(), n, type == IntCubic ? &moments : nullptr, t.data()[i]);
    return out;
}

} // namespace brv
