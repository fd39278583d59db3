/*
 * Fetches pictures as coroutines and shares the decoded result between requests. LoadTexture()
 * answers from the cache, or else starts a download or waits for the one already running.
 * `spritesLoading` marks the URLs in progress; a waiter watches that mark and reads the cache once
 * it is gone. A failed load leaves the container without a sprite.
 */
#include "online/http/WebSpriteLoader.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <optional>

std::map<std::string, WebSpriteLoader::Sprite> WebSpriteLoader::spriteCache;
std::vector<std::string> WebSpriteLoader::spritesLoading;

namespace {

// Owned jointly by the routine and the HTTP callback, so the callback never writes into a
// destroyed coroutine frame.
struct DownloadState {
    bool done = false;
    HttpClient::Response response;
};

}  // namespace

// rfind() with position 0 can match only at the start, which makes it a prefix test that does not
// search the body. Fewer bytes than a signature give false.
bool WebSpriteLoader::LooksLikePicture(const std::string& bytes) {
    static const std::string png("\x89PNG\r\n\x1a\n", 8);
    static const std::string jpeg("\xFF\xD8\xFF", 3);
    return bytes.rfind(png, 0) == 0 || bytes.rfind(jpeg, 0) == 0;
}

WebSpriteLoader::Sprite WebSpriteLoader::CreateSprite(const std::string& url,
                                                      const std::string& pictureBytes) {
    std::optional<host::Picture> decoded =
        decoder ? decoder(pictureBytes) : std::optional<host::Picture>();
    if (!decoded)
        return nullptr;
    auto sprite = std::make_shared<const Picture>(Picture{"web:" + url, std::move(*decoded)});
    // The library's function holds the shared pointer, so the sprite lives as long as that
    // function, and each call returns a copy of the picture.
    if (pictures)
        pictures->Add(sprite->name, [sprite] { return sprite->picture; });
    return sprite;
}

bool WebSpriteLoader::IsLoading(const std::string& url) {
    return std::find(spritesLoading.begin(), spritesLoading.end(), url) != spritesLoading.end();
}

void WebSpriteLoader::StopLoading(const std::string& url) {
    auto found = std::find(spritesLoading.begin(), spritesLoading.end(), url);
    if (found != spritesLoading.end()) {
        spritesLoading.erase(found);
    }
}

// The arguments are taken by value because the coroutine may still need them after the caller's
// own variables are gone.
host::Routine WebSpriteLoader::LoadTexture(std::shared_ptr<SpriteContainer> container,
                                           std::string url) {
    if (auto cached = spriteCache.find(url); cached != spriteCache.end()) {
        container->sprite = cached->second;
        co_return;
    }
    host::Routine load =
        IsLoading(url) ? WaitForOtherDownload(container, url) : Download(container, url);
    co_await std::move(load);
}

host::Routine WebSpriteLoader::Download(std::shared_ptr<SpriteContainer> container,
                                        std::string url) {
    // Marked before the first suspension, so a request for the same URL made during the wait finds
    // the mark and does not download again.
    spritesLoading.push_back(url);
    auto state = std::make_shared<DownloadState>();
    HttpClient::Request get;
    get.url = url;
    get.headers = {"Accept: image/png, image/jpeg"};
    HttpClient& client = HttpClient::Shared();
    auto id = client.Send(get, [state](const HttpClient::Response& answer) {
        state->response = answer;
        state->done = true;
    });
    // Runs at the normal end and also when the routine is destroyed while suspended. Either way
    // the mark goes, or waiters on this URL would wait forever; the request is cancelled only when
    // no answer has come.
    struct Cleanup {
        std::shared_ptr<DownloadState> state;
        HttpClient& client;
        HttpClient::RequestId id;
        std::string url;
        ~Cleanup() {
            if (!state->done) {
                client.Cancel(id);
            }
            StopLoading(url);
        }
    } cleanup{state, client, id, url};
    // A named awaiter: GCC 12 destroys a temporary one with captures twice.
    host::WaitUntil downloaded{[state] { return state->done; }};
    co_await downloaded;

    const auto& response = state->response;
    if (response.Failed()) {
        spdlog::warn("loadTexture error {}", response.error);
    } else if (!LooksLikePicture(response.body)) {
        spdlog::warn("loadTexture error {}", "the download is not a PNG or JPEG picture");
    } else if (Sprite sprite = CreateSprite(url, response.body)) {
        // Stored before `cleanup` removes the mark, so a waiter that sees the mark gone finds the
        // sprite. Failures store nothing, and a later request downloads again.
        spriteCache[url] = sprite;
        container->sprite = sprite;
    } else {
        spdlog::warn("loadTexture error {}", "the picture cannot be decoded");
    }
}

host::Routine WebSpriteLoader::WaitForOtherDownload(std::shared_ptr<SpriteContainer> container,
                                                    std::string url) {
    // Watched every frame, not by game time: a picture asked for under a paused game (time
    // scale 0) still arrives.
    host::WaitUntil otherDone{[url] { return !IsLoading(url); }};
    co_await otherDone;
    // No entry means the other download failed or was cancelled; the waiter then ends empty-handed
    // and does not retry.
    if (auto cached = spriteCache.find(url); cached != spriteCache.end()) {
        container->sprite = cached->second;
    }
}

host::Routine WebSpriteLoader::LoadTextureInto(std::function<void(const Sprite&)> assign,
                                               std::string url) {
    auto container = std::make_shared<SpriteContainer>();
    host::Routine load = LoadTexture(container, std::move(url));
    co_await std::move(load);
    // Reached only when the load has finished; a routine destroyed earlier never calls `assign`.
    assign(container->sprite);
}
