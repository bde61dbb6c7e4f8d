#pragma once

class QWidget;

namespace tw::ui {

// The two example cards of the demo: a road bike with five wear points and two pairs
// of running shoes.
QWidget *demoBikeCard();
QWidget *demoShoesCard();

} // namespace tw::ui
