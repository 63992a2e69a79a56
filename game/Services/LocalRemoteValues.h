#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace game {

// Remote values read from a JSON object of key → value. Each value is kept as the text the
// SDK hands out: strings as they are, booleans "true"/"false", numbers as written, null as
// nothing, arrays and objects as JSON text.
class LocalRemoteValues {
public:
    // Arrays and objects nested deeper than this make the whole file refused.
    static constexpr int kMaxDepth = 32;
    // A remote-values file larger than this is refused unread.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;

    // Replaces the values with those of `text`; on an error (not JSON, not an object) keeps
    // none, sets `error` and returns false.
    bool Parse(std::string_view text, std::string* error = nullptr);
    // Reads the file; a missing file means no values and is no error. Anything but a regular
    // file of at most kMaxFileBytes is refused with the reason in `error`.
    bool LoadFile(const std::filesystem::path& file, std::string* error = nullptr);

    // The value's text, empty when there is none.
    std::string Get(const std::string& key) const;
    std::size_t Count() const { return values.size(); }

private:
    std::map<std::string, std::string> values;
};

}  // namespace game
