/*
 * Holds two named kernel objects for as long as the app runs and turns a signal on the close event
 * into closeRequested. The object should therefore live until the app is ready to be replaced,
 * since its destruction ends the running mark.
 */
#include "platform/installer_handshake.h"

#ifdef Q_OS_WIN
#include <QWinEventNotifier>

#include <windows.h>
#endif

namespace tw::platform {

#ifdef Q_OS_WIN

struct InstallerHandshake::Handles {
    HANDLE runningMark = nullptr;
    HANDLE closeEvent = nullptr;
    std::unique_ptr<QWinEventNotifier> notifier; // stops watching before the event's handle closes

    ~Handles() {
        notifier.reset();
        if (closeEvent)
            CloseHandle(closeEvent);
        // Last: the installer takes the mark's end as the app's.
        if (runningMark)
            CloseHandle(runningMark);
    }
};

InstallerHandshake::InstallerHandshake(QObject *parent) : QObject(parent), handles_(std::make_unique<Handles>()) {
    // Nobody locks this mutex; its existence under the name is the message.
    handles_->runningMark = CreateMutexW(nullptr, FALSE, reinterpret_cast<LPCWSTR>(runningMarkName.utf16()));
    // The event resets itself and starts unsignalled, so one signal from the installer wakes the
    // notifier once.
    handles_->closeEvent = CreateEventW(nullptr, FALSE, FALSE, reinterpret_cast<LPCWSTR>(closeEventName.utf16()));
    if (!handles_->closeEvent)
        return;
    handles_->notifier = std::make_unique<QWinEventNotifier>(handles_->closeEvent);
    connect(handles_->notifier.get(), &QWinEventNotifier::activated, this, &InstallerHandshake::closeRequested);
}

#else

struct InstallerHandshake::Handles {};

InstallerHandshake::InstallerHandshake(QObject *parent) : QObject(parent) {}

#endif

// Defined here because unique_ptr needs the complete Handles type to delete it.
InstallerHandshake::~InstallerHandshake() = default;

} // namespace tw::platform
