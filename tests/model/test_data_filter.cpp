/*
 * Checks the filter that thins a series of readings by time step, drawdown step or points per
 * logarithmic decade. One overload takes separate time and value vectors, the other a matrix whose
 * rows are kept or dropped whole. Discharge lists supply the times at which a pumping rate
 * changes, and with DataChangeQ set those readings survive the thinning. Further tests cover the
 * description text, validity, unit conversion, stream layout and the dialog, where Apply and OK
 * both write to the filter.
 */
#include "model/data_filter.h"

#include "model/datalist.h"
#include "foundation/persist/file_header.h"
#include "platform/binary_stream.h"
#include "model/model_dialogs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace brv {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Discharge lists whose points mark the given change times.
struct DischargeLists {
    TObjectListOf<TTimeDischarge> lists;
    explicit DischargeLists(const std::vector<std::vector<double>> &changes)
    {
        for (const auto &times : changes) {
            auto *q = new TTimeDischarge;
            // The filter cases vary only the times, so each point gets the same rate of 1. Each
            // inner vector becomes the list of one well.
            for (double t : times)
                q->AddDatapoint(t, 1.0);
            lists.Add(q);
        }
    }
};

// Copies one matrix column into a vector, which gtest can compare and print as a whole.
std::vector<double> column(const TMtx &m, int c)
{
    std::vector<double> v;
    for (int r = 0; r < m.Rows(); ++r)
        v.push_back(m(r, c));
    return v;
}

// One row of the test table. A step that a case does not use is NaN, or 0 for the points per
// decade, so a filter that read the wrong setting would show. Empty changes means that no
// discharge lists are passed.
struct SeriesCase {
    const char *name;
    TFilterType type;
    double deltaT;
    double deltaS;
    int perDecade;
    bool keepChanges;
    std::vector<std::vector<double>> changes;
    std::vector<double> times;
    std::vector<double> values; // empty: 0, 1, 2, ...
    std::vector<double> kept;   // kept times, in order
};

// Steps are measured from the last reading kept, not from a fixed grid. With a step of 10, times
// 0, 10 and 21 stay and 15 goes; a rate change at 15 keeps 15, and 21 then goes, being only 6
// later. With a drawdown step of 0.1 from 1.00, the value 1.05 goes, 1.12 stays, 1.15 goes and
// 1.30 stays.
TEST(DataFilter, ThinsSeriesByEachRule)
{
    // With two points per decade the next reading must lie beyond the last kept time multiplied by
    // 10^0.5, about 3.16. After 1 that is 4, and after 4 the bound is 12.6, so 10 goes and 20
    // stays. A rate change restarts the clock: with a change at 100 and one point per decade, 101
    // counts as time 1. Reading 110 lies exactly one decade later and still goes, while 200 stays.
    const std::vector<SeriesCase> cases = {
        {"linear time", ftTime, 10, kNaN, 0, true, {}, {0, 4, 9, 10, 15, 21}, {}, {0, 10, 21}},
        {"linear time keeps a rate change, then measures from it",
         ftTime, 10, kNaN, 0, true, {{15}}, {0, 4, 9, 10, 15, 21}, {}, {0, 10, 15}},
        {"rate changes ignored when not asked for",
         ftTime, 10, kNaN, 0, false, {{15}}, {0, 4, 9, 10, 15, 21}, {}, {0, 10, 21}},
        {"linear time without a step thins nothing",
         ftTime, kNaN, kNaN, 0, true, {}, {0, 4, 9}, {}, {0, 4, 9}},
        {"drawdown", ftDrawdown, kNaN, 0.1, 0, true, {}, {0, 1, 2, 3, 4}, {1.00, 1.05, 1.12, 1.15, 1.30},
         {0, 2, 4}},
        {"drawdown keeps a rate change", ftDrawdown, kNaN, 0.1, 0, true, {{3}}, {0, 1, 2, 3, 4},
         {1.00, 1.05, 1.12, 1.15, 1.30}, {0, 2, 3, 4}},
        {"logarithmic time", ftLogTime, kNaN, kNaN, 2, true, {}, {1, 2, 3, 4, 10, 20, 40}, {}, {1, 4, 20}},
        {"logarithmic time drops times before 0", ftLogTime, kNaN, kNaN, 2, true, {}, {-1, 0, 1, 2, 4}, {},
         {1, 4}},
        {"logarithmic time restarts at each rate change", ftLogTime, kNaN, kNaN, 1, true, {{0, 100}},
         {100, 101, 105, 110, 200}, {}, {100, 101, 200}},
        {"a change time shared by two pumping wells keeps its observation once", ftLogTime, kNaN, kNaN, 1, true,
         {{100}, {100}}, {1, 100, 101, 200}, {}, {1, 100, 101, 200}},
        {"a rate change before time 0 starts the first period", ftLogTime, kNaN, kNaN, 100, true, {{-5}},
         {0, 1, 2}, {}, {0, 1, 2}},
        {"pre-pumping readings with a rate change before time 0", ftLogTime, kNaN, kNaN, 100, true, {{-5, 100}},
         {-3, 0, 1, 2, 100, 101}, {}, {-3, 0, 1, 2, 100, 101}},
        {"logarithmic time without a positive time thins nothing", ftLogTime, kNaN, kNaN, 2, true, {},
         {-2, -1, 0}, {}, {-2, -1, 0}},
        {"logarithmic time without points per decade thins nothing", ftLogTime, kNaN, kNaN, 0, true, {},
         {1, 2, 3}, {}, {1, 2, 3}},
    };
    for (const SeriesCase &c : cases) {
        SCOPED_TRACE(c.name);
        TDataFilter f;
        f.SetFilterType(c.type);
        f.SetDeltaT(c.deltaT);
        f.SetDeltaS(c.deltaS);
        f.SetPointPerDecade(c.perDecade);
        f.SetDataChangeQ(c.keepChanges);
        DischargeLists q(c.changes);
        TVec x(c.times);
        TVec y(static_cast<int>(c.times.size()));
        for (int i = 0; i < y.Length(); ++i)
            y[i] = c.values.empty() ? i : c.values[i];
        TMtx out;
        // A case without changes passes a null pointer, which the filter has to accept just like a
        // list.
        const int n = f.FilterData(&x, &y, c.changes.empty() ? nullptr : &q.lists, out);
        EXPECT_EQ(n, out.Rows());
        EXPECT_EQ(out.Cols(), 2);
        EXPECT_EQ(column(out, 0), c.kept);
        // Every kept row carries its own value.
        for (int r = 0; r < out.Rows(); ++r) {
            // Finds the source reading by its time. The times within a case must be distinct,
            // because the search stops at the first match, and a kept time must come from x for it
            // to end.
            int i = 0;
            while (x[i] != out(r, 0))
                ++i;
            EXPECT_EQ(out(r, 1), y[i]);
        }
    }
}

TEST(DataFilter, NoSeriesLeavesTheResultUntouched)
{
    TDataFilter f;
    // The 7 marks the matrix, so any resizing or clearing shows in the final comparison. Null
    // vectors and empty ones are treated alike.
    TMtx out(1, 1, 7);
    TVec empty;
    EXPECT_EQ(f.FilterData(nullptr, nullptr, nullptr, out), 0);
    EXPECT_EQ(f.FilterData(&empty, &empty, nullptr, out), 0);
    EXPECT_EQ(out, TMtx(1, 1, 7));
}

TEST(DataFilter, CorrectedDrawdownKeepsWholeRowsJudgedByTheLastColumn)
{
    TDataFilter f;
    f.SetFilterType(ftFinalDrawdown);
    f.SetDeltaS(0.1);
    // time, level, correction, corrected drawdown
    TMtx data(5, 4);
    // The last column repeats the drawdown values of the series test, so rows 0, 2 and 4 must
    // stay. The level column changes by 1 per row: a filter that judged by it would keep all five.
    const double rows[5][4] = {{0, 9, 0.5, 1.00}, {1, 8, 0.6, 1.05}, {2, 7, 0.7, 1.12}, {3, 6, 0.8, 1.15},
                               {4, 5, 0.9, 1.30}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c)
            data(r, c) = rows[r][c];
    TMtx out;
    ASSERT_EQ(f.FilterData(&data, nullptr, &out), 3);
    ASSERT_EQ(out.Cols(), 4);
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(out(0, c), rows[0][c]);
        EXPECT_EQ(out(1, c), rows[2][c]);
        EXPECT_EQ(out(2, c), rows[4][c]);
    }
    // A change at time 3 adds row 3, which the drawdown step alone drops.
    DischargeLists q(std::vector<std::vector<double>>{{3.0}});
    EXPECT_EQ(f.FilterData(&data, &q.lists, &out), 4);
    EXPECT_EQ(column(out, 0), (std::vector<double>{0, 2, 3, 4}));

    // A step not entered, a missing result matrix and an empty input each return 0 rows.
    f.SetDeltaS(kNaN);
    EXPECT_EQ(f.FilterData(&data, nullptr, &out), 0);
    f.SetDeltaS(0.1);
    EXPECT_EQ(f.FilterData(&data, nullptr, nullptr), 0);
    TMtx none;
    EXPECT_EQ(f.FilterData(&none, nullptr, &out), 0);
}

TEST(DataFilter, DefaultsValidityAndDescription)
{
    TDataFilter f;
    EXPECT_FALSE(f.Enabled());
    EXPECT_EQ(f.FilterType(), ftDrawdown);
    EXPECT_TRUE(f.DataChangeQ());
    EXPECT_TRUE(std::isnan(f.DeltaT()));
    EXPECT_TRUE(std::isnan(f.DeltaS()));
    EXPECT_EQ(f.PointPerDecade(), 0);
    EXPECT_EQ(f.Description(), QStringLiteral("Filter settings"));
    EXPECT_FALSE(f.IsValid());

    f.SetEnabled(true);
    // The inner try checks the message and rethrows, so the outer macro can still confirm the
    // exception type. The unit is needed once the filter is enabled: the disabled filter above
    // gave its description without one.
    EXPECT_THROW(
        {
            try {
                f.Description();
            } catch (const EModelError &e) {
                EXPECT_EQ(e.message(), QStringLiteral("No unit specified for Length"));
                throw;
            }
        },
        EModelError);
    f.SetOnGetUnit_L([] { return units::cm; });
    f.SetOnGetUnit_T([] { return units::min; });
    f.SetDeltaS(2.5);
    EXPECT_EQ(f.Description(), QStringLiteral("Filtered by drawdown: Δs= 2.5 cm"));
    EXPECT_TRUE(f.IsValid());
    // Validity looks at the step of the current type. The drawdown step of 2.5 is still set, but
    // it does not help the time filter, which has no step yet.
    f.SetFilterType(ftTime);
    EXPECT_FALSE(f.IsValid());
    f.SetDeltaT(30);
    EXPECT_EQ(f.Description(), QStringLiteral("Filtered by time: Δt= 30 min"));
    f.SetFilterType(ftLogTime);
    f.SetPointPerDecade(12);
    EXPECT_EQ(f.Description(), QStringLiteral("Filtered by logarithmic time: 12 points per decade"));

    // Each conversion touches its own step: 30 min become 1800 s and 2.5 cm become 0.025 m.
    f.ConvertTime(units::s);
    EXPECT_DOUBLE_EQ(f.DeltaT(), 1800);
    f.ConvertLength(units::m);
    EXPECT_DOUBLE_EQ(f.DeltaS(), 0.025);
}

// Calls Write directly, so unlike a stored model object the bytes carry no class name in front.
QByteArray written(const TDataFilter &f)
{
    QByteArray bytes;
    BinaryStream s(&bytes);
    f.Write(s);
    return bytes;
}

TEST(DataFilter, StreamLayoutRoundTripAndOldFiles)
{
    TDataFilter f;
    f.SetDeltaT(1.5);
    f.SetDeltaS(0.25);
    f.SetDataChangeQ(false);
    f.SetEnabled(true);
    f.SetFilterType(ftLogTime);
    f.SetPointPerDecade(7);
    // The layout is two doubles, three single bytes for DataChangeQ, Enabled and the type, and a
    // 32-bit count: 8 + 8 + 3 + 4 = 23 bytes.
    QByteArray expected;
    {
        BinaryStream s(&expected);
        s.writeDouble(1.5);
        s.writeDouble(0.25);
        s.writeU8(0);
        s.writeU8(1);
        s.writeU8(3);
        s.writeI32(7);
    }
    const QByteArray bytes = written(f);
    EXPECT_EQ(bytes, expected);

    QByteArray copy = bytes;
    BinaryStream in(&copy);
    TDataFilter back(Bare);
    back.Read(in);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(written(back), bytes);

    // Files of version 5 end before the points per decade.
    QByteArray old = bytes.left(19);
    {
        // Nineteen bytes are the two doubles and the three single bytes. The version scope tells
        // Read to stop there and leave the points per decade at 0. It ends with this block, so the
        // truncation loop below reads by the current layout and must refuse the same 19 bytes.
        TFileVersionScope scope(5, 9);
        BinaryStream s(&old);
        TDataFilter fromOld(Bare);
        fromOld.Read(s);
        EXPECT_TRUE(s.atEnd());
        EXPECT_EQ(fromOld.PointPerDecade(), 0);
        EXPECT_EQ(fromOld.FilterType(), ftLogTime);
    }

    QByteArray badType = bytes;
    // Offset 18 is the type byte, after 16 bytes of doubles and two flags. The value 4 lies one
    // past the logarithmic type, stored as 3.
    badType[18] = 4;
    BinaryStream bs(&badType);
    TDataFilter damaged(Bare);
    EXPECT_THROW(damaged.Read(bs), StreamError);
    for (int n = 0; n < bytes.size(); ++n) {
        QByteArray cut = bytes.left(n);
        BinaryStream cs(&cut);
        TDataFilter g(Bare);
        EXPECT_THROW(g.Read(cs), StreamError) << n;
    }
}

TEST(DataFilter, EditAppliesWhileOpenAndOnOk)
{
    ScopedModelDialogs dialogs;
    TDataFilter f;
    f.SetOnGetUnit_L([] { return units::m; });
    f.SetOnGetUnit_T([] { return units::s; });
    f.SetDeltaS(0.5);
    int redraws = 0;
    TFilterDialogState seen;
    // The handler receives an apply function that writes the dialog's state to the filter while
    // the dialog is still open. Its second argument says whether the owner should redraw as well.
    // A text that is no number, such as "x", leaves the step at NaN.
    dialogs->filterDialog = [&](TFilterDialogState &state, const TFilterApplyFunction &apply) {
        seen = state;
        state.FilterTypeIndex = 0;
        state.DeltaTText = QStringLiteral("x");
        apply(state, false); // the dialog's check failed: settings taken, no redraw
        EXPECT_EQ(redraws, 0);
        EXPECT_TRUE(std::isnan(f.DeltaT()));
        state.DeltaTText = QStringLiteral("12.5");
        state.DataChangeQ = false;
        state.PointsPerDecadeText = QStringLiteral("3");
        apply(state, true);
        EXPECT_EQ(redraws, 1);
        return true;
    };
    EXPECT_TRUE(f.Edit([&](TObject *) { ++redraws; }));
    EXPECT_EQ(seen.LabelDeltaT, QStringLiteral("Δt [s]"));
    EXPECT_EQ(seen.LabelDeltaS, QStringLiteral("Δs [m]"));
    EXPECT_EQ(seen.DeltaSText, QStringLiteral("0.5"));
    EXPECT_TRUE(seen.DeltaTText.isEmpty());
    EXPECT_TRUE(seen.PointsPerDecadeText.isEmpty());
    EXPECT_EQ(seen.FilterTypeIndex, 1);
    // One redraw comes from the Apply with true and one from OK; the Apply with false adds none.
    EXPECT_EQ(redraws, 2);
    EXPECT_EQ(f.FilterType(), ftTime);
    EXPECT_EQ(f.DeltaT(), 12.5);
    EXPECT_FALSE(f.DataChangeQ());
    EXPECT_EQ(f.PointPerDecade(), 3);
    EXPECT_FALSE(f.Enabled());

    // Cancel keeps what the last Apply left.
    dialogs->filterDialog = [&](TFilterDialogState &state, const TFilterApplyFunction &apply) {
        state.DeltaTText = QStringLiteral("99");
        apply(state, true);
        return false;
    };
    // Apply asks for a redraw here although Edit got no callback, so an empty function has to be
    // tolerated. The 99 stays after Cancel because Apply had already stored it.
    EXPECT_FALSE(f.Edit(nullptr));
    EXPECT_EQ(f.DeltaT(), 99);
}

} // namespace
} // namespace brv
