// The flags and texts an analysis supplies, and its results table.
#include "model/analysis.h"

#include "model/slugtest.h"

#include "platform/canvas.h"
#include "platform/format.h"
#include "platform/matrix.h"
#include "reports/report_table.h"
#include "solutions/method_catalogues.h"

#include "pumptest_analysis_fixture.h"
#include "support/recording_canvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace brv {
namespace {

using Texts = test::PumptestAnalysisFixture;
using test::kAgarwal;
using test::kHantush;
using test::kPapadopulos;
using test::kTheis;

// Stands in for a slug test by overriding nothing but the group ID. In the tests below, an
// analysis built on it offers Cooper-Bredehoeft-Papadopulos without a method being set, once its
// time-drawdown mode is off.
class TSlugKind : public TTest {
public:
    int GetGroupID() const override { return 1; }
};

// One analysis passes through successive states here, so the order of the blocks matters: the
// legacy ids are set after Papadopulos and recovery-only, and each must still give its own plain
// name without the AGARWAL prefix.
TEST_F(Texts, MethodNamesAndDescriptions)
{
    EXPECT_EQ(analysis->AnalysisMethodName(), QStringLiteral("Theis"));
    EXPECT_EQ(analysis->MethodDescription(),
              QStringLiteral("<FONT face=\"Tahoma\">Analysis is based on assumptions from <B>Theis</B>.<BR>Use the "
                             "Analysis panel to modify the assumptions, or <A href=\"method\">click here</A> to "
                             "select a new method.</FONT>"));
    useMethod(kPapadopulos);
    analysis->SetRecoveryOnly(true);
    EXPECT_EQ(analysis->AnalysisMethodName(), QStringLiteral("AGARWAL + Papadopulos & Cooper"));

    const struct {
        int id;
        const char *name;
    } legacy[] = {
        {650, "Cooper & Jacob I"}, {651, "Cooper & Jacob II"}, {652, "Cooper & Jacob III"}, {653, "Theis Recovery"}};
    for (const auto &c : legacy) {
        analysis->SetLegayMethodID(c.id);
        EXPECT_EQ(analysis->AnalysisMethodName(), QString::fromUtf8(c.name)) << c.id;
    }

    // Time-drawdown mode takes precedence over the legacy id 653 left by the loop: the description
    // names no method at all.
    analysis->SetTimeDrawdown(true);
    EXPECT_EQ(analysis->MethodDescription(),
              QStringLiteral("<FONT face=\"Tahoma\">This is a <B>Time-Drawdown-Plot</B> without calculations.<BR>Use "
                             "the Analysis panel or <A href=\"method\">click here</A> to select a new method.</FONT>"));

    TSlugKind slug;
    TAnalysis slugAnalysis(&slug);
    // A new slug analysis starts as a time-drawdown plot, so the mode must go off before the
    // description can name a method.
    slugAnalysis.SetTimeDrawdown(false);
    EXPECT_EQ(slugAnalysis.MethodDescription(),
              QStringLiteral("<FONT face=\"Tahoma\">Analysis is based on assumptions from "
                             "<B>Cooper-Bredehoeft-Papadopulos</B>.</FONT>"));
    // A null method is a valid state and gives a readable placeholder, not an empty name.
    slugAnalysis.SetMethod(nullptr);
    EXPECT_EQ(slugAnalysis.AnalysisMethodName(), QStringLiteral("unspecified"));
}

TEST_F(Texts, AxisCaptionsAndUnitTexts)
{
    // Minutes and feet differ from the metres expected on the drawdown axis, so a caption that
    // took its unit from the wrong setting would show up.
    test->SetUnit_T(units::min);
    test->SetUnit_LMap(units::ft);
    struct Case {
        int id;
        const char *caption, *unit, *left;
    };
    // Id 0 means no legacy method. The unit follows the plotted quantity: 652 divides time by a
    // squared distance, hence min/ft², while 653 plots a ratio of two times and has no unit.
    const Case cases[] = {
        {0, "Time", " [min]", ""},
        {650, "Time", " [min]", "Drawdown"},
        {651, "Distance", " [ft]", "Drawdown"},
        {652, "t/r²", " [min/ft²]", "Drawdown"},
        {653, "t/t'", "", "residual drawdown"},
    };
    for (const Case &c : cases) {
        analysis->SetLegayMethodID(c.id);
        EXPECT_EQ(analysis->DefaultTopAxisCaption(), QString::fromUtf8(c.caption)) << c.id;
        EXPECT_EQ(analysis->TopAxisUnitText(), QString::fromUtf8(c.unit)) << c.id;
        EXPECT_EQ(analysis->DefaultLeftAxisCaption(), QString::fromUtf8(c.left)) << c.id;
        EXPECT_EQ(analysis->AnalysisLineText(),
                  c.id ? QStringLiteral("Fitted straight line") : QStringLiteral("Type Curve"));
    }
    // Drawdown stays in metres although the map unit is feet; the two length units are separate
    // settings.
    EXPECT_EQ(analysis->LeftAxisUnitText(), QStringLiteral(" [m]"));
    analysis->SetDimless(true);
    EXPECT_EQ(analysis->LeftAxisUnitText(), QString());
    EXPECT_EQ(analysis->QAxisUnitText(), QStringLiteral(" [") + test->StrDischarge() + QStringLiteral("]"));
    Preferences().UnitLabels = false;
    // Dimensionless mode is switched off and id 652 chosen so that both axes would normally carry
    // a unit. The empty texts below can then come only from the UnitLabels preference.
    analysis->SetDimless(false);
    analysis->SetLegayMethodID(652);
    EXPECT_EQ(analysis->TopAxisUnitText(), QString());
    EXPECT_EQ(analysis->LeftAxisUnitText(), QString());
    EXPECT_EQ(analysis->QAxisUnitText(), QString());
    EXPECT_EQ(analysis->ChartXAxisName(), QStringLiteral("Time axis"));

    TSlugKind slug;
    TAnalysis slugAnalysis(&slug);
    EXPECT_EQ(slugAnalysis.DefaultLeftAxisCaption(), QStringLiteral("Change in water level")); // time-drawdown plot
    slugAnalysis.SetTimeDrawdown(false);
    slugAnalysis.SetMethod(SlugtestMethods->Items(1)); // Hvorslev
    EXPECT_EQ(slugAnalysis.DefaultLeftAxisCaption(), QStringLiteral("h/h0"));
}

TEST_F(Texts, CapabilityFlags)
{
    // One pumping well, infinite, fully penetrating: recovery applies.
    EXPECT_TRUE(analysis->CanRecovery());
    EXPECT_TRUE(analysis->HasTypecurves());
    EXPECT_TRUE(analysis->HasAssumptions());
    EXPECT_TRUE(analysis->HasDerivation());
    EXPECT_TRUE(analysis->HasDiagnosticGraph());
    EXPECT_TRUE(analysis->HasDataExclude());
    EXPECT_FALSE(analysis->HasFitLine());
    EXPECT_FALSE(analysis->HasDefaultTypecurves());
    // Recovery needs full penetration as well as a single pumping well. Each condition is broken
    // alone: penetration is restored below before the second well is added, so the second refusal
    // is due to the well count.
    analysis->MethAssumption()->SetWellPenetrating(wpPartial);
    EXPECT_FALSE(analysis->CanRecovery());
    analysis->MethAssumption()->SetWellPenetrating(wpFully);
    test->AddPumpwellOnly(well(1));
    EXPECT_FALSE(analysis->CanRecovery()); // two pumping wells

    useMethod(kHantush);
    EXPECT_TRUE(analysis->HasDefaultTypecurves());
    // The legacy id overrides the Hantush method still set above: a fitted line replaces the type
    // curves, and the derivation goes with them.
    analysis->SetLegayMethodID(650);
    EXPECT_TRUE(analysis->HasFitLine());
    EXPECT_FALSE(analysis->HasTypecurves());
    EXPECT_FALSE(analysis->HasDerivation());
    EXPECT_TRUE(analysis->HasDefaultLeftAxisCaption());
    // Without an active data list there are no readings to exclude.
    analysis->SetActiveList(nullptr);
    EXPECT_FALSE(analysis->HasDataExclude());

    TSlugKind slug;
    TAnalysis slugAnalysis(&slug);
    slugAnalysis.SetTimeDrawdown(false);
    slugAnalysis.SetMethod(SlugtestMethods->Items(2)); // Bouwer & Rice
    EXPECT_TRUE(slugAnalysis.HasFitLine());
    EXPECT_FALSE(slugAnalysis.HasDerivation());
    EXPECT_FALSE(slugAnalysis.HasDiagnosticGraph());
    EXPECT_FALSE(slugAnalysis.HasAssumptions());
    EXPECT_EQ(slugAnalysis.AnalysisLineText(), QStringLiteral("Fitted straight line"));
    // Bouwer & Rice is still the method, but time-drawdown mode outranks it and brings back the
    // derivation and the type curve text.
    slugAnalysis.SetTimeDrawdown(true);
    EXPECT_TRUE(slugAnalysis.HasDerivation());
    EXPECT_EQ(slugAnalysis.AnalysisLineText(), QStringLiteral("Type Curve"));
}

// The filled table: captions column by column, row labels, values, masks.
struct Filled {
    // Header holds two entries per column, caption then unit, and its first pair belongs to the
    // row labels. Value column c therefore has its caption at 2c + 2 and its unit at 2c + 3.
    TResultsTable table;
    TMtx values;
    double at(int r, int c) const { return values(r, c); }
};

TEST_F(Texts, TheisTableWithConductivityAverageAndDistance)
{
    test->SetThickness(10);
    // The first index of param picks the data list, the second the parameter: 0 is T and 1 is S.
    // The means are (1e-3 + 3e-3) / 2 = 2e-3 for T and (1e-4 + 3e-4) / 2 = 2e-4 for S; with a
    // thickness of 10, K is 1e-4 for OW1 and 2e-4 for the average.
    param(0, 0)->SetValue(1e-3);
    param(1, 0)->SetValue(3e-3);
    param(0, 1)->SetValue(1e-4);
    param(1, 1)->SetValue(3e-4);
    Filled f;
    ASSERT_TRUE(analysis->FillResultsTable(f.table, f.values));
    EXPECT_EQ(f.table.Header, QStringList({"Observation Well", "", "Transmissivity", "[m²/s]", "Hydraulic Conductivity",
                                           "[m/s]", "Storage coefficient", "", "Radial Distance to PW", "[m]"}));
    EXPECT_EQ(f.table.Data, QStringList({"OW1", "OW2", "Average"}));
    EXPECT_TRUE(f.table.LastColIsDistance);
    EXPECT_TRUE(f.table.LastRowIsAverage);
    EXPECT_TRUE(f.table.AutosizeColWidth);
    EXPECT_EQ(f.table.MethodDescription, QStringLiteral("Calculation using Theis"));
    ASSERT_EQ(f.values.Rows(), 3);
    ASSERT_EQ(f.values.Cols(), 4);
    EXPECT_DOUBLE_EQ(f.at(2, 0), 2e-3); // mean T
    EXPECT_DOUBLE_EQ(f.at(0, 1), 1e-4); // K = T / b
    EXPECT_DOUBLE_EQ(f.at(2, 1), 2e-4); // K of the mean T
    EXPECT_DOUBLE_EQ(f.at(2, 2), 2e-4); // mean S
    EXPECT_DOUBLE_EQ(f.at(0, 3), 100);  // distances
    EXPECT_DOUBLE_EQ(f.at(1, 3), 200);
    EXPECT_EQ(f.at(2, 3), 0); // the average row shows no distance
    EXPECT_EQ(f.table.DisplayMasks[2][1], param(1, 0)->DisplayMask());

    // Drawn, the table is as high as TResultsTable makes it.
    RecordingCanvas canvas;
    EXPECT_GT(analysis->DrawTable(canvas, 0, 0, 1800), 0);
    EXPECT_NE(canvas.findText(QStringLiteral("Average")), nullptr);

    // K = T / b cannot be formed without a thickness, so its column disappears instead of showing
    // NaN. The same table and matrix are passed again, which also checks that a refill replaces
    // the old contents.
    test->SetThickness(NAN);
    ASSERT_TRUE(analysis->FillResultsTable(f.table, f.values));
    EXPECT_FALSE(f.table.Header.contains(QStringLiteral("Hydraulic Conductivity")));
    EXPECT_EQ(f.values.Cols(), 3);
}

TEST_F(Texts, HiddenStorativityOfThePumpingWell)
{
    // This becomes the third data list, so its results are in row 2, after OW1 and OW2.
    analysis->AddData(test->WaterlevelList->Items(0)); // the pumping well's own readings
    Preferences().HideStorativity = true;
    Preferences().AnalysisPWDist = false;
    for (int method : {kTheis, kPapadopulos}) {
        useMethod(method);
        Filled f;
        ASSERT_TRUE(analysis->FillResultsTable(f.table, f.values));
        ASSERT_EQ(f.table.Data.at(2), QStringLiteral("PW"));
        // The preference blanks the pumping well's storativity with NaN under Theis but not under
        // Papadopulos; observation wells keep theirs in both cases.
        EXPECT_EQ(std::isnan(f.at(2, 1)), method == kTheis) << method;
        EXPECT_FALSE(std::isnan(f.at(0, 1)));
        // The marker is -1, distinct from the 0 that the average row holds in its distance column.
        EXPECT_EQ(f.at(2, f.values.Cols() - 1), -1); // no distance to itself
    }
    Preferences().AnalysisPWDist = true;
    Filled f;
    ASSERT_TRUE(analysis->FillResultsTable(f.table, f.values));
    EXPECT_DOUBLE_EQ(f.at(2, f.values.Cols() - 1), 0.1); // its radius
}

TEST_F(Texts, SkinAndLeakageColumns)
{
    useMethod(kPapadopulos);
    analysis->SetPapaShowInReport(true);
    analysis->SetPapaCalculate(pcCalcSkin);
    analysis->SetPapaCDA(100);
    param(0, 1)->SetValue(1e-3);
    // CD = rc² / (2 rw² SD) = 0.0025 / (2 * 0.01 * 1e-3) = 125
    EXPECT_DOUBLE_EQ(analysis->GetPapaCD(), 125);
    // Sigma is ln(CD / CD(A)) / 2 and GetAgarwalCD goes the other way, so equal values of 125 give
    // a skin of 0 and a skin of 0 gives back 125.
    EXPECT_NEAR(analysis->GetAgarwalSigma(125), 0, 1e-15);
    EXPECT_DOUBLE_EQ(analysis->GetAgarwalCD(0), 125);
    Filled f;
    ASSERT_TRUE(analysis->FillResultsTable(f.table, f.values));
    EXPECT_EQ(f.table.Header.mid(6, 4), QStringList({"Skin factor", "", "CD(A)", ""}));
    // With CD 125 and CD(A) 100 the skin is ln(1.25) / 2, about 0.112. Header entries 6 to 9
    // describe value columns 2 and 3.
    EXPECT_NEAR(f.at(1, 2), std::log(125.0 / 100) / 2, 1e-15);
    EXPECT_DOUBLE_EQ(f.at(1, 3), 100);
    // Showing the values in the report is still switched on; the calculation mode alone removes
    // the skin columns.
    analysis->SetPapaCalculate(pcWellboreOnly);
    ASSERT_TRUE(analysis->FillResultsTable(f.table, f.values));
    EXPECT_FALSE(f.table.Header.contains(QStringLiteral("Skin factor")));

    useMethod(kHantush);
    test->SetUnit_T(units::min);
    param(0, 0)->SetValue(1e-3);
    param(0, 4)->SetValue(1e4); // minutes
    ASSERT_TRUE(analysis->FillResultsTable(f.table, f.values));
    // Turns the caption's place in Header into a value column. A missing caption gives -1 / 2 - 1
    // = -1, which the assertion below catches before the index is used.
    const int leakage = static_cast<int>(f.table.Header.indexOf(QStringLiteral("Leakage factor"))) / 2 - 1;
    ASSERT_GE(leakage, 0);
    EXPECT_EQ(f.table.Header.at(2 * leakage + 3), QStringLiteral("[m]"));
    // The factor is the square root of T times the resistance, which must first go from minutes to
    // seconds: sqrt(1e-3 * 6e5) = sqrt(600), about 24.5 m.
    EXPECT_NEAR(f.at(0, leakage), std::sqrt(1e-3 * 1e4 * 60), 1e-9);
}

TEST_F(Texts, DistanceDrawdownTableHasOneRow)
{
    analysis->SetLegayMethodID(651);
    test->SetUnit_T(units::min);
    // Parameter 2 holds the point of time for this method; the count is checked before it is
    // accessed.
    ASSERT_GE(analysis->Items(0)->MethodParams()->Count(), 3);
    param(0, 2)->SetValue(12.5);
    Filled f;
    ASSERT_TRUE(analysis->FillResultsTable(f.table, f.values));
    // A distance-drawdown analysis evaluates all wells at one time, so the row is labelled with
    // that time in the test's unit, and there is neither a well caption nor a distance column.
    EXPECT_EQ(f.table.Data, QStringList({"Point of time [min]: 12.5"}));
    EXPECT_EQ(f.table.Header.mid(0, 2), QStringList({"", ""}));
    EXPECT_EQ(f.values.Rows(), 1);
    EXPECT_FALSE(f.table.LastColIsDistance);
    EXPECT_TRUE(f.table.DisplayMasks.empty());
    EXPECT_EQ(f.table.MethodDescription, QStringLiteral("Calculation using COOPER & JACOB"));
    analysis->SetLegayMethodID(653);
    ASSERT_TRUE(analysis->FillResultsTable(f.table, f.values));
    EXPECT_EQ(f.table.MethodDescription, QStringLiteral("Calculation using THEIS & JACOB"));
}

TEST_F(Texts, NoDataListNoTableButACommentBlock)
{
    // Shares the fixture's test but has no data lists of its own.
    TAnalysis empty(test.get());
    RecordingCanvas canvas;
    EXPECT_EQ(empty.DrawTable(canvas, 0, 0, 1800), 0);
    EXPECT_EQ(empty.DrawComment(canvas, 0, 0, 1800), 40);
    empty.SetComment(QStringLiteral("Two lines\nof comment"));
    canvas.clear();
    // The block's height is a fixed 40 plus one text height per comment line, here two.
    EXPECT_EQ(empty.DrawComment(canvas, 100, 50, 1800), 40 + 2 * canvas.textHeight(QStringLiteral("Xy")));
    ASSERT_NE(canvas.findText(QStringLiteral("Two lines")), nullptr);
    EXPECT_EQ(canvas.findText(QStringLiteral("Two lines"))->points.at(0), QPoint(70, 120));
}

TEST(HighKTexts, ConductivityOfAButlerAnalysisInTextAndTable)
{
    test::RegisterAnalysisStreamClasses();
    RegisterSlugtestClasses();
    TObjectList wells;
    auto *well = new TWell;
    well->SetName(QStringLiteral("B1"));
    well->SetCasingRadius(0.05);
    well->SetScreenRadius(0.1);
    well->SetScreenLength(0.2); // L = 2 rw: F = ln(1 + sqrt 2)
    wells.Add(well);
    TSlugtest st;
    st.SetWellList(&wells);
    st.SetWellType(well, wtPumpwell);
    st.SetUnit_Tra(units::m2_s);
    // The thickness does not enter the expected K below, which uses the screen length instead.
    st.SetThickness(5);
    // The test never adds an analysis; the slug test already holds one by now.
    TAnalysis *a = st.AnalysisList()->Items(0);
    a->SetTimeDrawdown(false);
    a->ChangeMethod(SlugtestMethods->Items(3));
    ASSERT_EQ(a->Count(), 1);
    a->MethAssumption()->SetAquiferType(atConfined);
    TObjectListOf<TMethodParam> &params = *a->Items(0)->MethodParams();
    params[0]->SetValue(2);   // tD/t
    params[1]->SetValue(0.5); // CD
    // K = rc² * (tD/t) * F / (2 * L * CD) = 0.0025 * 2 * 0.8814 / 0.2, about 0.022 m/s.
    const double K = 0.05 * 0.05 * 2 * std::log(1 + std::sqrt(2.0)) / (2 * 0.2 * 0.5);
    EXPECT_NEAR(a->GetHighKValue(), K, 1e-15);
    EXPECT_EQ(a->GetHighK(), QStringLiteral("K [m/s] = ") + FormatFloat(QStringLiteral("0.00E-0"), K));

    Filled f;
    ASSERT_TRUE(a->FillResultsTable(f.table, f.values));
    // K is value column 1 here, and its unit comes without the brackets used in the pumping test
    // table.
    EXPECT_EQ(f.table.Header.mid(4, 2), QStringList({"Hydraulic Conductivity", "m/s"}));
    EXPECT_NEAR(f.at(0, 1), K, 1e-15);
    EXPECT_FALSE(f.table.LastColIsDistance); // a slug test has no distance column

    // With no test behind the analysis there is no well geometry to use: the value is NaN and the
    // text empty.
    TAnalysis theis(nullptr);
    EXPECT_TRUE(std::isnan(theis.GetHighKValue()));
    EXPECT_EQ(theis.GetHighK(), QString());
}

} // namespace
} // namespace brv
