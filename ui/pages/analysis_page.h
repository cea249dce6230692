#pragma once
// The widgets of the Analysis page: the analysis's data lists and method, the
// page's tool bar, and the two charts (diagnostic and analysis) on tabs. The
// page only holds and lays out its widgets; what they show and what their
// commands do is the main window's (main_window_analysis.cpp,
// main_window_fit.cpp), because every command works on the window's active
// analysis.
#include <QWidget>

class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QToolBar;

namespace brv {

class TCmChartWindow;

class TAnalysisPage : public QWidget {
    Q_OBJECT
public:
    explicit TAnalysisPage(QWidget *parent = nullptr);

    // Properties of the analysis, on a strip that folds away to its
    // caption line (a click on the caption folds or unfolds it).
    QWidget *PanelAnaTop = nullptr;
    QLabel *PanelAnaTopCaption = nullptr;
    QWidget *PanelAnaTopBody = nullptr;
    QLineEdit *EditAnaName = nullptr;
    QDateEdit *DTAna = nullptr;
    QLineEdit *EditAnaEvalBy = nullptr; // made by
    QLineEdit *EditAnaEnc = nullptr;    // enclosure
    QLabel *LblAnalysisUser = nullptr;  // caption of the user field
    QLineEdit *LabeledEditAnalysisUser = nullptr;
    QCheckBox *CBoxRecoveryOnly = nullptr;
    QListWidget *CLBAnaData = nullptr; // observed lists, checked when the analysis holds them
    QLabel *LabelMethod = nullptr;     // the method's description

    // The page's commands above the charts; the analysis chart's view
    // commands (mouse modes, zoom, dimensionless view, scale) above it.
    QToolBar *RzToolbar2 = nullptr;
    QToolBar *ToolbarChartView = nullptr;
    QActionGroup *MouseModes = nullptr;
    QAction *AnalysisChartStdView = nullptr;
    QAction *AnalysisChartZoomView = nullptr;
    QAction *AnalysisChartPanView = nullptr;
    QAction *AnalysisApplyPanZoom = nullptr;
    // The dimensionless view, bound to the main window's command.
    QCheckBox *CBoxDimless = nullptr;
    // Scale of the chart's time and drawdown axes (log-log, semi-log, linear).
    QComboBox *ComboAxes = nullptr;

    QTabWidget *PageControlAnalysis = nullptr;
    QWidget *TabSheetDiagnostic = nullptr;
    QWidget *TabSheetAnalysis = nullptr;
    TCmChartWindow *CmChartDiagnostic = nullptr;
    QPushButton *BtnDerivSettings = nullptr; // on the diagnostic tab
    QRadioButton *RBDiagLinLog = nullptr;    // drawdown axis linear
    QRadioButton *RBDiagLogLog = nullptr;    // drawdown axis logarithmic
    QListWidget *ListViewDiag = nullptr;     // pictures of the typical patterns
    TCmChartWindow *CmChartAnalysis = nullptr;
    // While a fit runs the analysis chart is replaced by a picture of itself
    // taken at the start, so that no painting reads the parameters the fit
    // thread is about to write.
    QStackedWidget *ChartStack = nullptr;
    QLabel *FrozenChart = nullptr;
    QWidget *PanelUserHint = nullptr;
    QLabel *LabelHint1 = nullptr;
    QLabel *LabelHint2 = nullptr;

    // Shows the picture instead of the live chart (true) or the chart again.
    void FreezeAnalysisChart(bool frozen);
    bool AnalysisChartFrozen() const;

    /// Folds the properties strip to its caption (true) or unfolds it;
    /// PropertiesFolded is emitted after the change.
    void SetPropertiesCollapsed(bool collapsed);
    bool PropertiesCollapsed() const;

    /// Captions and pictures of the diagnostic patterns, drawn for a
    /// logarithmic drawdown axis (true) or a linear one.
    void ShowDiagnosticPatterns(bool logLog);

signals:
    void PropertiesFolded(bool collapsed);

protected:
    // Charts whose size is automatic follow their control.
    bool eventFilter(QObject *watched, QEvent *event) override;

public:
    // Index of ComboAxes.
    enum AxesScale { LogLog = 0, SemiLogTime = 1, SemiLogDrawdown = 2, Linear = 3 };
};

} // namespace brv
