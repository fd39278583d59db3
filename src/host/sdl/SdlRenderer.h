#pragma once
#include <string>
#include <vector>

#include <SDL.h>

#include "host/fwd.h"
#include "host/render/PictureLibrary.h"
#include "host/sdl/SdlHandles.h"
#include "host/sdl/SdlSliceCache.h"
#include "host/sdl/SdlStretchCache.h"
#include "host/sdl/SdlTextCache.h"
#include "host/sdl/SdlTextureCache.h"

namespace host {

class Button;
class Camera;
class Canvas;
class Image;
class Text;
class UiParticles;
struct UiRect;

// Draws one frame of an engine into an SDL renderer: the world seen by the main camera (sprites
// and particles back to front, then the darkness lifted by lights), then every canvas in order.
// The same code serves the window, offscreen screenshots and the software renderer.
class SdlRenderer {
  public:
    // The font files; the default is the system's DejaVu Sans.
    struct Fonts {
        std::string regular;
        std::string bold;
        static Fonts System();
    };

    SdlRenderer(SDL_Renderer* renderer, const PictureLibrary& pictures);
    SdlRenderer(SDL_Renderer* renderer, const PictureLibrary& pictures, Fonts fonts);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Draws into `viewport` (output pixels); the engine's screen size is laid out over it.
    // Where the SDL renderer's own viewport shows only part of it (a band of rows), only what
    // shows is drawn.
    void DrawFrame(Engine& engine, const SDL_Rect& viewport);

    std::size_t LastSpriteCount() const { return lastSprites_; }
    const SdlTextCache& Texts() const { return texts_; }
    std::size_t ResizedPictureCount() const { return slices_.Count(); }
    std::size_t StretchedSpriteCount() const { return stretched_.Count(); }
    // Whether sprites drawn at another size are stretched once and kept (on by default with the
    // software renderer); off where frames are drawn one at a time, far apart, such as captures,
    // which would keep the copies without reusing them.
    void KeepStretchedSprites(bool keep) { keepStretched_ = keep; }
    // Whether pictures drawn are painted again when read rather than kept beside their textures
    // (off by default): for the same frames far apart.
    void RepaintPictures(bool repaint) { textures_.ShedPicturesToRepaint(repaint); }
    // Whether the world's textures go once a frame has drawn them for the last time, and all
    // others at the frame's end (off by default): for frames drawn one at a time, far apart, or
    // a band of rows at a time, where the large ones would otherwise all be held at once.
    void DropTexturesOnceDrawn(bool drop) { dropDrawn_ = drop; }
    // The texts of the last frame that did not fit their rectangles even at their own size,
    // by object name: what a screen check at a larger text size looks for.
    const std::vector<std::string>& LastOverflowingTexts() const { return overflowing_; }

  private:
    struct Sprite;
    void BeginFrame(Engine& engine, const SDL_Rect& viewport);
    void DrawVisible(Engine& engine);
    void EndFrame();
    void DrawWorld(Engine& engine);
    void CollectSprites(Engine& engine, const Camera& camera, std::vector<Sprite>& out);
    void CollectParticles(Engine& engine, const Camera& camera, std::vector<Sprite>& out);
    const Picture* SpritePicture(const std::string& name);
    void DrawSprites(const std::vector<Sprite>& sprites);
    void DrawSprite(const Sprite& sprite);
    struct LitArea {
        glm::vec2 centre;  // output pixels
        float radius;
        float intensity;
    };
    void DrawDarkness(Engine& engine, const Camera& camera);
    std::vector<SDL_Rect> LitBoxes(const std::vector<LitArea>& lights) const;
    void FillAround(const std::vector<SDL_Rect>& boxes, SDL_Color night);
    void DrawLitBox(const SDL_Rect& box, const std::vector<LitArea>& lights, float darkness,
                    SDL_Color night);
    void DrawCanvas(const Canvas& canvas);
    void DrawFocus(const Button* focused);
    void DrawImage(const Image& image);
    void DrawText(const Text& text, float canvasScale);
    // The text laid out at the player's text size, or smaller (down to its own size) where
    // that does not fit its rectangle; null when nothing is to be drawn.
    const SdlTextCache::Entry* LayOutText(const Text& text, float canvasScale,
                                          const SDL_FRect& dst);
    void DrawUiParticles(const UiParticles& drawer, float canvasScale);
    void DrawSimple(const std::string& sprite, const SdlTextureCache::Entry& entry,
                    const SDL_FRect& dst, float rotation, SDL_RendererFlip flip, SDL_Color color);
    static SDL_Rect Snapped(const SDL_FRect& r);
    void DrawSliced(const std::string& sprite, const Picture& picture, const SDL_FRect& dst,
                    float borderScale, SDL_Color color);
    void DrawRadial(SDL_Texture* texture, const Image& image, const SDL_FRect& dst,
                    SDL_Color color);
    SDL_FRect ToOutput(const UiRect& screenRect) const;

    SDL_Renderer* renderer_;
    SdlTextureCache textures_;
    SdlTextCache texts_;
    SdlSliceCache slices_;
    SdlStretchCache stretched_;
    bool software_ = false;  // SDL's software renderer, which stretches on the processor
    bool keepStretched_ = true;
    bool dropDrawn_ = false;
    SdlTextureHandle darkness_;
    std::vector<std::uint32_t> darknessPixels_;
    glm::ivec2 darknessSize_{0};
    SdlTextureHandle nightLayer_;
    glm::ivec2 nightLayerSize_{0};
    std::uint32_t nightLayerColor_ = 0;
    SDL_Rect viewport_{};
    // The part of the viewport that shows in the output: all of it, unless a frame is drawn a
    // band of rows at a time.
    SDL_Rect visible_{};
    glm::vec2 screen_{1.0f};
    float outputScale_ = 1.0f;  // output pixels per screen pixel
    std::size_t lastSprites_ = 0;
    float textScale_ = 1.0f;
    std::vector<std::string> overflowing_;
};

}  // namespace host
