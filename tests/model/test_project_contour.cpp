// The project's contour map: a fitted Theis well's contours against the
// analytic radius, the guards for grids and maps that cannot be contoured,
// the grid export that never writes a stale grid, and the contour
// selection that the "Contour lines" dialog edits.
#include "model/project.h"

#include "model/map_dialogs.h"
#include "model/analysis.h"
#include "model/analysis_datalist.h"
#include "model/datalist.h"
#include "model/pumptest.h"
#include "model/slugtest.h"
#include "model/well.h"
#include "platform/brivanto_error.h"
#include "platform/parallel.h"
#include "solutions/method_catalogues.h"

#include "project_samples.h"
#include "support/recording_canvas.h"
#include "support/scripted_ui_service.h"

#include <boost/math/special_functions/expint.hpp>

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace brv {
namespace {

constexpr double kT = 2e-3; // m2/s
constexpr double kS = 3e-4;
constexpr double kQ = 0.01; // m3/s
constexpr double kTime = 3600;

double theis(double r)
{
    return kQ / (4 * std::numbers::pi * kT) * boost::math::expint(1, r * r * kS / (4 * kT * kTime));
}

/// The radius at which the Theis drawdown equals s0 (bisection: s falls with r).
double theisRadius(double s0)
{
    double lo = 1e-3, hi = 1e4;
    for (int i = 0; i < 200; ++i) {
        const double mid = std::sqrt(lo * hi);
        (theis(mid) > s0 ? lo : hi) = mid;
    }
    return std::sqrt(lo * hi);
}

/// A project whose pumping well at (500, 500) m pumps 10 l/s, evaluated with
/// the Theis parameters at an observation well; a 200 m x 200 m map around
/// the well at 1:1000 with a 101 x 101 grid, contour lines on.
class ProjectContour : public test::ProjectTest {
public: // the cases' lambdas spoil the fixture's project through its members
    void SetUp() override
    {
        ProjectTest::SetUp();
        build();
    }
    void build()
    {
        p = std::make_unique<TProject>();
        pt = p->ActivePT();
        pt->SetUnit_T(units::s);
        pt->SetUnit_L(units::m);
        pt->SetUnit_LMap(units::m);
        pt->SetUnit_Dis(units::m3_s);
        pt->SetUnit_Tra(units::m2_s);
        TWell *pump = p->Wells->Items(0);
        pump->SetX(500);
        pump->SetY(500);
        pump->SetScreenRadius(0.1);
        pt->DischargeList->Items(0)->SetConstant(true);
        pt->DischargeList->Items(0)->SetConstantRate(kQ);
        TWell *obs = p->CreateWell();
        obs->SetX(530);
        obs->SetY(540);
        TTimeWaterlevel *wl = pt->AddObsWell(obs);
        wl->SetStaticWaterlevel(0);
        for (double t : {60.0, 600.0, 3600.0})
            wl->AddDatapoint(t, -theis(50) * t / 3600);
        wl->RefreshMTX(pt->GlobalCorrections.get(), pt->DischargeList.get(), false);
        analysis = pt->AnalysisList()->Items(0);
        analysis->AddData(wl);
        AL = analysis->Items(analysis->IndexOfDatalist(wl));
        (*AL->MethodParams())[0]->SetValue(kT);
        (*AL->MethodParams())[1]->SetValue(kS);
        p->SetContourPumptest(pt);
        p->SetContourAnalysis(analysis);
        p->SetContourAnalysisDatalist(AL);
        p->SetContourTime(kTime);
        p->SetMapXOrigin(400);
        p->SetMapYOrigin(400);
        p->SetMapWidth(2000);
        p->SetMapHeight(2000);
        p->SetMapScale(1000);
        cm().X.Size(101);
        cm().Y.Size(101);
        cm().ShowContours = true;
    }

    TCmColorShadedContourMap &cm() { return *p->ContourMap(); }

    std::unique_ptr<TProject> p;
    TPumptest *pt = nullptr;
    TAnalysis *analysis = nullptr;
    TAnalysisDatalist *AL = nullptr;
};

TEST_F(ProjectContour, TheisContoursLieAtTheAnalyticRadius)
{
    p->PrepareContourMap();
    ASSERT_EQ(cm().Data.Rows(), 101);
    ASSERT_EQ(cm().Z.Length(), 10);
    EXPECT_DOUBLE_EQ(cm().X[100], 2000); // map units
    EXPECT_NEAR(cm().Data(50, 50), theis(0.1), 1e-9 * theis(0.1));
    // Eight levels between the radii 95 m and 8 m.
    cm().ZAutoMin = cm().ZAutoMax = cm().ZAutoDist = false;
    cm().ZMin = theis(95);
    cm().ZDist = (theis(8) - theis(95)) / 7;
    cm().ZMax = theis(8) + cm().ZDist / 100;
    p->PrepareContourMap();
    ASSERT_EQ(cm().Z.Length(), 8);
    const double h = 2; // grid step, m
    int checkedLevels = 0;
    for (const auto &line : cm().TheLines) {
        const double r0 = theisRadius(line->ZLevel);
        ASSERT_FALSE(line->P.empty());
        // Linear interpolation between nodes h apart misplaces a contour of a
        // field with curvature s'' and slope s' by up to h^2 |s''| / (8 |s'|);
        // for a well the ratio is about 1 / r. Twice that bound, plus the
        // cells' centre points.
        const double tol = h * h / r0 + 1e-9;
        for (const TContourPoint &q : line->P) {
            const double r = std::hypot(q.X / 10 - 100, q.Y / 10 - 100); // map units of 0.1 m
            EXPECT_NEAR(r, r0, tol) << "level " << line->ZLevel;
        }
        if (r0 < 90) { // wholly on the map: one closed ring
            EXPECT_EQ(line->P.front(), line->P.back());
        }
        ++checkedLevels;
    }
    EXPECT_EQ(checkedLevels, 8);
    // Lines take the map's settings and labels show the test's length unit.
    EXPECT_EQ(cm().TheLines[3]->Color, cm().LineColor);
    EXPECT_EQ(cm().TheLines[3]->LabelDistance, 500);
    pt->SetUnit_L(units::cm);
    p->PrepareContourMap();
    EXPECT_DOUBLE_EQ(cm().TheLines[3]->LabelFactor, 100);
}

/// Everything a preparation computes, bit for bit: grid, levels, every
/// line's level and points, the cell colours.
std::vector<QByteArray> preparedBits(const TCmColorShadedContourMap &m)
{
    const auto bits = [](const void *p, std::size_t n) {
        return QByteArray(static_cast<const char *>(p), qsizetype(n));
    };
    std::vector<QByteArray> out;
    out.push_back(bits(m.Data.data(), sizeof(double) * std::size_t(m.Data.Length())));
    out.push_back(bits(m.Z.data(), sizeof(double) * std::size_t(m.Z.Length())));
    for (const auto &line : m.TheLines) {
        out.push_back(bits(&line->ZLevel, sizeof line->ZLevel) +
                      bits(line->P.data(), sizeof(TContourPoint) * line->P.size()));
        out.push_back(bits(line->PtArray.constData(), sizeof(QPoint) * std::size_t(line->PtArray.size())));
    }
    for (const auto &row : m.Colors)
        out.push_back(bits(row.data(), sizeof(TColor) * row.size()));
    return out;
}

TEST_F(ProjectContour, SameMapOnOneThreadAsOnSeveral)
{
    // A second well near the map's edge: some of its rings are cut into
    // several lines of one level.
    TWell *second = p->CreateWell();
    second->SetX(590);
    second->SetY(420);
    second->SetScreenRadius(0.1);
    pt->AddPumpwell(second);
    pt->DischargeList->Items(1)->SetConstant(true);
    pt->DischargeList->Items(1)->SetConstantRate(kQ / 2);
    cm().ShowColors = true;
    // Large enough for the grid, the bands of rows and the levels to be
    // split over threads.
    cm().X.Size(241);
    cm().Y.Size(231);
    const auto prepared = [&](int threads) {
        ScopedWorkerThreads fixed(threads);
        p->PrepareContourMap();
        return preparedBits(cm());
    };
    const std::vector<QByteArray> one = prepared(1);
    ASSERT_GT(cm().TheLines.size(), std::size_t(cm().Z.Length()));
    ASSERT_EQ(cm().Colors.size(), 230u);
    for (int threads : {2, 7}) {
        const std::vector<QByteArray> several = prepared(threads);
        ASSERT_EQ(several.size(), one.size()) << threads;
        for (std::size_t i = 0; i < one.size(); ++i)
            ASSERT_EQ(several[i], one[i]) << "part " << i << " on " << threads << " threads";
    }
}

TEST_F(ProjectContour, NoDataListGivesAZeroGridAndNoLines)
{
    p->SetContourAnalysisDatalist(nullptr);
    p->PrepareContourMap();
    ASSERT_EQ(cm().Data.Rows(), 101);
    EXPECT_EQ(cm().Data.data()[1234], 0);
    for (const auto &line : cm().TheLines) {
        EXPECT_TRUE(line->PtArray.isEmpty());
        EXPECT_EQ(line->ZLevel, 0);
    }
}

TEST_F(ProjectContour, LinesAndColoursOffComputeNothing)
{
    p->PrepareContourMap();
    ASSERT_FALSE(cm().TheLines.empty());
    cm().ShowContours = false;
    p->PrepareContourMap();
    EXPECT_TRUE(cm().TheLines.empty());
    EXPECT_EQ(cm().Data.Rows(), 101); // the size stays, the values are 0
    EXPECT_EQ(cm().Data(50, 50), 0);
}

TEST_F(ProjectContour, GridsAndMapsThatCannotBeContouredGiveNothing)
{
    p->PrepareContourMap();
    ASSERT_FALSE(cm().TheLines.empty());
    const struct {
        int nX, nY, width, scale;
    } cases[] = {
        {1, 101, 2000, 1000}, {101, 1, 2000, 1000}, {0, 0, 2000, 1000}, {101, 101, 0, 1000}, {101, 101, 2000, 0}};
    for (const auto &c : cases) {
        cm().X.Size(c.nX);
        cm().Y.Size(c.nY);
        p->SetMapWidth(c.width);
        p->SetMapScale(c.scale);
        cm().ShowColors = true;
        p->PrepareContourMap();
        EXPECT_TRUE(cm().TheLines.empty()) << c.nX << " " << c.width << " " << c.scale;
        EXPECT_TRUE(cm().Colors.empty());
        for (int i = 0; i < cm().X.Length(); ++i)
            EXPECT_TRUE(std::isfinite(cm().X[i]));
    }
}

TEST_F(ProjectContour, CancelledPreparationShowsNothing)
{
    p->PrepareContourMap();
    ASSERT_FALSE(cm().TheLines.empty());
    const std::atomic<bool> cancel{true};
    p->PrepareContourMap(&cancel);
    EXPECT_TRUE(cm().TheLines.empty());
    EXPECT_TRUE(cm().Data.IsEmpty());
}

TEST_F(ProjectContour, GridExportComputesTheGridForTheCurrentSelection)
{
    // Contours off: the grid was never computed, yet the export writes the
    // model's drawdowns, one line per node.
    cm().ShowContours = false;
    cm().X.Size(11);
    cm().Y.Size(6);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("grid.txt"));
    p->SaveContourGrid(name);
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    ASSERT_EQ(lines.size(), 11 * 6 + 1);
    // Node (5, 0): x 500 m, y 400 m, 100 m from the well.
    const QList<QByteArray> fields = lines[5].trimmed().split('\t');
    ASSERT_EQ(fields.size(), 3);
    EXPECT_DOUBLE_EQ(fields[0].toDouble(), 500);
    EXPECT_DOUBLE_EQ(fields[1].toDouble(), 400);
    EXPECT_NEAR(fields[2].toDouble(), theis(100), 1e-6);
    // Nothing to export: a message, and no file.
    cm().X.Size(1);
    EXPECT_THROW(p->SaveContourGrid(dir.filePath(QStringLiteral("none.txt"))), EBrivantoError);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.txt"))));
}

TEST_F(ProjectContour, MapsWithoutDrawdownsSayWhyAndExportNothing)
{
    // Inputs the model cannot compute a grid from: the map, its bitmap and
    // print say why in place of contours and a legend of zeros, and the
    // grid export writes nothing and says the same.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char *what;
        std::function<void(ProjectContour &)> spoil;
        const char *says;
    } cases[] = {
        {"pumping well without x", [=](ProjectContour &f) { f.p->Wells->Items(0)->SetX(nan); },
         "Enter the x coordinate of the pumping well Pumpe A in the wells table."},
        {"pumping well without y", [=](ProjectContour &f) { f.p->Wells->Items(0)->SetY(nan); },
         "Enter the y coordinate of the pumping well Pumpe A in the wells table."},
        {"unconfined aquifer without thickness",
         [=](ProjectContour &f) {
             f.analysis->MethAssumption()->SetAquiferType(atUnconfined);
             f.pt->SetThickness(nan);
         },
         "Missing Parameter: Aquifer Thickness."},
        {"Moench without the pumping well's radius",
         [=](ProjectContour &f) {
             f.analysis->ChangeMethod(PumptestMethods->Items(7));
             f.pt->SetThickness(10);
             f.p->Wells->Items(0)->SetScreenRadius(nan);
         },
         "Enter a screen radius in the wells table for Pumpe A."},
        {"Clonts & Ramey", [](ProjectContour &f) { f.analysis->ChangeMethod(PumptestMethods->Items(10)); },
         "Clonts & Ramey method cannot be computed over the map."},
        {"no data series", [](ProjectContour &f) { f.p->SetContourAnalysisDatalist(nullptr); },
         "No data series is chosen for the contour map"},
        {"a well that pumps nothing", [](ProjectContour &f) { f.pt->DischargeList->Items(0)->SetConstantRate(0); },
         "gives no drawdown on the map at 3600 s"},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        build();
        p->Wells->Items(0)->SetName(QStringLiteral("Pumpe A"));
        cm().ShowColors = true;
        cm().LegendPos = lpBottom;
        c.spoil(*this);
        p->PrepareContourMap();
        EXPECT_TRUE(p->ContourProblem().contains(QLatin1String(c.says)))
            << c.what << ": " << p->ContourProblem().toStdString();
        EXPECT_FALSE(p->ContourProblem().startsWith(QLatin1Char('['))) << c.what;
        EXPECT_TRUE(cm().TheLines.empty()) << c.what;
        EXPECT_TRUE(cm().Colors.empty()) << c.what;
        RecordingCanvas canvas;
        p->DrawMap(canvas);
        const QString drawn = canvas.texts().join(QLatin1Char(' '));
        EXPECT_TRUE(drawn.contains(QLatin1String(c.says))) << c.what << ": " << drawn.toStdString();
        EXPECT_FALSE(drawn.contains(QLatin1String("Drawdown ["))) << c.what;
        const QString name = dir.filePath(QStringLiteral("grid.txt"));
        try {
            p->SaveContourGrid(name);
            ADD_FAILURE() << c.what << ": a grid was written";
        } catch (const EBrivantoError &e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(c.says))) << c.what << ": " << e.message().toStdString();
        }
        EXPECT_FALSE(QFile::exists(name)) << c.what;
        // With lines and colours off nothing is said.
        cm().ShowContours = cm().ShowColors = false;
        p->PrepareContourMap();
        EXPECT_TRUE(p->ContourProblem().isEmpty()) << c.what;
    }
    // A map with drawdowns says nothing and has its legend.
    build();
    cm().ShowColors = true;
    cm().LegendPos = lpBottom;
    p->PrepareContourMap();
    EXPECT_TRUE(p->ContourProblem().isEmpty()) << p->ContourProblem().toStdString();
    RecordingCanvas canvas;
    p->DrawMap(canvas);
    EXPECT_NE(canvas.findText(QStringLiteral("Drawdown [m]")), nullptr);
}

TEST_F(ProjectContour, MoenchIsContouredWithThePumpingWellsRadius)
{
    analysis->ChangeMethod(PumptestMethods->Items(7));
    pt->SetThickness(10);
    ASSERT_TRUE(pt->DrawdownGridProblems(analysis, AL).isEmpty());
    p->PrepareContourMap();
    EXPECT_TRUE(p->ContourProblem().isEmpty()) << p->ContourProblem().toStdString();
    EXPECT_GT(cm().Data(50, 60), cm().Data(50, 90)); // falls away from the well
    EXPECT_GT(cm().Data(50, 90), 0);
    EXPECT_FALSE(cm().TheLines.empty());
}

TEST_F(ProjectContour, ATimeThatIsNoPositiveNumberInAFileTakesTheDefault)
{
    for (double t : {0.0, -60.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        p->SetContourTime(t);
        auto back = test::ReadProject(test::ProjectBytes(*p));
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->ContourTime(), DefaultContourTime) << t;
    }
    p->SetContourTime(1234.5);
    EXPECT_EQ(test::ReadProject(test::ProjectBytes(*p))->ContourTime(), 1234.5);
}

TEST_F(ProjectContour, SelectionIsClearedWhenWhatItPointsToGoes)
{
    // The contour data list belongs to the observation well's list in the
    // analysis; every way of removing it (or what holds it) leaves no
    // pointer to a freed object behind, also for code that reaches the
    // selection before the map is prepared again.
    const struct {
        const char *what;
        std::function<void(ProjectContour &)> remove;
        bool analysisStays, testStays;
    } cases[] = {
        {"well deleted", [](ProjectContour &f) { f.p->DeleteWell(f.p->Wells->Items(1)); }, true, true},
        {"well not used", [](ProjectContour &f) { f.pt->SetWellType(f.p->Wells->Items(1), wtNotUsed); }, true, true},
        {"list removed from the analysis", [](ProjectContour &f) { f.analysis->RemoveData(f.AL->Datalist()); }, true,
         true},
        {"analysis freed", [](ProjectContour &f) { f.pt->AnalysisList()->FreeObject(f.analysis); }, false, true},
        {"test freed", [](ProjectContour &f) { f.p->FreeObject(f.pt); }, false, false},
    };
    for (const auto &c : cases) {
        build();
        p->PrepareContourMap();
        ASSERT_FALSE(cm().TheLines.empty());
        c.remove(*this);
        p->CheckContourSelection();
        EXPECT_EQ(p->ContourAnalysisDatalist(), nullptr) << c.what;
        // Nor are the drawdowns of the list that has gone shown or printed.
        EXPECT_TRUE(cm().TheLines.empty()) << c.what;
        EXPECT_FALSE(cm().GridMatchesNodes()) << c.what;
        EXPECT_EQ(p->ContourAnalysis() != nullptr, c.analysisStays) << c.what;
        EXPECT_EQ(p->ContourPumptest() != nullptr, c.testStays) << c.what;
        // What uses the selection checks it first.
        build();
        c.remove(*this);
        p->PrepareContourMap();
        EXPECT_EQ(p->ContourAnalysisDatalist(), nullptr) << c.what;
        EXPECT_TRUE(p->ContourProblem().contains(QLatin1String("No data series"))) << c.what;
        build();
        c.remove(*this);
        const TContourLinesDialogState s = p->ContourLinesDialogState();
        EXPECT_EQ(s.Datalist, nullptr) << c.what;
        EXPECT_EQ(p->ContourAnalysisDatalist(), nullptr) << c.what;
        build();
        c.remove(*this);
        QTemporaryDir dir;
        EXPECT_THROW(p->SaveContourGrid(dir.filePath(QStringLiteral("grid.txt"))), EBrivantoError) << c.what;
        auto back = test::ReadProject(test::ProjectBytes(*p));
        ASSERT_NE(back, nullptr) << c.what;
        EXPECT_EQ(back->ContourAnalysisDatalist(), nullptr) << c.what;
    }
}

TEST_F(ProjectContour, SelectionDialogOpensWithTheProjectAndTakesItsChoiceOver)
{
    pt->SetUnit_T(units::min);
    cm().X.Size(150);
    cm().Y.Size(100);
    ScriptedUiService script;
    ScopedUiService uiGuard(script);
    ScopedMapDialogs dialogs;
    TContourLinesDialogState seen;
    dialogs->contourLinesDialog = [&](TContourLinesDialogState &s) {
        seen = s;
        s.Rows = 49;
        s.Cols = 79;
        s.TimeText = QStringLiteral("30");
        return true;
    };
    TContourLinesDialogState state;
    ASSERT_TRUE(p->ExecContourLineDlg(&state));
    EXPECT_EQ(seen.TimeText, QStringLiteral("60"));
    EXPECT_EQ(seen.TimeCaption, QStringLiteral("Time Duration [min]"));
    EXPECT_EQ(seen.Rows, 99);
    EXPECT_EQ(seen.Cols, 149);
    ASSERT_EQ(seen.Tests.size(), 1u);
    EXPECT_EQ(seen.Analysis, analysis);
    EXPECT_EQ(seen.Datalist, AL);
    EXPECT_EQ(p->ContourTime(), kTime); // the dialog stores nothing itself
    p->GetContourSettings(state);
    EXPECT_DOUBLE_EQ(p->ContourTime(), 1800);
    EXPECT_EQ(cm().Y.Length(), 50);
    EXPECT_EQ(cm().X.Length(), 80);

    p->SetContourTime(10000);
    EXPECT_EQ(p->ContourLinesDialogState().TimeText, QStringLiteral("166.666666666667"));
    EXPECT_EQ(ContourAnalysisNames(pt), QStringList{analysis->Name()});
    EXPECT_EQ(ContourDatalistNames(analysis), QStringList{p->Wells->Items(1)->Name()});
    EXPECT_TRUE(ContourMethodText(analysis).startsWith(QStringLiteral("Method: ")));
    EXPECT_TRUE(ContourParameterText(AL).startsWith(QStringLiteral("Aquifer Parameter: ")));

    // Apply redraws the map.
    int drawn = 0;
    p->SetDoDrawMap([&] { ++drawn; });
    state.Apply = p->ContourLinesDialogState().Apply;
    state.Apply(state);
    EXPECT_EQ(drawn, 1);
}

TEST_F(ProjectContour, BadTimeKeepsTimeAndDensityButTakesTheSelection)
{
    TContourLinesDialogState s = p->ContourLinesDialogState();
    s.Datalist = nullptr;
    s.Rows = 20;
    for (const char *bad : {"abc", "0", "-5", "nan", "inf"}) {
        s.TimeText = QString::fromLatin1(bad);
        EXPECT_THROW(p->GetContourSettings(s), EBrivantoError) << bad;
        EXPECT_EQ(p->ContourTime(), kTime);
        EXPECT_EQ(p->ContourAnalysisDatalist(), nullptr);
        EXPECT_EQ(cm().Y.Length(), 101);
    }
}

TEST_F(ProjectContour, EveryDensityTheDialogAllowsReopens)
{
    TContourLinesDialogState s = p->ContourLinesDialogState();
    s.Rows = MaxContourGridCells + 500; // beyond the dialog's limit: held to it
    s.Cols = MaxContourGridCells;
    p->GetContourSettings(s);
    EXPECT_EQ(cm().Y.Length(), MaxContourGridNodes);
    EXPECT_EQ(cm().X.Length(), MaxContourGridNodes);
    auto back = test::ReadProject(test::ProjectBytes(*p));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->ContourMap()->X.Length(), MaxContourGridNodes);
    s.Rows = 1;
    p->GetContourSettings(s);
    EXPECT_EQ(cm().Y.Length(), MinContourGridCells + 1);
}

TEST_F(ProjectContour, WithoutPumpingTestsTheDialogOnlySaysSo)
{
    p->CreateSlugtest();
    p->FreeObject(pt);
    ScriptedUiService script;
    ScopedUiService uiGuard(script);
    ScopedMapDialogs dialogs;
    bool opened = false;
    dialogs->contourLinesDialog = [&](TContourLinesDialogState &) { return opened = true; };
    EXPECT_FALSE(p->ExecContourLineDlg());
    EXPECT_FALSE(opened);
    ASSERT_EQ(script.requests().size(), 1u);
    EXPECT_EQ(script.requests()[0].text,
              QStringLiteral("There are no pumping tests in the project to display as contour map."));
}

} // namespace
} // namespace brv
