/*
 * Drives CurlWebClient against real sockets on the loopback interface. LocalServer gives HTTP
 * answers, while RawSocket plays peers that refuse, stay silent or never finish connecting. A
 * completion travels from the client into the shared MainThreadQueue and reaches the callback when
 * the test thread drains that queue, so tests wait by draining, or by watching the queue without
 * draining when the callback must not run yet. The handle returned by Send has to stay alive until
 * then, because destroying it cancels the request.
 */
#include "engine/Platform/CurlWebClient.h"

#include "engine/Core/MainThreadQueue.h"
#include "tests/engine/Platform/LocalServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <thread>

namespace ds {
namespace {

using test::DrainUntil;
using test::LocalServer;

using namespace std::chrono_literals;

// A bare TCP socket on 127.0.0.1: bound only (connections are refused) or listening
// (connections complete in the backlog and are never answered; once the backlog is full,
// new connections never complete).
class RawSocket {
public:
    explicit RawSocket(bool listening, int backlog = 8) {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        // The zeroed sin_port asks the kernel for a free port, which getsockname reads back below;
        // tests can then run side by side without clashing over a fixed number.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        if (listening)
            listen(fd, backlog);
    }
    // Fills the accept queue, so that the kernel drops further connection attempts.
    void FillBacklog() {
        // With a backlog of 0 Linux still holds one completed connection, so two attempts are
        // enough to fill the queue. With the default backlog of 8 they would not be.
        for (int i = 0; i < 2; ++i) {
            // Non-blocking, because connect on a full queue would otherwise hold up the test
            // itself.
            int client = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(static_cast<std::uint16_t>(port));
            connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address);
            fillers.push_back(client);
        }
        // Gives the handshakes time to finish, so the queue is already full when the client under
        // test connects.
        std::this_thread::sleep_for(20ms);
    }
    ~RawSocket() {
        for (int client : fillers) close(client);
        close(fd);
    }
    // The object owns its descriptors, and a copy would close them a second time.
    RawSocket(const RawSocket&) = delete;
    RawSocket& operator=(const RawSocket&) = delete;
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

private:
    int fd = -1;
    int port = 0;
    std::vector<int> fillers;
};

// Waits, without draining, until a completion has been queued.
bool WaitForQueued(std::chrono::milliseconds limit = 10s) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    // Only looks at the queue and never drains it, so the caller can still decide when, or
    // whether, the callback runs.
    while (MainThreadQueue::Instance().Empty()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

class CurlWebClientTest : public ::testing::Test {
protected:
    // The queue is shared by the whole process, so entries left by an earlier test are cleared
    // before this one counts its own.
    void SetUp() override { MainThreadQueue::Instance().Drain(); }

    // Sends and waits for the one completion.
    WebResponse SendAndWait(WebRequest request) {
        int calls = 0;
        WebResponse result;
        // The handle is declared after calls and result, so it is destroyed before them and the
        // callback cannot outlive the locals it refers to.
        auto handle = client.Send(std::move(request), [&](const WebResponse& response) {
            ++calls;
            result = response;
        });
        EXPECT_TRUE(DrainUntil([&] { return calls > 0; }));
        // A second completion for the same request would be run here and raise calls to 2.
        MainThreadQueue::Instance().Drain();
        EXPECT_EQ(calls, 1);
        return result;
    }

    // Handlers are registered on server.server before Start. Members are destroyed in reverse
    // order, so the client goes first, while the server is still up.
    LocalServer server;
    CurlWebClient client;
};

TEST_F(CurlWebClientTest, RequestsArriveWithMethodHeadersAndBody) {
    struct Seen {
        std::string method, token, contentType, body;
    };
    // The handler runs on a server thread and the checks on the test thread, so both take this
    // lock around seen.
    std::mutex mutex;
    Seen seen;
    auto record = [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex);
        seen = {req.method, req.get_header_value("X-Token"), req.get_header_value("Content-Type"),
                req.body};
        res.status = 201;
        res.set_content(R"({"ok":true})", "application/json");
    };
    server.server.Get("/echo", record);
    server.server.Post("/echo", record);
    server.Start();

    struct Case {
        std::string method, body, expectedContentType;
    };
    // The request sets no Content-Type of its own, so the JSON type expected for the POST comes
    // from the client, and a GET without a body must carry none.
    for (const Case& c :
         {Case{"GET", "", ""}, Case{"POST", R"({"wallet":"0xabc","n":3})", "application/json"}}) {
        SCOPED_TRACE(c.method);
        WebRequest request;
        request.method = c.method;
        request.url = server.Url("/echo");
        request.headers = {{"X-Token", "secret-123"}};
        request.body = c.body;
        WebResponse response = SendAndWait(request);
        EXPECT_EQ(response.code, 201);
        EXPECT_EQ(response.body, R"({"ok":true})");
        std::lock_guard lock(mutex);
        EXPECT_EQ(seen.method, c.method);
        EXPECT_EQ(seen.token, "secret-123");
        EXPECT_EQ(seen.contentType, c.expectedContentType);
        EXPECT_EQ(seen.body, c.body);
    }
}

TEST_F(CurlWebClientTest, MultipartUploadArrivesWithFieldNameTypeAndExactBytes) {
    std::mutex mutex;
    httplib::MultipartFormData file;
    std::string title;
    bool hadFile = false;
    server.server.Post("/upload", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex);
        hadFile = req.has_file("image");
        file = req.get_file_value("image");
        title = req.get_file_value("title").content;
        res.status = 200;
    });
    server.Start();

    // Bytes that would break a careless encoder: NUL, CR LF, a fake boundary, high bytes.
    std::string tricky("\x89PNG\r\n\x1a\n\0\0--boundary\r\n\xff\xfe", 22);
    std::vector<std::uint8_t> bytes(tricky.begin(), tricky.end());
    // Since 7 and 256 share no factor, the low byte runs through all 256 values every 256 steps,
    // for example i = 37 gives 259, stored as 3. The upload is thus tried with each byte value
    // many times.
    for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<std::uint8_t>(i * 7));

    WebRequest request;
    request.method = "POST";
    request.url = server.Url("/upload");
    request.formFields = {{"title", "My painting"}};
    // No Content-Type header is set here; the part's own type and file name come from this struct
    // and are compared on arrival.
    request.file = MultipartFile{"image", "artwork.png", "image/png", bytes};
    EXPECT_EQ(SendAndWait(request).code, 200);

    std::lock_guard lock(mutex);
    ASSERT_TRUE(hadFile);
    EXPECT_EQ(file.filename, "artwork.png");
    EXPECT_EQ(file.content_type, "image/png");
    EXPECT_EQ(std::vector<std::uint8_t>(file.content.begin(), file.content.end()), bytes);
    EXPECT_EQ(title, "My painting");
}

TEST_F(CurlWebClientTest, StatusCodesReachTheCallback) {
    server.server.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        res.status = std::stoi(req.matches[1]);
        res.set_content("status " + std::string(req.matches[1]), "text/plain");
    });
    server.Start();
    // A 400 or 500 is still an answer: its code and body arrive as for a success, and code 0 is
    // left for requests that got no usable response.
    for (int code : {201, 400, 500}) {
        SCOPED_TRACE(code);
        WebRequest request;
        request.url = server.Url("/status/" + std::to_string(code));
        WebResponse response = SendAndWait(request);
        EXPECT_EQ(response.code, code);
        EXPECT_EQ(response.body, "status " + std::to_string(code));
    }
}

TEST_F(CurlWebClientTest, NoResponseGivesCodeZeroWithAReason) {
    client.SetTotalTimeout(300ms);
    // The first peer never listens, so the connection is refused at once. The second connects but
    // sends nothing, so only the 300 ms total timeout can end it soon.
    RawSocket refusing(false);
    RawSocket silent(true);
    for (const RawSocket* peer : {&refusing, &silent}) {
        WebRequest request;
        request.url = peer->Url();
        auto started = std::chrono::steady_clock::now();
        WebResponse response = SendAndWait(request);
        EXPECT_EQ(response.code, 0);
        EXPECT_FALSE(response.error.empty());
        // The bound is far above 300 ms to allow for slow machines, yet would expose a timeout
        // that is not applied.
        EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    }
}

TEST_F(CurlWebClientTest, ConnectTimeOutEndsAConnectionThatNeverCompletes) {
    // Only the connect limit is shortened, since the handshake with a full queue never completes
    // and no later stage is reached.
    client.SetConnectTimeout(200ms);
    RawSocket full(true, 0);
    full.FillBacklog();
    WebRequest request;
    request.url = full.Url();
    auto started = std::chrono::steady_clock::now();
    WebResponse response = SendAndWait(request);
    EXPECT_EQ(response.code, 0);
    // Leaving out the first letter matches both "Connect" and "connect".
    EXPECT_NE(response.error.find("onnect"), std::string::npos) << response.error;
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
}

TEST_F(CurlWebClientTest, ResponsesOverTheLimitEndWithCodeZero) {
    const std::string body(1000, 'x');
    server.server.Get("/sized", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, "text/plain");
    });
    // Without a declared length the limit is found while the body streams in.
    server.server.Get("/chunked", [&](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [&](size_t, httplib::DataSink& sink) {
            // Ten pieces of 100 bytes make the same 1000 as the fixed body. With a limit of 999
            // the first nine fit and the tenth crosses it.
            for (int i = 0; i < 10; ++i) sink.write(body.data(), 100);
            sink.done();
            return true;
        });
    });
    server.Start();
    for (const char* path : {"/sized", "/chunked"}) {
        // The limit is inclusive: a body of 1000 bytes passes with 1000 and is refused with 999.
        for (std::size_t limit : {std::size_t{999}, std::size_t{1000}}) {
            SCOPED_TRACE(std::string(path) + " " + std::to_string(limit));
            WebRequest request;
            request.url = server.Url(path);
            request.maxResponseBytes = limit;
            WebResponse response = SendAndWait(request);
            if (limit < body.size()) {
                // The server did answer with success, but a body over the limit turns the whole
                // response into a failure instead of a shortened 200.
                EXPECT_EQ(response.code, 0);
                EXPECT_NE(response.error.find("larger than 999 bytes"), std::string::npos)
                    << response.error;
            } else {
                EXPECT_EQ(response.code, 200);
                EXPECT_EQ(response.body, body);
            }
        }
    }
}

TEST_F(CurlWebClientTest, RejectsHeadersWithLineBreaks) {
    server.server.Get("/",
                      [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
    server.Start();
    WebRequest request;
    request.url = server.Url("/");
    // Sent as written, this value would end its line and start a second header. The handler
    // answers 200, so the code 0 below comes from the client's own check and not from the server.
    request.headers = {{"X-Name", "a\r\nX-Admin: 1"}};
    WebResponse response = SendAndWait(request);
    EXPECT_EQ(response.code, 0);
    EXPECT_NE(response.error.find("single line"), std::string::npos);
}

TEST_F(CurlWebClientTest, CompletionRunsOnlyInTheDrainOnTheDrainingThread) {
    server.server.Get("/",
                      [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    server.Start();
    int calls = 0;
    std::thread::id ranOn;
    WebRequest request;
    request.url = server.Url("/");
    auto handle = client.Send(request, [&](const WebResponse& response) {
        ++calls;
        ranOn = std::this_thread::get_id();
        EXPECT_EQ(response.code, 204);
    });
    ASSERT_TRUE(WaitForQueued());
    // The completion is already queued at this point; the extra wait gives a callback wrongly run
    // on another thread time to show up in calls.
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(calls, 0);
    MainThreadQueue::Instance().Drain();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    // A second drain finds nothing, which shows that a completion leaves the queue once it has
    // run.
    MainThreadQueue::Instance().Drain();
    EXPECT_EQ(calls, 1);
}

TEST_F(CurlWebClientTest, CancelledRequestCallsNobody) {
    std::atomic<int> served = 0;
    server.server.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(150ms);
        res.status = 200;
        ++served;
    });
    server.server.Get("/fast", [&](const httplib::Request&, httplib::Response& res) {
        res.status = 200;
        ++served;
    });
    server.Start();
    int calls = 0;
    auto count = [&](const WebResponse&) { ++calls; };

    // Destroyed while the server is still working on it.
    {
        WebRequest request;
        request.url = server.Url("/slow");
        auto handle = client.Send(request, count);
        // Long enough for the request to reach the server, and well inside the 150 ms its handler
        // takes.
        std::this_thread::sleep_for(30ms);
    }
    // Completion already queued, handle destroyed before the drain.
    {
        WebRequest request;
        request.url = server.Url("/fast");
        auto handle = client.Send(request, count);
        // The entry is in the queue before the handle dies, so cancelling must also hold back a
        // completion that is only waiting for its drain.
        ASSERT_TRUE(WaitForQueued());
    }
    // The condition is never true, so this drains for the full 400 ms. That outlasts the 150 ms
    // handler, and a late completion would still be counted.
    DrainUntil([] { return false; }, 400ms);
    EXPECT_EQ(calls, 0);
}

TEST_F(CurlWebClientTest, ShutdownWithARequestInFlightIsPromptAndCallsNobody) {
    RawSocket silent(true);
    int calls = 0;
    auto started = std::chrono::steady_clock::now();
    {
        CurlWebClient shortLived;
        WebRequest request;
        request.url = silent.Url();
        // The returned handle is a temporary, and destroying it would cancel the request at the
        // end of this statement. Release is called so that the request is still running when
        // shortLived is destroyed.
        shortLived.Send(request, [&](const WebResponse&) { ++calls; }).Release();
        std::this_thread::sleep_for(50ms);
    }
    // The peer never answers, so a destructor that waited for the response would run past this
    // bound.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
    MainThreadQueue::Instance().Drain();
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace ds
