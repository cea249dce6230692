// The main window's test page, wells grid, test list and navigator: filling
// them for the active test, the page-leave checks, and the commands that
// create, duplicate, select and delete tests.
#include "ui/main_window/main_window.h"

#include "model/analysis.h"
#include "model/lugeon_test.h"
#include "model/project.h"
#include "model/pumptest.h"
#include "model/slugtest.h"
#include "platform/ui_service.h"
#include "ui/dialogs/delete_dlg.h"
#include "ui/pages/discharge_page.h"
#include "ui/pages/test_page.h"
#include "ui/pages/waterlevel_page.h"
#include "ui/pages/wells_grid.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace brv {

namespace {

// Keeps the test list, the navigator tree and the visible pages in step with the project's active
// test, and guards the change from one page to another. The tree items carry raw pointers to
// project objects in their data roles, so an item has to go or be rebuilt when its object does.
// Selecting a test makes it active and refreshes the test page, whose signals lead back to
// ShowPagesForTest and ShowActiveTestData. createTestPages must run first, as it builds the page,
// the tree and the connections. Changes to the list that must not select a test are made with its
// signals blocked.
constexpr int kObjectRole = Qt::UserRole;
// Tells apart the command entries of a panel, which carry no object. Items that stand for an
// object keep the tag 0.
constexpr int kTagRole = Qt::UserRole + 1;
// Group number as given by GroupID: 0 for pumping tests, 1 for slug tests, 2 for Lugeon tests
// without a test bore, and 3 + i for Lugeon tests in well i.
constexpr int kGroupRole = Qt::UserRole + 2;

// The values are positions: of the top-level items in NavigatorTree, of their captions, and, for
// the first four, of the target pages in InspectorBarPumptestItemClick. A new panel has to be
// entered in the same place in each.
enum { panelWells, panelDischarge, panelWaterlevels, panelAnalyses, panelTasks, panelCount };

// Lets a function see a watched object's events first.
class FunctionFilter : public QObject {
public:
    // The parent owns the filter. Making it does not install it; the watched object still needs
    // installEventFilter.
    FunctionFilter(QObject *parent, std::function<bool(QEvent *)> f) : QObject(parent), m_f(std::move(f)) {}
    // True swallows the event, so the watched object does not get it.
    bool eventFilter(QObject *, QEvent *event) override { return m_f(event); }

private:
    std::function<bool(QEvent *)> m_f;
};

// Gives null for a missing item and for one without an object, such as a group heading. The cast
// is unchecked, so T has to fit what was stored. Tests are stored as TTest and also read as
// TObject, which relies on both having the same address.
template <class T> T *objectOf(const QTreeWidgetItem *item)
{
    return item ? static_cast<T *>(item->data(0, kObjectRole).value<void *>()) : nullptr;
}

// The parent item owns the new one. The const is cast away because QVariant carries a plain void
// pointer; the object itself is not changed here.
QTreeWidgetItem *addItem(QTreeWidgetItem *parent, const QString &caption, const void *object, int tag = 0)
{
    auto *item = new QTreeWidgetItem(parent, {caption});
    item->setData(0, kObjectRole, QVariant::fromValue(const_cast<void *>(object)));
    item->setData(0, kTagRole, tag);
    return item;
}

} // namespace

void TFormMain::createTestPages()
{
    TestPage = new TTestPage(*this, TabSheetPT);
    // The test list, the navigator and the other pages follow what the test
    // page and its wells grid change.
    connect(TestPage, &TTestPage::activeTestShown, this, &TFormMain::ShowPagesForTest);
    connect(TestPage, &TTestPage::activeTestDataChanged, this, &TFormMain::ShowActiveTestData);
    connect(TestPage, &TTestPage::testRenamed, this, &TFormMain::TestRenamed);
    connect(TestPage->GridWells, &TWellsGrid::wellRenamed, this, &TFormMain::WellRenamed);
    connect(TestPage->GridWells, &TWellsGrid::wellRowsWritten, this, &TFormMain::UpdateLugeonGroupHeaders);
    connect(TestPage->GridWells, &TWellsGrid::testBoreChosen, this, &TFormMain::UpdateActiveTestGroup);
    // Each well has a Lugeon group of its own, and the group numbers follow the well order, so a
    // new or deleted well means building all the groups again.
    connect(TestPage->GridWells, &TWellsGrid::wellsAddedOrDeleted, this, &TFormMain::BuildTestListGroups);
    TabSheetPT->layout()->addWidget(TestPage);
    // A shortcut to the page's own grid. ShowActiveTestData also takes it as the sign that the
    // page exists.
    GridWells = TestPage->GridWells;

    NavigatorTree = new QTreeWidget(InspectorBarPumptest);
    NavigatorTree->setObjectName(QStringLiteral("NavigatorTree"));
    NavigatorTree->setHeaderHidden(true);
    NavigatorTree->setRootIsDecorated(true);
    InspectorBarPumptest->layout()->setContentsMargins(0, 0, 0, 0);
    InspectorBarPumptest->layout()->addWidget(NavigatorTree);
    const QString captions[panelCount] = {tr("Wells"), tr("Discharge rates"), tr("Water level measurements"),
                                          tr("Analyses"), tr("Additional tasks")};
    for (const QString &caption : captions) {
        auto *panel = new QTreeWidgetItem(NavigatorTree, {caption});
        QFont bold = panel->font(0);
        bold.setBold(true);
        panel->setFont(0, bold);
        // Enabled without being selectable, so a panel heading can be opened and closed but not
        // marked as the current entry.
        panel->setFlags(Qt::ItemIsEnabled);
        panel->setExpanded(true);
    }
    QTreeWidgetItem *tasks = NavigatorTree->topLevelItem(panelTasks);
    // The tags 1 to 5 are the cases of the tasks switch in InspectorBarPumptestItemClick, so both
    // places have to change together.
    addItem(tasks, tr("Import wells..."), nullptr, 1);
    addItem(tasks, tr("Create a Pumping Test"), nullptr, 2);
    addItem(tasks, tr("Create a Slug Test"), nullptr, 3);
    addItem(tasks, tr("Create a Lugeon Test"), nullptr, 4);
    addItem(tasks, tr("Contact Technical Support"), nullptr, 5);
    tasks->setExpanded(true);
    connect(NavigatorTree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { InspectorBarPumptestItemClick(item); });

    ListViewTests->setSelectionBehavior(QAbstractItemView::SelectRows);
    // This signal comes for changes made by the program as well as for clicks, which is why
    // methods that only rearrange the list block it.
    connect(ListViewTests, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *item) { ListViewTestsSelectItem(item); });
    DuplicateLugeonTest = new QAction(tr("Duplicate Lugeon Test"), this);
    DuplicateLugeonTest->setObjectName(QStringLiteral("DuplicateLugeonTest"));
    DuplicateLugeonTest->setStatusTip(tr("Duplicates the current Lugeon test and clears data and test section"));
    // ShowPagesForTest turns it on when the active test is a Lugeon test.
    DuplicateLugeonTest->setEnabled(false);
    connect(DuplicateLugeonTest, &QAction::triggered, this, &TFormMain::DuplicateLugeonTestExecute);
    DeleteTest = new QAction(tr("Delete..."), this);
    DeleteTest->setObjectName(QStringLiteral("DeleteTest"));
    connect(DeleteTest, &QAction::triggered, this, &TFormMain::DeleteSelectedTest);
    ListViewTests->setContextMenuPolicy(Qt::ActionsContextMenu);
    ListViewTests->addAction(DeleteTest);
    ListViewTests->addAction(DuplicateLugeonTest);
    Test1->addSeparator();
    Test1->addAction(DuplicateLugeonTest);
    DeleteObject1 = Edit1->addMenu(tr("Delete Object"));
    DeleteObject1->setObjectName(QStringLiteral("DeleteObject1"));
    QAction *deleteTests = DeleteObject1->addAction(tr("Test..."));
    connect(deleteTests, &QAction::triggered, this, &TFormMain::DeleteTestsExecute);
    RunDeleteTestDlg = [this](const QStringList &names) { return RunDeleteDlg(tr("Delete Test"), names, this); };

    // The number picks the kind in CreateTestExecute: 0 pumping, 1 slug, 2 Lugeon. The tasks in
    // the navigator use the same numbers.
    connect(CreatePumptest, &QAction::triggered, this, [this] { CreateTestExecute(0); });
    connect(CreateSlugtest, &QAction::triggered, this, [this] { CreateTestExecute(1); });
    connect(CreateLugeonTest, &QAction::triggered, this, [this] { CreateTestExecute(2); });

    // A click on a page tab runs the checks of the page it leaves; pages the
    // program selects itself are shown without them.
    PageControlMain->tabBar()->installEventFilter(new FunctionFilter(this, [this](QEvent *event) {
        if (event->type() != QEvent::MouseButtonPress || !Project)
            return false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const int index = PageControlMain->tabBar()->tabAt(mouse->position().toPoint());
        // True stops the press, so the tab does not change. The checks come last and run only for
        // a real change: a press beside the tabs gives -1 and passes, as does one on the current
        // tab.
        return index >= 0 && index != PageControlMain->currentIndex() && !PageControlMainChanging();
    }));
    // Ctrl+Tab and Ctrl+Shift+Tab go to the next or previous page the tab
    // bar shows: the pages of other kinds of test are hidden, not disabled,
    // and the tab widget itself would step onto them. The leave checks run
    // as for a click on the tab.
    PageControlMain->installEventFilter(new FunctionFilter(this, [this](QEvent *event) {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!(key->modifiers() & Qt::ControlModifier) || (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab))
            return false;
        // Shift with Tab usually arrives as Key_Backtab, but a plain Key_Tab with the Shift
        // modifier counts as backwards too.
        const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
        const int next = NextShownPage(PageControlMain->currentIndex(), back ? -1 : 1);
        if (next >= 0 && next != PageControlMain->currentIndex() && (!Project || PageControlMainChanging()))
            PageControlMain->setCurrentIndex(next);
        // Swallowed even when the page stays, or the tab widget would take its own step after a
        // refused one.
        return true;
    }));
}

// Searches from the given page in the given direction, round the ends, for one that is both
// visible and enabled. The last try is the start page itself, so a single shown page gives itself
// back. The result is -1 when no page qualifies or there are none.
int TFormMain::NextShownPage(int from, int step) const
{
    const int count = PageControlMain->count();
    for (int i = 1; i <= count; ++i) {
        // The remainder of a negative number is negative in C++, hence the added count. With 7
        // pages, going back from 0 gives -1, then 6, and going on from 6 gives 7, then 0.
        const int index = ((from + step * i) % count + count) % count;
        if (PageControlMain->isTabVisible(index) && PageControlMain->isTabEnabled(index))
            return index;
    }
    return -1;
}

void TFormMain::ShowOpenedProject()
{
    if (!Project)
        return;
    FillTestList();
    {
        // Unblocked, the selection would run ListViewTestsSelectItem, which changes the page and
        // fills the controls itself. Here the controls are filled once, below.
        const QSignalBlocker blocker(ListViewTests);
        SelectActiveTestItem();
    }
    SetProjectControls();
}

void TFormMain::SetProjectControls()
{
    if (TestPage)
        TestPage->SetProjectControls();
}

void TFormMain::ShowTestProperties()
{
    if (TestPage)
        TestPage->ShowTestProperties();
}

void TFormMain::ShowPage(QWidget *page)
{
    if (PageControlMain->currentWidget() != page)
        PageControlMain->setCurrentWidget(page);
}

void TFormMain::ShowPagesForTest()
{
    TTest *test = ActiveTest();
    if (!test)
        return;
    const int group = test->GroupID();
    // From 2 upwards the group still depends on the test bore, but all these numbers mean a Lugeon
    // test.
    const bool lugeon = group >= 2, slug = group == 1;
    DuplicateLugeonTest->setEnabled(lugeon);
    struct Page {
        QWidget *sheet;
        bool visible;
        QString name;
    };
    const QString kind = lugeon ? tr("Lugeon Test") : slug ? tr("Slug Test") : tr("Pumping Test");
    const Page pages[] = {
        {TabSheetPT, true, kind},
        {TabSheetWDTest, lugeon, tr("Lugeon Test") + tr(" Data")},
        {TabSheetDischarge, !lugeon && !slug, tr("Discharge")},
        {TabSheetWL, !lugeon, slug ? tr("Water Level") : tr("Water Levels")},
        {TabSheetAna, !lugeon, tr("Analysis")},
        {TabSheetSiteplan, true, tr("Site Plan")},
        {TabSheetReport, true, tr("Reports")},
    };
    // Counts shown pages only, so the numbers have no gaps. A slug test gets 1 Slug Test, 2 Water
    // Level, 3 Analysis, 4 Site Plan and 5 Reports, while for a Lugeon test the site plan is
    // number 3.
    int number = 0;
    for (const Page &p : pages) {
        const int index = PageControlMain->indexOf(p.sheet);
        if (index < 0)
            continue;
        PageControlMain->setTabVisible(index, p.visible);
        if (p.visible)
            PageControlMain->setTabText(index, QStringLiteral("%1 - %2").arg(++number).arg(p.name));
    }
    // The test page is the fallback because it is shown for every kind of test.
    if (!PageControlMain->isTabVisible(PageControlMain->currentIndex()))
        ShowPage(TabSheetPT);
}

// Rebuilds the children of the first four panels from the project and the active test. The panels
// themselves stay, hidden where the kind of test has no use for them, so their positions keep
// matching the enum.
void TFormMain::ShowActiveTestData()
{
    TTest *test = ActiveTest();
    if (!test || !GridWells)
        return;
    TestPage->FillWells();
    QTreeWidgetItem *wells = NavigatorTree->topLevelItem(panelWells);
    // Taking the children out does not delete them; that is left to the caller, hence qDeleteAll.
    qDeleteAll(wells->takeChildren());
    for (int i = 0; i < Project->Wells->Count(); ++i)
        addItem(wells, Project->Wells->Items(i)->Name(), Project->Wells->Items(i));
    TestPage->UpdateThicknessLabel();
    if (PageControlMain->currentWidget() == TabSheetWDTest)
        ShowLugeonData();

    QTreeWidgetItem *discharge = NavigatorTree->topLevelItem(panelDischarge);
    QTreeWidgetItem *levels = NavigatorTree->topLevelItem(panelWaterlevels);
    qDeleteAll(discharge->takeChildren());
    qDeleteAll(levels->takeChildren());
    auto *pt = dynamic_cast<TPumptest *>(test);
    discharge->setHidden(!pt);
    levels->setHidden(!pt);
    if (pt) {
        for (int i = 0; i < pt->DischargeList->Count(); ++i) {
            TTimeDischarge *list = pt->DischargeList->Items(i);
            // A list without a well still gets an entry, with an empty caption, so it can be
            // chosen.
            addItem(discharge, list->Well() ? list->Well()->Name() : QString(), list);
        }
        for (int i = 0; i < pt->WaterlevelList->Count(); ++i) {
            TTimeWaterlevel *list = pt->WaterlevelList->Items(i);
            addItem(levels, list->Well() ? list->Well()->Name() : QString(), list);
        }
    }
    QTreeWidgetItem *analyses = NavigatorTree->topLevelItem(panelAnalyses);
    qDeleteAll(analyses->takeChildren());
    const bool lugeon = test->GroupID() >= 2;
    analyses->setHidden(lugeon);
    if (!lugeon) {
        // A null object with a tag marks a command. The analyses that follow carry their object
        // and the tag 0, so the click handler can tell the two apart.
        addItem(analyses, tr("Create a New Analysis"), nullptr, 1);
        addItem(analyses, tr("Define analysis time range..."), nullptr, 2);
        addItem(analyses, tr("Add comments..."), nullptr, 5);
        for (int i = 0; i < test->AnalysisList()->Count(); ++i)
            addItem(analyses, test->AnalysisList()->Items(i)->Name(), test->AnalysisList()->Items(i));
    }
}

// True lets the current page be left. Only the test page and the discharge page have a say; the
// others, and a window without a project, agree at once.
bool TFormMain::PageControlMainChanging()
{
    if (!Project)
        return true;
    QWidget *page = PageControlMain->currentWidget();
    if (page == TabSheetPT)
        return TestPage->CanLeave();
    if (page == TabSheetDischarge && DischargePage)
        return DischargePage->CanLeave();
    return true;
}

// ---------------------------------------------------------------- test list

void TFormMain::FillTestList()
{
    // Clearing and refilling would otherwise report new current items and so change the active
    // test.
    const QSignalBlocker blocker(ListViewTests);
    ListViewTests->clear();
    if (!Project)
        return;
    for (int i = 0; i < Project->Count(); ++i)
        AddTestListItem(Project->Items(i));
    // Needed for a project without tests, where no call of AddTestListItem has built the groups.
    BuildTestListGroups();
}

void TFormMain::AddTestListItem(TTest *test)
{
    if (!test)
        return;
    // The item goes to the end; BuildTestListGroups puts it into its group.
    auto *item = new QTreeWidgetItem(ListViewTests, {test->Name()});
    item->setData(0, kObjectRole, QVariant::fromValue(static_cast<void *>(test)));
    item->setData(0, kGroupRole, test->GroupID());
    BuildTestListGroups();
}

// Looks at both levels, because a newly added test stands at the top level until it is grouped.
// Headings hold null and cannot match, since a null object is turned away first.
QTreeWidgetItem *TFormMain::FindTestListItem(const TObject *object) const
{
    if (!Project || !object)
        return nullptr;
    for (int g = 0; g < ListViewTests->topLevelItemCount(); ++g) {
        QTreeWidgetItem *group = ListViewTests->topLevelItem(g);
        if (objectOf<TObject>(group) == object)
            return group;
        for (int i = 0; i < group->childCount(); ++i)
            if (objectOf<TObject>(group->child(i)) == object)
                return group->child(i);
    }
    return nullptr;
}

// Without an active test it leaves nothing current or selected. It does not block signals itself;
// a caller that wants no reaction has to.
void TFormMain::SelectActiveTestItem()
{
    TTest *test = ActiveTest();
    QTreeWidgetItem *item = FindTestListItem(test);
    ListViewTests->setCurrentItem(item);
    if (!item)
        ListViewTests->clearSelection();
}

void TFormMain::RemoveTestListItem(TTest *test)
{
    // Deleting the current item makes the tree move on to another one, which would activate that
    // test in the middle of a removal.
    const QSignalBlocker blocker(ListViewTests);
    // The item's destructor takes it out of the tree, and deleting null does nothing when the test
    // was not listed.
    delete FindTestListItem(test);
    removeEmptyTestGroups();
}

// Hides empty headings rather than deleting them, and shows those that have tests again. Items
// that hold an object are no headings and are left alone.
void TFormMain::removeEmptyTestGroups()
{
    for (int g = ListViewTests->topLevelItemCount() - 1; g >= 0; --g) {
        QTreeWidgetItem *group = ListViewTests->topLevelItem(g);
        if (!objectOf<TObject>(group))
            group->setHidden(group->childCount() == 0);
    }
}

// Sorts the existing test items under new headings by their present GroupID. The items are moved,
// not made anew, and keep their order within each group.
void TFormMain::BuildTestListGroups()
{
    const QSignalBlocker blocker(ListViewTests);
    QTreeWidgetItem *current = ListViewTests->currentItem();
    // The test is remembered rather than the item's place, because taking the items out loses the
    // current one.
    TTest *currentTest = objectOf<TTest>(current);
    // Take every test item out, in list order, and rebuild the groups.
    QList<QTreeWidgetItem *> tests;
    while (ListViewTests->topLevelItemCount() > 0) {
        QTreeWidgetItem *top = ListViewTests->takeTopLevelItem(0);
        if (objectOf<TObject>(top)) {
            tests << top;
            continue;
        }
        // The children leave before the heading is deleted, as it would delete them with it.
        tests << top->takeChildren();
        delete top;
    }
    auto group = [this](int number, const QString &header) {
        auto *item = new QTreeWidgetItem(ListViewTests, {header});
        item->setData(0, kGroupRole, number);
        item->setFlags(Qt::ItemIsEnabled);
        QFont bold = item->font(0);
        bold.setBold(true);
        item->setFont(0, bold);
        return item;
    };
    QList<QTreeWidgetItem *> groups;
    // The position in this list is the group number. With two wells there are five groups, 0 to 4,
    // and a test in the second well has number 4, since 3 + 1 is 4.
    groups << group(0, tr("Pumping Tests")) << group(1, tr("Slug Tests")) << group(2, lugeonGroupHeader(2));
    const int wells = Project ? Project->Wells->Count() : 0;
    for (int i = 0; i < wells; ++i)
        groups << group(3 + i, lugeonGroupHeader(3 + i));
    for (QTreeWidgetItem *item : tests) {
        TTest *test = objectOf<TTest>(item);
        const int id = test ? test->GroupID() : 0;
        item->setData(0, kGroupRole, id);
        // A number without a group falls back to the first heading, so no test item is lost.
        groups.value(id, groups.first())->addChild(item);
    }
    for (QTreeWidgetItem *g : groups)
        g->setExpanded(true);
    removeEmptyTestGroups();
    // Still under the blocker, so the current test is restored without being activated again.
    if (currentTest)
        ListViewTests->setCurrentItem(FindTestListItem(currentTest));
    ListViewTests->viewport()->update();
}

// Number 2 needs no project. A higher one needs a project with a well at number - 3, which the
// callers make sure of.
QString TFormMain::lugeonGroupHeader(int number) const
{
    if (number == 2)
        return tr("Lugeon Test") + tr(" - No Testwell assigned");
    return tr("Lugeon Test") + QStringLiteral(" - ") + Project->Wells->Items(number - 3)->Name();
}

void TFormMain::UpdateLugeonGroupHeaders()
{
    if (!Project)
        return;
    // Composed texts: a language change cannot look them up whole, so they
    // are composed again, the one without a test bore among them.
    for (int g = 0; g < ListViewTests->topLevelItemCount(); ++g) {
        QTreeWidgetItem *group = ListViewTests->topLevelItem(g);
        const int number = group->data(0, kGroupRole).toInt();
        if (!objectOf<TObject>(group) && number >= 2 && number - 3 < Project->Wells->Count())
            group->setText(0, lugeonGroupHeader(number));
    }
}

// A changed test bore changes the test's GroupID, which BuildTestListGroups reads afresh.
void TFormMain::UpdateActiveTestGroup() { BuildTestListGroups(); }

void TFormMain::ListViewTestsSelectItem(QTreeWidgetItem *item)
{
    if (!Project || !item)
        return;
    auto *test = objectOf<TTest>(item);
    // Headings carry no test, and a pointer the project does not know is not made active.
    if (!test || Project->IndexOf(test) < 0)
        return;
    Project->SetActiveTest(test);
    // Moving from one Lugeon test to another keeps the data page in front. Any other choice brings
    // up the test page.
    if (test->GroupID() >= 2 && PageControlMain->currentWidget() == TabSheetWDTest) {
        SetProjectControls();
        ShowLugeonData();
    } else {
        ShowPage(TabSheetPT);
        SetProjectControls();
    }
    UpdateCommandStates();
}

void TFormMain::TestRenamed(TTest *test)
{
    if (QTreeWidgetItem *item = FindTestListItem(test))
        item->setText(0, test->Name());
}

// Entries of the wells panel hold the well itself, those of the other two hold a data list that
// refers to it. The search does not stop at a match, because several entries can belong to one
// well.
void TFormMain::WellRenamed(TWell *well)
{
    for (int p : {panelWells, panelDischarge, panelWaterlevels}) {
        QTreeWidgetItem *panel = NavigatorTree->topLevelItem(p);
        for (int i = 0; i < panel->childCount(); ++i) {
            QTreeWidgetItem *item = panel->child(i);
            const bool match = p == panelWells ? objectOf<TWell>(item) == well
                                               : objectOf<TDatalist>(item) && objectOf<TDatalist>(item)->Well() == well;
            if (match)
                item->setText(0, well->Name());
        }
    }
}

// ---------------------------------------------------------------- navigator

void TFormMain::setNavigatorCommandVisible(int tag, bool visible)
{
    QTreeWidgetItem *analyses = NavigatorTree ? NavigatorTree->topLevelItem(panelAnalyses) : nullptr;
    // The object is tested first, so an analysis cannot be taken for a command, and the loop ends
    // at once when the tree does not exist yet.
    for (int i = 0; analyses && i < analyses->childCount(); ++i)
        if (!objectOf<void>(analyses->child(i)) && analyses->child(i)->data(0, kTagRole).toInt() == tag)
            analyses->child(i)->setHidden(!visible);
}

// Marks the entry for what the current page shows, without changing the page. On pages other than
// discharge, water levels and analysis nothing stays marked.
void TFormMain::SelectNavigatorItem()
{
    NavigatorTree->clearSelection();
    if (!Project)
        return;
    QWidget *page = PageControlMain->currentWidget();
    int panel = -1;
    const void *object = nullptr;
    if (page == TabSheetDischarge && DischargePage) {
        panel = panelDischarge;
        object = DischargePage->GetDischargeDatalist();
    } else if (page == TabSheetWL && WaterlevelPage) {
        panel = panelWaterlevels;
        object = WaterlevelPage->ActiveWaterlevelList();
    } else if (page == TabSheetAna) {
        panel = panelAnalyses;
        object = ActiveAnalysis();
    }
    if (panel < 0 || !object)
        return;
    QTreeWidgetItem *items = NavigatorTree->topLevelItem(panel);
    for (int i = 0; i < items->childCount(); ++i)
        if (objectOf<void>(items->child(i)) == object)
            items->child(i)->setSelected(true);
}

void TFormMain::InspectorBarPumptestItemClick(QTreeWidgetItem *item)
{
    if (!item || !item->parent())
        return;
    const int panel = NavigatorTree->indexOfTopLevelItem(item->parent());
    const int tag = item->data(0, kTagRole).toInt();
    // Indexed by panel, in enum order. The tasks panel has no page, so the range test below must
    // come before the lookup.
    QWidget *const targets[] = {TabSheetPT, TabSheetDischarge, TabSheetWL, TabSheetAna};
    // A refused leave check ends the click before anything is shown. Entries that belong to the
    // page already in front skip the check.
    if (panel >= panelWells && panel <= panelAnalyses && PageControlMain->currentWidget() != targets[panel]
        && Project && !PageControlMainChanging())
        return;
    switch (panel) {
    case panelWells:
        ShowPage(TabSheetPT);
        if (auto *well = objectOf<TWell>(item))
            TestPage->SelectWell(well);
        break;
    case panelDischarge:
        ShowPage(TabSheetDischarge);
        if (DischargePage)
            DischargePage->SelectList(objectOf<TDatalist>(item));
        break;
    case panelWaterlevels:
        ShowPage(TabSheetWL);
        if (WaterlevelPage)
            WaterlevelPage->SelectList(objectOf<TDatalist>(item));
        break;
    case panelAnalyses:
        // The page comes up before the commands too, so they run with the analysis page in front.
        ShowPage(TabSheetAna);
        // The page shows the chosen analysis as a whole: its properties,
        // lists, method and chart, not only the test's choice of it.
        if (auto *analysis = objectOf<TAnalysis>(item); analysis && ActiveTest())
            SetGUIAnalysis(analysis);
        else if (tag == 1)
            CreateAnalysis->trigger();
        else if (tag == 2)
            AnalysisTimeRange->trigger();
        else if (tag == 5)
            AnalysisEditComment->trigger();
        break;
    case panelTasks:
        switch (tag) {
        case 1: ImportWells->trigger(); break;
        case 2: CreateTestExecute(0); break;
        case 3: CreateTestExecute(1); break;
        case 4: CreateTestExecute(2); break;
        case 5: ContactTechSupport->trigger(); break;
        default: break;
        }
        break;
    default:
        break;
    }
    // The click has marked the clicked entry, which may be a mere command. This puts the mark back
    // on the object the page now shows.
    SelectNavigatorItem();
}

// ---------------------------------------------------------------- test commands

void TFormMain::CreateTestExecute(int kind)
{
    if (!Project)
        return;
    // The casts give the three branches one common pointer type. A kind other than 0 and 1 creates
    // a Lugeon test.
    TTest *test = kind == 0   ? static_cast<TTest *>(Project->CreatePumptest())
                  : kind == 1 ? static_cast<TTest *>(Project->CreateSlugtest())
                              : static_cast<TTest *>(Project->CreateLugeonTest());
    Project->SetActiveTest(test);
    ShowPage(TabSheetPT);
    AddTestListItem(test);
    IsChanged = true;
    // Signals are not blocked here on purpose of the selection: ListViewTestsSelectItem then fills
    // the controls for the new test.
    ListViewTests->setCurrentItem(FindTestListItem(test));
    // Comes after the selection has filled the page, so the name can be typed over at once.
    TestPage->EditPTName->setFocus();
    UpdateCommandStates();
}

void TFormMain::DuplicateLugeonTestExecute()
{
    // Without a copy nothing has changed, so the project is not marked. Afterwards the copy is
    // reached as the active test.
    if (!Project || !Project->DuplicateLugeonTest())
        return;
    IsChanged = true;
    ShowPage(TabSheetPT);
    AddTestListItem(Project->ActiveTest());
    ListViewTests->setCurrentItem(FindTestListItem(Project->ActiveTest()));
    SetProjectControls();
    TestPage->EditPTName->setFocus();
}

// The list item goes first, then the active test is reset, and only then is the object freed, so
// neither refers to a freed test. The project may be left without an active test, and the caller
// has to choose another.
void TFormMain::FreeTest(TTest *test)
{
    RemoveTestListItem(test);
    if (Project->ActiveTest() == test)
        Project->SetActiveTest(nullptr);
    Project->FreeObject(test);
    IsChanged = true;
}

void TFormMain::DeleteSelectedTest()
{
    if (!Project)
        return;
    auto *test = objectOf<TTest>(ListViewTests->currentItem());
    if (!test || Project->IndexOf(test) < 0)
        return;
    FreeTest(test);
    // Deleting the last test creates a new pumping test, so the window has one to show.
    if (Project->Count() == 0) {
        CreateTestExecute(0);
        return;
    }
    Project->SetActiveTest(Project->Items(0));
    // The removal ran with signals blocked and may already have made the wanted item current.
    // Going through null first makes the next call a real change, so the selection handler runs.
    ListViewTests->setCurrentItem(nullptr);
    ListViewTests->setCurrentItem(FindTestListItem(Project->ActiveTest()));
}

void TFormMain::DeleteTestsExecute()
{
    if (!Project || !RunDeleteTestDlg)
        return;
    QStringList names;
    for (int i = 0; i < Project->Count(); ++i)
        names << Project->Items(i)->Name();
    // Positions are turned into pointers before anything is freed. With A, B and C and 0 and 1
    // chosen, freeing A would move C to position 1, and B would survive in its place.
    QList<TTest *> chosen;
    for (int index : RunDeleteTestDlg(names))
        if (index >= 0 && index < Project->Count())
            chosen << Project->Items(index);
    if (chosen.isEmpty())
        return;
    for (TTest *test : chosen)
        FreeTest(test);
    if (Project->Count() == 0) {
        CreateTestExecute(0);
        return;
    }
    Project->SetActiveTest(Project->Items(0));
    {
        // Selected silently, because the page and the controls are set below for the whole
        // deletion at once.
        const QSignalBlocker blocker(ListViewTests);
        SelectActiveTestItem();
    }
    ShowPage(TabSheetPT);
    SetProjectControls();
}

} // namespace brv
