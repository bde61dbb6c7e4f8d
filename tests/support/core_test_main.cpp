/*
 * Runs the tests inside a QCoreApplication, which is destroyed before finishRun() gets their
 * result.
 */
#include "platform/process_exit.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv) {
    testing::InitGoogleTest(&argc, argv);
    int result = 0;
    {
        QCoreApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    return tw::platform::finishRun(result);
}
