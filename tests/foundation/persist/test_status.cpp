// Status list: sorted, case-insensitive, duplicates ignored, notifies.
#include "foundation/persist/object_list.h"
#include "foundation/persist/status.h"

#include <gtest/gtest.h>

using namespace brv;

namespace {
// Pairs a status list with a counter that its change callback raises. The callback holds this
// object's address, so a Watched must stay where it was built: a copy would go on counting in the
// first one.
struct Watched {
    TStatus status;
    int changes = 0;
    Watched()
    {
        status.OnChange = [this](TStatus &) { ++changes; };
    }
};
} // namespace

TEST(Status, KeepsKindsInOrderAndTextsOnce)
{
    Watched w;
    w.status.Add(QStringLiteral("[Warning] Well radius is zero"));
    w.status.Add(QStringLiteral("[Error] No pumping rate"));
    w.status.Add(QStringLiteral("[Message] Fit converged"));
    w.status.Add(QStringLiteral("[Error] Data list is empty"));
    // Lines are ordered by their whole text, so the bracketed prefix groups the kinds: Error
    // before Message before Warning, whatever the order of the Add calls.
    EXPECT_EQ(w.status.Lines(), (QStringList{QStringLiteral("[Error] Data list is empty"),
                                             QStringLiteral("[Error] No pumping rate"),
                                             QStringLiteral("[Message] Fit converged"),
                                             QStringLiteral("[Warning] Well radius is zero")}));
    EXPECT_EQ(w.changes, 4);

    // The same text again, or in another letter case: nothing changes.
    EXPECT_EQ(w.status.Add(QStringLiteral("[Error] No pumping rate")), 1);
    // Add returns the index of the line already held. "Data list is empty" sorts to 0, so this one
    // is at 1, and its first spelling stays.
    EXPECT_EQ(w.status.Add(QStringLiteral("[ERROR] no PUMPING rate")), 1);
    EXPECT_EQ(w.status.Count(), 4);
    EXPECT_EQ(w.changes, 4);
    EXPECT_EQ(w.status[1], QStringLiteral("[Error] No pumping rate"));
    EXPECT_EQ(w.status.IndexOf(QStringLiteral("[message] FIT CONVERGED")), 2);
    EXPECT_EQ(w.status.IndexOf(QStringLiteral("[Message] Fit diverged")), -1);

    // Letter case does not decide the order either.
    TStatus mixed;
    for (const char *line : {"[warning] b", "[Warning] A", "[ERROR] z", "[error] Y"})
        mixed.Add(QLatin1String(line));
    // Plain character order would put "[ERROR] z" before "[error] Y", as capitals come first
    // there.
    EXPECT_EQ(mixed.Lines(), (QStringList{QStringLiteral("[error] Y"), QStringLiteral("[ERROR] z"),
                                          QStringLiteral("[Warning] A"), QStringLiteral("[warning] b")}));
}

TEST(Status, ChangesNotify)
{
    Watched w;
    w.status.Clear();
    EXPECT_EQ(w.changes, 0); // nothing to clear
    // Three texts make two lines, and the whole assignment notifies once.
    w.status.Assign(QStringList{QStringLiteral("b"), QStringLiteral("A"), QStringLiteral("a")});
    EXPECT_EQ(w.status.Lines(), (QStringList{QStringLiteral("A"), QStringLiteral("b")}));
    EXPECT_EQ(w.changes, 1);
    w.status.Delete(0);
    EXPECT_EQ(w.changes, 2);
    EXPECT_THROW(w.status.Delete(5), EListError);
    EXPECT_THROW(w.status.Strings(-1), EListError);
    w.status.Clear();
    EXPECT_EQ(w.status.Count(), 0);
    // The two calls that threw did not notify; this Clear accounts for the step from 2 to 3.
    EXPECT_EQ(w.changes, 3);
}
