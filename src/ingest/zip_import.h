#pragma once

#include <QByteArrayView>
#include <QString>

namespace tw {

// Unpacks every FIT, TCX and GPX file of an archive (and of archives inside it,
// down to two levels more) flat into targetDir, never overwriting a file; at most
// 3000 files per call. Returns how many files were written. Blocking: call it in
// a worker. Never throws.
int extractTrainingFilesFromZip(const QString &archivePath, const QString &targetDir);
int extractTrainingFilesFromBytes(QByteArrayView archive, const QString &targetDir);

} // namespace tw
