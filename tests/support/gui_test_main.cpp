#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv) {
    // Before QApplication exists: test discovery runs this binary too, without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
