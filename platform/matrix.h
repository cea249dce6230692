#pragma once
// Dense vectors and row-major matrices of doubles with the handful of
// operations the data lists, corrections, fits and charts need, plus the
// least-squares line, the Student t quantile and 1-D interpolation.
//
// Indexing is checked: every element access outside the bounds throws
// std::out_of_range naming the index and the size. Operations that combine
// two objects of different sizes, and negative sizes, throw
// std::invalid_argument; a shape of more than INT_MAX elements throws
// std::length_error. (Counts read from files are still checked against the
// data left before they size anything.)
//
// NaN (a value that was not entered) is handled the same way everywhere:
// - arithmetic (Add, Sub, Scale, Offset, Abs, Ln, Log10, Mean, Sum,
//   Variance, StdDev) propagates it: one NaN element makes the sum, mean and
//   variance NaN;
// - Max and Min skip NaN elements; with no number left they give NaN and
//   index -1;
// - sorting places NaN elements after all numbers, in either direction;
// - Find hands every element to the predicate, NaN included.
// Ln and Log10 follow the C library: 0 gives -inf, negative values give NaN.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

namespace brv {

class TVec {
public:
    TVec() = default;
    explicit TVec(int length, double fill = 0.0);
    TVec(std::initializer_list<double> values);
    explicit TVec(std::vector<double> values);

    int Length() const { return static_cast<int>(m_values.size()); }
    bool IsEmpty() const { return m_values.empty(); }
    // Sets the length; every element becomes 0.
    void Size(int length);
    // Sets the length keeping the leading elements; new elements are 0.
    void Resize(int length);
    void Fill(double value);

    // Checked in line: the index test is all that runs for every element of
    // every fit evaluation; only building the error is out of line.
    double &operator[](int i)
    {
        if (static_cast<unsigned>(i) >= m_values.size())
            throwIndexError(i);
        return m_values[static_cast<std::size_t>(i)];
    }
    double operator[](int i) const
    {
        if (static_cast<unsigned>(i) >= m_values.size())
            throwIndexError(i);
        return m_values[static_cast<std::size_t>(i)];
    }

    double *data() { return m_values.data(); }
    const double *data() const { return m_values.data(); }
    const std::vector<double> &values() const { return m_values; }

    // Becomes a copy of src (length included).
    void Copy(const TVec &src) { m_values = src.m_values; }
    // Element-wise; the lengths must be equal.
    TVec &Add(const TVec &other);
    TVec &Sub(const TVec &other);
    TVec &Scale(double factor);  // every element times factor
    TVec &Offset(double delta);  // every element plus delta
    TVec &Abs();
    TVec &Ln();
    TVec &Log10();

    double Sum() const;     // 0 for an empty vector
    double Mean() const;    // NaN for an empty vector
    double Variance() const; // sample variance (n - 1); NaN below two elements
    double StdDev() const;  // square root of Variance
    double Max() const;
    double Max(int &index) const; // index of the first largest number
    double Min() const;
    double Min(int &index) const; // index of the first smallest number

    // Indices, ascending, of the elements for which pred holds.
    std::vector<int> Find(const std::function<bool(double)> &pred) const;

    void SortAscend();
    void SortDescend();

    bool operator==(const TVec &other) const = default;

private:
    [[noreturn]] void throwIndexError(int i) const;

    std::vector<double> m_values;
};

class TMtx {
public:
    TMtx() = default;
    TMtx(int rows, int cols, double fill = 0.0);

    int Rows() const { return m_rows; }
    int Cols() const { return m_cols; }
    int Length() const { return m_rows * m_cols; } // number of elements
    bool IsEmpty() const { return m_rows == 0 || m_cols == 0; }

    // Sets the shape; every element becomes 0.
    void Size(int rows, int cols);
    // Sets the shape keeping every element (r, c) that lies inside both the
    // old and the new shape; new elements are 0. With an unchanged column
    // count this keeps the leading rows.
    void Resize(int rows, int cols);
    void Fill(double value);

    double &operator()(int row, int col) { return m_values.data()[offset(row, col)]; }
    double operator()(int row, int col) const { return m_values.data()[offset(row, col)]; }

    // Row-major storage, Rows() * Cols() elements.
    double *data() { return m_values.data(); }
    const double *data() const { return m_values.data(); }

    TVec Row(int row) const;
    TVec Col(int col) const;
    // The vector's length must equal Cols() (SetRow) or Rows() (SetCol).
    void SetRow(int row, const TVec &values);
    void SetCol(int col, const TVec &values);
    void FillCol(int col, double value);

    void Copy(const TMtx &src) { *this = src; }
    // Element-wise; the shapes must be equal.
    TMtx &Add(const TMtx &other);
    TMtx &Sub(const TMtx &other);
    TMtx &Scale(double factor);
    TMtx &Offset(double delta);
    TMtx &Abs();
    TMtx &Ln();
    TMtx &Log10();

    // Over all elements, NaN skipped; index is row * Cols() + col.
    double Max() const;
    double Max(int &row, int &col) const;
    double Min() const;
    double Min(int &row, int &col) const;

    bool operator==(const TMtx &other) const = default;

private:
    std::size_t offset(int row, int col) const
    {
        // One unsigned comparison per index also refuses negative ones.
        if (static_cast<unsigned>(row) >= static_cast<unsigned>(m_rows) ||
            static_cast<unsigned>(col) >= static_cast<unsigned>(m_cols))
            throwIndexError(row, col);
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(m_cols) + static_cast<std::size_t>(col);
    }
    [[noreturn]] void throwIndexError(int row, int col) const;

    int m_rows = 0;
    int m_cols = 0;
    TVec m_values; // row-major
};

// Least-squares straight line y = slope * x + intercept with a constant
// term. R2 is the coefficient of determination, 1 - SSres / SStot with SStot
// the sum of squares of y about its mean.
// With fewer than two points, no spread in x, or any NaN among the values,
// slope, intercept and R2 are NaN; with no spread in y (all y equal) the
// line is exact but R2 is NaN (0 / 0). Unequal lengths throw
// std::invalid_argument.
struct LineFit {
    double slope;
    double intercept;
    double R2;
    int count; // number of points used
};
LineFit LinRegress(const TVec &x, const TVec &y);

// Quantile of Student's t distribution with df degrees of freedom at the
// lower-tail probability p, e.g. StudentInv(0.025, 10) = -2.228...
// p = 0 gives -inf and p = 1 gives +inf; p outside [0, 1], df <= 0 or any
// NaN gives NaN. Never throws.
double StudentInv(double p, double df);

// Kinds of 1-D interpolation (stored in files as their ordinal).
enum TInterpolationType : std::uint8_t { IntLinear = 0, IntCubic = 1 };

// Interpolates y(x) at t. x must be in ascending order and free of NaN.
// IntLinear: piecewise linear; needs at least two points; repeated x values
// are allowed (the later of two equal abscissae wins at that point).
// IntCubic: natural cubic spline (zero second derivative at both ends);
// needs at least three points with strictly ascending x.
// Outside [x first, x last] the value is held at the end value (no
// extrapolation): readings beyond the data would otherwise run away with
// the end slope. A NaN t gives NaN. A NaN in y spoils only the linear
// pieces that touch it, but every value of the spline.
// Too few points, unsorted x, NaN in x or unequal lengths throw
// std::invalid_argument.
double Interpolate(const TVec &x, const TVec &y, double t, TInterpolationType type = IntLinear);
TVec Interpolate(const TVec &x, const TVec &y, const TVec &t, TInterpolationType type = IntLinear);

} // namespace brv
