#pragma once

#include <QByteArrayView>
#include <QString>

#include <pugixml.hpp>

namespace tw::xml {

// Parses UTF-8 text into `document`; false for malformed XML or text longer than maxBytes.
// No DTD is processed, so no entity is expanded and nothing outside the text is ever read.
bool parse(pugi::xml_document &document, QByteArrayView text, qint64 maxBytes);

// The same for a file, which is refused by its size before a byte of it is read.
bool parseFile(pugi::xml_document &document, const QString &path, qint64 maxBytes);

} // namespace tw::xml
