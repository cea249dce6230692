// The scatter window keeps its size in the settings and paints the 1:1 line
// after the chart.
#include "charts/gui/scatter_plot_window.h"

#include "foundation/settings/settings.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <gtest/gtest.h>

namespace brv {
namespace {

TEST(ScatterPlotWindow, SizeFromAndIntoTheSettings)
{
    const TPreferences saved = Preferences();
    Preferences().ScatterFormWidth = 321;
    Preferences().ScatterFormHeight = 234;
    {
        TFormScatterPlot w;
        EXPECT_EQ(w.size(), QSize(321, 234));
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Scatter diagram"));
        EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(w.CopyAction()->text(), QStringLiteral("Copy"));
        EXPECT_EQ(w.CopyAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
        w.show(); // a hidden window gets its resize events only when shown
        w.resize(400, 300);
        QApplication::processEvents();
        EXPECT_EQ(Preferences().ScatterFormWidth, 400);
        EXPECT_EQ(Preferences().ScatterFormHeight, 300);
    }
    Preferences() = saved;
}

TEST(ScatterPlotWindow, CopyPutsThePictureOnTheClipboard)
{
    TFormScatterPlot w;
    int calls = 0;
    w.DrawthePoint = [&](Canvas &) { ++calls; };
    w.Copy1Click();
    EXPECT_EQ(calls, 2); // once for the vector picture, once for the image
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    if (mime->hasFormat(QStringLiteral("image/svg+xml"))) { // offscreen clipboards may keep images only
        EXPECT_TRUE(mime->data(QStringLiteral("image/svg+xml")).contains("CmChart"));
    }
}

} // namespace
} // namespace brv
