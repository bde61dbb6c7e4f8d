#include "ingest/zip_entry_copy.h"

#include <algorithm>
#include <memory>

namespace tw {

namespace {

struct FileCloser {
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};

} // namespace

bool copyZipEntry(zip_t *archive, zip_uint64_t index, zip_uint64_t declaredSize, QIODevice &out,
                  qint64 &budget, QByteArray &buffer) {
    if (budget < 0 || declaredSize > static_cast<zip_uint64_t>(budget) || buffer.isEmpty())
        return false;
    const std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive, index, 0));
    if (!file)
        return false;
    zip_uint64_t copied = 0;
    for (;;) {
        // Asking for one byte past the declared size is how a lie shows; reading
        // on to the end is what makes libzip check the size and CRC.
        const zip_uint64_t want =
            std::min<zip_uint64_t>(static_cast<zip_uint64_t>(buffer.size()), declaredSize - copied + 1);
        const zip_int64_t got = zip_fread(file.get(), buffer.data(), want);
        if (got <= 0)
            return got == 0 && copied == declaredSize;
        copied += static_cast<zip_uint64_t>(got);
        budget -= got;
        if (copied > declaredSize || out.write(buffer.constData(), got) != got)
            return false;
    }
}

} // namespace tw
