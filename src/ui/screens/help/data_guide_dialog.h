#pragma once

#include <QDialog>

#include <functional>
#include <optional>

namespace tw::ui {

struct AppContext;

// "Deine Trainings in TIDEWREN": how trainings of the athlete's watch brand get into the
// app, with a button that opens the import folder.
class DataGuideDialog : public QDialog {
    Q_OBJECT
public:
    // importDir: where dropped files are read (absent where there is none).
    DataGuideDialog(AppContext &context, std::optional<QString> importDir, QWidget *parent = nullptr);
};

// Shows the guide over parent; for the shell's first start and the settings' Garmin row.
void showDataUploadGuide(QWidget *parent, AppContext &context, std::optional<QString> importDir);

} // namespace tw::ui
