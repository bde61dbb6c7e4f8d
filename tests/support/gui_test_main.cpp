#include "platform/process_exit.h"
#include "ui/theme/fonts.h"
#include "ui/theme/theme.h"

#include <QApplication>
#include <QPalette>

#include <gtest/gtest.h>

namespace {

// Whatever a test leaves as the application's palette or style sheet (every app-level test starts
// a theme controller) must not reach the next one: the suites run in link order, and that order
// differs between toolchains.
class RestoreApplicationLook : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo &) override {
        palette_ = QApplication::palette();
        styleSheet_ = qApp->styleSheet();
    }
    void OnTestEnd(const testing::TestInfo &) override {
        QApplication::setPalette(palette_);
        qApp->setStyleSheet(styleSheet_);
    }

private:
    QPalette palette_;
    QString styleSheet_;
};

} // namespace

int main(int argc, char **argv) {
    // Before QApplication exists: test discovery runs this binary too, without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    int result = 0;
    {
        QApplication app(argc, argv);
        // Drawn as the app draws, with its own fonts: a system without Inter would fall back to
        // wider letters and move every measured edge.
        tw::ui::installInterFonts();
        tw::ui::installAppStyle();
        testing::UnitTest::GetInstance()->listeners().Append(new RestoreApplicationLook);
        result = RUN_ALL_TESTS();
    }
    return tw::platform::finishRun(result);
}
