/*
 * Animates the gallery's stage from the clock and answers its page and caption buttons. The scene
 * builder fills the references; Start then shows page 0, and NextPage goes through ShowPage, which
 * keeps the current index in range. Update moves the rest each frame, skipping whatever reference
 * is empty.
 */
#include "content/scenes/GalleryDemo.h"

#include <cmath>

#include "content/art/ArtCharacters.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/render/ParticleSystem.h"
#include "host/render/SpriteRenderer.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"

void GalleryDemo::Start() {
    ShowPage(0);
}

void GalleryDemo::ShowPage(int page) {
    if (pages.empty())
        return;
    const int count = static_cast<int>(pages.size());
    // C++ keeps the sign in %, so the count is added to wrap backwards: page -1 of 3 gives -1,
    // then 2, the last page.
    page_ = ((page % count) + count) % count;
    for (int i = 0; i < count; ++i) {
        if (host::GameObject* p = pages[i].Get())
            p->SetActive(i == page_);
    }
    if (host::Text* label = pageLabel.Get())
        label->text = "Page " + std::to_string(page_ + 1) + " / " + std::to_string(count);
}

void GalleryDemo::NextPage(int step) {
    ShowPage(page_ + step);
}

void GalleryDemo::Describe(const std::string& text) {
    if (host::Text* c = caption.Get())
        c->text = text;
}

void GalleryDemo::Update() {
    const float t = static_cast<float>(engine().time.time);
    const float dt = engine().time.deltaTime;
    const int frame = static_cast<int>(t / 0.15f) % ArtCharacters::kWalkFrames;
    if (host::SpriteRenderer* w = walker.Get()) {
        walkX_ += walkDirection_ * 1.2f * dt;
        // The direction is set from the side reached, not flipped, so a walker still beyond 2.5 on
        // the next frame does not turn back outward.
        if (std::abs(walkX_) > 2.5f)
            walkDirection_ = walkX_ > 0 ? -1.0f : 1.0f;
        glm::vec3 p = w->transform().localPosition;
        w->transform().localPosition = {walkX_, p.y, p.z};
        const auto facing =
            walkDirection_ > 0 ? ArtCharacters::Facing::Right : ArtCharacters::Facing::Left;
        w->sprite = ArtCharacters::FrameName(skin, facing, frame);
    }
    if (host::SpriteRenderer* s = shadow.Get())
        s->sprite = ArtCharacters::FrameName(skin, ArtCharacters::Facing::Left, frame, true);
    if (host::SpriteRenderer* s = spikes.Get())
        s->sprite = std::fmod(t, 2.0f) < 1.0f ? "spike_down" : "spike_up";
    // Runs from 0.2 to full in three seconds, then drops back.
    if (host::Image* b = bar.Get())
        b->SetFillAmount(std::fmod(t / 3.0f, 1.0f) * 0.8f + 0.2f);
    if (host::Image* r = ring.Get())
        r->SetFillAmount(std::fmod(t / 2.0f, 1.0f) * 0.75f + 0.25f);
    // True on the first frame after each multiple of three seconds: at t = 3.01 with dt = 0.016,
    // 0.01 is below 0.016, but the next frame is not.
    if (host::ParticleSystem* b = burst.Get(); b && std::fmod(t, 3.0f) < dt)
        b->Emit(24);
}
