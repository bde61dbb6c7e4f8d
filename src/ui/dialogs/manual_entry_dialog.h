#pragma once

#include <QDialog>

#include <optional>

class QButtonGroup;
class QLabel;
class QLineEdit;

namespace tw::ui {

struct AppContext;

// Duration text, trimmed, as whole minutes above 0; absent otherwise.
std::optional<int> parseEntryMinutes(const QString &text);
// Distance text, trimmed, with a decimal comma or point; 0 when empty, absent when it is no number.
std::optional<double> parseEntryKm(const QString &text);

// What stands against saving an entry of the sport ("laufen", "rad", "schwimmen") as typed: a
// duration of no more than a day, a distance the sport allows, and a speed a body reaches.
// Nothing when it can be saved.
std::optional<QString> manualEntryRefusal(const QString &sport, const QString &minutes, const QString &km);

// "Training eintragen": sport, duration and optional distance of a workout done
// without a device. Saving adds a manual activity and publishes the catalogue.
class ManualEntryDialog : public QDialog {
    Q_OBJECT
public:
    explicit ManualEntryDialog(AppContext &context, QWidget *parent = nullptr);

    QString sport() const;

private:
    void save();

    AppContext &context_;
    QButtonGroup *sports_;
    QLineEdit *duration_;
    QLineEdit *distance_;
    QLabel *message_; // what stands against saving, once Speichern was pressed
};

// Opens the dialog over parent's window; it deletes itself when closed.
ManualEntryDialog *showManualEntryDialog(QWidget *parent, AppContext &context);

} // namespace tw::ui
