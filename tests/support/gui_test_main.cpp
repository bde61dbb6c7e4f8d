#include "ui/theme/fonts.h"
#include "ui/theme/theme.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv) {
    // Before QApplication exists: test discovery runs this binary too, without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // Drawn as the app draws, with its own fonts: a system without Inter would fall back to
    // wider letters and move every measured edge.
    tw::ui::installInterFonts();
    tw::ui::installAppStyle();
    return RUN_ALL_TESTS();
}
