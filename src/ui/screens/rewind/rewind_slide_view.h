#pragma once

#include "ui/screens/rewind/rewind_slides.h"

#include <QWidget>

namespace tw::ui {

// One slide, vertically centred and left-aligned: title, large value, subtitle, text.
class RewindSlideView : public QWidget {
    Q_OBJECT
public:
    // Values this long or longer are set smaller so that phrases fit.
    static constexpr int longValueLength = 13;

    explicit RewindSlideView(const Slide &slide, QWidget *parent = nullptr);
};

} // namespace tw::ui
