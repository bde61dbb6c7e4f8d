#pragma once

#include "core/records/gear_item.h"

#include <QDialog>

class QLineEdit;

namespace tw::ui {

struct AppContext;
class SegmentedToggle;

// "Ausrüstung anlegen": a bike or a pair of running shoes by name, with the usual wear points.
class AddGearDialog : public QDialog {
    Q_OBJECT
public:
    explicit AddGearDialog(AppContext &context, QWidget *parent = nullptr);

private:
    void create();

    AppContext &context_;
    SegmentedToggle *sport_;
    SegmentedToggle *chain_;
    QLineEdit *name_;
};

// "Wartungspunkt für …": a preset or an own task with its interval.
class AddPointDialog : public QDialog {
    Q_OBJECT
public:
    AddPointDialog(AppContext &context, const GearItem &item, QWidget *parent = nullptr);

private:
    void add();

    AppContext &context_;
    QString itemId_;
    QLineEdit *name_;
    QLineEdit *interval_;
};

// "Intervall: …": a new interval for one wear point.
class IntervalDialog : public QDialog {
    Q_OBJECT
public:
    IntervalDialog(AppContext &context, const QString &itemId, const QString &pointId, const QString &pointName,
                   qint64 interval, QWidget *parent = nullptr);

private:
    void apply();

    AppContext &context_;
    QString itemId_;
    QString pointId_;
    QLineEdit *interval_;
};

} // namespace tw::ui
