/*
 * Builds and tears down a project and keeps its tests, wells and contour selection consistent
 * while they are edited. The project is itself the list of tests, while the wells sit in a
 * separate list that the tests point into. The active test and the three contour references are
 * plain pointers into those objects, so they have to be cleared or checked whenever their target
 * is freed. New tests go through addTest for their name and date, and removals go through
 * FreeObject or DeleteWell, which look after these pointers.
 */
#include "model/project.h"

#include "model/analysis.h"
#include "model/analysis_datalist.h"
#include "model/datalist.h"
#include "model/lugeon_test.h"
#include "model/pumptest.h"
#include "foundation/persist/file_header.h"
#include "foundation/settings/settings.h"
#include "model/slugtest.h"
#include "platform/settings_store.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <vector>

namespace brv {

namespace {

// Keeps every lookup in the one translation context; a text without a translation comes back as it
// was passed in.
QString ProjectText(const char *source) { return QCoreApplication::translate("brv::TProject", source); }

} // namespace

void RegisterProjectClasses()
{
    RegisterWellClasses();
    RegisterDatalistClasses();
    RegisterAnalysisDatalistClasses();
    RegisterAnalysisClasses();
    RegisterPumptestClasses();
    RegisterSlugtestClasses();
    RegisterLugeonTestClasses();
}

TProject::TProject() : TObjectListOf<TTest>(true, 0)
{
    // The well list has to exist before CreateWell is called below. Virtual calls made in this
    // constructor reach TProject's own versions, even when a derived class is being built.
    Wells = std::make_unique<TObjectListOf<TWell>>(true, 0);
    TPumptest *first = CreatePumptest();
    FActiveTest = first;
    first->AddPumpwell(CreateWell());

    PointerStyleList = std::make_unique<TPointerStyleList>();
    try {
        // When the settings yield no styles, the list as constructed is stored in their place.
        if (!PointerStyleList->FillFromRegistry(SettingsKey))
            PointerStyleList->WriteToRegistry(SettingsKey);
    } catch (const SettingsError &) {
        // Settings that cannot be read or written leave the built-in styles;
        // a new project must not fail for them.
    }
    initSitePlan();
    FContourPumptest = first;
    FContourAnalysis = first->ActivAnalysis();
}

// The active test and the contour selection stay null here, because there is no test yet for them
// to point to.
TProject::TProject(TBare) : TObjectListOf<TTest>(true, 0)
{
    Wells = std::make_unique<TObjectListOf<TWell>>(true, 0);
    PointerStyleList = std::make_unique<TPointerStyleList>();
    initSitePlan();
}

void TProject::initSitePlan()
{
    FMapFont.SetFontName(QStringLiteral("Arial"));
    FMapFont.SetSize(10);
    FMapFont.SetBold(true);
    FContourMap = std::make_unique<TCmColorShadedContourMap>();
    FContourTime = 10000;
}

TProject::~TProject()
{
    // The tests refer to the wells; they go first.
    FActiveTest = nullptr;
    clearContourSelection();
    // Freed explicitly because the base destructor runs only after the members, Wells among them,
    // have been destroyed.
    FreeAll();
}

// Each of these casts gives null when no test is active or the active one is of another kind, so
// callers can use the result as the check.
TPumptest *TProject::ActivePT() const { return dynamic_cast<TPumptest *>(FActiveTest); }
TSlugtest *TProject::ActiveST() const { return dynamic_cast<TSlugtest *>(FActiveTest); }
TLugeonTest *TProject::ActiveLT() const { return dynamic_cast<TLugeonTest *>(FActiveTest); }

void TProject::addTest(TTest *ATest, const QString &AKindName, TTestType AType)
{
    // Counted before the test is added, hence the + 1: with two pumping tests present the new one
    // becomes "Pumping Test 3".
    ATest->SetName(AKindName + QLatin1Char(' ') + QString::number(TestCount(AType) + 1));
    ATest->SetDate(std::floor(Now()));
    ATest->SetPerformedBy(QString());
    Add(ATest);
}

TPumptest *TProject::CreatePumptest()
{
    auto *test = new TPumptest;
    addTest(test, ProjectText("Pumping Test"), ttPumptest);
    return test;
}

TSlugtest *TProject::CreateSlugtest()
{
    auto *test = new TSlugtest;
    addTest(test, ProjectText("Slug Test"), ttSlugtest);
    return test;
}

TLugeonTest *TProject::CreateLugeonTest()
{
    auto *test = new TLugeonTest;
    addTest(test, ProjectText("Lugeon Test"), ttLugeonTest);
    test->SetWellList(Wells.get());
    return test;
}

bool TProject::DuplicateLugeonTest()
{
    TLugeonTest *source = ActiveLT();
    if (!source)
        return false;
    // The copy goes through the test's own stream, so that it carries every
    // stored value; the test well is stored by its position in the wells.
    source->SetWellList(Wells.get());
    QByteArray bytes;
    {
        BinaryStream out(&bytes);
        source->Write(out);
    }
    // The new test is already in the project under a default name. Read then overwrites its
    // values, so the wells, the name and the clearing of measurements must come after it.
    TLugeonTest *copy = CreateLugeonTest();
    {
        BinaryStream in(&bytes);
        TFileVersionScope version;
        copy->Read(in);
    }
    copy->InitWells(Wells.get());
    copy->SetName(ProjectText("Copy of ") + source->Name());
    copy->ClearDataAndTestSection();
    FActiveTest = copy;
    return true;
}

void TProject::FillWDList(TObjectList *Targetlist, const TWell *AWell) const
{
    if (!Targetlist || !AWell)
        return;
    Targetlist->Clear();
    std::vector<TLugeonTest *> tests;
    for (int i = 0; i < Count(); ++i)
        if (auto *lt = dynamic_cast<TLugeonTest *>(Items(i)); lt && lt->WellIsUsed(AWell))
            tests.push_back(lt);
    // A missing interval top compares equal to everything, which no library
    // sort may be given; an insertion sort takes it as it is and keeps equal
    // keys in project order.
    for (size_t i = 1; i < tests.size(); ++i)
        for (size_t j = i; j > 0 && tests[j]->IntervalTop() < tests[j - 1]->IntervalTop(); --j)
            std::swap(tests[j], tests[j - 1]);
    for (TLugeonTest *lt : tests)
        Targetlist->Add(lt);
}

TWell *TProject::CreateWell()
{
    auto *well = new TWell;
    Wells->Add(well);
    // The well is already in the list, so Count includes it and the first one is named "Well 1".
    well->SetName(ProjectText("Well %1").arg(Wells->Count()));
    return well;
}

bool TProject::DeleteWell(TWell *AWell)
{
    // The tests let go of the well while it still exists. Doing so can remove data lists that the
    // contour selection points to, which is why the selection is checked at the end.
    for (int i = 0; i < Count(); ++i)
        Items(i)->DeleteWellObjects(AWell);
    Wells->FreeObject(AWell);
    CheckContourSelection();
    return true;
}

bool TProject::WellIsUsed(const TWell *AWell) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->WellIsUsed(AWell))
            return true;
    return false;
}

double TProject::GetWellDistance(const TWell *Well1, const TWell *Well2) const
{
    if (!Well1 || !Well2)
        return 0;
    // Wells at (0, 0) and (3, 4) are 5 apart, in the unit of the coordinates.
    return std::hypot(Well1->X() - Well2->X(), Well1->Y() - Well2->Y());
}

int TProject::GetPointerStyleIndex(const TWell *AWell) const
{
    const int index = Wells->IndexOf(AWell);
    if (index < 0 || !PointerStyleList || PointerStyleList->Count() == 0)
        return -1;
    // With 5 styles the well at position 7 gets style 2. Removing an earlier well shifts the
    // positions, and so the markers, of those after it.
    return index % PointerStyleList->Count();
}

const TPointerStyle *TProject::GetPointerStyle(const TWell *AWell) const
{
    const int index = GetPointerStyleIndex(AWell);
    return index < 0 ? nullptr : PointerStyleList->Items(index);
}

int TProject::TestCount(TTestType ATestType) const
{
    int n = 0;
    for (int i = 0; i < Count(); ++i) {
        const TTest *t = Items(i);
        // Any value other than the first two kinds counts as Lugeon, so a new kind needs its own
        // branch here.
        const bool ofKind = ATestType == ttPumptest   ? dynamic_cast<const TPumptest *>(t) != nullptr
                            : ATestType == ttSlugtest ? dynamic_cast<const TSlugtest *>(t) != nullptr
                                                      : dynamic_cast<const TLugeonTest *>(t) != nullptr;
        if (ofKind)
            ++n;
    }
    return n;
}

TTest *TProject::GetTestForObject(const TObject *AObject) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->ContainsObject(AObject))
            return Items(i);
    return nullptr;
}

QString TProject::GetInfoTip() const
{
    return QStringLiteral("Auswertungen von Pumpversuchen und Slug-Tests\r\n") + QStringLiteral("Projekt: ") + FName +
           QStringLiteral("\r\n") + QStringLiteral("Auftraggeber: ") + FClient + QStringLiteral("\r\n") +
           QStringLiteral("Ort: ") + FLocation + QStringLiteral("\r\n") + QStringLiteral("Anzahl der Versuche: ") +
           QString::number(Count());
}

void TProject::ChangeLengthUnit(double Factor)
{
    for (int i = 0; i < Wells->Count(); ++i) {
        TWell *w = Wells->Items(i);
        // With a Factor of 100 a radius of 0.05 becomes 5. Coordinates and altitudes are left to
        // ChangeLengthMapUnit, since the two units change independently.
        w->SetScreenLength(w->ScreenLength() * Factor);
        w->SetScreenRadius(w->ScreenRadius() * Factor);
        w->SetCasingRadius(w->CasingRadius() * Factor);
        w->SetBoringRadius(w->BoringRadius() * Factor);
        w->SetBValue(w->BValue() * Factor);
    }
}

void TProject::ChangeLengthMapUnit(double Factor)
{
    for (int i = 0; i < Wells->Count(); ++i) {
        TWell *w = Wells->Items(i);
        w->SetX(w->X() * Factor);
        w->SetY(w->Y() * Factor);
        w->SetAltitude(w->Altitude() * Factor);
        w->SetBenchmarkAlt(w->BenchmarkAlt() * Factor);
    }
}

void TProject::SetMapImage(std::unique_ptr<TMapImage> v)
{
    FMapImage = std::move(v);
    // Read from the member, because v is null after the move.
    fMapFileFormat = FMapImage ? FMapImage->Format() : mfNone;
}

// Both X values come first, then both Y values, unlike the XMin, YMin, XMax, YMax order of the
// georeference dialog's fields.
void TProject::SetMapImageExtents(double XMin, double XMax, double YMin, double YMax)
{
    fMapImgXMin = XMin;
    fMapImgXMax = XMax;
    fMapImgYMin = YMin;
    fMapImgYMax = YMax;
}

void TProject::ClearMapImage()
{
    SetMapImage(nullptr);
    // SetMapImage leaves the decoded pixel copy alone, so it is emptied separately.
    fMapBMP = QImage();
}

// The three references are dropped together, since the analysis belongs to the test and the data
// list to the analysis. The project does not own them, so nothing is freed.
void TProject::clearContourSelection()
{
    FContourPumptest = nullptr;
    FContourAnalysis = nullptr;
    FContourAnalysisDatalist = nullptr;
    clearContourDrawdowns();
}

void TProject::clearContourDrawdowns()
{
    // An empty grid makes the next drawing or print prepare the map anew.
    if (!FContourMap)
        return;
    FContourMap->ClearMap();
    FContourMap->Data = TMtx();
}

void TProject::FreeObject(TObject *Item)
{
    // Both pointers are compared and cleared before the object is freed. No other test is made
    // active in its place, so ActiveTest is null until the caller sets one.
    if (Item && Item == static_cast<TObject *>(FContourPumptest))
        clearContourSelection();
    if (Item == FActiveTest)
        FActiveTest = nullptr;
    TObjectList::FreeObject(Item);
}

} // namespace brv
