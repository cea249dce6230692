// Texts that must follow the German interface: the data label the logger
// wizard shows, the named zoom items of the report page after a switch, the
// report tree's nodes, the scatter diagram's title and the colour names of
// the options' marker rows, which must fit their boxes.
#include "ui/main_window/main_window_fixture.h"

#include "charts/gui/scatter_plot_window.h"
#include "views/maps/gui/contour_lines_dlg.h"
#include "views/maps/gui/georef_dlg.h"
#include "views/maps/gui/map_appearance_dlg.h"
#include "model/datalist.h"
#include "model/model_dialogs.h"
#include "views/reports/gui/report_preview.h"
#include "views/reports/gui/report_tree_widget.h"
#include "support/scripted_ui_service.h"
#include "ui/services/translation.h"
#include "model/gui/logger_wizard_dlg.h"
#include "ui/dialogs/options_dlg.h"
#include "ui/pages/report_page.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

namespace brv {
namespace {

class GermanTexts : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        window->ResetToNewProject();
        window->SelectLanguage(QStringLiteral("de"));
        ASSERT_EQ(CurrentLanguage(), QStringLiteral("de"));
    }
    void TearDown() override
    {
        window->SelectLanguage(QStringLiteral("en"));
        MainWindowFixture::TearDown();
    }
    // With BRIVANTO_SHOTS=<folder> the widget is saved there for a look.
    static void shot(QWidget &w, const char *name)
    {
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
    TDlgMapAppear appearance;
    TDlgContourLines contours;
    TGeoRefDlg georef;
    shot(appearance, "map-appearance-de.png");
    for (QDialogButtonBox *buttons : {appearance.Buttons, contours.Buttons, georef.Buttons}) {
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
    dialogs->loggerImport = [&](const TLoggerImportRequest &r, TMtx &, TCoordinateSystem &) {
        label = r.DataLabel;
        return false;
    };
    window->PageControlMain->setCurrentWidget(window->TabSheetWL);
    window->UpdateCommandStates();
    window->FileDataLoggerImport->trigger();
    EXPECT_EQ(label, QStringLiteral("Wasserstand"));

    // The value step with that label, for a look.
    const QString file = dir.filePath(QStringLiteral("well7.lev"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Serial_number: 1012345\nLocation: Well 7\n[Data]\n05/03/2024;12:00:00;10.13\n05/03/2024;12:01:00;10.16\n");
    f.close();
    TWizardDlg w(nullptr, dir.path() + u'/', TFormatSettings(), 2024);
    w.SetDataLabel(label);
    w.LblData->setText(TWizardDlg::tr("Click on Column with the %1").arg(label.toUpper()));
    w.SetFilename(file);
    w.show();
    w.SGPreview->clicked(w.SGPreview->model()->index(3, 1));
    w.nextBtn->click();
    w.SemicolonCB->setChecked(true);
    w.nextBtn->click();
    w.CBoxDateFormat->setCurrentIndex(2);
    w.DateGrid->horizontalHeader()->sectionClicked(0);
    w.nextBtn->click();
    w.TimeStringGrid->clicked(w.TimeStringGrid->model()->index(0, 1));
    w.nextBtn->click();
    w.DataStringGrid->clicked(w.DataStringGrid->model()->index(0, 2));
    EXPECT_EQ(w.DataStringGrid->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Wasserstand"));
    shot(w, "logger-wizard-step5-de.png");
    w.nextBtn->click();
    EXPECT_TRUE(w.ChangeDataRB->text().contains(QStringLiteral("Wasserstand"))) << w.ChangeDataRB->text().toStdString();
    shot(w, "logger-wizard-step6-de.png");
}

TEST_F(GermanTexts, TheReportZoomItemsFollowASwitchBothWays)
{
    QComboBox *zoom = window->ReportPage->Preview->ReportZoom;
    ASSERT_EQ(zoom->currentIndex(), 7);
    EXPECT_EQ(zoom->itemText(7), QStringLiteral("Seite"));
    EXPECT_EQ(zoom->itemText(8), QStringLiteral("Seitenbreite"));
    EXPECT_EQ(zoom->currentText(), QStringLiteral("Seite"));
    window->PageControlMain->setCurrentWidget(window->TabSheetReport);
    window->resize(1024, 700);
    window->show();
    shot(*window->ReportPage, "report-page-de.png");
    window->SelectLanguage(QStringLiteral("en"));
    EXPECT_EQ(zoom->itemText(7), QStringLiteral("Page"));
    EXPECT_EQ(zoom->itemText(8), QStringLiteral("Page width"));
    EXPECT_EQ(zoom->currentIndex(), 7);
}

TEST_F(GermanTexts, TheReportTreeNamesItsNodesInGerman)
{
    window->PageControlMain->setCurrentWidget(window->TabSheetReport);
    QStringList texts;
    TReportTreeWidget *tree = window->ReportPage->ReportTree;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        texts << tree->topLevelItem(i)->text(0);
        for (int k = 0; k < tree->topLevelItem(i)->childCount(); ++k)
            texts << tree->topLevelItem(i)->child(k)->text(0);
    }
    for (const char *node : {"Lageplan", "Brunnen", "Messungen", "Auswertediagramme", "Auswertetabelle"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(node))) << node << ": " << texts.join(u'|').toStdString();
}

TEST_F(GermanTexts, TheScatterDiagramIsTitledInGerman)
{
    TFormScatterPlot plot;
    EXPECT_EQ(plot.windowTitle(), QStringLiteral("Streudiagramm"));
}

TEST_F(GermanTexts, EveryColourNameOfTheMarkerRowsFitsItsBox)
{
    TDlgOptions D;
    D.resize(1024, 700);
    D.PageControl1->setCurrentWidget(D.TabSheetAppearance);
    D.show();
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
    EXPECT_GE(shape->x(), D.ColorComboList.front()->geometry().right());
    EXPECT_LE(D.RzPanelWellList->width(), D.ScrollBoxWellList->viewport()->width());
    shot(D, "options-appearance-de.png");
}

} // namespace
} // namespace brv
