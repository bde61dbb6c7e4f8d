#pragma once

#include <QString>

#include <qcorotask.h>

#include <optional>

namespace tw::platform {

// The operating system's credential store (Windows Credential Manager, the Secret
// Service on Linux), for secrets that must not sit in a plain file. Where no store
// answers (no session bus), reading gives nothing and writing fails; callers carry on.
QCoro::Task<std::optional<QString>> readSecret(QString key);
QCoro::Task<bool> writeSecret(QString key, QString value);
QCoro::Task<bool> deleteSecret(QString key);

} // namespace tw::platform
