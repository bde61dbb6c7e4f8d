#pragma once

#include <QString>
#include <QWidget>

namespace tw::ui {

// One row of the comparison: the label in capitals, then A's and B's values;
// rows after the first get a rule above.
class CompareDelta : public QWidget {
    Q_OBJECT
public:
    CompareDelta(const QString &label, const QString &a, const QString &b, bool first, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool first_;
};

} // namespace tw::ui
