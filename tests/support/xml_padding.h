#pragma once

#include <QByteArray>

namespace tw::test {

// An XML document padded with a trailing comment to exactly `size` bytes, for size-limit tests.
inline QByteArray paddedTo(const QByteArray &document, qsizetype size) {
    const QByteArray open("<!--"), close("-->");
    return document + open + QByteArray(size - document.size() - open.size() - close.size(), ' ') + close;
}

} // namespace tw::test
