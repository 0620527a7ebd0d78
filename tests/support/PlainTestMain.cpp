// Test entry point for libraries without widgets: a QGuiApplication (fonts
// and images need one) and no QApplication, so that a test program that
// reaches a widget fails to link instead of passing by accident.
#include <QGuiApplication>
#include <gtest/gtest.h>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
