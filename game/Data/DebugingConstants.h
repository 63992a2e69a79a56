#pragma once

namespace game {

// Switches of the tester tools. A development build (DRIPSWING_DEVELOPMENT_BUILD) always has
// them; other builds only when ShowDebugMenuOnStart is set (--debug-tools).
struct DebugingConstants {
    static inline bool ShowDebugMenuOnStart = false;
    // The debug button stays clickable but draws nothing.
    static inline bool IsDebugMenuButtonHidden = false;

    static constexpr bool IsDevelopmentBuild() {
#ifdef DRIPSWING_DEVELOPMENT_BUILD
        return true;
#else
        return false;
#endif
    }
    // The tester tools are on in this run.
    static bool ToolsEnabled() {
        return IsDevelopmentBuild() || ShowDebugMenuOnStart;
    }
};

}  // namespace game
