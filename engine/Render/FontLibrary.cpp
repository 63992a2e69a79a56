/*
 * Opens font faces for general and for Chinese, Japanese and Korean text, and finds which of them
 * has a character. Create starts FreeType, then takes each family from fontconfig or, failing
 * that, from a fixed path. Find walks the entries in order, so earlier fonts win, and returns an
 * entry index that Face and SyntheticBold accept. The library owns the faces it opens and closes
 * them in its destructor.
 */
#include "engine/Render/FontLibrary.h"

#include "engine/Core/Log.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <optional>

namespace ds {

namespace {

struct FontFile {
    std::string path;
    int index = 0;
};

// Asks fontconfig for a family; only a match that has the probe character counts.
std::optional<FontFile> Match(const std::string& pattern, char32_t probe) {
    // The string may carry properties after the family, as in "DejaVu Sans:weight=bold".
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (pat == nullptr)
        return std::nullopt;
    FcCharSet* charset = FcCharSetCreate();
    FcCharSetAddChar(charset, probe);
    FcPatternAddCharSet(pat, FC_CHARSET, charset);
    // Both substitutions must come before FcFontMatch: they apply the configuration's rules and
    // fill in what the pattern leaves open.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    std::optional<FontFile> found;
    if (match != nullptr) {
        FcChar8* file = nullptr;
        int index = 0;
        FcCharSet* has = nullptr;
        // Fontconfig offers the nearest font even when the family is not installed, so a match
        // alone proves little. The file name and character set still belong to the match; the name
        // is copied into FontFile before the match is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
            FcCharSetHasChar(has, probe)) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            found = FontFile{reinterpret_cast<const char*>(file), index};
        }
        FcPatternDestroy(match);
    }
    FcCharSetDestroy(charset);
    FcPatternDestroy(pat);
    return found;
}

struct Slot {
    std::string family;
    char32_t probe;
    FontFile regularFallback;
    FontFile boldFallback;
};

}  // namespace

std::unique_ptr<FontLibrary> FontLibrary::Create(std::string_view language) {
    // From here self owns whatever is opened, so the early returns release it through the
    // destructor.
    std::unique_ptr<FontLibrary> self(new FontLibrary());
    if (FT_Init_FreeType(&self->library_) != 0) {
        Log::Error("FreeType does not start");
        return nullptr;
    }
    // Regional forms of the CJK face; the collection's face order is JP, KR, SC, TC, HK.
    std::string cjk = "Noto Sans CJK SC";
    // Name and index must change together: fontconfig searches by name, while the fallback
    // collection is opened by index.
    int cjkIndex = 2;
    if (language.starts_with("ja")) {
        cjk = "Noto Sans CJK JP";
        cjkIndex = 0;
    } else if (language.starts_with("ko") || language.starts_with("kr")) {
        cjk = "Noto Sans CJK KR";
        cjkIndex = 1;
    } else if (language == "zh-TW" || language == "zh-Hant" || language == "zh_TW") {
        cjk = "Noto Sans CJK TC";
        cjkIndex = 3;
    }
    const std::string dejavu = "/usr/share/fonts/truetype/dejavu/";
    const std::string noto = "/usr/share/fonts/opentype/noto/";
    const Slot slots[] = {
        {"DejaVu Sans", U'Ж', {dejavu + "DejaVuSans.ttf", 0}, {dejavu + "DejaVuSans-Bold.ttf", 0}},
        {cjk,
         U'中',
         {noto + "NotoSansCJK-Regular.ttc", cjkIndex},
         {noto + "NotoSansCJK-Bold.ttc", cjkIndex}},
    };
    // Without fontconfig both matches stay empty and the fixed paths alone decide.
    const bool fontconfig = FcInit() == FcTrue;
    for (const Slot& slot : slots) {
        std::optional<FontFile> regular =
            fontconfig ? Match(slot.family, slot.probe) : std::nullopt;
        std::optional<FontFile> bold =
            fontconfig ? Match(slot.family + ":weight=bold", slot.probe) : std::nullopt;
        Entry entry;
        if (regular)
            entry.regular = self->Open(regular->path, regular->index);
        // This covers both no match and a matched file that does not open. Overwriting regular
        // keeps the path comparisons below on the file really in use.
        if (entry.regular == nullptr) {
            regular = slot.regularFallback;
            entry.regular = self->Open(regular->path, regular->index);
        }
        if (entry.regular == nullptr) {
            Log::Warning("No font for '{}'", slot.family);
            // Skipping the slot keeps the rule that each entry has a regular face, which Find and
            // Face rely on.
            continue;
        }
        entry.path = regular->path;
        // A bold match that is the regular file again is no bold face.
        if (bold && (bold->path != regular->path || bold->index != regular->index)) {
            entry.bold = self->Open(bold->path, bold->index);
        }
        // The fallback is tried only if its path differs from the regular file's. If bold still
        // stays null, SyntheticBold reports it.
        if (entry.bold == nullptr && slot.boldFallback.path != regular->path) {
            entry.bold = self->Open(slot.boldFallback.path, slot.boldFallback.index);
        }
        self->entries_.push_back(entry);
    }
    if (self->entries_.empty()) {
        Log::Error("No font could be loaded: text will not draw");
        return nullptr;
    }
    return self;
}

FontLibrary::~FontLibrary() {
    // Faces are closed before the library, because FT_Done_FreeType destroys those still open and
    // their pointers would then dangle.
    for (Entry& e : entries_) {
        if (e.bold)
            FT_Done_Face(e.bold);
        if (e.regular)
            FT_Done_Face(e.regular);
    }
    if (library_)
        FT_Done_FreeType(library_);
}

// The index picks a face inside a collection file; null means the file or that face did not open.
FT_FaceRec_* FontLibrary::Open(const std::string& path, int index) const {
    FT_Face face = nullptr;
    if (FT_New_Face(library_, path.c_str(), index, &face) != 0)
        return nullptr;
    return face;
}

bool FontLibrary::AddFrontFont(const std::string& path, int index, const std::string& boldPath,
                               int boldIndex) {
    Entry entry;
    entry.path = path;
    entry.regular = Open(path, index);
    if (entry.regular == nullptr) {
        Log::Warning("Font '{}' does not load", path);
        return false;
    }
    // A bold file that does not open is no failure: the font is still added, with its regular face
    // serving both weights.
    if (!boldPath.empty())
        entry.bold = Open(boldPath, boldIndex);
    // At the front the font is asked first for each character. The other entries move up by one,
    // so indices from earlier Find calls no longer name the same font.
    entries_.insert(entries_.begin(), entry);
    return true;
}

FontLibrary::Lookup FontLibrary::Find(char32_t codepoint, bool bold) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // Entry order outranks weight: a bold request takes an earlier font's regular face, if
        // that font has no bold one, before a later font's bold. An entry with a bold face is
        // searched by that face alone.
        FT_Face face = bold && entries_[i].bold ? entries_[i].bold : entries_[i].regular;
        FT_UInt glyph = FT_Get_Char_Index(face, codepoint);
        if (glyph != 0)
            return {static_cast<int>(i), glyph};
    }
    // Glyph 0 is the font's missing-character glyph, so an unknown character falls to the first
    // entry's.
    return {0, 0};
}

FT_FaceRec_* FontLibrary::Face(int face, bool bold) const {
    // The index is not checked, so it must come from Find with the entries unchanged since.
    const Entry& e = entries_[static_cast<std::size_t>(face)];
    return bold && e.bold ? e.bold : e.regular;
}

bool FontLibrary::SyntheticBold(int face) const {
    // True exactly when Face returns the regular face even for a bold request.
    return entries_[static_cast<std::size_t>(face)].bold == nullptr;
}

}  // namespace ds
