#include "platform/gui/ui_service_qt.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace brv;

namespace {

// Runs action on the modal dialog of type W as soon as it shows.
template <typename W> void whenShown(std::function<void(W *)> action)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (auto *w = qobject_cast<W *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            action(w);
        }
    });
    timer->start();
}

} // namespace

TEST(QtUiService, MessageBoxShowsTheQuestionAndReturnsTheButton)
{
    QtUiService service;
    QString shownText, shownTitle;
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    whenShown<QMessageBox>([&](QMessageBox *box) {
        shownText = box->text();
        shownTitle = box->windowTitle();
        shownIcon = box->icon();
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(service.MessageBox("Save the project?", QString(), mtConfirmation, mbYesNoCancel), mrNo);
    EXPECT_EQ(shownText, "Save the project?");
    EXPECT_EQ(shownTitle, "Confirm");
    EXPECT_EQ(shownIcon, QMessageBox::Question);

    whenShown<QMessageBox>([](QMessageBox *box) { box->reject(); }); // Escape
    EXPECT_EQ(service.MessageBox("Delete?", "Analysis", mtWarning, mbYesNo), mrNo);
}

TEST(QtUiService, InputBoxGivesTheTextOrNothing)
{
    QtUiService service;
    whenShown<QInputDialog>([](QInputDialog *dlg) {
        EXPECT_EQ(dlg->textValue(), "old");
        dlg->setTextValue("new title");
        dlg->accept();
    });
    EXPECT_EQ(service.InputBox("Analysis Report Title", "Enter a custom title", "old"), QString("new title"));
    whenShown<QInputDialog>([](QInputDialog *dlg) { dlg->reject(); });
    EXPECT_FALSE(service.InputBox("c", "p", "old"));
}

TEST(QtUiService, FiltersBecomeQtNameFilters)
{
    EXPECT_EQ(toQtNameFilters("All supported files (*.txt;*.asc)|*.txt;*.asc|All files (*.*)|*.*"),
              (QStringList{"All supported files (*.txt *.asc)", "All files (*)"}));
    EXPECT_EQ(toQtNameFilters("Excel|*.xls"), (QStringList{"Excel (*.xls)"}));
    EXPECT_TRUE(toQtNameFilters(QString()).isEmpty());
}

TEST(QtUiService, SaveDialogReportsTheChosenFilter)
{
    QTemporaryDir dir;
    QtUiService service;
    whenShown<QFileDialog>([&](QFileDialog *dlg) {
        dlg->selectNameFilter("Text (*.txt)");
        dlg->selectFile(dir.filePath("stats"));
        static_cast<QDialog *>(dlg)->accept(); // the file dialog's own accept checks the name
    });
    FileDialogOptions o;
    o.caption = "Save statistics";
    o.filter = "Excel|*.xls|Text|*.txt";
    o.initialDir = dir.path();
    o.defaultExt = "txt";
    const auto choice = service.SaveFileName(o);
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->filterIndex, 2);
    EXPECT_EQ(QFileInfo(choice->path).fileName(), "stats.txt");
}

TEST(QtUiService, SaveDialogSuffixFollowsTheChosenFilter)
{
    // A bitmap and two shapefile filters with "bmp" as default extension: a
    // name typed under a shapefile filter becomes a .shp, never a .bmp.
    const QStringList filters =
        toQtNameFilters("Bitmap (*:BMP)|*.bmp|Well locations Shape (*.SHP)|*.shp|Text|*.txt;*.csv|All|*.*");
    ASSERT_EQ(filters.size(), 4);
    EXPECT_EQ(suffixForFilter(filters[0], "bmp"), "bmp");
    EXPECT_EQ(suffixForFilter(filters[1], "bmp"), "shp");
    EXPECT_EQ(suffixForFilter(filters[2], "bmp"), "bmp"); // two patterns: the default
    EXPECT_EQ(suffixForFilter(filters[3], "bmp"), "bmp");
}

// While a wait runs, a request to close the window it was started for
// stops it, and the window closes once the wait is over; any other window
// refuses to close, as behind a modal box, and the wait goes on.
TEST(QtUiService, AWaitIsStoppedByAClosingOfItsWindowWhichThenCloses)
{
    QWidget window;
    QWidget other;
    window.show();
    other.show();
    QtUiService service(&window);
    EXPECT_FALSE(WaitRunning());
    auto wait = service.StartWait("Drawing");
    EXPECT_TRUE(WaitRunning());
    EXPECT_TRUE(wait->StillWanted());
    EXPECT_FALSE(other.close());
    EXPECT_TRUE(wait->StillWanted());
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(wait->StillWanted());
    wait.reset();
    EXPECT_FALSE(WaitRunning());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, 2000));
    EXPECT_TRUE(other.isVisible());
}
