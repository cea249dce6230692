#pragma once
// A pumping test built as a user builds one: wells in a list, a pumping
// well with its discharges, observation wells with water levels, and the
// test's first analysis evaluating them.
#include "model/analysis.h"
#include "model/analysis_datalist.h"
#include "model/datalist.h"
#include "model/pumptest.h"
#include "model/well.h"

#include "model/analysis_test_classes.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace brv::test {

class PumptestBuilder : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterAnalysisStreamClasses();
        RegisterPumptestClasses();
        pump = addWell(QStringLiteral("PW"), 0, 0);
        pump->SetScreenRadius(0.1);
        test = std::make_unique<TPumptest>(pump);
        test->SetWellList(&wells);
        test->SetUnit_T(units::s);
        test->SetUnit_L(units::m);
        test->SetUnit_LMap(units::m);
        test->SetUnit_Dis(units::m3_s);
        test->SetUnit_Tra(units::m2_s);
        analysis = test->AnalysisList()->Items(0);
    }

    TWell *addWell(const QString &name, double x, double y)
    {
        auto *w = new TWell;
        w->SetName(name);
        w->SetX(x);
        w->SetY(y);
        wells.Add(w);
        return w;
    }

    TTimeDischarge *discharge(int i = 0) const { return test->DischargeList->Items(i); }

    /// Variable-rate steps (end time, rate) in the test's units.
    void setSteps(TTimeDischarge *q, const std::vector<std::pair<double, double>> &steps)
    {
        q->SetConstant(false);
        q->FreeAll();
        for (const auto &[t, rate] : steps)
            q->AddDatapoint(t, rate);
        q->RefreshMTX(nullptr, nullptr, false);
    }

    /// The water-level list of AWell (made observation well when it has
    /// none) with drawdowns as levels above a static level of 0.
    TTimeWaterlevel *observe(TWell *AWell, const std::vector<std::pair<double, double>> &readings)
    {
        TTimeWaterlevel *wl = nullptr;
        for (int i = 0; i < test->WaterlevelList->Count(); ++i)
            if (test->WaterlevelList->Items(i)->Well() == AWell)
                wl = test->WaterlevelList->Items(i);
        if (!wl)
            wl = test->AddObsWell(AWell);
        wl->SetStaticWaterlevel(0);
        for (const auto &[t, s] : readings)
            wl->AddDatapoint(t, s);
        wl->RefreshMTX(test->GlobalCorrections.get(), test->DischargeList.get(), false);
        return wl;
    }

    /// The analysis data list of wl, added to the analysis when needed.
    TAnalysisDatalist *evaluate(TTimeWaterlevel *wl)
    {
        analysis->AddData(wl);
        return analysis->Items(analysis->IndexOfDatalist(wl));
    }

    static void setParam(TAnalysisDatalist *AL, int index, double value)
    {
        (*AL->MethodParams())[index]->SetValue(value);
    }

    TObjectList wells;
    TWell *pump = nullptr;
    std::unique_ptr<TPumptest> test;
    TAnalysis *analysis = nullptr;
};

} // namespace brv::test
