// The guard of a registry of dialog runners: a test's runners must never
// outlive the test, also when guards nest.
#include "platform/dialog_registry.h"

#include <gtest/gtest.h>

#include <functional>

using namespace brv;

namespace {

struct SampleDialogs {
    std::function<int()> first;
    std::function<int()> second;
};

TEST(DialogRegistry, GuardsInstallAndRestoreInNestedOrder)
{
    EXPECT_FALSE(InstalledDialogs<SampleDialogs>().first);
    {
        SampleDialogs one;
        one.first = [] { return 1; };
        DialogsGuard<SampleDialogs> outer(one);
        ASSERT_TRUE(InstalledDialogs<SampleDialogs>().first);
        EXPECT_EQ(InstalledDialogs<SampleDialogs>().first(), 1);
        {
            DialogsGuard<SampleDialogs> inner; // starts empty: no dialog leaks in
            EXPECT_FALSE(InstalledDialogs<SampleDialogs>().first);
            inner->second = [] { return 2; };
            EXPECT_EQ(InstalledDialogs<SampleDialogs>().second(), 2);
        }
        EXPECT_EQ(InstalledDialogs<SampleDialogs>().first(), 1);
        EXPECT_FALSE(InstalledDialogs<SampleDialogs>().second);

        SampleDialogs three;
        three.second = [] { return 3; };
        const SampleDialogs before = InstallDialogs(three);
        EXPECT_EQ(before.first(), 1);
        EXPECT_FALSE(InstalledDialogs<SampleDialogs>().first);
    }
    EXPECT_FALSE(InstalledDialogs<SampleDialogs>().first);
    EXPECT_FALSE(InstalledDialogs<SampleDialogs>().second);
}

} // namespace
