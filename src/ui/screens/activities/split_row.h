#pragma once

#include <QString>
#include <QWidget>

namespace tw::ui {

// A bar 5 high with fully rounded ends: ink filled to a fraction on the line colour.
class FractionBar : public QWidget {
    Q_OBJECT
public:
    explicit FractionBar(double fraction, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double fraction_;
};

// One section of an activity: label, bar and duration; rows after the first get a rule above.
class SplitRow : public QWidget {
    Q_OBJECT
public:
    SplitRow(const QString &label, const QString &duration, double fraction, bool first, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool first_;
};

} // namespace tw::ui
