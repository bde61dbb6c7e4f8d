#pragma once

#include "ingest/folder_listing.h"

#include <QSet>
#include <QString>

namespace tw {

// A file touched this recently may still be arriving: a slow copy from a watch
// over USB, a sync client or a network share.
inline constexpr qint64 fileQuietMs = 2000;

// Tells files that are still being written from finished ones, so that a scan
// reads them once they are complete instead of reading them half and caching that.
class FileSettling {
public:
    explicit FileSettling(qint64 quietMs = fileQuietMs) : quietMs_(quietMs) {}

    qint64 quietMs() const { return quietMs_; }

    // Files this program wrote whole itself (unpacked from an archive) need no waiting.
    void trust(const QStringList &paths);
    // Whether the file can be read now: left alone for the quiet time, or trusted.
    bool mayRead(const FileEntry &file, qint64 nowMs) const;

private:
    qint64 quietMs_;
    QSet<QString> trusted_;
};

// What a worker read from one file, and whether the file still looked as listed
// afterwards; a file that changed while it was read was read half.
template <typename T>
struct SettledRead {
    T result;
    bool unchanged = false;
};

// Whether the file still has the size and modification time it was listed with. Blocking.
bool stillAsListed(const FileEntry &file);

} // namespace tw
