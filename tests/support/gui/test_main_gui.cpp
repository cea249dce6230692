// Entry point of the widget test programs: a QApplication on the offscreen
// platform, so that widgets, painting and fonts work without a display.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Castemir");
    QApplication::setApplicationName("Brivanto");
    return RUN_ALL_TESTS();
}
