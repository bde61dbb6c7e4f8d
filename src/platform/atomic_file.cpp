/*
 * Writes files so that their content reaches the disk before a rename makes it visible under the
 * final name. writeAtomically ties the steps together: writeDurably fills a temporary file and
 * replaceAtomically moves it over the target. The order matters, as renaming unflushed data could
 * leave an empty or partial file after a power cut. Windows and POSIX each have their own version
 * of the three basic steps, and both report failure by returning false.
 */
#include "platform/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>

#include <io.h>

#include <algorithm>
#include <string>
#else
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tw::platform {

#ifdef Q_OS_WIN

namespace {

// The returned pointer belongs to buffer, so the caller must keep buffer alive and unchanged while
// the pointer is in use.
const wchar_t *nativePath(const QString &path, std::wstring &buffer) {
    buffer = QDir::toNativeSeparators(path).toStdWString();
    return buffer.c_str();
}

} // namespace

bool writeDurably(const QString &path, const QByteArray &bytes) {
    std::wstring name;
    // The share mode of 0 keeps others from opening the file while it is being written.
    HANDLE file = CreateFileW(nativePath(path, name), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    bool ok = true;
    while (ok && left > 0) {
        // WriteFile counts in 32 bits, so large content goes out in pieces of at most 1 GiB. With
        // full writes, 3 GiB and 5 bytes take four rounds, the last of 5 bytes.
        const DWORD chunk = static_cast<DWORD>(std::min<qint64>(left, 1 << 30));
        DWORD written = 0;
        ok = WriteFile(file, data, chunk, &written, nullptr) && written > 0;
        data += written;
        left -= written;
    }
    ok = ok && FlushFileBuffers(file);
    // CloseHandle stands first so that the handle is closed even when an earlier step failed.
    return CloseHandle(file) && ok;
}

bool syncToDisk(QFileDevice &file) {
    // Qt's own buffer has to be emptied first, or the system flush would miss the bytes still held
    // there.
    if (!file.flush() || file.handle() == -1)
        return false;
    return FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(file.handle())));
}

bool replaceAtomically(const QString &from, const QString &to) {
    std::wstring source;
    std::wstring target;
    return MoveFileExW(nativePath(from, source), nativePath(to, target),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

#else

namespace {

// Retries calls that a signal interrupted before they did anything.
template <typename Call>
auto retrying(Call call) {
    decltype(call()) result;
    do {
        result = call();
    } while (result == -1 && errno == EINTR);
    return result;
}

// Makes a finished rename survive a power cut, not only a crash of this process.
void syncDirectoryOf(const QString &path) {
    const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = retrying([&] { return ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (fd == -1)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool writeDurably(const QString &path, const QByteArray &bytes) {
    const QByteArray name = QFile::encodeName(path);
    // Owner only: the state holds the account token.
    const int fd = retrying(
        [&] { return ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600); });
    if (fd == -1)
        return false;
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    bool ok = true;
    while (ok && left > 0) {
        // A write may take fewer bytes than offered, so the loop goes on from where it stopped: if
        // 4 of 10 bytes are taken, the next round offers 6. A result of 0 ends it as a failure
        // instead of looping forever.
        const ssize_t written = retrying([&] { return ::write(fd, data, static_cast<size_t>(left)); });
        ok = written > 0;
        if (ok) {
            data += written;
            left -= written;
        }
    }
    ok = ok && retrying([&] { return ::fsync(fd); }) == 0;
    return ::close(fd) == 0 && ok;
}

bool syncToDisk(QFileDevice &file) {
    if (!file.flush() || file.handle() == -1)
        return false;
    const int fd = file.handle();
    return retrying([&] { return ::fsync(fd); }) == 0;
}

bool replaceAtomically(const QString &from, const QString &to) {
    // A POSIX rename works only within one file system; writeAtomically meets this by keeping its
    // temporary file in the target's directory.
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return false;
    // The new content is already in place here, so a failed directory sync does not change the
    // result.
    syncDirectoryOf(to);
    return true;
}

#endif

QString atomicTempPath(const QString &path) { return path + QStringLiteral(".tmp"); }

bool writeAtomically(const QString &path, const QByteArray &bytes) {
    const QString temp = atomicTempPath(path);
    if (!writeDurably(temp, bytes) || !replaceAtomically(temp, path)) {
        QFile::remove(temp); // a half-written file only takes disk space
        return false;
    }
    return true;
}

} // namespace tw::platform
