// A language switch with an analysis open: the method catalogues and the
// analysis inspector's method items take the names of the new language,
// while the analysis keeps the names of its own parameter copies.
#include "ui/pages/analysis_page_fixture.h"
#include "ui/pages/analysis_property_panel.h"
#include "ui/services/translation.h"

#include <QTreeWidgetItem>

using namespace brv;

namespace {

class MethodLanguage : public AnalysisPageTest {
protected:
    void TearDown() override
    {
        window->SelectLanguage(QStringLiteral("en"));
        AnalysisPageTest::TearDown();
    }
    // Caption of the item with the tag in the "Analysis method" panel.
    QString methodItem(int tag) const
    {
        QTreeWidgetItem *item = window->Inspector->Item(8, tag);
        return item ? item->text(0) : QStringLiteral("<missing>");
    }
};

TEST_F(MethodLanguage, CataloguesAndMethodItemsFollowTheLanguageButAnalysesKeepTheirNames)
{
    const TMethod &theis = *PumptestMethods->Items(0);
    const TMethod &jacob = *PumptestMethods->Items(2);
    const TMethod &hvorslev = *SlugtestMethods->Items(1);
    ASSERT_EQ(analysis()->Method(), &theis);
    const QString ownName = params()[0]->Name();
    ASSERT_EQ(ownName, QStringLiteral("Transmissivity"));

    window->SelectLanguage(QStringLiteral("de"));
    EXPECT_EQ(jacob.Name(), QStringLiteral("Theis mit Jacob-Korrektur"));
    EXPECT_EQ(theis.Name(), QStringLiteral("Theis"));
    EXPECT_EQ(theis.Param(0)->Name(), QStringLiteral("Transmissivität"));
    EXPECT_EQ(theis.Param(1)->Name(), QStringLiteral("Speicherkoeffizient"));
    EXPECT_EQ(hvorslev.Param(0)->Name(), QStringLiteral("Durchlässigkeitsbeiwert"));
    // Fixed names stay.
    EXPECT_EQ(PumptestMethods->Items(10)->Name(), QStringLiteral("Clonts && Ramey"));
    EXPECT_EQ(PumptestMethods->Items(7)->Param(3)->Name(), QStringLiteral("Gamma"));
    EXPECT_EQ(hvorslev.Param(1)->Name(), QStringLiteral("BX"));
    // The analysis's copies are its own.
    EXPECT_EQ(params()[0]->Name(), ownName);

    EXPECT_EQ(methodItem(17), QStringLiteral("Zeit-Absenkung"));
    EXPECT_EQ(methodItem(18), QStringLiteral("Zeit - Wasserstandsänderung"));
    EXPECT_EQ(methodItem(102), QStringLiteral("Theis mit Jacob-Korrektur"));
    EXPECT_EQ(methodItem(104), QStringLiteral("Papadopulos & Cooper"));
    EXPECT_EQ(methodItem(105), QStringLiteral("Doppelporosität"));
    EXPECT_EQ(methodItem(650), QStringLiteral("Cooper & Jacob I"));
    shot("analysis-page-de.png");

    window->SelectLanguage(QStringLiteral("en"));
    EXPECT_EQ(jacob.Name(), QStringLiteral("Theis with Jacob Correction"));
    EXPECT_EQ(theis.Param(0)->Name(), QStringLiteral("Transmissivity"));
    EXPECT_EQ(hvorslev.Param(0)->Name(), QStringLiteral("Hydraulic Conductivity"));
    EXPECT_EQ(methodItem(17), QStringLiteral("Time-Drawdown"));
    EXPECT_EQ(methodItem(18), QStringLiteral("Time vs. Change in WL"));
    EXPECT_EQ(methodItem(102), QStringLiteral("Theis with Jacob Correction"));
    EXPECT_EQ(methodItem(105), QStringLiteral("Double Porosity"));
    EXPECT_EQ(params()[0]->Name(), ownName);
    EXPECT_FALSE(window->IsChanged);
}

} // namespace
