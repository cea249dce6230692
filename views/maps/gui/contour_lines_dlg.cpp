/*
 * Lets the user pick a pumping test, one of its analyses and one of that analysis's data lists,
 * together with a time and a grid density. The three choices form a chain: a new test refills the
 * analyses, a new analysis refills the data lists, and a new data list updates the parameter text.
 * No pointer to the current choice is stored; it is worked out from the selected rows and the test
 * list in m_state, so Fill has to run before the choice means anything. Read collects the result,
 * for Apply as well.
 */
#include "views/maps/gui/contour_lines_dlg.h"

#include "views/maps/gui/state_dialog.h"

#include "maps/engine/contour_map.h"
#include "model/analysis.h"
#include "model/pumptest.h"
#include "platform/brivanto_error.h"
#include "platform/ui_service.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace brv {

namespace {

// Looks the text up under the context of the dialog class, since a free function has no tr() of
// its own. Without a translation Qt returns the source text.
QString DlgText(const char *source) { return QCoreApplication::translate("brv::TDlgContourLines", source); }

} // namespace

TDlgContourLines::TDlgContourLines(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(DlgText("Contour lines"));
    auto *calc = new QGroupBox(DlgText("Calculate Contour Lines (Drawdown) of"), this);
    ComboPT = new QComboBox(calc);
    ComboPT->setObjectName(QStringLiteral("ComboPT"));
    LBAnalysis = new QListWidget(calc);
    LBAnalysis->setObjectName(QStringLiteral("LBAnalysis"));
    LBAnalysisDatalist = new QListWidget(calc);
    LBAnalysisDatalist->setObjectName(QStringLiteral("LBAnalysisDatalist"));
    for (QListWidget *l : {LBAnalysis, LBAnalysisDatalist})
        l->setMinimumHeight(90);
    Label10 = new QLabel(DlgText("Method:"), calc);
    Label9 = new QLabel(DlgText("Reservoir Parameters:"), calc);
    Label9->setWordWrap(true);
    LabeledEditTime = new QLineEdit(calc);
    LabeledEditTime->setObjectName(QStringLiteral("LabeledEditTime"));
    LblTime = new QLabel(DlgText("at point of time [s]"), calc);
    auto *form = new QFormLayout(calc);
    form->addRow(DlgText("Pumping Test"), ComboPT);
    form->addRow(DlgText("Analysis"), LBAnalysis);
    form->addRow(DlgText("at Well"), LBAnalysisDatalist);
    form->addRow(Label10);
    form->addRow(Label9);
    form->addRow(LblTime, LabeledEditTime);

    auto *grid = new QGroupBox(DlgText("Grid Density"), this);
    AdvSpinEditRows = new QSpinBox(grid);
    AdvSpinEditRows->setObjectName(QStringLiteral("AdvSpinEditRows"));
    AdvSpinEditCols = new QSpinBox(grid);
    AdvSpinEditCols->setObjectName(QStringLiteral("AdvSpinEditCols"));
    // Starting values only: Fill replaces both the range and the value.
    for (QSpinBox *s : {AdvSpinEditRows, AdvSpinEditCols}) {
        s->setRange(10, 10000);
        s->setValue(100);
    }
    auto *gridForm = new QFormLayout(grid);
    gridForm->addRow(DlgText("Rows"), AdvSpinEditRows);
    gridForm->addRow(DlgText("Columns"), AdvSpinEditCols);

    Buttons = AddStateDialogButtons(this, &BtnApply);
    connect(BtnApply, &QPushButton::clicked, this, [this] {
        if (!m_state.Apply)
            return;
        // Works on a copy of m_state, so that Apply also gets the fields Read does not write, such
        // as the list of tests, while m_state stays as Fill left it.
        TContourLinesDialogState s = m_state;
        Read(s);
        try {
            m_state.Apply(s);
        } catch (const EBrivantoError &e) {
            // The error ends here as a message; the dialog stays open and the entries can be
            // corrected.
            ui().ShowMessage(e.message(), mtError);
        }
    });
    // These signals also fire when code changes the selection, not only on a click, which is why
    // the refilling code below blocks them.
    connect(ComboPT, &QComboBox::currentIndexChanged, this, [this] { ComboPTChange(); });
    connect(LBAnalysis, &QListWidget::currentRowChanged, this, [this] { LBAnalysisClick(); });
    connect(LBAnalysisDatalist, &QListWidget::currentRowChanged, this, [this] { LBAnalysisDatalistClick(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(calc, 1);
    layout->addWidget(grid);
    layout->addWidget(Buttons);
    resize(460, 520);
}

void TDlgContourLines::Fill(const TContourLinesDialogState &State)
{
    // Must come first: currentTest() looks the test up in m_state.Tests, and the handlers called
    // below depend on it.
    m_state = State;
    LblTime->setText(State.TimeCaption);
    LabeledEditTime->setText(State.TimeText);
    // The range goes before the values, because a spin box clamps setValue to the range it has at
    // that moment.
    for (QSpinBox *s : {AdvSpinEditRows, AdvSpinEditCols})
        s->setRange(MinContourGridCells, MaxContourGridCells);
    AdvSpinEditRows->setValue(State.Rows);
    AdvSpinEditCols->setValue(State.Cols);
    {
        // Clearing the combo box and adding the first item both move its current index. Blocked,
        // they do not start the chain on a half-filled list; it runs once, below.
        const QSignalBlocker block(ComboPT);
        ComboPT->clear();
        for (const TPumptest *t : State.Tests)
            ComboPT->addItem(t->Name());
        ComboPT->setCurrentIndex(State.TestIndex);
    }
    // Selects the first analysis and data list by default. The stored choice is set afterwards,
    // from the top of the chain down, because each refill discards the selection below it.
    ComboPTChange();
    const TPumptest *test = currentTest();
    // Row -1 selects nothing, so a State without an analysis overrides the default first row.
    LBAnalysis->setCurrentRow(test && State.Analysis ? test->AnalysisList()->IndexOf(State.Analysis) : -1);
    LBAnalysisClick();
    const TAnalysis *a = currentAnalysis();
    LBAnalysisDatalist->setCurrentRow(a && State.Datalist ? a->IndexOf(State.Datalist) : -1);
    LBAnalysisDatalistClick();
}

TPumptest *TDlgContourLines::currentTest() const
{
    const int t = ComboPT->currentIndex();
    return t >= 0 && t < int(m_state.Tests.size()) ? m_state.Tests[size_t(t)] : nullptr;
}

// Takes the row as the index into AnalysisList(), so ContourAnalysisNames has to give the names in
// that order, one for each analysis. No test or no selected row gives null, which
// currentDatalist() passes on.
TAnalysis *TDlgContourLines::currentAnalysis() const
{
    const TPumptest *test = currentTest();
    const int a = LBAnalysis->currentRow();
    return test && a >= 0 && a < test->AnalysisList()->Count() ? test->AnalysisList()->Items(a) : nullptr;
}

TAnalysisDatalist *TDlgContourLines::currentDatalist() const
{
    const TAnalysis *a = currentAnalysis();
    const int d = LBAnalysisDatalist->currentRow();
    return a && d >= 0 && d < a->Count() ? a->Items(d) : nullptr;
}

void TDlgContourLines::Read(TContourLinesDialogState &State) const
{
    State.TestIndex = ComboPT->currentIndex();
    State.Analysis = currentAnalysis();
    State.Datalist = currentDatalist();
    State.TimeText = LabeledEditTime->text();
    State.Rows = AdvSpinEditRows->value();
    State.Cols = AdvSpinEditCols->value();
}

void TDlgContourLines::ComboPTChange()
{
    // Holds until the method returns, so neither clear() nor setCurrentRow() triggers
    // LBAnalysisClick; the call at the end does it once, also for an empty list.
    const QSignalBlocker block(LBAnalysis);
    LBAnalysis->clear();
    if (const TPumptest *test = currentTest()) {
        LBAnalysis->addItems(ContourAnalysisNames(test));
        LBAnalysis->setCurrentRow(LBAnalysis->count() > 0 ? 0 : -1);
    }
    LBAnalysisClick();
}

void TDlgContourLines::LBAnalysisClick()
{
    const QSignalBlocker block(LBAnalysisDatalist);
    LBAnalysisDatalist->clear();
    if (const TAnalysis *a = currentAnalysis()) {
        LBAnalysisDatalist->addItems(ContourDatalistNames(a));
        LBAnalysisDatalist->setCurrentRow(LBAnalysisDatalist->count() > 0 ? 0 : -1);
        Label10->setText(ContourMethodText(a));
    }
    LBAnalysisDatalistClick();
}

void TDlgContourLines::LBAnalysisDatalistClick()
{
    if (const TAnalysisDatalist *d = currentDatalist())
        Label9->setText(ContourParameterText(d));
}

bool ShowContourLinesDialog(TContourLinesDialogState &State, QWidget *parent)
{
    return RunStateDialog<TDlgContourLines>(State, parent);
}

} // namespace brv
