/*
 * Shows the modal forms that edit report layouts and moves their values between the widgets and
 * the shared preferences. Each Edit function builds a dialog on the stack, copies preferences into
 * its controls and passes it to runLayoutDialog with a lambda that copies the controls back. The
 * lambda runs after OK and not otherwise, so Cancel leaves the preferences as they were. Saving
 * follows the lambda, so the new values are in place by then. The column form and the trend form
 * each serve two reports, with the caller replacing the texts.
 */
#include "views/reports/gui/report_layout_dlg.h"

#include "foundation/settings/settings.h"
#include "platform/settings_store.h"
#include "platform/ui_service.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace brv {

namespace {

// The box is parented to dlg, which deletes it. Both signals go to the dialog's own slots, so
// exec() returns Accepted for OK, while Cancel, Escape or closing the window count as a rejection.
QDialogButtonBox *okCancel(QDialog *dlg)
{
    auto *b = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dlg);
    QObject::connect(b, &QDialogButtonBox::accepted, dlg, &QDialog::accept);
    QObject::connect(b, &QDialogButtonBox::rejected, dlg, &QDialog::reject);
    return b;
}

// The order is part of the stored format: item i is bit i of WellColumns, so inserting or
// reordering names would change the meaning of masks already saved. For example, mask 5 (binary
// 101) ticks the consecutive number and x.
const QStringList &wellColumnNames()
{
    // Built on the first call and kept for the run, so the returned reference stays valid.
    static const QStringList names{
        TColumnsReportLayoutDlg::tr("consecutive number"),
        TColumnsReportLayoutDlg::tr("name"),
        QStringLiteral("x"),
        QStringLiteral("y"),
        TColumnsReportLayoutDlg::tr("altitude (amsl)"),
        TColumnsReportLayoutDlg::tr("altitude (benchmark)"),
        TColumnsReportLayoutDlg::tr("penetration"),
        TColumnsReportLayoutDlg::tr("screen radius"),
        TColumnsReportLayoutDlg::tr("screen length"),
        TColumnsReportLayoutDlg::tr("casing radius"),
        TColumnsReportLayoutDlg::tr("boring radius"),
        TColumnsReportLayoutDlg::tr("bottom of casing - top of aquifer"),
    };
    return names;
}

// The same rule holds for AnalysesColumns, but with its own bit order: bit 5 is the well here and
// the benchmark altitude in the wells list, so the two masks cannot be exchanged.
const QStringList &analysesColumnNames()
{
    static const QStringList names{
        TColumnsReportLayoutDlg::tr("Consecutive number"),    TColumnsReportLayoutDlg::tr("Analysis Name"),
        TColumnsReportLayoutDlg::tr("Analysis Performed by"), TColumnsReportLayoutDlg::tr("Analysis Date"),
        TColumnsReportLayoutDlg::tr("Method name"),           TColumnsReportLayoutDlg::tr("Well"),
    };
    return names;
}

// Runs a dialog made by the caller; on OK lets it write its values back and
// saves every setting.
template <typename Dlg, typename Apply> bool runLayoutDialog(Dlg &dlg, Apply apply)
{
    if (dlg.exec() != QDialog::Accepted)
        return false;
    apply();
    try {
        SavePreferences();
    } catch (const SettingsError &e) {
        // The new layout holds for this run even when it cannot be stored.
        ui().ShowMessage(e.message(), mtError);
    }
    // True means that the user confirmed, not that the save succeeded: a SettingsError has been
    // reported above and still ends here. Other exception types pass on to the caller.
    return true;
}

// Whole millimetres, as the spin boxes show them. They must stay within the ranges set in the
// constructor (100, 200 and 250), or QSpinBox would clamp them.
constexpr int kLugeonCol1Factory = 20;
constexpr int kLugeonCol3Factory = 30;
constexpr int kLugeonRowFactory = 45;

} // namespace

// The texts set here are those of the wells report. The column list stays empty until SetColumns
// is called, which must happen before the dialog is run.
TColumnsReportLayoutDlg::TColumnsReportLayoutDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(TColumnsReportLayoutDlg::tr("Wells report settings"));
    GroupBox = new QGroupBox(TColumnsReportLayoutDlg::tr("Customize the wells report layout"), this);
    CheckBox = new QCheckBox(TColumnsReportLayoutDlg::tr("Print well image with legend"), GroupBox);
    ColumnsLabel = new QLabel(TColumnsReportLayoutDlg::tr("Columns"), GroupBox);
    Columns = new QListWidget(GroupBox);
    ColumnsLabel->setBuddy(Columns);
    auto *g = new QVBoxLayout(GroupBox);
    g->addWidget(CheckBox);
    g->addWidget(ColumnsLabel);
    g->addWidget(Columns);
    Buttons = okCancel(this);
    auto *l = new QVBoxLayout(this);
    l->addWidget(GroupBox);
    l->addWidget(Buttons);
}

// Clears the list first, so a second call replaces the columns instead of appending to them. Mask
// bits beyond the last name have no item and come back as 0 from ColumnMask.
void TColumnsReportLayoutDlg::SetColumns(const QStringList &names, int mask)
{
    Columns->clear();
    for (int i = 0; i < names.size(); ++i) {
        // Giving the list as parent appends the item and makes the list its owner, so no addItem
        // call is needed.
        auto *item = new QListWidgetItem(names[i], Columns);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Mask 6 (binary 110) leaves item 0 unticked and ticks items 1 and 2.
        item->setCheckState(((mask >> i) & 1) ? Qt::Checked : Qt::Unchecked);
    }
}

// The inverse of SetColumns: ticked items 0 and 3 give 1 + 8 = 9, and nothing ticked gives 0.
int TColumnsReportLayoutDlg::ColumnMask() const
{
    int mask = 0;
    // Stops after bit 30, because bit 31 is the sign bit of a 32-bit int.
    for (int i = 0; i < Columns->count() && i < 31; ++i)
        if (Columns->item(i)->checkState() == Qt::Checked)
            mask |= 1 << i;
    return mask;
}

TAnalysisReportLayoutDlg::TAnalysisReportLayoutDlg(QWidget *parent) : QDialog(parent)
{
    // The text is looked up in the translation context of TColumnsReportLayoutDlg, as in the other
    // dialogs here, so its translation must be filed under that class and not under this one.
    setWindowTitle(TColumnsReportLayoutDlg::tr("Analysis report settings"));
    CBPWDist = new QCheckBox(TColumnsReportLayoutDlg::tr("Print radius as radial distance for pumping well"), this);
    CBHideStorativity = new QCheckBox(TColumnsReportLayoutDlg::tr("Hide storativity for pumping well"), this);
    Buttons = okCancel(this);
    auto *l = new QVBoxLayout(this);
    l->addWidget(CBPWDist);
    l->addWidget(CBHideStorativity);
    l->addWidget(Buttons);
}

TLugeonSummaryLayoutDlg::TLugeonSummaryLayoutDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(TColumnsReportLayoutDlg::tr("Lugeon Tests Summary Report"));
    // QSpinBox clamps setValue to this range. A stored first column of 1500 (150 mm) therefore
    // shows as 100 mm, and OK writes back 1000.
    auto makeSpin = [this](int max) {
        auto *s = new QSpinBox(this);
        s->setRange(0, max);
        s->setSuffix(QStringLiteral(" mm"));
        return s;
    };
    SpinCol1 = makeSpin(100);
    SpinCol3 = makeSpin(200);
    SpinRowHeight = makeSpin(250);
    CBLugeons = new QCheckBox(TColumnsReportLayoutDlg::tr("Lugeons"), this);
    CBFlowP = new QCheckBox(TColumnsReportLayoutDlg::tr("Flow vs. Pressure"), this);
    CBPressure = new QCheckBox(TColumnsReportLayoutDlg::tr("Pressure"), this);
    LinkRestore = new QLabel(TColumnsReportLayoutDlg::tr("<a href=\"restore\">Restore factory settings</a>"), this);
    // Makes the link usable with mouse and keyboard. A QLabel does not open links by itself unless
    // told to, so activation arrives as linkActivated, and the handler ignores the link's target
    // text.
    LinkRestore->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(LinkRestore, &QLabel::linkActivated, this, [this] { RestoreFactorySettings(); });
    Buttons = okCancel(this);

    auto *widths = new QGroupBox(TColumnsReportLayoutDlg::tr("Column widths"), this);
    auto *f = new QFormLayout(widths);
    f->addRow(TColumnsReportLayoutDlg::tr("Test Interval"), SpinCol1);
    f->addRow(TColumnsReportLayoutDlg::tr("Result"), SpinCol3);
    f->addRow(TColumnsReportLayoutDlg::tr("Row height"), SpinRowHeight);
    auto *charts = new QGroupBox(TColumnsReportLayoutDlg::tr("Charts"), this);
    auto *c = new QVBoxLayout(charts);
    c->addWidget(CBLugeons);
    c->addWidget(CBFlowP);
    c->addWidget(CBPressure);
    auto *l = new QVBoxLayout(this);
    l->addWidget(widths);
    l->addWidget(charts);
    l->addWidget(LinkRestore);
    l->addWidget(Buttons);
}

void TLugeonSummaryLayoutDlg::SetValues(int col1, int col3, int rowHeight, bool lugeon, bool flowP, bool pressure)
{
    // Stored in 0.1 mm, shown in whole millimetres (truncated).
    SpinCol1->setValue(col1 / 10);
    SpinCol3->setValue(col3 / 10);
    SpinRowHeight->setValue(rowHeight / 10);
    CBLugeons->setChecked(lugeon);
    CBFlowP->setChecked(flowP);
    CBPressure->setChecked(pressure);
}

// Changes the controls and not the preferences, so Cancel still discards the restored values. The
// factor 10 cancels the division in SetValues: a row height of 45 is passed as 450 and shows as 45
// mm.
void TLugeonSummaryLayoutDlg::RestoreFactorySettings()
{
    SetValues(kLugeonCol1Factory * 10, kLugeonCol3Factory * 10, kLugeonRowFactory * 10, true, true, true);
}

TTrendReportLayoutDlg::TTrendReportLayoutDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(TColumnsReportLayoutDlg::tr("Trend Analysis Report"));
    GroupBox = new QGroupBox(TColumnsReportLayoutDlg::tr("Customize the Trend Analysis report layout"), this);
    CBtTest = new QCheckBox(TColumnsReportLayoutDlg::tr("Print t-Test results"), GroupBox);
    CBGraph = new QCheckBox(TColumnsReportLayoutDlg::tr("Print diagram"), GroupBox);
    RGDataColumns = new QGroupBox(TColumnsReportLayoutDlg::tr("Data columns"), GroupBox);
    // Radio buttons with the same parent exclude each other, so placing both in RGDataColumns is
    // enough without a button group.
    RBOneColumn = new QRadioButton(QStringLiteral("1"), RGDataColumns);
    RBTwoColumns = new QRadioButton(QStringLiteral("2"), RGDataColumns);
    auto *r = new QHBoxLayout(RGDataColumns);
    r->addWidget(RBOneColumn);
    r->addWidget(RBTwoColumns);
    auto *g = new QVBoxLayout(GroupBox);
    g->addWidget(CBtTest);
    g->addWidget(CBGraph);
    g->addWidget(RGDataColumns);
    Buttons = okCancel(this);
    auto *l = new QVBoxLayout(this);
    l->addWidget(GroupBox);
    l->addWidget(Buttons);
}

void TTrendReportLayoutDlg::SetDataColumns(int columns)
{
    if (columns == 1)
        RBOneColumn->setChecked(true);
    else
        RBTwoColumns->setChecked(true);
}

// Gives 2 when neither button is checked, as before the first SetDataColumns. A stored 0 or 3 thus
// becomes 2 once the dialog is confirmed.
int TTrendReportLayoutDlg::DataColumns() const { return RBOneColumn->isChecked() ? 1 : 2; }

bool EditWellReportLayout(QWidget *Owner)
{
    // A reference to the shared settings, so the assignments in the lambda change them directly.
    // The lambda's captures stay valid because runLayoutDialog calls it while dlg still exists.
    TPreferences &p = Preferences();
    TColumnsReportLayoutDlg dlg(Owner);
    dlg.CheckBox->setChecked(p.WellImage);
    dlg.SetColumns(wellColumnNames(), p.WellColumns);
    return runLayoutDialog(dlg, [&] {
        p.WellImage = dlg.CheckBox->isChecked();
        p.WellColumns = dlg.ColumnMask();
    });
}

// Reuses the wells form, so the texts must be replaced before runLayoutDialog shows it. The check
// box that stands for WellImage there carries AnalysesAverage here.
bool EditAnalysesReportLayout(QWidget *Owner)
{
    TPreferences &p = Preferences();
    TColumnsReportLayoutDlg dlg(Owner);
    dlg.setWindowTitle(TColumnsReportLayoutDlg::tr("Analyses Results Report"));
    dlg.GroupBox->setTitle(TColumnsReportLayoutDlg::tr("Customize the analyses report layout"));
    dlg.CheckBox->setText(TColumnsReportLayoutDlg::tr("Print average value"));
    dlg.CheckBox->setChecked(p.AnalysesAverage);
    dlg.SetColumns(analysesColumnNames(), p.AnalysesColumns);
    return runLayoutDialog(dlg, [&] {
        p.AnalysesAverage = dlg.CheckBox->isChecked();
        p.AnalysesColumns = dlg.ColumnMask();
    });
}

bool EditAnalysisReportLayout(QWidget *Owner)
{
    TPreferences &p = Preferences();
    TAnalysisReportLayoutDlg dlg(Owner);
    dlg.CBPWDist->setChecked(p.AnalysisPWDist);
    dlg.CBHideStorativity->setChecked(p.HideStorativity);
    // The boxes are read inside the lambda because their state is final only after exec() has
    // returned.
    return runLayoutDialog(dlg, [&] {
        p.AnalysisPWDist = dlg.CBPWDist->isChecked();
        p.HideStorativity = dlg.CBHideStorativity->isChecked();
    });
}

bool EditLugeonSummaryLayout(QWidget *Owner)
{
    TPreferences &p = Preferences();
    TLugeonSummaryLayoutDlg dlg(Owner);
    // Pass the stored tenths of a millimetre as they are; SetValues does the scaling.
    dlg.SetValues(p.WDCol1, p.WDCol3, p.WDRowHeight, p.WDLugeonChart, p.WDFlowPChart, p.WDPressureChart);
    return runLayoutDialog(dlg, [&] {
        // Converts back to 0.1 mm: a box showing 25 stores 250. After OK the three sizes are
        // therefore multiples of 10.
        p.WDCol1 = dlg.SpinCol1->value() * 10;
        p.WDCol3 = dlg.SpinCol3->value() * 10;
        p.WDRowHeight = dlg.SpinRowHeight->value() * 10;
        p.WDLugeonChart = dlg.CBLugeons->isChecked();
        p.WDFlowPChart = dlg.CBFlowP->isChecked();
        p.WDPressureChart = dlg.CBPressure->isChecked();
    });
}

bool EditTrendReportLayout(QWidget *Owner)
{
    TPreferences &p = Preferences();
    TTrendReportLayoutDlg dlg(Owner);
    dlg.CBtTest->setChecked(p.tTest);
    dlg.CBGraph->setChecked(p.TrendGraph);
    dlg.SetDataColumns(p.TrendDataColumns);
    return runLayoutDialog(dlg, [&] {
        p.tTest = dlg.CBtTest->isChecked();
        p.TrendGraph = dlg.CBGraph->isChecked();
        p.TrendDataColumns = dlg.DataColumns();
    });
}

// The hidden t-test box is neither filled nor read, so the trend report's tTest keeps its value.
// Diagram and column choice go to the Atm settings, which keeps the two reports independent
// although they share a form.
bool EditBarometricReportLayout(QWidget *Owner)
{
    TPreferences &p = Preferences();
    TTrendReportLayoutDlg dlg(Owner);
    dlg.setWindowTitle(TColumnsReportLayoutDlg::tr("Barometric Effects Report"));
    dlg.GroupBox->setTitle(TColumnsReportLayoutDlg::tr("Customize the Barometric Effects report layout"));
    dlg.CBtTest->hide();
    dlg.CBGraph->setChecked(p.AtmGraph);
    dlg.SetDataColumns(p.AtmDataColumns);
    return runLayoutDialog(dlg, [&] {
        p.AtmGraph = dlg.CBGraph->isChecked();
        p.AtmDataColumns = dlg.DataColumns();
    });
}

} // namespace brv
