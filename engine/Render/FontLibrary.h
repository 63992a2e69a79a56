#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace ds {

// The chain of font faces text draws from: a Latin/Cyrillic face first, then a CJK face, each
// with a bold face where one is installed. A character comes from the first face that has it.
class FontLibrary {
public:
    // Finds the system fonts through fontconfig (fixed paths as fallback). language ("ja",
    // "ko", "zh-TW", ...) picks the CJK face's regional glyph forms; simplified Chinese by
    // default. Null (logged) when no font can be loaded at all.
    static std::unique_ptr<FontLibrary> Create(std::string_view language = "");
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Puts a font file in front of the chain (for a bundled font); false if it does not load.
    bool AddFrontFont(const std::string& path, int index, const std::string& boldPath = "",
                      int boldIndex = 0);

    // The face (index into the chain) and glyph that draw a character; face 0's missing-glyph
    // box when no face has it.
    struct Lookup {
        int face = 0;
        unsigned glyph = 0;
    };
    Lookup Find(char32_t codepoint, bool bold) const;

    FT_FaceRec_* Face(int face, bool bold) const;
    // True when bold text of that face is made by emboldening the regular outlines.
    bool SyntheticBold(int face) const;
    int FaceCount() const { return static_cast<int>(entries_.size()); }
    const std::string& FacePath(int face) const {
        return entries_[static_cast<std::size_t>(face)].path;
    }

private:
    struct Entry {
        std::string path;
        FT_FaceRec_* regular = nullptr;
        FT_FaceRec_* bold = nullptr;  // null: embolden the regular face
    };
    FontLibrary() = default;
    FT_FaceRec_* Open(const std::string& path, int index) const;

    FT_LibraryRec_* library_ = nullptr;
    std::vector<Entry> entries_;
};

}  // namespace ds
