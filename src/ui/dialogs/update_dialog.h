#pragma once

#include "core/observable.h"
#include "core/records/online_records.h"

#include <QDialog>

#include <qcorotask.h>

#include <functional>
#include <optional>

namespace tw::ui {

// "Update verfügbar: …" with the release notes; "Jetzt aktualisieren" accepts.
class UpdateDialog : public QDialog {
    Q_OBJECT
public:
    explicit UpdateDialog(const UpdateInfo &info, QWidget *parent = nullptr);
};

using InstallUpdate = std::function<QCoro::Task<std::optional<QString>>(UpdateInfo)>;

// Offers the update over the main window while it is shown; once accepted the dialog
// closes, the installation runs and its message, if any, shows as a note.
void offerUpdate(QWidget *shell, const Shared<UpdateInfo> &update, InstallUpdate install);

} // namespace tw::ui
