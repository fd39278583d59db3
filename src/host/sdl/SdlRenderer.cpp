/*
 * Draws one frame of the engine's scene with SDL's 2D renderer: the world's sprites and particles,
 * the darkness with its lights, the canvases, and a ring around the focused button. DrawFrame
 * first has BeginFrame set the viewport, the visible part and the scales that the later steps
 * read, and EndFrame closes the frame in the texture caches. World pictures are collected and
 * sorted before they are drawn, while canvas graphics are drawn as they are listed. Much of the
 * code picks a way of copying, because stretching is costly for the software renderer.
 */
#include "host/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/Platform.h"
#include "host/ReferenceScreen.h"
#include "host/render/Camera.h"
#include "host/render/Light.h"
#include "host/render/LiveList.h"
#include "host/render/ParticleSystem.h"
#include "host/render/SpriteRenderer.h"
#include "host/render/UiParticles.h"
#include "host/sdl/SdlScaledCopy.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "host/ui/UiEventSystem.h"

namespace host {
namespace {
// Below this scale an interface element counts as shrunk out of sight.
constexpr float kVanishedScale = 0.02f;

// The height of the strip the night is copied from: tall enough that a screen takes few copies.
constexpr int kNightStripRows = 64;

Uint8 ToByte(float v) {
    // Clamping comes before the cast, so a colour above 1 stays at 255 instead of wrapping round.
    // 0.5 gives 127.5, which rounds to 128.
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(glm::vec4 c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

SDL_RendererFlip FlipOf(bool x, bool y) {
    return static_cast<SDL_RendererFlip>((x ? SDL_FLIP_HORIZONTAL : 0) |
                                         (y ? SDL_FLIP_VERTICAL : 0));
}

// The comparisons are strict: a sprite that ends exactly on the edge of the visible area does not
// overlap it and is left out.
bool Overlaps(const SDL_FRect& a, const SDL_Rect& b) {
    return a.x < static_cast<float>(b.x + b.w) && a.y < static_cast<float>(b.y + b.h) &&
           a.x + a.w > static_cast<float>(b.x) && a.y + a.h > static_cast<float>(b.y);
}

// A null centre makes SDL turn the picture about the middle of `dst`.
void Copy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, double angle,
          SDL_RendererFlip flip) {
    if (flip == SDL_FLIP_NONE && angle == 0.0)
        SDL_RenderCopyF(r, t, src, &dst);
    else
        SDL_RenderCopyExF(r, t, src, &dst, angle, nullptr, flip);
}

// The texels of a `tw` × `th` texture that an unturned copy to `dst` shows inside `clip`,
// widened to whole texels (`src`), and the rectangle they cover (`part`). The software
// renderer scales a blended copy through a temporary surface of the whole destination, so a
// picture zoomed far past the screen costs what its off-screen part would, unless only the
// visible part is copied.
bool VisiblePart(int tw, int th, const SDL_FRect& dst, const SDL_Rect& clip, SDL_RendererFlip flip,
                 SDL_Rect& src, SDL_FRect& part) {
    if (tw <= 0 || th <= 0 || dst.w <= 0.0f || dst.h <= 0.0f)
        return false;
    // Output pixels per texel in each direction. The test above keeps both greater than zero, so
    // the divisions below are defined.
    const float sx = dst.w / static_cast<float>(tw), sy = dst.h / static_cast<float>(th);
    const float left = std::max(dst.x, static_cast<float>(clip.x));
    const float top = std::max(dst.y, static_cast<float>(clip.y));
    const float right = std::min(dst.x + dst.w, static_cast<float>(clip.x + clip.w));
    const float bottom = std::min(dst.y + dst.h, static_cast<float>(clip.y + clip.h));
    if (right <= left || bottom <= top)
        return false;
    // Floor at the near edge and ceil at the far one keep texels that show only in part. A picture
    // of 100 texels drawn 1000 wide from x = -250, in a clip from 0 to 500, has sx = 10, x0 = 25
    // and x1 = 75. The clamps catch rounding that would step outside the texture.
    const int x0 = std::clamp(static_cast<int>(std::floor((left - dst.x) / sx)), 0, tw);
    const int x1 = std::clamp(static_cast<int>(std::ceil((right - dst.x) / sx)), x0, tw);
    const int y0 = std::clamp(static_cast<int>(std::floor((top - dst.y) / sy)), 0, th);
    const int y1 = std::clamp(static_cast<int>(std::ceil((bottom - dst.y) / sy)), y0, th);
    // Placed by whole texels and not by the clip, so the part lies exactly where the full copy
    // would have put it. It can reach past the clip by less than a texel on each side, which the
    // renderer's clip rectangle trims.
    part = {dst.x + static_cast<float>(x0) * sx, dst.y + static_cast<float>(y0) * sy,
            static_cast<float>(x1 - x0) * sx, static_cast<float>(y1 - y0) * sy};
    // A mirrored copy shows the texture from its other end, so the source is counted from there.
    // With x0 = 10 and x1 = 30 of 100 texels, it starts at 100 - 30 = 70.
    src = {(flip & SDL_FLIP_HORIZONTAL) ? tw - x1 : x0, (flip & SDL_FLIP_VERTICAL) ? th - y1 : y0,
           x1 - x0, y1 - y0};
    return src.w > 0 && src.h > 0;
}

// The settings stay on the texture after the copy, and sprites of one name share a texture, so
// they are set again for each sprite. Blending is left off only when the picture is opaque and the
// colour's alpha is 255, since nothing then shows through.
void Tint(SDL_Texture* t, SDL_Color c, bool opaque) {
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    SDL_SetTextureBlendMode(t, opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

}  // namespace

// One world picture ready to draw, with `dst` in output pixels. `name` points into the
// SpriteRenderer or ParticleSystem it came from, so an entry is good only while that component
// lives, within the frame that collected it.
struct SdlRenderer::Sprite {
    const std::string* name = nullptr;
    SDL_FRect dst{};
    SDL_Color color{};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    int order = 0;
    float depth = 0.0f;
    std::size_t sequence = 0;
    bool opaque = false;
};

SdlRenderer::Fonts SdlRenderer::Fonts::System() {
    return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
            "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const PictureLibrary& pictures)
    : SdlRenderer(renderer, pictures, Fonts::System()) {}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const PictureLibrary& pictures, Fonts fonts)
    : renderer_(renderer),
      textures_(renderer, pictures),
      texts_(renderer, std::move(fonts.regular), std::move(fonts.bold)),
      slices_(renderer, textures_),
      stretched_(renderer, textures_) {
    SDL_RendererInfo info{};
    // Asked of the renderer itself, because the platform may have fallen back to the software one.
    // A query that fails counts as not software.
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SdlRenderer::~SdlRenderer() = default;

// Sets the state that ToOutput and the drawing steps read, so it has to run before them in each
// frame.
void SdlRenderer::BeginFrame(Engine& engine, const SDL_Rect& viewport) {
    viewport_ = viewport;
    // Kept at one pixel or more, because the next line divides by the width.
    screen_ = glm::max(glm::vec2(engine.GetPlatform().ScreenSize()), glm::vec2(1.0f));
    // Output pixels per screen unit: 1 when the viewport is as wide as the platform's screen, 2
    // when a 540-wide screen is drawn into a viewport 1080 wide.
    outputScale_ = static_cast<float>(viewport.w) / screen_.x;
    textures_.SetTargetScale(static_cast<float>(viewport.h) / kReferenceScreen.y);
    // The setting can only enlarge text, to twice its size at most. LayOutText starts from this
    // scale and steps down towards 1.
    textScale_ = std::clamp(engine.accessibility.textScale, 1.0f, 2.0f);
    overflowing_.clear();
    // SDL's own viewport places a frame drawn a band at a time over the output; sprites are
    // then still placed at whole pixels of the whole frame, as SDL snaps before it shifts.
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    SDL_Rect shift{};
    SDL_RenderGetViewport(renderer_, &shift);
    // The output in the frame's own coordinates. With SDL's viewport moved to y = -600 and an
    // output 200 rows high, this band holds rows 600 to 800 of the frame.
    const SDL_Rect output{-shift.x, -shift.y, width, height};
    if (!SDL_IntersectRect(&viewport_, &output, &visible_))
        visible_ = {};
    SDL_RenderSetClipRect(renderer_, &visible_);
}

void SdlRenderer::DrawFrame(Engine& engine, const SDL_Rect& viewport) {
    BeginFrame(engine, viewport);
    if (!SDL_RectEmpty(&visible_))
        DrawVisible(engine);
    // Runs even when nothing was visible, so the caches are told of the end of each frame. The
    // clip is lifted last, or it would also cut what is drawn after this frame.
    EndFrame();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

// Frames drawn far apart (or a band at a time) keep no texture from one to the next.
void SdlRenderer::EndFrame() {
    if (!dropDrawn_) {
        texts_.EndFrame();
        slices_.EndFrame();
        stretched_.EndFrame();
        return;
    }
    texts_.EndFrame(0);
    slices_.EndFrame(0);
    stretched_.EndFrame(0);
    textures_.Clear();
}

void SdlRenderer::DrawVisible(Engine& engine) {
    DrawWorld(engine);
    for (const Canvas* canvas : UiEventSystem::Canvases(engine))
        DrawCanvas(*canvas);
    DrawFocus(UiEventSystem::FocusedButton(engine));
}

// Interface rectangles are measured in screen units from the top left of the game's area, so they
// are scaled first and then moved to the viewport's corner.
SDL_FRect SdlRenderer::ToOutput(const UiRect& r) const {
    return {static_cast<float>(viewport_.x) + r.min.x * outputScale_,
            static_cast<float>(viewport_.y) + r.min.y * outputScale_, r.size.x * outputScale_,
            r.size.y * outputScale_};
}

// A warm frame around the focused button, over every canvas: it only stands on a button that a
// press would reach, so nothing that covers the button is drawn over by it.
void SdlRenderer::DrawFocus(const Button* focused) {
    const RectTransform* rect = focused ? focused->GetComponent<RectTransform>() : nullptr;
    if (!rect)
        return;
    constexpr float kThicknessReference = 8.0f;
    constexpr float kGapReference = 6.0f;
    const float scale = static_cast<float>(viewport_.h) / kReferenceScreen.y;
    // The bar never gets thinner than 2 pixels, so the ring still shows in a small window: at a
    // fifth of the reference height, 8 would come to 1.6.
    const float t = std::max(2.0f, kThicknessReference * scale);
    const float gap = kGapReference * scale;
    const SDL_FRect r = ToOutput(rect->ScreenRect().rect);
    const SDL_FRect outer{r.x - gap - t, r.y - gap - t, r.w + 2.0f * (gap + t),
                          r.h + 2.0f * (gap + t)};
    // The side bars begin under the top one and end above the bottom one, so no corner is painted
    // twice.
    const SDL_FRect bars[] = {{outer.x, outer.y, outer.w, t},
                              {outer.x, outer.y + outer.h - t, outer.w, t},
                              {outer.x, outer.y + t, t, outer.h - 2.0f * t},
                              {outer.x + outer.w - t, outer.y + t, t, outer.h - 2.0f * t}};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 255, 214, 102, 255);
    SDL_RenderFillRectsF(renderer_, bars, 4);
}

// ---- world ----

void SdlRenderer::DrawWorld(Engine& engine) {
    const Camera* camera = Camera::Main(engine);
    // Without a main camera neither background nor darkness is painted and what lies under the
    // viewport stays; the canvases are still drawn.
    if (!camera)
        return;
    const SDL_Color bg = ToSdl(camera->backgroundColor);
    // The background replaces what was there, and its own alpha is ignored in favour of 255.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(renderer_, &viewport_);
    std::vector<Sprite> sprites;
    CollectSprites(engine, *camera, sprites);
    CollectParticles(engine, *camera, sprites);
    // Sorting order outweighs depth: a sprite of order 1 covers one of order 0 even from farther
    // away. Within one order the farther sprite is drawn first and the nearer one over it. Equal
    // ones keep the order of collection, with particles after sprites.
    std::stable_sort(sprites.begin(), sprites.end(), [](const Sprite& a, const Sprite& b) {
        if (a.order != b.order)
            return a.order < b.order;
        if (a.depth != b.depth)
            return a.depth > b.depth;
        return a.sequence < b.sequence;
    });
    DrawSprites(sprites);
    lastSprites_ = sprites.size();
    // Drawn after the sprites and before any canvas, so the night falls on the world and leaves
    // the interface bright.
    if (camera->darkness > 0.0f)
        DrawDarkness(engine, *camera);
}

// Where textures go once drawn, the world's textures are made as their sprites are drawn, so
// that no two of the large ones are held at once; elsewhere each is made when first seen.
const Picture* SdlRenderer::SpritePicture(const std::string& name) {
    if (dropDrawn_) {
        // Placing a sprite needs only the picture's size and pivot, so no texture is made yet;
        // DrawSprite asks for it later. Both ways return null for a picture that cannot be drawn.
        const Picture* picture = textures_.Pictures().Get(name);
        return picture && !picture->Empty() ? picture : nullptr;
    }
    const SdlTextureCache::Entry& entry = textures_.Get(name);
    return entry.texture ? entry.picture : nullptr;
}

void SdlRenderer::DrawSprites(const std::vector<Sprite>& sprites) {
    if (!dropDrawn_) {
        for (const Sprite& s : sprites)
            DrawSprite(s);
        return;
    }
    // The index at which each picture is drawn for the last time. For pictures a, b, a, c, the
    // texture of b is released after index 1 and that of a after index 2. The keys are views of
    // names held by the components, which outlast this loop.
    std::map<std::string_view, std::size_t> lastUse;
    for (std::size_t i = 0; i < sprites.size(); ++i)
        lastUse[*sprites[i].name] = i;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        DrawSprite(sprites[i]);
        if (lastUse[*sprites[i].name] == i)
            textures_.Release(*sprites[i].name);
    }
}

void SdlRenderer::CollectSprites(Engine& engine, const Camera& camera, std::vector<Sprite>& out) {
    for (const SpriteRenderer* r : LiveList<SpriteRenderer>::Of(engine)) {
        if (r->sprite.empty() || r->color.a <= 0.0f)
            continue;
        const Picture* shape = SpritePicture(r->sprite);
        if (!shape)
            continue;
        const Picture& picture = *shape;
        const glm::vec3 at = camera.WorldToScreenPoint(r->transform().Position(), screen_);
        // The lookup above may already have fetched the texture, so the cache is told that this
        // sprite will not be drawn. The same goes for one outside the visible area below.
        if (at.z <= camera.nearClipPlane || at.z >= camera.farClipPlane) {
            textures_.GiveBackUndrawn(r->sprite);
            continue;
        }
        const glm::vec3 scale = r->transform().LossyScale();
        // A size set on the renderer takes the place of the picture's own, and its x alone decides
        // this for both directions. The sign of the scale is dropped here and comes back as a
        // flip.
        const glm::vec2 world = (r->size.x > 0.0f ? r->size : picture.WorldSize()) *
                                glm::abs(glm::vec2(scale.x, scale.y));
        // Output pixels per world unit at this sprite's depth. With 100 pixels per unit and an
        // output scale of 1.5, a sprite 2 units wide covers 300 pixels.
        const float ppu = camera.PixelsPerUnitAt(at.z, screen_) * outputScale_;
        const glm::vec2 size = world * ppu;
        Sprite s;
        s.name = &r->sprite;
        // The pivot is measured from the bottom left while output rows run downwards, hence 1 -
        // pivot.y. With the pivot at (0.5, 0) and a height of 200, the top edge lies 200 pixels
        // above the sprite's point and half the width is to its left.
        s.dst = {static_cast<float>(viewport_.x) + at.x * outputScale_ - size.x * picture.pivot.x,
                 static_cast<float>(viewport_.y) + at.y * outputScale_ -
                     size.y * (1.0f - picture.pivot.y),
                 size.x, size.y};
        if (!Overlaps(s.dst, visible_)) {
            textures_.GiveBackUndrawn(r->sprite);
            continue;
        }
        s.color = ToSdl(r->color);
        // A negative scale mirrors the sprite as well, and together with the flip setting the two
        // cancel out, which the inequality expresses.
        s.flip = FlipOf(r->flipX != (scale.x < 0.0f), r->flipY != (scale.y < 0.0f));
        s.order = r->sortingOrder;
        s.depth = at.z;
        s.sequence = out.size();
        s.opaque = picture.opaque;
        out.push_back(s);
    }
}

void SdlRenderer::CollectParticles(Engine& engine, const Camera& camera, std::vector<Sprite>& out) {
    for (const ParticleSystem* system : LiveList<ParticleSystem>::Of(engine)) {
        // Those drawn on a canvas are drawn there only.
        if (system->ParticleCount() == 0 || system->GetComponent<UiParticles>())
            continue;
        const Picture* picture = SpritePicture(system->sprite);
        if (!picture)
            continue;
        // A particle's size is its width; the height follows from the picture, so a 64 by 32
        // picture is drawn half as high as it is wide.
        const float aspect =
            static_cast<float>(picture->height) / static_cast<float>(picture->width);
        for (const Particle& p : system->Particles()) {
            const glm::vec3 at = camera.WorldToScreenPoint(system->WorldPosition(p), screen_);
            if (at.z <= camera.nearClipPlane)
                continue;
            const float w =
                system->SizeAt(p) * camera.PixelsPerUnitAt(at.z, screen_) * outputScale_;
            // `flip` and `opaque` keep their defaults, so particles are blended even when their
            // picture has no transparent parts.
            Sprite s;
            s.name = &system->sprite;
            s.dst = {static_cast<float>(viewport_.x) + at.x * outputScale_ - w * 0.5f,
                     static_cast<float>(viewport_.y) + at.y * outputScale_ - w * aspect * 0.5f, w,
                     w * aspect};
            if (!Overlaps(s.dst, visible_))
                continue;
            s.color = ToSdl(system->ColorAt(p));
            s.order = system->sortingOrder;
            s.depth = at.z;
            s.sequence = out.size();
            out.push_back(s);
        }
    }
}

// The software renderer places a copy at whole pixels, truncating; a stretched copy made for
// that rectangle is then copied one to one.
void SdlRenderer::DrawSprite(const Sprite& s) {
    const SdlTextureCache::Entry& entry = textures_.Get(*s.name);
    if (!entry.texture)
        return;
    if (software_ && keepStretched_) {
        const SDL_Rect to{static_cast<int>(s.dst.x), static_cast<int>(s.dst.y),
                          static_cast<int>(s.dst.w), static_cast<int>(s.dst.h)};
        int tw = 0, th = 0;
        SDL_QueryTexture(entry.texture, nullptr, nullptr, &tw, &th);
        // A texture that already has the drawn size needs no stretched copy. When the cache gives
        // none, the direct copy below takes over.
        if (to.w != tw || to.h != th) {
            if (SDL_Texture* stretched = stretched_.Get(*s.name, entry, to.w, to.h)) {
                Tint(stretched, s.color, s.opaque);
                if (s.flip == SDL_FLIP_NONE)
                    SDL_RenderCopy(renderer_, stretched, nullptr, &to);
                else
                    SDL_RenderCopyEx(renderer_, stretched, nullptr, &to, 0.0, nullptr, s.flip);
                return;
            }
        }
    }
    Tint(entry.texture, s.color, s.opaque);
    // SdlScaledCopy is given no flip, so mirrored sprites go through SDL's own copy.
    if (software_ && s.flip == SDL_FLIP_NONE)
        SdlScaledCopy::Draw(renderer_, entry.texture, s.dst, visible_);
    else
        Copy(renderer_, entry.texture, nullptr, s.dst, 0.0, s.flip);
}

// The night over the world: one flat layer, cut open around the lights; inside each lit box a
// coarse texture of the lifted darkness is stretched smoothly. Only the boxes pay for stretching.
void SdlRenderer::DrawDarkness(Engine& engine, const Camera& camera) {
    std::vector<LitArea> lights;
    for (const Light* l : LiveList<Light>::Of(engine)) {
        const glm::vec3 at = camera.WorldToScreenPoint(l->transform().Position(), screen_);
        // The test on the radius matters beyond speed, because DrawLitBox divides by it.
        if (at.z <= camera.nearClipPlane || l->intensity <= 0.0f || l->radius <= 0.0f)
            continue;
        const glm::vec2 centre = glm::vec2(viewport_.x, viewport_.y) + glm::vec2(at) * outputScale_;
        const float radius = l->radius * camera.PixelsPerUnitAt(at.z, screen_) * outputScale_;
        lights.push_back({centre, radius, l->intensity});
    }
    // The alpha is the darkness itself: FillAround blends by it, while DrawLitBox takes only the
    // colour from here and works out an alpha per texel.
    const SDL_Color night = ToSdl(glm::vec4(camera.darknessColor, camera.darkness));
    const std::vector<SDL_Rect> boxes = LitBoxes(lights);
    FillAround(boxes, night);
    for (const SDL_Rect& box : boxes) {
        if (SDL_HasIntersection(&box, &visible_))
            DrawLitBox(box, lights, camera.darkness, night);
    }
}

std::vector<SDL_Rect> SdlRenderer::LitBoxes(const std::vector<LitArea>& lights) const {
    std::vector<SDL_Rect> boxes;
    for (const LitArea& l : lights) {
        // Floor and the extra pixel make the box hold the whole circle. For a centre at 100.5 and
        // a radius of 10.2 it starts at 90 and is 21 + 1 = 22 wide, so it ends at 112 while the
        // circle ends at 110.7.
        SDL_Rect box{static_cast<int>(std::floor(l.centre.x - l.radius)),
                     static_cast<int>(std::floor(l.centre.y - l.radius)),
                     static_cast<int>(std::ceil(l.radius * 2)) + 1,
                     static_cast<int>(std::ceil(l.radius * 2)) + 1};
        SDL_Rect clipped;
        // Cut to the whole viewport and not to the visible part. Each band of a frame thus arrives
        // at the same boxes, and so at the same grid in DrawLitBox, and the darkness matches from
        // one band to the next.
        if (SDL_IntersectRect(&box, &viewport_, &clipped))
            boxes.push_back(clipped);
    }
    // Overlapping boxes become one, so no part of the screen is darkened twice.
    for (bool merged = true; merged;) {
        // A merged box can reach one that was already passed, so the search starts over after each
        // merge and ends with a full pass that finds no overlap. Corners that the union adds
        // outside the circles get the full darkness in DrawLitBox.
        merged = false;
        for (std::size_t i = 0; i < boxes.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < boxes.size() && !merged; ++j) {
                if (SDL_HasIntersection(&boxes[i], &boxes[j])) {
                    SDL_UnionRect(&boxes[i], &boxes[j], &boxes[i]);
                    boxes.erase(boxes.begin() + static_cast<long>(j));
                    merged = true;
                }
            }
        }
    }
    return boxes;
}

// Flat darkness over the viewport except the boxes, band by band. The pieces are cut from an
// opaque strip of the night's colour, as wide as the viewport and a few rows high, and copied
// one to one, a strip's height at a time, blended by the night's alpha as the texture's own:
// the software renderer blends a copy of one alpha for the whole texture about twice as fast
// as one with an alpha per pixel, and far faster than it fills blended rectangles.
void SdlRenderer::FillAround(const std::vector<SDL_Rect>& boxes, SDL_Color night) {
    const std::uint32_t rgb =
        0xFF000000u | (static_cast<std::uint32_t>(night.r) << 16) | (night.g << 8) | night.b;
    const glm::ivec2 strip{visible_.w, std::min(visible_.h, kNightStripRows)};
    // The strip is remade only when its size or colour changes. A night that merely deepens or
    // fades alters the alpha set below.
    if (!nightLayer_ || nightLayerSize_ != strip || nightLayerColor_ != rgb) {
        nightLayer_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888,
                                            SDL_TEXTUREACCESS_STATIC, strip.x, strip.y));
        if (!nightLayer_)
            return;
        const std::vector<std::uint32_t> pixels(static_cast<std::size_t>(strip.x) * strip.y, rgb);
        SDL_UpdateTexture(nightLayer_.get(), nullptr, pixels.data(), strip.x * 4);
        SDL_SetTextureBlendMode(nightLayer_.get(), SDL_BLENDMODE_BLEND);
        nightLayerSize_ = strip;
        nightLayerColor_ = rgb;
    }
    SDL_SetTextureAlphaMod(nightLayer_.get(), night.a);
    const int first = visible_.y, last = visible_.y + visible_.h;
    // The tops and bottoms of the boxes, held to the visible rows, cut the screen into bands. With
    // rows 0 to 800 visible and a box from 200 to 500, the edges are 0, 200, 500 and 800, and only
    // the middle band has a hole.
    std::vector<int> edges{first, last};
    for (const SDL_Rect& b : boxes)
        edges.insert(edges.end(),
                     {std::clamp(b.y, first, last), std::clamp(b.y + b.h, first, last)});
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    auto fill = [this, strip](int x, int y, int w, int h) {
        // A piece 150 rows high takes copies of 64, 64 and 22 rows from a full strip. The loop
        // needs a strip at least one row high, which holds because DrawFrame draws nothing when
        // the visible part is empty.
        for (int row = 0; row < h; row += strip.y) {
            const int rows = std::min(strip.y, h - row);
            const SDL_Rect src{x - visible_.x, 0, w, rows};
            const SDL_Rect dst{x, y + row, w, rows};
            SDL_RenderCopy(renderer_, nightLayer_.get(), &src, &dst);
        }
    };
    for (std::size_t e = 0; e + 1 < edges.size(); ++e) {
        const int top = edges[e], bottom = edges[e + 1];
        std::vector<std::pair<int, int>> covered;
        for (const SDL_Rect& b : boxes) {
            // Box edges are also band edges, so a box either spans a band from top to bottom or is
            // not in it; none covers it in part.
            if (b.y <= top && b.y + b.h >= bottom)
                covered.push_back({b.x, b.x + b.w});
        }
        std::sort(covered.begin(), covered.end());
        // Walks from left to right and fills the gap before each box, then the rest. Over columns
        // 0 to 540 with boxes at 100 to 200 and 300 to 400, it fills 0 to 100, 200 to 300 and 400
        // to 540.
        int x = visible_.x;
        for (const auto& [from, to] : covered) {
            if (from > x)
                fill(x, top, from - x, bottom - top);
            x = std::max(x, to);
        }
        if (x < visible_.x + visible_.w)
            fill(x, top, visible_.x + visible_.w - x, bottom - top);
    }
}

void SdlRenderer::DrawLitBox(const SDL_Rect& box, const std::vector<LitArea>& lights,
                             float darkness, SDL_Color night) {
    constexpr int kCell = 4;  // output pixels per texel
    // The extra texel puts one on each edge of the box, and the minimum of 2 keeps the divisor of
    // `step` above zero. A box of 200 by 120 gets 51 by 31 texels, 4 pixels apart.
    const int w = std::max(2, box.w / kCell + 1), h = std::max(2, box.h / kCell + 1);
    // The texture grows and never shrinks, so boxes of different sizes share one instead of each
    // making its own.
    if (!darkness_ || darknessSize_.x < w || darknessSize_.y < h) {
        darknessSize_ = glm::max(darknessSize_, glm::ivec2(w, h));
        darkness_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STREAMING, darknessSize_.x,
                                          darknessSize_.y));
        if (!darkness_)
            return;
        SDL_SetTextureBlendMode(darkness_.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(darkness_.get(), SDL_ScaleModeLinear);
    }
    darknessPixels_.resize(static_cast<std::size_t>(w) * h);
    const std::uint32_t rgb =
        (static_cast<std::uint32_t>(night.r) << 16) | (night.g << 8) | night.b;
    const glm::vec2 step{static_cast<float>(box.w) / static_cast<float>(w - 1),
                         static_cast<float>(box.h) / static_cast<float>(h - 1)};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const glm::vec2 p = glm::vec2(box.x, box.y) + glm::vec2(x, y) * step;
            float alpha = darkness;
            // Tests all lights and not one per box, since a merged box holds several. q is 1 at a
            // light's centre and 0 at its rim, and squaring it softens the edge. Halfway out q is
            // 0.75, so an intensity of 1 lifts 0.5625 and leaves 0.4375 of the darkness. The
            // factors multiply, so overlapping lights brighten further without the alpha falling
            // below zero.
            for (const LitArea& l : lights) {
                const glm::vec2 d = (p - l.centre) / l.radius;
                const float q = 1.0f - glm::dot(d, d);
                if (q > 0.0f)
                    alpha *= 1.0f - std::min(1.0f, l.intensity * q * q);
            }
            darknessPixels_[static_cast<std::size_t>(y) * w + x] =
                (static_cast<std::uint32_t>(ToByte(alpha)) << 24) | rgb;
        }
    }
    // Only this corner of the texture is written and read; beyond it may lie texels of an earlier,
    // larger box.
    const SDL_Rect area{0, 0, w, h};
    SDL_UpdateTexture(darkness_.get(), &area, darknessPixels_.data(), w * 4);
    const SDL_FRect to{static_cast<float>(box.x), static_cast<float>(box.y),
                       static_cast<float>(box.w), static_cast<float>(box.h)};
    SdlScaledCopy::Draw(renderer_, darkness_.get(), area, to, visible_);
}

// ---- canvases ----

void SdlRenderer::DrawCanvas(const Canvas& canvas) {
    std::vector<Graphic*> graphics;
    UiEventSystem::CollectGraphics(canvas, graphics);
    const float canvasScale = canvas.ScaleFactor();
    // Later graphics cover earlier ones. A graphic of any other kind is passed over without
    // drawing.
    for (const Graphic* g : graphics) {
        if (const auto* image = dynamic_cast<const Image*>(g))
            DrawImage(*image);
        else if (const auto* text = dynamic_cast<const Text*>(g))
            DrawText(*text, canvasScale);
        else if (const auto* particles = dynamic_cast<const UiParticles*>(g))
            DrawUiParticles(*particles, canvasScale);
    }
}

void SdlRenderer::DrawImage(const Image& image) {
    const RectTransform* rect = image.Rect();
    const SDL_Color color = ToSdl(image.DrawColor());
    if (!rect || color.a == 0)
        return;
    const RectTransform::ScreenArea area = rect->ScreenRect();
    SDL_FRect dst = ToOutput(area.rect);
    if (image.sprite.empty()) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer_, &dst);
        return;
    }
    const SdlTextureCache::Entry& entry = textures_.Get(image.sprite);
    if (!entry.texture)
        return;
    const Picture& picture = *entry.picture;
    if (image.preserveAspect) {
        // The smaller of the two ratios fits the picture both ways. A 100 by 50 picture in a box
        // of 200 by 200 gets fit = 2, becomes 200 by 100 and moves down by 50 to stand in the
        // middle.
        const float fit = std::min(dst.w / static_cast<float>(picture.width),
                                   dst.h / static_cast<float>(picture.height));
        const float w = static_cast<float>(picture.width) * fit,
                    h = static_cast<float>(picture.height) * fit;
        dst = {dst.x + (dst.w - w) * 0.5f, dst.y + (dst.h - h) * 0.5f, w, h};
    }
    // DrawSimple relies on this when it copies the picture's own texture, as does the partial fill
    // at the end. Panels, resized copies and radial fills set their colour themselves.
    Tint(entry.texture, color, picture.opaque);
    const SDL_RendererFlip flip = FlipOf(area.mirrorX, area.mirrorY);
    const Canvas* canvas = rect->GetCanvas();
    switch (image.type) {
        case Image::Type::Sliced:
            DrawSliced(image.sprite, picture, dst,
                       canvas ? canvas->ScaleFactor() * outputScale_ : outputScale_, color);
            return;
        case Image::Type::Filled:
            // A fill that is not radial breaks out of the switch, and the code after it cuts the
            // picture to the filled rectangle.
            if (image.fillMethod == Image::FillMethod::Radial360) {
                DrawRadial(entry.texture, image, dst, color);
                return;
            }
            break;
        case Image::Type::Simple:
            DrawSimple(image.sprite, entry, dst, area.rotation, flip, color);
            return;
    }
    const glm::vec4 b = image.FillBounds();
    int tw = 0, th = 0;
    SDL_QueryTexture(entry.texture, nullptr, nullptr, &tw, &th);
    // The bounds are fractions with y counted upwards, while texture rows count downwards, hence 1
    // - b.w. For bounds of (0, 0, 1, 0.25) on a 100 by 200 texture, the source is the bottom 50
    // rows, from row 150. `part` takes the same share of `dst`, so the picture is uncovered and
    // not squeezed.
    const SDL_Rect src{static_cast<int>(b.x * tw), static_cast<int>((1.0f - b.w) * th),
                       std::max(0, static_cast<int>((b.z - b.x) * tw)),
                       std::max(0, static_cast<int>((b.w - b.y) * th))};
    if (src.w <= 0 || src.h <= 0)
        return;
    const SDL_FRect part{dst.x + b.x * dst.w, dst.y + (1.0f - b.w) * dst.h, (b.z - b.x) * dst.w,
                         (b.w - b.y) * dst.h};
    Copy(renderer_, entry.texture, &src, part, 0.0, flip);
}

void SdlRenderer::DrawUiParticles(const UiParticles& drawer, float canvasScale) {
    const ParticleSystem* system = drawer.System();
    const RectTransform* rect = drawer.Rect();
    if (!system || !rect || system->ParticleCount() == 0)
        return;
    const SdlTextureCache::Entry& entry = textures_.Get(system->sprite);
    if (!entry.texture)
        return;
    const float aspect =
        static_cast<float>(entry.picture->height) / static_cast<float>(entry.picture->width);
    const glm::vec2 centre = rect->ScreenRect().rect.Center();
    const glm::vec3 origin = system->transform().Position();
    const float pixels = drawer.pixelsPerUnit * canvasScale;
    const glm::vec4 tint = drawer.DrawColor();
    for (const Particle& p : system->Particles()) {
        // Measured from the system's own position, so the particles gather round the rectangle's
        // centre wherever the system stands in the world. y is negated because screen rows run
        // downwards.
        const glm::vec3 local = system->WorldPosition(p) - origin;
        const glm::vec2 at = centre + glm::vec2(local.x, -local.y) * pixels;
        const glm::vec2 size = glm::vec2(1.0f, aspect) * system->SizeAt(p) * pixels;
        // Each particle has its own colour, so the shared texture is tinted again before each
        // copy.
        Tint(entry.texture, ToSdl(system->ColorAt(p) * tint), false);
        Copy(renderer_, entry.texture, nullptr, ToOutput({at - size * 0.5f, size}), 0.0,
             SDL_FLIP_NONE);
    }
}

// An image drawn at another size than its texture is resized once and then copied as it is;
// turned images are left to the renderer, and so are images larger than the output: a zoom
// through the screen would otherwise make a texture many times the screen's size every frame.
void SdlRenderer::DrawSimple(const std::string& sprite, const SdlTextureCache::Entry& entry,
                             const SDL_FRect& dst, float rotation, SDL_RendererFlip flip,
                             SDL_Color color) {
    const SDL_Rect to = Snapped(dst);
    int tw = 0, th = 0;
    SDL_QueryTexture(entry.texture, nullptr, nullptr, &tw, &th);
    // Multiplied as long long, because a picture zoomed to 60000 by 60000 has 3.6 billion pixels,
    // more than an int holds.
    const bool fitsOutput =
        static_cast<long long>(to.w) * to.h <= static_cast<long long>(viewport_.w) * viewport_.h;
    SDL_Texture* texture = entry.texture;
    if (rotation == 0.0f && (to.w != tw || to.h != th) && fitsOutput) {
        // When there is no resized copy, `texture` stays the picture's own and the direct ways
        // below are used.
        if (SDL_Texture* resized = slices_.Get(sprite, *entry.picture, to.w, to.h, 1.0f, false)) {
            texture = resized;
            Tint(texture, color, false);
        }
    }
    if (texture == entry.texture) {
        SDL_Rect src;
        SDL_FRect part;
        // An unturned picture larger than the output is drawn only where it shows. This branch
        // serves the software renderer without mirroring, the next one the rest; there, false from
        // VisiblePart means nothing of it is on screen.
        if (rotation == 0.0f && !fitsOutput && software_ && flip == SDL_FLIP_NONE) {
            SdlScaledCopy::Draw(renderer_, texture, dst, visible_);
            return;
        }
        if (rotation == 0.0f && !fitsOutput) {
            if (VisiblePart(tw, th, dst, visible_, flip, src, part))
                Copy(renderer_, texture, &src, part, 0.0, flip);
            return;
        }
        // Left for this line are turned pictures, those already at their drawn size, and those for
        // which no resized copy was to be had.
        Copy(renderer_, texture, nullptr, dst, rotation, flip);
        return;
    }
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopy(renderer_, texture, nullptr, &to);
    else
        SDL_RenderCopyEx(renderer_, texture, nullptr, &to, 0.0, nullptr, flip);
}

SDL_Rect SdlRenderer::Snapped(const SDL_FRect& r) {
    // Rounds both edges instead of the corner and the size, so rectangles that share an edge still
    // meet. From 10.4 with a width of 10.4, the edges 10 and 21 make it 11 wide; a width rounded
    // by itself would be 10 and leave a gap before a neighbour that starts at 20.8.
    const int x0 = static_cast<int>(std::lround(r.x)), y0 = static_cast<int>(std::lround(r.y));
    return {x0, y0, static_cast<int>(std::lround(r.x + r.w)) - x0,
            static_cast<int>(std::lround(r.y + r.h)) - y0};
}

// The panel is composed at its drawn size once (see SdlSliceCache) and copied whole.
void SdlRenderer::DrawSliced(const std::string& sprite, const Picture& picture,
                             const SDL_FRect& dst, float borderScale, SDL_Color color) {
    const SDL_Rect to = Snapped(dst);
    // Asked for at the snapped size, so the copy below is one to one.
    SDL_Texture* panel = slices_.Get(sprite, picture, to.w, to.h, borderScale);
    if (!panel)
        return;
    Tint(panel, color, false);
    SDL_RenderCopy(renderer_, panel, nullptr, &to);
}

void SdlRenderer::DrawRadial(SDL_Texture* texture, const Image& image, const SDL_FRect& dst,
                             SDL_Color color) {
    const std::vector<glm::vec2> fan = image.RadialFillPolygon();
    // Fewer than three points enclose no area, so there is nothing to fill.
    if (fan.size() < 3)
        return;
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(fan.size());
    // The points are fractions of the image with y counted upwards, but output and texture rows
    // run downwards, so y is turned over for both. (0.5, 1) becomes the middle of the top edge, at
    // texture position (0.5, 0).
    for (const glm::vec2& p : fan) {
        vertices.push_back(
            {{dst.x + p.x * dst.w, dst.y + (1.0f - p.y) * dst.h}, color, {p.x, 1.0f - p.y}});
    }
    std::vector<int> indices;
    // All triangles share point 0: five points give 0-1-2, 0-2-3 and 0-3-4. The polygon must
    // therefore be one that can be seen whole from its first point.
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i)
        indices.insert(indices.end(), {0, i, i + 1});
    // The colour travels with the vertices, so the texture goes back to plain white at full alpha.
    // Blending is set here whatever Tint chose for an opaque picture.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

void SdlRenderer::DrawText(const Text& text, float canvasScale) {
    const RectTransform* rect = text.Rect();
    if (!rect || text.text.empty())
        return;
    // The text's own alpha (faded by tweens) goes on at drawing time, so a fade reuses one
    // rasterised texture instead of making one per step.
    const float groupAlpha = CanvasGroup::AlphaOf(text.gameObject()) * text.tint.a * text.color.a;
    if (groupAlpha <= 0.0f)
        return;
    // Texts keep their font size whatever their scale, but one scaled away (a dialog closed by
    // shrinking it) is gone with its panel.
    const glm::vec3 scale = rect->transform().LossyScale();
    // Judged by the smaller direction, so a text flattened only in height or only in width
    // disappears too.
    if (std::min(std::abs(scale.x), std::abs(scale.y)) < kVanishedScale)
        return;
    const SDL_FRect dst = ToOutput(rect->ScreenRect().rect);
    const SdlTextCache::Entry* laidOut = LayOutText(text, canvasScale, dst);
    if (!laidOut)
        return;
    const SdlTextCache::Entry& entry = *laidOut;
    const float w = static_cast<float>(entry.width), h = static_cast<float>(entry.height);
    const int ha = text.HorizontalAlignment(), va = text.VerticalAlignment();
    // A negative alignment means left or top, zero the middle, a positive one right or bottom. A
    // text larger than its box sticks out evenly when centred: 120 wide in a box of 100, it starts
    // 10 pixels before it.
    const float x = ha < 0 ? dst.x : (ha == 0 ? dst.x + (dst.w - w) * 0.5f : dst.x + dst.w - w);
    const float y = va < 0 ? dst.y : (va == 0 ? dst.y + (dst.h - h) * 0.5f : dst.y + dst.h - h);
    SDL_SetTextureColorMod(entry.texture, ToByte(text.tint.r), ToByte(text.tint.g),
                           ToByte(text.tint.b));
    SDL_SetTextureAlphaMod(entry.texture, ToByte(groupAlpha));
    // Drawn from a whole pixel and at the texture's own size, so the letters are not resampled and
    // stay sharp.
    const SDL_FRect to{std::round(x), std::round(y), w, h};
    SDL_RenderCopyF(renderer_, entry.texture, nullptr, &to);
}

// A larger text size steps back towards the text's own size until the text fits: a box that
// cannot grow keeps its words whole (wrapped, or cut with "…" where the text asks for it).
const SdlTextCache::Entry* SdlRenderer::LayOutText(const Text& text, float canvasScale,
                                                   const SDL_FRect& dst) {
    SdlTextCache::Request request;
    request.runs = text.Runs();
    // DrawText already counts the text's alpha when it copies, so an alpha left in the runs would
    // be applied a second time.
    for (TextRun& run : request.runs)
        run.color.a = 1.0f;
    if (request.runs.empty())
        return nullptr;
    request.bold = text.bold;
    // A wrapped text asks for at least one pixel, since 0 is what a text without wrapping passes.
    request.wrapWidth = text.wrap ? std::max(1, static_cast<int>(dst.w)) : 0;
    request.alignment = text.HorizontalAlignment();
    request.lineSpacing = text.lineSpacing;
    if (text.ellipsis && !text.wrap) {
        request.ellipsisWidth = std::max(1, static_cast<int>(dst.w));
        request.ellipsisKeepsEnd = text.ellipsisKeepsEnd;
    }
    const float ownSize = text.fontSize * canvasScale * outputScale_;
    constexpr float kScaleStep = 0.05f;
    // The step is held at exactly 1, where the loop ends whether the text fits or not. A setting
    // of 1.12 tries 1.12, 1.07, 1.02 and then 1.
    for (float scale = textScale_;; scale = std::max(1.0f, scale - kScaleStep)) {
        request.pixelSize = static_cast<int>(std::lround(ownSize * scale));
        if (request.pixelSize < 1)
            return nullptr;
        const SdlTextCache::Entry& entry = texts_.Get(request);
        // One pixel too many is let pass, so a text 100 wide still fits a box of 99.6 and is not
        // made smaller over a fraction.
        const bool fits = entry.width <= dst.w + 1.0f && entry.height <= dst.h + 1.0f;
        if (fits || scale <= 1.0f) {
            // Notes the names of objects whose text is too large even at its own size; BeginFrame
            // empties the list for each frame.
            if (!fits)
                overflowing_.push_back(text.gameObject().name);
            // The entry stays the property of the text cache. Null tells DrawText that there is no
            // texture to copy.
            return entry.texture ? &entry : nullptr;
        }
    }
}

}  // namespace host
