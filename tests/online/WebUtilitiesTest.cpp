/*
 * Checks the web helpers: reading parameters from the application's address, telling numbers from
 * other values, and loading pictures over HTTP into sprites. The picture cases run a local server
 * that counts requests beside a client world whose frames drive the loading coroutines. The loader
 * keeps its decoder, picture library and loads under way in statics shared by the cases, so a case
 * that sets one has to put it back.
 */
#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <cstdint>
#include <string>

#include "LeaderboardTestSupport.h"
#include "host/sdl/SdlPictureDecoder.h"
#include "online/http/CommonUtils.h"
#include "online/http/WebManager.h"
#include "online/http/WebSpriteLoader.h"

using online_test::ClientWorld;
using online_test::LocalServer;

namespace {

TEST(WebUtilitiesTest, QueryParametersOfTheApplicationAddress) {
    struct Case {
        const char* url;
        const char* param;
        const char* list;
        const char* value;
    };
    // The list is the text between the first and second question mark, so a?b=1?c=2 gives b=1 and
    // c is not found. A value ends at the next equals sign, so b=x=y gives x. Names are
    // case-sensitive, and a missing name or one without a value gives an empty string.
    const Case cases[] = {
        {"https://x.test/index.html?lang=en&level=3", "level", "lang=en&level=3", "3"},
        {"https://x.test/index.html?lang=en&level=3", "Level", "lang=en&level=3", ""},
        {"https://x.test/index.html?lang=en&level=3", "lang", "lang=en&level=3", "en"},
        {"https://x.test/a?b=1?c=2", "c", "b=1", ""},
        {"https://x.test/a?flag&b=x=y", "b", "flag&b=x=y", "x"},
        {"https://x.test/a?flag&b=2", "flag", "flag&b=2", ""},
        {"https://x.test/a", "b", "", ""},
        {"", "b", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.url) + " " + c.param);
        EXPECT_EQ(WebManager::ParamList(c.url), c.list);
        EXPECT_EQ(WebManager::URLParam(c.url, c.param), c.value);
    }
}

TEST(WebUtilitiesTest, WebManagerKeepsTheFirstInstanceOnly) {
    host::testing::TestWorld world;
    auto& first = world.Spawn("web").AddComponent<WebManager>();
    // Lets the first manager become the instance before a second one exists.
    world.Frames(1);
    auto& secondObject = world.Spawn("web2");
    secondObject.AddComponent<WebManager>();
    world.Frames(2);
    EXPECT_EQ(WebManager::instance, &first);
    // The whole object that carried the second manager is removed, not just the component.
    EXPECT_EQ(world.engine().Find("web2"), nullptr);
    first.applicationURL = "https://x.test/?level=3";
    EXPECT_EQ(first.GetURLParam("level"), "3");
    world.engine().Destroy(first.gameObject());
    world.Frames(1);
    // Destroying the manager clears the static pointer, so it does not dangle into a later world.
    EXPECT_EQ(WebManager::instance, nullptr);
}

// The answer goes by the type held, not by what a text spells: "12" is no number. A std::uint8_t
// counts while a char and a bool do not, and an empty std::any gives false.
TEST(WebUtilitiesTest, IsNumberKnowsTheNumericTypes) {
    EXPECT_TRUE(CommonUtils::IsNumber(std::int64_t{12}));
    EXPECT_TRUE(CommonUtils::IsNumber(std::uint8_t{1}));
    EXPECT_TRUE(CommonUtils::IsNumber(std::int16_t{-1}));
    EXPECT_TRUE(CommonUtils::IsNumber(2.5f));
    EXPECT_TRUE(CommonUtils::IsNumber(2.5));
    EXPECT_FALSE(CommonUtils::IsNumber(std::string("12")));
    EXPECT_FALSE(CommonUtils::IsNumber("12"));
    EXPECT_FALSE(CommonUtils::IsNumber(true));
    EXPECT_FALSE(CommonUtils::IsNumber('1'));
    EXPECT_FALSE(CommonUtils::IsNumber(std::any()));
}

// A picture server that counts downloads per path.
struct PictureServer {
    LocalServer local;
    // Counts requests for /pic.png only.
    std::atomic<int> downloads{0};
    // Counts requests for /flaky.png, including those answered with the picture.
    std::atomic<int> failures{0};
    // Two pixels: opaque red, then half-transparent blue.
    const std::string png = std::string(
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02"
        "\x00\x00\x00\x01\x08\x06\x00\x00\x00\xf4\x22\x7f\x8a\x00\x00\x00\x0e\x49\x44\x41"
        "\x54\x78\x9c\x63\xf8\xcf\xc0\x00\x42\x0d\x00\x0f\x7a\x03\x7e\x77\xe9\x7f\x97\x00"
        "\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
        71);

    PictureServer() {
        // The shared client outlives the server: closing after each answer lets it stop at once.
        local.server.set_keep_alive_max_count(1);
        local.server.Get("/pic.png", [this](const httplib::Request&, httplib::Response& res) {
            ++downloads;
            // Keeps the first download under way long enough for a second request for the same url
            // to meet it.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            res.set_content(png, "image/png");
        });
        local.server.Get("/flaky.png", [this](const httplib::Request&, httplib::Response& res) {
            // The postfix increment makes only the first request fail; later ones get the picture.
            if (failures++ == 0) {
                res.status = 404;
                return;
            }
            res.set_content(png, "image/png");
        });
        local.server.Get("/page.html", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<html></html>", "text/html");
        });
        local.server.Get("/broken.png", [](const httplib::Request&, httplib::Response& res) {
            // The content type and the PNG signature are right, so only decoding the rest can
            // reveal that this is no picture.
            res.set_content(std::string("\x89PNG\r\n\x1a\n", 8) + "not a picture", "image/png");
        });
        local.Start();
    }
};

// Runs frames until both sprites arrived (or a second of real time passed).
struct SpriteWorld : ClientWorld {
    SpriteWorld() {
        HttpPolling::Attach(world.engine());
        WebSpriteLoader::decoder = host::SdlPictureDecoder::Decode;
    }
    // The decoder is static and would otherwise stay set for the cases that follow.
    ~SpriteWorld() { WebSpriteLoader::decoder = nullptr; }
};

TEST(WebUtilitiesTest, ConcurrentRequestsForOneUrlDownloadOnce) {
    PictureServer pictures;
    SpriteWorld client;
    std::string url = pictures.local.Url("/pic.png");
    WebSpriteLoader::Sprite first, second;
    int assigned = 0;
    // Started but not run to its end, so this load is still waiting when the second one asks for
    // the same url.
    client.runner.StartCoroutine(WebSpriteLoader::LoadTextureInto(
        [&](const WebSpriteLoader::Sprite& s) { first = s, ++assigned; }, url));
    ASSERT_TRUE(client.RunToEnd(WebSpriteLoader::LoadTextureInto(
        [&](const WebSpriteLoader::Sprite& s) { second = s, ++assigned; }, url)));
    // Sharing one download must still serve both callers.
    EXPECT_EQ(assigned, 2);
    EXPECT_EQ(pictures.downloads.load(), 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    ASSERT_EQ(first->picture.width, 2);
    ASSERT_EQ(first->picture.height, 1);
    // Pixels are 0xAARRGGBB. The half-transparent blue keeps its full ff beside alpha 80;
    // premultiplied it would have been near 80.
    EXPECT_EQ(first->picture.pixels[0], 0xffff0000u) << "decoded, straight alpha";
    EXPECT_EQ(first->picture.pixels[1], 0x800000ffu);

    // A request made after the download has ended is answered from what was kept, so the count
    // stays at 1.
    auto cached = std::make_shared<WebSpriteLoader::SpriteContainer>();
    ASSERT_TRUE(client.RunToEnd(WebSpriteLoader::LoadTexture(cached, url)));
    EXPECT_EQ(cached->sprite, first);
    EXPECT_EQ(pictures.downloads.load(), 1);
}

TEST(WebUtilitiesTest, FailedDownloadsAreNotCached) {
    PictureServer pictures;
    SpriteWorld client;
    // A failed load also runs to its end; it shows only as an empty sprite in the container.
    auto load = [&](const std::string& path) {
        auto container = std::make_shared<WebSpriteLoader::SpriteContainer>();
        EXPECT_TRUE(
            client.RunToEnd(WebSpriteLoader::LoadTexture(container, pictures.local.Url(path))));
        return container->sprite;
    };
    EXPECT_FALSE(load("/flaky.png"));
    EXPECT_TRUE(load("/flaky.png"));
    // The second request reached the server again, so the 404 was not remembered.
    EXPECT_EQ(pictures.failures.load(), 2);
    EXPECT_FALSE(load("/page.html"));
    EXPECT_FALSE(load("/broken.png"));
    // A failure too must take its url off the list of loads under way.
    EXPECT_TRUE(WebSpriteLoader::spritesLoading.empty());
}

TEST(WebUtilitiesTest, APictureAskedForTwiceWhileTheGameIsPausedArrivesAndCanBeDrawnByName) {
    PictureServer server;
    SpriteWorld client;
    host::PictureLibrary library;
    WebSpriteLoader::pictures = &library;
    // With the game clock stopped, a wait measured in game time would not end.
    client.world.engine().time.timeScale = 0;
    // The query makes this a different url from the plain one loaded earlier, while the server
    // still matches it by its path.
    const std::string url = server.local.Url("/pic.png") + "?paused";
    WebSpriteLoader::Sprite first, second;
    client.runner.StartCoroutine(WebSpriteLoader::LoadTextureInto(
        [&](const WebSpriteLoader::Sprite& s) { first = s; }, url));
    ASSERT_TRUE(client.RunToEnd(WebSpriteLoader::LoadTextureInto(
        [&](const WebSpriteLoader::Sprite& s) { second = s; }, url)));
    // Cleared ahead of the ASSERTs, which may return early and would leave the static pointing at
    // a library that is gone.
    WebSpriteLoader::pictures = nullptr;
    ASSERT_TRUE(second) << "the waiting request is not held by the stopped game clock";
    EXPECT_EQ(first, second);
    const host::Picture* drawn = library.Get(second->name);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->pixels, second->picture.pixels);
}

}  // namespace
