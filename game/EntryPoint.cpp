/*
 * Carries the process from crash-kit setup to its end. WinMain builds the Application, then
 * alternates pumpMessages and tick in a loop with no exit of its own: the process ends inside
 * pumpMessages on WM_QUIT, or a std::exception leaves through the handler. windowProc passes
 * characters and mouse moves to the same theApplication, which is tested for null because messages
 * can arrive before it is set or after it is deleted.
 */
#include "game/EntryPoint.h"

#include <cstdlib>
#include <exception>
#include <string>

#include "engine/Logger.h"
#include "game/Application.h"
#include "game/Version.h"
#include "platform/crashkit.h"
#include "platform/messagebox.h"

Application* theApplication = nullptr;

const char* const crashReportAddress = PIGS_CRASH_REPORT_ADDRESS;
const char* const supportAddress = PIGS_SUPPORT_ADDRESS;

namespace {

// The version as the crash kit takes it: 8-bit text of at most 25 bytes.
std::string narrowVersion() {
    std::string text;
    // A unit outside ASCII becomes one '?', so a surrogate pair gives two; the present 13-unit
    // text passes unchanged.
    for (const char16_t* unit = versionText; *unit && text.size() < 25; ++unit)
        text += *unit < 0x80 ? static_cast<char>(*unit) : '?';
    return text;
}

}  // namespace

void setUpCrashReporter() {
    ErDisable();
    ErSetCompanyInfoA("Brackwell", crashReportAddress);
    ErSetRequiredUserInfo(4);
    ErSetSysInfo(0x800000);
    ErAddWatchRegkeyA(HKEY_CURRENT_USER, "Software\\Tillowen");
    ErTraceA(".\\main", 77, "Embedded Reporter has been initialized");
    ErTraceA(".\\main", 83, narrowVersion().c_str());
}

int WinMain(HINSTANCE instance, HINSTANCE, char*, int) {
    try {
        setUpCrashReporter();
        Application* application = new Application(instance);
        theApplication = application;
        logger.log("Starting main game loop");
        for (;;) {
            pumpMessages();
            if (theApplication)
                theApplication->tick();
        }
    } catch (const std::exception& error) {
        logger.log("EXCEPTION THROWN!!!");
        logger.log(error.what());
        ErTraceA(".\\main", 105, error.what());
        if (theApplication) {
            delete theApplication;
            theApplication = nullptr;
        }
        std::string text = std::string(error.what()) + " For technical support, please email " + supportAddress + ".";
        // The box runs its own message loop, so windowProc can still be called here;
        // theApplication is already null by then.
        MessageBoxA(GetActiveWindow(), text.c_str(), "Error!", MB_OK);
        throw;
    }
}

WPARAM pumpMessages() {
    MSG msg{};
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            if (theApplication)
                theApplication->destroyWindow();
            // The status comes from the message in hand, so a further quit posted during
            // destroyWindow cannot change it.
            std::exit(msg.wParam == static_cast<WPARAM>(quitOnErrorCode) ? EXIT_FAILURE : EXIT_SUCCESS);
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return msg.wParam;
}

LRESULT windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    case WM_PAINT:
        // Until it is validated the window keeps producing WM_PAINT, and the loop in pumpMessages
        // would never run dry and let tick run.
        ValidateRect(theApplication ? theApplication->getWindow() : GetActiveWindow(), nullptr);
        return 0;
    case WM_CHAR:
        if (theApplication)
            theApplication->onChar(static_cast<int>(wParam));
        break;
    case WM_MOUSEMOVE:
        // The coordinates are signed: a low word of 0xFFF6 must read as -10, not 65526.
        if (theApplication)
            theApplication->onMouseMove(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        break;
    default:
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
