// Entry point of the core test programs: a QGuiApplication on the offscreen
// platform, so that painting and fonts work without a display. No widgets:
// these programs prove that the core stands without them.
#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName("Castemir");
    QGuiApplication::setApplicationName("Brivanto");
    return RUN_ALL_TESTS();
}
