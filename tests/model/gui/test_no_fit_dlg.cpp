/*
 * Checks the dialog offered after an automatic fit has failed: its texts, its panel heights, the
 * links that change or lock parameters, and the limits stored by OK. PrepareNoFitDialog fills one
 * dialog object from an analysis list and from Preferences(), and can do so again for another
 * list. Links act on the parameters at once, while iterations, tolerance and the check box reach
 * Preferences() only through an accepted OK. Preferences and number formats are global, so the
 * fixture saves and restores them around each test. Prompts and messages are answered by a
 * scripted service, which also records them.
 */
#include "support/gui/dlg_test_support.h"

#include "model/analysis_datalist.h"
#include "model/datalist.h"
#include "foundation/settings/settings.h"
#include "foundation/units.h"
#include "model/well.h"
#include "platform/format.h"
#include "platform/ui_service.h"
#include "solutions/method_param.h"
#include "model/gui/no_fit_dlg.h"
#include "support/scripted_ui_service.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace brv;
using namespace brv::test;

namespace {

// PW 1 is the well name given to the fixture's Source; the two must match.
const QString Header = QStringLiteral(
    "The automatic fit for <B>PW 1</B> was<B> not successful</B>. This can have different reasons.<BR><BR>Try one "
    "or more of the following options:");

// An observed data list of a named well with its analysis copy; the
// parameters belong to the analysis list.
struct Source {
    TWell well;
    TTimeWaterlevel list;
    // Declared last so that it is destroyed first: it is built on list, and list points to well.
    std::unique_ptr<TAnalysisDatalist> adl;
    explicit Source(const QString &wellName)
    {
        well.SetName(wellName);
        list.SetWell(&well);
        adl = std::make_unique<TAnalysisDatalist>(&list, nullptr);
    }
    // Returns a plain pointer for the test to look at and change; it must not be deleted by the
    // caller.
    TMethodParam *add(const QString &name, const QString &shortName, double value, double lo, double hi,
                      TConvType unit)
    {
        auto *p = new TMethodParam(name, shortName, value, lo, hi, unit, true);
        adl->MethodParams()->Add(p);
        return p;
    }
};

// Holds a prepared dialog for four parameters that differ in what the texts must handle: one with
// a unit, one without, one invisible, and one locked with an overlong short name.
class NoFitDlg : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Taken before the dialog is prepared, so saved holds the untouched settings that later
        // tests compare with and return to.
        saved = Preferences();
        savedFormat = DefaultFormatSettings();
        pT = src.add(QStringLiteral("Transmissivity"), QStringLiteral("T"), 1.5e-3, 1e-9, 1, units::m2_s);
        pS = src.add(QStringLiteral("Storativity"), QStringLiteral("S"), 2e-4, 1e-9, 1, 0);
        pHidden = src.add(QStringLiteral("Hidden"), QStringLiteral("H"), 7, 0, 10, 0);
        // The short name has 21 characters, one more than a link can carry; LockLinksToggleAtOnce
        // relies on that.
        pLocked = src.add(QStringLiteral("Leakage factor"), QStringLiteral("ABCDEFGHIJKLMNOPQRSTU"), 3, 0, 10, 0);
        pS->SetDisplayMask(QStringLiteral("0.000"));
        pHidden->SetVisible(false);
        pLocked->SetLocked(true);
        PrepareNoFitDialog(dlg, src.adl.get());
        // Drops whatever was recorded up to here, so that a test counts only its own requests.
        script.clear();
    }
    void TearDown() override
    {
        Preferences() = saved;
        DefaultFormatSettings() = savedFormat;
    }

    // Builds the expected line from the parameter's current value and its own formatting, so it
    // stays right after a value or the decimal separator has changed.
    QString paramLine(const TMethodParam &p, const QString &unitText) const
    {
        return QStringLiteral("Start value of <b>") + p.Name() + QStringLiteral("</b> is ") +
               p.ValueAsFormattedString() + unitText + QStringLiteral("  <A href=\"Change") + p.ShortName() +
               QStringLiteral("\">Change value</A><BR><BR>");
    }
    // The lines follow the order in which the parameters were added. pHidden is left out because
    // invisible parameters get no line.
    QString paramsText() const
    {
        return paramLine(*pT, QStringLiteral(" [") + UnitDescription(units::m2_s) + QStringLiteral("]")) +
               paramLine(*pS, QString()) + paramLine(*pLocked, QString());
    }

    TPreferences saved;
    TFormatSettings savedFormat;
    ScriptedUiService script;
    ScopedUiService scope{script};
    Source src{QStringLiteral("PW 1")};
    TMethodParam *pT = nullptr, *pS = nullptr, *pHidden = nullptr, *pLocked = nullptr;
    // Declared after src, so the dialog is destroyed before the parameters it was prepared with.
    TDlgNoFit dlg;

    // Each panel shows all of its wrapped text and rows, and the panels
    // follow each other without overlapping.
    void expectEveryRowShown()
    {
        int y = 0;
        // Listed from top to bottom; the sum of the heights is compared with the dialog's height,
        // so a new panel has to be added here as well.
        for (QWidget *w : {static_cast<QWidget *>(dlg.AdvPanelHeader), static_cast<QWidget *>(dlg.AdvPanelParams),
                           static_cast<QWidget *>(dlg.AdvPanelLocked), static_cast<QWidget *>(dlg.AdvPanelIterations),
                           static_cast<QWidget *>(dlg.AdvPanelTolerance),
                           static_cast<QWidget *>(dlg.AdvPanelWrongMeth), dlg.ButtonPanel}) {
            // Carries out a pending layout, so that the heights read next belong to the current
            // text.
            w->layout()->activate();
            EXPECT_GE(w->height(), w->layout()->totalHeightForWidth(w->width())) << w->metaObject()->className();
            // Gives null for a widget that is not a TNoFitPanel; such a widget has no text label
            // to measure.
            if (auto *panel = qobject_cast<TNoFitPanel *>(w)) {
                const QLabel *text = panel->TextLabel();
                EXPECT_GE(text->height(), text->heightForWidth(text->width())) << panel->Text().left(40).toStdString();
            }
            y += w->height();
        }
        // Equal only if the panels fill the dialog without a gap or an overlap: a panel cut off at
        // the bottom would make the sum larger.
        EXPECT_EQ(dlg.height(), y);
    }
};

TEST_F(NoFitDlg, TextsAndHeightsOfThePreparedDialog)
{
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Data fit"));
    EXPECT_EQ(dlg.Buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("Fit again"));
    EXPECT_EQ(dlg.Buttons->button(QDialogButtonBox::Ok)->width(), 90);
    EXPECT_EQ(dlg.AdvPanelHeader->Text(), Header);
    // The 500 and the 1E-8 come from Preferences() as the test program starts with them, since
    // nothing has set them before.
    EXPECT_EQ(dlg.AdvPanelIterations->Text(), QStringLiteral("The current maximum number of iterations is 500."));
    EXPECT_EQ(dlg.AdvPanelTolerance->Text(), QStringLiteral("The current tolerance is 1E-8"));
    EXPECT_TRUE(dlg.CBoxShowDialog->isChecked());
    EXPECT_TRUE(dlg.LblEditNumIterations->text().isEmpty());

    // Hidden gets no lines; the other three one each.
    EXPECT_EQ(dlg.AdvPanelParams->Text(), paramsText());
    EXPECT_EQ(dlg.AdvPanelLocked->Text(),
              QStringLiteral("Transmissivity is unlocked. <A href=\"LockT\">Lock it now</A><BR><BR>"
                             "Storativity is unlocked. <A href=\"LockS\">Lock it now</A><BR><BR>"
                             "Leakage factor is locked. <A href=\"UnlockABCDEFGHIJKLMNOPQRSTU\">Unlock it now</A>"
                             "<BR><BR>"));
    expectEveryRowShown();
    // Kept for the comparison with the second list, which has one visible parameter instead of
    // three.
    const int sum = dlg.height();
    const int paramsHeight = dlg.AdvPanelParams->height();

    // Reused for a list with fewer parameters: the panels shrink again.
    Preferences().MaxIterations = 2000;
    // Preferences are read while the dialog is prepared, so changes have to be made before the
    // next call to show up.
    Preferences().FitTolerance = 1.23e-12;
    Preferences().ShowNoFitDialog = false;
    // An entry left from the last use; preparing the dialog again must clear it.
    dlg.LblEditTolerance->setText(QStringLiteral("1"));
    Source other(QStringLiteral("OW 2"));
    other.add(QStringLiteral("Storativity"), QStringLiteral("S"), 2e-4, 1e-9, 1, 0);
    PrepareNoFitDialog(dlg, other.adl.get());
    EXPECT_TRUE(dlg.AdvPanelHeader->Text().contains(QStringLiteral("<B>OW 2</B>")));
    EXPECT_EQ(dlg.AdvPanelIterations->Text(), QStringLiteral("The current maximum number of iterations is 2000."));
    EXPECT_EQ(dlg.AdvPanelTolerance->Text(), QStringLiteral("The current tolerance is 1.23E-12"));
    EXPECT_FALSE(dlg.CBoxShowDialog->isChecked());
    EXPECT_TRUE(dlg.LblEditTolerance->text().isEmpty());
    expectEveryRowShown();
    EXPECT_LT(dlg.AdvPanelParams->height(), paramsHeight);
    EXPECT_LT(dlg.height(), sum);
}

// Larger text (a bigger font, long names and values) makes the panels
// higher instead of cutting their last rows.
TEST_F(NoFitDlg, PanelsGrowWithTheirText)
{
    // Enlarges the font by 60 percent. The dialog has to be prepared again afterwards, because
    // that is when the heights are computed.
    QFont big = dlg.font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    dlg.setFont(big);
    src.add(QStringLiteral("Ratio Sy/S of the specific yield to the storage coefficient"), QStringLiteral("SY/S"),
            2530.123456, 1, 1e6, 0);
    PrepareNoFitDialog(dlg, src.adl.get());
    expectEveryRowShown();
    dlg.show();
    // Lets the pending layout events run, so that the positions compared below are final.
    QApplication::processEvents();
    const QByteArray shots = qgetenv("BRIVANTO_SHOTS");
    if (!shots.isEmpty())
        dlg.grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/no_fit_dialog.png"));
    // The labelled edits keep a gap between label and field.
    for (QLineEdit *edit : {dlg.LblEditNumIterations, dlg.LblEditTolerance}) {
        // The form layout is reached by position: the third item of the panel's layout, then the
        // first item inside it. Reordering the panel means changing these indexes.
        auto *form = qobject_cast<QFormLayout *>(edit->parentWidget()->layout()->itemAt(2)->layout()->itemAt(0)->layout());
        ASSERT_NE(form, nullptr);
        QWidget *label = form->labelForField(edit);
        ASSERT_NE(label, nullptr);
        EXPECT_GE(edit->geometry().left() - label->geometry().right(), 8);
    }
    // The edits sit in different panels, so their left edges are compared in the dialog's
    // coordinates.
    EXPECT_EQ(dlg.LblEditNumIterations->mapTo(&dlg, QPoint()).x(), dlg.LblEditTolerance->mapTo(&dlg, QPoint()).x());
}

TEST_F(NoFitDlg, ChangeLinksAskForTheValue)
{
    // A comma makes sure that entries and offered values follow the user's format and not a fixed
    // point.
    DefaultFormatSettings().DecimalSeparator = u',';
    struct Case {
        const char *anchor;
        std::optional<QString> input; // nullopt: not asked / cancelled
        bool asked;
        double expectT;
    };
    // expectT is the value after the click. The start value is 1.5e-3 and the range 1e-9 to 1, so
    // 5 ends at 1, while a refused, cancelled or unmatched click leaves 1.5e-3.
    const Case cases[] = {
        {"ChangeT", QStringLiteral("2,5E-2"), true, 2.5e-2},  // the user's decimal separator
        {"ChangeT", QStringLiteral("abc"), true, 1.5e-3},     // no number: refused with a message
        {"ChangeT", QStringLiteral("0,0015"), true, 1.5e-3},  // the value offered, OK: unchanged
        {"ChangeT", QStringLiteral("5"), true, 1},            // clamped into the range
        {"ChangeT", std::nullopt, true, 1.5e-3},              // cancelled
        {"ChangeX", QStringLiteral("1"), false, 1.5e-3},      // unknown short name
        {"Changet", QStringLiteral("1"), false, 1.5e-3},      // case counts
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.anchor);
        // Each row starts from the same value, and preparing the dialog brings its text back in
        // line with it.
        pT->SetValue(1.5e-3);
        PrepareNoFitDialog(dlg, src.adl.get());
        const int height = dlg.AdvPanelParams->height();
        script.clear();
        // An answer is queued only if a prompt is expected, so none is left over for a later row.
        if (c.asked)
            script.answerInput(c.input);
        dlg.AdvPanelParamsAnchorClick(QString::fromLatin1(c.anchor));
        // An empty optional compares unequal to any string, so the cancelled row is not taken for
        // a refusal.
        const bool refused = c.input == QStringLiteral("abc");
        // A refused entry makes two requests, the prompt and then the error message; a link that
        // matches no parameter makes none.
        ASSERT_EQ(script.requests().size(), c.asked ? (refused ? 2u : 1u) : 0u);
        if (c.asked) {
            EXPECT_EQ(script.requests()[0].caption, QStringLiteral("Transmissivity"));
            EXPECT_EQ(script.requests()[0].text,
                      QStringLiteral("New value [") + UnitDescription(units::m2_s) + QStringLiteral("]"));
            EXPECT_EQ(script.requests()[0].defaultText, QStringLiteral("0,0015")); // the current value
        }
        if (refused) {
            EXPECT_EQ(script.requests()[1].kind, ScriptedUiService::Kind::Message);
            EXPECT_EQ(script.requests()[1].text, QStringLiteral("'abc' is not a valid floating point value"));
            EXPECT_EQ(script.requests()[1].type, mtError);
        }
        EXPECT_DOUBLE_EQ(pT->Value(), c.expectT);
        // The text must show the new value right after the click, without another
        // PrepareNoFitDialog.
        EXPECT_EQ(dlg.AdvPanelParams->Text(), paramsText());
        EXPECT_EQ(dlg.AdvPanelParams->height(), height);
    }

    // A parameter without unit gets the bare prompt.
    script.answerInput(QStringLiteral("0,5"));
    // The last row above cleared the script and asked nothing, so the single request counted next
    // belongs to this prompt.
    dlg.AdvPanelParamsAnchorClick(QStringLiteral("ChangeS"));
    ASSERT_EQ(script.requests().size(), 1u);
    EXPECT_EQ(script.requests()[0].text, QStringLiteral("New value"));
    EXPECT_DOUBLE_EQ(pS->Value(), 0.5);
}

TEST_F(NoFitDlg, LockLinksToggleAtOnce)
{
    // Locked and unlocked lines take the same room, so toggling must not change the panel's
    // height.
    const int height = dlg.AdvPanelLocked->height();
    struct Case {
        const char *anchor;
        bool T, Locked;
    };
    // The rows build on each other, as nothing is reset in between: T is locked by the first,
    // unlocked by the second and must stay so through the rest.
    const Case cases[] = {
        {"LockT", true, true},
        {"UnlockT", false, true},
        // A link carries at most 20 characters of the short name, so a
        // longer one is never found, not even through its own link.
        {"UnlockABCDEFGHIJKLMNOPQRSTU", false, true},
        {"LockH", false, true}, // invisible: not shown, but the link has no line anyway
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.anchor);
        dlg.AdvPanelLockedAnchorClick(QString::fromLatin1(c.anchor));
        EXPECT_EQ(pT->Locked(), c.T);
        EXPECT_EQ(pLocked->Locked(), c.Locked);
        EXPECT_EQ(dlg.AdvPanelLocked->Text().startsWith(c.T ? QStringLiteral("Transmissivity is locked.")
                                                            : QStringLiteral("Transmissivity is unlocked.")),
                  true);
        EXPECT_EQ(dlg.AdvPanelLocked->height(), height);
    }
    EXPECT_FALSE(dlg.AdvPanelLocked->Text().contains(QStringLiteral("Hidden")));
    EXPECT_TRUE(script.requests().empty());
}

// A tolerance that is no number is refused with the name of its field, as
// in the options and fit-settings dialogs.
TEST_F(NoFitDlg, OkStoresTheNewLimitsOrRefusesEntriesThatAreNoNumbers)
{
    DefaultFormatSettings().DecimalSeparator = u',';
    // One row holds what is typed, the state of the check box, and either the limits stored by OK
    // or the message that refuses it.
    struct Case {
        const char *iterations, *tolerance;
        bool check;
        int expectIterations;
        double expectTolerance;
        const char *refusal; // the message that keeps the dialog open, or null
    };
    // Empty edits keep the current limits.
    const Case cases[] = {
        {"", "", false, 500, 1e-8, nullptr},
        {"1000", "1,5E-10", true, 1000, 1.5e-10, nullptr},
        {" 700 ", "", true, 700, 1e-8, nullptr},
        {"99999999999", "", false, 500, 1e-8, "'99999999999' is not a valid number of iterations"}, // beyond 32 bits
        {"", "tol", false, 500, 1e-8, "New tolerance: \"tol\" is not a valid number."},
        {"", "1.5E-10", false, 500, 1e-8,
         "New tolerance: \"1.5E-10\" is not a valid number."}, // '.' is not the separator
        // Numbers no fit can work with: none would ever succeed.
        {"0", "", false, 500, 1e-8, "New number of iterations: the value must be a whole number from 1 to 2147483646."},
        {"2147483647", "", false, 500, 1e-8,
         "New number of iterations: the value must be a whole number from 1 to 2147483646."},
        {"", "-5", false, 500, 1e-8, "New tolerance: the value must be greater than 0."},
        {"", "0", false, 500, 1e-8, "New tolerance: the value must be greater than 0."},
        {"", "inf", false, 500, 1e-8, "New tolerance: \"inf\" is not a valid number."},
        {"1", "0,5", true, 1, 0.5, nullptr},
    };
    // The limits apply together: if one entry is refused, neither the other entry nor the check
    // box is stored.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.iterations + std::string("/") + c.tolerance);
        // An accepted row changes the global settings, so each row starts again from the saved
        // ones.
        Preferences() = saved;
        PrepareNoFitDialog(dlg, src.adl.get());
        dlg.LblEditNumIterations->setText(QString::fromLatin1(c.iterations));
        dlg.LblEditTolerance->setText(QString::fromLatin1(c.tolerance));
        dlg.CBoxShowDialog->setChecked(c.check);
        script.clear();
        // Only a refusal opens a message box, and its answer has to be queued before exec() runs.
        if (c.refusal)
            script.answerMessage(mrOk);
        bool stayedOpen = false;
        // Must be registered before exec(), which blocks until the dialog closes. Capturing
        // stayedOpen by reference is fine, as exec() ends within the same pass of the loop.
        WhenModal<TDlgNoFit>([&stayedOpen](TDlgNoFit *d) {
            QTest::mouseClick(d->Buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
            stayedOpen = d->isVisible();
            // After a refusal the dialog is still open, and Cancel is what lets exec() return;
            // this is why the result below is Rejected for these rows.
            if (stayedOpen)
                QTest::mouseClick(d->Buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        });
        EXPECT_EQ(dlg.exec(), c.refusal ? QDialog::Rejected : QDialog::Accepted);
        EXPECT_EQ(stayedOpen, c.refusal != nullptr);
        if (c.refusal) {
            ASSERT_EQ(script.requests().size(), 1u);
            EXPECT_EQ(script.requests()[0].text, QString::fromLatin1(c.refusal));
            // The refused rows clear the check box while the saved setting is on, so a partial
            // store would show up here too.
            EXPECT_EQ(Preferences(), saved);
        } else {
            EXPECT_TRUE(script.requests().empty());
            EXPECT_EQ(Preferences().MaxIterations, c.expectIterations);
            EXPECT_DOUBLE_EQ(Preferences().FitTolerance, c.expectTolerance);
            EXPECT_EQ(Preferences().ShowNoFitDialog, c.check);
        }
    }
}

TEST_F(NoFitDlg, CancelKeepsTheSettingsButNotTheParameterChanges)
{
    Preferences() = saved;
    WhenModal<TDlgNoFit>([](TDlgNoFit *d) {
        // The link locks S at once, while the two changes after it wait for an OK that never
        // comes.
        d->AdvPanelLockedAnchorClick(QStringLiteral("LockS"));
        d->LblEditNumIterations->setText(QStringLiteral("900"));
        d->CBoxShowDialog->setChecked(false);
        QTest::mouseClick(d->Buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    // False stands for no new fit, whether the dialog was cancelled or, as below, not shown.
    EXPECT_FALSE(ExecNoFitDialog(dlg, src.adl.get()));
    EXPECT_TRUE(pS->Locked());
    EXPECT_EQ(Preferences(), saved);

    // Switched off, the dialog does not show at all.
    Preferences().ShowNoFitDialog = false;
    // No WhenModal is registered for this call, so a dialog that did open would have nothing to
    // close it.
    EXPECT_FALSE(ExecNoFitDialog(dlg, src.adl.get()));
}

} // namespace
