#include "ui/analysis_page.h"

#include "charts/gui/cm_chart_window.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace brv {

TAnalysisPage::TAnalysisPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AnalysisPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    // Properties: name, data lists and method side by side above the charts.
    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("PanelAnaTop"));
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(4, 4, 4, 0);
    auto *props = new QFormLayout;
    props->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    EditAnaName = new QLineEdit(top);
    EditAnaName->setObjectName(QStringLiteral("EditAnaName"));
    props->addRow(tr("Name:"), EditAnaName);
    ComboMethod = new QComboBox(top);
    ComboMethod->setObjectName(QStringLiteral("ComboMethod"));
    ComboMethod->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ComboMethod->setMinimumContentsLength(16);
    props->addRow(tr("Method:"), ComboMethod);
    CBoxRecoveryOnly = new QCheckBox(tr("Recovery period only"), top);
    CBoxRecoveryOnly->setObjectName(QStringLiteral("CBoxRecoveryOnly"));
    props->addRow(QString(), CBoxRecoveryOnly);
    topLayout->addLayout(props, 0);
    CLBAnaData = new QListWidget(top);
    CLBAnaData->setObjectName(QStringLiteral("CLBAnaData"));
    CLBAnaData->setMaximumHeight(90);
    CLBAnaData->setMinimumWidth(160);
    topLayout->addWidget(CLBAnaData, 1);
    LabelMethod = new QLabel(top);
    LabelMethod->setObjectName(QStringLiteral("AdvPanelMethod"));
    LabelMethod->setWordWrap(true);
    LabelMethod->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    LabelMethod->setFrameShape(QFrame::StyledPanel);
    LabelMethod->setMaximumHeight(90);
    LabelMethod->setMinimumWidth(160);
    topLayout->addWidget(LabelMethod, 2);
    layout->addWidget(top);

    RzToolbar2 = new QToolBar(this);
    RzToolbar2->setObjectName(QStringLiteral("RzToolbar2"));
    RzToolbar2->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(RzToolbar2);

    MouseModes = new QActionGroup(this);
    auto mode = [this](const char *name, const QString &caption) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(true);
        MouseModes->addAction(a);
        return a;
    };
    AnalysisChartStdView = mode("AnalysisChartStdView", tr("Analyze"));
    AnalysisChartZoomView = mode("AnalysisChartZoomView", tr("Zoom"));
    AnalysisChartPanView = mode("AnalysisChartPanView", tr("Pan"));
    AnalysisChartStdView->setChecked(true);
    AnalysisApplyPanZoom = new QAction(tr("Apply zoomed view"), this);
    AnalysisApplyPanZoom->setObjectName(QStringLiteral("AnalysisApplyPanZoom"));
    ComboAxes = new QComboBox(this);
    ComboAxes->setObjectName(QStringLiteral("ComboAxes"));
    ComboAxes->addItems({tr("Log-log"), tr("Semi-log (log time)"), tr("Semi-log (log drawdown)"), tr("Linear")});

    PageControlAnalysis = new QTabWidget(this);
    PageControlAnalysis->setObjectName(QStringLiteral("PageControlAnalysis"));
    TabSheetDiagnostic = new QWidget(PageControlAnalysis);
    TabSheetDiagnostic->setObjectName(QStringLiteral("TabSheetDiagnostic"));
    auto *diagLayout = new QVBoxLayout(TabSheetDiagnostic);
    diagLayout->setContentsMargins(0, 0, 0, 0);
    CmChartDiagnostic = new TCmChartWindow(TabSheetDiagnostic);
    CmChartDiagnostic->setObjectName(QStringLiteral("CmChartDiagnostic"));
    diagLayout->addWidget(CmChartDiagnostic);

    TabSheetAnalysis = new QWidget(PageControlAnalysis);
    TabSheetAnalysis->setObjectName(QStringLiteral("TabSheetAnalysis"));
    auto *anaLayout = new QVBoxLayout(TabSheetAnalysis);
    anaLayout->setContentsMargins(0, 0, 0, 0);
    anaLayout->setSpacing(0);
    PanelUserHint = new QWidget(TabSheetAnalysis);
    PanelUserHint->setObjectName(QStringLiteral("PanelUserHint"));
    auto *hintLayout = new QHBoxLayout(PanelUserHint);
    hintLayout->setContentsMargins(6, 2, 6, 2);
    LabelHint1 = new QLabel(tr("Left Mouse Button: Shift line"), PanelUserHint);
    LabelHint2 = new QLabel(tr("Right Mouse Button: Rotate line"), PanelUserHint);
    hintLayout->addWidget(LabelHint1);
    hintLayout->addSpacing(20);
    hintLayout->addWidget(LabelHint2);
    hintLayout->addStretch(1);
    PanelUserHint->hide();
    ChartStack = new QStackedWidget(TabSheetAnalysis);
    CmChartAnalysis = new TCmChartWindow(ChartStack);
    CmChartAnalysis->setObjectName(QStringLiteral("CmChartAnalysis"));
    FrozenChart = new QLabel(ChartStack);
    FrozenChart->setObjectName(QStringLiteral("FrozenChart"));
    FrozenChart->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ChartStack->addWidget(CmChartAnalysis);
    ChartStack->addWidget(FrozenChart);
    anaLayout->addWidget(PanelUserHint);
    anaLayout->addWidget(ChartStack, 1);

    PageControlAnalysis->addTab(TabSheetDiagnostic, tr("Diagnostic Graph"));
    PageControlAnalysis->addTab(TabSheetAnalysis, tr("Analysis Graph"));
    PageControlAnalysis->setCurrentWidget(TabSheetAnalysis);
    layout->addWidget(PageControlAnalysis, 1);
    CmChartAnalysis->installEventFilter(this);
    CmChartDiagnostic->installEventFilter(this);
}

bool TAnalysisPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize)
        for (TCmChartWindow *w : {CmChartAnalysis, CmChartDiagnostic})
            if (watched == w) {
                w->AutoSizeChart();
                w->PaintBox()->update();
            }
    return QWidget::eventFilter(watched, event);
}

void TAnalysisPage::FreezeAnalysisChart(bool frozen)
{
    if (frozen == AnalysisChartFrozen())
        return;
    if (frozen) {
        FrozenChart->setPixmap(CmChartAnalysis->grab());
        ChartStack->setCurrentWidget(FrozenChart);
    } else {
        ChartStack->setCurrentWidget(CmChartAnalysis);
        FrozenChart->clear();
    }
}

bool TAnalysisPage::AnalysisChartFrozen() const { return ChartStack->currentWidget() == FrozenChart; }

} // namespace brv
