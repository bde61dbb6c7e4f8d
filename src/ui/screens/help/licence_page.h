#pragma once

#include "ui/app_context.h"
#include "ui/widgets/screen_page.h"

#include <QList>

namespace tw::ui {

class PageRoute;

// The libraries and assets built into the application, in the order the page lists them.
QList<LicenceEntry> builtInLicences();

// Adds the licences of what the application brings beside its libraries (its font).
void registerStartupLicences(AppContext &context);

// The licence text of an entry; empty when its resource is missing.
QString licenceText(const LicenceEntry &entry);

// "Open-Source-Lizenzen": one row per package, the built-in ones first, then those
// registered at start-up; a row opens the licence text.
class LicencePage : public ScreenPage {
    Q_OBJECT
public:
    explicit LicencePage(const QList<LicenceEntry> &entries, QWidget *parent = nullptr);
};

PageRoute *openLicencePage(QWidget *anyWidget, const AppContext &context);

} // namespace tw::ui
