#include "core/product_info.h"

namespace tw {

QString productPublisher() { return QStringLiteral(TIDEWREN_PUBLISHER); }
QString productWebsite() { return QStringLiteral(TIDEWREN_WEBSITE); }
QString productContactEmail() { return QStringLiteral(TIDEWREN_CONTACT_EMAIL); }

} // namespace tw
