/*
 * Drives the toolbar dialog through its list and its Up button and compares the action list it
 * returns, in which a null pointer stands for a spacer.
 */
#include "ui/dialogs/toolbar_customize_dlg.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace brv;

TEST(ToolbarCustomizeDlg, ShownButtonsComeFirstAndTheTickedOnesMakeTheLayout)
{
    QAction a(QStringLiteral("&New")), b(QStringLiteral("Open")), c(QStringLiteral("Save"));
    const QList<QAction *> available{&a, &b, nullptr, &c};
    // The list becomes Save, spacer, New and then Open, unticked; the null among the available
    // actions adds no row.
    TToolbarCustomizeDlg dialog(available, {&c, nullptr, &a}, nullptr);
    ASSERT_EQ(dialog.ListButtons->count(), 4);
    EXPECT_EQ(dialog.ListButtons->item(0)->text(), QStringLiteral("Save"));
    EXPECT_EQ(dialog.ListButtons->item(2)->text(), QStringLiteral("New"));
    EXPECT_EQ(dialog.ListButtons->item(3)->checkState(), Qt::Unchecked); // Open, hidden
    EXPECT_EQ(dialog.Layout(), (QList<QAction *>{&c, nullptr, &a}));

    // Open shown and moved to the top; the spacer dropped.
    dialog.ListButtons->item(3)->setCheckState(Qt::Checked);
    dialog.ListButtons->item(1)->setCheckState(Qt::Unchecked);
    dialog.ListButtons->setCurrentRow(3);
    // Three clicks bring Open from row 3 to row 0.
    for (int i = 0; i < 4; ++i)
        dialog.BtnUp->click(); // the last click does nothing at the top
    EXPECT_EQ(dialog.ListButtons->currentRow(), 0);
    EXPECT_EQ(dialog.Layout(), (QList<QAction *>{&b, &c, &a}));
}
