/*
 * Sends HTTP requests through one libcurl multi handle driven by a worker thread. Send packs a
 * request into a Job and wakes the worker, which turns it into a Transfer, runs it beside the
 * others and posts the outcome to the MainThreadQueue, where the callback is called. A
 * RequestState shared by the handle, the worker and the queued completion carries cancellation
 * between threads. The mutex guards the job list and the stop flag, while the transfers themselves
 * belong to the worker thread until it is joined.
 */
#include "engine/Platform/CurlWebClient.h"

#include "engine/Core/Log.h"
#include "engine/Core/MainThreadQueue.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace ds {

namespace {

// Shared between the handle, the worker and the queued completion.
struct RequestState {
    // Set by the handle and checked by the worker when it starts, runs and finishes a request,
    // then once more on the main thread before the callback.
    std::atomic<bool> cancelled{false};
    // Read and cleared on the main thread only.
    WebCallback callback;
};

// A request with its timeouts and size limit already settled, so the worker need not read the
// client's settings from its own thread.
struct Job {
    std::shared_ptr<RequestState> state;
    WebRequest request;
    long connectMs = 0;
    long totalMs = 0;
    std::size_t maxBody = 0;
};

// One easy handle and everything it points into while it runs.
struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    curl_mime* mime = nullptr;
    std::shared_ptr<RequestState> state;
    std::string method;
    std::string logUrl;
    std::string postBody;
    std::string responseBody;
    std::size_t maxBody = 0;
    // The body outgrew maxBody and the transfer was stopped.
    bool bodyTooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    // libcurl keeps pointers to this object and its error buffer, so it must not move; it is held
    // by unique_ptr for that reason.
    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        // The easy handle goes first because it still refers to the header list and the form.
        if (easy)
            curl_easy_cleanup(easy);
        if (headers)
            curl_slist_free_all(headers);
        if (mime)
            curl_mime_free(mime);
    }
};

// libcurl calls this for each piece of the body. It also covers responses that declare no length,
// which the size option cannot refuse up front.
std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* user) {
    Transfer& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // Returning less than was handed over makes libcurl end the transfer with a write error.
    if (n > t.maxBody - t.responseBody.size()) {
        // The stored body never exceeds maxBody, so the subtraction above cannot wrap. With a
        // limit of 10 and 8 bytes stored, 2 more fit and 3 end the transfer.
        t.bodyTooLarge = true;
        return 0;
    }
    t.responseBody.append(data, n);
    return n;
}

std::string Upper(std::string text) {
    // The unsigned char parameter matters: toupper is undefined for negative values, which plain
    // char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// HTTP header names ignore case, so "content-type" must match "Content-Type".
bool IEquals(const std::string& a, const std::string& b) {
    return Upper(a) == Upper(b);
}

bool HasLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

// The address without credentials, query or fragment, which may carry secrets.
std::string AddressForLog(const std::string& url) {
    std::string shown = url.substr(0, url.find_first_of("?#"));
    auto scheme = shown.find("://");
    if (scheme != std::string::npos) {
        auto hostStart = scheme + 3;
        auto at = shown.find('@', hostStart);
        auto slash = shown.find('/', hostStart);
        // Only an @ before the first slash ends credentials. After the scheme, "u:p@host/a?k=1" is
        // logged as "host/a", while the @ in "host/@a" is part of the path and stays.
        if (at != std::string::npos && (slash == std::string::npos || at < slash)) {
            shown.erase(hostStart, at + 1 - hostStart);
        }
    }
    return shown;
}

void PostCompletion(std::shared_ptr<RequestState> state, WebResponse response) {
    MainThreadQueue::Instance().Post([state = std::move(state), response = std::move(response)] {
        // The request may have been cancelled while this completion waited in the queue.
        if (state->cancelled.load())
            return;
        // Moved out before the call, so a callback that cancels its own handle does not destroy
        // the function that is running.
        WebCallback callback = std::move(state->callback);
        state->callback = nullptr;
        if (callback)
            callback(response);
    });
}

// Ends a request that got no usable response: the reason is logged with the shortened address and
// handed to the callback in the error field.
void PostFailure(const Transfer& transfer, const std::string& reason) {
    Log::Warning("Web request {} {} ended without a response: {}", transfer.method, transfer.logUrl,
                 reason);
    WebResponse response;
    response.error = reason;
    PostCompletion(transfer.state, std::move(response));
}

}  // namespace

// Owns the multi handle and the thread driving it. Other threads use the multi handle only to wake
// it, under the mutex, until Stop has joined the thread.
struct CurlWebClient::Worker {
    CURLM* multi = nullptr;
    std::thread thread;
    std::mutex mutex;
    std::vector<Job> incoming;
    bool stopping = false;
    // Owned by the worker thread while it runs, by the stopping thread after the join.
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> running;

    Worker() {
        static std::once_flag globalInit;
        // Global set-up must happen once per process, however many clients are created.
        std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi = curl_multi_init();
        // Started last, since Run uses the multi handle at once.
        thread = std::thread([this] { Run(); });
    }
    ~Worker() { Stop(); }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void Submit(Job job) {
        {
            std::lock_guard lock(mutex);
            incoming.push_back(std::move(job));
        }
        // Called after the lock above is released, because Wake takes the same mutex.
        Wake();
    }

    void Wake() {
        std::lock_guard lock(mutex);
        // A request handle can outlive the client and still call this, so a worker that is
        // stopping or has already freed the multi handle is left alone.
        if (multi && !stopping)
            curl_multi_wakeup(multi);
    }

    // Stops the thread and drops what is left without posting completions. The client's destructor
    // and ~Worker both call it, and the second call returns at the flag.
    void Stop() {
        {
            std::lock_guard lock(mutex);
            if (stopping)
                return;
            stopping = true;
            curl_multi_wakeup(multi);
        }
        thread.join();
        // Each easy handle must leave the multi handle before clearing the map frees it.
        for (auto& [easy, transfer] : running) curl_multi_remove_handle(multi, easy);
        if (!running.empty()) {
            Log::Info("Web client stopped with {} request(s) in flight", running.size());
        }
        running.clear();
        incoming.clear();
        // Taken again so that a Wake from another thread sees either a live multi handle or null.
        std::lock_guard lock(mutex);
        curl_multi_cleanup(multi);
        multi = nullptr;
    }

    void Run() {
        for (;;) {
            std::vector<Job> jobs;
            {
                std::lock_guard lock(mutex);
                if (stopping)
                    return;
                // Swapping empties the shared list quickly, so Send is not held up while transfers
                // are being configured.
                jobs.swap(incoming);
            }
            for (auto& job : jobs) Start(std::move(job));
            DropCancelled();

            int stillRunning = 0;
            curl_multi_perform(multi, &stillRunning);
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
                if (message->msg == CURLMSG_DONE)
                    Finish(message->easy_handle, message->data.result);
            }
            // Sleeps until there is network activity, a wakeup or one second has passed. A wakeup
            // sent before this call makes it return at once, so a job submitted after the swap is
            // not left waiting.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
    }

    void DropCancelled() {
        for (auto it = running.begin(); it != running.end();) {
            if (it->second->state->cancelled.load()) {
                curl_multi_remove_handle(multi, it->first);
                // Erasing frees the easy handle, hence its removal from the multi handle just
                // before. No completion is posted for it.
                it = running.erase(it);
            } else {
                ++it;
            }
        }
    }

    void Start(Job job) {
        if (job.state->cancelled.load())
            return;
        auto transfer = std::make_unique<Transfer>();
        transfer->state = job.state;
        transfer->method = Upper(job.request.method);
        transfer->logUrl = AddressForLog(job.request.url);
        transfer->maxBody = job.maxBody;
        // Configure may fail halfway; the Transfer's destructor then frees whatever was already
        // built.
        std::string problem = Configure(*transfer, job);
        if (!problem.empty()) {
            PostFailure(*transfer, problem);
            return;
        }
        if (CURLMcode added = curl_multi_add_handle(multi, transfer->easy); added != CURLM_OK) {
            PostFailure(*transfer, curl_multi_strerror(added));
            return;
        }
        CURL* easy = transfer->easy;
        // Keyed by the easy handle because that is what libcurl's completion messages carry.
        running.emplace(easy, std::move(transfer));
    }

    // Prepares the easy handle; returns why the request cannot be sent, or nothing.
    static std::string Configure(Transfer& t, Job& job) {
        WebRequest& request = job.request;
        t.easy = curl_easy_init();
        if (!t.easy)
            return "could not create a transfer";
        CURL* e = t.easy;
        // libcurl copies string options such as this one, so the job can be destroyed when Start
        // returns.
        curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        // Set separately for redirects, so that a redirect cannot lead to another kind of address.
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        // Keeps libcurl from using signals for timeouts, which would not suit a transfer run off
        // the main thread.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, job.connectMs);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, job.totalMs);
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(e, CURLOPT_USERAGENT, "dripswing/" DRIPSWING_VERSION);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, AppendBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        // A declared length over the limit is refused before any of the body arrives.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxBody));

        bool hasContentType = false;
        for (const auto& [name, value] : request.headers) {
            // A line break would let a value smuggle in further headers.
            if (name.empty() || HasLineBreak(name) || HasLineBreak(value)) {
                return "header '" + name + "' is not a single line";
            }
            if (IEquals(name, "Content-Type"))
                hasContentType = true;
            t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
        }

        // A file makes the request a multipart form, with the plain fields first and the file
        // last. In this branch request.body and request.contentType are not used; libcurl writes
        // the multipart content type with its boundary.
        if (request.file) {
            t.mime = curl_mime_init(e);
            for (const auto& [name, value] : request.formFields) {
                curl_mimepart* part = curl_mime_addpart(t.mime);
                curl_mime_name(part, name.c_str());
                // The data is copied into the part and passed with its length, so zero bytes
                // within it survive.
                curl_mime_data(part, value.data(), value.size());
            }
            const MultipartFile& file = *request.file;
            curl_mimepart* part = curl_mime_addpart(t.mime);
            curl_mime_name(part, file.fieldName.c_str());
            curl_mime_filename(part, file.fileName.c_str());
            curl_mime_type(part, file.contentType.c_str());
            curl_mime_data(part, reinterpret_cast<const char*>(file.bytes.data()),
                           file.bytes.size());
            curl_easy_setopt(e, CURLOPT_MIMEPOST, t.mime);
            // The form option implies POST, so another method has to replace the verb.
            if (t.method != "POST")
                curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, t.method.c_str());
        } else if (t.method == "GET") {
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        } else if (t.method == "HEAD") {
            curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
        } else {
            // Kept in the Transfer because libcurl reads the body from this memory during the
            // transfer instead of copying it.
            t.postBody = std::move(request.body);
            if (t.method != "POST" || !t.postBody.empty()) {
                // The explicit size lets the body contain zero bytes. A PUT without a body also
                // comes this way, with size 0.
                curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                                 static_cast<curl_off_t>(t.postBody.size()));
                curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.postBody.c_str());
            } else {
                curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t{0});
                curl_easy_setopt(e, CURLOPT_POSTFIELDS, "");
            }
            if (t.method != "POST")
                curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, t.method.c_str());
            // A Content-Type given among the headers wins over request.contentType, so the header
            // is not sent twice.
            if (!hasContentType && !request.contentType.empty()) {
                if (HasLineBreak(request.contentType))
                    return "content type is not a single line";
                t.headers =
                    curl_slist_append(t.headers, ("Content-Type: " + request.contentType).c_str());
            }
        }
        if (t.headers)
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
        return {};
    }

    void Finish(CURL* easy, CURLcode result) {
        auto it = running.find(easy);
        if (it == running.end())
            return;
        // Taking ownership keeps the Transfer alive to the end of this function, past its removal
        // from the map and the multi handle.
        std::unique_ptr<Transfer> transfer = std::move(it->second);
        running.erase(it);
        curl_multi_remove_handle(multi, easy);
        if (transfer->state->cancelled.load())
            return;

        // Tested before the general failure, as a body stopped by AppendBody would otherwise be
        // reported as a mere write error.
        if (transfer->bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            PostFailure(*transfer,
                        "response larger than " + std::to_string(transfer->maxBody) + " bytes");
            return;
        }
        if (result != CURLE_OK) {
            std::string reason = curl_easy_strerror(result);
            if (transfer->errorText[0] != '\0')
                reason += std::string(": ") + transfer->errorText;
            PostFailure(*transfer, reason);
            return;
        }
        WebResponse response;
        // An HTTP error status still counts as a completed transfer: a 404 arrives here with code
        // 404 and its body, not through PostFailure.
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.code);
        response.body = std::move(transfer->responseBody);
        PostCompletion(transfer->state, std::move(response));
    }
};

CurlWebClient::CurlWebClient() : worker(std::make_shared<Worker>()) {}

CurlWebClient::~CurlWebClient() {
    // Stopped explicitly, because a handle being cancelled on another thread may briefly hold the
    // worker alive.
    worker->Stop();
}

void CurlWebClient::SetConnectTimeout(std::chrono::milliseconds timeout) {
    // Send copies the value into each job, so a change affects later requests only.
    connectTimeout = timeout;
}

void CurlWebClient::SetTotalTimeout(std::chrono::milliseconds timeout) {
    totalTimeout = timeout;
}

WebRequestHandle CurlWebClient::Send(WebRequest request, WebCallback onComplete) {
    auto state = std::make_shared<RequestState>();
    state->callback = std::move(onComplete);
    Job job;
    job.state = state;
    const auto pick = [](std::chrono::milliseconds own, std::chrono::milliseconds fallback) {
        // A request's own timeout counts only when positive: with 0 of its own and a fallback of
        // 5000 ms the result is 5000.
        return static_cast<long>((own.count() > 0 ? own : fallback).count());
    };
    job.connectMs = pick(request.connectTimeout, connectTimeout);
    job.totalMs = pick(request.totalTimeout, totalTimeout);
    job.maxBody =
        request.maxResponseBytes > 0 ? request.maxResponseBytes : kDefaultMaxResponseBytes;
    // Moved last, after its timeouts and size limit have been read.
    job.request = std::move(request);
    worker->Submit(std::move(job));

    // Weak, so that a handle kept after the client is gone does not keep the worker alive.
    std::weak_ptr<Worker> weakWorker = worker;
    return WebRequestHandle([state, weakWorker] {
        // The exchange makes a repeated cancel do nothing.
        if (state->cancelled.exchange(true))
            return;
        // Releases whatever the callback captured right away instead of when the worker drops the
        // transfer.
        state->callback = nullptr;
        if (auto alive = weakWorker.lock())
            alive->Wake();
    });
}

}  // namespace ds
