#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace tw {

// Unpacks every FIT, TCX and GPX file of an archive (and of archives inside it,
// down to two levels more) flat into targetDir, never overwriting a file; at most
// 3000 files per call. Returns how many files were written, and their paths in
// written when asked. Blocking: call it in a worker. Never throws.
int extractTrainingFilesFromZip(const QString &archivePath, const QString &targetDir,
                                QStringList *written = nullptr);
int extractTrainingFilesFromBytes(QByteArrayView archive, const QString &targetDir);

} // namespace tw
