#pragma once

class QWidget;

namespace tw::ui {

struct AppContext;

// "Darstellung": theme, loading quips and the weather place.
QWidget *displaySection(AppContext &context);

// "Benachrichtigungen": the daily reminder.
QWidget *notificationsSection(AppContext &context);

} // namespace tw::ui
