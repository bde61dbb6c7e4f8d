#pragma once

#include <httplib.h>

#include <QString>

#include <memory>
#include <string>

namespace tws {

// A client for the scheme, host and port of url, with bounded waits; path gets the rest.
std::unique_ptr<httplib::Client> providerClient(const QString &url, std::string &path);

// application/x-www-form-urlencoded from name/value pairs.
std::string formBody(std::initializer_list<std::pair<std::string, std::string>> fields);

} // namespace tws
