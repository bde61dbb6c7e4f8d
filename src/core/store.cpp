/*
 * Keeps the application's state as one JSON object in memory and mirrors it to state.json on a
 * worker thread. init() loads the file and decides whether the store is file-backed; the typed
 * getters then answer from memory alone. set() changes memory first and queues a full snapshot, so
 * reads never wait for the disk. wipe() uses the same queue, which keeps deletions and writes in
 * the order they were requested.
 */
#include "core/store.h"

#include "platform/atomic_file.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QtConcurrent>

#include <cmath>
#include <limits>
#include <utility>

namespace tw {

namespace {

enum class FileState { missing, unreadable, blank, notAnObject, object };

// The object stays empty in every state but object, so a caller may use it without checking why
// the read gave nothing.
struct FileRead {
    FileState state;
    Json object = Json::object();
};

FileRead readStateFile(const QString &path) {
    QFile file(path);
    if (!file.exists())
        return {FileState::missing};
    if (!file.open(QIODevice::ReadOnly))
        return {FileState::unreadable};
    const QByteArray bytes = file.readAll();
    // A read that breaks off partway still returns bytes, so the error has to be checked before
    // the content is judged.
    if (file.error() != QFileDevice::NoError)
        return {FileState::unreadable};
    // Stateless makes a character cut off at the end of the file count as an error instead of
    // being held back for a next call.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8(bytes);
    if (utf8.hasError())
        return {FileState::unreadable};
    if (text.trimmed().isEmpty())
        return {FileState::blank};
    Json parsed = parseJson(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    if (!parsed.is_object())
        return {FileState::notAnObject};
    return {FileState::object, std::move(parsed)};
}

struct Loaded {
    std::optional<QString> file; // absent = memory-only
    Json data = Json::object();
};

// Runs on a worker thread: creates the folder and reads whatever state it holds.
Loaded loadState(const QString &dir) {
    if (!QDir().mkpath(dir))
        return {};
    const QString file = QDir(dir).filePath(QStringLiteral("state.json"));
    FileRead read = readStateFile(file);
    if (read.state == FileState::missing) {
        // Only a run killed before its first rename leaves the temporary file alone.
        FileRead temp = readStateFile(platform::atomicTempPath(file));
        if (temp.state == FileState::object)
            return {file, std::move(temp.object)};
        return {file};
    }
    // Without a file the store becomes memory-only, so content that could not be read is never
    // overwritten. Blank text or JSON that is no object does keep the path: the store starts empty
    // and the next set() replaces the file.
    if (read.state == FileState::unreadable)
        return {};
    return {file, std::move(read.object)};
}

// Both must go: a leftover temporary file would be loaded as the state at the next start, once
// state.json is missing.
void removeStateFiles(const QString &file) {
    QFile::remove(file);
    QFile::remove(platform::atomicTempPath(file));
}

std::optional<qint64> asInt(const Json &value) {
    // Must come before the signed test, which also accepts unsigned values. 9223372036854775808 is
    // one above the qint64 maximum and gives nothing instead of wrapping to a negative number.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return static_cast<qint64>(u);
    }
    if (value.is_number_integer())
        return value.get<qint64>();
    return std::nullopt;
}

bool isNonFinite(const Json &value) {
    return value.is_number_float() && !std::isfinite(value.get<double>());
}

} // namespace

Store::Store(std::optional<QString> stateDir) : dir_(std::move(stateDir)), writeQueue_(QtFuture::makeReadyFuture()) {}

Store::~Store() = default; // the writer finishes every queued write before it stops

// Await this before the first set(): until file_ is filled nothing is written, and the loaded
// object replaces whatever data_ held.
QCoro::Task<> Store::init() {
    if (!dir_)
        co_return;
    Loaded loaded = co_await QtConcurrent::run(loadState, *dir_);
    file_ = std::move(loaded.file);
    data_ = std::move(loaded.data);
}

const Json *Store::find(const QString &key) const {
    const auto it = data_.find(toStd(key));
    return it == data_.end() ? nullptr : &*it;
}

std::optional<QString> Store::getString(const QString &key) const {
    const Json *value = find(key);
    if (!value || !value->is_string())
        return std::nullopt;
    return toQt(value->get_ref<const std::string &>());
}

std::optional<bool> Store::getBool(const QString &key) const {
    const Json *value = find(key);
    if (!value || !value->is_boolean())
        return std::nullopt;
    return value->get<bool>();
}

std::optional<qint64> Store::getInt(const QString &key) const {
    const Json *value = find(key);
    return value ? asInt(*value) : std::nullopt;
}

std::optional<double> Store::getReal(const QString &key) const {
    const Json *value = find(key);
    if (!value || !value->is_number_float())
        return std::nullopt;
    return value->get<double>();
}

std::optional<double> Store::getNumber(const QString &key) const {
    const Json *value = find(key);
    if (!value || !value->is_number())
        return std::nullopt;
    return value->get<double>();
}

// Elements of another kind are skipped, so ["a", 1, "b"] reads as "a", "b". A missing key and an
// empty list look the same here; holdsList() tells them apart.
QStringList Store::getStringList(const QString &key) const {
    QStringList result;
    const Json *value = find(key);
    if (!value || !value->is_array())
        return result;
    for (const Json &element : *value) {
        if (element.is_string())
            result.append(toQt(element.get_ref<const std::string &>()));
    }
    return result;
}

bool Store::holdsList(const QString &key) const {
    const Json *value = find(key);
    return value && value->is_array();
}

QList<qint64> Store::getIntList(const QString &key) const {
    QList<qint64> result;
    const Json *value = find(key);
    if (!value || !value->is_array())
        return result;
    for (const Json &element : *value) {
        if (const auto number = asInt(element))
            result.append(*number);
    }
    return result;
}

void Store::set(const QString &key, Json value) {
    // A non-finite real has no JSON form; dropping it like null keeps the file readable.
    if (value.is_null() || isNonFinite(value))
        data_.erase(toStd(key));
    else
        data_[toStd(key)] = std::move(value);
    flush();
}

QFuture<void> Store::flush() {
    if (!file_)
        return QtFuture::makeReadyFuture();
    // Serialised on the calling thread, so the writer never touches data_ and later changes cannot
    // leak into this write.
    const QByteArray snapshot = QByteArray::fromStdString(dumpCompact(data_));
    // The rename replaces state.json in one step, so a crash at any moment leaves
    // either the previous or the new state on disk.
    enqueue([file = *file_, snapshot] { platform::writeAtomically(file, snapshot); });
    return writeQueue_;
}

void Store::enqueue(std::function<void()> job) { writeQueue_ = writer_.post(std::move(job)); }

QCoro::Task<> Store::wipe() {
    data_ = Json::object();
    // Queued behind every pending write, so none of them can bring the old data back; the
    // store stays file-backed, so what is entered after the wipe survives a restart.
    if (file_)
        enqueue([path = *file_] { removeStateFiles(path); });
    // The last queued job is the deletion, so the files have been dealt with when this resumes; in
    // memory-only mode the future is already finished.
    co_await writeQueue_;
}

} // namespace tw
