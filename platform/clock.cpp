/*
 * Takes the time from the test clock while one is set, otherwise from the steady clock; Sleep
 * moves that same test clock, so tests need no real waiting.
 */
#include "platform/clock.h"

#include <chrono>
#include <thread>

#include "platform/internal.h"

Tick GetTickCount() {
    if (auto now = platform::internal::fakeClockNow())
        return *now;
    using namespace std::chrono;
    return static_cast<Tick>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void Sleep(DWORD milliseconds) {
    if (platform::internal::fakeClockNow()) {
        platform::internal::advanceFakeClock(milliseconds);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
