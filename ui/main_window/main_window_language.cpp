// The interface language of the main window: the Tools > Language menu, the
// switch, and the texts that the window composes in code, which are set
// again after every switch.
#include "ui/main_window/main_window.h"

#include "model/analysis.h"
#include "model/project.h"
#include "foundation/settings/settings.h"
#include "platform/settings_store.h"
#include "views/reports/gui/report_preview.h"
#include "reports/lugeon_pictures.h"
#include "solutions/method_catalogues.h"
#include "ui/pages/analysis_page.h"
#include "ui/pages/report_page.h"
#include "ui/pages/test_page.h"
#include "ui/services/translation.h"
#include "ui/pages/waterlevel_page.h"
#include "ui/pages/welcome_page.h"

#include <QAction>
#include <QActionGroup>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QScrollArea>
#include <QTreeWidget>

namespace brv {

namespace {

// Item texts of a tree that belong to the program (panels, groups, tasks,
// captions). With keepObjects, items standing for an object of the project
// keep their names whatever they read.
void retranslateItems(QTreeWidget *tree, const QString &from, const QString &to, bool keepObjects)
{
    if (!tree)
        return;
    QList<QTreeWidgetItem *> pending;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        pending << tree->topLevelItem(i);
    while (!pending.isEmpty()) {
        QTreeWidgetItem *item = pending.takeFirst();
        if (!keepObjects || !item->data(0, Qt::UserRole).value<void *>())
            item->setText(0, RetranslatedText(item->text(0), from, to));
        for (int i = 0; i < item->childCount(); ++i)
            pending << item->child(i);
    }
}

} // namespace

void TFormMain::createLanguageCommands()
{
    auto *group = new QActionGroup(this);
    group->setExclusive(true);
    for (const TLanguage &language : AvailableLanguages()) {
        // Each language is named in its own language, in every language.
        QAction *a = Language1->addAction(language.name);
        a->setObjectName(QStringLiteral("Language_") + language.code);
        a->setCheckable(true);
        a->setChecked(language.code == CurrentLanguage());
        a->setData(language.code);
        group->addAction(a);
        connect(a, &QAction::triggered, this, [this, code = language.code] { SelectLanguage(code); });
    }
    m_shownLanguage = CurrentLanguage();
}

void TFormMain::SelectLanguage(const QString &code)
{
    if (code == CurrentLanguage() || !SwitchLanguage(code))
        return;
    Preferences().Language = code;
    try {
        SaveLanguage();
    } catch (const SettingsError &) {
        // The language holds for this run.
    }
}

void TFormMain::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange && m_shownLanguage != CurrentLanguage())
        LanguageSwitched();
    QMainWindow::changeEvent(event);
}

void TFormMain::LanguageSwitched()
{
    const QString from = m_shownLanguage;
    const QString to = CurrentLanguage();
    m_shownLanguage = to;
    m_previousLanguage = from;
    RetranslateWidgetTree(this, from, to);
    // The navigator and the test list name wells and tests by their object;
    // in the other trees (the analysis panel's properties, the report
    // tree's groups) names of the project are no texts of the program.
    for (QTreeWidget *tree : findChildren<QTreeWidget *>())
        retranslateItems(tree, from, to, tree == NavigatorTree || tree == ListViewTests);
    for (QAction *a : Language1->actions())
        a->setChecked(a->data().toString() == to);
    TranslateUI();
    if (ReportPage && PageControlMain->currentWidget() == TabSheetReport)
        ReportPage->Preview->PBReport->update();
}

void TFormMain::TranslateUI()
{
    // Setting texts fills fields again; the project itself does not change.
    const bool changed = IsChanged;
    // Languages are named in their own language.
    for (QAction *a : Language1->actions())
        for (const TLanguage &l : AvailableLanguages())
            if (a->data().toString() == l.code)
                a->setText(l.name);
    if (PanelWelcome)
        PanelWelcome->Retranslate();
    // The pages' date fields show the language's date format from the start.
    for (QDateTimeEdit *edit : findChildren<QDateTimeEdit *>())
        ShowInterfaceDates(edit);
    if (AnalysisPage && AnalysisPage->ListViewDiag)
        for (int i = 0; i < AnalysisPage->ListViewDiag->count(); ++i) {
            QListWidgetItem *item = AnalysisPage->ListViewDiag->item(i);
            item->setText(RetranslatedText(item->text(), m_previousLanguage, CurrentLanguage()));
        }
    if (AnalysisPage)
        PanelAnaTopEndCollapsExpand(AnalysisPage->PropertiesCollapsed());
    if (TestPage)
        TestPage->GBoxPumptest->setTitle(ActiveTest() && ActiveTest()->GroupID() == 0 ? tr("Pumping Test")
                                                                                      : tr("Slug Test"));
    // Before the project's texts: the method description shown with the
    // active analysis names its method.
    RelocalizeMethods();
    translateMethodPanel();
    // Each language may name geometry pictures of its own for the report.
    ReloadLugeonPictures();
    UpdateLugeonGroupHeaders();
    if (Project && ActiveTest())
        translateProjectTexts();
    IsChanged = changed;
}

void TFormMain::translateProjectTexts()
{
    if (WaterlevelPage)
        WaterlevelPage->UpdateWaterlevelChartHint();
    ShowPagesForTest();
    ShowTestProperties();
    ShowActiveTestData();
    RefreshDischargePage();
    RefreshWaterlevelPage();
    if (TAnalysis *A = ActiveAnalysis())
        FillChartInspector(A);
    // The shown page shows its data again with the new texts.
    PageControlMainChange();
}

} // namespace brv
