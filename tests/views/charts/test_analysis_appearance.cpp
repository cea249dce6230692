// Chart-settings templates in their INI file: save, apply, delete, the menu,
// and templates that move between machines with different number formats.
#include "views/charts/analysis_appearance.h"

#include "charts/cm_chart.h"
#include "model/analysis.h"
#include "model/field_test.h"
#include "model/well_capacity.h"
#include "platform/binary_stream.h"
#include "platform/format.h"
#include "platform/ini_file.h"
#include "solutions/method_catalogues.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brv {
namespace {

class TPumpKind : public TTest {
public:
    int GetGroupID() const override { return 0; }
};
class TSlugKind : public TTest {
public:
    int GetGroupID() const override { return 1; }
};

QByteArray layoutOf(const TCmChart &chart)
{
    QByteArray bytes;
    BinaryStream s(&bytes);
    chart.WriteToStream(s);
    return bytes;
}

// A look far from the chart's defaults.
void dressUp(TAnalysis &a, TCmChart &c)
{
    a.SetViewData(false);
    a.SetViewTypecurve(false);
    a.SetViewDataDerivation(true);
    a.SetMarkerSize(11);
    a.SetLineWidth(3);
    a.SetLeftAxisText(QStringLiteral("Absenkung"));
    a.SetTopAxisText(QStringLiteral("Zeit"));
    c.SetChartWidth(1500);
    c.SetChartHeightAuto(true);
    c.SetMarginLeft(230);
    c.SetLegendPosition(akRight);
    c.SetLegendVisible(true);
    c.LegendFont().SetSize(14);
    c.LeftAxis()->SetLog(true);
    c.LeftAxis()->SetMinAuto(false);
    c.LeftAxis()->SetMin(0.001);
    c.LeftAxis()->SetMax(12.5);
    c.LeftAxis()->SetLabelFormat(QStringLiteral("0.000"));
    c.LeftAxis()->SetSegmentCount(7);
    c.LeftAxis()->SetInvert(true);
    c.LeftAxis()->CaptionFont().SetBold(true);
    c.TopAxis()->SetMax(1234.5678);
    c.TopAxis()->SetMainGrid(true);
    c.TopAxis()->Font().SetFontName(QStringLiteral("Times New Roman"));
}

class Appearance : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitializeMethods();
        fileName = dir.filePath(QStringLiteral("AnalysisAppearance.ini"));
        savedLocale = QLocale();
        savedFormat = DefaultFormatSettings();
    }
    void TearDown() override
    {
        QLocale::setDefault(savedLocale);
        DefaultFormatSettings() = savedFormat;
    }
    void useLocale(QLocale::Language language, QLocale::Territory territory)
    {
        const QLocale locale(language, territory);
        QLocale::setDefault(locale);
        DefaultFormatSettings() = TFormatSettings(locale);
    }
    QString fileText() const
    {
        QFile f(fileName);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll());
    }

    QTemporaryDir dir;
    QString fileName;
    QLocale savedLocale;
    TFormatSettings savedFormat;
    TPumpKind pump;
};

TEST_F(Appearance, TemplateSavedInOneLocaleAppliesTheSameInAnother)
{
    useLocale(QLocale::German, QLocale::Germany);
    TAnalysis source(&pump);
    TCmChart sourceChart;
    dressUp(source, sourceChart);
    TAnalysisAppearance appearance(fileName);
    ASSERT_TRUE(appearance.SaveSettings(QStringLiteral("Report look"), &source, &sourceChart));
    const QString text = fileText();
    EXPECT_TRUE(text.contains(QStringLiteral("LeftAxisMax=12.5\n"))) << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("TopAxisMax=1234.5678\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("ChartLegendPosition=2\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("LeftAxisCaptionBold=1\n")));

    useLocale(QLocale::English, QLocale::UnitedStates);
    TAnalysis target(&pump);
    TCmChart targetChart;
    ASSERT_TRUE(appearance.ReadSettings(QStringLiteral("Report look"), &target, &targetChart));
    EXPECT_EQ(layoutOf(targetChart), layoutOf(sourceChart));
    EXPECT_EQ(std::tuple(target.ViewData(), target.ViewTypecurve(), target.ViewDataDerivation(), target.MarkerSize(),
                         target.LineWidth(), target.LeftAxisText(), target.TopAxisText()),
              std::tuple(false, false, true, 11, 3, QStringLiteral("Absenkung"), QStringLiteral("Zeit")));

    // A file whose numbers a German machine wrote with commas reads alike.
    {
        IniFile ini(fileName);
        ini.WriteString(QStringLiteral("Report look"), QStringLiteral("LeftAxisMax"), QStringLiteral("12,5"));
        ini.UpdateFile();
    }
    TCmChart commaChart;
    TAnalysis commaTarget(&pump);
    ASSERT_TRUE(appearance.ReadSettings(QStringLiteral("Report look"), &commaTarget, &commaChart));
    EXPECT_EQ(commaChart.LeftAxis()->Max(), 12.5);
}

TEST_F(Appearance, SaveReplacesTheSectionDeleteRemovesItMenuFollowsTheFile)
{
    {
        IniFile ini(fileName);
        ini.WriteString(QStringLiteral("Zulu"), QStringLiteral("OldKey"), QStringLiteral("x"));
        ini.WriteString(QStringLiteral("Alpha"), QStringLiteral("ViewData"), QStringLiteral("1"));
        ini.UpdateFile();
    }
    TAnalysis a(&pump);
    TCmChart c;
    TAnalysisAppearance appearance(fileName);
    EXPECT_FALSE(appearance.SaveSettings(QStringLiteral("Zulu"), nullptr, &c));
    EXPECT_FALSE(appearance.SaveSettings(QStringLiteral("Zulu"), &a, nullptr));
    ASSERT_TRUE(appearance.SaveSettings(QStringLiteral("Zulu"), &a, &c));
    EXPECT_FALSE(fileText().contains(QStringLiteral("OldKey")));
    const QStringList keys = IniFile(fileName).ReadSection(QStringLiteral("Zulu"));
    EXPECT_EQ(keys.first(), QStringLiteral("ViewData"));
    EXPECT_EQ(keys.last(), QStringLiteral("TopAxisMainGrid"));
    EXPECT_FALSE(keys.contains(QStringLiteral("TopAxisInvert")));
    EXPECT_EQ(keys.indexOf(QStringLiteral("LeftAxisInvert")), keys.indexOf(QStringLiteral("LeftAxisMainGrid")) + 1);

    QStringList menu;
    appearance.PopulateMenu([&](const QString &name) { menu << name; });
    EXPECT_EQ(menu, QStringList({"Alpha", "Zulu"})); // the rewritten section comes last
    EXPECT_EQ(appearance.SettingName(), menu);

    EXPECT_TRUE(appearance.DeleteSetting(QStringLiteral("Zulu")));
    EXPECT_TRUE(appearance.DeleteSetting(QStringLiteral("Never there")));
    appearance.GetSettingsNames();
    EXPECT_EQ(appearance.SettingName(), QStringList({"Alpha"}));
    EXPECT_FALSE(appearance.ReadSettings(QStringLiteral("Zulu"), &a, &c));
}

TEST_F(Appearance, StraightLineAnalysesKeepTheirScalesAndSwitches)
{
    TAnalysis source(&pump);
    TCmChart sourceChart;
    dressUp(source, sourceChart);
    TAnalysisAppearance appearance(fileName);
    ASSERT_TRUE(appearance.SaveSettings(QStringLiteral("Look"), &source, &sourceChart));

    TSlugKind slug;
    TAnalysis hvorslev(&slug);
    hvorslev.SetMethod(SlugtestMethods->Items(1));
    TAnalysis legacy(&pump);
    legacy.SetLegayMethodID(650);
    for (TAnalysis *target : {&hvorslev, &legacy}) {
        EXPECT_FALSE(IsTypecurveAnalysis(target));
        TCmChart chart;
        chart.TopAxis()->SetInvert(true);
        const bool typecurve = target->ViewTypecurve();
        ASSERT_TRUE(appearance.ReadSettings(QStringLiteral("Look"), target, &chart));
        EXPECT_EQ(chart.ChartWidth(), 1500);
        EXPECT_EQ(chart.LegendFont().Size(), 14);
        EXPECT_EQ(chart.LeftAxis()->LabelFormat(), QStringLiteral("0.000"));
        EXPECT_EQ(chart.LeftAxis()->SegmentCount(), 7);
        EXPECT_TRUE(chart.LeftAxis()->Invert());
        EXPECT_TRUE(chart.TopAxis()->MainGrid());
        EXPECT_EQ(target->LeftAxisText(), QStringLiteral("Absenkung"));
        EXPECT_FALSE(target->ViewData());              // applied to every analysis
        EXPECT_EQ(target->ViewTypecurve(), typecurve); // type-curve switch untouched
        EXPECT_FALSE(chart.LeftAxis()->Log());
        EXPECT_TRUE(chart.LeftAxis()->MinAuto());
        EXPECT_EQ(chart.TopAxis()->Max(), TCmChart().TopAxis()->Max());
        EXPECT_TRUE(chart.TopAxis()->Invert()); // no key for it
    }
    TAnalysis cooper(&slug);
    cooper.SetMethod(SlugtestMethods->Items(0));
    EXPECT_TRUE(IsTypecurveAnalysis(&cooper));
    EXPECT_TRUE(IsTypecurveAnalysis(&source));
    TSpecCap specCap(&pump);
    TWellLosses wellLosses(&pump);
    EXPECT_FALSE(IsTypecurveAnalysis(&specCap));
    EXPECT_FALSE(IsTypecurveAnalysis(&wellLosses));
}

} // namespace
} // namespace brv
