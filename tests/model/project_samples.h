#pragma once
// Projects for the project-file tests: a fixture with the settings store in
// a temporary folder and every stream class registered, and a project that
// fills every part of the file.
#include "maps/mapfiles/map_image.h"
#include "model/analysis.h"
#include "foundation/persist/file_header.h"
#include "model/project.h"
#include "model/pumptest.h"
#include "model/slugtest.h"
#include "solutions/method_catalogues.h"
#include "platform/binary_stream.h"
#include "foundation/settings/temp_settings_fixture.h"

#include "analysis_test_classes.h"

#include <memory>

namespace brv::test {

inline void RegisterProjectStreamClasses()
{
    RegisterAnalysisStreamClasses();
    RegisterProjectClasses();
}

/// The bytes of the project file.
inline QByteArray ProjectBytes(const TProject &p)
{
    QByteArray bytes;
    BinaryStream s(&bytes);
    p.WriteData(s);
    return bytes;
}

/// Reads bytes into an empty project; null when the header was refused.
inline std::unique_ptr<TProject> ReadProject(QByteArray bytes)
{
    auto p = std::make_unique<TProject>(Bare);
    BinaryStream s(&bytes);
    if (!p->ReadFromStream(s))
        return nullptr;
    return p;
}

/// A pumping test with two wells, a constant discharge, water levels and
/// an analysis of them; the contour selection on that analysis and its data
/// list; a slug test of a third well; a JPEG map image and site-plan and contour settings away from the
/// defaults.
inline void FillProject(TProject &p)
{
    p.SetName(QStringLiteral("Gridley"));
    p.SetClient(QStringLiteral("Client ä"));
    p.SetLocation(QStringLiteral("Illinois"));
    p.SetProjectNo(QStringLiteral("P-17"));
    p.SetStrUser(QStringLiteral("user text"));
    TPumptest *pt = p.ActivePT();
    TWell *pumpwell = p.Wells->Items(0);
    pumpwell->SetX(100);
    pumpwell->SetY(200);
    pumpwell->SetScreenRadius(0.1);
    TWell *obs = p.CreateWell();
    obs->SetX(350);
    obs->SetY(200);
    pt->DischargeList->Items(0)->SetConstant(true);
    pt->DischargeList->Items(0)->SetConstantRate(0.8);
    TTimeWaterlevel *wl = pt->AddObsWell(obs);
    wl->SetStaticWaterlevel(2.5);
    for (int i = 1; i <= 5; ++i)
        wl->AddDatapoint(i * 10.0, 2.5 + 0.1 * i);
    TAnalysis *a = pt->AnalysisList()->Items(0);
    a->AddData(wl);
    pt->SetActivAnalysis(a);
    p.SetContourPumptest(pt);
    p.SetContourAnalysis(a);
    p.SetContourAnalysisDatalist(a->Items(0));
    p.SetContourTime(3600);

    TSlugtest *slug = p.CreateSlugtest();
    TWell *tested = p.CreateWell();
    tested->SetCasingRadius(0.025);
    tested->SetScreenRadius(0.071);
    slug->SetWellType(tested, wtPumpwell);
    slug->SetWLt0(1.5);
    slug->Waterlevel->SetStaticWaterlevel(0.5);
    for (int i = 1; i <= 4; ++i)
        slug->Waterlevel->AddDatapoint(i * 3.0, 0.5 + 1.0 / i);
    slug->AnalysisList()->Items(0)->ChangeMethod(SlugtestMethods->Items(1));

    auto jpeg = std::make_unique<TMyJPEG>();
    jpeg->SetBytes(QByteArray("\xFF\xD8\xFF\xE0 not really a picture \xFF\xD9", 27));
    p.SetMapImage(std::move(jpeg));
    p.SetMapImageExtents(0, 500, -10, 400);
    p.SetMapScale(2500);
    p.SetMapWidth(1800);
    p.SetMapHeight(1200);
    p.SetMapXOrigin(95.5);
    p.SetMapYOrigin(-4.25);
    p.SetMapWidthAuto(false);
    p.SetMapSymbolColor(clGreen);
    p.MapFont().SetSize(12);
    TCmColorShadedContourMap *map = p.ContourMap();
    map->ShowColors = true;
    map->LegendPos = lpTop;
    map->Transparency = 25;
    map->ZColorMaxAuto = false;
    map->ZColorMax = 2.5;
    map->LineLabelFormat = QStringLiteral("0.00");
    map->ShowContours = true;
    map->X.Size(40);
    map->Y.Size(30);
}

class ProjectTest : public TempSettingsTest {
protected:
    void SetUp() override
    {
        TempSettingsTest::SetUp();
        RegisterProjectStreamClasses();
    }
};

} // namespace brv::test
