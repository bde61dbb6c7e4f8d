/*
 * Keeps the gear list in the store and in userGear in step: changes go through storeAndPublish,
 * while restoreGear only reads.
 */
#include "gear/gear_store.h"

#include "core/app_state.h"
#include "core/store.h"
#include "gear/gear_json.h"

namespace tw {

namespace {

const QString gearKey = QStringLiteral("userGear");

void storeAndPublish(AppState &state, QList<GearItem> items) {
    // The text has to be made before the list is moved away below.
    state.store().set(gearKey, dumpCompact(gearToJson(items)));
    state.userGear.set(makeShared<QList<GearItem>>(std::move(items)));
}

} // namespace

void saveGear(AppState &state) { storeAndPublish(state, *state.userGear.get()); }

void changeGear(AppState &state, const std::function<void(QList<GearItem> &)> &edit) {
    // Editing a copy leaves the list that observers may still hold unchanged.
    QList<GearItem> items = *state.userGear.get();
    edit(items);
    storeAndPublish(state, std::move(items));
}

void restoreGear(AppState &state) {
    const std::optional<QString> text = state.store().getString(gearKey);
    if (!text)
        return;
    if (auto items = gearFromJson(parseJson(toStd(*text))))
        state.userGear.set(makeShared<QList<GearItem>>(std::move(*items)));
}

} // namespace tw
