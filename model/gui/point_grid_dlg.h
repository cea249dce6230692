#pragma once
// The common frame of the dialogs that take a short series of number pairs
// (trend data, barometric-efficiency data, atmospheric-pressure record): an
// explanation with an import link, a numbered grid of two columns, a chart
// of the pairs and a result panel with a refresh link. Each dialog adds its
// own fields, computation and drawing.
#include "drawing/chart_tools.h"
#include "model/data_correction.h"

#include <QDialog>

#include <vector>

class QBoxLayout;
class QDialogButtonBox;
class QLabel;
class QTableWidget;

namespace brv {

class Canvas;
class TCmChart;
class TCmChartWindow;

class TPointGridDlg : public QDialog {
    Q_OBJECT
public:
    /// Rows the grid has at first; more are added as the last one is filled.
    static constexpr int kDefaultRows = 100;
    /// Half size of the point markers in chart units (0.1 mm): a dot of
    /// about 2.4 mm, which stays visible where a point sits on the frame.
    static constexpr int kMarkerSize = 12;

    explicit TPointGridDlg(QWidget *parent = nullptr);

    /// Grid rows 1 .. n from the texts (the grid grows when needed).
    void SetRows(const TGridRows &rows);
    /// Every grid row that holds any text, in grid order.
    TGridRows Rows() const;
    /// The rows whose two cells both read as numbers, in grid order.
    std::vector<TDblPoint> Points() const;
    void SetHeaders(const QString &x, const QString &y);
    QString HeaderX() const;
    QString HeaderY() const;
    /// Fills the grid from a text file (".TXT", ".CSV") or a workbook
    /// (".XLS", ".XLSX"); other files are refused with a message. False when
    /// nothing was read.
    bool ImportFile(const QString &fileName);
    /// Reads the points, computes and repaints.
    virtual void Refresh();

    QLabel *AdvPanel1;
    QTableWidget *GridData;
    TCmChartWindow *CmChart;
    QLabel *AdvPanelResult;
    QDialogButtonBox *Buttons;

signals:
    void refreshed();

protected:
    /// Where a dialog puts its own fields, between the explanation and the grid.
    QBoxLayout *FieldsLayout() const { return m_fields; }
    /// A link of the panels other than "opendata" and "refresh".
    virtual void AnchorClicked(const QString &anchor);
    /// Axis ranges from the points (0 to 1 without points).
    void ScaleAxes(const std::vector<TDblPoint> &points);
    /// Drawing after the chart's frame and axes.
    virtual void DrawChart(TCmChart &chart, Canvas &canvas);
    bool eventFilter(QObject *watched, QEvent *event) override;

    std::vector<TDblPoint> FPoints;

private:
    void anchor(const QString &anchor);
    void importData();
    void renumber();
    QBoxLayout *m_fields;
};

/// Sizes an automatic chart to its control at once (resize handling).
void FitChartToControl(TCmChartWindow *chart);

/// Text of a dialog of this folder in the program's language.
QString PointGridText(const char *source);

} // namespace brv
