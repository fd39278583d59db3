/*
 * Checks which addresses may be opened, first as plain strings, then through settings and a fake
 * platform that records what it was asked to open, and last for the addresses in the default
 * settings.
 */
#include <gtest/gtest.h>

#include "host/Settings.h"
#include "host/testing/FakePlatform.h"
#include "services/WebPages.h"

TEST(WebPages, OnlyHttpHttpsAndMailtoAddressesWithADestinationAreOpenable) {
    // The scheme is matched without regard to case. A web address needs a host, so a port or a
    // path alone is refused, as are spaces and line breaks. A mail address needs exactly one @
    // before any query.
    const struct {
        const char* address;
        bool openable;
    } cases[] = {
        {"https://umbra.example.org/privacy", true},
        {"http://127.0.0.1:9000/terms?lang=en#top", true},
        {"HTTPS://Umbra.Example.org", true},
        {"mailto:support@umbra.example.org", true},
        {"mailto:support@umbra.example.org?subject=Help", true},
        {"", false},
        {"umbra.example.org/privacy", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://umbra.example.org/", false},
        {"https://", false},
        {"https:///path", false},
        {"https://:8080/", false},
        {"https://umbra.example.org/a b", false},
        {"https://umbra.example.org/\n", false},
        {"mailto:", false},
        {"mailto:nobody", false},
        {"mailto:a@b@c", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WebPages::IsOpenable(c.address), c.openable) << c.address;
}

TEST(WebPages, AnAddressFromTheSettingsOpensAndABadOrMissingOneOpensNothing) {
    host::Settings settings;
    settings.Set(WebPages::kPrivacyPolicy, "https://umbra.example.org/privacy");
    settings.Set(WebPages::kTermsOfService, "file:///etc/passwd");
    // A value of the wrong type must be refused like a bad address. The support address is left
    // unset to cover a missing key.
    settings.Set("web.number", 5);
    host::Settings::Use useSettings(settings);
    host::testing::FakePlatform platform;

    EXPECT_TRUE(WebPages::OpenSetting(platform, WebPages::kPrivacyPolicy));
    EXPECT_FALSE(WebPages::OpenSetting(platform, WebPages::kTermsOfService));
    EXPECT_FALSE(WebPages::OpenSetting(platform, WebPages::kSupportAddress));
    EXPECT_FALSE(WebPages::OpenSetting(platform, "web.number"));
    // The list must hold the one accepted address, so the refused calls cannot have reached the
    // platform.
    EXPECT_EQ(platform.openedUrls, std::vector<std::string>{"https://umbra.example.org/privacy"});
}

TEST(WebPages, TheShippedAddressesAreOpenable) {
    const host::Settings shipped = host::Settings::LoadDefault({});
    for (const char* key :
         {WebPages::kPrivacyPolicy, WebPages::kTermsOfService, WebPages::kSupportAddress})
        EXPECT_TRUE(WebPages::IsOpenable(shipped.String(key))) << key;
}
