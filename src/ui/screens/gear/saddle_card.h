#pragma once

#include "ui/widgets/cards.h"

#include <optional>

class QLineEdit;
class QVBoxLayout;

namespace tw::ui {

struct AppContext;

// "Sattelhöhen-Rechner": two saddle heights from the inside-leg length, which it remembers.
class SaddleCard : public RCard {
    Q_OBJECT
public:
    explicit SaddleCard(AppContext &context, QWidget *parent = nullptr);

    QLineEdit *field() const { return field_; }

private:
    void typed(const QString &text);
    void showResult();

    AppContext &context_;
    std::optional<double> inseam_;
    QLineEdit *field_;
    QVBoxLayout *resultHost_;
    QWidget *result_ = nullptr;
};

} // namespace tw::ui
