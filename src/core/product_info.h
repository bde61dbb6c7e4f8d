#pragma once

#include <QString>

namespace tw {

// Build settings of the product, with neutral defaults (CMake: TIDEWREN_PUBLISHER,
// TIDEWREN_WEBSITE, TIDEWREN_CONTACT_EMAIL).
QString productPublisher();
QString productWebsite();
QString productContactEmail();

} // namespace tw
