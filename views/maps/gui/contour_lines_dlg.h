#pragma once
// The "Contour lines" dialog: the pumping test, analysis and data list whose
// fitted model the contour map shows, the time and the grid density.
#include "model/map_dialogs.h"

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace brv {

class TDlgContourLines : public QDialog {
    Q_OBJECT
public:
    explicit TDlgContourLines(QWidget *parent = nullptr);

    /// Fills the lists and fields from State and selects its choice.
    void Fill(const TContourLinesDialogState &State);
    /// The choice back into State.
    void Read(TContourLinesDialogState &State) const;

    void ComboPTChange();
    void LBAnalysisClick();
    void LBAnalysisDatalistClick();

    QComboBox *ComboPT;
    QListWidget *LBAnalysis;
    QListWidget *LBAnalysisDatalist;
    QLabel *Label10;
    QLabel *Label9;
    QLabel *LblTime;
    QLineEdit *LabeledEditTime;
    QSpinBox *AdvSpinEditRows;
    QSpinBox *AdvSpinEditCols;
    QDialogButtonBox *Buttons;
    QPushButton *BtnApply;

private:
    TPumptest *currentTest() const;
    TAnalysis *currentAnalysis() const;
    TAnalysisDatalist *currentDatalist() const;

    TContourLinesDialogState m_state;
};

/// The runner behind MapDialogs::contourLinesDialog.
bool ShowContourLinesDialog(TContourLinesDialogState &State, QWidget *parent = nullptr);

} // namespace brv
