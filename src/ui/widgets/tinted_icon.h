#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <QWidget>

#include <optional>

namespace tw::ui {

// A small outline icon in a fixed colour, or in a token role so it follows the theme.
class TintedIcon : public QWidget {
    Q_OBJECT
public:
    TintedIcon(QString name, int size, QColor colour, QWidget *parent = nullptr);
    TintedIcon(QString name, int size, QPalette::ColorRole role, QWidget *parent = nullptr);

    QString name() const { return name_; }
    QColor colour() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString name_;
    std::optional<QColor> colour_;
    QPalette::ColorRole role_ = QPalette::WindowText;
};

} // namespace tw::ui
