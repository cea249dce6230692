/*
 * Checks the pumping test model: well roles and the lists they create, average and checked
 * discharges, unit conversion, dialogs and the project stream. The tests share one fixture in
 * which list indexes follow the order in which roles were given, so discharge lists run A, B and
 * water-level lists A, B, C. Stream tests write to bytes, read them into a bare object under a
 * version scope and resolve the wells in a separate step. Dialog tests install scripted answers
 * before the call and look at the outcome or the recorded requests afterwards. Several tests
 * follow a list by pointer to see that analyses, the active selection and remembered parameters
 * let go of it when it is freed.
 */
#include "model/pumptest.h"

#include "model/model_dialogs.h"
#include "foundation/persist/file_header.h"
#include "foundation/persist/stream_helpers.h"
#include "platform/ui_service.h"

#include "model/analysis_test_classes.h"
#include "model/old_file_writer.h"
#include "support/scripted_ui_service.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace brv {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Writes with no version scope around it, so the bytes are in the format that the default scope in
// readBack expects.
QByteArray written(const TPumptest &t)
{
    QByteArray bytes;
    BinaryStream s(&bytes);
    t.Write(s);
    return bytes;
}

// Reads a test as a project file of the current version holds it.
std::unique_ptr<TPumptest> readBack(QByteArray bytes, TObjectList *wells)
{
    // The scope must live while Read runs, since the version it sets decides which fields are
    // expected. Reaching the end of the stream shows that reader and writer agree on the length.
    // InitWells comes last because the stream holds well indexes, which become pointers once a
    // well list is given.
    BinaryStream s(&bytes);
    TFileVersionScope scope;
    auto t = std::make_unique<TPumptest>(Bare);
    t->Read(s);
    EXPECT_TRUE(s.atEnd());
    t->InitWells(wells);
    return t;
}

// Two pumping wells A and B, an observation well C and an unused well D.
class PumptestFixture : public ::testing::Test {
protected:
    // A gets its role from the constructor, B and C from SetWellType in this order, and the tests
    // rely on the indexes that result. Minutes and litres per second are the units from which the
    // conversion tests start.
    void SetUp() override
    {
        test::RegisterAnalysisStreamClasses();
        RegisterPumptestClasses();
        for (const char *name : {"A", "B", "C", "D"}) {
            auto *w = new TWell;
            w->SetName(QString::fromLatin1(name));
            wells.Add(w);
        }
        test = std::make_unique<TPumptest>(well(0));
        test->SetWellList(&wells);
        test->SetUnit_T(units::min);
        test->SetUnit_Dis(units::l_s);
        test->SetWellType(well(1), wtPumpwell);
        test->SetWellType(well(2), wtObsWell);
    }
    // The cast is unchecked and holds because SetUp puts nothing but TWell objects in the list.
    // Index 0 is A and 3 is D.
    TWell *well(int i) const { return static_cast<TWell *>(wells.Items(i)); }
    TTimeDischarge *discharge(int i) const { return test->DischargeList->Items(i); }

    // Declared before the test so that it is destroyed after it: the test keeps pointers to these
    // wells until its own end.
    TObjectList wells;
    std::unique_ptr<TPumptest> test;
};

TEST_F(PumptestFixture, NewTestHasOneAnalysisAndTheStepTestDefaults)
{
    // Uses the default constructor, not Bare, so the step-test settings have usable values. A bare
    // object starts them at zero, as VersionGates shows for files that lack them.
    TPumptest fresh;
    ASSERT_EQ(fresh.AnalysisList()->Count(), 1);
    EXPECT_EQ(fresh.AnalysisList()->Items(0)->Name(), QStringLiteral("New analysis 1"));
    EXPECT_EQ(fresh.DischargeList->Count(), 0);
    EXPECT_EQ(fresh.WaterlevelList->Count(), 0);
    EXPECT_EQ(fresh.QWLSteps(), 2);
    EXPECT_EQ(fresh.QWLDatapoints(), 5);
    EXPECT_EQ(fresh.QWLTime(), 1.0);
    EXPECT_EQ(fresh.GroupID(), 0);
    EXPECT_EQ(fresh.DischargeReportTile(), QStringLiteral("Pumping Test - Discharge Data"));
    EXPECT_EQ(fresh.WLReportTitle(), QStringLiteral("Pumping Test - Water Level Data"));
}

TEST_F(PumptestFixture, WellRolesFollowTheirLists)
{
    EXPECT_EQ(test->GetWellType(well(0)), wtPumpwell);
    EXPECT_EQ(test->GetWellType(well(1)), wtPumpwell);
    EXPECT_EQ(test->GetWellType(well(2)), wtObsWell);
    EXPECT_EQ(test->GetWellType(well(3)), wtNotUsed);
    EXPECT_EQ(test->GetWellType(nullptr), wtNotUsed);
    EXPECT_EQ(test->DischargeList->Count(), 2);
    // A pumping well has a discharge list and a water-level list, an observation well just the
    // latter: A and B give two of each, C adds the third water-level list.
    EXPECT_EQ(test->WaterlevelList->Count(), 3);
    EXPECT_EQ(test->DischargeWaterlevel()->Well(), well(1)); // the latest pumping well
    EXPECT_EQ(test->PumpwellNames(), QStringLiteral("A, B"));
    EXPECT_FALSE(test->WellIsUsed(well(3)));

    // An observation well made a pumping well keeps its single list.
    test->SetWellType(well(2), wtPumpwell);
    EXPECT_EQ(test->GetWellType(well(2)), wtPumpwell);
    EXPECT_EQ(test->WaterlevelList->Count(), 3);
    EXPECT_EQ(test->DischargeList->Count(), 3);

    // Back to piezometer: the discharge list goes, the water-level list stays.
    test->SetWellType(well(2), wtPiezometer);
    EXPECT_EQ(test->GetWellType(well(2)), wtPiezometer);
    EXPECT_EQ(test->DischargeList->Count(), 2);
    EXPECT_EQ(test->WaterlevelList->Count(), 3);
    EXPECT_EQ(test->PumpwellNames(), QStringLiteral("A, B"));
}

TEST_F(PumptestFixture, NotUsedRemovesTheListFromTheAnalysesFirst)
{
    // The third water-level list is C's. The pointer is taken before the role changes, because the
    // list is gone afterwards and can't be looked up again.
    TTimeWaterlevel *wl = test->WaterlevelList->Items(2);
    TAnalysis *analysis = test->AnalysisList()->Items(0);
    ASSERT_TRUE(analysis->AddData(wl));
    test->SetActiveWaterlevel(wl);
    // The list is referenced from the analysis and from the active selection at this point. Both
    // must be cleared along with the free, or they would point to released memory.
    test->SetWellType(well(2), wtNotUsed);
    EXPECT_EQ(analysis->Count(), 0);
    EXPECT_EQ(test->WaterlevelList->Count(), 2);
    EXPECT_EQ(test->ActiveWaterlevel(), nullptr);
    EXPECT_EQ(test->GetWellType(well(2)), wtNotUsed);
}

TEST_F(PumptestFixture, FreedListLeavesNoRememberedParametersBehind)
{
    TTimeWaterlevel *wl = test->WaterlevelList->Items(2);
    TAnalysis *analysis = test->AnalysisList()->Items(0);
    ASSERT_TRUE(analysis->AddData(wl));
    // Gives the list a value of its own, so there is something to remember when it leaves the
    // analysis.
    analysis->Items(0)->MethodParams()->Items(0)->SetValue(0.0123);
    // Removing the list alone remembers its values for its return...
    ASSERT_TRUE(analysis->RemoveData(wl));
    EXPECT_EQ(analysis->OldParamsList->Count(), 1);
    ASSERT_TRUE(analysis->AddData(wl));
    // ...freeing it forgets them, whatever list later takes its address.
    test->SetWellType(well(2), wtNotUsed);
    EXPECT_EQ(analysis->OldParamsList->Count(), 0);
}

TEST_F(PumptestFixture, DeletingAWellDropsEveryReferenceToIt)
{
    TTimeWaterlevel *wl = test->WaterlevelList->Items(1); // B's
    test->AnalysisList()->Items(0)->AddData(wl);
    test->SetActiveWaterlevel(wl);
    // Drops what the test holds for B, while the well itself stays in the well list; that is why
    // well(1) still means B on the next line.
    test->DeleteWellObjects(well(1));
    EXPECT_FALSE(test->WellIsUsed(well(1)));
    EXPECT_EQ(test->AnalysisList()->Items(0)->Count(), 0);
    EXPECT_EQ(test->ActiveWaterlevel(), nullptr);
    // The step series belongs to the test and survives the deletion. It just loses its well, so
    // callers must expect a null well here.
    EXPECT_EQ(test->DischargeWaterlevel()->Well(), nullptr);
    EXPECT_TRUE(test->ContainsObject(discharge(0)));
    EXPECT_TRUE(test->ContainsObject(test->WaterlevelList->Items(0)));
    EXPECT_FALSE(test->ContainsObject(nullptr));
}

TEST_F(PumptestFixture, AverageDischargeIsTimeWeightedWithoutTheRecovery)
{
    TTimeDischarge *q = discharge(0);
    // Times are the ends of the steps. Rate 2 holds from 0 to 10 and rate 4 from 10 to 30, which
    // gives 100 / 30, about 3.33. Counting the two zero steps up to 50 would give 2 instead.
    q->SetConstant(false);
    for (auto [t, rate] : {std::pair{10.0, 2.0}, {30.0, 4.0}, {40.0, 0.0}, {50.0, 0.0}})
        q->AddDatapoint(t, rate);
    EXPECT_NEAR(test->GetAverageDischarge(0), (10 * 2 + 20 * 4) / 30.0, 1e-12);
    EXPECT_TRUE(std::isnan(test->GetAverageDischarge(1))); // no points
    // Indexes beyond either end answer NaN as an empty list does, so a caller can test for one
    // value.
    EXPECT_TRUE(std::isnan(test->GetAverageDischarge(2)));
    EXPECT_TRUE(std::isnan(test->GetAverageDischarge(-1)));
    // A constant rate needs no points.
    discharge(1)->SetConstant(true);
    discharge(1)->SetConstantRate(0.002);
    EXPECT_EQ(test->GetAverageDischarge(1), 0.002);

    // With a constant rate set, the point (5, 1) is ignored: average and maximum are 7. The
    // minimum of 0 comes from A's recovery steps.
    discharge(1)->SetConstantRate(7);
    discharge(1)->AddDatapoint(5, 1);
    EXPECT_EQ(test->GetAverageDischarge(1), 7);
    EXPECT_EQ(test->GetMaxDischarge(), 7);
    EXPECT_EQ(test->GetMinDischarge(), 0);

    // End of pumping: the last point that pumps.
    EXPECT_EQ(test->XPressPumptime(), 30);
    // Moves the last pumping point from 30 to 35 and brings the matrix up to date as well, so
    // point and matrix row 1 agree without a separate refresh.
    test->SetXPressPumptime(35);
    EXPECT_EQ(q->Items(1)->X(), 35);
    EXPECT_EQ(q->MTX()(1, 0), 35);
}

TEST_F(PumptestFixture, CheckDischargesGoesOnAfterTheRepeatedRateWarning)
{
    TTimeDischarge *q = discharge(0);
    q->SetConstant(false);
    for (auto [t, rate] : {std::pair{10.0, 2.0}, {20.0, 2.0}, {30.0, 3.0}})
        q->AddDatapoint(t, rate);
    // The points were added one by one, so the matrix is rebuilt before the check is run.
    q->RefreshMTX(nullptr, nullptr, false);
    discharge(1)->SetConstant(false); // empty: would answer -2

    // "No" keeps the repeated rates; the empty list behind is still found.
    ScriptedUiService ui;
    ScopedUiService scope(ui);
    // The answer is set before the call, as CheckDischarges asks about A's two steps at rate 2
    // while it is still walking the lists. The result -2 with the name B shows that it reached the
    // second list after the question.
    ui.answerMessage(mrNo);
    QString buggy;
    EXPECT_EQ(test->CheckDischarges(buggy), -2);
    EXPECT_EQ(buggy, QStringLiteral("B"));
    ASSERT_EQ(ui.requests().size(), 1u);
    EXPECT_TRUE(ui.requests()[0].text.contains(QStringLiteral("in Well A.")));
    EXPECT_EQ(q->Count(), 3);

    // "Yes" summarises them, and the walk goes on as well.
    ui.answerMessage(mrYes);
    // Cleared so that the name found next can't be left over from the first call.
    buggy.clear();
    EXPECT_EQ(test->CheckDischarges(buggy), -2);
    EXPECT_EQ(buggy, QStringLiteral("B"));
    // Merging the repeated rate turns the three points into two.
    EXPECT_EQ(q->Count(), 2);

    discharge(1)->SetConstant(true);
    discharge(1)->SetConstantRate(1);
    // B now has a constant rate and needs no points, so the result turns from -2 to 1.
    EXPECT_EQ(test->CheckDischarges(buggy), 1);
}

TEST_F(PumptestFixture, UnitConversionsScaleTheSeries)
{
    TTimeDischarge *q = discharge(0);
    q->SetConstantRate(2);
    q->AddDatapoint(10, 2);
    TTimeWaterlevel *wl = test->WaterlevelList->Items(2);
    wl->AddDatapoint(3, 1.5);
    test->DischargeWaterlevel()->AddDatapoint(2, 4);
    test->SetQWLTime(2);

    // From minutes to seconds every time is multiplied by 60: 10 becomes 600, 3 becomes 180 and
    // the step interval 2 becomes 120. The step series keeps its X of 2, because its X is a
    // discharge and not a time.
    test->ConvertTime(units::s);
    EXPECT_DOUBLE_EQ(q->Items(0)->X(), 600);
    EXPECT_DOUBLE_EQ(wl->Items(0)->X(), 180);
    EXPECT_DOUBLE_EQ(test->QWLTime(), 120);
    EXPECT_EQ(test->DischargeWaterlevel()->Items(0)->X(), 2);
    EXPECT_EQ(test->Unit_T(), units::s);

    // 2 l/s is 0.002 m3/s. The points, the constant rate and the X values of the step series must
    // change together, or they would disagree about the same pumping.
    test->ConvertDischarge(units::m3_s);
    EXPECT_DOUBLE_EQ(q->Items(0)->Y(), 0.002);
    EXPECT_DOUBLE_EQ(q->ConstantRate(), 0.002);
    EXPECT_DOUBLE_EQ(test->DischargeWaterlevel()->Items(0)->X(), 0.002);

    wl->SetStaticWaterlevel(2);
    // NaN stands for a level that is not set. The conversion has to leave it NaN while it scales
    // the real level 2 m to 200 cm.
    test->DischargeWaterlevel()->SetStaticWaterlevel(kNaN);
    test->SetUnit_L(units::m);
    test->ConvertLength(units::cm);
    EXPECT_DOUBLE_EQ(wl->Items(0)->Y(), 150);
    EXPECT_DOUBLE_EQ(wl->StaticWaterlevel(), 200);
    EXPECT_TRUE(std::isnan(wl->TrivadelPosition()));
    EXPECT_TRUE(std::isnan(test->DischargeWaterlevel()->StaticWaterlevel()));
    EXPECT_DOUBLE_EQ(test->DischargeWaterlevel()->Items(0)->Y(), 400);
    EXPECT_DOUBLE_EQ(wl->MTX()(0, 1), 150); // refreshed
}

TEST_F(PumptestFixture, ExcludeRulesFollowTheTimeUnit)
{
    TTimeWaterlevel *wl = test->WaterlevelList->Items(2);
    for (int t = 1; t <= 30; ++t)
        wl->AddDatapoint(t, 0.1 * t);
    // Adding points leaves the matrix to be rebuilt by hand; the analysis gets the list after
    // that.
    wl->RefreshMTX(nullptr, nullptr, false);
    TAnalysis *analysis = test->AnalysisList()->Items(0);
    ASSERT_TRUE(analysis->AddData(wl));
    TAnalysisDatalist *al = analysis->Items(0);
    al->Rules()->Add(new TExcludeRule(10, 20)); // minutes
    const auto excluded = [&] {
        // The rule takes effect when the analysis matrix is rebuilt, so each count starts with a
        // refresh. A weight of 0 or less in column 3 marks an excluded reading.
        analysis->RefreshMtx(al);
        int n = 0;
        for (int r = 0; r < al->Mtx().Rows(); ++r)
            n += al->Mtx()(r, 3) <= 0;
        return n;
    };
    // Both ends of the rule count: the readings at 10, 11 and so on up to 20 make 11. If the
    // readings were converted and the rule were not, the first reading at 60 s would already lie
    // beyond 20 and none would be excluded.
    EXPECT_EQ(excluded(), 11);
    test->ConvertTime(units::s);
    EXPECT_DOUBLE_EQ(al->Rules()->Items(0)->TimeStart(), 600);
    EXPECT_DOUBLE_EQ(al->Rules()->Items(0)->TimeEnd(), 1200);
    EXPECT_EQ(excluded(), 11);
}

TEST_F(PumptestFixture, CorrectionOfNoListIsNotReportedAsAdded)
{
    struct Case {
        bool allWells;
        bool withList;
        bool added;
    };
    ScopedModelDialogs dialogs;
    // Three outcomes: neither all wells nor a list leaves nothing to attach the correction to; a
    // list takes it; all wells takes it even without a list.
    for (const Case &c : {Case{false, false, false}, Case{false, true, true}, Case{true, false, true}}) {
        dialogs->correctionDialog = [&](TCorrectionDialogState &s) {
            s.AText = QStringLiteral("1");
            s.AllWells = c.allWells;
            return true;
        };
        TTimeWaterlevel *wl = test->WaterlevelList->Items(2);
        // Global and list corrections are counted together, since the choice in the dialog decides
        // which of the two grows.
        const int before = test->GlobalCorrections->Count() + wl->Corrections().Count();
        EXPECT_EQ(test->AddCorrection(c.withList ? wl : nullptr), c.added) << c.allWells << c.withList;
        EXPECT_EQ(test->GlobalCorrections->Count() + wl->Corrections().Count(), before + (c.added ? 1 : 0));
    }
}

TEST_F(PumptestFixture, DischargeReportTitleDialog)
{
    ScriptedUiService ui;
    ScopedUiService scope(ui);
    ui.answerInput(QStringLiteral("Q data"));
    EXPECT_TRUE(test->EditDischargeReportTitle());
    EXPECT_EQ(test->DischargeReportTile(), QStringLiteral("Q data"));
    // An empty optional plays the cancelled dialog. The call must answer false and keep the title
    // entered before, which it also offers as the default text.
    ui.answerInput(std::nullopt);
    EXPECT_FALSE(test->EditDischargeReportTitle());
    EXPECT_EQ(test->CustomDischargeReportTitle(), QStringLiteral("Q data"));
    ASSERT_EQ(ui.requests().size(), 2u);
    EXPECT_EQ(ui.requests()[1].caption, QStringLiteral("Discharge Data Report Title"));
    EXPECT_EQ(ui.requests()[1].defaultText, QStringLiteral("Q data"));
}

TEST_F(PumptestFixture, StreamRoundTripIsByteExact)
{
    // Sets values that differ from the defaults in many places, so that a field lost or swapped on
    // the way shows up. The umlaut in the title checks text beyond ASCII.
    discharge(0)->SetConstant(false);
    discharge(0)->AddDatapoint(10, 2);
    discharge(0)->AddDatapoint(30, 4);
    discharge(1)->SetStrUser(QStringLiteral("rate by meter"));
    test->WaterlevelList->Items(2)->AddDatapoint(1, 0.25);
    test->AnalysisList()->Items(0)->AddData(test->WaterlevelList->Items(2));
    test->DischargeWaterlevel()->AddDatapoint(2, 4);
    test->SetCustomDischargeReportTitle(QStringLiteral("Förderung"));
    test->SetQWLSteps(4);
    test->SetQWLDatapoints(9);
    test->SetQWLTime(2.5);

    const QByteArray first = written(*test);
    std::unique_ptr<TPumptest> copy = readBack(first, &wells);
    // Writing the copy again and comparing bytes covers fields that have no check of their own
    // below.
    EXPECT_EQ(written(*copy), first);
    EXPECT_EQ(copy->GetWellType(well(1)), wtPumpwell);
    EXPECT_EQ(copy->GetWellType(well(2)), wtObsWell);
    EXPECT_EQ(copy->DischargeWaterlevel()->Well(), well(1));
    ASSERT_EQ(copy->AnalysisList()->Items(0)->Count(), 1);
    EXPECT_EQ(copy->GetDischargeUserTest(), QStringLiteral("rate by meter"));
    EXPECT_EQ(copy->DischargeReportTile(), QStringLiteral("Förderung"));
}

TEST_F(PumptestFixture, EveryTruncationIsRefused)
{
    discharge(0)->AddDatapoint(10, 2);
    test->WaterlevelList->Items(2)->AddDatapoint(1, 0.25);
    test->DischargeWaterlevel()->AddDatapoint(2, 4);
    const QByteArray full = written(*test);
    // Tries each length from 0 to one byte short of the whole. A fresh object and stream are used
    // each time, so a failed read can't affect the next one.
    for (int n = 0; n < full.size(); ++n) {
        QByteArray cut = full.left(n);
        BinaryStream s(&cut);
        TFileVersionScope scope;
        TPumptest t(Bare);
        EXPECT_THROW(t.Read(s), StreamError) << "length " << n;
    }
}

TEST_F(PumptestFixture, DamagedCountsAndIndexesAreRefused)
{
    const QByteArray full = written(*test);
    // The two step-test counts are the 16 bytes before the interval.
    QByteArray negative = full;
    // The stream ends with two 4-byte counts and an 8-byte interval, 16 bytes in all, so this is
    // the start of the first count. Offset 3 is its highest byte in little-endian order, and 0xff
    // there makes the count negative.
    const int at = static_cast<int>(full.size()) - 16;
    negative[at + 3] = char(0xff);
    {
        BinaryStream s(&negative);
        TFileVersionScope scope;
        TPumptest t(Bare);
        EXPECT_THROW(t.Read(s), StreamError);
    }
    // A discharge list naming a well beyond the well list.
    TObjectList fewer;
    QByteArray copy = full;
    BinaryStream in(&copy);
    TFileVersionScope scope;
    TPumptest t(Bare);
    t.Read(in);
    EXPECT_THROW(t.InitWells(&fewer), EModelError);
}

// The fields of an empty test (no analyses, corrections or lists) as a file
// of the given version holds them, then the step-test series with one point
// and the extrapolation settings 7, 3, 2.5 where the version has them.
QByteArray oldFile(int major, int minor)
{
    // The order of writes must match the order in which Read takes the fields, because nothing in
    // the bytes names them.
    QByteArray bytes;
    BinaryStream s(&bytes);
    test::OldFileWriter w(s, major, minor);
    auto carries = [&](int m) { return w.carries(m); };
    auto str = [&](const QString &t) { w.str(t); };
    auto emptyList = [&] { w.emptyList(); };
    auto datalistHead = [&] { w.datalistHead(); };
    w.testBody();
    if (major == 6)
        str(QStringLiteral("Title"));
    emptyList(); // discharges
    emptyList(); // water levels
    if (carries(6)) {
        s.writeDouble(0);
        datalistHead();
        s.writeU8(1);
        s.writeI32(1);
        TDatapoint p(1, 2);
        WriteStreamObject(&p, s);
    }
    if (carries(8)) {
        // The number of data points comes first, then the number of steps and the interval:
        // VersionGates expects 7, 3 and 2.5 in this order.
        s.writeI32(7);
        s.writeI32(3);
        s.writeDouble(2.5);
    }
    return bytes;
}

TEST_F(PumptestFixture, VersionGates)
{
    struct Case {
        int major, minor;
        int points, datapoints, steps;
        double time;
        const char *title;
    };
    // The rows sit on both sides of each gate: 5.5 has no step point, 5.6 adds it, 5.8 adds the
    // three settings and 6.0 adds the title. A field the version lacks must stay zero or empty.
    const Case cases[] = {
        {5, 5, 0, 0, 0, 0.0, ""},  {5, 6, 1, 0, 0, 0.0, ""},      {5, 7, 1, 0, 0, 0.0, ""},
        {5, 8, 1, 7, 3, 2.5, ""},  {5, 9, 1, 7, 3, 2.5, ""},      {6, 0, 1, 7, 3, 2.5, "Title"},
        {6, 2, 1, 7, 3, 2.5, "Title"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.major << "." << c.minor);
        QByteArray bytes = oldFile(c.major, c.minor);
        BinaryStream s(&bytes);
        // The scope must give the version with which the bytes were built, or the reader would
        // expect other fields.
        TFileVersionScope scope(c.major, c.minor);
        TPumptest t(Bare);
        ASSERT_NO_THROW(t.Read(s));
        EXPECT_TRUE(s.atEnd());
        EXPECT_EQ(t.Name(), QStringLiteral("Test"));
        // The step series exists even for 5.5, where the file doesn't hold it, so callers needn't
        // test for null after a read.
        ASSERT_NE(t.DischargeWaterlevel(), nullptr);
        EXPECT_EQ(t.DischargeWaterlevel()->Count(), c.points);
        EXPECT_EQ(t.QWLDatapoints(), c.datapoints);
        EXPECT_EQ(t.QWLSteps(), c.steps);
        EXPECT_EQ(t.QWLTime(), c.time);
        EXPECT_EQ(t.CustomDischargeReportTitle(), QString::fromLatin1(c.title));
        EXPECT_EQ(t.Unit_T(), units::min);
    }
}

} // namespace
} // namespace brv
