#pragma once
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/Object.h"

namespace host {
class GameObject;
class Image;
class ParticleSystem;
class SpriteRenderer;
class Text;
}  // namespace host

// Keeps the Gallery moving so the look can be judged in motion: the child walks to and fro,
// the shadow patrols, the spikes strike, the bars fill; it also flips the pages of pictures.
class GalleryDemo : public host::Component {
  public:
    host::Ref<host::SpriteRenderer> walker;
    host::Ref<host::SpriteRenderer> shadow;
    host::Ref<host::SpriteRenderer> spikes;
    host::Ref<host::Image> bar;
    host::Ref<host::Image> ring;
    host::Ref<host::Text> caption;
    host::Ref<host::Text> pageLabel;
    host::Ref<host::ParticleSystem> burst;
    std::vector<host::Ref<host::GameObject>> pages;
    int skin = 0;

    void ShowPage(int page);
    void NextPage(int step);
    void Describe(const std::string& text);
    void Update() override;
    void Start() override;

  private:
    int page_ = 0;
    float walkX_ = -2.0f;
    float walkDirection_ = 1.0f;
};
