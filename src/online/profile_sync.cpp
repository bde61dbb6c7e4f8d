/*
 * Turns the profile in AppState into the JSON object sent to the account server, and takes such an
 * object back. Going out, unset optional values become null and the lists are sorted copies, so
 * the same profile gives the same arrays whatever order its lists are in. Coming back, a value is
 * type-checked before it touches the state, which is why a null written by one side is skipped by
 * the other. Lists need more care, since an empty one is treated differently from member to
 * member.
 */
#include "online/profile_sync.h"

#include "core/app_state.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tw {

namespace {

Json text(const OptString &value) { return value ? Json(toStd(*value)) : Json(nullptr); }
Json integer(const OptInt &value) { return value ? Json(*value) : Json(nullptr); }

// Sorts a copy, so the order the state holds is left alone.
Json sortedStrings(const QStringList &items) {
    QStringList sorted = items;
    std::sort(sorted.begin(), sorted.end()); // by UTF-16 code unit
    Json out = Json::array();
    for (const QString &item : sorted)
        out.push_back(toStd(item));
    return out;
}

// A JSON number as an int, cut toward zero and held within the int range.
int toInt(const Json &number) {
    // Cut first, then clamped, then cast: 72.9 gives 72, -3.7 gives -3 and 1e12 gives 2147483647.
    // Without the clamp the cast of a value outside the int range would be undefined.
    const double value = std::trunc(number.get<double>());
    return static_cast<int>(std::clamp(value, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

// Finds a member and tests it with the given Json predicate; nullptr covers both a missing key and
// a wrong type. On a blob that is no object, find returns end(), so nothing is taken. The pointer
// leads into blob and is good only while blob lives unchanged.
const Json *typed(const Json &blob, const char *key, bool (Json::*is)() const noexcept) {
    const auto found = blob.find(key);
    return found != blob.end() && ((*found).*is)() ? &*found : nullptr;
}

// An empty string is still a string and replaces the current value; null does not.
void takeString(const Json &blob, const char *key, Observable<OptString> &item) {
    if (const Json *v = typed(blob, key, &Json::is_string))
        item.set(toQt(v->get<std::string>()));
}

// Fractions are accepted too: 71.6 is stored as 71.
void takeInt(const Json &blob, const char *key, Observable<OptInt> &item) {
    if (const Json *v = typed(blob, key, &Json::is_number))
        item.set(toInt(*v));
}

// Skips elements that are not strings one by one, so a stray number does not cost the rest of the
// list.
QStringList strings(const Json &array) {
    QStringList out;
    for (const Json &element : array)
        if (element.is_string())
            out << toQt(element.get<std::string>());
    return uniqueInOrder(out);
}

} // namespace

Json profileSyncBlob(const AppState &s) {
    // A copy again, because the sort must not reorder the list the state shares. The pointer is
    // dereferenced unchecked, so trainingDays has to hold a list, if only an empty one.
    QList<int> days = *s.trainingDays.get();
    std::sort(days.begin(), days.end());
    Json daysJson = Json::array();
    for (int day : days)
        daysJson.push_back(day);
    Json blob = Json::object();
    blob["userName"] = text(s.userName.get());
    blob["userSport"] = text(s.userSport.get());
    blob["userGoal"] = text(s.userGoal.get());
    blob["userScore"] = integer(s.userScore.get());
    blob["userLongestRun"] = s.userLongestRun.get() ? Json(*s.userLongestRun.get()) : Json(nullptr);
    blob["userGender"] = text(s.userGender.get());
    blob["trainingDays"] = daysJson;
    blob["extraSports"] = sortedStrings(*s.userExtraSports.get());
    blob["supplementStock"] = sortedStrings(*s.supplementStock.get());
    blob["deviceBrand"] = text(s.deviceBrand.get());
    blob["onboardingDone"] = s.onboardingDone.get();
    blob["userWeightKg"] = integer(s.userWeightKg.get());
    blob["userHrMax"] = integer(s.userHrMax.get());
    blob["userGoalTime"] = text(s.userGoalTime.get());
    blob["userFtp"] = integer(s.userFtp.get());
    blob["duathlonSecond"] = toStd(s.duathlonSecond.get());
    return blob;
}

void applyProfileSync(AppState &s, const Json &blob) {
    if (const Json *name = typed(blob, "userName", &Json::is_string))
        if (!s.userName.get() || s.userName.get()->isEmpty()) // a name set here is never overwritten
            s.userName.set(toQt(name->get<std::string>()));
    takeString(blob, "userSport", s.userSport);
    takeString(blob, "userGoal", s.userGoal);
    takeInt(blob, "userScore", s.userScore);
    if (const Json *run = typed(blob, "userLongestRun", &Json::is_number))
        s.userLongestRun.set(run->get<double>());
    takeString(blob, "userGender", s.userGender);
    if (const Json *days = typed(blob, "trainingDays", &Json::is_array)) {
        QList<int> taken;
        for (const Json &day : *days)
            if (day.is_number())
                taken << toInt(day);
        // An array without a single number, such as [] or ["x"], leaves the current days in place.
        if (!taken.isEmpty())
            s.trainingDays.set(makeShared<QList<int>>(uniqueInOrder(taken)));
    }
    // Unlike trainingDays and supplementStock, an empty array is taken here and replaces the
    // current list with an empty one.
    if (const Json *extra = typed(blob, "extraSports", &Json::is_array))
        s.userExtraSports.set(makeShared<QStringList>(strings(*extra)));
    if (const Json *stock = typed(blob, "supplementStock", &Json::is_array))
        if (QStringList taken = strings(*stock); !taken.isEmpty())
            s.supplementStock.set(makeShared<QStringList>(std::move(taken)));
    takeString(blob, "deviceBrand", s.deviceBrand);
    takeInt(blob, "userWeightKg", s.userWeightKg);
    takeInt(blob, "userHrMax", s.userHrMax);
    takeString(blob, "userGoalTime", s.userGoalTime);
    takeInt(blob, "userFtp", s.userFtp);
    if (const Json *second = typed(blob, "duathlonSecond", &Json::is_string))
        s.duathlonSecond.set(toQt(second->get<std::string>()));
    // Comes after the other members, so whatever reacts to onboardingDone finds the synced values
    // already in place.
    if (const auto done = blob.find("onboardingDone"); done != blob.end() && done->is_boolean() && done->get<bool>())
        s.onboardingDone.set(true); // the server can never reset it
}

} // namespace tw
