/*
 * Turns markup into runs of coloured text. Tokenize splits it into literals and colour tags,
 * MatchTags pairs the tags, and Parse walks the result with a stack of colours. Pairing must come
 * before the walk, since an opening tag counts only if a partner follows later. PlainText reuses
 * Parse, so it keeps the same stray tags that would be drawn.
 */
#include "host/ui/RichText.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace host {
namespace {

struct Token {
    enum Kind { Literal, Open, Close } kind = Literal;
    // For a literal the entities are already decoded; a tag keeps its exact spelling so that it
    // can be shown if it finds no partner.
    std::string text;  // as written
    glm::vec4 color{1.0f};
    bool matched = false;
};

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // Only the text is lowered, so the prefix must be given in lower case.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

// Reads a colour tag at the start of `rest`; the token's text is left empty when there is none.
Token ReadTag(std::string_view rest) {
    Token tag;
    const std::size_t close = rest.find('>');
    if (close == std::string_view::npos)
        return tag;
    const std::string_view body = rest.substr(0, close + 1);
    if (StartsWithNoCase(body, "</color>") && body.size() == 8) {
        tag.kind = Token::Close;
        tag.text = body;
    } else if (StartsWithNoCase(body, "<color=") &&
               RichText::ParseHexColor(body.substr(7, body.size() - 8), tag.color)) {
        tag.kind = Token::Open;
        tag.text = body;
    }
    return tag;
}

constexpr std::pair<std::string_view, char> kEntities[] = {{"&lt;", '<'}, {"&amp;", '&'}};

// The character an entity at the start of `rest` stands for, and its length; 0 when none.
std::size_t ReadEntity(std::string_view rest, char& out) {
    for (const auto& [entity, character] : kEntities) {
        if (rest.starts_with(entity)) {
            out = character;
            return entity.size();
        }
    }
    return 0;
}

std::vector<Token> Tokenize(std::string_view markup) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < markup.size()) {
        // A "<" that starts no valid tag falls through and becomes ordinary text.
        if (markup[i] == '<') {
            Token tag = ReadTag(markup.substr(i));
            if (!tag.text.empty()) {
                i += tag.text.size();
                tokens.push_back(std::move(tag));
                continue;
            }
        }
        if (tokens.empty() || tokens.back().kind != Token::Literal)
            tokens.push_back(Token{});
        char decoded = markup[i];
        // Decoded characters go straight into the literal and are not scanned again, so
        // "&lt;color=#FF0000>" never becomes a tag and "&amp;lt;" shows as "&lt;".
        const std::size_t entity = markup[i] == '&' ? ReadEntity(markup.substr(i), decoded) : 0;
        tokens.back().text += decoded;
        i += entity > 0 ? entity : 1;
    }
    return tokens;
}

// Pairs every closing tag with the nearest open one before it; the rest stay unmatched.
void MatchTags(std::vector<Token>& tokens) {
    // Indices of opening tags still waiting for a partner, the innermost last. With two opened and
    // one closed, the inner pair matches and the outer tag stays as text.
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Open) {
            open.push_back(i);
        } else if (tokens[i].kind == Token::Close && !open.empty()) {
            tokens[open.back()].matched = true;
            tokens[i].matched = true;
            open.pop_back();
        }
    }
}

void Append(std::vector<TextRun>& runs, const std::string& text, glm::vec4 color) {
    if (text.empty())
        return;
    // Neighbours of equal colour are joined, so a stray tag shown as text doesn't split a run.
    if (!runs.empty() && runs.back().color == color)
        runs.back().text += text;
    else
        runs.push_back({text, color});
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

}  // namespace

bool RichText::ParseHexColor(std::string_view hex, glm::vec4& out) {
    if ((hex.size() != 7 && hex.size() != 9) || hex[0] != '#')
        return false;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Runs three times for 7 characters and four for 9; without an alpha pair that channel stays
    // 1. "#FF8000" gives 1, 128/255 and 0.
    for (std::size_t c = 0; c * 2 + 1 < hex.size(); ++c) {
        const int hi = HexDigit(hex[1 + c * 2]);
        const int lo = HexDigit(hex[2 + c * 2]);
        if (hi < 0 || lo < 0)
            return false;
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    // Written only after every digit has passed, so a failed parse leaves the caller's colour
    // untouched.
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

std::vector<TextRun> RichText::Parse(std::string_view markup, glm::vec4 baseColor) {
    std::vector<Token> tokens = Tokenize(markup);
    MatchTags(tokens);
    std::vector<TextRun> runs;
    // The base colour lies at the bottom. Matched tags come in nested pairs, so each pop removes a
    // pushed colour and the stack never runs empty.
    std::vector<glm::vec4> colors{baseColor};
    for (const Token& t : tokens) {
        if (t.kind == Token::Open && t.matched) {
            // A tag replaces the colour, but its alpha is scaled by the base's, so tagged words
            // fade with the rest: 0.5 under a base of 0.5 draws at 0.25.
            colors.push_back({t.color.r, t.color.g, t.color.b, t.color.a * baseColor.a});
        } else if (t.kind == Token::Close && t.matched) {
            colors.pop_back();
        } else {
            Append(runs, t.text, colors.back());
        }
    }
    return runs;
}

std::string RichText::Escape(std::string_view plain) {
    std::string markup;
    markup.reserve(plain.size());
    for (char c : plain) {
        // Escaping "<" and "&" is enough, as a tag or an entity can start only with one of them.
        if (c == '<')
            markup += "&lt;";
        else if (c == '&')
            markup += "&amp;";
        else
            markup += c;
    }
    return markup;
}

std::string RichText::PlainText(std::string_view markup) {
    std::string plain;
    for (const TextRun& run : Parse(markup, glm::vec4(1.0f)))
        plain += run.text;
    return plain;
}

}  // namespace host
