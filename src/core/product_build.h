#pragma once

namespace tw {

// The build number, e.g. 6 (CMake: TIDEWREN_BUILD); an update must carry a higher one.
int productBuild();

} // namespace tw
