#pragma once

#include <QString>

namespace tw::platform {

// The words the athlete's texts use for this system's places and services. On Windows they are the
// product's own words ("Dokumente\TIDEWREN-Import"); elsewhere they name what is really there.

// The import and export folders: "Dokumente\TIDEWREN-Import" on Windows, else the folder itself,
// the home folder written "~".
QString importFolderWords();
QString exportFolderWords();
// The folder that holds both: "Dokumente" on Windows, else the folder itself.
QString documentsFolderWords();

// "Windows-Ortungsdienst", else "Ortungsdienst des Systems".
QString locationServiceWords();
// Where the athlete allows that service: "in Windows", else "im System".
QString inSystemWords();

} // namespace tw::platform
