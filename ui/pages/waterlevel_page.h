#pragma once
// The water-level page: the water-level lists of the active test (one per
// observed well of a pumping test, the one list of a slug test), shown in the
// test's reference system in a grid with the columns of the list's
// corrections, and charted as drawdowns.
#include "model/field_test.h"

#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolBar;

namespace brv {

class Canvas;
class TCmChart;
class TCmChartWindow;
class TDataGrid;
class TDataCorrection;
class TDatalist;
class TObjectList;
class PageHost;
class TTimeWaterlevel;

class TWaterlevelPage : public QWidget {
    Q_OBJECT
public:
    TWaterlevelPage(PageHost &host, QWidget *parent);

    void RefreshWaterlevelPage();
    void LBWaterlevelsClick();
    TTimeWaterlevel *ActiveWaterlevelList() const;
    void FillWaterlevelGrid();
    void AutoscaleWaterlevelChart();
    // The time axis's segments, as many (up to five) as its labels have room for.
    void FitTimeLabels();
    void GridWaterlevelsCellsChanged(const QRect &cells);
    // Chooses the reference system of the combo's item index (with the
    // checks for a missing elevation).
    void ComboAltSystemClick(int index);
    void SelectList(const TDatalist *list);
    void DeleteAll();
    void UpdateWaterlevelChartHint();
    void DrawWaterlevelData(TCmChart &chart, Canvas &canvas, bool withStart);
    // The mouse mode of the chart (csStandard, csZooming, csPanning).
    void SetChartMode(int state);
    // The grid row of the matrix row near a point of the chart (paint-box
    // pixels), or -1.
    int LocatePoint(int x, int y);
    // A header link of a correction column: "delete" deletes the
    // correction, "global" and "local" open its dialog.
    void GridWaterlevelsAnchorClick(const QString &anchor, int col);
    // The correction that a grid column shows, found in the list it belongs
    // to (the test's global ones first, then the shown list's own), so that
    // a stale grid cannot hand out anything else; owner receives that list.
    // Null for a column of no correction.
    TDataCorrection *CorrectionOfColumn(int col, TObjectList **owner = nullptr) const;
    // Deletes the correction of the current column, after asking.
    void DeleteCurrentCorrection();
    // Edits the correction of a column (its dialog); a correction that became
    // global or local moves to that list.
    void EditCorrectionColumn(int col);

    QListWidget *LBWaterlevels = nullptr;
    QLabel *LblStaticWL = nullptr;
    QLineEdit *EditStaticWL = nullptr;
    QLabel *LblWLT0 = nullptr;
    QLineEdit *EditWLT0 = nullptr;
    QLabel *LblUserWL = nullptr;
    QLineEdit *LabeledEditWL = nullptr;
    QLabel *LblTrivadelPosition = nullptr;
    QLineEdit *EditTrivadelPosition = nullptr;
    QToolBar *RzToolbar1 = nullptr;
    // The place in RzToolbar1 before which the window puts its import and
    // correction commands.
    QAction *PlaceOfCorrections = nullptr;
    // The chart's mouse modes and Autoscale, above the chart.
    QToolBar *ChartToolbarWL = nullptr;
    QComboBox *ComboAltSystem = nullptr;
    QAction *ChartWLStdView = nullptr;
    QAction *ChartWLZoomView = nullptr;
    QAction *ChartWLPanView = nullptr;
    TDataGrid *GridWaterlevels = nullptr;
    TCmChartWindow *CmChartWaterlevel = nullptr;

signals:
    /// Another list is shown: the navigator marks it, and the correction
    /// and filter commands follow it.
    void listShown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TTest *test() const;
    double topOfCasing(const TTimeWaterlevel *list) const;
    void gridToWaterlevelList(int row, TTimeWaterlevel *list, int baseCols);
    void refreshMatrix(TTimeWaterlevel *list) const;
    void removeDuplicates(TTimeWaterlevel *list);
    void setCorrectionHeader(int col, TDataCorrection *c, const QString &anchor, const QString &L);

    PageHost &m_host;
    double m_staticAtFill = 0;
    bool m_scaledOnData = false; // the left axis was last scaled on finite drawdowns
};

} // namespace brv
