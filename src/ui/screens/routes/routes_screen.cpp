/*
 * Builds the routes page from the shared list of imported routes, or a fixed demo while that list
 * is empty. A rebuild makes every card anew, swaps them in and then starts the search for supply
 * points; its answer is stored in the screen and leads to another rebuild. Selection, sport and
 * search results therefore live in the screen and not in the widgets. A search result is stored
 * even when it failed or is incomplete, and is dropped only when the route is opened again.
 */
#include "ui/screens/routes/routes_screen.h"

#include "core/german_count.h"
#include "core/german_number.h"
#include "core/whole_number.h"
#include "routes/route_analysis.h"
#include "routes/route_estimate.h"
#include "ui/app_context.h"
#include "ui/screens/help/data_guide_dialog.h"
#include "ui/screens/routes/elevation_painter.h"
#include "ui/screens/routes/route_map.h"
#include "ui/screens/routes/route_painter.h"
#include "ui/theme/icons.h"
#include "ui/theme/text_style.h"
#include "ui/theme/tokens.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/live_card.h"
#include "ui/widgets/segmented_toggle.h"
#include "ui/widgets/tinted_icon.h"

#include <QComboBox>
#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace tw::ui {

namespace {

constexpr int columnMaxWidth = 760;
// Limits the rows of the supply card only; the figures still count every point.
constexpr int shownSupplyRows = 8;

QString kmPoint(double km) { return germanNumber(km, 1); }

// Matches the kind exactly, so a point of another kind is in neither count.
int countOf(const QList<RoutePoi> &pois, const QString &kind) {
    return static_cast<int>(std::count_if(pois.cbegin(), pois.cend(), [&](const RoutePoi &p) { return p.kind == kind; }));
}

// A figure that counts places: the number above its noun in the right number.
std::pair<QString, QString> countFigure(int count, const QString &one, const QString &many) {
    // The noun follows the count: 1 goes with "Trinkstelle", 2 with "Trinkstellen".
    return {QString::number(count), nounFor(count, one, many)};
}

QLabel *mutedSmall(const QString &text, const QString &name = QString()) {
    return interStyle(10.5).in(role::muted).label(text, name);
}

// One key figure: the value above its label.
QWidget *figure(const QString &value, const QString &label, int index) {
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    QLabel *number = interStyle(16, std::nullopt, 800).in(role::ink).label(value, u"figureValue_%1"_s.arg(index));
    number->setAlignment(Qt::AlignCenter);
    QLabel *caption = mutedSmall(label, u"figureLabel_%1"_s.arg(index));
    caption->setAlignment(Qt::AlignCenter);
    caption->setWordWrap(true);
    column->addWidget(number);
    column->addWidget(caption);
    return box;
}

QWidget *separator() {
    auto *line = new QWidget;
    line->setFixedSize(1, 30);
    // A plain QWidget paints no background of its own; without this the line would stay invisible.
    line->setAutoFillBackground(true);
    line->setBackgroundRole(role::line);
    return line;
}

QWidget *supplyCard(const QList<std::pair<QString, QString>> &rows, bool complete = true) {
    auto *card = new RCard;
    card->setObjectName(u"supplyCard"_s);
    card->body()->setSpacing(8);
    card->body()->addWidget(new CardLabel(u"Versorgung unterwegs"_s));
    bool first = true;
    for (const auto &[label, value] : rows) {
        card->body()->addWidget(new InfoRow(label, value, first));
        first = false;
    }
    // Independent of the rows: an incomplete search shows this note below the points it did find,
    // and also below the text for an empty result.
    if (!complete) {
        auto *note = new QLabel(u"Für einen Teil der Strecke konnten keine Versorgungspunkte geladen werden."_s);
        note->setObjectName(u"supplyIncomplete"_s);
        note->setWordWrap(true);
        interStyle(11.5).in(role::muted).applyTo(note);
        card->body()->addWidget(note);
    }
    return card;
}

// A named function, not a lambda in the co_await: GCC 12 destroys such captures twice.
QCoro::Task<> searchPois(QPointer<RoutesScreen> screen, std::function<QCoro::Task<RoutePoiSearch>(ImportedRoute)> fetch,
                         ImportedRoute route, std::function<void(RoutePoiSearch)> done) {
    // The screen can be destroyed while the fetch is suspended. The callback uses the screen's
    // plain pointer, so it may run only after the check below. All parameters are taken by value
    // because the coroutine outlives the call that started it.
    RoutePoiSearch search = co_await fetch(std::move(route));
    if (screen)
        done(std::move(search));
}

} // namespace

// Every sport other than "Laufen" starts as "Rad". Later choices change only this screen's sport,
// not the one in the app state.
RoutesScreen::RoutesScreen(AppContext &context, QWidget *parent)
    : ScreenPage(u"Routen"_s, parent), context_(context),
      sport_(context.state.userSport.get() == u"Laufen"_s ? u"Laufen"_s : u"Rad"_s) {
    setObjectName(u"routesScreen"_s);
    setColumnMaxWidth(columnMaxWidth);
    subscriptions_.push_back(context_.state.importedRoutes.listen([this](auto) { rebuild(); }));
    subscriptions_.push_back(context_.state.mapTilesEnabled.listen([this](auto) { showMapOrSketch(); }));
    rebuild();
    column()->addStretch(1);
}

std::optional<ImportedRoute> RoutesScreen::selectedRoute() const {
    const auto &routes = *context_.state.importedRoutes.get();
    if (routes.isEmpty())
        return std::nullopt;
    // The selection is not adjusted when the list shrinks, so it is limited here: index 4 with
    // three routes gives the last one, index 2. The stored index stays 4. The route is returned as
    // a copy and stays valid when the list changes.
    return routes.at(std::clamp(selected_, 0, static_cast<int>(routes.size()) - 1));
}

QString RoutesScreen::searchKey(const ImportedRoute &route) {
    // A file saved again under the same name differs in size or time and so gets a search of its
    // own. The same key is used for finished and for running searches.
    return u"%1|%2|%3"_s.arg(route.fileName).arg(route.fileSize).arg(route.fileModifiedMs);
}

// QHash gives a default search for an unknown key, so "not searched yet" and "nothing found" both
// come out as an empty list. Use loadedPoisOf() where the difference matters.
QList<RoutePoi> RoutesScreen::poisOf(const ImportedRoute &route) const { return found_.value(searchKey(route)).pois; }

std::optional<QList<RoutePoi>> RoutesScreen::loadedPoisOf(const ImportedRoute &route) const {
    // Three outcomes: a complete search without points gives an empty list, an incomplete one with
    // three points gives those three, and an incomplete one without points gives nothing. The
    // analysis can thus tell a route without supply from one that is not known yet.
    const auto it = found_.constFind(searchKey(route));
    // A search cut short that found nothing proves nothing either.
    if (it == found_.constEnd() || !it->answered || (!it->complete && it->pois.isEmpty()))
        return std::nullopt;
    return it->pois;
}

bool RoutesScreen::forgetUnfinishedSearch(const std::optional<ImportedRoute> &route) {
    if (!route)
        return false;
    const auto it = found_.constFind(searchKey(*route));
    // Running searches are not in found_ and so are left alone. True comes back only when an entry
    // was removed, which tells the caller that a rebuild would search again.
    if (it == found_.constEnd() || it->complete)
        return false;
    // With the entry gone, startSearch() no longer takes the route as done.
    found_.erase(it);
    return true;
}

void RoutesScreen::showEvent(QShowEvent *event) {
    ScreenPage::showEvent(event);
    // Coming back to the route asks again for what could not be loaded last time.
    if (forgetUnfinishedSearch(selectedRoute()))
        rebuild();
}

void RoutesScreen::rebuild() {
    const auto &routes = *context_.state.importedRoutes.get();
    const std::optional<ImportedRoute> route = selectedRoute();
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    // The cards are put together completely before the swap at the end, so the old page stays in
    // place until the new one is ready.
    layout->addWidget(buildSubtitle());
    if (routes.size() >= 2)
        layout->addWidget(buildPicker(routes));
    layout->addWidget(buildCourseCard(route));
    layout->addWidget(buildElevationCard(route));
    if (route) {
        layout->addWidget(buildAnalysisCard(*route));
        layout->addWidget(buildSupplyCard(*route));
    } else {
        // These rows go with the demo values in buildFigures(), which count two drinking places
        // and one supermarket; change both together.
        layout->addWidget(supplyCard({{u"km 12,4"_s, u"Trinkbrunnen am Marktplatz — Flaschen auffüllen"_s},
                                      {u"km 21,0"_s, u"REWE (So geschlossen) — Nachschub für lange Runden"_s},
                                      {u"km 31,8"_s, u"Trinkbrunnen am Sportplatz"_s},
                                      {u"Hinweis"_s, u"Bei > 2,5 h: Nachfüllstopp bei km 21 einplanen — eine Flasche "
                                                     u"reicht nicht."_s}}));
    }
    layout->addWidget(buildImportCard());
    // The picker and the sport toggle call rebuild() from their own signals, so the old content
    // has to outlive the handler that is still running.
    swapContent(column(), content_, content);
    // Last, because an answer runs rebuild() again and has to find this page already in place.
    if (route)
        startSearch(*route);
}

QWidget *RoutesScreen::buildSubtitle() const {
    const auto n = context_.state.importedRoutes.get()->size();
    const QString text = n > 0 ? counted(n, u"importierte Route"_s, u"importierte Routen"_s) +
                                     u" aus dem TIDEWREN-Import-Ordner"_s
                               : u"Demo-Route „Seerunde“ — lege GPX-Dateien in den Import-Ordner"_s;
    QLabel *label = bodyStyle().in(role::muted).label(text, u"routesSubtitle"_s);
    label->setWordWrap(true);
    return label;
}

QWidget *RoutesScreen::buildPicker(const QList<ImportedRoute> &routes) {
    auto *card = new RCard(nullptr, 16);
    auto *picker = new QComboBox;
    picker->setObjectName(u"routePicker"_s);
    picker->setAccessibleName(u"Route"_s);
    picker->setFont(interStyle(13).font);
    for (const ImportedRoute &r : routes)
        picker->addItem(r.name + u" · "_s + kmPoint(r.km) + u" km"_s);
    // Items and index are set before the handler is connected. Both can emit currentIndexChanged,
    // and the handler's rebuild() makes a new picker, so the other order would lead from one
    // rebuild into the next.
    picker->setCurrentIndex(std::clamp(selected_, 0, static_cast<int>(routes.size()) - 1));
    connect(picker, &QComboBox::currentIndexChanged, this, [this](int index) {
        // A combo box reports -1 when no entry is current; that counts as the first route.
        selected_ = std::max(index, 0);
        // Has to come before rebuild(), whose startSearch() skips a route that still has a result,
        // even an unfinished one.
        forgetUnfinishedSearch(selectedRoute());
        rebuild();
    });
    card->body()->addWidget(picker);
    return card;
}

QWidget *RoutesScreen::buildCourseCard(const std::optional<ImportedRoute> &route) {
    auto *card = new RCard(nullptr, 16);
    card->setObjectName(u"courseCard"_s);
    card->body()->setSpacing(12);
    auto *header = new QHBoxLayout;
    header->setSpacing(6);
    auto *caption = new CardLabel(route ? route->name : u"Streckenverlauf"_s);
    caption->setObjectName(u"courseCaption"_s);
    header->addWidget(caption, 1);
    if (route) {
        header->addWidget(mutedSmall(route->fileName, u"courseFile"_s));
    } else {
        header->addWidget(new TintedIcon(u"rotate-cw"_s, 12, role::muted));
        header->addWidget(mutedSmall(u"im Uhrzeigersinn"_s, u"courseDirection"_s));
    }
    card->body()->addLayout(header);
    courseHost_ = new QVBoxLayout;
    courseHost_->setContentsMargins(0, 0, 0, 0);
    // This still points to the old page's course, perhaps the very map that buildCourse() returns
    // again. Cleared, it lets the new host start with nothing to replace.
    course_ = nullptr;
    card->body()->addLayout(courseHost_);
    swapContent(courseHost_, course_, buildCourse(route));
    card->body()->addWidget(buildFigures(route));
    return card;
}

QWidget *RoutesScreen::buildCourse(const std::optional<ImportedRoute> &route) {
    // The map needs both a route and the map setting. Without a route the sketch gets no points
    // and draws its demo loop.
    if (!route || !context_.state.mapTilesEnabled.get())
        return new RouteSketch(route ? std::optional(route->points) : std::nullopt);
    // The map outlives the page around it while its route is chosen, so that a rebuild keeps
    // the athlete's view, the own position and the loaded tiles.
    if (routeMap_ && routeMap_->fileName() == route->fileName) {
        // Compared by file name alone, not by search key, so a file that was changed on disk keeps
        // its map and only gets new points. routeMap_ is a QPointer and turns null when the map is
        // destroyed, so a dead map is not used again.
        routeMap_->setRoute(*route);
        routeMap_->setPois(poisOf(*route));
    } else {
        routeMap_ = new RouteMap(context_, *route, poisOf(*route));
    }
    return routeMap_;
}

void RoutesScreen::showMapOrSketch() {
    // There is no host until the first course card has been built.
    if (courseHost_)
        swapContent(courseHost_, course_, buildCourse(selectedRoute()));
}

QWidget *RoutesScreen::buildFigures(const std::optional<ImportedRoute> &route) const {
    auto *row = new QWidget;
    row->setObjectName(u"routeFigures"_s);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(8);
    const QString sportLabel = u"h geschätzt ("_s + (sport_ == u"Laufen"_s ? u"Lauf"_s : u"Rad"_s) + u")"_s;
    QList<std::pair<QString, QString>> figures;
    if (route) {
        // Both counts below read 0 until a search has brought points, and cover only the loaded
        // part when it was incomplete.
        const QList<RoutePoi> pois = poisOf(*route);
        figures = {{kmPoint(route->km), u"km"_s},
                   {QString::number(roundedWhole(route->ascent)), u"Hm auf"_s},
                   {estimateFor(*route, sport_), sportLabel},
                   countFigure(countOf(pois, u"water"_s), u"Trinkstelle"_s, u"Trinkstellen"_s),
                   countFigure(countOf(pois, u"shop"_s), u"Supermarkt"_s, u"Supermärkte"_s)};
    } else {
        figures = {{u"42,3"_s, u"km"_s},
                   {u"380"_s, u"Hm auf"_s},
                   {u"1:35"_s, sportLabel},
                   countFigure(2, u"Trinkstelle"_s, u"Trinkstellen"_s),
                   countFigure(1, u"Supermarkt"_s, u"Supermärkte"_s)};
    }
    // Separators go between figures, so five figures get four. Equal stretch gives all figures the
    // same share of the width.
    for (int i = 0; i < figures.size(); ++i) {
        if (i > 0)
            layout->addWidget(separator(), 0, Qt::AlignVCenter);
        layout->addWidget(figure(figures[i].first, figures[i].second, i), 1, Qt::AlignTop); // values in one line
    }
    return row;
}

QWidget *RoutesScreen::buildElevationCard(const std::optional<ImportedRoute> &route) const {
    auto *card = new RCard(nullptr, 16);
    card->body()->setSpacing(10);
    card->body()->addWidget(new CardLabel(u"Höhenprofil"_s));
    card->body()->addWidget(new ElevationChart(route));
    return card;
}

QWidget *RoutesScreen::buildAnalysisCard(const ImportedRoute &route) {
    auto *card = new RCard(nullptr, 16);
    card->setObjectName(u"analysisCard"_s);
    card->body()->setSpacing(10);
    auto *header = new QHBoxLayout;
    header->addWidget(new CardLabel(u"Analyse"_s), 1);
    // The labels double as the values of sport_: the chosen label is stored as it is and compared
    // with "Laufen" here and in buildFigures(). A changed label has to change in all those places.
    auto *toggle = new SegmentedToggle({u"Rad"_s, u"Laufen"_s}, sport_ == u"Laufen"_s ? 1 : 0, 11.5);
    toggle->setObjectName(u"sportToggle"_s);
    connect(toggle, &SegmentedToggle::chosenChanged, this, [this, toggle] {
        // Stored before the rebuild, which takes estimate, analysis and the toggle's position from
        // it.
        sport_ = toggle->chosenLabel();
        rebuild();
    });
    header->addWidget(toggle);
    card->body()->addLayout(header);
    const QString text = analyzeRoute(route, sport_, loadedPoisOf(route));
    // The line height needs rich text, so the analysis is escaped first; a "<" or "&" in it then
    // shows as a character instead of being read as markup.
    auto *label = new QLabel(u"<div style=\"line-height:165%\">%1</div>"_s.arg(text.toHtmlEscaped()));
    label->setObjectName(u"analysisText"_s);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    bodyStyle().in(role::ink2).applyTo(label);
    card->body()->addWidget(label);
    return card;
}

QWidget *RoutesScreen::buildSupplyCard(const ImportedRoute &route) const {
    // Comes before any look at the results: with the map service off this hint shows even when
    // points were loaded earlier.
    if (!context_.state.mapTilesEnabled.get())
        return supplyCard({{u"Hinweis"_s, u"Kartendienst ist ausgeschaltet — Versorgungs-Punkte brauchen die "
                                          u"OpenStreetMap-Abfrage (Einstellungen → Daten & Datenschutz)."_s}});
    const QString key = searchKey(route);
    // rebuild() makes this card before it starts the search, so a route without a result already
    // counts as being searched.
    if (loading_.contains(key) || !found_.contains(key))
        return supplyCard({{u"Einen Moment"_s, u"Trinkstellen und Supermärkte werden gesucht …"_s}});
    const RoutePoiSearch search = found_.value(key);
    // Tested before the empty list below, since a search without an answer says nothing about what
    // lies along the route.
    if (!search.answered)
        return supplyCard({{u"Nicht geladen"_s, u"Die Versorgungspunkte konnten gerade nicht geladen werden — "
                                                u"beim nächsten Öffnen der Route suchen wir erneut."_s}});
    const QList<RoutePoi> pois = search.pois;
    const bool complete = search.complete;
    if (pois.isEmpty())
        return supplyCard({{u"Nichts gefunden"_s, u"In OpenStreetMap sind entlang dieser Route keine Trinkstellen "
                                                  u"oder Supermärkte eingetragen — nimm genug mit."_s}},
                          complete);
    QList<std::pair<QString, QString>> rows;
    // The first eight points in the list's order: of eleven, three are left out. The smaller of
    // the two numbers is taken because first() must not be asked for more than the list holds.
    for (const RoutePoi &poi : pois.first(std::min<qsizetype>(shownSupplyRows, pois.size())))
        rows.append({u"km "_s + kmPoint(poi.km), poi.kind == u"water"_s ? u"Trinkwasserstelle — Flaschen auffüllen"_s
                                                                         : poi.name + u" — Nachschub für lange Runden"_s});
    return supplyCard(rows, complete);
}

QWidget *RoutesScreen::buildImportCard() {
    auto *card = new RCard(nullptr, 16);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(new TintedIcon(u"folder-input"_s, 18, role::muted), 0, Qt::AlignTop);
    auto *text = new QLabel(u"<div style=\"line-height:150%\">GPX- und FIT-Dateien in den Import-Ordner legen — sie "
                            u"erscheinen hier automatisch.</div>"_s);
    text->setObjectName(u"importHint"_s);
    text->setWordWrap(true);
    interStyle(12).in(role::ink2).applyTo(text);
    row->addWidget(text, 1);
    auto *open = outlinedButton(u"Ordner öffnen"_s);
    open->setObjectName(u"openImportFolder"_s);
    connect(open, &QPushButton::clicked, this, [this] { openImportFolder(context_); });
    row->addWidget(open, 0, Qt::AlignVCenter);
    card->body()->addLayout(row);
    return card;
}

void RoutesScreen::startSearch(const ImportedRoute &route) {
    const QString key = searchKey(route);
    // Every rebuild comes through here, so a route with a stored or running search must be turned
    // away. Failed searches are stored too; without that, the rebuild after a failure would at
    // once ask again, over and over.
    if (found_.contains(key) || loading_.contains(key) || !context_.state.mapTilesEnabled.get() ||
        !context_.services.fetchRoutePois)
        return;
    // Marked before the call: the fetch may finish without suspending, and the callback would then
    // remove the key before it was added, leaving the route marked as loading.
    loading_.insert(key);
    // The task is not awaited; it starts at once and finishes on its own. The key is captured by
    // value, so the answer is filed under the route it was asked for even when another one is
    // selected by then.
    searchPois(this, context_.services.fetchRoutePois, route, [this, key](RoutePoiSearch search) {
        found_.insert(key, std::move(search));
        // Removed before the rebuild, or the supply card would go on showing the waiting text.
        loading_.remove(key);
        rebuild();
    });
}

} // namespace tw::ui
