#pragma once

#include <QString>

namespace tw {

// The entry's name after its last "/" and then after its last "\": archives
// made on Windows use either separator for their folders.
QString zipEntryBaseName(const QString &entryName);

// True for a .fit, .tcx or .gpx name, compared lower-cased.
bool isTrainingFileName(const QString &baseName);

// False for a name that cannot be created as an ordinary file: Windows device
// names (CON, NUL.tar.gz, COM1 …), characters Windows refuses or treats as path
// syntax, control characters, a trailing dot or space, "." and "..". The Windows
// rules hold on every platform so an archive unpacks the same everywhere.
bool isPortableFileName(const QString &name);

} // namespace tw
