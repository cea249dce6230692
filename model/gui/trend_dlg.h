#pragma once
// The dialog that takes a natural trend of the water level (a record of
// time and water level, measured before or beside the test), fits a line
// and tests with Student's t whether the trend is significant; and the
// window with the details of that test.
#include "model/gui/point_grid_dlg.h"

class QComboBox;
class QLineEdit;

namespace brv {

class TTTestDetails : public QDialog {
    Q_OBJECT
public:
    explicit TTTestDetails(QWidget *parent = nullptr);
    /// The five value labels: confidence [%], degrees of freedom, t, critical value, Pearson r.
    QLabel *Values[5];
};

class TDlgTrend : public TPointGridDlg {
    Q_OBJECT
public:
    explicit TDlgTrend(QWidget *parent = nullptr);

    void Refresh() override;
    /// Headers with the unit texts, then a first computation.
    void PrepareShow();
    /// The details of the last computation, shown modally.
    void ShowTTestDetails();

    /// The correction's units.
    TConvType Unit_L = 0;
    TConvType Unit_T = 0;

    QComboBox *ComboWells;
    QLineEdit *LabeledEdit1;

    // The last result: the line in the dialog's units and the t-test.
    double ax = 0;
    double bx = 0;
    double rp = 0;
    double rcrit = 0;
    double ttestresult = 0;
    int DF = 0;
    bool sig = false;

protected:
    void AnchorClicked(const QString &anchor) override;
    void DrawChart(TCmChart &chart, Canvas &canvas) override;

private:
    // The line in metres and seconds, kept from the last computation with
    // three points or more.
    double m_slopeSI = 0;
    double m_interceptSI = 0;
};

/// The runner behind ModelDialogs::trendDialog.
bool ShowTrendDialog(TTrendDialogState &State);

} // namespace brv
