/*
 * Waits for the SDK's remote fetch and converts the fetched texts to typed values. Awake listens
 * for the fetch event and OnEnable starts a routine that polls once a second up to the time-out;
 * both paths end in DeclareReady, which sets the shared flag and raises OnRemoteReady. Neither
 * path stops the other, so listeners must tolerate a second call. The getters do not check
 * readiness: a value that is empty or cannot be parsed yields the caller's default.
 */
#include "game/Support/RemoteConfigHelper.h"

#include "engine/Core/Log.h"
#include "game/Services/NVPAnalytics.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>

namespace game {

namespace {

const char* Text(bool value) {
    return value ? "True" : "False";
}

// The result is a view into the caller's text, which must outlive it. The casts to unsigned char
// matter because std::isspace is undefined for negative char values.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Equal lengths are required first, which also keeps b[i] in range in the loop.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// A whole-text number parse: blanks around it and a leading '+' allowed, nothing else.
template <typename T>
bool ParseNumber(std::string_view text, T& out) {
    text = Trim(text);
    // std::from_chars does not accept a leading plus sign, so it is removed here: "+12" is parsed
    // as "12".
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Requiring the parse to reach the end rejects partial matches: "12abc" stops after 12 and
    // fails, as does "3.5" read as an int. A number too large for T fails through ec. On failure
    // out is left untouched.
    if (ec != std::errc{} || end != text.data() + text.size())
        return false;
    out = value;
    return true;
}

}  // namespace

ds::Subscription RemoteConfigHelper::JoinRemoteReady(std::function<void(bool)> listener) {
    // Joining before the flag is checked means readiness cannot slip between the two steps. The
    // listener is passed on without a move because it may still be called below.
    auto subscription = OnRemoteReady.Subscribe(listener);
    if (isRemoteReady)
        listener(true);
    return subscription;
}

void RemoteConfigHelper::Awake() {
    fetchSubscription = NVPAnalytics::OnRemoteFetchCompletedEvent.Subscribe(
        [this](bool isReady) { OnRemoteConfigReady(isReady); });
}

void RemoteConfigHelper::OnEnable() {
    // Routines run only on live components, so the first check comes right after Awake.
    if (routineStarted)
        return;
    // The flag is not reset, so disabling and enabling the component again does not start a second
    // wait.
    routineStarted = true;
    StartRoutine(WaitForRemote(RemoteTimeOut));
}

void RemoteConfigHelper::OnRemoteConfigReady(bool isReady) {
    ds::Log::Info("RemoteConfig: OnRemoteConfigReady - {}", Text(isReady));
    // A fetch that reports false also ends the wait; the flag is only logged, and listeners still
    // receive true.
    DeclareReady();
}

ds::Routine RemoteConfigHelper::WaitForRemote(float remaining) {
    // With the default of 4 the checks happen at r = 4, 3, 2, 1 and 0, so the time-out comes after
    // four waits of one second. A fractional setting rounds up: 2.5 also ends after three waits,
    // at r = -0.5.
    for (float r = remaining;; r -= 1.0f) {
        // Completion is tested before the time-out, so a fetch that finishes during the last
        // second still counts as ready.
        if (NVPAnalytics::IsRemoteFetchComplete()) {
            ds::Log::Info("RemoteConfig: Remote ready : True remaining time: {}", r);
            DeclareReady();
            co_return;
        }
        if (r <= 0.0f) {
            ds::Log::Info("RemoteConfig: OnRemoteConfigTimeout");
            DeclareReady();
            co_return;
        }
        // Real seconds: the start-up wait must not stall when the game's time is paused.
        co_await ds::WaitRealSeconds(1.0);
    }
}

void RemoteConfigHelper::DeclareReady() {
    // The flag is set before the event is raised so that a listener asking IsRemoteReady() during
    // the call gets true.
    isRemoteReady = true;
    OnRemoteReady.Invoke(true);
}

bool RemoteConfigHelper::GetBool(const std::string& key, bool defaultVal) {
    ds::Log::Info("SetDefaultConfig:: Enter");
    const std::string value = NVPAnalytics::GetStringValue(key);
    if (value.empty()) {
        ds::Log::Warning("Can't find firebase value for key {}, returning default value ({})", key,
                         Text(defaultVal));
        return defaultVal;
    }
    // The view points into value, which stays alive until the method returns. Blanks and letter
    // case are ignored for the words, so " TRUE " gives true.
    const std::string_view trimmed = Trim(value);
    if (EqualsIgnoringCase(trimmed, "true") || EqualsIgnoringCase(trimmed, "false")) {
        const bool parsed = EqualsIgnoringCase(trimmed, "true");
        ds::Log::Info("Returning remote bool value : {} , {}", key, Text(parsed));
        return parsed;
    }
    // The digits are compared with the whole value, so only the one-character texts "1" and "0"
    // count; "2" or "yes" leads to the default.
    if (value == "1" || value == "0") {
        ds::Log::Info("Returning remote string value : {} , {}", key, value);
        return value == "1";
    }
    ds::Log::Warning("Can't parse firebase value {} for key {}, returning default value ({})",
                     value, key, Text(defaultVal));
    ds::Log::Info("SetDefaultConfig:: Exit: Key = {} Value ={}", key, Text(defaultVal));
    return defaultVal;
}

int RemoteConfigHelper::GetInt(const std::string& key, int defaultVal) {
    const std::string value = NVPAnalytics::GetStringValue(key);
    if (value.empty()) {
        ds::Log::Warning("can't find firebase value for key {}, returning default value ({})", key,
                         defaultVal);
        return defaultVal;
    }
    int parsed = 0;
    // A remote "0" is a valid result and is returned as 0; only a failed parse reaches the default
    // below.
    if (ParseNumber(value, parsed))
        return parsed;
    ds::Log::Warning("can't parse firebase value {} for key {}, returning default value ({})",
                     value, key, defaultVal);
    return defaultVal;
}

float RemoteConfigHelper::GetFloat(const std::string& key, float defaultVal) {
    const std::string value = NVPAnalytics::GetStringValue(key);
    if (value.empty()) {
        ds::Log::Warning("can't find firebase value for key {}, returning default value ({})", key,
                         defaultVal);
        return defaultVal;
    }
    float parsed = 0.0f;
    // Exponent notation is accepted as well, so "1e3" gives 1000.
    if (ParseNumber(value, parsed))
        return parsed;
    ds::Log::Warning("can't parse firebase value {} for key {}, returning default value ({})",
                     value, key, defaultVal);
    return defaultVal;
}

std::string RemoteConfigHelper::GetString(const std::string& key, const std::string& defaultVal) {
    ds::Log::Info("GetString:: Enter");
    std::string value = NVPAnalytics::GetStringValue(key);
    if (value.empty()) {
        ds::Log::Info("GetString:: Value null | Return default : {}", defaultVal);
        // Only an empty value is replaced; a text made of blanks is returned as it is, since
        // nothing is trimmed here.
        value = defaultVal;
    }
    ds::Log::Info("GetString:: Exit: Key = {} Value = {}", key, value);
    return value;
}

}  // namespace game
