// Texts that must follow the German interface: the data label the logger
// wizard shows, the named zoom items of the report page after a switch, the
// report tree's nodes, the scatter diagram's title and the colour names of
// the options' marker rows, which must fit their boxes; and, with the
// language chosen in the menu as the user chooses it, the titles of message
// boxes, the dates shown, the report tree of a page not shown and the labels
// of every report page.
#include "ui/main_window/main_window_fixture.h"

#include "charts/cm_chart.h"
#include "charts/gui/cm_chart_window.h"
#include "charts/gui/scatter_plot_window.h"
#include "model/analysis.h"
#include "model/datalist.h"
#include "model/field_test.h"
#include "model/gui/dialog_test_tools.h"
#include "model/gui/logger_wizard_dlg.h"
#include "model/model_dialogs.h"
#include "model/project.h"
#include "platform/dates.h"
#include "platform/gui/ui_service_qt.h"
#include "support/gui/dlg_test_support.h"
#include "support/recording_canvas.h"
#include "support/scripted_ui_service.h"
#include "ui/dialogs/options_dlg.h"
#include "ui/pages/analysis_page.h"
#include "ui/pages/analysis_property_panel.h"
#include "ui/pages/report_page.h"
#include "ui/pages/test_page.h"
#include "ui/services/translation.h"
#include "views/maps/gui/contour_lines_dlg.h"
#include "views/maps/gui/georef_dlg.h"
#include "views/maps/gui/map_appearance_dlg.h"
#include "views/reports/gui/report_preview.h"
#include "views/reports/gui/report_tree_widget.h"
#include "views/reports/report_view.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

namespace brv {
namespace {

// Switches the main window between English and German and compares the texts of its pages,
// dialogs, charts and reports with the expected wording. The first fixture sets the language by a
// direct call on a new project; the second clicks through the menus with an example project open,
// so that what happens on a real switch is covered too. The language is read through a free
// function and not from the window, so both fixtures return to English before the base class tears
// down. Where layout matters, the widget is shown and pending events are processed before it is
// measured or saved as a picture.
class GermanTexts : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        window->ResetToNewProject();
        window->SelectLanguage(QStringLiteral("de"));
        // A fatal failure in SetUp keeps the test body from running, so no German text is compared
        // while another language is set.
        ASSERT_EQ(CurrentLanguage(), QStringLiteral("de"));
    }
    void TearDown() override
    {
        // The switch back needs the window, so it comes before the base TearDown. Left out, the
        // next test could start in German.
        window->SelectLanguage(QStringLiteral("en"));
        MainWindowFixture::TearDown();
    }
    // With BRIVANTO_SHOTS=<folder> the widget is saved there for a look.
    static void shot(QWidget &w, const char *name)
    {
        // With the variable unset or empty nothing is saved, but pending events are still
        // processed.
        const QByteArray folder = qgetenv("BRIVANTO_SHOTS");
        QCoreApplication::processEvents(); // pending layouts first
        if (!folder.isEmpty())
            w.grab().save(QDir(QString::fromLocal8Bit(folder)).filePath(QLatin1String(name)));
    }
    ScriptedUiService script;
    ScopedUiService scope{script};
};

TEST_F(GermanTexts, TheSitePlanDialogsButtonsAreGerman)
{
    // The dialogs are built after SetUp has switched the language, so this checks the texts they
    // are created with, not a change while they are open.
    TDlgMapAppear appearance;
    TDlgContourLines contours;
    TGeoRefDlg georef;
    shot(appearance, "map-appearance-de.png");
    for (QDialogButtonBox *buttons : {appearance.Buttons, contours.Buttons, georef.Buttons}) {
        // OK reads the same in both languages; it is the Cancel button that shows whether the
        // standard buttons are translated.
        EXPECT_EQ(buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
        EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    }
    EXPECT_EQ(appearance.BtnApply->text(), QStringLiteral("Übernehmen"));
    EXPECT_EQ(contours.BtnApply->text(), QStringLiteral("Übernehmen"));
}

TEST_F(GermanTexts, TheLoggerWizardNamesTheWaterLevelInGerman)
{
    ScopedModelDialogs dialogs;
    QString label;
    // The handler notes the label from the request and returns false, which cancels the import
    // before any data is needed.
    dialogs->loggerImport = [&](const TLoggerImportRequest &r, TMtx &, TCoordinateSystem &) {
        label = r.DataLabel;
        return false;
    };
    window->PageControlMain->setCurrentWidget(window->TabSheetWL);
    // trigger() does nothing on a disabled action. The command states are therefore brought up to
    // date for the page just chosen; otherwise the label could stay empty.
    window->UpdateCommandStates();
    window->FileDataLoggerImport->trigger();
    EXPECT_EQ(label, QStringLiteral("Wasserstand"));

    // The value step with that label, for a look.
    const QString file = dir.filePath(QStringLiteral("well7.lev"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Three header lines come before the data, so the first reading is row 3 when counted from 0.
    // That is the row clicked in the preview below. Closing the file writes out the buffered text
    // before the wizard reads it.
    f.write("Serial_number: 1012345\nLocation: Well 7\n[Data]\n05/03/2024;12:00:00;10.13\n05/03/2024;12:01:00;10.16\n");
    f.close();
    TWizardDlg w(nullptr, dir.path() + u'/', TFormatSettings(), 2024);
    w.SetDataLabel(label);
    // Calling tr through TWizardDlg looks the sentence up in the wizard's own translation context.
    // The label goes in as capitals, "WASSERSTAND".
    w.LblData->setText(TWizardDlg::tr("Click on Column with the %1").arg(label.toUpper()));
    w.SetFilename(file);
    w.show();
    // Calls the view's signal directly, which has the effect of a click on that cell without
    // needing its position on the screen.
    w.SGPreview->clicked(w.SGPreview->model()->index(3, 1));
    w.nextBtn->click();
    // Splitting at the semicolon gives three columns: 0 is the date, 1 the time and 2 the reading.
    // The following steps pick them by these numbers.
    w.SemicolonCB->setChecked(true);
    w.nextBtn->click();
    // A date such as 05/03/2024 can be read day first or month first, so a format is chosen before
    // the column is marked as the date.
    w.CBoxDateFormat->setCurrentIndex(2);
    w.DateGrid->horizontalHeader()->sectionClicked(0);
    w.nextBtn->click();
    w.TimeStringGrid->clicked(w.TimeStringGrid->model()->index(0, 1));
    w.nextBtn->click();
    w.DataStringGrid->clicked(w.DataStringGrid->model()->index(0, 2));
    // The clicked column takes the label as its heading, so the German word must have come through
    // from SetDataLabel.
    EXPECT_EQ(w.DataStringGrid->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Wasserstand"));
    shot(w, "logger-wizard-step5-de.png");
    w.nextBtn->click();
    EXPECT_TRUE(w.ChangeDataRB->text().contains(QStringLiteral("Wasserstand"))) << w.ChangeDataRB->text().toStdString();
    shot(w, "logger-wizard-step6-de.png");
}

TEST_F(GermanTexts, TheReportZoomItemsFollowASwitchBothWays)
{
    QComboBox *zoom = window->ReportPage->Preview->ReportZoom;
    // The named zoom items are at 7 and 8. Item 7 has to be the current one, since the checks of
    // the current text below depend on it.
    ASSERT_EQ(zoom->currentIndex(), 7);
    EXPECT_EQ(zoom->itemText(7), QStringLiteral("Seite"));
    EXPECT_EQ(zoom->itemText(8), QStringLiteral("Seitenbreite"));
    // Checked apart from the item's text, because what the closed box shows must be translated as
    // well.
    EXPECT_EQ(zoom->currentText(), QStringLiteral("Seite"));
    window->PageControlMain->setCurrentWidget(window->TabSheetReport);
    window->resize(1024, 700);
    window->show();
    shot(*window->ReportPage, "report-page-de.png");
    window->SelectLanguage(QStringLiteral("en"));
    EXPECT_EQ(zoom->itemText(7), QStringLiteral("Page"));
    EXPECT_EQ(zoom->itemText(8), QStringLiteral("Page width"));
    // The switch renames the items in place; it must not move the user's selection.
    EXPECT_EQ(zoom->currentIndex(), 7);
}

TEST_F(GermanTexts, TheReportTreeNamesItsNodesInGerman)
{
    window->PageControlMain->setCurrentWidget(window->TabSheetReport);
    QStringList texts;
    TReportTreeWidget *tree = window->ReportPage->ReportTree;
    // Collects the top nodes and their direct children, which is where the expected names are
    // looked for. Other nodes may be present.
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        texts << tree->topLevelItem(i)->text(0);
        for (int k = 0; k < tree->topLevelItem(i)->childCount(); ++k)
            texts << tree->topLevelItem(i)->child(k)->text(0);
    }
    // The names are read as UTF-8, and the whole tree is printed on a failure to show what stood
    // there instead.
    for (const char *node : {"Lageplan", "Brunnen", "Messungen", "Auswertediagramme", "Auswertetabelle"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(node))) << node << ": " << texts.join(u'|').toStdString();
}

TEST_F(GermanTexts, TheScatterDiagramIsTitledInGerman)
{
    // The window is created under German, so its title is checked as first set.
    TFormScatterPlot plot;
    EXPECT_EQ(plot.windowTitle(), QStringLiteral("Streudiagramm"));
}

TEST_F(GermanTexts, EveryColourNameOfTheMarkerRowsFitsItsBox)
{
    TDlgOptions D;
    D.resize(1024, 700);
    D.PageControl1->setCurrentWidget(D.TabSheetAppearance);
    // Widths and positions mean something only after the dialog has been shown and laid out, hence
    // the size, the tab and show() before any measuring.
    D.show();
    // With an empty list the loop below would check nothing and still pass.
    ASSERT_FALSE(D.ColorComboList.empty());
    for (QComboBox *box : D.ColorComboList) {
        // The box is as wide as its widest item wants, and its row's shape
        // list starts beside it.
        EXPECT_GE(box->width(), box->sizeHint().width()) << box->objectName().toStdString();
    }
    // So do the column headings.
    for (QLabel *l : D.findChildren<QLabel *>())
        if (l->text() == QStringLiteral("Brunnen Nr.") || l->text() == QStringLiteral("Farbe"))
            EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
    QComboBox *shape = D.ComboList.front();
    // right() is x plus width minus 1, so a shape list that directly adjoins the colour box starts
    // at right() + 1 and passes. A smaller x would mean that the two overlap.
    EXPECT_GE(shape->x(), D.ColorComboList.front()->geometry().right());
    // The panel must not be wider than the visible part of its scroll box, or the rows would need
    // scrolling sideways.
    EXPECT_LE(D.RzPanelWellList->width(), D.ScrollBoxWellList->viewport()->width());
    shot(D, "options-appearance-de.png");
}

// The language chosen as a user chooses it: a click on Tools in the menu
// bar, on Language in its menu and on the language.
class LanguageMenu : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        window->resize(1024, 700);
        window->show();
        // The clicks in choose go to positions taken from the laid-out menu bar, so the window has
        // to be on the screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The menu bar shows with a project.
        open("fetter-theis.brv");
    }
    void TearDown() override
    {
        // Goes back through the menu, and only if a test ended in another language. The base
        // TearDown has to wait, as the menu belongs to the window.
        if (CurrentLanguage() != QLatin1String("en"))
            choose(QStringLiteral("en"));
        MainWindowFixture::TearDown();
    }
    // Clicks the centre of each menu entry in turn, in the coordinates of the menu that holds it.
    // The assertions leave this function only, not the test that called it.
    void choose(const QString &code)
    {
        QMenuBar *bar = window->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(window->Tools1->menuAction()).center());
        ASSERT_TRUE(window->Tools1->isVisible());
        QMenu *tools = window->Tools1;
        QTest::mouseClick(tools, Qt::LeftButton, {}, tools->actionGeometry(window->Language1->menuAction()).center());
        QMenu *languages = window->Language1;
        // A submenu may open with a delay, so its visibility is waited for before it is clicked.
        ASSERT_TRUE(QTest::qWaitFor([&] { return languages->isVisible(); }));
        // The entry is found by the language code in its data and not by its text, which itself
        // may change with the language.
        QAction *choice = nullptr;
        for (QAction *a : languages->actions())
            if (a->data().toString() == code)
                choice = a;
        ASSERT_NE(choice, nullptr) << code.toStdString();
        QTest::mouseClick(languages, Qt::LeftButton, {}, languages->actionGeometry(choice).center());
        ASSERT_EQ(CurrentLanguage(), code);
        // A menu still open would catch the next click, so the whole chain must have closed.
        ASSERT_FALSE(tools->isVisible());
        // The bars lay out their new texts at the event loop's next turn.
        QCoreApplication::processEvents();
    }
    void open(const char *example)
    {
        // The examples lie two folders above the test data, and the path is joined from there.
        window->Open(QStringLiteral(BRIVANTO_TEST_DATA_DIR "/../../examples/") + QLatin1String(example));
        ASSERT_NE(window->Project, nullptr) << example;
        QCoreApplication::processEvents();
    }
    // Every node text of the report tree.
    QStringList treeTexts() const
    {
        QStringList texts;
        // The iterator goes through all levels in a fixed order, so two results can be compared as
        // lists to see whether the tree is unchanged.
        for (QTreeWidgetItemIterator it(window->ReportPage->ReportTree); *it; ++it)
            texts << (*it)->text(0);
        return texts;
    }
};

TEST_F(LanguageMenu, MessageBoxesAreTitledInTheLanguage)
{
    struct Case {
        const char *language;
        TMsgDlgType type;
        const char *title;
    };
    // Grouped by language so that the menu is used only twice: to German at the first case and
    // back to English at the fifth.
    const Case cases[] = {
        {"de", mtWarning, "Warnung"},          {"de", mtError, "Fehler"},         {"de", mtInformation, "Information"},
        {"de", mtConfirmation, "Bestätigung"}, {"en", mtWarning, "Warning"},      {"en", mtError, "Error"},
        {"en", mtInformation, "Information"},  {"en", mtConfirmation, "Confirm"},
    };
    // The real message boxes are wanted here, so this service takes over for the length of the
    // test.
    QtUiService boxes(window.get());
    ScopedUiService scope{boxes};
    for (const Case &c : cases) {
        if (CurrentLanguage() != QLatin1String(c.language))
            choose(QLatin1String(c.language));
        QString shown;
        // Has to be set up before the call that opens the box, because that call returns only once
        // the box is answered.
        test::WhenModal<QMessageBox>([&](QMessageBox *box) {
            shown = box->windowTitle();
            // Comparing with a std::string compares the characters; two plain char pointers would
            // be compared by address.
            if (c.language == std::string("de"))
                test::SaveShot(box, QStringLiteral("message-%1-de").arg(int(c.type)));
            // button() gives null for a button the box lacks. The boxes with OK are closed by it,
            // and the confirmation, which has Yes and No, by No.
            QAbstractButton *answer =
                box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok) : box->button(QMessageBox::No);
            answer->click();
        });
        ui().MessageBox(QStringLiteral("Text"), QString(), c.type, c.type == mtConfirmation ? mbYesNo : mbOK);
        EXPECT_EQ(shown, QString::fromUtf8(c.title)) << c.language << " " << int(c.type);
    }
}

TEST_F(LanguageMenu, DatesFollowTheLanguageInTextsAndFields)
{
    if (QLocale::system().language() == QLocale::German)
        GTEST_SKIP() << "the user's own locale is German; its own date format stands in both languages";
    // Taken in English before any switch. It serves as the expected text after the return from
    // German, so no English format is written into the test.
    const QString before = DateToStr(EncodeDate(2026, 12, 25));
    window->Project->ActiveTest()->SetDate(EncodeDate(2026, 12, 25));
    window->ShowPage(window->TabSheetPT);
    window->ShowTestProperties();
    struct Case {
        const char *language;
        QString text; // DateToStr of 25 December 2026
        QString field;
    };
    // German comes first, so the second case checks the way back. Its empty field text means that
    // the field's wording is not compared there, only its date and width.
    const Case cases[] = {
        {"de", QStringLiteral("25.12.2026"), QStringLiteral("25.12.2026")},
        {"en", before, QString()},
    };
    for (const Case &c : cases) {
        choose(QLatin1String(c.language));
        EXPECT_EQ(DateToStr(EncodeDate(2026, 12, 25)), c.text) << c.language;
        QDateEdit *field = window->TestPage->DateTimePT;
        EXPECT_EQ(field->date(), QDate(2026, 12, 25));
        if (!c.field.isEmpty())
            EXPECT_EQ(field->text(), c.field) << c.language;
        // The day, month and year stay readable in the field.
        EXPECT_GE(field->width(), field->sizeHint().width()) << c.language;
        test::SaveShot(window.get(), QStringLiteral("test-page-%1").arg(QLatin1String(c.language)));
    }
    // Neither showing the properties nor switching the language counts as a change to the project.
    EXPECT_FALSE(window->IsChanged);
}

TEST_F(LanguageMenu, TheReportTreeFollowsTheSwitchWithoutBeingShown)
{
    struct Case {
        const char *example;
        QStringList german; // nodes that must read so right after the switch
    };
    const Case cases[] = {
        {"fetter-theis.brv", {"Lageplan", "Brunnen", "Messungen", "Auswertediagramme", "Auswertetabelle"}},
        {"lugeon.brv", {"Lageplan", "Brunnen", "WD-Test - BH1", "Zusammenfassung"}},
    };
    for (const Case &c : cases) {
        open(c.example);
        window->ShowPage(window->TabSheetReport);
        // Kept as the reference for the size of the German tree and for the exact texts after the
        // return to English.
        const QStringList english = treeTexts();
        ASSERT_TRUE(english.contains(QStringLiteral("Site Plan"))) << english.join(u'|').toStdString();
        // Away from the report page, the language changes.
        window->ShowPage(window->TabSheetPT);
        choose(QStringLiteral("de"));
        // The tree is read while another page is shown, so its texts must have been renewed by the
        // switch itself and not by showing the report page.
        const QStringList german = treeTexts();
        // A switch renames nodes; it neither adds nor removes any.
        EXPECT_EQ(german.size(), english.size()) << c.example;
        for (const QString &node : c.german)
            EXPECT_TRUE(german.contains(node))
                << c.example << ", " << node.toStdString() << ": " << german.join(u'|').toStdString();
        for (const QString &text : german)
            for (const char *word : {"Measurements", "Analysis", "Pumping Well", "Site Plan", "Wells", "Summary"})
                EXPECT_FALSE(text.contains(QLatin1String(word))) << c.example << ": " << text.toStdString();
        // Returning to English also prepares the next example, whose reference texts are read in
        // English.
        choose(QStringLiteral("en"));
        EXPECT_EQ(treeTexts(), english) << c.example;
    }
}

// The inspector's title fields read as the chart's axes do: a caption the
// program gave in the language shown, both ways, and nothing translated is
// stored with the analysis.
TEST_F(LanguageMenu, TheInspectorsAxisTitlesReadAsTheChartsAxes)
{
    TAnalysis *A = nullptr;
    // The condition on A ends the loop at the first analysis with that name. If there is none, A
    // stays null and the assertion below stops the test.
    for (int i = 0; !A && i < window->ActiveTest()->AnalysisList()->Count(); ++i)
        if (window->ActiveTest()->AnalysisList()->Items(i)->Name() == QLatin1String("Theis"))
            A = window->ActiveTest()->AnalysisList()->Items(i);
    ASSERT_NE(A, nullptr);
    window->ShowPage(window->TabSheetAna);
    window->SetGUIAnalysis(A);
    // The stored text is noted before the first switch and compared after each one, since a
    // translated title must appear on the screen only.
    const QString storedTop = A->TopAxisText();
    for (const char *code : {"de", "en"}) {
        SCOPED_TRACE(code);
        choose(QLatin1String(code));
        QCoreApplication::processEvents();
        TCmChart &chart = window->AnalysisPage->CmChartAnalysis->Chart();
        // Rows 2 and 3 of the inspector hold the titles of the time and drawdown axes.
        const QString time = window->Inspector->Text(2, 0), drawdown = window->Inspector->Text(3, 0);
        EXPECT_EQ(QString(code) == QLatin1String("de") ? QStringLiteral("Zeit") : QStringLiteral("Time"), time);
        // Only the start is compared, as the axis caption may carry more than the title.
        EXPECT_TRUE(chart.TopAxis()->Caption().startsWith(time)) << chart.TopAxis()->Caption().toStdString();
        EXPECT_TRUE(chart.LeftAxis()->Caption().startsWith(drawdown)) << chart.LeftAxis()->Caption().toStdString();
        EXPECT_EQ(A->TopAxisText(), storedTop);
    }
}

TEST_F(LanguageMenu, EveryReportPageIsLabelledInOneLanguage)
{
    // English labels of the report pages; none may stand on a German page
    // once the names of the project's own objects are taken out.
    const QStringList english = {"Project:",
                                 "Number:",
                                 "Client:",
                                 "Location:",
                                 "Test Conducted by",
                                 "Test Date",
                                 "Pumping Test",
                                 "Slug Test",
                                 "Pumping Well",
                                 "Test Well",
                                 "Observation Well",
                                 "Discharge",
                                 "Water Level",
                                 "Water level",
                                 "Drawdown",
                                 "Time",
                                 "Static",
                                 "Radial Distance",
                                 "Page ",
                                 "Analysis",
                                 "Aquifer Thickness",
                                 "Method name",
                                 "Average",
                                 "Site Plan",
                                 "Wells",
                                 "Scale",
                                 "Map Origin",
                                 "Penetration",
                                 "full",
                                 "partial",
                                 "Lugeon Test",
                                 "Tested bore",
                                 "Interval",
                                 "Groundwater",
                                 "Radius of",
                                 "Gauge",
                                 "Graphs",
                                 "Result",
                                 "Summary",
                                 "Report",
                                 "Flow",
                                 "Step",
                                 "Hydraulic Conductivity",
                                 "Storativity",
                                 "Transmissivity",
                                 "storage coefficient",
                                 "Calculation using",
                                 "WL Change"};
    for (const char *example : {"fetter-theis.brv", "lincoln-county-slug.brv", "lugeon.brv"}) {
        open(example);
        window->ShowPage(window->TabSheetReport);
        choose(QStringLiteral("de"));
        // Names the user gave: they are data, in whatever language.
        QStringList names = {window->Project->Name(), window->Project->Location(), window->Project->Client()};
        for (int i = 0; i < window->Project->Count(); ++i) {
            TTest *T = window->Project->Items(i);
            names << T->Name() << T->PerformedBy() << T->StrUser();
            // A test may have no analysis list, so the pointer is checked at each turn before it
            // is used.
            for (int k = 0; T->AnalysisList() && k < T->AnalysisList()->Count(); ++k)
                names << T->AnalysisList()->Items(k)->Name() << T->AnalysisList()->Items(k)->MadeBy();
        }
        for (int i = 0; i < window->Project->Wells->Count(); ++i)
            names << window->Project->Wells->Items(i)->Name();
        names.removeAll(QString());
        // Longer names are taken out first, so that a short one cannot break up a longer one that
        // contains it. With wells called "Site" and "Water Level Site", removing "Site" first
        // would leave "Water Level", which would be reported as an English label.
        std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
        TReportView &view = window->ReportPage->View();
        int pages = 0;
        for (QTreeWidgetItemIterator it(window->ReportPage->ReportTree); *it; ++it) {
            // The object to draw is taken from the tree's selection, so each node is made current
            // first. Nodes without an object are passed over.
            window->ReportPage->ReportTree->setCurrentItem(*it);
            const TObject *obj = window->ReportPage->ReportTree->SelectedObject();
            if (!obj)
                continue;
            // Set for each node, so that a page number left from the node before does not decide
            // what is drawn.
            view.CurrentPage = 1;
            RecordingCanvas canvas;
            // The page is drawn onto a canvas that records the texts. A false result means that
            // nothing was drawn for this node, and it is not counted.
            if (!view.DrawPage(obj, canvas, true))
                continue;
            ++pages;
            test::SaveShot(window.get(), QStringLiteral("report-%1-%2-de").arg(QLatin1String(example)).arg(pages));
            // Each text is taken as a copy, because the project's names are cut out of it before
            // the labels are searched for.
            for (QString text : canvas.texts()) {
                for (const QString &name : names)
                    text.replace(name, QString());
                for (const QString &label : english)
                    EXPECT_FALSE(text.contains(label))
                        << example << ", page " << (*it)->text(0).toStdString() << ": " << text.toStdString();
            }
        }
        // At least three pages must have been drawn; otherwise the label checks could pass without
        // having seen any text.
        EXPECT_GT(pages, 2) << example;
        // The next example is then opened in English again and goes through a full switch of its
        // own.
        choose(QStringLiteral("en"));
    }
}

} // namespace
} // namespace brv
