#include "online/http/HttpClient.h"

#include <curl/curl.h>
#include <spdlog/spdlog.h>

#include <mutex>
#include <stdexcept>

struct HttpClient::Transfer {
    RequestId id = 0;
    Request request;
    Callback onDone;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string body;
    bool overLimit = false;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        curl_slist_free_all(headerList);
        curl_easy_cleanup(easy);
    }
};

namespace {

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
        if ((info->features & CURL_VERSION_ASYNCHDNS) == 0) {
            spdlog::warn("libcurl {} has no asynchronous resolver: name lookups will stall frames",
                         info->version);
        }
    });
}

size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<HttpClient::Transfer*>(user);
    size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->request.maxBodyBytes) {
        transfer->overLimit = true;
        return 0;
    }
    transfer->body.append(data, bytes);
    return bytes;
}

CURLM* Multi(void* handle) {
    return static_cast<CURLM*>(handle);
}

}  // namespace

HttpClient::HttpClient() {
    InitCurlOnce();
    multi = curl_multi_init();
    if (multi == nullptr) {
        throw std::runtime_error("curl_multi_init failed");
    }
}

HttpClient::~HttpClient() {
    for (auto& [id, transfer] : transfers) {
        curl_multi_remove_handle(Multi(multi), transfer->easy);
    }
    transfers.clear();
    curl_multi_cleanup(Multi(multi));
}

HttpClient& HttpClient::Shared() {
    static HttpClient client;
    return client;
}

HttpClient::RequestId HttpClient::Send(Request request, Callback onDone) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = nextId++;
    transfer->request = std::move(request);
    transfer->onDone = std::move(onDone);
    CURL* easy = curl_easy_init();
    transfer->easy = easy;
    const Request& r = transfer->request;
    curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, r.timeoutMs);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    if (r.method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    } else if (r.method != "GET") {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method.c_str());
    }
    for (const auto& header : r.headers) {
        transfer->headerList = curl_slist_append(transfer->headerList, header.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headerList);
    curl_multi_add_handle(Multi(multi), easy);
    RequestId id = transfer->id;
    transfers.emplace(id, std::move(transfer));
    return id;
}

void HttpClient::Cancel(RequestId id) {
    auto found = transfers.find(id);
    if (found == transfers.end()) {
        return;
    }
    curl_multi_remove_handle(Multi(multi), found->second->easy);
    transfers.erase(found);
}

void HttpClient::Poll() {
    if (transfers.empty()) {
        return;
    }
    int running = 0;
    curl_multi_perform(Multi(multi), &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi), &queued)) {
        if (message->msg == CURLMSG_DONE) {
            Finish(message->easy_handle, message->data.result);
        }
    }
}

void HttpClient::Finish(void* easy, int curlCode) {
    Transfer* raw = nullptr;
    curl_easy_getinfo(static_cast<CURL*>(easy), CURLINFO_PRIVATE, &raw);
    auto found = transfers.find(raw->id);
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    transfers.erase(found);
    curl_multi_remove_handle(Multi(multi), transfer->easy);

    Response response;
    auto code = static_cast<CURLcode>(curlCode);
    response.networkError = code != CURLE_OK;
    curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &response.status);
    if (transfer->overLimit) {
        response.error =
            "response body exceeds " + std::to_string(transfer->request.maxBodyBytes) + " bytes";
    } else if (response.networkError) {
        response.error =
            transfer->errorText[0] != '\0' ? transfer->errorText : curl_easy_strerror(code);
    } else if (response.IsHttpError()) {
        response.error = "HTTP " + std::to_string(response.status);
    }
    response.body = std::move(transfer->body);
    if (transfer->onDone) {
        transfer->onDone(response);
    }
}
