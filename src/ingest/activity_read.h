#pragma once

#include "core/records/imported_activity.h"
#include "core/records/skipped_file.h"

#include <utility>
#include <variant>

namespace tw {

// What reading one activity file gave: the activity, or why the file was left out.
// Reads like an optional of the activity; skipReason() says why it is empty.
class ActivityRead {
public:
    ActivityRead(ImportedActivity activity) : value_(std::move(activity)) {}
    ActivityRead(ImportSkipReason reason) : value_(reason) {}

    explicit operator bool() const { return std::holds_alternative<ImportedActivity>(value_); }
    const ImportedActivity &operator*() const & { return std::get<ImportedActivity>(value_); }
    ImportedActivity &&operator*() && { return std::get<ImportedActivity>(std::move(value_)); }
    const ImportedActivity *operator->() const { return &std::get<ImportedActivity>(value_); }
    // Only when there is no activity.
    ImportSkipReason skipReason() const { return std::get<ImportSkipReason>(value_); }

    bool operator==(const ActivityRead &) const = default;

private:
    std::variant<ImportedActivity, ImportSkipReason> value_;
};

} // namespace tw
