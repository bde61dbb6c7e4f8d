#pragma once

#include <QString>
#include <QWidget>

namespace tw::ui {

// A square box with rounded corners and a line-coloured border holding a sport's icon.
class SportBadge : public QWidget {
    Q_OBJECT
public:
    SportBadge(const QString &icon, int boxSize, QWidget *parent = nullptr);

    QString icon() const { return icon_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString icon_;
};

} // namespace tw::ui
