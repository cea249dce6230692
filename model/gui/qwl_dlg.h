#pragma once
// The step-test extrapolation dialog: the pumping well's drawdowns on a
// logarithmic time axis with one straight line per rate step, and the grid
// of the drawdown carried to the end of each step, recomputed whenever the
// number of steps, the readings per step or the time interval changes.
#include "model/step_extrapolation.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTableWidget;

namespace brv {

class TCmChartWindow;
class TCmChart;
class Canvas;

class TDlgQWL : public QDialog {
    Q_OBJECT
public:
    explicit TDlgQWL(QWidget *parent = nullptr);

    /// Shows what the state holds; Store hands the edits and the grid back.
    void Load(const TQWLDialogState &State);
    void Store(TQWLDialogState &State) const;
    /// Recomputes the grid from the edits and redraws the chart.
    void Recalculate();

    TCmChartWindow *CmChart;
    QSpinBox *EditNumberQ;
    QSpinBox *EditNumberDP;
    QLabel *LblEditTime;
    QLineEdit *EditTime;
    QCheckBox *CBoxDeltaS;
    QCheckBox *CBoxDeltaT;
    QTableWidget *GridData;
    QDialogButtonBox *Buttons;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void drawSteps(TCmChart &Chart, Canvas &ACanvas);

    TMtx FSteps;  // the discharge cache: end of step, rate
    TMtx FLevels; // the water-level cache: time, ..., drawdown
    std::vector<TStepExtrapolation> FRows;
};

/// The dialog's runner for the model's registry.
TModalResult ShowQWLDialog(TQWLDialogState &State, QWidget *parent = nullptr);

} // namespace brv
