// The example projects that ship with the program open and hold what their
// data sets and published evaluations say.
#include "model/lugeon_test.h"
#include "model/project.h"
#include "model/pumptest.h"
#include "model/slugtest.h"
#include "solutions/method_catalogues.h"

#include "project_samples.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace brv {
namespace {

// The macro must expand to a string literal, because it is joined with the relative path at
// compile time.
QString examplePath(const char *name)
{
    return QStringLiteral(BRIVANTO_TEST_DATA_DIR "/../../examples/") + QLatin1String(name);
}

// A failed open gives null and an error text. EXPECT_NE reports the text but carries on, so
// callers must still assert on the pointer before using it.
std::unique_ptr<TProject> openExample(const char *name)
{
    QString error;
    std::unique_ptr<TProject> p = TProject::OpenFile(examplePath(name), error);
    EXPECT_NE(p, nullptr) << error.toStdString();
    return p;
}

using Examples = test::ProjectTest;

TEST_F(Examples, FetterPumpingTestWithItsTheisFit)
{
    std::unique_ptr<TProject> p = openExample("fetter-theis.brv");
    ASSERT_NE(p, nullptr);
    TPumptest *pt = p->ActivePT();
    ASSERT_NE(pt, nullptr);
    EXPECT_EQ(p->Count(), 1);
    EXPECT_EQ(pt->Thickness(), 5.4864);
    ASSERT_EQ(pt->DischargeList->Count(), 1);
    // Stored numbers are compared exactly, as they come straight from the file; only fitted
    // parameters get a tolerance.
    EXPECT_EQ(pt->DischargeList->Items(0)->ConstantRate(), 0.013888);
    ASSERT_EQ(pt->WaterlevelList->Count(), 2);
    TTimeWaterlevel *obs = pt->WaterlevelList->Items(0); // shown first on the water-level page
    EXPECT_EQ(obs->Count(), 22);
    EXPECT_EQ(obs->Items(0)->X(), 180);
    EXPECT_EQ(obs->Items(0)->Y(), 0.09144);
    EXPECT_EQ(p->GetWellDistance(pt->DischargeList->Items(0)->Well(), obs->Well()), 250);

    TAnalysis *A = pt->AnalysisList()->Items(0);
    ASSERT_NE(A, nullptr);
    EXPECT_EQ(A->Method(), PumptestMethods->Items(0));
    ASSERT_EQ(A->Count(), 1);
    // Compares pointers: the analysis must refer to the test's own water-level list, not to an
    // equal copy.
    EXPECT_EQ(A->Items(0)->Datalist(), obs);
    const TMethodParamList &params = *A->Items(0)->MethodParams();
    // The tolerance is relative, 0.5 percent of the expected value, or about 7.1e-6 here. A fixed
    // one would not suit both parameters, which differ by a factor of almost 70.
    EXPECT_NEAR(ParamValueIn(params, 0, units::m2_s), 1.4251e-3, 1.4251e-3 * 0.005);
    EXPECT_NEAR(params[1]->Value(), 2.1155e-5, 2.1155e-5 * 0.005);
    EXPECT_EQ(p->ContourPumptest(), pt);
    EXPECT_EQ(p->ContourAnalysis(), A);
}

TEST_F(Examples, LincolnCountySlugTestWithItsCooperFit)
{
    std::unique_ptr<TProject> p = openExample("lincoln-county-slug.brv");
    ASSERT_NE(p, nullptr);
    TSlugtest *st = p->ActiveST();
    ASSERT_NE(st, nullptr);
    EXPECT_EQ(st->Waterlevel->Count(), 69);
    EXPECT_EQ(st->InitalChange(), 1);
    const TWell *w = st->Waterlevel->Well();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ScreenRadius(), 0.071);
    EXPECT_EQ(w->CasingRadius(), 0.025);
    TAnalysis *A = st->AnalysisList()->Items(0);
    ASSERT_NE(A, nullptr);
    EXPECT_EQ(A->Method(), SlugtestMethods->Items(0));
    // The fit is allowed 2 percent, about 2.7e-10, against 0.5 percent for the pumping test.
    EXPECT_NEAR(ParamValueIn(*A->Items(0)->MethodParams(), 0, units::m2_s), 1.342e-8, 1.342e-8 * 0.02);
    // A fitted method analysis, not the time view a slug test's analysis
    // starts as (which shows no results).
    EXPECT_FALSE(A->TimeDrawdown());
}

TEST_F(Examples, LugeonTestOfTwoLugeonInEveryStep)
{
    std::unique_ptr<TProject> p = openExample("lugeon.brv");
    ASSERT_NE(p, nullptr);
    TLugeonTest *lt = p->ActiveLT();
    ASSERT_NE(lt, nullptr);
    EXPECT_EQ(lt->NumPressureSteps(), 5);
    EXPECT_EQ(lt->IntervalLength(), 5);
    ASSERT_NE(lt->Testwell(), nullptr);
    EXPECT_EQ(lt->Testwell()->Name(), QStringLiteral("BH1"));
    // Lugeon values are calculated from the step data, hence the small tolerance. With 2.0 in each
    // step, the average must be 2.0 too.
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(lt->PressureStepLugeon(i), 2.0, 1e-9) << i;
    EXPECT_NEAR(lt->AverageLugeons(), 2.0, 1e-9);
    // Searches all steps for the peak, so the check does not depend on which step holds it.
    double highest = 0;
    for (int i = 0; i < lt->NumPressureSteps(); ++i)
        highest = std::max(highest, lt->PressureStep(i)->Pressure());
    EXPECT_EQ(highest, 15);
}

// Reads each file and writes it again without changes, expecting identical bytes. Any change to
// what the writer produces, even one that still reads older files, fails here until the examples
// are saved anew.
TEST_F(Examples, EachExampleSavesAsItWasRead)
{
    for (const char *name : {"fetter-theis.brv", "lincoln-county-slug.brv", "lugeon.brv"}) {
        SCOPED_TRACE(name);
        QFile f(examplePath(name));
        // An assertion leaves the whole test, so a file that cannot be opened also ends the checks
        // of those after it.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        std::unique_ptr<TProject> p = test::ReadProject(bytes);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(test::ProjectBytes(*p), bytes);
    }
}

} // namespace
} // namespace brv
