// The data-filter dialog through TDataFilter::Edit: filling, the checks of
// the selected kind, Apply as a preview of what OK keeps, and Cancel.
#include "model/gui/data_filter_dlg.h"

#include "model/gui/model_dialogs_qt.h"
#include "model/model_dialogs.h"
#include "support/gui/dlg_test_support.h"
#include "support/scripted_ui_service.h"

#include "dialog_test_tools.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cmath>

namespace brv {
namespace {

using test::WhenModal;

class FilterDlg : public ::testing::Test {
protected:
    FilterDlg() : T(200), Y(200)
    {
        filter.SetOnGetUnit_L([] { return units::m; });
        filter.SetOnGetUnit_T([] { return units::min; });
        // A minute-by-minute record whose level first falls fast, then slowly.
        for (int i = 0; i < T.Length(); ++i) {
            T[i] = i + 1;
            Y[i] = std::log10(T[i]);
        }
    }
    int kept() const
    {
        TMtx out;
        return filter.FilterData(&T, &Y, nullptr, out);
    }
    static void click(TDlgFilter *dlg, QDialogButtonBox::StandardButton which)
    {
        QTest::mouseClick(dlg->Buttons->button(which), Qt::LeftButton);
    }
    QStringList messages() const
    {
        QStringList out;
        for (const auto &r : script.requests())
            out << r.text;
        return out;
    }

    ScopedModelDialogs dialogs{QtModelDialogs()};
    ScriptedUiService script;
    ScopedUiService scope{script};
    TDataFilter filter;
    TVec T, Y;
};

TEST_F(FilterDlg, ApplyPreviewsWhatOkKeeps)
{
    filter.SetFilterType(ftTime);
    filter.SetDeltaT(5);
    std::vector<int> previews;
    const auto redraw = [&](TObject *) { previews.push_back(kept()); };
    const struct {
        const char *name;
        QRadioButton *TDlgFilter::*kind;
        QLineEdit *TDlgFilter::*edit;
        const char *value;
    } cases[] = {
        {"linear time", &TDlgFilter::RBByTime, &TDlgFilter::EdtDeltaT, "10"},
        {"logarithmic time", &TDlgFilter::RBByLogTime, &TDlgFilter::EdtPointsPerDecade, "5"},
        {"drawdown", &TDlgFilter::RBByDrawdown, &TDlgFilter::EdtDeltaS, "0.1"},
    };
    bool first = true;
    for (const auto &c : cases) {
        previews.clear();
        WhenModal<TDlgFilter>([&](TDlgFilter *dlg) {
            if (first) {
                test::SaveShot(dlg, QStringLiteral("data_filter_dlg"));
                EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Data Filtering Options"));
                EXPECT_EQ(dlg->LblDeltaT->text(), QStringLiteral("Δt [min]"));
                EXPECT_EQ(dlg->LblDeltaS->text(), QStringLiteral("Δs [m]"));
                EXPECT_TRUE(dlg->RBByTime->isChecked());
                EXPECT_EQ(dlg->EdtDeltaT->text(), QStringLiteral("5"));
                EXPECT_TRUE(dlg->EdtDeltaS->text().isEmpty());
                EXPECT_TRUE(dlg->EdtPointsPerDecade->text().isEmpty());
            }
            (dlg->*c.kind)->setChecked(true);
            (dlg->*c.edit)->setText(QString::fromLatin1(c.value));
            click(dlg, QDialogButtonBox::Apply);
            click(dlg, QDialogButtonBox::Ok);
        });
        ASSERT_TRUE(filter.Edit(redraw)) << c.name;
        first = false;
        ASSERT_EQ(previews.size(), 2u) << c.name; // Apply, and OK applies once more
        EXPECT_EQ(previews[0], kept()) << c.name;
        EXPECT_LT(kept(), T.Length()) << c.name;
        EXPECT_GT(kept(), 1) << c.name;
    }
    EXPECT_EQ(filter.FilterType(), ftDrawdown);
    EXPECT_EQ(filter.DeltaS(), 0.1);
    EXPECT_EQ(filter.PointPerDecade(), 5);
    EXPECT_TRUE(script.requests().empty());
}

TEST_F(FilterDlg, FaultyValuesAreRefusedAndApplyKeepsThem)
{
    int redraws = 0;
    const auto redraw = [&](TObject *) { ++redraws; };
    WhenModal<TDlgFilter>([&](TDlgFilter *dlg) {
        dlg->RBByTime->setChecked(true);
        dlg->EdtDeltaT->setText(QStringLiteral("0"));
        click(dlg, QDialogButtonBox::Ok);
        EXPECT_TRUE(dlg->isVisible());
        dlg->RBByLogTime->setChecked(true);
        dlg->EdtPointsPerDecade->setText(QStringLiteral("2.5"));
        click(dlg, QDialogButtonBox::Ok);
        EXPECT_TRUE(dlg->isVisible());
        // Clicking into Δs chooses the drawdown kind, unless a drawdown kind is chosen.
        QTest::mouseClick(dlg->EdtDeltaS, Qt::LeftButton);
        EXPECT_TRUE(dlg->RBByDrawdown->isChecked());
        dlg->RBByFinalDrawdown->setChecked(true);
        QTest::mouseClick(dlg->EdtDeltaS, Qt::LeftButton);
        EXPECT_TRUE(dlg->RBByFinalDrawdown->isChecked());
        QTest::mouseClick(dlg->EdtDeltaT, Qt::LeftButton);
        EXPECT_TRUE(dlg->RBByTime->isChecked());
        dlg->RBByDrawdown->setChecked(true);
        dlg->EdtDeltaS->setText(QStringLiteral("-1"));
        click(dlg, QDialogButtonBox::Apply);
        click(dlg, QDialogButtonBox::Cancel);
    });
    EXPECT_FALSE(filter.Edit(redraw));
    EXPECT_EQ(messages(), (QStringList{"The value 0.00 must be greater than 0.", "2.5 is not a valid number.",
                                       "The value -1.00 must be greater than 0."}));
    EXPECT_EQ(redraws, 0);
    // Apply stored the refused values; the filter is not usable now.
    EXPECT_EQ(filter.FilterType(), ftDrawdown);
    EXPECT_EQ(filter.DeltaS(), -1);
    EXPECT_FALSE(filter.IsValid());
}

} // namespace
} // namespace brv
