// The horizontal-well library: its exports, special functions and the
// accuracy of its integrals against an adaptive reference quadrature.
#include "solutions/bessel_k.h"
#include "solutions/stehfest.h"
#include "trivadel/special_functions.h"
#include "trivadel/stehfest_theis.h"
#include "trivadel/trivadel.h"

#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <elf.h>

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace brv {
namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// ---- ELF reading: the defined dynamic symbols and the needed libraries ----

struct ElfInfo {
    std::set<std::string> exported; // defined global or weak dynamic symbols
    std::set<std::string> needed;   // DT_NEEDED entries
};

ElfInfo ReadElf(const QString &path)
{
    ElfInfo info;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return info;
    const QByteArray bytes = file.readAll();
    const char *base = bytes.constData();
    auto fits = [&](quint64 off, quint64 size) { return off <= quint64(bytes.size()) && size <= quint64(bytes.size()) - off; };
    if (!fits(0, sizeof(Elf64_Ehdr)))
        return info;
    const auto *eh = reinterpret_cast<const Elf64_Ehdr *>(base);
    if (std::memcmp(eh->e_ident, ELFMAG, SELFMAG) != 0 || eh->e_ident[EI_CLASS] != ELFCLASS64
        || !fits(eh->e_shoff, quint64(eh->e_shnum) * sizeof(Elf64_Shdr)))
        return info;
    const auto *sh = reinterpret_cast<const Elf64_Shdr *>(base + eh->e_shoff);
    auto strAt = [&](const Elf64_Shdr &strtab, quint64 off) -> std::string {
        if (off >= strtab.sh_size || !fits(strtab.sh_offset, strtab.sh_size))
            return {};
        const char *s = base + strtab.sh_offset + off;
        return std::string(s, strnlen(s, strtab.sh_size - off));
    };
    for (int i = 0; i < eh->e_shnum; ++i) {
        const Elf64_Shdr &s = sh[i];
        if (s.sh_link >= eh->e_shnum || !fits(s.sh_offset, s.sh_size))
            continue;
        const Elf64_Shdr &strtab = sh[s.sh_link];
        if (s.sh_type == SHT_DYNSYM) {
            const auto *sym = reinterpret_cast<const Elf64_Sym *>(base + s.sh_offset);
            for (quint64 k = 0; k < s.sh_size / sizeof(Elf64_Sym); ++k) {
                const int bind = ELF64_ST_BIND(sym[k].st_info);
                if (sym[k].st_shndx != SHN_UNDEF && (bind == STB_GLOBAL || bind == STB_WEAK))
                    info.exported.insert(strAt(strtab, sym[k].st_name));
            }
        } else if (s.sh_type == SHT_DYNAMIC) {
            const auto *dyn = reinterpret_cast<const Elf64_Dyn *>(base + s.sh_offset);
            for (quint64 k = 0; k < s.sh_size / sizeof(Elf64_Dyn); ++k)
                if (dyn[k].d_tag == DT_NEEDED)
                    info.needed.insert(strAt(strtab, dyn[k].d_un.d_val));
        }
    }
    return info;
}

QString LibraryPath()
{
    Dl_info dl{};
    if (dladdr(reinterpret_cast<void *>(&ClontsRameyPD), &dl) == 0 || dl.dli_fname == nullptr)
        return {};
    return QString::fromLocal8Bit(dl.dli_fname);
}

TEST(TrivadelLibrary, ExportsExactlyTheTwoFunctions)
{
    const QString path = LibraryPath();
    ASSERT_TRUE(path.endsWith("libtrivadel.so")) << path.toStdString();
    EXPECT_EQ(ReadElf(path).exported, (std::set<std::string>{"ClontsRameyPD", "DaviauPD"}));
    const ElfInfo program = ReadElf(QFileInfo(path).absolutePath() + "/brivanto");
    if (program.needed.empty())
        GTEST_SKIP() << "program not built";
    EXPECT_TRUE(program.needed.count("libtrivadel.so"));
}

// ---- special functions ----

TEST(TrivadelSpecialFunctions, IncompleteGammaMatchesBoost)
{
    EXPECT_NEAR(IncompleteGammaP(1.0, 2.0), 1.0 - std::exp(-2.0), 1e-15);
    EXPECT_NEAR(IncompleteGammaP(1.0, 2.0), 0.8646647, 1e-7);
    for (double a : {0.5, 1.0, 2.5, 10.0, 100.0})
        for (double x : {1e-6, 0.1, 0.9, 1.5, 3.0, 11.0, 50.0, 150.0})
            EXPECT_NEAR(IncompleteGammaP(a, x), boost::math::gamma_p(a, x), 1e-13) << a << " " << x;
}

TEST(TrivadelSpecialFunctions, EdgeArgumentsTerminate)
{
    for (double a : {0.0, -1.0, NaN})
        EXPECT_EQ(IncompleteGammaP(a, 1.0), 0.0);
    for (double x : {0.0, -1.0, NaN})
        EXPECT_EQ(IncompleteGammaP(0.5, x), 0.0);
    EXPECT_EQ(IncompleteGammaP(0.5, Inf), 1.0);
    EXPECT_EQ(IncompleteGammaP(0.5, 1e300), 1.0);
    EXPECT_TRUE(std::isnan(IncompleteGammaP(Inf, Inf)));
    // Huge shape parameters: both loops run into their step limits and return.
    EXPECT_TRUE(std::isfinite(IncompleteGammaP(1e12, 1e12)));
    EXPECT_TRUE(std::isfinite(IncompleteGammaP(1e12, 1e12 + 2e6)));
}

TEST(TrivadelSpecialFunctions, ErrorFunction)
{
    EXPECT_EQ(ErrorFunction(0.0), 0.0);
    for (double x : {1e-8, 0.3, 1.0, 2.5, 6.0, 30.0}) {
        EXPECT_NEAR(ErrorFunction(x), std::erf(x), 1e-14) << x;
        EXPECT_EQ(ErrorFunction(-x), -ErrorFunction(x)) << x;
    }
}

// ---- the integrals ----

constexpr double Pi = 3.141592653589793;

// 1 + 2 sum_{i>=1} exp(-pi^2 i^2 a tau) cos(i A) cos(i B), summed to full
// precision: directly where the terms fall fast, otherwise in its image form
// (Poisson summation), 1/2 [theta(A - B) + theta(A + B)] with
// theta(phi) = sum_m exp(-(phi + 2 pi m)^2 / (4 alpha)) / sqrt(pi a tau).
double ExactSeries(double a, double tau, double A, double B)
{
    const double alpha = Pi * Pi * a * tau;
    if (alpha >= 1.0) {
        double sum = 0.0;
        for (int i = 1; i < 40; ++i)
            sum += std::exp(-alpha * i * i) * std::cos(i * A) * std::cos(i * B);
        return 1.0 + 2.0 * sum;
    }
    auto theta = [&](double phi) {
        double sum = 0.0;
        for (int m = -40; m <= 40; ++m)
            sum += std::exp(-std::pow(phi + 2.0 * Pi * m, 2) / (4.0 * alpha));
        return sum / std::sqrt(Pi * a * tau);
    };
    return 0.5 * (theta(A - B) + theta(A + B));
}

// Adaptive Gauss-Kronrod over each decade from 1e-8 to tD, times sqrt(pi)/4.
template <class F>
double ReferenceIntegral(F f, double tD)
{
    double total = 0.0;
    for (double a = 1e-8; a < tD; a *= 10.0)
        total += boost::math::quadrature::gauss_kronrod<double, 61>::integrate(f, a, std::min(10.0 * a, tD), 15,
                                                                                1e-10);
    return total * std::sqrt(Pi) / 4.0;
}

double ClontsRameyReference(double tD, double xD, double yD, double zD, double zwD, double LD)
{
    auto f = [=](double tau) {
        const double s = 2.0 * std::sqrt(tau);
        const double series = ExactSeries(LD * LD, tau, Pi * zwD, Pi * (zD * LD + zwD));
        return std::exp(-yD * yD / (4.0 * tau)) / std::sqrt(tau)
               * (std::erf((1.0 + xD) / s) + std::erf((1.0 - xD) / s)) * series;
    };
    return ReferenceIntegral(f, tD);
}

double DaviauReference(double tD, double a2, double a3, double a4, double a5)
{
    auto g = [=](double tau) {
        const double s = 2.0 * std::sqrt(tau);
        const double series = ExactSeries(a2 * a2, tau, Pi * a3, Pi * a3);
        return std::exp(-a4 * a4 / (4.0 * tau)) / std::sqrt(tau)
               * (std::erf((1.0 + a5) / s) + std::erf((1.0 - a5) / s)) * series;
    };
    return ReferenceIntegral(g, tD);
}

struct CrCase {
    double tD, xD, yD, zD, zwD, LD;
};
// The first case is where stopping the cosine series on the difference of
// two successive terms gives about 4.28 instead of 3.53.
const CrCase CrCases[] = {
    {1.0, 0.5, 0.05, 0.25, 0.5, 0.2},  {0.01, 0.9, 0.1, 0.5, 0.5, 0.5}, {0.3, 0.0, 0.02, 0.1, 0.4, 0.1},
    {10.0, 0.3, 0.2, 0.1, 0.3, 0.5},   {1000.0, 0.0, 0.5, 0.2, 0.5, 0.1}, {1e5, 1.5, 0.1, 0.4, 0.7, 1.0},
};

// The library carries its own copy of the Stehfest table and of K0; a
// change to one copy alone would make the horizontal-well solutions drift
// from the program's Theis curve, so the two must agree to the last bit,
// across both branches of K0, the argument cap and the edge values.
TEST(TrivadelSpecialFunctions, OwnStehfestAndBesselCopiesMatchTheProgramsExactly)
{
    for (int i = 1; i <= StehfestTerms; ++i)
        EXPECT_EQ(trivadel::StehfestCoefficientsOverI[i], StehfestCoefficientsOverI()[i]) << i;
    const double squares[] = {0.0, -1.0, NaN, 1e-300, 1e-12, 0.5, 3.999, 4.0, 4.001, 17.0, 1e4,
                              708.0 * 708.0, 746.0 * 746.0, 1e7, Inf};
    for (double q : squares) {
        const double mine = trivadel::BesselK0OfSquare(q), program = BesselK0OfSquare(q);
        if (std::isnan(program))
            EXPECT_TRUE(std::isnan(mine)) << q;
        else
            EXPECT_EQ(mine, program) << q;
    }
    for (double tD = 1e-6; tD < 1e8; tD *= 1.7)
        EXPECT_EQ(trivadel::StehfestTheis(tD), StehfestTheis(tD)) << tD;
    EXPECT_EQ(trivadel::StehfestTheis(1e-9), StehfestTheis(1e-9));
}

TEST(TrivadelClontsRamey, MatchesAdaptiveQuadrature)
{
    for (const CrCase &c : CrCases) {
        const double ref = ClontsRameyReference(c.tD, c.xD, c.yD, c.zD, c.zwD, c.LD);
        const double pd = ClontsRameyPD(c.tD, c.xD, c.yD, c.zD, c.zwD, c.LD);
        EXPECT_NEAR(pd / ref, 1.0, 2e-3) << "tD " << c.tD << " ref " << ref << " got " << pd;
    }
    EXPECT_NEAR(ClontsRameyReference(1.0, 0.5, 0.05, 0.25, 0.5, 0.2), 3.53, 0.005);
}

TEST(TrivadelClontsRamey, EarlyTimeIsTheis)
{
    // Bound min(0.25^2/20, ...) = 0.003125 for this geometry.
    const double tD = 0.003, yD = 0.1, zD = 0.2, LD = 0.5;
    EXPECT_EQ(ClontsRameyPD(tD, 0.75, yD, zD, 0.5, LD), StehfestTheis(tD / (yD * yD + zD * zD)) / (4.0 * LD));
}

TEST(TrivadelClontsRamey, NonFiniteArgumentsReturn)
{
    EXPECT_TRUE(std::isnan(ClontsRameyPD(Inf, 0.5, 0.05, 0.25, 0.5, 0.2)));
    EXPECT_TRUE(std::isnan(ClontsRameyPD(NaN, 0.5, 0.05, 0.25, 0.5, 0.2)));
    (void)ClontsRameyPD(1.0, 0.5, 0.05, 0.25, 0.5, 0.0); // no decay at all: must still return
    (void)ClontsRameyPD(1e12, 0.5, 0.05, 0.25, 0.5, 0.2);
    EXPECT_TRUE(std::isnan(DaviauPD(Inf, 0.2, 0.3, 0.05, 0.5)));
    (void)DaviauPD(5.0, 0.0, 0.3, 0.05, 0.5);
}

TEST(TrivadelDaviau, MatchesAdaptiveQuadratureAndReplacesTheMidplane)
{
    struct Case {
        double tD, a2, a3, a4, a5;
    };
    for (const Case &c : {Case{1.0, 0.2, 0.3, 0.05, 0.5}, Case{50.0, 0.5, 0.8, 0.3, 0.0}, Case{0.05, 1.0, 0.1, 0.1, 0.9}}) {
        const double ref = DaviauReference(c.tD, c.a2, c.a3, c.a4, c.a5);
        EXPECT_NEAR(DaviauPD(c.tD, c.a2, c.a3, c.a4, c.a5) / ref, 1.0, 2e-3) << c.tD;
    }
    EXPECT_EQ(DaviauPD(2.0, 0.3, 0.5, 0.1, 0.2), DaviauPD(2.0, 0.3, 0.5001, 0.1, 0.2));
    EXPECT_EQ(DaviauPD(2.0, 0.3, NaN, 0.1, 0.2), DaviauPD(2.0, 0.3, 0.5001, 0.1, 0.2));
}

TEST(TrivadelClontsRamey, SameResultsOnSeveralThreads)
{
    std::vector<double> serial;
    for (const CrCase &c : CrCases)
        serial.push_back(ClontsRameyPD(c.tD, c.xD, c.yD, c.zD, c.zwD, c.LD));
    std::vector<std::vector<double>> results(4);
    std::vector<std::thread> threads;
    for (auto &r : results)
        threads.emplace_back([&r] {
            for (const CrCase &c : CrCases)
                r.push_back(ClontsRameyPD(c.tD, c.xD, c.yD, c.zD, c.zwD, c.LD));
        });
    for (auto &t : threads)
        t.join();
    for (const auto &r : results)
        EXPECT_EQ(r, serial);
}

} // namespace
} // namespace brv
