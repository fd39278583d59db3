/*
 * Builds a showroom for the art, sounds and interface elements on one screen. BuildGallery creates
 * the GalleryDemo component first, and the world, header, pictures and controls then store in it
 * pointers to what it moves, fills or writes to. The header's arrows and the picture cells call
 * back into the same component, while the sound buttons and the switch work through their own
 * callbacks without it. From top to bottom the screen holds the header, a page of pictures, the
 * stage in the world, the sounds and the controls, so the positions in the separate builders
 * depend on one another.
 */
#include "content/scenes/GalleryScene.h"

#include <string>

#include "content/art/ArtCatalogue.h"
#include "content/art/ArtCharacters.h"
#include "content/kit/ParticlePresets.h"
#include "content/kit/UiKit.h"
#include "content/scenes/GalleryDemo.h"
#include "content/sound/SoundCatalogue.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/ReferenceScreen.h"
#include "host/audio/AudioSource.h"
#include "host/render/Camera.h"
#include "host/render/Light.h"
#include "host/render/ParticleSystem.h"
#include "host/render/SpriteRenderer.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/CanvasScaler.h"
#include "host/ui/Image.h"
#include "host/ui/InputField.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "scenes/base/SceneNames.h"

namespace {

using host::Engine;
using host::GameObject;

// The camera distance at which one world unit is 100 reference pixels.
constexpr float kCameraDistance = 16.6277f;
// Ten columns of 100 pixels and 70 cells give seven rows, from y 130 to 830. BuildPictures sizes
// its panel with a written 7, so a change to the columns or the page size has to be carried over
// there.
constexpr int kColumns = 10;
constexpr float kCell = 100.0f;
constexpr float kGridTop = 130.0f;
constexpr int kCellsPerPage = 70;

// Objects that have to move are kept in the demo component; the rest of the stage is set once and
// left alone.
void BuildWorld(Engine& e, GalleryDemo& demo) {
    GameObject& cam = e.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform.localPosition = {0.0f, 0.0f, -kCameraDistance};
    auto& camera = cam.AddComponent<host::Camera>();
    camera.darkness = 0.6f;

    // Returns the component by reference so that a caller can keep its address, set its size or
    // reach its object in the same statement.
    auto sprite = [&e](const std::string& name, const std::string& picture, glm::vec3 at,
                       int order = 0) -> host::SpriteRenderer& {
        GameObject& o = e.CreateObject(name);
        o.transform.localPosition = at;
        auto& r = o.AddComponent<host::SpriteRenderer>();
        r.sprite = picture;
        r.sortingOrder = order;
        return r;
    };
    sprite("Sky", "sky", {0.0f, 0.0f, 0.0f}, -30);
    sprite("Moon", "moon", {3.3f, 7.6f, 0.0f}, -29);
    // At 100 pixels a unit the floor lies 350 pixels below the screen's middle, at about y 1310.
    // That puts the stage between the picture panel, which ends at 842, and the sound panel, which
    // starts at 1340.
    const float floor = -3.5f;
    sprite("Room", "backdrop_room_0", {0.0f, floor + 3.44f, 0.0f}, -20);
    sprite("Door", "door_closed", {-4.0f, floor, 0.0f}, -10);
    sprite("DoorOpen", "door_open", {4.1f, floor, 0.0f}, -10);
    for (int i = 0; i < 3; ++i)
        sprite("Grass", "grass_" + std::to_string(i), {-2.8f + i * 2.6f, floor, 0.0f}, -5);
    // Floor hazards are drawn around their point, at the size a night gives them.
    demo.spikes = &sprite("Spikes", "spike_down", {-1.6f, floor + 0.4f, 0.0f}, -4);
    demo.spikes->size = {1.9f, 1.7f};
    sprite("Mud", "mud", {1.4f, floor + 0.2f, 0.0f}, -4).size = {2.8f, 2.6f};
    GameObject& lamp = sprite("OilLamp", "oil_lamp", {-2.6f, floor, 0.0f}).gameObject();
    // The light is a child of the lamp, so its position is an offset from the lamp: 0.9 units
    // above the point where the lamp stands.
    auto& lampLight = e.CreateObject("LampLight", &lamp).AddComponent<host::Light>();
    lampLight.transform().localPosition = {0.0f, 0.9f, 0.0f};
    lampLight.radius = 2.6f;
    // At z -1.5 the coin is nearer the camera than the room, 15.13 units away instead of 16.63,
    // and so looks about a tenth larger. StarBurst is placed at the same point, so its stars leave
    // from the coin.
    sprite("Coin", "star_coin", {0.2f, floor + 2.0f, -1.5f}, 2);
    // Drawn at order 5, between the shadow at 4 and the bubble at 6, which keeps the child visible
    // where the three overlap.
    demo.walker = &sprite("Child", ArtCharacters::StandName(0), {0.0f, floor, 0.0f}, 5);
    auto& childLight =
        e.CreateObject("ChildLight", &demo.walker->gameObject()).AddComponent<host::Light>();
    childLight.transform().localPosition = {0.0f, 1.0f, 0.0f};
    childLight.radius = 1.8f;
    childLight.intensity = 0.7f;
    // Made a child of the walker, so the bubble and the child's light follow the walk without any
    // code of their own.
    sprite("Bubble", "shield_bubble", {0.0f, 1.0f, 0.0f}, 6)
        .gameObject()
        .SetParent(&demo.walker->gameObject(), false);
    demo.shadow = &sprite("Shadow", ArtCharacters::StandName(0, true), {3.0f, floor, 0.0f}, 4);

    GameObject& weather = e.CreateObject("Weather");
    weather.transform.localPosition = {0.0f, 2.0f, 0.0f};
    // The screen shows 10.8 units across at this depth, so a width of 11 reaches both edges.
    ParticlePresets::Snow(weather.AddComponent<host::ParticleSystem>(), 11.0f, 6.0f);
    GameObject& burst = e.CreateObject("StarBurst");
    burst.transform.localPosition = {0.2f, floor + 2.0f, -1.5f};
    auto& stars = burst.AddComponent<host::ParticleSystem>();
    ParticlePresets::StarBurst(stars);
    stars.sortingOrder = 8;
    demo.burst = &stars;
}

// The pages of pictures: skin 0 with everything else first, then the other skins two a page.
std::vector<std::vector<std::string>> Pages() {
    std::vector<std::vector<std::string>> pages(1);
    const std::vector<std::string> characters = ArtCatalogue::CharacterNames();
    // Relies on the names coming skin by skin with the same number for each skin. There must be at
    // least one name a skin, because this count is also used as a divisor below.
    const std::size_t perSkin = characters.size() / ArtCharacters::kSkinCount;
    pages[0].assign(characters.begin(), characters.begin() + static_cast<long>(perSkin));
    for (const std::string& name : ArtCatalogue::ThingNames())
        pages[0].push_back(name);
    for (std::size_t i = perSkin; i < characters.size(); ++i) {
        // A new page starts after two skins or when the current one is full. With 20 names a skin,
        // the names at 20, 60 and 100 open pages. With 40 a skin, a page is cut at 70 names and
        // the next pair of skins still begins on a fresh one. The first name always opens a page,
        // so the second skin never joins page 0.
        if (pages.back().size() + 1 > static_cast<std::size_t>(kCellsPerPage) ||
            (i - perSkin) % (perSkin * 2) == 0)
            pages.emplace_back();
        pages.back().push_back(characters[i]);
    }
    return pages;
}

void BuildPictures(Engine& e, GameObject& canvas, GalleryDemo& demo) {
    // Reaches 12 pixels beyond the grid above and below, from y 118 to 842, and leaves 14 pixels
    // at both sides of the screen.
    GameObject& back = UiKit::Element(e, "PicturePanel", canvas, 14.0f, kGridTop - 12.0f, 1052.0f,
                                      kCell * 7 + 24.0f);
    UiKit::Picture(back, "ui_panel").type = host::Image::Type::Sliced;
    int index = 0;
    for (const auto& names : Pages()) {
        // The pages lie on top of one another, each the size of the reference screen, so cell
        // positions are the same as canvas positions.
        GameObject& page = UiKit::Element(e, "Page" + std::to_string(index++), canvas, 0.0f, 0.0f,
                                          host::kReferenceScreen.x, host::kReferenceScreen.y);
        // Stops at 70 cells so a page cannot run over the stage below; names beyond that get no
        // cell.
        for (std::size_t i = 0; i < names.size() && i < static_cast<std::size_t>(kCellsPerPage);
             ++i) {
            // Cells fill row by row. Picture 23 falls in column 3 of row 2, so x = 44 + 300 = 344
            // and y = 130 + 200 = 330.
            const float x = 44.0f + static_cast<float>(i % kColumns) * kCell;
            const float y = kGridTop + static_cast<float>(i / kColumns) * kCell;
            GameObject& cell = UiKit::Element(e, names[i], page, x, y, kCell - 8.0f, kCell - 8.0f);
            UiKit::Picture(cell, names[i]).preserveAspect = true;
            // The callback needs its own copy of the name, because the lists returned by Pages()
            // are gone once the loop ends.
            const std::string name = names[i];
            GalleryDemo* d = &demo;
            cell.AddComponent<host::Button>().onClick.AddListener([d, name] { d->Describe(name); });
        }
        // Pages are added in the order they were made, so a page number is an index into this
        // list.
        demo.pages.push_back(&page);
    }
}

void BuildHeader(Engine& e, GameObject& canvas, GalleryDemo& demo) {
    GameObject& title = UiKit::Element(e, "Title", canvas, 150.0f, 14.0f, 780.0f, 60.0f);
    // The colour tag tints one word within the label; the rest keeps the label's own colour.
    UiKit::Label(e, title, "Label", "<color=#ffd060>Umbra</color> gallery", 50.0f).bold = true;
    GameObject& caption = UiKit::Element(e, "Caption", canvas, 150.0f, 70.0f, 780.0f, 40.0f);
    demo.caption =
        &UiKit::Label(e, caption, "Label", "tap a picture for its name, a sound to hear it", 26.0f);
    demo.caption->color = {0.75f, 0.8f, 1.0f, 1.0f};
    GalleryDemo* d = &demo;
    GameObject& prev = UiKit::Element(e, "PreviousPage", canvas, 30.0f, 20.0f, 90.0f, 90.0f);
    UiKit::Picture(prev, "ui_arrow_left").preserveAspect = true;
    prev.AddComponent<host::Button>().onClick.AddListener([d] { d->NextPage(-1); });
    GameObject& next = UiKit::Element(e, "NextPage", canvas, 960.0f, 20.0f, 90.0f, 90.0f);
    UiKit::Picture(next, "ui_arrow_right").preserveAspect = true;
    next.AddComponent<host::Button>().onClick.AddListener([d] { d->NextPage(1); });
    // Starts 10 pixels under the picture panel's lower edge at 842, with its right edge at 830 +
    // 230 = 1060.
    GameObject& pageLabel = UiKit::Element(e, "PageLabel", canvas, 830.0f, 852.0f, 230.0f, 40.0f);
    demo.pageLabel =
        &UiKit::Label(e, pageLabel, "Label", "", 26.0f, host::Text::Anchor::MiddleRight);
}

void BuildSounds(Engine& e, GameObject& canvas) {
    GameObject& sounds = e.CreateObject("Sounds");
    GameObject& panel = UiKit::Element(e, "SoundPanel", canvas, 14.0f, 1340.0f, 1052.0f, 290.0f);
    UiKit::Picture(panel, "ui_panel").type = host::Image::Type::Sliced;
    int i = 0;
    for (const SoundCatalogue::Slot& slot : SoundCatalogue::Slots()) {
        // Each sound gets an object with a source of its own, so stopping one piece of music
        // leaves the others alone.
        GameObject& holder = e.CreateObject(slot.slot, &sounds);
        auto& source = holder.AddComponent<host::AudioSource>();
        source.clip = SoundCatalogue::ClipOf(slot.clip);
        source.loop = slot.loop;
        // Five buttons a row. Slot 7 is in column 2 of row 1: x = 40 + 404 = 444 and y = 1362 + 86
        // = 1448. The panel ends at 1630 and a third row ends at 1610, so fifteen slots fit.
        const float x = 40.0f + static_cast<float>(i % 5) * 202.0f;
        const float y = 1362.0f + static_cast<float>(i / 5) * 86.0f;
        // Cuts the first six characters so the name fits a narrow button. A slot name shorter than
        // six characters would make substr throw.
        std::string shortName = slot.slot.substr(6);
        host::Button& button = UiKit::TextButton(e, canvas, "Play_" + slot.slot, shortName, x, y,
                                                 194.0f, 76.0f, {}, 20.0f);
        host::AudioSource* s = &source;
        // The loop flag and the clip are copied into the callback, which runs long after the
        // loop's slot reference has ended.
        const bool music = slot.loop;
        const host::AudioClip oneShot = source.clip;
        // A looping slot works as a switch, so a second tap silences it; other slots play once on
        // each tap.
        button.onClick.AddListener([s, music, oneShot] {
            if (!music)
                s->PlayOneShot(oneShot);
            else if (s->IsPlaying())
                s->Stop();
            else
                s->Play();
        });
        ++i;
    }
}

void BuildControls(Engine& e, GameObject& canvas, GalleryDemo& demo) {
    GameObject& panel = UiKit::Element(e, "ControlPanel", canvas, 14.0f, 1640.0f, 1052.0f, 266.0f);
    UiKit::Picture(panel, "ui_panel").type = host::Image::Type::Sliced;
    UiKit::TextButton(e, canvas, "ClickPlay", "Play", 44.0f, 1664.0f, 220.0f, 96.0f, {}, 40.0f);
    GameObject& toggle = UiKit::Element(e, "ClickBGM", canvas, 290.0f, 1668.0f, 176.0f, 88.0f);
    host::Image& sw = UiKit::Picture(toggle, "ui_switch_on");
    sw.preserveAspect = true;
    host::Image* swPtr = &sw;
    // The picture's name is the whole state of this sample switch. A tap swaps one name for the
    // other, and no sound setting changes.
    toggle.AddComponent<host::Button>().onClick.AddListener([swPtr] {
        swPtr->sprite = swPtr->sprite == "ui_switch_on" ? "ui_switch_off" : "ui_switch_on";
    });
    GameObject& barBack = UiKit::Element(e, "BarBack", canvas, 490.0f, 1684.0f, 330.0f, 56.0f);
    UiKit::Picture(barBack, "ui_bar_back").type = host::Image::Type::Sliced;
    // Sits inside its back with even margins: 14 + 302 + 14 = 330 across and 12 + 32 + 12 = 56
    // down.
    GameObject& barFill =
        UiKit::Element(e, "img_ProgressBar", barBack, 14.0f, 12.0f, 302.0f, 32.0f);
    host::Image& fill = UiKit::Picture(barFill, "ui_bar_fill");
    fill.type = host::Image::Type::Filled;
    // The fill amount is a fraction from 0 to 1, so the bar starts with 0.6 of its 302 pixels
    // showing, about 181.
    fill.SetFillAmount(0.6f);
    demo.bar = &fill;
    GameObject& ring = UiKit::Element(e, "Ring", canvas, 850.0f, 1660.0f, 104.0f, 104.0f);
    host::Image& ringImage = UiKit::Picture(ring, "ui_ring");
    ringImage.type = host::Image::Type::Filled;
    // The ring is uncovered around its centre starting from the top, where the bar grows along its
    // length.
    ringImage.fillMethod = host::Image::FillMethod::Radial360;
    ringImage.fillOrigin = host::Image::kRadialTop;
    ringImage.SetFillAmount(0.7f);
    demo.ring = &ringImage;
    GameObject& icons = UiKit::Element(e, "Icons", canvas, 966.0f, 1664.0f, 84.0f, 96.0f);
    UiKit::Picture(icons, "ui_pause").preserveAspect = true;

    GameObject& rich = UiKit::Element(e, "RichText", canvas, 44.0f, 1780.0f, 480.0f, 100.0f);
    UiKit::Label(e, rich, "Label",
                 "Night <color=#ffd060>3</color> · <color=#8fd0ff>1,250</color> stars", 32.0f,
                 host::Text::Anchor::MiddleLeft);
    GameObject& field = UiKit::Element(e, "InputField", canvas, 540.0f, 1784.0f, 500.0f, 92.0f);
    UiKit::Picture(field, "ui_input").type = host::Image::Type::Sliced;
    auto& input = field.AddComponent<host::InputField>();
    input.characterLimit = 16;
    // The typed text and the placeholder share the same box inside the field, so the hint stands
    // exactly where typing begins.
    GameObject& shown = UiKit::Element(e, "Text", field, 24.0f, 0.0f, 452.0f, 92.0f);
    input.textComponent =
        &UiKit::Label(e, shown, "Label", "", 34.0f, host::Text::Anchor::MiddleLeft);
    GameObject& hint = UiKit::Element(e, "Placeholder", field, 24.0f, 0.0f, 452.0f, 92.0f);
    host::Text& placeholder =
        UiKit::Label(e, hint, "Label", "Your name", 34.0f, host::Text::Anchor::MiddleLeft);
    placeholder.color = {0.6f, 0.65f, 0.85f, 0.8f};
    input.placeholder = &placeholder;
}

// The demo component has to exist before the builders that take it. The canvas is put together by
// hand here from its two components, and the builders after it draw in call order.
void BuildGallery(Engine& e, host::Scene&) {
    GameObject& director = e.CreateObject("Gallery");
    auto& demo = director.AddComponent<GalleryDemo>();
    BuildWorld(e, demo);
    GameObject& canvas = e.CreateObject("Canvas");
    canvas.AddComponent<host::Canvas>();
    canvas.AddComponent<host::CanvasScaler>();
    BuildHeader(e, canvas, demo);
    BuildPictures(e, canvas, demo);
    BuildSounds(e, canvas);
    BuildControls(e, canvas, demo);
}

}  // namespace

void RegisterGalleryScene(host::Engine& engine) {
    engine.Scenes().Register(SceneNames::kGallery, BuildGallery);
}
