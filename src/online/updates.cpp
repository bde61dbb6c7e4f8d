/*
 * Asks the account server for a newer build, downloads its installer and starts it. checkForUpdate
 * leaves what it finds in availableUpdate; installUpdate takes such a record through
 * downloadInstaller, then the signature check, then the launch, and that order must stay, because
 * the launch relies on the check having passed. Text returned by installUpdate is an error
 * message, and an absent result means there is none.
 */
#include "online/updates.h"

#include "core/app_state.h"
#include "core/product_build.h"
#include "core/product_info.h"
#include "net/http_download.h"
#include "net/private_channel.h"
#include "online/account_server.h"
#include "platform/code_signature.h"
#include "platform/shell_services.h"

#include <QCoroFuture>
#include <QDir>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace tw {

namespace {

const QString versionPath = QStringLiteral("/api/version");
const QString downloadFailed = QStringLiteral("Download fehlgeschlagen.");
const QString downloadIncomplete = QStringLiteral("Download unvollständig.");
const QString installerName = QStringLiteral("TIDEWREN-Setup-%1.exe");
const QStringList installerArguments{QStringLiteral("/SILENT"), QStringLiteral("/CLOSEAPPLICATIONS")};

QString updateFailed() { return QStringLiteral("Update fehlgeschlagen — lade es von %1.").arg(productWebsite()); }

// A string or null; anything else makes the whole reply unusable.
bool textOrNull(const Json &body, const char *key, QString &out) {
    // True means usable, not present: for a missing or null member out stays as it was, which is
    // why updateFrom asks absent() before it fills in defaults.
    const auto found = body.find(key);
    if (found == body.end() || found->is_null())
        return true;
    if (!found->is_string())
        return false;
    out = toQt(found->get<std::string>());
    return true;
}

bool absent(const Json &body, const char *key) {
    const auto found = body.find(key);
    return found == body.end() || found->is_null();
}

template <typename Whole>
std::optional<int> narrowed(Whole value) {
    // in_range compares the true values, so 4294967297 is refused instead of wrapping round to 1.
    return std::in_range<int>(value) ? std::optional(static_cast<int>(value)) : std::nullopt;
}

// A build number is a whole number an int holds; 0 when the server names none.
std::optional<int> buildNumber(const Json &body) {
    const auto build = body.find("build");
    if (build == body.end() || build->is_null())
        return 0;
    // Must come before the signed test, which is also true for unsigned numbers: read as signed,
    // 18446744073709551615 would turn into -1.
    if (build->is_number_unsigned())
        return narrowed(build->get<std::uint64_t>());
    if (build->is_number_integer())
        return narrowed(build->get<std::int64_t>());
    // Strings, booleans and the like end here. A float passes if it is whole: 42.0 gives 42, 42.5
    // gives nothing.
    if (!build->is_number_float())
        return std::nullopt;
    const double value = build->get<double>();
    // The range test also turns away NaN, which compares false with everything.
    if (!(value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) ||
        value != std::trunc(value))
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<UpdateInfo> updateFrom(const Json &body) {
    const std::optional<int> build = buildNumber(body);
    if (!build)
        return std::nullopt;
    UpdateInfo info;
    info.build = *build;
    // Checked for its type only; the text itself is not used, but a number here makes the reply
    // unusable.
    QString apk;
    if (!textOrNull(body, "version", info.version) || !textOrNull(body, "notes", info.notes) ||
        !textOrNull(body, "windowsUrl", info.windowsUrl) || !textOrNull(body, "apkUrl", apk))
        return std::nullopt;
    // With build 57 running, an answer of 57 or less offers nothing and 58 does. A reply without a
    // build counts as 0.
    if (info.build <= productBuild())
        return std::nullopt;
    // Only a missing or null version is replaced by the build number; an empty string from the
    // server stays empty.
    if (absent(body, "version"))
        info.version = QString::number(info.build);
    if (absent(body, "windowsUrl"))
        info.windowsUrl = defaultInstallerUrl();
    return info;
}

} // namespace

QString defaultInstallerUrl() { return productWebsite() + QStringLiteral("/downloads/TIDEWREN-Setup.exe"); }

QCoro::Task<> checkForUpdate(AppState &state) {
    if (state.serverUrl.get().isEmpty())
        co_return;
    ServerCall call;
    call.path = versionPath;
    call.userAgent = "TIDEWREN/" + QByteArray::number(productBuild());
    const ServerOutcome outcome = co_await callServer(state.serverUrl.get(), std::move(call));
    // A failed check is silent and leaves any earlier availableUpdate as it is, as does a reply
    // with nothing newer.
    if (!outcome.reply || outcome.reply->status != 200)
        co_return;
    if (auto info = updateFrom(outcome.reply->body))
        state.availableUpdate.set(makeShared<UpdateInfo>(std::move(*info)));
}

// Index 0 holds the path of the file, index 1 an error message. Both alternatives are QString, so
// the variant has to be built and read by index; access by type would not compile.
QCoro::Task<std::variant<QString, QString>> downloadInstaller(UpdateInfo info, QString dir) {
    const QUrl url(info.windowsUrl);
    // The address may come from the server's reply, so it is tested before any request goes out.
    if (!isPrivateChannel(url))
        co_return std::variant<QString, QString>(std::in_place_index<1>, updateFailed());
    const QString file = QDir(dir).filePath(installerName.arg(info.build));
    const std::optional<int> status = co_await httpDownload(url, file);
    // No status at all gives the text that points to the website; a status other than 200 gives
    // the plain download error.
    if (!status)
        co_return std::variant<QString, QString>(std::in_place_index<1>, updateFailed());
    if (*status != 200)
        co_return std::variant<QString, QString>(std::in_place_index<1>, downloadFailed);
    // Even a 200 can deliver too little, so a file below the minimum size is deleted rather than
    // handed on.
    if (QFileInfo(file).size() < minInstallerBytes) {
        QFile::remove(file);
        co_return std::variant<QString, QString>(std::in_place_index<1>, downloadIncomplete);
    }
    co_return std::variant<QString, QString>(std::in_place_index<0>, file);
}

QCoro::Task<std::optional<QString>> installUpdate(UpdateInfo info) {
    if (!platform::canVerifyCodeSignatures()) {
        // No installer for this system: its download page does the rest.
        platform::openInShell(productWebsite() + QStringLiteral("/downloads"));
        co_return std::nullopt;
    }
    const auto downloaded = co_await downloadInstaller(std::move(info), QDir::tempPath());
    if (downloaded.index() == 1)
        co_return std::get<1>(downloaded);
    const QString installer = std::get<0>(downloaded);
    // Off the event loop: checking the certificate chain may ask the network about revocations.
    const bool trusted = co_await QtConcurrent::run(platform::signedByPublisher, installer, productPublisher());
    // A file that fails the check is deleted and never started.
    if (!trusted) {
        QFile::remove(installer);
        co_return updateFailed();
    }
    if (!platform::startDetached(installer, installerArguments))
        co_return updateFailed();
    // Reached only once the installer has started; after a failed start the program keeps running
    // and reports the error.
    platform::exitProcess(0);
    co_return std::nullopt;
}

} // namespace tw
