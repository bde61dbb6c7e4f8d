/*
 * Returns the build number that the compiler receives as the macro TIDEWREN_BUILD.
 */
#include "core/product_build.h"

namespace tw {

int productBuild() { return TIDEWREN_BUILD; }

} // namespace tw
