/*
 * Plays the installer's side against a live InstallerHandshake: the named mutex tells that the app
 * runs, and setting the named event must arrive as closeRequested. Both names must be gone before
 * the object exists, and the mutex again after it.
 */
#include "platform/installer_handshake.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <windows.h>

namespace tw::platform {
namespace {

// What the installer does, through the same names.
bool runningMarkExists() {
    HANDLE mark = OpenMutexW(SYNCHRONIZE, FALSE, reinterpret_cast<LPCWSTR>(InstallerHandshake::runningMarkName.utf16()));
    // A named mutex exists while any handle to it is open, so a handle kept here would make the
    // last check fail.
    if (mark)
        CloseHandle(mark);
    return mark != nullptr;
}

bool signalClose() {
    HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, reinterpret_cast<LPCWSTR>(InstallerHandshake::closeEventName.utf16()));
    if (!event)
        return false;
    const bool set = SetEvent(event);
    CloseHandle(event);
    return set;
}

TEST(InstallerHandshake, AnInstallerCanAskTheAppToCloseAndSeeItGone) {
    EXPECT_FALSE(runningMarkExists());
    EXPECT_FALSE(signalClose()); // nobody listens yet
    {
        InstallerHandshake handshake;
        QSignalSpy closeRequests(&handshake, &InstallerHandshake::closeRequested);
        EXPECT_TRUE(runningMarkExists());
        ASSERT_TRUE(signalClose());
        EXPECT_TRUE(closeRequests.wait(5000));
        EXPECT_EQ(closeRequests.size(), 1);
    }
    EXPECT_FALSE(runningMarkExists());
}

} // namespace
} // namespace tw::platform
