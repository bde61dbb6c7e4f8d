#pragma once

namespace tw::ui {

// Registers the embedded Inter faces and makes Inter the application's font.
void installInterFonts();

} // namespace tw::ui
