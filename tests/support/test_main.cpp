// Entry point of every test program: one QApplication on the offscreen
// platform for the whole run, so widget tests never need a display, and a
// scripted dialog provider with an empty script underneath every test, so a
// message box that no test expected fails that test instead of waiting for a
// click that never comes.

#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char **argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::ScriptedDialogs noUnexpectedBoxes;
    return RUN_ALL_TESTS();
}
