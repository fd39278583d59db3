#pragma once
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "content/art/ArtCatalogue.h"
#include "host/Engine.h"
#include "host/sdl/SdlRenderer.h"

// The game's frames drawn as the window draws them, into a small software surface, for tests
// that judge what the player sees: how bright a frame is, which texts overflow their boxes.
class DrawnFrames {
  public:
    static constexpr int kWidth = 270;
    static constexpr int kHeight = 480;

    explicit DrawnFrames(host::Engine& engine)
        : engine_(engine),
          surface_(
              SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer_(surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {
        if (renderer_)
            drawer_ = std::make_unique<host::SdlRenderer>(renderer_, ArtCatalogue::Library());
    }
    ~DrawnFrames() {
        drawer_.reset();
        if (renderer_)
            SDL_DestroyRenderer(renderer_);
        if (surface_)
            SDL_FreeSurface(surface_);
    }
    DrawnFrames(const DrawnFrames&) = delete;
    DrawnFrames& operator=(const DrawnFrames&) = delete;

    bool Ready() const { return drawer_ != nullptr; }

    // Draws the current state; the mean relative luminance of the frame, 0 (black) to 1 (white).
    double Luminance() {
        Draw();
        double sum = 0;
        int samples = 0;
        const auto* pixels = static_cast<const Uint32*>(surface_->pixels);
        for (int y = 0; y < kHeight; y += 2) {
            for (int x = 0; x < kWidth; x += 2) {
                const Uint32 p = pixels[y * (surface_->pitch / 4) + x];
                sum += 0.2126 * Linear((p >> 16) & 0xFF) + 0.7152 * Linear((p >> 8) & 0xFF) +
                       0.0722 * Linear(p & 0xFF);
                ++samples;
            }
        }
        return sum / samples;
    }

    // Draws the current state; the texts that did not fit their boxes.
    std::vector<std::string> Overflowing() {
        Draw();
        return drawer_->LastOverflowingTexts();
    }

  private:
    void Draw() {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        drawer_->DrawFrame(engine_, SDL_Rect{0, 0, kWidth, kHeight});
        SDL_RenderPresent(renderer_);
    }
    static double Linear(Uint32 channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }

    host::Engine& engine_;
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::unique_ptr<host::SdlRenderer> drawer_;
};
