#pragma once
// The statistics window: the table of a fit's statistics with the scatter
// picture, saved as a workbook or as text, or printed. StatisticsDlg is the
// whole command; the test only has to hand over its drawdowns, parameters
// and scatter drawing.
#include "charts/scatter_plot.h"
#include "solutions/fit/fit_statistics.h"

#include <QDialog>
#include <QImage>

class QLabel;
class QTableWidget;
class QDialogButtonBox;

namespace brv {

class TCmChartWindow;

class TFormStats : public QDialog {
    Q_OBJECT
public:
    explicit TFormStats(QWidget *parent = nullptr);

    /// Shows Grid; a non-null Picture goes into its picture row.
    void SetGrid(const TStatisticsGrid &Grid, const QImage &Picture = QImage());
    const TStatisticsGrid &Grid() const { return m_grid; }

    /// "savedata" asks for a file and saves, "printdata" prints on the
    /// default printer; other anchors are ignored.
    void AdvPanel1AnchorClick(const QString &Anchor);

    QLabel *AdvPanel1() const { return m_panel; }
    QTableWidget *GridView() const { return m_view; }
    QDialogButtonBox *Buttons() const { return m_buttons; }

    static QString SaveFilter() { return QStringLiteral("MS Excel file (*.XLS)|*.XLS|Text file (*.TXT)|*.TXT"); }

private:
    void saveData();
    void printData();

    TStatisticsGrid m_grid;
    QLabel *m_panel;
    QTableWidget *m_view;
    QDialogButtonBox *m_buttons;
};

/// What the test hands over for its statistics.
struct TStatisticsInput {
    std::vector<double> Times;      // seconds
    std::vector<double> Observed;   // metres
    std::vector<double> Calculated; // metres
    TDerivMethod Method = dmStandard;
    double L = 0;
    TStatisticsHeader Header;
    TConvType LengthUnit = units::m; // the test's length unit
    QString LengthText;              // its description
};

/// The statistics command: computes, fills and shows the window modally.
/// With fewer than two points it shows "Not enough data points for
/// statistics!" and returns false. AChart (may be null) is the scatter chart
/// the picture is drawn with, DrawScatterData the test's points on it.
bool StatisticsDlg(const TStatisticsInput &Input, TCmChartWindow *AChart, const TDrawCanvasEvent &DrawScatterData,
                   QWidget *Parent);

} // namespace brv
