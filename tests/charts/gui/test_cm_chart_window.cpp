#include "charts/gui/cm_chart_window.h"
#include "platform/binary_stream.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace brv;

namespace {

void moveMouse(QWidget *w, QPoint p)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

bool isRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80; }

// A shown chart window at one pixel per chart unit with a red fit line at
// y = 5 (pixel row 500) over axes from 0 to 10.
class ChartWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DeviceCaps oneToOne = DeviceCaps::forResolution(1000, 1000, 254, 254); // 10 pixels per mm
        window.SetScreenCaps(oneToOne);
        TCmChart &c = window.Chart();
        for (TCmAxis *a : std::initializer_list<TCmAxis *>{c.TopAxis(), c.LeftAxis(), c.BottomAxis()}) {
            a->SetMin(0);
            a->SetMax(10);
        }
        c.FitLine()->SetVisible(true);
        c.FitLine()->SetA(0);
        c.FitLine()->SetB(5);
        c.FitLine()->SetColor(clRed);
        window.resize(1100, 1100);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        box = window.PaintBox();
        QApplication::processEvents();
    }
    QImage picture()
    {
        QApplication::processEvents();
        return box->grab().toImage();
    }
    TCmChartWindow window;
    TCmPaintBox *box = nullptr;
};

} // namespace

TEST_F(ChartWindowTest, PaintBoxTakesTheScreenSizeOfTheChart)
{
    EXPECT_EQ(box->size(), QSize(1000, 1000));
    const QImage img = picture();
    EXPECT_TRUE(isRed(img.pixel(300, 500)));
    EXPECT_EQ(img.pixel(300, 300), qRgb(255, 255, 255));
    window.setObjectName("AnalysisChart");
    EXPECT_EQ(box->objectName(), "AnalysisChartSubPaintBox");
}

TEST_F(ChartWindowTest, AnAxisStoredWithoutSegmentsIsPaintedWithTheRest)
{
    QByteArray bytes;
    {
        BinaryStream s(&bytes);
        TCmHorzAxis().WriteToStream(s);
    }
    bytes[19] = 0; // the segment count
    BinaryStream s(&bytes);
    window.Chart().TopAxis()->LoadFromStream(s);
    window.Chart().TopAxis()->SetVisible(true);
    const QImage img = picture();
    EXPECT_TRUE(isRed(img.pixel(300, 500))); // the lines after the axis are drawn
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, QPoint(300, 503)); // takes a picture too
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, QPoint(300, 503));
}

TEST_F(ChartWindowTest, DraggedLineIsDrawnOverThePictureAndOwnersSeeTheResult)
{
    double bSeenByOwner = 0;
    QObject::connect(box, &TCmPaintBox::mouseUp, box,
                     [&](int, int, int, int) { bSeenByOwner = window.Chart().FitLine()->B(); });
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, QPoint(300, 503));
    ASSERT_TRUE(window.Chart().FitLine()->Dragging());
    EXPECT_EQ(box->cursor().shape(), Qt::DragMoveCursor);
    moveMouse(box, QPoint(300, 583));
    const QImage during = picture();
    EXPECT_TRUE(isRed(during.pixel(300, 580)));
    EXPECT_FALSE(isRed(during.pixel(300, 500))); // the old position is gone
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, QPoint(300, 583));
    EXPECT_DOUBLE_EQ(bSeenByOwner, 6);
    EXPECT_FALSE(window.Chart().FitLine()->Dragging());
    EXPECT_EQ(box->cursor().shape(), Qt::ArrowCursor);
    const QImage after = picture();
    EXPECT_TRUE(isRed(after.pixel(300, 580)));
}

TEST_F(ChartWindowTest, MiddleButtonShowsTheRotateCursor)
{
    QTest::mousePress(box, Qt::MiddleButton, Qt::NoModifier, QPoint(500, 500));
    EXPECT_TRUE(window.Chart().FitLine()->Rotating());
    EXPECT_EQ(box->cursor().shape(), Qt::BitmapCursor);
    moveMouse(box, QPoint(900, 900));
    QTest::mouseRelease(box, Qt::MiddleButton, Qt::NoModifier, QPoint(900, 900));
    EXPECT_DOUBLE_EQ(window.Chart().FitLine()->A(), 0.5);
}

TEST_F(ChartWindowTest, RubberRectangleThenZoom)
{
    window.Chart().SetState(csZooming);
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, QPoint(260, 260));
    moveMouse(box, QPoint(580, 420));
    const QImage during = picture();
    EXPECT_EQ(during.pixel(400, 260), qRgb(0, 0, 0));
    EXPECT_EQ(during.pixel(580, 340), qRgb(0, 0, 0));
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, QPoint(580, 420));
    EXPECT_DOUBLE_EQ(window.Chart().TopAxis()->Min(), 2);
    EXPECT_DOUBLE_EQ(window.Chart().TopAxis()->Max(), 6);
    EXPECT_DOUBLE_EQ(window.Chart().LeftAxis()->Max(), 4);
    // The zoomed chart puts y = 5 outside the plot: no line any more.
    const QImage after = picture();
    EXPECT_FALSE(isRed(after.pixel(300, 500)));
}

TEST_F(ChartWindowTest, PanMovesTheAxes)
{
    window.Chart().SetState(csPanning);
    QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, QPoint(500, 500));
    moveMouse(box, QPoint(420, 500));
    QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, QPoint(420, 500));
    EXPECT_DOUBLE_EQ(window.Chart().TopAxis()->Min(), 1);
    EXPECT_DOUBLE_EQ(window.Chart().BottomAxis()->Max(), 11);
    EXPECT_FALSE(window.Chart().Panning);
}
