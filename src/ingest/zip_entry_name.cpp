#include "ingest/zip_entry_name.h"

#include <QStringView>

#include <array>

namespace tw {

namespace {

bool isReservedDeviceStem(QStringView stem) {
    static const std::array<QStringView, 6> fixed{u"CON", u"PRN", u"AUX", u"NUL", u"CONIN$", u"CONOUT$"};
    for (QStringView name : fixed) {
        if (stem.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    // COM0-9 and LPT0-9, including the superscript digits Windows also maps to ports.
    if (stem.size() != 4)
        return false;
    const QStringView port = stem.first(3);
    if (port.compare(u"COM", Qt::CaseInsensitive) != 0 && port.compare(u"LPT", Qt::CaseInsensitive) != 0)
        return false;
    return QStringView(u"0123456789\u00b9\u00b2\u00b3").contains(stem[3]);
}

bool isForbiddenCharacter(QChar c) {
    return c.unicode() < 0x20 || QStringView(u"<>:\"|?*/\\").contains(c);
}

} // namespace

QString zipEntryBaseName(const QString &entryName) {
    const QString afterSlash = entryName.mid(entryName.lastIndexOf(QLatin1Char('/')) + 1);
    return afterSlash.mid(afterSlash.lastIndexOf(QLatin1Char('\\')) + 1);
}

bool isTrainingFileName(const QString &baseName) {
    const QString lower = baseName.toLower();
    return lower.endsWith(QLatin1String(".fit")) || lower.endsWith(QLatin1String(".tcx")) ||
           lower.endsWith(QLatin1String(".gpx"));
}

bool isPortableFileName(const QString &name) {
    // A trailing dot also rules out "." and "..".
    if (name.isEmpty() || name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        return false;
    for (QChar c : name) {
        if (isForbiddenCharacter(c))
            return false;
    }
    // Windows ignores everything from the first dot and trailing spaces when it
    // matches device names: "nul.tar.gz" and "CON .fit" are devices too.
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    QStringView stem = QStringView(name).first(dot < 0 ? name.size() : dot);
    while (stem.endsWith(QLatin1Char(' ')))
        stem.chop(1);
    return !isReservedDeviceStem(stem);
}

} // namespace tw
