#pragma once
// The main window with the Fetter example open on the Analysis page, for the
// tests of the page, its inspector and its fit command.
#include "ui/main_window/main_window_fixture.h"

#include "model/analysis.h"
#include "model/analysis_datalist.h"
#include "model/project.h"
#include "solutions/method.h"
#include "solutions/method_catalogues.h"

#include <QApplication>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace brv {

class AnalysisPageTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        window->Open(QStringLiteral(BRIVANTO_TEST_DATA_DIR "/../../examples/fetter-theis.brv"));
        ASSERT_TRUE(window->Project);
        window->resize(1280, 800);
        window->show();
        window->PageControlMain->setCurrentWidget(window->TabSheetAna);
        QApplication::processEvents();
        ASSERT_NE(analysis(), nullptr);
    }
    TAnalysis *analysis() const { return window->ActiveAnalysis(); }
    // The Lincoln County slug test instead, its fitted analysis shown.
    void showSlugExample()
    {
        window->Open(QStringLiteral(BRIVANTO_TEST_DATA_DIR "/../../examples/lincoln-county-slug.brv"));
        window->PageControlMain->setCurrentWidget(window->TabSheetAna);
        window->SetGUIAnalysis(window->ActiveTest()->AnalysisList()->Items(0));
    }
    TMethodParamList &params() const { return *analysis()->ActiveList()->MethodParams(); }
    double T() const { return ParamValueIn(params(), 0, units::m2_s); }
    double S() const { return params()[1]->Value(); }
    // Start values a factor away from the least-squares ones.
    void moveStartValues()
    {
        params()[0]->SetValue(params()[0]->Value() * 3);
        params()[1]->SetValue(params()[1]->Value() / 4);
    }
    // With BRIVANTO_SHOTS=<folder> the window is saved there.
    void shot(const char *name)
    {
        const QByteArray dirName = qgetenv("BRIVANTO_SHOTS");
        if (!dirName.isEmpty())
            window->grab().save(QString::fromLocal8Bit(dirName) + QLatin1Char('/') + QLatin1String(name));
    }
};

} // namespace brv
