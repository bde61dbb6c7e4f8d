#pragma once

#include <QByteArray>
#include <QIODevice>

#include <zip.h>

namespace tw {

// Inflates one entry into out, in pieces of the buffer's size, and charges every
// inflated byte to budget. Fails without reading when the declared size exceeds
// the budget, and stops as soon as the data runs past the declared size, so a
// header that lies costs at most one byte more than it claimed. True only when
// exactly the declared bytes came out and libzip confirmed their checksum.
bool copyZipEntry(zip_t *archive, zip_uint64_t index, zip_uint64_t declaredSize, QIODevice &out,
                  qint64 &budget, QByteArray &buffer);

} // namespace tw
