// Damaged project files: every truncation and a fixed series of random
// mutations of the example files are either refused with a message or read
// as a whole project that saves and reads back unchanged. A crash, a hang,
// a leak (under the sanitizers) or any other exception fails.
#include "model/project.h"

#include "project_samples.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace brv {
namespace {

QByteArray example(const char *name)
{
    QFile f(QStringLiteral(BRIVANTO_TEST_DATA_DIR "/../../examples/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// Reads bytes; true when they gave a project. A project read must save and
// read back to the same bytes; a refusal must say why.
bool readOrRefuse(const QByteArray &bytes)
{
    try {
        std::unique_ptr<TProject> p = test::ReadProject(bytes);
        if (!p)
            return false;
        const QByteArray again = test::ProjectBytes(*p);
        std::unique_ptr<TProject> q = test::ReadProject(again);
        EXPECT_NE(q, nullptr);
        if (q)
            EXPECT_EQ(test::ProjectBytes(*q), again);
        return true;
    } catch (const StreamError &e) {
        EXPECT_GT(std::strlen(e.what()), 0u);
    } catch (const EModelError &e) {
        EXPECT_GT(std::strlen(e.what()), 0u);
    }
    return false;
}

// A fixed pseudo-random sequence (64-bit linear congruential generator), so
// that every run tries the same files.
class Mutator {
public:
    explicit Mutator(std::uint64_t seed) : m_state(seed) {}
    std::uint32_t next(std::uint32_t bound)
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::uint32_t>(m_state >> 33) % bound;
    }
    // One to four edits: a random byte, a flipped bit, an int32 set to a
    // value that counts and indices are often damaged to, a byte inserted or
    // removed.
    QByteArray mutate(QByteArray bytes)
    {
        static const std::int32_t ints[] = {0, -1, -2, 1, 2, 255, 65535, 0x7fffffff, INT32_MIN, 1000000};
        const int edits = 1 + static_cast<int>(next(4));
        for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
            const int at = static_cast<int>(next(static_cast<std::uint32_t>(bytes.size())));
            switch (next(5)) {
            case 0:
                bytes[at] = static_cast<char>(next(256));
                break;
            case 1:
                bytes[at] = static_cast<char>(bytes[at] ^ (1 << next(8)));
                break;
            case 2: {
                const std::int32_t v = ints[next(std::size(ints))];
                for (int k = 0; k < 4 && at + k < bytes.size(); ++k)
                    bytes[at + k] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * k)) & 0xFF);
                break;
            }
            case 3:
                bytes.insert(at, static_cast<char>(next(256)));
                break;
            default:
                bytes.remove(at, 1);
                break;
            }
        }
        return bytes;
    }

private:
    std::uint64_t m_state;
};

using DamagedProject = test::ProjectTest;

TEST_F(DamagedProject, EveryTruncationOfEachExampleIsRefused)
{
    for (const char *name : {"fetter-theis.brv", "lincoln-county-slug.brv", "lugeon.brv"}) {
        SCOPED_TRACE(name);
        const QByteArray bytes = example(name);
        ASSERT_TRUE(readOrRefuse(bytes));
        for (qsizetype n = 0; n < bytes.size(); ++n)
            ASSERT_FALSE(readOrRefuse(bytes.left(n))) << "read with only " << n << " bytes";
    }
}

// 10^5 mutations in four shards, so that the test programs can run them
// side by side.
class MutatedProject : public test::ProjectTest, public ::testing::WithParamInterface<int> {};

TEST_P(MutatedProject, IsRefusedOrReadWhole)
{
    constexpr int PerShard = 25000;
    const QByteArray bytes = example("fetter-theis.brv");
    Mutator m(0x13u + 1000003u * static_cast<std::uint64_t>(GetParam()));
    int read = 0;
    for (int i = 0; i < PerShard; ++i) {
        const QByteArray damaged = m.mutate(bytes);
        SCOPED_TRACE(i);
        if (readOrRefuse(damaged))
            ++read;
        if (HasFailure())
            FAIL() << "mutation " << i << " of shard " << GetParam() << ": " << damaged.toHex().toStdString();
    }
    // Most edits of numbers leave a readable project; a run that refuses
    // everything would test nothing.
    EXPECT_GT(read, PerShard / 10);
}

INSTANTIATE_TEST_SUITE_P(Shards, MutatedProject, ::testing::Range(0, 4));

} // namespace
} // namespace brv
