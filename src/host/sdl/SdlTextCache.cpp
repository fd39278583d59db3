/*
 * Turns styled text into textures: runs are split into coloured pieces, measured, wrapped into
 * lines and drawn onto one transparent surface, which is uploaded and kept under a key built from
 * the whole request. Fonts are opened on demand, one for each size and weight, and stay open for
 * the cache's lifetime. Get stamps entries with the frame counter that EndFrame advances and uses
 * for eviction.
 */
#include "host/sdl/SdlTextCache.h"

#include "host/sdl/SdlTextureEviction.h"
#include "host/ui/TextEllipsis.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <spdlog/spdlog.h>

namespace host {
namespace {

// A piece of one line: a word or a space, in one colour.
struct Piece {
    std::string text;
    SDL_Color color;
    // Pixels, filled in by Render after splitting; stays 0 for a newline.
    int width = 0;
    bool space = false;
    bool newline = false;
};

SDL_Color ToSdl(glm::vec4 c) {
    auto byte = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Each space is its own piece, while a word runs on across runs of equal colour. "a  b" gives "a",
// " ", " ", "b"; a word in two colours gives two pieces with no space between them. Going byte by
// byte is fine for UTF-8, whose multibyte characters contain neither the space nor the newline
// byte.
std::vector<Piece> Split(const std::vector<TextRun>& runs) {
    std::vector<Piece> pieces;
    for (const TextRun& run : runs) {
        const SDL_Color color = ToSdl(run.color);
        for (char c : run.text) {
            const bool space = c == ' ';
            if (c == '\n') {
                pieces.push_back({"", color, 0, false, true});
                continue;
            }
            if (pieces.empty() || pieces.back().newline || pieces.back().space != space || space ||
                std::memcmp(&pieces.back().color, &color, sizeof color) != 0) {
                pieces.push_back({"", color, 0, space, false});
            }
            pieces.back().text += c;
        }
    }
    return pieces;
}

using Line = std::vector<Piece>;

int LineWidth(const Line& line) {
    int w = 0;
    for (const Piece& p : line)
        w += p.width;
    return w;
}

// Breaks only before a word that follows a space. With a wrap width of 100, a word of 60, a space
// of 10 and a word of 50 add up to 120, so the last word moves down. A word wider than the limit
// stays whole, and so does a word made of several coloured pieces, even if it overruns.
std::vector<Line> Wrap(std::vector<Piece> pieces, int wrapWidth) {
    std::vector<Line> lines(1);
    for (Piece& p : pieces) {
        if (p.newline) {
            lines.emplace_back();
            continue;
        }
        Line& line = lines.back();
        if (wrapWidth > 0 && !p.space && !line.empty() && LineWidth(line) + p.width > wrapWidth &&
            line.back().space) {
            lines.emplace_back();
        }
        // Asks for lines.back() again because emplace_back may have moved the lines and left
        // `line` dangling. The first line keeps its leading spaces.
        if (lines.back().empty() && p.space && lines.size() > 1)
            continue;  // a wrapped line does not start with the space that broke it
        lines.back().push_back(std::move(p));
    }
    // Trailing spaces would count towards the line width and push centred or right-aligned text
    // off its place.
    for (Line& line : lines) {
        while (!line.empty() && line.back().space)
            line.pop_back();
    }
    return lines;
}

}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, std::string regularFont, std::string boldFont)
    : renderer_(renderer), regularFont_(std::move(regularFont)), boldFont_(std::move(boldFont)) {
    if (!TTF_WasInit() && TTF_Init() != 0)
        spdlog::warn("fonts unavailable: {}", TTF_GetError());
}

// Needs both the renderer and SDL_ttf still running, as textures and fonts are released through
// them.
SdlTextCache::~SdlTextCache() {
    for (auto& [key, entry] : entries_) {
        if (entry.texture)
            SDL_DestroyTexture(entry.texture);
    }
    for (auto& [key, font] : fonts_) {
        if (font)
            TTF_CloseFont(font);
    }
}

TTF_Font* SdlTextCache::Font(int pixelSize, bool bold) {
    const auto key = std::make_pair(pixelSize, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end())
        return it->second;
    TTF_Font* font = TTF_OpenFont((bold ? boldFont_ : regularFont_).c_str(), pixelSize);
    if (!font && !warned_) {
        spdlog::warn("cannot open font {}: {}", bold ? boldFont_ : regularFont_, TTF_GetError());
        warned_ = true;
    }
    // A font that failed to open is remembered as null, so the file is not tried again for that
    // size and weight.
    fonts_[key] = font;
    return font;
}

// Anything that changes the look of the text must be part of this key, or Get returns a stale
// texture. Colours go in as four raw bytes after rounding, so colours that differ only below one
// 8-bit step share an entry.
std::string SdlTextCache::KeyOf(const Request& r) {
    std::string key = std::to_string(r.pixelSize) + (r.bold ? "b" : "r") +
                      std::to_string(r.wrapWidth) + "/" + std::to_string(r.alignment) + "/" +
                      std::to_string(r.lineSpacing) + "/" + std::to_string(r.ellipsisWidth) +
                      (r.ellipsisKeepsEnd ? "e" : "s");
    for (const TextRun& run : r.runs) {
        const SDL_Color c = ToSdl(run.color);
        key += '\x1f';
        key.append(reinterpret_cast<const char*>(&c), sizeof c);
        key += run.text;
    }
    return key;
}

// Measures with the same font that Render draws with, so the cut agrees with the final widths; a
// text that cannot be measured counts as 0 wide.
std::vector<TextRun> SdlTextCache::Shortened(TTF_Font* font, const Request& r) {
    auto measure = [font](const std::string& text) {
        int w = 0, h = 0;
        return TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 ? w : 0;
    };
    return TextEllipsis::Fit(r.runs, r.ellipsisWidth, measure, r.ellipsisKeepsEnd);
}

SDL_Surface* SdlTextCache::Render(const Request& r) {
    TTF_Font* font = Font(r.pixelSize, r.bold);
    if (!font)
        return nullptr;
    std::vector<Piece> pieces = Split(r.ellipsisWidth > 0 ? Shortened(font, r) : r.runs);
    for (Piece& p : pieces) {
        int h = 0;
        if (!p.text.empty())
            TTF_SizeUTF8(font, p.text.c_str(), &p.width, &h);
    }
    const std::vector<Line> lines = Wrap(std::move(pieces), r.wrapWidth);
    const int skip =
        std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(font) * r.lineSpacing)));
    // Starting at 1 gives even an empty text a valid surface.
    int width = 1;
    for (const Line& line : lines)
        width = std::max(width, LineWidth(line));
    // The last line needs its full height, not the line step: three lines with a step of 24 and a
    // font height of 20 take 2 * 24 + 20 = 68. Wrap returns at least one line, so the subtraction
    // cannot wrap around.
    const int height =
        std::max(1, skip * static_cast<int>(lines.size() - 1) + TTF_FontHeight(font));
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out)
        return nullptr;
    SDL_FillRect(out, nullptr, 0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // A line of 60 in a width of 100 leaves 40 free: it starts at 0 on the left, 20 centred
        // and 40 on the right.
        const int free = width - LineWidth(lines[i]);
        int x = r.alignment < 0 ? 0 : (r.alignment == 0 ? free / 2 : free);
        for (const Piece& p : lines[i]) {
            if (!p.space && !p.text.empty()) {
                if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, p.text.c_str(), p.color)) {
                    // Copies the glyphs' colour and alpha unchanged; blending onto the transparent
                    // surface would darken the edges, because alpha is applied again when the
                    // texture is drawn.
                    SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
                    SDL_Rect at{x, static_cast<int>(i) * skip, glyphs->w, glyphs->h};
                    SDL_BlitSurface(glyphs, nullptr, out, &at);
                    SDL_FreeSurface(glyphs);
                }
            }
            // Spaces are not drawn but still move the pen, as does a piece that failed to render.
            x += p.width;
        }
    }
    return out;
}

// The reference stays valid while other texts are added, since map nodes do not move, but not past
// the EndFrame that evicts it. A failed text is kept with a null texture, so callers must check
// for that.
const SdlTextCache::Entry& SdlTextCache::Get(const Request& request) {
    const std::string key = KeyOf(request);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        Entry entry;
        if (SDL_Surface* surface = Render(request)) {
            ++renders_;
            entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            entry.width = surface->w;
            entry.height = surface->h;
            if (entry.texture)
                SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            SDL_FreeSurface(surface);
        }
        it = entries_.emplace(key, entry).first;
    }
    it->second.lastUsed = frame_;
    return it->second;
}

void SdlTextCache::EndFrame(std::uint64_t frames) {
    // Counting comes first, so a text used in the frame just ended has age 1. One last used at 10
    // with a limit of 120 goes when the counter reaches 131.
    ++frame_;
    EvictUnusedTextures(entries_, frame_, frames);
}

}  // namespace host
