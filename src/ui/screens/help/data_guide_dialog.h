#pragma once

#include <QDialog>


namespace tw::ui {

struct AppContext;

// "Deine Trainings in TIDEWREN": how trainings of the athlete's watch brand get into the
// app, with a button that opens the import folder.
class DataGuideDialog : public QDialog {
    Q_OBJECT
public:
    explicit DataGuideDialog(AppContext &context, QWidget *parent = nullptr);
};

// Shows the guide over parent; for the shell's first start and the settings' Garmin row.
void showDataUploadGuide(QWidget *parent, AppContext &context);

// Creates the import folder with its parents, then opens it; nothing where there is none.
void openImportFolder(AppContext &context);

} // namespace tw::ui
