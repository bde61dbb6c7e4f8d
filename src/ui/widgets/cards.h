#pragma once

#include <QMargins>
#include <QString>
#include <QWidget>

class QLabel;
class QPainter;
class QVBoxLayout;

namespace tw::ui {

// A rounded box with a border of the given width drawn inside rect.
void paintBox(QPainter &painter, const QRect &rect, double radius, const QColor &fill, const QColor &border,
              double borderWidth = 1.0);

// Content on a card surface: card colour, 1-wide line border, radius 14, a soft
// shadow in light mode only.
class RCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int defaultPadding = 24;

    explicit RCard(QWidget *child = nullptr, int padding = defaultPadding, QWidget *parent = nullptr);

    QVBoxLayout *body() const { return body_; }
    bool hasShadow() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateShadow();
    QVBoxLayout *body_;
};

// A card's caption: upper case, small, muted, cut with an ellipsis when too long.
class CardLabel : public QWidget {
    Q_OBJECT
public:
    explicit CardLabel(const QString &text, QWidget *parent = nullptr);

    QString text() const { return text_; }
    // As painted: upper case, cut with an ellipsis where the width ends.
    QString shownText() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString text_;
};

// One label/value row; rows after the first of a group are separated by a line.
class InfoRow : public QWidget {
    Q_OBJECT
public:
    InfoRow(const QString &label, const QString &value, bool first = false, QWidget *parent = nullptr);

    bool isFirst() const { return first_; }
    QString label() const { return label_; }
    QString value() const { return value_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString label_;
    QString value_;
    bool first_;
};

} // namespace tw::ui
