/*
 * Holds what a test scripts and what the platform code reports back, all in one TestState. The
 * platform::testing functions set it up and read the records, while the platform::internal ones
 * let the platform's own code ask for a scripted value or add a record. An empty optional means
 * nothing is scripted; rand(), for one, then uses its own generator. Recording is off until reset
 * turns it on.
 */
#include "platform/testing.h"

#include <deque>
#include <map>
#include <stdexcept>

#include "platform/internal.h"
#include "platform/random.h"

namespace {

// A negative times never runs out, and skip counts the calls let through before the first failure.
struct ScriptedFailure {
    int times;
    int skip = 0;
    std::optional<std::int64_t> code;
};

struct TestState {
    bool recording = false;
    std::optional<Tick> fakeNow;
    std::optional<std::deque<int>> randomScript;
    std::map<std::string, ScriptedFailure> failures;
    std::optional<DWORD> directXVersion;
    std::vector<platform::testing::MessageBoxRecord> messageBoxes;
    std::vector<std::string> crashKitCalls;
    bool deviceLost = false;
    bool capturePresents = false;
    std::optional<unsigned> mouseButtons;
    bool seedHeld = false;
    bool recordingOpenedFiles = false;
    std::vector<std::string> openedFiles;
};

// Built on first use, so a call made while another file's statics are being set up still finds it
// ready.
TestState& state() {
    static TestState instance;
    return instance;
}

}  // namespace

namespace platform::testing {

// Drops all scripts and records at once. The generator in random.cpp keeps its place; only the
// hold on its seed is lifted.
void reset() {
    state() = TestState{};
    state().recording = true;
}

bool recording() { return state().recording; }

void useFakeClock(Tick start) { state().fakeNow = start; }
void advanceClock(Tick milliseconds) { internal::advanceFakeClock(milliseconds); }
void setClock(Tick now) { state().fakeNow = now; }
void useRealClock() { state().fakeNow.reset(); }

void scriptRandom(std::vector<int> values) { state().randomScript = std::deque<int>(values.begin(), values.end()); }
// 0 stands both for a script used up and for no script, but only the first makes the next draw
// throw.
std::size_t scriptedRandomLeft() { return state().randomScript ? state().randomScript->size() : 0; }
void unscriptRandom() { state().randomScript.reset(); }

// platform::srand ignores a seed while one is held, so the hold is lifted first; otherwise a
// second call would leave the old sequence running.
void holdRandomSeed(unsigned int seed) {
    state().seedHeld = false;
    platform::srand(seed);
    state().seedHeld = true;
}

void recordOpenedFiles(bool record) { state().recordingOpenedFiles = record; }
const std::vector<std::string>& openedFiles() { return state().openedFiles; }

// Replaces what was scripted for the same call, including failures not yet used.
void failCall(const std::string& call, int times, std::optional<std::int64_t> code) {
    state().failures[call] = ScriptedFailure{times, 0, code};
}

void failCallAfter(const std::string& call, int skip, int times, std::optional<std::int64_t> code) {
    state().failures[call] = ScriptedFailure{times, skip, code};
}

void clearFailures() { state().failures.clear(); }

std::optional<std::int64_t> takeFailure(const char* call) {
    // Asked on every draw: nothing to look up unless a test scripted something.
    if (state().failures.empty())
        return std::nullopt;
    auto found = state().failures.find(call);
    if (found == state().failures.end() || found->second.times == 0)
        return std::nullopt;
    // With skip 2 and times 1, the first two calls pass, the third fails and the fourth passes
    // again.
    if (found->second.skip > 0) {
        --found->second.skip;
        return std::nullopt;
    }
    if (found->second.times > 0)
        --found->second.times;
    // A failure without a code gives 0, so callers must test whether there is a result, not its
    // value.
    return found->second.code.value_or(0);
}

void setDirectXVersion(DWORD version) { state().directXVersion = version; }

void setDeviceLost(bool lost) { state().deviceLost = lost; }
void capturePresentedFrames(bool capture) { state().capturePresents = capture; }

const std::vector<MessageBoxRecord>& messageBoxes() { return state().messageBoxes; }
const std::vector<std::string>& crashKitCalls() { return state().crashKitCalls; }

// Both buttons give 3. Neither gives 0, which still counts as scripted, unlike the empty state
// after reset.
void setMouseButtons(bool left, bool right) { state().mouseButtons = (left ? 1u : 0u) | (right ? 2u : 0u); }

}  // namespace platform::testing

namespace platform::internal {

std::optional<Tick> fakeClockNow() { return state().fakeNow; }

void advanceFakeClock(Tick milliseconds) {
    if (!state().fakeNow)
        throw std::logic_error("the test clock is not in use");
    *state().fakeNow += milliseconds;
}

std::optional<int> nextScriptedRandom() {
    auto& script = state().randomScript;
    if (!script)
        return std::nullopt;
    // Falling back on the generator here would hide a draw the test had not planned.
    if (script->empty())
        throw std::logic_error("the game drew more random numbers than the test scripted");
    int value = script->front();
    script->pop_front();
    return value;
}

bool randomSeedHeld() { return state().seedHeld; }

void recordOpenedFile(const std::string& path) {
    if (state().recordingOpenedFiles)
        state().openedFiles.push_back(path);
}

std::optional<DWORD> scriptedDirectXVersion() { return state().directXVersion; }

bool scriptedDeviceLoss() { return state().deviceLost; }
bool capturingPresents() { return state().capturePresents; }

std::optional<unsigned> scriptedMouseButtons() { return state().mouseButtons; }

void recordMessageBox(const char* caption, const char* text) {
    state().messageBoxes.push_back({caption ? caption : "", text ? text : ""});
}

void recordCrashKitCall(std::string call) { state().crashKitCalls.push_back(std::move(call)); }

}  // namespace platform::internal
