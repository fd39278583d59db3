/*
 * Checks that a token depends on nothing but the server's secret and the device id, and that a
 * server can recognise its own tokens without being told the device. Altered, foreign and raw
 * device strings must all be refused.
 */
#include <gtest/gtest.h>

#include "AccountTokens.h"

namespace {

TEST(AccountTokensTest, TokensAreStableOpaqueAndRecognised) {
    AccountTokens tokens(std::string(AccountTokens::kSecretBytes, 's'));
    AccountTokens otherServer(std::string(AccountTokens::kSecretBytes, 't'));
    const std::string device = "0123456789abcdef0123456789abcdef";
    std::string token = tokens.TokenFor(device);
    EXPECT_EQ(token.size(), 32u);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(tokens.TokenFor(device), token);
    // A second object with the same secret stands for a restarted server: tokens handed out
    // earlier must stay valid.
    EXPECT_EQ(AccountTokens(std::string(AccountTokens::kSecretBytes, 's')).TokenFor(device), token);
    EXPECT_NE(otherServer.TokenFor(device), token);
    EXPECT_NE(tokens.TokenFor(device + "0"), token);

    EXPECT_TRUE(tokens.IsToken(token));
    EXPECT_TRUE(tokens.IsToken(tokens.TokenFor("")));
    const std::string notTokens[] = {
        device,
        otherServer.TokenFor(device),
        token.substr(0, 31),
        token + "0",
        std::string(token.rbegin(), token.rend()),
        [&] {
            std::string upper = token;
            for (char& c : upper)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            return upper;
        }(),
        [&] {
            std::string flipped = token;
            // The replacement is always a different hex digit, so only the content can give it
            // away, not its form.
            flipped[31] = flipped[31] == '0' ? '1' : '0';
            return flipped;
        }(),
    };
    for (const auto& text : notTokens) {
        EXPECT_FALSE(tokens.IsToken(text)) << text;
    }
}

}  // namespace
