// Writes the example projects that ship with the program from the public
// data sets, through the program's own project file writer:
//
//     make_examples <data folder> <output folder>
//
// with the data folder holding fetter-theis/drawdown.txt and
// lincoln-county-slug/head.txt (tests/data/field in the repository). The
// files are the same on every run: dates are fixed and the fits start from
// the methods' defaults.
#include "model/analysis.h"
#include "model/analysis_datalist.h"
#include "model/datalist.h"
#include "model/lugeon_test.h"
#include "model/project.h"
#include "model/pumptest.h"
#include "foundation/settings/settings.h"
#include "model/slugtest.h"
#include "model/well.h"
#include "platform/dates.h"
#include "platform/settings_store.h"
#include "solutions/fit/opt_control.h"
#include "solutions/method_catalogues.h"
#include "views/reports/report_view.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

using namespace brv;

namespace {

using Rows = std::vector<std::pair<double, double>>;

// Two numbers per line; lines starting with '#' are comments.
Rows readColumns(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " + fileName.toStdString());
    Rows rows;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QStringList parts = line.split(' ', Qt::SkipEmptyParts);
        bool okT = false, okV = false;
        const double t = parts.value(0).toDouble(&okT), v = parts.value(1).toDouble(&okV);
        if (!okT || !okV)
            throw std::runtime_error("not two numbers: " + line.toStdString());
        rows.emplace_back(t, v);
    }
    return rows;
}

// A project without its default pumping test and well.
std::unique_ptr<TProject> emptyProject()
{
    auto p = std::make_unique<TProject>();
    p->SetActiveTest(nullptr);
    p->SetContourPumptest(nullptr);
    p->SetContourAnalysis(nullptr);
    p->FreeAll();
    p->Wells->FreeAll();
    return p;
}

const TDateTime ExampleDate = EncodeDate(2026, 1, 5);

void setUnits(TTest &t)
{
    t.SetUnit_L(units::m);
    t.SetUnit_LMap(units::m);
    t.SetUnit_T(units::s);
    t.SetUnit_Dis(units::m3_s);
    t.SetUnit_Tra(units::m2_s);
    t.SetDate(ExampleDate);
}

void setParam(TAnalysisDatalist *AL, int index, double valueSI, TConvType unitSI)
{
    TMethodParam *p = AL->MethodParams()->Items(index);
    p->SetValue(unitSI ? Convert(valueSI, unitSI, p->ValueUnit()) : valueSI);
}

// The plan as "Re-scale" leaves it on the site-map page: the size the
// printed site-plan page gives the map (built-in paper, margins and header),
// with the scale and origin that fit every well on it. A new project's plan
// (1:1000 from the world origin) would leave wells out of view.
void fitPlanToWells(TProject &p)
{
    const TReportView page;
    const QSize size = page.AutoMapSize();
    p.SetMapWidth(size.width());
    p.SetMapHeight(size.height());
    p.AutoscaleMap();
}

// Fits the list from the method's start values; false when the fit did not
// converge (the start values then stay).
bool fit(TTest &t, TAnalysis *A, TAnalysisDatalist *AL)
{
    TOptControl control;
    const bool ok = t.FitData(A, AL, &control) && control.StopReason() == OptResConverged;
    for (const QString &m : control.StatusMessages())
        std::fprintf(stderr, "  %s\n", qPrintable(m));
    return ok;
}

std::unique_ptr<TProject> fetterTheis(const QString &data)
{
    const Rows rows = readColumns(data + "/fetter-theis/drawdown.txt");
    auto p = emptyProject();
    p->SetName("Gridley, Illinois");
    p->SetLocation("Gridley, Illinois (Walton 1962; Fetter 2001, Table 5.1)");
    TPumptest *pt = p->CreatePumptest();
    setUnits(*pt);
    pt->SetThickness(5.4864);
    pt->SetAquiferType(atConfined);
    TWell *pumpwell = p->CreateWell();
    pumpwell->SetName("Pumping well");
    pumpwell->SetX(0);
    pumpwell->SetY(0);
    TWell *obs = p->CreateWell();
    obs->SetName("Observation well 1");
    obs->SetX(250);
    obs->SetY(0);
    // The observation well's list first: the water-level page opens on the
    // first list, and the pumping well has no water levels here.
    TTimeWaterlevel *wl = pt->AddObsWell(obs);
    TTimeDischarge *q = pt->AddPumpwell(pumpwell);
    q->SetConstant(true);
    q->SetConstantRate(0.013888);
    wl->SetStaticWaterlevel(0);
    for (const auto &[t, s] : rows)
        wl->AddDatapoint(t, s);
    wl->RefreshMTX(pt->GlobalCorrections.get(), pt->DischargeList.get(), false);

    TAnalysis *A = pt->AnalysisList()->Items(0);
    A->SetName("Theis");
    A->SetDate(ExampleDate);
    A->AddData(wl);
    A->UpdateDataForTimeLimits();
    TAnalysisDatalist *AL = A->Items(0);
    A->SetActiveList(AL);
    pt->SetActivAnalysis(A);
    if (!fit(*pt, A, AL)) {
        // The published least-squares optimum of these data.
        std::fprintf(stderr, "fetter-theis: fit did not converge, storing the published values\n");
        setParam(AL, 0, 1.4251e-3, units::m2_s);
        setParam(AL, 1, 2.1155e-5, 0);
    }
    p->SetActiveTest(pt);
    p->SetContourPumptest(pt);
    p->SetContourAnalysis(A);
    p->SetContourAnalysisDatalist(AL);
    fitPlanToWells(*p);
    return p;
}

std::unique_ptr<TProject> lincolnCountySlug(const QString &data)
{
    const Rows rows = readColumns(data + "/lincoln-county-slug/head.txt");
    auto p = emptyProject();
    p->SetName("Lincoln County, Kansas");
    p->SetLocation("Lincoln County, Kansas (Butler 1998, Table 5.2)");
    TSlugtest *st = p->CreateSlugtest();
    setUnits(*st);
    st->SetAquiferType(atConfined);
    TWell *well = p->CreateWell();
    well->SetName("Monitoring well");
    well->SetScreenRadius(0.071);
    well->SetCasingRadius(0.025);
    st->SetWellType(well, wtPumpwell);
    // The data are the head normalised by H0, so H0 is 1 m.
    st->Waterlevel->SetStaticWaterlevel(0);
    st->SetWLt0(1);
    for (const auto &[t, h] : rows)
        st->Waterlevel->AddDatapoint(t, h);
    st->Waterlevel->RefreshMTX(st->GlobalCorrections.get(), nullptr, false);

    TAnalysis *A = st->AnalysisList()->Items(0);
    // A new slug-test analysis starts as the time view of the data; the
    // fitted type curve makes it a method analysis with its results.
    A->SetTimeDrawdown(false);
    A->SetName("Cooper-Bredehoeft-Papadopulos");
    A->SetDate(ExampleDate);
    A->UpdateDataForTimeLimits();
    TAnalysisDatalist *AL = A->Items(0);
    A->SetActiveList(AL);
    st->SetActivAnalysis(A);
    if (!fit(*st, A, AL)) {
        std::fprintf(stderr, "lincoln-county-slug: fit did not converge, storing the published value\n");
        setParam(AL, 0, 1.342e-8, units::m2_s);
    }
    p->SetActiveTest(st);
    return p;
}

// Five steps up to 15 bar and down again, a flow proportional to the
// pressure: 10 l/min over a 5 m interval at 1 MPa, 2 Lugeon in every step.
std::unique_ptr<TProject> lugeon()
{
    auto p = emptyProject();
    p->SetName("Lugeon test example");
    p->SetLocation("Borehole BH1, 20 to 25 m");
    TWell *hole = p->CreateWell();
    hole->SetName("BH1");
    hole->SetBoringRadius(0.05);
    TLugeonTest *lt = p->CreateLugeonTest();
    lt->SetDate(ExampleDate);
    lt->SetProcessedDate(ExampleDate);
    lt->SetUnit_L(units::m);
    lt->SetUnit_P(units::bar);
    lt->SetUnit_Dis(units::m3_h);
    lt->SetUnit_Conduc(units::m_s);
    lt->SetUnit_Conduc2(units::m_d);
    lt->SetWellType(hole, wtPumpwell);
    lt->SetIntervalTop(20);
    lt->SetIntervalBottom(25);
    lt->SetRadiusTestSection(0.05);
    lt->SetMeasurementPosition(mpBorehole);
    lt->SetFluxMeasurement(fmFlux);
    lt->SetLithology("Limestone");
    const double pressures[] = {5, 10, 15, 10, 5};
    lt->SetNumPressureSteps(5);
    lt->SetNumFlowReading(4);
    for (int i = 0; i < 5; ++i) {
        TPressureStepData *step = lt->PressureStep(i);
        step->SetPressure(pressures[i]);
        for (int j = 0; j < 4; ++j)
            step->SetFlowMeterValue(j, 0.06 * pressures[i]);
    }
    p->SetActiveTest(lt);
    return p;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_examples <data folder> <output folder>\n");
        return 2;
    }
    const QString data = QString::fromLocal8Bit(argv[1]);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    // The projects take the built-in settings, never the user's.
    QTemporaryDir settings;
    SettingsStore::SetRootFolders(settings.filePath("user"), settings.filePath("machine"));
    InitializeSettings();
    InitializeMethods();
    RegisterProjectClasses();
    try {
        fetterTheis(data)->SaveToFile(out.filePath("fetter-theis.brv"));
        lincolnCountySlug(data)->SaveToFile(out.filePath("lincoln-county-slug.brv"));
        lugeon()->SaveToFile(out.filePath("lugeon.brv"));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "make_examples: %s\n", e.what());
        return 1;
    }
    FinalizeMethods();
    FinalizeSettings();
    return 0;
}
