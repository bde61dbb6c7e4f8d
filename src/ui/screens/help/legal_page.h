#pragma once

#include <QScrollArea>

namespace tw::ui {

class PageRoute;

// One long legal or help text, scrolling, at a readable width.
class LegalPage : public QScrollArea {
    Q_OBJECT
public:
    explicit LegalPage(const QString &text, QWidget *parent = nullptr);
};

// Opens the text as a page over the window of anyWidget, under a bar with its title and
// the way back.
PageRoute *openLegalPage(QWidget *anyWidget, const QString &title, const QString &text);

} // namespace tw::ui
