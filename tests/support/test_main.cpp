#include <QGuiApplication>
#include <gmock/gmock.h>

// Every test executable runs inside a Qt application, so that event loops,
// timers, networking and coroutines behave as in the application.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
