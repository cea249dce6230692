#pragma once
// The two dialogs of the barometric correction: the one that computes the
// barometric efficiency from pairs of atmospheric pressure and water level
// (the slope of the water level over the pressure head), and the one that
// holds the atmospheric-pressure record over time.
#include "model/gui/point_grid_dlg.h"

class QLineEdit;

namespace brv {

class TDlgBE : public TPointGridDlg {
    Q_OBJECT
public:
    explicit TDlgBE(QWidget *parent = nullptr);

    void Refresh() override;
    /// Headers with the unit texts, then a first computation.
    void PrepareShow();
    /// The slope b1 of the water level over the pressure head (signed).
    double GetBE() const;

    /// The test's units.
    TConvType Unit_L = 0;
    TConvType Unit_P = 0;

    // The line in the dialog's units, kept while there are no points.
    double ax = 0;
    double bx = 0;

protected:
    void DrawChart(TCmChart &chart, Canvas &canvas) override;

private:
    void showResult(double be);
};

class TDlgAtm : public TPointGridDlg {
    Q_OBJECT
public:
    explicit TDlgAtm(QWidget *parent = nullptr);
    /// Headers with the unit texts, then a first refresh.
    void PrepareShow();

    QString s_Time;
    QString s_Pressure;
    QLineEdit *LabeledEdit2;
};

/// The runners behind ModelDialogs::beDialog and ModelDialogs::atmDialog.
bool ShowBEDialog(TBEDialogState &State);
bool ShowAtmDialog(TAtmDialogState &State);

} // namespace brv
