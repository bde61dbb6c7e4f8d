#pragma once

#include <QEasingCurve>
#include <QPixmap>
#include <QWidget>

namespace tw::ui {

// Covers a widget with a picture of how it looked and fades that picture out,
// so a change underneath (theme, screen) appears as a cross-fade.
class FadeOverlay : public QWidget {
    Q_OBJECT
public:
    // Starts at once; the overlay deletes itself when done.
    static FadeOverlay *fadeOut(QWidget *over, const QPixmap &snapshot, int durationMs,
                                const QEasingCurve &curve);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    FadeOverlay(QWidget *over, QPixmap snapshot);
    QPixmap snapshot_;
    double opacity_ = 1.0;
};

} // namespace tw::ui
