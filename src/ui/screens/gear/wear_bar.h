#pragma once

#include <QColor>
#include <QWidget>

namespace tw::ui {

// The colour of a wear ratio: good, blending into warn towards half the interval, then
// into bad; bad from the full interval on.
QColor wearColour(double ratio);

// One wear point: its name, how much of its interval is used and what is left (or
// overdue), over a bar in the wear colour.
class WearBar : public QWidget {
    Q_OBJECT
public:
    WearBar(const QString &label, qint64 used, qint64 limit, const QString &unit, QWidget *parent = nullptr);

    // used / limit, held between 0 and 1.2.
    double ratio() const;
    QColor colour() const { return wearColour(ratio()); }
    // As painted: "260 / 250 km" and "überfällig seit 10 km" or "noch 125 km".
    QString amountText() const;
    QString statusText() const;
    QColor statusColour() const;
    QString label() const { return label_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString label_;
    qint64 used_;
    qint64 limit_;
    QString unit_;
};

} // namespace tw::ui
