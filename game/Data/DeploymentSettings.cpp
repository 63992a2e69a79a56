/*
 * Reads the deployment's JSON settings over built-in defaults and holds the copy in force for the
 * process. Load reads a size-limited file and hands its text to Parse, which walks the document
 * with one ObjectReader per JSON object. Parsing does not change the settings in force; that takes
 * a separate SetCurrent call, after which Current returns the new values.
 */
#include "game/Data/DeploymentSettings.h"

#include "engine/Platform/BoundedFile.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <set>
#include <utility>

namespace game {

namespace {

using nlohmann::json;

// The one object behind Current and SetCurrent, built on first use. SetCurrent assigns into it, so
// a reference from Current stays valid and shows the new values, but views into its old strings
// may not survive.
DeploymentSettings& Stored() {
    static DeploymentSettings settings;
    return settings;
}

// Reads one JSON object's members into settings fields. Each member names the field it fills;
// members nobody asked for are reported as unknown. The first wrong type stops the reading.
class ObjectReader {
public:
    // The reader keeps references to the JSON object, the warnings and the error, so all three
    // must outlive it.
    ObjectReader(const json& members, std::string at, std::vector<std::string>& warningsOut,
                 std::string& errorOut)
        : object(members), path(std::move(at)), warnings(warningsOut), error(errorOut) {}

    ObjectReader& String(const char* key, std::string& out) {
        return Member(key, "a string", &json::is_string,
                      [&](const json& v) { out = v.get<std::string>(); });
    }
    ObjectReader& Bool(const char* key, bool& out) {
        return Member(key, "true or false", &json::is_boolean,
                      [&](const json& v) { out = v.get<bool>(); });
    }
    // A number of seconds above zero, at most a day.
    ObjectReader& Seconds(const char* key, double& out) {
        return Member(key, "a number of seconds above 0", &json::is_number, [&](const json& v) {
            const double seconds = v.get<double>();
            // The bounds are 0 excluded and 86400 included: 0.5 and 86400 pass, 0 and 86401 fail.
            // The negated form would also turn down a NaN.
            if (!(seconds > 0.0 && seconds <= 86400.0))
                Fail(key, "a number of seconds above 0");
            else
                out = seconds;
        });
    }
    // The nested reader checks its own members for unknown names, and its path makes messages name
    // the full setting.
    ObjectReader& Object(const char* key, const std::function<void(ObjectReader&)>& read) {
        return Member(key, "an object", &json::is_object, [&](const json& v) {
            ObjectReader inner(v, Name(key), warnings, error);
            read(inner);
            inner.WarnUnknown();
        });
    }

    // Every member not read above is a warning (a typo, or a setting of a newer build).
    void WarnUnknown() {
        // Once an error is set the document is refused, so no further warnings are added.
        if (!error.empty())
            return;
        // This must come after the reads, because Member fills `known` as each key is asked for.
        for (const auto& [key, value] : object.items()) {
            if (!known.contains(key))
                warnings.push_back("unknown setting '" + Name(key) + "' is ignored");
        }
    }
    bool Failed() const { return !error.empty(); }

private:
    // Shared path of the typed readers: `check` is a json predicate such as is_string, and `store`
    // runs only when it passes. A missing key keeps the field's default, while a null value counts
    // as a wrong type. Returning the reader lets calls be chained even after a failure, when they
    // store nothing.
    template <typename Check, typename Store>
    ObjectReader& Member(const char* key, const char* expected, Check check, Store store) {
        known.insert(key);
        if (!error.empty())
            return *this;
        const auto it = object.find(key);
        if (it == object.end())
            return *this;
        if (!((*it).*check)())
            Fail(key, expected);
        else
            store(*it);
        return *this;
    }
    void Fail(const char* key, const char* expected) {
        error = "setting '" + Name(key) + "' must be " + expected;
    }
    // With an empty path "nft" stays "nft"; inside that object "apiKey" becomes "nft.apiKey".
    std::string Name(const std::string& key) const { return path.empty() ? key : path + "." + key; }

    const json& object;
    std::string path;
    std::vector<std::string>& warnings;
    // Shared with the nested readers, so a failure inside "sheet" also stops the reads of "nft"
    // and "build" that follow.
    std::string& error;
    std::set<std::string> known;
};

}  // namespace

const DeploymentSettings& DeploymentSettings::Current() {
    return Stored();
}

void DeploymentSettings::SetCurrent(DeploymentSettings settings) {
    Stored() = std::move(settings);
}

// `error` must be empty on entry, because the readers take any text in it as an earlier failure.
std::optional<DeploymentSettings> DeploymentSettings::Parse(std::string_view text,
                                                            std::vector<std::string>& warnings,
                                                            std::string& error) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::parse_error& e) {
        // The byte offset, never the text around it: the file holds keys.
        error = "malformed JSON near byte " + std::to_string(e.byte);
        return std::nullopt;
    }
    if (!document.is_object()) {
        error = "the settings must be one JSON object";
        return std::nullopt;
    }
    DeploymentSettings s;
    ObjectReader root(document, "", warnings, error);
    // A new field needs an entry in this chain; without one, its key in the file is reported as
    // unknown and ignored.
    root.String("shareLink", s.shareLink)
        .String("deepLinkDomain", s.deepLinkDomain)
        .String("privacyPolicyLink", s.privacyPolicyLink)
        .String("termsLink", s.termsLink)
        .Object("sheet",
                [&](ObjectReader& r) {
                    r.String("baseAddress", s.sheet.baseAddress)
                        .String("spreadsheetId", s.sheet.spreadsheetId)
                        .String("apiKey", s.sheet.apiKey);
                })
        .Object("nft",
                [&](ObjectReader& r) {
                    r.String("baseUrl", s.nft.baseUrl)
                        .String("developmentUrl", s.nft.developmentUrl)
                        .String("apiKey", s.nft.apiKey)
                        .String("gameTokenId", s.nft.gameTokenId)
                        .Seconds("timeoutSeconds", s.nft.timeoutSeconds);
                })
        .Object("build", [&](ObjectReader& r) {
            r.Bool("iosTesting", s.build.iosTesting).Bool("androidTesting", s.build.androidTesting);
        });
    root.WarnUnknown();
    // Fields read before the failure are dropped with `s`, so a caller does not receive half-read
    // settings.
    if (root.Failed())
        return std::nullopt;
    return s;
}

std::optional<DeploymentSettings> DeploymentSettings::Load(const std::filesystem::path& file,
                                                           std::vector<std::string>& warnings,
                                                           std::string& error) {
    const ds::BoundedFile::Result read = ds::BoundedFile::Read(file, kMaxFileBytes);
    if (!read.bytes) {
        error = file.string() + " " + read.error;
        return std::nullopt;
    }
    auto settings = Parse(*read.bytes, warnings, error);
    // Puts the file in front of the parser's message, as in "settings.json: setting
    // 'nft.timeoutSeconds' must be a number of seconds above 0".
    if (!settings)
        error = file.string() + ": " + error;
    return settings;
}

}  // namespace game
