#pragma once

#include <QString>

namespace tw {

// Why an activity file in the import folder did not become an activity.
enum class ImportSkipReason { notActivityFile, unreadable, tooLarge, broken, noSession, tooShort };

// The reason in German, as the athlete reads it in the feed and support reads it from the companion.
QString importSkipReasonText(ImportSkipReason reason);

// A file the last folder scan read and left out.
struct SkippedFile {
    QString fileName;
    ImportSkipReason reason = ImportSkipReason::broken;

    bool operator==(const SkippedFile &) const = default;
};

} // namespace tw
