#pragma once

#include <QScrollArea>

class QLabel;
class QVBoxLayout;

namespace tw::ui {

// A scrolling page on the paper background with one centred content column.
class ScreenPage : public QScrollArea {
    Q_OBJECT
public:
    // An empty title leaves out the heading (pages under an app bar).
    explicit ScreenPage(const QString &title = QString(), QWidget *parent = nullptr);

    QVBoxLayout *column() const { return column_; }
    // The column is at most this wide (820 unless a screen asks for less).
    void setColumnMaxWidth(int width);

private:
    QVBoxLayout *column_;
    QWidget *columnHost_;
};

// The 28-point extra-bold heading of a screen.
QLabel *screenTitle(const QString &text);

} // namespace tw::ui
