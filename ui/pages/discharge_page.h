#pragma once
// The discharge page of a pumping test: the time-discharge list of one
// pumping well (constant or variable rate) or the test's discharge-water
// level list (one water level per rate, for specific capacity and well
// losses), in a grid and a chart.
#include "model/field_test.h"
#include "platform/matrix.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace brv {

class TCmChart;
class Canvas;
class TCmChartWindow;
class TDataGrid;
class TDatalist;
class PageHost;
class TPumptest;
class TTimeDischarge;

class TDischargePage : public QWidget {
    Q_OBJECT
public:
    TDischargePage(PageHost &host, QWidget *parent);

    void RefreshDischargePage();
    void ComboDischargeDataTypeClick();
    // The list the page shows: none without an active pumping test.
    TDatalist *GetDischargeDatalist() const;
    bool IsDischargeWaterlevelView() const;
    TTimeDischarge *ActiveDischargeList() const;
    void ShowDischargeData(TDatalist *list);
    TTestCoordinateSystem GetDischargeRefSystem() const;
    // Shows the list when it is one of the page's wells' lists.
    void SelectList(const TDatalist *list);
    // The check before the page may be left (the discharge lists).
    bool CanLeave();
    // Writes the rows of the changed cells back into the shown list.
    void GridDischargeCellsChanged(const QRect &cells);
    void DeleteAll();
    void BtnInterpolateQWLClick();
    // Draws the shown list on a canvas in the chart's mapping.
    void DrawDischargeData(TCmChart &chart, Canvas &canvas);
    // What the chart draws, x in column 0 and y in column 1: a discharge -
    // water level list with its levels in the system the grid shows.
    TMtx ChartPoints() const;
    // Both axes of the chart over the points it draws.
    void SetAxisRanges();

    QListWidget *LBDischargeWells = nullptr;
    QGroupBox *GBoxDischargeType = nullptr;
    QRadioButton *RBConstantRate = nullptr;
    QRadioButton *RBVariableRate = nullptr;
    QLineEdit *EditConstantRate = nullptr;
    QLabel *LblDischarge = nullptr;
    QLineEdit *EditDischarge = nullptr;
    TDataGrid *GridDischarge = nullptr;
    TCmChartWindow *CmChartDischarge = nullptr;
    QWidget *Panel5 = nullptr;
    QComboBox *ComboDischargeDataType = nullptr;
    QPushButton *BtnInterpolateQWL = nullptr;
    QLabel *LblStaticDis = nullptr;
    QLineEdit *LblEditStaticDis = nullptr;
    QComboBox *ComboAltDis = nullptr;

signals:
    /// Another list is shown: the navigator marks it.
    void listShown();

private:
    TPumptest *test() const;
    void RBConstantRateClick();
    void gridToDischargeList(int row, TDatalist *list);
    double topOfCasing() const;

    PageHost &m_host;
    bool m_filling = false;
    double m_staticAtFill = 0;
};

} // namespace brv
