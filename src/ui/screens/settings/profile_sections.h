#pragma once

class QWidget;

namespace tw::ui {

struct AppContext;

// "Profil": name, sport, the duathlon's disciplines, additional sports and goal.
QWidget *profileSection(AppContext &context);

// "Leistungswerte": FTP and maximum heart rate.
QWidget *performanceSection(AppContext &context);

} // namespace tw::ui
