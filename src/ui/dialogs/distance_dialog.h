#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;

namespace tw::ui {

// "Kilometer am Stück": the distance typed exactly, for when the slider is too coarse.
class DistanceDialog : public QDialog {
    Q_OBJECT
public:
    // `apply` gets the typed text when the athlete takes it over.
    DistanceDialog(int roundedKm, std::function<void(const QString &)> apply, QWidget *parent = nullptr);

    QLineEdit *field() const { return field_; }

private:
    QLineEdit *field_;
};

} // namespace tw::ui
