#include "ui/pages/analysis_page.h"

#include "charts/gui/cm_chart_window.h"
#include "ui/pages/diagnostic_patterns.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace brv {

TAnalysisPage::TAnalysisPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AnalysisPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    // Properties: the analysis's texts, method and data lists side by side
    // above the charts, under a caption line that folds them away.
    PanelAnaTop = new QWidget(this);
    PanelAnaTop->setObjectName(QStringLiteral("PanelAnaTop"));
    auto *stripLayout = new QVBoxLayout(PanelAnaTop);
    stripLayout->setContentsMargins(4, 2, 4, 0);
    stripLayout->setSpacing(2);
    PanelAnaTopCaption = new QLabel(PanelAnaTop);
    PanelAnaTopCaption->setObjectName(QStringLiteral("PanelAnaTopCaption"));
    PanelAnaTopCaption->setTextFormat(Qt::RichText);
    PanelAnaTopCaption->setCursor(Qt::PointingHandCursor);
    PanelAnaTopCaption->installEventFilter(this);
    stripLayout->addWidget(PanelAnaTopCaption);
    PanelAnaTopBody = new QWidget(PanelAnaTop);
    PanelAnaTopBody->setObjectName(QStringLiteral("PanelAnaTopBody"));
    stripLayout->addWidget(PanelAnaTopBody);

    QWidget *top = PanelAnaTopBody;
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    // Two columns of captioned fields.
    auto *props = new QGridLayout;
    props->setHorizontalSpacing(6);
    props->setVerticalSpacing(3);
    auto field = [&](QWidget *w, const char *name, QLabel *label, int row, int column) {
        w->setObjectName(QLatin1String(name));
        w->setMinimumWidth(std::max(60, w->minimumWidth()));
        label->setBuddy(w);
        props->addWidget(label, row, 2 * column);
        props->addWidget(w, row, 2 * column + 1);
    };
    EditAnaName = new QLineEdit(top);
    field(EditAnaName, "EditAnaName", new QLabel(tr("Name:"), top), 0, 0);
    DTAna = new QDateEdit(top);
    DTAna->setCalendarPopup(true);
    DTAna->setMinimumWidth(DTAna->sizeHint().width());
    field(DTAna, "DTAna", new QLabel(tr("Date:"), top), 0, 1);
    EditAnaEvalBy = new QLineEdit(top);
    field(EditAnaEvalBy, "EditAnaEvalBy", new QLabel(tr("Made by:"), top), 1, 0);
    EditAnaEnc = new QLineEdit(top);
    field(EditAnaEnc, "EditAnaEnc", new QLabel(tr("Enclosure:"), top), 1, 1);
    // The method is chosen through the description's link and the
    // analysis panel.
    LabeledEditAnalysisUser = new QLineEdit(top);
    LblAnalysisUser = new QLabel(tr("User field"), top);
    LblAnalysisUser->setObjectName(QStringLiteral("LblAnalysisUser"));
    field(LabeledEditAnalysisUser, "LabeledEditAnalysisUser", LblAnalysisUser, 2, 0);
    CBoxRecoveryOnly = new QCheckBox(tr("Recovery period only"), top);
    CBoxRecoveryOnly->setObjectName(QStringLiteral("CBoxRecoveryOnly"));
    props->addWidget(CBoxRecoveryOnly, 2, 2, 1, 2);
    props->setColumnStretch(1, 1);
    props->setColumnStretch(3, 1);
    topLayout->addLayout(props, 4);
    CLBAnaData = new QListWidget(top);
    CLBAnaData->setObjectName(QStringLiteral("CLBAnaData"));
    CLBAnaData->setMaximumHeight(110);
    CLBAnaData->setMinimumWidth(110);
    topLayout->addWidget(CLBAnaData, 2);
    LabelMethod = new QLabel(top);
    LabelMethod->setObjectName(QStringLiteral("AdvPanelMethod"));
    LabelMethod->setWordWrap(true);
    LabelMethod->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    LabelMethod->setFrameShape(QFrame::StyledPanel);
    // A narrow page gives the description more lines rather than cutting it.
    LabelMethod->setMinimumHeight(0);
    LabelMethod->setMinimumWidth(100);
    topLayout->addWidget(LabelMethod, 3);
    layout->addWidget(PanelAnaTop);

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
    ComboAxes->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ComboAxes->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    PageControlAnalysis = new QTabWidget(this);
    PageControlAnalysis->setObjectName(QStringLiteral("PageControlAnalysis"));
    TabSheetDiagnostic = new QWidget(PageControlAnalysis);
    TabSheetDiagnostic->setObjectName(QStringLiteral("TabSheetDiagnostic"));
    auto *diagLayout = new QVBoxLayout(TabSheetDiagnostic);
    diagLayout->setContentsMargins(0, 0, 0, 0);
    diagLayout->setSpacing(0);
    auto *diagBar = new QHBoxLayout;
    diagBar->setContentsMargins(4, 2, 4, 2);
    BtnDerivSettings = new QPushButton(tr("Derivative settings..."), TabSheetDiagnostic);
    BtnDerivSettings->setObjectName(QStringLiteral("BtnDerivSettings"));
    diagBar->addWidget(BtnDerivSettings);
    diagBar->addSpacing(16);
    // Scale of the drawdown axis; the pattern pictures follow it.
    RBDiagLinLog = new QRadioButton(tr("lin-log"), TabSheetDiagnostic);
    RBDiagLinLog->setObjectName(QStringLiteral("RBDiagLinLog"));
    RBDiagLogLog = new QRadioButton(tr("log-log"), TabSheetDiagnostic);
    RBDiagLogLog->setObjectName(QStringLiteral("RBDiagLogLog"));
    RBDiagLogLog->setChecked(true);
    diagBar->addWidget(RBDiagLinLog);
    diagBar->addWidget(RBDiagLogLog);
    diagBar->addStretch(1);
    diagLayout->addLayout(diagBar);
    auto *diagBody = new QHBoxLayout;
    diagBody->setContentsMargins(0, 0, 0, 0);
    diagBody->setSpacing(0);
    CmChartDiagnostic = new TCmChartWindow(TabSheetDiagnostic);
    CmChartDiagnostic->setObjectName(QStringLiteral("CmChartDiagnostic"));
    diagBody->addWidget(CmChartDiagnostic, 1);
    // The typical curves of the common flow regimes, to compare the
    // measured curve with, one picture per pattern.
    ListViewDiag = new QListWidget(TabSheetDiagnostic);
    ListViewDiag->setObjectName(QStringLiteral("ListViewDiag"));
    ListViewDiag->setViewMode(QListView::IconMode);
    ListViewDiag->setFlow(QListView::TopToBottom);
    ListViewDiag->setWrapping(false);
    ListViewDiag->setMovement(QListView::Static);
    ListViewDiag->setResizeMode(QListView::Adjust);
    ListViewDiag->setWordWrap(true);
    ListViewDiag->setSelectionMode(QAbstractItemView::NoSelection);
    ListViewDiag->setIconSize(DiagnosticPatternSize);
    ListViewDiag->setGridSize(DiagnosticPatternSize + QSize(24, 40));
    ListViewDiag->setFixedWidth(DiagnosticPatternSize.width() + 24 + 2 * ListViewDiag->frameWidth() +
                                ListViewDiag->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    for (int i = 0; i < DiagnosticPatternCount; ++i)
        ListViewDiag->addItem(new QListWidgetItem(ListViewDiag));
    diagBody->addWidget(ListViewDiag);
    diagLayout->addLayout(diagBody, 1);
    ShowDiagnosticPatterns(true);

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
    // The picture is as large as the chart was; it must not keep the page
    // from shrinking, neither while the fit runs nor after it.
    FrozenChart->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    ChartStack->addWidget(CmChartAnalysis);
    ChartStack->addWidget(FrozenChart);
    // The chart's view commands, then the mouse hints of the fit line.
    ToolbarChartView = new QToolBar(TabSheetAnalysis);
    ToolbarChartView->setObjectName(QStringLiteral("ToolbarChartView"));
    ToolbarChartView->setToolButtonStyle(Qt::ToolButtonTextOnly);
    anaLayout->addWidget(ToolbarChartView);
    anaLayout->addWidget(PanelUserHint);
    anaLayout->addWidget(ChartStack, 1);

    PageControlAnalysis->addTab(TabSheetDiagnostic, tr("Diagnostic Graph"));
    PageControlAnalysis->addTab(TabSheetAnalysis, tr("Analysis Graph"));
    PageControlAnalysis->setCurrentWidget(TabSheetAnalysis);
    layout->addWidget(PageControlAnalysis, 1);
    CmChartAnalysis->installEventFilter(this);
    CmChartDiagnostic->installEventFilter(this);
}

void TAnalysisPage::ShowDiagnosticPatterns(bool logLog)
{
    const QStringList captions = {tr("Confined"), tr("Leaky or recharge boundary"), tr("Barrier boundary"),
                                  tr("Double porosity"), tr("Well effects")};
    for (int i = 0; i < DiagnosticPatternCount && i < ListViewDiag->count(); ++i) {
        QListWidgetItem *item = ListViewDiag->item(i);
        item->setText(captions[i]);
        item->setIcon(
            QIcon(DiagnosticPatternPicture(static_cast<TDiagnosticPattern>(i), logLog, DiagnosticPatternSize)));
    }
}

bool TAnalysisPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == PanelAnaTopCaption && event->type() == QEvent::MouseButtonRelease) {
        SetPropertiesCollapsed(!PropertiesCollapsed());
        return true;
    }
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

void TAnalysisPage::SetPropertiesCollapsed(bool collapsed)
{
    PanelAnaTopBody->setVisible(!collapsed);
    emit PropertiesFolded(collapsed);
}

bool TAnalysisPage::PropertiesCollapsed() const { return PanelAnaTopBody->isHidden(); }

bool TAnalysisPage::AnalysisChartFrozen() const { return ChartStack->currentWidget() == FrozenChart; }

} // namespace brv
