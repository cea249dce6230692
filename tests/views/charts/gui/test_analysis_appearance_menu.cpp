// The templates menu: one item per template in file order, names shown as
// they are, a click hands the name over.
#include "views/charts/gui/analysis_appearance_menu.h"

#include "platform/ini_file.h"

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brv {
namespace {

TEST(AnalysisAppearanceMenu, ItemsInFileOrderWithTheNamesAsTheyStand)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("AnalysisAppearance.ini"));
    {
        IniFile ini(file);
        for (const char *name : {"Report A4", "Q&A look", "Slides"})
            ini.WriteInteger(QString::fromUtf8(name), QStringLiteral("MarkerSize"), 5);
        ini.UpdateFile();
    }
    TAnalysisAppearance appearance(file);
    QMenu menu;
    QString picked;
    PopulateMenu(appearance, &menu, [&](const QString &name) { picked = name; });
    const QList<QAction *> items = menu.actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), QStringLiteral("Report A4"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("Q&&A look")); // shown as "Q&A look", no hot key
    EXPECT_EQ(items[1]->iconText(), QStringLiteral("Q&A look"));
    items[1]->trigger();
    EXPECT_EQ(picked, QStringLiteral("Q&A look"));
}

} // namespace
} // namespace brv
