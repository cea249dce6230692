#include "charts/pointer_style.h"
#include "platform/settings_store.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace brv;

namespace {

const QString kKey = QStringLiteral("Software\\Castemir\\Brivanto\\6.0");

class PointerSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        SettingsStore::SetRootFolders(m_dir.filePath("user"), m_dir.filePath("machine"));
    }
    void TearDown() override { SettingsStore::ResetRootFolders(); }
    QTemporaryDir m_dir;
};

} // namespace

TEST(PointerStyleList, DefaultsFollowTheTable)
{
    TPointerStyleList l;
    ASSERT_EQ(l.Count(), 15);
    const TColor colors[] = {clBlue, clRed,  clGreen, clFuchsia, clTeal,  clOlive,  clNavy, clMaroon,
                             clBlue, clRed,  clYellow, clTeal,   clOlive, clPurple, clRed};
    const TMarkerShape cycle[] = {msRectangle, msCircle, msTriangle, msInvertTriangle, msCross};
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(l[i]->Color(), colors[i]) << i;
        EXPECT_EQ(l[i]->Size(), 5);
        EXPECT_EQ(l[i]->Style(), cycle[i % 5]) << i;
    }
    TPointerStyle copy(clBlack, 1, msStar);
    copy.Assign(nullptr);
    EXPECT_EQ(copy.Style(), msStar);
    copy.Assign(l[13]);
    EXPECT_EQ(copy.Color(), clPurple);
    EXPECT_EQ(copy.Style(), msInvertTriangle);
}

TEST_F(PointerSettings, WriteThenFillGivesTheSameList)
{
    TPointerStyleList l;
    l[2]->SetSize(9);
    l[2]->SetStyle(msStar);
    l.WriteToRegistry(kKey);
    SettingsIni ini(kKey);
    const QStringList names = ini.ReadSection("Pointers");
    EXPECT_EQ(names.size(), 45);
    EXPECT_EQ(names.first(), "Color0");
    EXPECT_EQ(names.last(), "Style14");

    TPointerStyleList back;
    back.FreeAll();
    EXPECT_TRUE(back.FillFromRegistry(kKey));
    ASSERT_EQ(back.Count(), 15);
    EXPECT_EQ(back[2]->Size(), 9);
    EXPECT_EQ(back[2]->Style(), msStar);
    EXPECT_EQ(back[14]->Color(), clRed);
}

TEST_F(PointerSettings, SevenValuesGiveTwoStylesWithDefaultsForGaps)
{
    SettingsIni ini(kKey);
    for (const char *n : {"Color0", "Color1", "Color2"})
        ini.WriteInteger("Pointers", n, clGreen);
    ini.WriteInteger("Pointers", "Size0", 7);
    ini.WriteInteger("Pointers", "Size1", 3);
    ini.WriteInteger("Pointers", "Style0", 42); // kept as read
    ini.WriteString("Pointers", "Style1", "abc"); // not a number: default
    TPointerStyleList l;
    EXPECT_TRUE(l.FillFromRegistry(kKey));
    ASSERT_EQ(l.Count(), 2);
    EXPECT_EQ(l[0]->Color(), clGreen);
    EXPECT_EQ(l[0]->Size(), 7);
    EXPECT_EQ(static_cast<int>(l[0]->Style()), 42);
    EXPECT_EQ(l[1]->Size(), 3);
    EXPECT_EQ(l[1]->Style(), msRectangle);
}

TEST_F(PointerSettings, SectionWithoutAWholeStyleLeavesTheList)
{
    // None, one and two values: not one style, so the defaults stay.
    for (int values = 0; values < 3; ++values) {
        SettingsIni ini(kKey);
        ini.EraseSection("Pointers");
        for (int i = 0; i < values; ++i)
            ini.WriteInteger("Pointers", QStringLiteral("Color%1").arg(i), clGreen);
        ini.UpdateFile();
        TPointerStyleList l;
        l[0]->SetSize(11);
        EXPECT_FALSE(l.FillFromRegistry(kKey)) << values;
        EXPECT_EQ(l.Count(), 15) << values;
        EXPECT_EQ(l[0]->Size(), 11) << values;
    }
}

TEST_F(PointerSettings, ShorterListLeavesNoOldStylesBehind)
{
    TPointerStyleList l;
    l.WriteToRegistry(kKey);
    while (l.Count() > 4)
        l.FreeAt(l.Count() - 1);
    l.WriteToRegistry(kKey);
    EXPECT_EQ(SettingsIni(kKey).ReadSection("Pointers").size(), 12);
    TPointerStyleList back;
    ASSERT_TRUE(back.FillFromRegistry(kKey));
    EXPECT_EQ(back.Count(), 4);
}
