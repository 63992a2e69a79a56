// Opens arbitrary bytes as the preference file: the store must recover or read it, never crash.
#include "engine/Core/Log.h"
#include "engine/Platform/PreferenceStore.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Made once per process, since a static's initialiser runs on the first call alone; later runs
    // reuse the folder.
    static const fs::path folder = [] {
        ds::Log::SetEnabled(false);
        std::string pattern = (fs::temp_directory_path() / "fuzz-prefs-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so it needs the string's own
        // writable buffer.
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        return fs::path(pattern);
    }();
    // Clears what the previous run left, so each input starts from its own file alone.
    for (const auto& entry : fs::directory_iterator(folder)) {
        fs::remove_all(entry.path());
    }
    const fs::path file = folder / "prefs.sqlite";
    // The unnamed stream closes at the end of this statement, which puts the bytes on disk before
    // the store opens them.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    ds::PreferenceStore store(file);
    const auto json = store.ToJson();
    (void)json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    for (const auto& [key, value] : json.items()) {
        (void)store.GetInt(key);
        (void)store.GetString(key);
    }
    store.SetInt("StoreCredit", 1);
    store.SetString("UnlockedItems", ",floor1");
    store.DeleteKey("StoreCredit");
    store.Save();
    return 0;
}
