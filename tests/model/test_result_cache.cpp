/*
 * Checks the keys and the two caches that spare repeated computation of drawdown tables. A digest
 * stream hashes what is written to it, and the result list finds a table by that digest alone. The
 * list for dimensionless type curves has no digest: it compares the method, the derivative flag,
 * the parameter values, the row count and the first and last times. Both lists put a new entry at
 * index 0 and drop the entry at the far end once they are full.
 */
#include "model/result_cache.h"

#include "solutions/derivative.h"
#include "model/well.h"
#include "solutions/method_catalogues.h"
#include "solutions/method_param.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace brv {
namespace {

// Gives two hex digits per byte in storage order, so that a digest compares directly with the
// printed form of the vectors.
QString hex(const TDigest &d)
{
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(d.data()), int(d.size())).toHex());
}

// The test vectors published with RIPEMD-128.
TEST(ResultCacheDigest, RipeMD128MatchesPublishedVectors)
{
    struct Case {
        QByteArray input;
        const char *digest;
    };
    // The last input is 1000000 / 64 = 15625 full blocks, so its padding falls into a block of its
    // own, while "abc" and "message digest" share one block with their padding.
    const Case cases[] = {
        {QByteArray(""), "cdf26213a150dc3ecb610f18f6b38b46"},
        {QByteArray("abc"), "c14a12199c66e4ba84636b0f69144c77"},
        {QByteArray("message digest"), "9e327b3d6e523062afc1132d7df9d1b8"},
        {QByteArray(1000000, 'a'), "4a7f5723f954eba1216c9d8f6320431f"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(hex(RipeMD128(c.input)), QLatin1String(c.digest)) << c.input.left(20).constData();
}

// What a test hashes for a drawdown series: the assumptions, a parameter,
// the well and the times. Each input must reach the key.
struct KeyInputs {
    TMethAssumption assumptions;
    TMethodParam param{QStringLiteral("Transmissivity"), QStringLiteral("T"), 1e-3, 1e-6, 1, 0, true};
    TWell well;
    TVec times{1, 2, 5, 10, 20};

    // Starts a fresh stream on each call, so equal inputs give equal digests. The order of the
    // writes is part of the key: swapping two of them changes every digest.
    TDigest digest() const
    {
        TDigestStream key;
        assumptions.Write(key.Stream());
        param.Write(key.Stream());
        well.Write(key.Stream());
        key.AddVector(times);
        return key.Digest();
    }
};

TEST(ResultCacheDigest, KeyFollowsEveryStreamedInput)
{
    KeyInputs base;
    base.well.SetName(QStringLiteral("PB 1"));
    base.well.SetX(120.5);
    const TDigest reference = base.digest();
    // A copy lives at another address, so an equal digest shows that the key depends on values and
    // not on pointers.
    EXPECT_EQ(KeyInputs(base).digest(), reference);

    // Each change touches one input of a fresh copy, so a failure names the input that does not
    // reach the key. The time 5.000000001 differs from 5 by 1e-9, less than single precision
    // resolves there, so times must be hashed as doubles.
    const std::function<void(KeyInputs &)> changes[] = {
        [](KeyInputs &k) { k.assumptions.SetAquiferType(atLeaky); },
        [](KeyInputs &k) { k.param.SetValue(2e-3); },
        [](KeyInputs &k) { k.well.SetX(k.well.X() + 1); },
        [](KeyInputs &k) { k.well.SetName(QStringLiteral("PB 2")); },
        [](KeyInputs &k) { k.times[2] = 5.000000001; },
        [](KeyInputs &k) { k.times.Resize(4); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        KeyInputs changed(base);
        changes[i](changed);
        EXPECT_NE(changed.digest(), reference) << "change " << i;
    }
}

TEST(ResultCacheDigest, StreamHashesExactlyWhatWasWritten)
{
    // Two writes must hash like the 14 bytes of "message digest" in one piece: a length prefix or
    // separator per write would change the result.
    TDigestStream key;
    key.Stream().writeBytes(QByteArray("message "));
    key.Stream().writeBytes(QByteArray("digest"));
    EXPECT_EQ(hex(key.Digest()), QLatin1String("9e327b3d6e523062afc1132d7df9d1b8"));
}

// Makes a distinct, repeatable key for each number, without building real model inputs.
TDigest digestNumber(int n)
{
    TDigestStream key;
    key.Stream().writeI32(n);
    return key.Digest();
}

// Every cell holds the same value, so a table that comes back tells which entry it belongs to.
TMtx seriesOf(double value) { return TMtx(3, 2, value); }

TEST(ResultCacheBufferList, NewestFirstAndTheOldestEvictedBeyondFifty)
{
    TBufferList cache;
    EXPECT_TRUE(cache.DestroyObjects());
    // The loop includes its upper bound and so adds one entry more than fits: number 0 must go,
    // and the last number stands at index 0.
    for (int n = 0; n <= MaxBufferItems; ++n)
        cache.AddNewest(std::make_unique<TBufferItem>(digestNumber(n), seriesOf(n)));
    ASSERT_EQ(cache.Count(), MaxBufferItems);
    EXPECT_EQ(cache[0]->Digest, digestNumber(MaxBufferItems));
    EXPECT_EQ(cache.GetData(digestNumber(0)), nullptr);

    // A hit is served from where the item stands and leaves the order alone,
    // so the oldest entry goes next even though it was just used.
    const TMtx *hit = cache.GetData(digestNumber(1));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(*hit, seriesOf(1));
    EXPECT_EQ(cache[MaxBufferItems - 1]->Digest, digestNumber(1));
    cache.AddNewest(std::make_unique<TBufferItem>(digestNumber(99), seriesOf(99)));
    EXPECT_EQ(cache.GetData(digestNumber(1)), nullptr);
    EXPECT_NE(cache.GetData(digestNumber(2)), nullptr);
}

TEST(ResultCacheBufferList, ItemKeepsItsOwnCopyAndTheNewestDuplicateWins)
{
    TBufferList cache;
    TMtx computed = seriesOf(1);
    cache.AddNewest(std::make_unique<TBufferItem>(digestNumber(7), computed));
    // Overwriting the source after the insertion shows whether the item shares its storage; the
    // old entry is checked for 1 below.
    computed.Fill(-1);
    cache.AddNewest(std::make_unique<TBufferItem>(digestNumber(7), seriesOf(2)));
    const TMtx *hit = cache.GetData(digestNumber(7));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(*hit, seriesOf(2));
    // Adding a known key replaces nothing: the older entry moves to index 1 and still takes up a
    // place until it is evicted.
    EXPECT_EQ(*cache[1]->Data.data(), 1.0);

    // Changes the lowest bit of the last of the 16 bytes, so a lookup that compared just the
    // leading bytes would wrongly hit.
    TDigest oneBitOff = digestNumber(7);
    oneBitOff[15] ^= 1;
    EXPECT_EQ(cache.GetData(oneBitOff), nullptr);
}

class ResultCacheDimlessList : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The catalogue is global and outlives a single test, so it is filled once and the method
        // pointers below stay borrowed from it.
        if (!PumptestMethods)
            InitializeMethods();
        theis = (*PumptestMethods)[0];
        hantush = (*PumptestMethods)[1];
    }

    // A type-curve table as the test computes it: dimensionless times on a
    // logarithmic grid, drawdowns and the absolute standard derivative.
    static TMtx typeCurve(const TMethod &m, const std::vector<double> &params, double tD0, double tD1, int rows)
    {
        // Needs at least two rows, because the exponent divides by rows - 1. With 0.1 to 1e4 in 40
        // rows, each time is 10^(5/39), about 1.34 times, the one before.
        TMtx table(rows, 3);
        for (int i = 0; i < rows; ++i) {
            table(i, 0) = tD0 * std::pow(tD1 / tD0, double(i) / (rows - 1));
            table(i, 1) = m.DimLessDrawdown(params, table(i, 0));
        }
        ComputeDerivative(table, true, dmStandard, 0);
        return table;
    }

    const TMethod *theis = nullptr;
    const TMethod *hantush = nullptr;
};

TEST_F(ResultCacheDimlessList, KeyIsMethodFlagParametersRowCountAndEndTimes)
{
    const std::vector<double> params{0.1};
    const TMtx curve = typeCurve(*hantush, params, 0.1, 1e4, 40);
    TDimlessList cache;
    cache.AddNewest(std::make_unique<TDimlessBufferItem>(hantush, params, curve, true));

    // Requests carry times in column 0 and no curve. Moving an inner time still hits, so callers
    // must always space the times between two ends in the same way.
    TMtx interiorMoved(40, 3);
    interiorMoved.SetCol(0, curve.Col(0));
    interiorMoved(20, 0) *= 1.5;
    TMtx endMoved = interiorMoved;
    endMoved(39, 0) = 2e4;
    TMtx startMoved = interiorMoved;
    startMoved(0, 0) = 0.2;
    TMtx shorter(39, 3);
    for (int i = 0; i < 39; ++i)
        shorter(i, 0) = curve(i, 0);
    // Ends at the same time as the stored curve, which leaves the row count as the sole difference
    // from the key.
    shorter(38, 0) = curve(39, 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();

    struct Case {
        const char *what;
        const TMethod *method;
        std::vector<double> params;
        const TMtx *request;
        bool withDerivation;
        bool hit;
    };
    const Case cases[] = {
        {"same key", hantush, params, &curve, true, true},
        {"interior time differs", hantush, params, &interiorMoved, true, true},
        {"other method", theis, params, &curve, true, false},
        {"without derivative", hantush, params, &curve, false, false},
        {"other parameter value", hantush, {0.1000001}, &curve, true, false},
        {"more parameter values", hantush, {0.1, 0.0}, &curve, true, false},
        {"no parameter values", hantush, {}, &curve, true, false},
        {"NaN parameter", hantush, {nan}, &curve, true, false},
        {"fewer rows", hantush, params, &shorter, true, false},
        {"last time differs", hantush, params, &endMoved, true, false},
        {"first time differs", hantush, params, &startMoved, true, false},
    };
    for (const Case &c : cases) {
        const TMtx *found = cache.GetData(c.method, c.params, *c.request, c.withDerivation);
        EXPECT_EQ(found != nullptr, c.hit) << c.what;
        if (found) {
            // The stored table comes back whole, with its own times, even when an inner time of
            // the request differs.
            EXPECT_EQ(*found, curve) << c.what;
        }
    }
}

TEST_F(ResultCacheDimlessList, CapacityAndEmptyTables)
{
    // Empty tables have no first or last time to compare, so the lookup must match on the other
    // key parts without reading a row.
    TDimlessList cache;
    for (int n = 0; n <= MaxDimlessBufferItems; ++n)
        cache.AddNewest(std::make_unique<TDimlessBufferItem>(theis, std::vector<double>{double(n)}, TMtx(), false));
    ASSERT_EQ(cache.Count(), MaxDimlessBufferItems);
    EXPECT_EQ(cache.GetData(theis, {0.0}, TMtx(), false), nullptr);
    EXPECT_NE(cache.GetData(theis, {1.0}, TMtx(), false), nullptr);
    EXPECT_EQ(cache[0]->MParams, std::vector<double>{double(MaxDimlessBufferItems)});
}

} // namespace
} // namespace brv
