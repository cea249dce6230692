#include "ui/services/version_info.h"

#include <gtest/gtest.h>

using namespace brv;

namespace {

class VersionInfoTest : public ::testing::Test {
protected:
    void TearDown() override { ReadVersionInfo(); }
};

TEST_F(VersionInfoTest, TheBuildsVersionGivesTheFourNumbersAndTheTexts)
{
    EXPECT_EQ(BuildVersion(), QStringLiteral("6.2"));
    ReadVersionInfo();
    const TVersionInfo &v = VersionInfo();
    ASSERT_TRUE(v.read);
    EXPECT_EQ(v.major, 6);
    EXPECT_EQ(v.minor, 2);
    EXPECT_EQ(v.release, 0);
    EXPECT_EQ(v.build, 0);
    EXPECT_EQ(v.texts.size(), 11);
    EXPECT_EQ(v.ProductName(), QStringLiteral("Brivanto"));
    EXPECT_EQ(v.WelcomeVersionText(), QStringLiteral("V. 6.2.0.0"));
    EXPECT_EQ(v.VersionText(), QStringLiteral("V. 6.2.0.0"));
}

TEST_F(VersionInfoTest, VersionTextsOfReadAndUnreadRecords)
{
    const struct {
        const char *version;
        bool read;
        const char *welcome;
        const char *about;
    } cases[] = {
        {"6.2.1.7", true, "V. 6.2.1.7", "V. 6.2.1.7"},
        {"7", true, "V. 7.0.0.0", "V. 7.0.0.0"},
        {"", false, "", "V. 6.2"},
        {"6.x", false, "", "V. 6.2"},
        {"1.2.3.4.5", false, "", "V. 6.2"},
        {"6.70000", false, "", "V. 6.2"},
    };
    for (const auto &c : cases) {
        ReadVersionInfo(QString::fromLatin1(c.version));
        const TVersionInfo &v = VersionInfo();
        EXPECT_EQ(v.read, c.read) << c.version;
        EXPECT_EQ(v.WelcomeVersionText(), QString::fromLatin1(c.welcome)) << c.version;
        EXPECT_EQ(v.VersionText(), QString::fromLatin1(c.about)) << c.version;
        if (!c.read) {
            EXPECT_TRUE(v.texts.isEmpty());
            EXPECT_EQ(v.ProductName(), QString());
        }
    }
}

} // namespace
