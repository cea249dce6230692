// Splitter positions kept in the user's settings: restored at the next
// show, and damaged entries fall back to the initial sizes.
#include "ui/services/splitter_sizes.h"

#include "foundation/settings/settings.h"
#include "foundation/settings/temp_settings_fixture.h"
#include "platform/settings_store.h"

#include <QLabel>
#include <QSplitter>
#include <QTest>

using namespace brv;

namespace {

class SplitterSizes : public TempSettingsTest {
protected:
    // A splitter of three labels, 600 pixels wide, shown.
    static std::unique_ptr<QSplitter> splitter()
    {
        auto s = std::make_unique<QSplitter>(Qt::Horizontal);
        for (int i = 0; i < 3; ++i)
            s->addWidget(new QLabel(QString::number(i)));
        // Without handles the full 600 pixels go to the three labels, so the sizes come out as
        // whole shares such as 200, 200, 200 or 100, 200, 300.
        s->setHandleWidth(0);
        s->resize(600, 100);
        return s;
    }
    // Puts raw text under the same name the tests give KeepSplitterSizes, so damaged values can be
    // stored that the program would not write itself.
    static void store(const QString &text)
    {
        SettingsIni ini(SettingsKey);
        ini.WriteString(QStringLiteral("Splitters"), QStringLiteral("Page"), text);
        ini.UpdateFile();
    }
};

TEST_F(SplitterSizes, AMovedSplitterComesBackAtItsPlace)
{
    {
        auto s = splitter();
        KeepSplitterSizes(s.get(), QStringLiteral("Page"), [] { return QList<int>{1, 1, 1}; });
        s->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(s.get()));
        EXPECT_EQ(s->sizes(), (QList<int>{200, 200, 200}));
        s->setSizes({100, 200, 300});
        // QSplitter emits splitterMoved when a handle is dragged but not from setSizes, so the
        // signal is sent by hand.
        emit s->splitterMoved(100, 1);
        // The sizes need not be stored at once, hence the wait before the splitter is destroyed.
        ASSERT_TRUE(QTest::qWaitFor([] { return !StoredSplitterSizes(QStringLiteral("Page")).isEmpty(); }, 3000));
    }
    EXPECT_EQ(StoredSplitterSizes(QStringLiteral("Page")), (QList<int>{100, 200, 300}));
    auto again = splitter();
    // The initial sizes are equal shares, so 100, 200, 300 can only come from the settings.
    KeepSplitterSizes(again.get(), QStringLiteral("Page"), [] { return QList<int>{1, 1, 1}; });
    again->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(again.get()));
    EXPECT_EQ(again->sizes(), (QList<int>{100, 200, 300}));
}

TEST_F(SplitterSizes, DamagedEntriesGiveTheInitialSizes)
{
    // Not a number, too few values, a zero, a negative, one bad value among good ones, and nothing
    // at all.
    for (const char *entry : {"abc", "300,300", "0,300,300", "-5,300,300", "100,x,200", ""}) {
        SCOPED_TRACE(entry);
        store(QString::fromLatin1(entry));
        auto s = splitter();
        KeepSplitterSizes(s.get(), QStringLiteral("Page"), [] { return QList<int>{100, 200, 300}; });
        s->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(s.get()));
        EXPECT_EQ(s->sizes(), (QList<int>{100, 200, 300}));
    }
}

} // namespace
