#pragma once

#include <QString>

namespace tw {

// The version being built, e.g. "0.9.4".
QString productVersion();

// Build settings of the product, with neutral defaults (CMake: TIDEWREN_PUBLISHER,
// TIDEWREN_WEBSITE, TIDEWREN_CONTACT_EMAIL).
QString productPublisher();
QString productWebsite();
QString productContactEmail();

// Who offers the app, for the imprint and the privacy statement (TIDEWREN_PROVIDER_NAME,
// TIDEWREN_PROVIDER_STREET, TIDEWREN_PROVIDER_TOWN, TIDEWREN_HOSTING_PROVIDER); empty unless a
// release sets them.
struct Provider {
    QString name;
    QString street; // street and house number
    QString town;   // postcode and town
    QString email;
    QString hosting;
};
Provider productProvider();

} // namespace tw
