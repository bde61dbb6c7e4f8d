#pragma once

namespace tw {

// How far a long import folder scan has come: files read, of the files it has to read.
struct ImportProgress {
    int done = 0;
    int total = 0;

    bool operator==(const ImportProgress &) const = default;
};

} // namespace tw
