#pragma once

#include "core/product_info.h"

#include <QString>

#include <optional>

namespace tw::ui {

// The data-upload guide for the watch brand chosen in onboarding ("Garmin", "Polar",
// "Keine Uhr" or none): the sections that brand needs and the closing one.
QString dataGuideText(const std::optional<QString> &deviceBrand);

// The legal pages: paragraphs apart by an empty line, each text ending with a line break.
QString glossaryText();
QString medicalNoticeText();
QString imprintText();
QString privacyText();
// The same for a given provider; one without a name gets a note in place of its details.
QString imprintText(const Provider &provider);
QString privacyText(const Provider &provider);

} // namespace tw::ui
