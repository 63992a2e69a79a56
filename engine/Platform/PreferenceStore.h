#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ds {

// The key-value store of integers and strings, kept in SQLite in the data folder.
// Every write is durable when the call returns; Save() is the explicit flush point.
class PreferenceStore {
public:
    // The process-wide store, opened on first use at DataFolder::Path() / "prefs.sqlite".
    static PreferenceStore& Instance();
    // Reopens the process-wide store on another file (tests, --data-dir).
    static void OpenInstance(const std::filesystem::path& file);

    explicit PreferenceStore(const std::filesystem::path& file);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    int GetInt(const std::string& key, int defaultValue = 0) const;
    void SetInt(const std::string& key, int value);
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();
    void Save();

    // Runs `writes` as one transaction: every write made inside it is kept, or none is. A
    // batch opened inside another joins the outer one. Reads inside see the batch's writes;
    // other threads wait until it ends. Gives false when the writes were rolled back; an
    // exception thrown by `writes` rolls them back and is passed on. When the file cannot take
    // the batch (full disk, read-only), the store goes on in memory (see KeptOnDisk) and
    // `writes` runs once more there, on the state from before the batch.
    bool Batch(const std::function<void()>& writes);

    // The whole store as one JSON object: integers as numbers, strings as strings.
    nlohmann::json ToJson() const;
    // False once the store plays from memory: the file could not be written (a full disk, a
    // read-only folder: then the store is a copy of the file's content) or not used at all.
    // Such trouble is reported to StorageHealth.
    bool KeptOnDisk() const;

    // The store at `file` as ToJson gives it, read without changing anything on disk: no
    // folder or file is made, nothing is moved aside. nullopt with `error` set when there is
    // no store there or it cannot be read.
    static std::optional<nlohmann::json> ReadFile(const std::filesystem::path& file,
                                                  std::string& error);

private:
    bool RunBatch(const std::function<void()>& writes);

    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace ds
