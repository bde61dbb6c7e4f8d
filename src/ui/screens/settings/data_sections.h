#pragma once

class QWidget;

namespace tw::ui {

struct AppContext;

// "Daten & Datenschutz": the online services' consents, the export and the wipe.
QWidget *dataSection(AppContext &context);

// "Verstehen" (the glossary) and "Rechtliches" (privacy, imprint, medical notice, licences).
QWidget *understandSection();
QWidget *legalSection(const AppContext &context);

} // namespace tw::ui
