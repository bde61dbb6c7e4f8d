#include "ingest/xml_document.h"

#include <QFile>

namespace tw::xml {

namespace {

// pugixml's defaults (references resolved, CDATA kept; no nodes for DOCTYPE, comments and
// processing instructions), and character data that opens an element is kept as the element's
// value instead of a node of its own: a third fewer nodes in a track, and half the parse time.
constexpr unsigned parseOptions = pugi::parse_default | pugi::parse_embed_pcdata;

} // namespace

bool parse(pugi::xml_document &document, QByteArrayView text, qint64 maxBytes) {
    if (text.size() > maxBytes)
        return false;
    return document.load_buffer(text.data(), static_cast<std::size_t>(text.size()), parseOptions,
                                pugi::encoding_utf8);
}

bool parseFile(pugi::xml_document &document, const QString &path, qint64 maxBytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    if (size <= 0 || size > maxBytes)
        return false;
    // Read straight into a buffer the document then owns and parses in place: no second copy.
    void *buffer = pugi::get_memory_allocation_function()(static_cast<std::size_t>(size));
    if (!buffer)
        return false;
    if (file.read(static_cast<char *>(buffer), size) != size) {
        pugi::get_memory_deallocation_function()(buffer);
        return false;
    }
    return document.load_buffer_inplace_own(buffer, static_cast<std::size_t>(size), parseOptions,
                                            pugi::encoding_utf8);
}

} // namespace tw::xml
