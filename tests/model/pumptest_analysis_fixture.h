#pragma once
// A pumping test with one pumping well "PW" and two observation wells, OW1
// 100 m east and OW2 200 m north of it, each with a few readings, and its
// first analysis evaluating both observation wells with the method at
// catalogue position MethodIndex (Theis unless changed).
#include "model/analysis.h"
#include "model/pumptest.h"
#include "foundation/settings/settings.h"
#include "solutions/method_catalogues.h"

#include "analysis_test_classes.h"

#include <gtest/gtest.h>

#include <memory>

namespace brv::test {

class PumptestAnalysisFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterAnalysisStreamClasses();
        RegisterPumptestClasses();
        savedPreferences = Preferences();
        const struct {
            const char *name;
            double x, y;
        } places[] = {{"PW", 0, 0}, {"OW1", 100, 0}, {"OW2", 0, 200}};
        for (const auto &p : places) {
            auto *w = new TWell;
            w->SetName(QString::fromLatin1(p.name));
            w->SetX(p.x);
            w->SetY(p.y);
            w->SetScreenRadius(0.1);
            w->SetCasingRadius(0.05);
            wells.Add(w);
        }
        test = std::make_unique<TPumptest>(well(0));
        test->SetWellList(&wells);
        for (int i = 1; i <= 2; ++i) {
            TTimeWaterlevel *wl = test->AddObsWell(well(i));
            for (double t : {1.0, 2.0, 5.0, 10.0, 20.0})
                wl->AddDatapoint(t, 0.1 * t * i);
        }
        analysis = test->AnalysisList()->Items(0);
        for (int i = 0; i < test->WaterlevelList->Count(); ++i)
            if (test->WaterlevelList->Items(i)->Well() != well(0))
                analysis->AddData(test->WaterlevelList->Items(i));
        analysis->SetActiveList(analysis->Items(0));
    }
    void TearDown() override { Preferences() = savedPreferences; }

    TWell *well(int i) const { return static_cast<TWell *>(wells.Items(i)); }
    TMethodParam *param(int list, int index) const { return analysis->Items(list)->MethodParams()->Items(index); }
    /// Switches the analysis to the catalogue method at Index.
    void useMethod(int Index) { analysis->ChangeMethod(PumptestMethods->Items(Index)); }

    TPreferences savedPreferences;
    TObjectList wells;
    std::unique_ptr<TPumptest> test;
    TAnalysis *analysis = nullptr;
};

// Catalogue positions of the pumping-test methods the tests use.
inline constexpr int kTheis = 0, kHantush = 1, kPapadopulos = 4, kAgarwal = 9;

} // namespace brv::test
