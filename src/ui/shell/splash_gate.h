#pragma once

#include "ui/app_context.h"

#include <QWidget>

class QLabel;

namespace tw::ui {

class AnimatedTidewrenMark;

// The start screen: the brand drawing itself, a progress bar and a quip; after
// 1800 ms it asks to be replaced by the next screen.
class SplashGate : public QWidget {
    Q_OBJECT
public:
    static constexpr int holdMs = 1800;

    explicit SplashGate(AppContext &context, QWidget *parent = nullptr);

    QString quip() const;

Q_SIGNALS:
    void finished();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    AppContext &context_;
    QLabel *quipLabel_;
    bool started_ = false;
};

} // namespace tw::ui
