// Typing into a data grid from the keyboard: Enter takes the entry and goes
// on down the column (in the wells grid along the row).
#include "ui/pages/data_grid.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace brv {
namespace {

TEST(DataGridKeys, EnterCommitsAndMovesOn)
{
    const struct {
        bool down;
        QPoint afterFirst, afterSecond; // (column, row) of the current cell
    } cases[] = {{true, {1, 2}, {1, 3}}, {false, {2, 1}, {3, 1}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.down ? "down" : "along the row");
        TDataGrid grid;
        grid.SetColCount(4);
        grid.SetRowCount(10);
        grid.EnterMovesDown = c.down;
        QList<QRect> changed;
        QObject::connect(&grid, &TDataGrid::cellsChanged, [&](const QRect &r) { changed << r; });
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        grid.setFocus();
        grid.setCurrentCell(1, 1);
        // The first key opens the editor, the rest go into it.
        for (const QString text : {QStringLiteral("12"), QStringLiteral("7")}) {
            QTest::keyClick(&grid, text.at(0).toLatin1());
            auto *editor = qobject_cast<QLineEdit *>(grid.indexWidget(grid.currentIndex()));
            ASSERT_TRUE(editor);
            QTest::keyClicks(editor, text.mid(1));
            QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::processEvents(); // the editor commits from the event loop
        }
        const QPoint first(1, 1);
        EXPECT_EQ(grid.Cells(first.x(), first.y()), "12");
        EXPECT_EQ(grid.Cells(c.afterFirst.x(), c.afterFirst.y()), "7");
        EXPECT_EQ(QPoint(grid.currentColumn(), grid.currentRow()), c.afterSecond);
        EXPECT_EQ(changed, (QList<QRect>{QRect(first, QSize(1, 1)), QRect(c.afterFirst, QSize(1, 1))}));
        // Enter without an editor moves on as well.
        QTest::keyClick(&grid, Qt::Key_Return);
        EXPECT_EQ(QPoint(grid.currentColumn(), grid.currentRow()),
                  c.down ? QPoint(1, 4) : QPoint(1, 2)); // the row's last cell wraps to the next row
    }
}

} // namespace
} // namespace brv
