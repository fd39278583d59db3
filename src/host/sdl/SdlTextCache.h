#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "host/ui/RichText.h"

namespace host {

// Rasterised texts for one SDL renderer: a text is laid out and drawn once and its texture kept
// until its words, size, colours, wrapping or alignment change (or it goes unused for a while).
class SdlTextCache {
  public:
    struct Request {
        std::vector<TextRun> runs;
        int pixelSize = 16;
        bool bold = false;
        int wrapWidth = 0;  // pixels; 0 keeps every line whole
        int alignment = 0;  // -1 left, 0 centre, 1 right
        float lineSpacing = 1.0f;
        int ellipsisWidth = 0;  // pixels; a wider text is cut and ends in "…"; 0 never cuts
        bool ellipsisKeepsEnd = false;  // the cut falls at the start instead
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    SdlTextCache(SDL_Renderer* renderer, std::string regularFont, std::string boldFont);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    const Entry& Get(const Request& request);
    // Frees the texts not used for `frames` frames; call once a frame.
    void EndFrame(std::uint64_t frames = 120);
    std::size_t Count() const { return entries_.size(); }
    std::size_t Renders() const { return renders_; }

  private:
    TTF_Font* Font(int pixelSize, bool bold);
    SDL_Surface* Render(const Request& request);
    static std::vector<TextRun> Shortened(TTF_Font* font, const Request& request);
    static std::string KeyOf(const Request& request);

    SDL_Renderer* renderer_;
    std::string regularFont_;
    std::string boldFont_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::map<std::string, Entry> entries_;
    std::uint64_t frame_ = 0;
    std::size_t renders_ = 0;
    bool warned_ = false;
};

}  // namespace host
