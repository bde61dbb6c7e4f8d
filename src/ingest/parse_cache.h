#pragma once

#include "ingest/folder_listing.h"

#include <QHash>

#include <optional>

namespace tw {

// Remembers what a file parsed to (including "nothing" and why), keyed by path and
// valid while its size and modification time stay the same, so an unchanged
// folder is rescanned without reading its files again.
template <typename T>
class ParseCache {
public:
    // Absent: not known or changed since. Present: the earlier result.
    std::optional<T> find(const FileEntry &file) const {
        const auto it = entries_.constFind(file.path);
        if (it == entries_.constEnd() || !(it->file == file))
            return std::nullopt;
        return it->result;
    }

    bool knows(const FileEntry &file) const {
        const auto it = entries_.constFind(file.path);
        return it != entries_.constEnd() && it->file == file;
    }

    void insert(const FileEntry &file, T result) { entries_.insert(file.path, {file, std::move(result)}); }

    // Forgets files that are no longer listed.
    void keepOnly(const QList<FileEntry> &listed) {
        QSet<QString> paths;
        for (const auto &f : listed)
            paths.insert(f.path);
        entries_.removeIf([&](const auto &it) { return !paths.contains(it.key()); });
    }

    qsizetype size() const { return entries_.size(); }

private:
    struct Entry {
        FileEntry file;
        T result;
    };
    QHash<QString, Entry> entries_;
};

} // namespace tw
