#pragma once

#include "core/observable.h"
#include "core/records/imported_route.h"
#include "routes/route_poi.h"
#include "ui/widgets/screen_page.h"

#include <QHash>
#include <QPointer>
#include <QSet>

#include <optional>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace tw::ui {

struct AppContext;
class RouteMap;

// "Routen": the imported GPX routes, one at a time, with the course on a map or as a
// sketch, key figures, elevation, a written analysis and the supply points along it;
// without routes a complete demo.
class RoutesScreen : public ScreenPage {
    Q_OBJECT
public:
    explicit RoutesScreen(AppContext &context, QWidget *parent = nullptr);

    int selectedIndex() const { return selected_; }
    QString sport() const { return sport_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::optional<ImportedRoute> selectedRoute() const;
    // Searches are kept per version of a route's file.
    static QString searchKey(const ImportedRoute &route);
    // The found points of the route, or none while there is no finished search.
    QList<RoutePoi> poisOf(const ImportedRoute &route) const;
    // What a search that answered found, for the advice; absent while none has.
    std::optional<QList<RoutePoi>> loadedPoisOf(const ImportedRoute &route) const;
    // A search that left stretches unanswered is made again when the route is opened again.
    bool forgetUnfinishedSearch(const std::optional<ImportedRoute> &route);

    void rebuild();
    QWidget *buildSubtitle() const;
    QWidget *buildPicker(const QList<ImportedRoute> &routes);
    QWidget *buildCourseCard(const std::optional<ImportedRoute> &route);
    QWidget *buildCourse(const std::optional<ImportedRoute> &route);
    QWidget *buildFigures(const std::optional<ImportedRoute> &route) const;
    QWidget *buildElevationCard(const std::optional<ImportedRoute> &route) const;
    QWidget *buildAnalysisCard(const ImportedRoute &route);
    QWidget *buildSupplyCard(const ImportedRoute &route) const;
    QWidget *buildImportCard();
    void showMapOrSketch();
    void startSearch(const ImportedRoute &route);

    AppContext &context_;
    int selected_ = 0;
    QString sport_;
    QHash<QString, RoutePoiSearch> found_;
    QSet<QString> loading_;
    QWidget *content_ = nullptr;
    QVBoxLayout *courseHost_ = nullptr;
    QWidget *course_ = nullptr;
    QPointer<RouteMap> routeMap_;
    std::vector<Subscription> subscriptions_;
};

} // namespace tw::ui
