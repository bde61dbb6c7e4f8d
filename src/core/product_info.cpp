/*
 * Turns build-time macros into QStrings; each macro must expand to a string literal, as
 * QStringLiteral needs one at compile time.
 */
#include "core/product_info.h"

namespace tw {

QString productVersion() { return QStringLiteral(TIDEWREN_VERSION); }
QString productPublisher() { return QStringLiteral(TIDEWREN_PUBLISHER); }
QString productWebsite() { return QStringLiteral(TIDEWREN_WEBSITE); }
QString productContactEmail() { return QStringLiteral(TIDEWREN_CONTACT_EMAIL); }

// Filled by position: the order must follow the fields of Provider, and since all are QString, a
// swap would still compile.
Provider productProvider() {
    return {QStringLiteral(TIDEWREN_PROVIDER_NAME), QStringLiteral(TIDEWREN_PROVIDER_STREET),
            QStringLiteral(TIDEWREN_PROVIDER_TOWN), productContactEmail(), QStringLiteral(TIDEWREN_HOSTING_PROVIDER)};
}

} // namespace tw
