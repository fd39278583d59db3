// HttpClient in the browser: the page's fetch (emscripten's) in place of libcurl. The browser
// moves transfers on between frames; Poll() reports those that finished, so callbacks run on
// the frame as they do on the desktop.
#include "online/http/HttpClient.h"

#include <emscripten/fetch.h>

#include <cstring>

// One request in flight. The fetch is given raw pointers to this object and into its strings, so
// it stays at one heap address until the fetch is closed. Closing also frees the downloaded data,
// which must be copied out first.
struct HttpClient::Transfer {
    RequestId id = 0;
    Request request;
    Callback onDone;
    emscripten_fetch_t* fetch = nullptr;
    // "Name", "value" pairs and a null, as the fetch wants them.
    std::vector<std::string> headerText;
    // Points into `headerText`, which must not change once this is filled.
    std::vector<const char*> headerList;
    bool done = false;

    ~Transfer() {
        if (fetch)
            emscripten_fetch_close(fetch);
    }
};

namespace {

// Serves success and failure alike and only sets the flag; the caller's callback waits for Poll().
void MarkDone(emscripten_fetch_t* fetch) {
    static_cast<HttpClient::Transfer*>(fetch->userData)->done = true;
}

// Splits "Accept: image/png" into "Accept" and "image/png"; a header without a colon is skipped.
void SplitHeaders(HttpClient::Transfer& t) {
    for (const std::string& header : t.request.headers) {
        const auto colon = header.find(':');
        if (colon == std::string::npos)
            continue;
        // Skips the spaces after the colon; npos means that nothing follows, which gives an empty
        // value.
        const auto value = header.find_first_not_of(' ', colon + 1);
        t.headerText.push_back(header.substr(0, colon));
        t.headerText.push_back(value == std::string::npos ? "" : header.substr(value));
    }
    // A second pass, because growing `headerText` can move its strings and would leave earlier
    // pointers dangling.
    for (const std::string& text : t.headerText)
        t.headerList.push_back(text.c_str());
    t.headerList.push_back(nullptr);
}

}  // namespace

HttpClient::HttpClient() = default;

// Closes the remaining fetches without running their callbacks.
HttpClient::~HttpClient() {
    transfers.clear();
}

HttpClient& HttpClient::Shared() {
    static HttpClient client;
    return client;
}

// The callback never runs inside this call, only from a later Poll(), so the caller has the id
// first.
HttpClient::RequestId HttpClient::Send(Request request, Callback onDone) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = nextId++;
    transfer->request = std::move(request);
    transfer->onDone = std::move(onDone);
    SplitHeaders(*transfer);
    // Refers to the request inside the transfer, not to the moved-from parameter, because the body
    // pointer set below must stay valid while the fetch runs.
    const Request& r = transfer->request;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    // The init call zeroed the structure, so copying at most one byte less than the array leaves a
    // terminating null.
    std::strncpy(attr.requestMethod, r.method.c_str(), sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(r.timeoutMs);
    attr.requestHeaders = transfer->headerList.data();
    if (!r.body.empty() || r.method == "POST") {
        attr.requestData = r.body.data();
        attr.requestDataSize = r.body.size();
    }
    attr.userData = transfer.get();
    attr.onsuccess = MarkDone;
    attr.onerror = MarkDone;
    transfer->fetch = emscripten_fetch(&attr, r.url.c_str());
    const RequestId id = transfer->id;
    transfers.emplace(id, std::move(transfer));
    return id;
}

// Destroying the transfer closes its fetch, and its callback is not called. An unknown or finished
// id does nothing.
void HttpClient::Cancel(RequestId id) {
    transfers.erase(id);
}

void HttpClient::Poll() {
    // Ids are collected first because a callback may send or cancel, which changes the map during
    // iteration. Each is looked up again below, since an earlier callback may have cancelled it.
    std::vector<RequestId> finished;
    for (const auto& [id, transfer] : transfers) {
        if (transfer->done)
            finished.push_back(id);
    }
    for (RequestId id : finished) {
        auto found = transfers.find(id);
        if (found != transfers.end())
            Finish(found->second.get(), 0);
    }
}

// The browser does not tell a refused connection from a timeout: both come as status 0.
void HttpClient::Finish(void* raw, int /*unused*/) {
    // The id must still be in the map; Poll() checks this just before the call.
    auto found = transfers.find(static_cast<Transfer*>(raw)->id);
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    // Taken out of the map before the callback runs, so a Cancel() of this id from inside it
    // cannot destroy the transfer in use.
    transfers.erase(found);
    const emscripten_fetch_t* fetch = transfer->fetch;
    Response response;
    response.status = fetch->status;
    response.networkError = fetch->status == 0;
    const auto size = static_cast<std::size_t>(fetch->numBytes);
    // The limit is tested after the download and bounds what is handed on: a body of exactly the
    // limit passes, a longer one leaves `body` empty and counts as a network error whatever the
    // status.
    if (size > transfer->request.maxBodyBytes) {
        response.networkError = true;
        response.error =
            "response body exceeds " + std::to_string(transfer->request.maxBodyBytes) + " bytes";
    } else {
        // The body is kept for HTTP errors too; without data it is empty.
        response.body.assign(fetch->data ? fetch->data : "", fetch->data ? size : 0);
        if (response.networkError)
            response.error = fetch->statusText[0] != '\0' ? fetch->statusText : "no connection";
        else if (response.IsHttpError())
            response.error = "HTTP " + std::to_string(response.status);
    }
    if (transfer->onDone)
        transfer->onDone(response);
}
