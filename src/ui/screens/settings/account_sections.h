#pragma once

class QWidget;

namespace tw::ui {

struct AppContext;

// "Konto": the account on the server, and the Strava connection it carries.
QWidget *accountSection(AppContext &context);

// "Verbindungen": Garmin files, the Polar connection and the import folder.
QWidget *connectionsSection(AppContext &context);

} // namespace tw::ui
