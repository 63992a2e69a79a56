/*
 * Gives each NFT client test a world of its own: a temporary folder with a new preference file, an
 * HTTP server on this machine, and a client configured to call that server. A test first adds its
 * routes, with Answer or on the server itself, and then calls StartBackend, since the client needs
 * the address the server got when it started. Routes added with Answer pass each request to
 * Record, and the test reads the records back through Seen. The server's handlers run on other
 * threads than the test, so one mutex guards the list they share.
 */
#pragma once

#include "engine/Platform/PreferenceStore.h"
#include "engine/Platform/WebClient.h"
#include "game/Support/NFT/NFT_APIHelper.h"
#include "tests/engine/Platform/LocalServer.h"
#include "tests/game/Data/LogCapture.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

namespace game::test {

// One request as the local backend saw it.
struct SeenRequest {
    std::string method, path, query, apiKey, contentType, body;
    std::string fileField, fileName, fileType, fileBytes;
};

// A fresh preference file and a local backend on 127.0.0.1 the NFT client is configured for.
class NFTBackendFixture : public ::testing::Test {
protected:
    static constexpr const char* kApiKey = "0f8e2c1a-5b7d-4e9f-a3c6-1d2e3f4a5b6c";
    static constexpr const char* kToken = "64b7f1c2a9e3d5b8c0f1a2b3";

    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so pattern has to be writable and holds
        // the real folder name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "nft-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        ds::PreferenceStore::OpenInstance(folder / "prefs.sqlite");
        // Runs off callbacks an earlier test left in the queue, so they cannot arrive in the
        // middle of this one.
        ds::MainThreadQueue::Instance().Drain();
    }
    void TearDown() override {
        ds::WebClient::SetInstance(nullptr);
        ds::MainThreadQueue::Instance().Drain();
        DeploymentSettings::SetCurrent(saved);
        std::filesystem::remove_all(folder);
    }

    // Starts the backend after the test has added its routes.
    void StartBackend(double timeoutSeconds = 5.0) {
        server.Start();
        NFT_APIHelper::Configure({server.Url("/v1"), "", kApiKey, kToken, timeoutSeconds});
    }

    // Answers a route with a status and a JSON body, recording each request.
    void Answer(const std::string& method, const std::string& path, int status,
                const std::string& body = "{}") {
        // The handler runs long after Answer has returned, so it holds status and body by value.
        auto handler = [this, status, body](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            res.status = status;
            res.set_content(body, "application/json");
        };
        if (method == "GET")
            server.server.Get(path, handler);
        else
            server.server.Post(path, handler);
    }

    void Record(const httplib::Request& req) {
        SeenRequest seen;
        seen.method = req.method;
        seen.path = req.path;
        seen.query = req.has_param("email") ? req.get_param_value("email") : "";
        seen.apiKey = req.get_header_value("x-api-key");
        seen.contentType = req.get_header_value("Content-Type");
        seen.body = req.body;
        if (req.has_file("file")) {
            const auto file = req.get_file_value("file");
            seen.fileField = "file";
            seen.fileName = file.filename;
            seen.fileType = file.content_type;
            seen.fileBytes = file.content;
        }
        std::lock_guard lock(mutex);
        seen_.push_back(std::move(seen));
    }

    // Hands out a copy made under the lock, so a test can walk through it while handlers still
    // append.
    std::vector<SeenRequest> Seen() {
        std::lock_guard lock(mutex);
        return seen_;
    }

    static ds::PreferenceStore& Prefs() { return ds::PreferenceStore::Instance(); }

    std::filesystem::path folder;
    // Copied while the fixture is built, before SetUp and StartBackend run, so TearDown can put
    // back the settings from before the test.
    const DeploymentSettings saved = DeploymentSettings::Current();
    ds::test::LocalServer server;
    LogCapture log;

private:
    std::mutex mutex;
    std::vector<SeenRequest> seen_;
};

}  // namespace game::test
