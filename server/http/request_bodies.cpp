/*
 * Turns request bytes into checked values without writing a response: failure is an empty optional
 * or false, and the caller picks the answer. jsonObject comes first; loginCredentials,
 * registration and syncBlob then read members from the object it gives. The credential readers
 * check only presence and type, so acceptablePassword and plausibleEmail are separate tests for
 * the caller to run on the result.
 */
#include "http/request_bodies.h"

#include <QString>

#include <algorithm>
#include <array>
#include <functional>

namespace tws {

namespace {

using TypeCheck = std::function<bool(const Json &)>;

// Goes by how the number was written: 5 passes, but 5.0 is parsed as a float and fails. isNumber
// takes both.
bool isInteger(const Json &v) { return v.is_number_integer(); }
bool nullOr(const Json &v, bool (*check)(const Json &)) { return v.is_null() || check(v); }
bool isString(const Json &v) { return v.is_string(); }
bool isNumber(const Json &v) { return v.is_number(); }

bool arrayOf(const Json &v, bool (*check)(const Json &)) {
    if (!v.is_array())
        return false;
    // An empty array passes; a single wrong element, null included, fails the whole array.
    for (const Json &element : v)
        if (!check(element))
            return false;
    return true;
}

struct Member {
    const char *key;
    TypeCheck valid;
};

// Built once on the first call and then shared read-only. Its order becomes the member order of
// the blob. The size has to grow with the list, and a size larger than the list would leave
// entries with a null key.
const std::array<Member, 16> &syncMembers() {
    static const std::array<Member, 16> members{{
        {"userName", [](const Json &v) { return nullOr(v, isString); }},
        {"userSport", [](const Json &v) { return nullOr(v, isString); }},
        {"userGoal", [](const Json &v) { return nullOr(v, isString); }},
        {"userScore", [](const Json &v) { return nullOr(v, isInteger); }},
        {"userLongestRun", [](const Json &v) { return nullOr(v, isNumber); }},
        {"userGender", [](const Json &v) { return nullOr(v, isString); }},
        {"trainingDays", [](const Json &v) { return arrayOf(v, isInteger); }},
        {"extraSports", [](const Json &v) { return arrayOf(v, isString); }},
        {"supplementStock", [](const Json &v) { return arrayOf(v, isString); }},
        {"deviceBrand", [](const Json &v) { return nullOr(v, isString); }},
        {"onboardingDone", [](const Json &v) { return v.is_boolean(); }},
        {"userWeightKg", [](const Json &v) { return nullOr(v, isInteger); }},
        {"userHrMax", [](const Json &v) { return nullOr(v, isInteger); }},
        {"userGoalTime", [](const Json &v) { return nullOr(v, isString); }},
        {"userFtp", [](const Json &v) { return nullOr(v, isInteger); }},
        {"duathlonSecond", isString},
    }};
    return members;
}

// An absent member and one of another type, null included, both give nothing.
std::optional<std::string> stringMember(const Json &body, const char *key) {
    const auto found = body.find(key);
    if (found == body.end() || !found->is_string())
        return std::nullopt;
    return found->get<std::string>();
}

std::string trimmed(const std::string &text) { return QString::fromStdString(text).trimmed().toStdString(); }

} // namespace

std::optional<Json> jsonObject(std::string_view body) {
    // The false turns parse exceptions off, so bad input comes back as a discarded value to test
    // for.
    Json parsed = Json::parse(body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        return std::nullopt;
    return parsed;
}

std::optional<Credentials> loginCredentials(const Json &body) {
    const auto email = stringMember(body, "email");
    const auto password = stringMember(body, "password");
    if (!email || !password)
        return std::nullopt;
    // " Ann@X " and "ann@x" become the same login. The password is kept byte for byte, since
    // blanks can belong to it.
    return Credentials{QString::fromStdString(*email).trimmed().toLower().toStdString(), *password, {}};
}

std::optional<Credentials> registration(const Json &body) {
    auto credentials = loginCredentials(body);
    // A missing name counts as empty, but a name that is present and not a string, such as null,
    // fails the registration.
    const auto name = body.contains("name") ? stringMember(body, "name") : std::optional<std::string>("");
    if (!credentials || !name)
        return std::nullopt;
    credentials->name = trimmed(*name);
    return credentials;
}

bool acceptablePassword(const std::string &password) {
    // The limits use different units: four emoji of 4 bytes each are 16 bytes but 8 UTF-16 units,
    // so they pass. The byte limit comes first, which spares converting an overlong password.
    return password.size() <= maxPasswordBytes && QString::fromStdString(password).size() >= minPasswordLength;
}

bool plausibleEmail(const std::string &email) {
    const auto at = email.find('@');
    const bool printable = std::none_of(email.begin(), email.end(), [](char c) {
        // char can be signed; without the cast, bytes from 0x80 up, as in UTF-8 letters, would be
        // negative and count as control characters.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
    // "a@" has at = 1 and size 2, so at + 1 < size fails; "a@b" passes.
    return email.size() <= 254 && at != std::string::npos && at > 0 && at + 1 < email.size() &&
           email.find('@', at + 1) == std::string::npos && printable;
}

std::optional<Json> syncBlob(const Json &body) {
    Json blob = Json::object();
    // Walks the table, not the body, which drops unknown members and fixes the order. An absent
    // member stays absent, while an explicit null is copied where its check allows it.
    for (const Member &member : syncMembers()) {
        const auto found = body.find(member.key);
        if (found == body.end())
            continue;
        if (!member.valid(*found))
            return std::nullopt;
        blob[member.key] = *found;
    }
    return blob;
}

} // namespace tws
