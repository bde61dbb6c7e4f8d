#pragma once

#include <QObject>
#include <QString>

#include <optional>

namespace tw::ui {

// Writes what the windows show — a "build<TAB>number" line, then every visible label that
// has an object name and every floating note, one "name<TAB>text" line each — to a file four
// times a second. Lets support and end-to-end runs read the running application's screen
// without a display.
class TextProbe : public QObject {
    Q_OBJECT
public:
    explicit TextProbe(QString file, QObject *parent = nullptr);

    // The file named by TIDEWREN_TEXT_PROBE, when that is set.
    static std::optional<QString> fileFromEnvironment();

private:
    void write() const;
    QString file_;
};

} // namespace tw::ui
