#pragma once

#include <QObject>
#include <QString>

#include <memory>

namespace tw::platform {

// The running app's side of an installer that replaces it (run with /CLOSEAPPLICATIONS): the
// installer signals the named close event and waits until the named running mark is gone.
// The names are shared with packaging/windows/tidewren.nsi. Does nothing where there is no
// such installer (Linux).
class InstallerHandshake : public QObject {
    Q_OBJECT
public:
    static inline const QString runningMarkName = QStringLiteral("Local\\TIDEWREN-Running");
    static inline const QString closeEventName = QStringLiteral("Local\\TIDEWREN-Close");

    explicit InstallerHandshake(QObject *parent = nullptr);
    ~InstallerHandshake() override;

Q_SIGNALS:
    // An installer asks the app to end so that it can replace the program files.
    void closeRequested();

private:
    struct Handles;
    std::unique_ptr<Handles> handles_;
};

} // namespace tw::platform
