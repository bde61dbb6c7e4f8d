#pragma once

#include "core/observable.h"

#include <utility>

namespace tw {

// Hands on a new list only when its content differs, so a rescan that found nothing new wakes
// no listener (screens that rebuild, a map that would reset its view).
template <typename T>
void publishIfDifferent(Observable<Shared<T>> &item, T value) {
    if (!item.get() || *item.get() != value)
        item.set(makeShared<T>(std::move(value)));
}

} // namespace tw
