#include "support/gui/dlg_test_support.h"

#include "solutions/gui/display_mask_dlg.h"
#include "solutions/gui/solution_dialogs_qt.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

using namespace brv;
using namespace brv::test;

namespace {

class DisplayMaskDlg : public ::testing::Test {
protected:
    ScopedSolutionDialogs dialogs{QtSolutionDialogs()};

    TMethodParam param{QStringLiteral("Storage coefficient"), QStringLiteral("S"), 0.000123, 1e-7, 0.5, 0, true};
};

TEST_F(DisplayMaskDlg, ShowsTheValueUnderTheTypedMaskAndStoresItOnOk)
{
    param.SetDisplayMask(QStringLiteral("0.00E-0"));
    QString caption, shownMask, firstSample, typedSample;
    WhenModal<TDlgDisplayMask>([&](TDlgDisplayMask *dlg) {
        caption = dlg->windowTitle();
        shownMask = dlg->EdtValueFormat->text();
        firstSample = dlg->LblSample->text();
        dlg->EdtValueFormat->clear();
        QTest::keyClicks(dlg->EdtValueFormat, QStringLiteral("0.0000"));
        typedSample = dlg->LblSample->text();
        QTest::mouseClick(dlg->Buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    ASSERT_TRUE(param.EditDisplayMask());
    EXPECT_EQ(caption, QStringLiteral("Edit value format"));
    EXPECT_EQ(shownMask, QStringLiteral("0.00E-0"));
    EXPECT_EQ(firstSample, QStringLiteral("Example display: 1.23E-4"));
    EXPECT_EQ(typedSample, QStringLiteral("Example display: 0.0001"));
    EXPECT_EQ(param.DisplayMask(), QStringLiteral("0.0000"));
}

TEST_F(DisplayMaskDlg, CancelKeepsTheMask)
{
    param.SetDisplayMask(QStringLiteral("0.###"));
    WhenModal<TDlgDisplayMask>([](TDlgDisplayMask *dlg) {
        dlg->EdtValueFormat->setText(QStringLiteral("0"));
        QTest::mouseClick(dlg->Buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    EXPECT_FALSE(param.EditDisplayMask());
    EXPECT_EQ(param.DisplayMask(), QStringLiteral("0.###"));
}

TEST_F(DisplayMaskDlg, BuildButtonsWriteMasksForTheDecimals)
{
    struct Case {
        int digits;
        bool scientific;
        const char *mask;
    };
    const Case cases[] = {
        {3, false, "0.000"}, {1, true, "0.0E-0"}, {2, true, "0.00E-0"},
        {0, true, "0E-0"},   {0, false, "0"},     {12, false, "0.000000000000"},
    };
    TDlgDisplayMask dlg;
    dlg.SetExampleValue(1234.5678);
    EXPECT_EQ(dlg.SpinEditDigits->value(), 2);
    EXPECT_EQ(dlg.SpinEditDigits->maximum(), 12);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mask);
        dlg.SpinEditDigits->setValue(c.digits);
        QTest::mouseClick(c.scientific ? dlg.BtnScientific : dlg.BtnNumeric, Qt::LeftButton);
        EXPECT_EQ(dlg.EdtValueFormat->text(), QString::fromLatin1(c.mask));
    }
    dlg.SpinEditDigits->setValue(1);
    QTest::mouseClick(dlg.BtnNumeric, Qt::LeftButton);
    EXPECT_EQ(dlg.LblSample->text(), QStringLiteral("Example display: 1234.6"));
}

TEST_F(DisplayMaskDlg, AnOddMaskIsShownAsTheFormatterWritesIt)
{
    TDlgDisplayMask dlg;
    dlg.SetExampleValue(2.5);
    dlg.EdtValueFormat->setText(QStringLiteral("\"x\""));
    EXPECT_EQ(dlg.LblSample->text(), QStringLiteral("Example display: x"));
}

} // namespace
