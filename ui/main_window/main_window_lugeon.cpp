// The Lugeon test's data page in the main window: made with the other
// pages, filled from the active Lugeon test when it is shown, and the View
// items of its three diagrams.
#include "ui/main_window/main_window.h"

#include "model/lugeon_test.h"
#include "model/project.h"
#include "ui/pages/lugeon_page.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>

namespace brv {

void TFormMain::createLugeonPage()
{
    // The page scrolls below its own minimum size, so that it does not
    // set the smallest size of the whole window.
    auto *scroll = new QScrollArea(TabSheetWDTest);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    LugeonPage = new TLugeonPage(scroll);
    LugeonPage->setObjectName(QStringLiteral("LugeonPage"));
    scroll->setWidget(LugeonPage);
    TabSheetWDTest->layout()->addWidget(scroll);
    LugeonPage->SetTestSource([this] { return dynamic_cast<TLugeonTest *>(ActiveTest()); });
    connect(LugeonPage, &TLugeonPage::changed, this, [this] { IsChanged = true; });
    // The data grid's pop-up menu: the commands of the other data grids.
    LugeonPage->GridData->setContextMenuPolicy(Qt::ActionsContextMenu);
    LugeonPage->GridData->addActions({EditCopy, EditPaste, EditDelete});
    if (auto *deleteAll = findChild<QAction *>(QStringLiteral("DeleteAll1")))
        LugeonPage->GridData->addAction(deleteAll);
    connect(PageControlMain, &QTabWidget::currentChanged, this, [this] {
        if (PageControlMain->currentWidget() == TabSheetWDTest)
            ShowLugeonData();
    });

    // Each diagram's View item shows or hides its panel; the panel's close
    // button clears the check mark through the View menu's refresh.
    const struct {
        QAction *&action;
        const char *name;
        QString caption;
        QWidget *panel;
    } items[] = {
        {Lugeondiagram1, "Lugeondiagram1", tr("Lugeon diagram"), LugeonPage->PanelLugeonDiagram},
        {FlowvsPressurediagram1, "FlowvsPressurediagram1", tr("Flow vs. Pressure diagram"), LugeonPage->PanelPQdiagram},
        {Pressurediagram1, "Pressurediagram1", tr("Pressure diagram"), LugeonPage->PanelStepPdiagram},
    };
    for (const auto &item : items) {
        if (!item.action) {
            item.action = new QAction(item.caption, this);
            item.action->setObjectName(QString::fromLatin1(item.name));
            item.action->setCheckable(true);
            if (View1)
                View1->addAction(item.action);
        }
        item.action->setChecked(true);
        QWidget *panel = item.panel;
        QAction *action = item.action;
        connect(action, &QAction::toggled, panel, &QWidget::setVisible);
        if (View1)
            connect(View1, &QMenu::aboutToShow, action, [action, panel] { action->setChecked(!panel->isHidden()); });
    }
}

void TFormMain::ShowLugeonData()
{
    if (LugeonPage)
        LugeonPage->SetTest(dynamic_cast<TLugeonTest *>(ActiveTest()));
}

} // namespace brv
