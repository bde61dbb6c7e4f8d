#pragma once

#include <QIODevice>

#include <zip.h>

namespace tw {

// A read-only, seekable libzip source over an open random-access device, so an
// archive on disk is read piece by piece instead of whole into memory. The
// device must outlive the source; the source never closes it. Null on failure.
zip_source_t *zipSourceFromDevice(QIODevice &device);

} // namespace tw
