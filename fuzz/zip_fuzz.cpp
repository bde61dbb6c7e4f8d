// Feeds arbitrary bytes to the ZIP extraction; the folder must then hold exactly
// the files it counted, each one a training file the import may write.
#include "ingest/zip_entry_name.h"
#include "ingest/zip_import.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>

namespace {

constexpr QDir::Filters everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

// One target folder per process, emptied after every input; nested archives
// spill into a folder of their own so a leftover shows.
struct Folders {
    QTemporaryDir target;
    QTemporaryDir spill;
    Folders() { qputenv("TMPDIR", QFile::encodeName(spill.path())); }
};

bool acceptable(const QFileInfo &file) {
    const QString name = file.fileName();
    return file.isFile() && file.size() >= 1 && file.size() <= 62'914'560 && tw::isTrainingFileName(name) &&
           !name.startsWith(QLatin1Char('.')) && tw::isPortableFileName(name);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static Folders folders;
    const int written = tw::extractTrainingFilesFromBytes(
        QByteArrayView(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)), folders.target.path());
    const QFileInfoList files = QDir(folders.target.path()).entryInfoList(everything);
    if (written < 0 || written > 3000 || files.size() != written || !QDir(folders.spill.path()).isEmpty(everything))
        __builtin_trap();
    for (const QFileInfo &file : files) {
        if (!acceptable(file) || !QFile::remove(file.filePath()))
            __builtin_trap();
    }
    return 0;
}
