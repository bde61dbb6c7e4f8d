#pragma once

#include "ui/screens/rewind/rewind_slides.h"

#include <QWidget>

class QLabel;

namespace tw::ui {

// One slide, vertically centred and left-aligned: title, large value, subtitle, text.
class RewindSlideView : public QWidget {
    Q_OBJECT
public:
    // Values this long or longer are set smaller so that phrases fit.
    static constexpr int longValueLength = 13;

    explicit RewindSlideView(const Slide &slide, QWidget *parent = nullptr);
};

// "REWIND 2026" in the review's spaced white capitals.
QLabel *rewindHeading(int year);

} // namespace tw::ui
