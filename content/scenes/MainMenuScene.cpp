/*
 * Builds the main menu under one canvas and fills the fields of a MainMenu_SceneController with
 * the pieces it works on. Small helpers make labels, buttons and rows; larger builders lay out a
 * page, panel or dialog from them. A click goes through a lambda holding the controller's pointer
 * to one of its methods, except that the language buttons call their own panel's component. Web
 * pages and support are reached through two functions stored in the controller. The builders run
 * from back to front, and the controller must exist before the first of them.
 */
#include "content/scenes/MainMenuScene.h"

#include "content/art/ArtCharacters.h"
#include "content/art/ArtMenu.h"
#include "content/kit/Palette.h"
#include "content/kit/UiKit.h"
#include "core/GameManager.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/anim/Animator.h"
#include "host/i18n/LocalizedText.h"
#include "host/render/Camera.h"
#include "host/ui/Button.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/SoftFlash.h"
#include "host/ui/Text.h"
#include "scenes/MainMenu_LanguagePanel.h"
#include "scenes/MainMenu_SceneController.h"
#include "scenes/base/SceneNames.h"
#include "services/HelpShift.h"
#include "services/WebPages.h"

namespace {

using host::Engine;
using host::GameObject;
using UiKit::Element;
using Anchor = host::Text::Anchor;
using Icon = ArtMenu::Icon;
using Menu = MainMenu_SceneController;

// The languages the panel offers, each named in its own tongue.
constexpr const char* kLanguages[] = {"en", "es", "de"};
// Where the door and the child stand, from the middle of the screen (y up).
constexpr float kDoorY = -20.0f;
// On a canvas 1920 high the middle is at 960, so the child, 330 high, ends at 960 + 210 + 165 =
// 1335 from the top, and the door, 800 high, at 1380. Both stay clear of the play button at 1420.
constexpr float kChildY = -210.0f;

// Makes the label empty and binds it to a term, which supplies the words. Callers pass a key such
// as "ui_music", not the wording.
host::Text& TermLabel(Engine& e, GameObject& parent, const std::string& name,
                      const std::string& term, float size, Anchor align, glm::vec4 color) {
    host::Text& text = UiKit::Label(e, parent, name, "", size, align, color);
    host::LocalizedText::Bind(text, term);
    return text;
}

// The box is x, y, width and height, read from the vector's x, y, z and w. The button is made
// without words, then the label inside it is looked up and bound; if there is none, the button
// simply stays without a caption.
host::Button& TermButton(Engine& e, GameObject& parent, const std::string& name,
                         const std::string& term, glm::vec4 box, std::function<void()> click,
                         float fontSize = 52.0f) {
    host::Button& button = UiKit::TextButton(e, parent, name, "", box.x, box.y, box.z, box.w,
                                             std::move(click), fontSize);
    if (auto* label = button.gameObject().GetComponentInChildren<host::Text>())
        host::LocalizedText::Bind(*label, term);
    return button;
}

// An icon with its caption underneath, the way the main page's row of buttons reads.
host::Button& CaptionedIcon(Engine& e, GameObject& parent, const std::string& name, Icon icon,
                            const std::string& term, float x, float y,
                            std::function<void()> click) {
    host::Button& button = UiKit::IconButton(e, parent, name, ArtMenu::IconName(icon), x, y, 150,
                                             150, std::move(click));
    // 240 units wide and shifted by -45, the caption is centred under an icon of 150: -45 + 120 =
    // 75. As a child of the button it moves with it.
    TermLabel(e, Element(e, "Caption", button.gameObject(), -45, 156, 240, 56), "Text", term, 32,
              Anchor::UpperCenter, kInk);
    return button;
}

// A wide row of the settings page: an icon, a caption and, for a switch, its on/off picture.
GameObject& SettingsRow(Engine& e, GameObject& parent, const std::string& name, Icon icon,
                        const std::string& term, float y, float captionSize) {
    // The row gets the suffix because a switch inside it carries the bare name; callers that make
    // the row itself the button take the suffix off again.
    GameObject& row = Element(e, name + "Row", parent, 120, y, 840, 124);
    UiKit::Picture(Element(e, "Icon", row, 8, 7, 110, 110), ArtMenu::IconName(icon)).raycastTarget =
        false;
    TermLabel(e, Element(e, "Caption", row, 140, 0, 600, 124), "Text", term, captionSize,
              Anchor::MiddleLeft, kInk)
        .lineSpacing = 0.9f;
    return row;
}

// Here the whole row is the button, so it takes over the bare name and gets a picture of its own,
// behind the icon and caption that SettingsRow has already put in.
host::Button& LinkRow(Engine& e, GameObject& parent, const std::string& name, Icon icon,
                      const std::string& term, float y, std::function<void()> click) {
    GameObject& row = SettingsRow(e, parent, name, icon, term, y, 44);
    row.name = name;
    UiKit::Picture(row, "ui_input").type = host::Image::Type::Sliced;
    auto& button = row.AddComponent<host::Button>();
    button.onClick.AddListener(std::move(click));
    UiKit::Picture(Element(e, "Arrow", row, 760, 37, 50, 50), "ui_arrow_right").preserveAspect =
        true;
    return button;
}

// Only the switch picture can be pressed, not the row around it. Its Image is returned so the
// caller can keep it for changing the sprite; it starts as "ui_switch_on" whatever the setting is,
// so the true state has to be set afterwards. IconButton must keep the Image on the button's own
// object, as it is dereferenced unchecked.
host::Image& SwitchRow(Engine& e, GameObject& parent, const std::string& name, Icon icon,
                       const std::string& term, float y, std::function<void()> click) {
    GameObject& row = SettingsRow(e, parent, name, icon, term, y, 50);
    host::Button& toggle =
        UiKit::IconButton(e, row, name, "ui_switch_on", 640, 17, 180, 90, std::move(click));
    return *toggle.gameObject().GetComponent<host::Image>();
}

// An element held by its middle, placed from the middle of its parent (y up), as the pieces
// that slide and zoom are.
GameObject& Centred(Engine& e, const std::string& name, GameObject& parent, glm::vec2 position,
                    glm::vec2 size) {
    GameObject& o = e.CreateObject(name, &parent);
    o.AddComponent<host::RectTransform>().Place({0.5f, 0.5f}, position, size);
    return o;
}

void BuildNight(Engine& e, GameObject& canvas, Menu& menu) {
    GameObject& night = UiKit::Fill(e, "canvas_Night", canvas);
    menu.canvas_Night = &night.AddComponent<host::CanvasGroup>();
    menu.canvas_Night->blocksRaycasts = false;
    UiKit::Picture(UiKit::Fill(e, "Sky", night), "sky").raycastTarget = false;
    UiKit::Picture(Element(e, "Moon", night, 800, 630, 240, 240), "moon").raycastTarget = false;
    UiKit::Picture(Element(e, "Meadow", night, 0, 1160, 1080, 760), "menu_backdrop").raycastTarget =
        false;
}

void BuildDoorAndChild(Engine& e, GameObject& canvas, Menu& menu) {
    GameObject& stage = UiKit::Fill(e, "Stage", canvas);
    // kDoorX and, below, kChildX are the controller's own constants, so the scene and the
    // controller cannot disagree about where the two stand.
    GameObject& door = Centred(e, "img_Door", stage, {Menu::kDoorX, kDoorY}, {520, 800});
    menu.img_Door = &UiKit::Picture(door, "menu_doorway");
    menu.img_Door->raycastTarget = false;
    // The walk into the door fills the screen with its light: that is the night's launch flash.
    door.AddComponent<host::SoftFlash>().capByCoverage = true;
    GameObject& child = Centred(e, "img_Skins", stage, {Menu::kChildX, kChildY}, {240, 330});
    menu.img_Skins = &UiKit::Picture(child, ArtCharacters::StandName(0));
    menu.img_Skins->preserveAspect = true;
    menu.img_Skins->raycastTarget = false;
    // Still while the menu shows; the walk into the door sets it going.
    menu.animator_Skins = &child.AddComponent<host::Animator>();
    menu.animator_Skins->imageTarget = menu.img_Skins;
    menu.animator_Skins->SetEnabled(false);
}

void BuildRecords(Engine& e, GameObject& page, Menu& menu) {
    GameObject& records = Element(e, "Records", page, 90, 400, 900, 190);
    UiKit::Picture(records, "ui_panel").type = host::Image::Type::Sliced;
    // Ties a term and an object name to the address of a controller field, so that one loop can
    // fill three different fields.
    struct Cell {
        const char* term;
        const char* field;
        host::Text** value;
    };
    const Cell cells[] = {{"ui_best", "text_TotalBest", &menu.text_TotalBest},
                          {"ui_today_best", "text_TodayBest", &menu.text_TodayBest},
                          {"ui_best_night", "text_TotalBest_Day", &menu.text_TotalBest_Day}};
    for (int i = 0; i < 3; ++i) {
        GameObject& cell = Element(e, cells[i].term, records, 20 + i * 290.0f, 20, 280, 150);
        TermLabel(e, Element(e, "Caption", cell, 0, 0, 280, 56), "Text", cells[i].term, 30,
                  Anchor::MiddleCenter, kPale);
        *cells[i].value = &UiKit::Label(e, Element(e, "Value", cell, 0, 56, 280, 90),
                                        cells[i].field, "0", 62, Anchor::MiddleCenter, kInk);
    }
}

void BuildTopBar(Engine& e, GameObject& page, Menu& menu) {
    Menu* m = &menu;
    UiKit::IconButton(e, page, "ClickExitGame", ArtMenu::IconName(Icon::Exit), 36, 40, 120, 120,
                      [m] { m->ClickExitGame(); });
    GameObject& coins = Element(e, "Coins", page, 640, 52, 400, 96);
    UiKit::Picture(coins, "ui_input").type = host::Image::Type::Sliced;
    UiKit::Picture(Element(e, "CoinIcon", coins, 10, 8, 80, 80), "star_coin").preserveAspect = true;
    menu.text_Currency = &UiKit::Label(e, Element(e, "text_Currency", coins, 100, 0, 280, 96),
                                       "Text", "0/20", 50, Anchor::MiddleCenter, kGold);
}

void BuildTitle(Engine& e, GameObject& page) {
    // The glow reaches over the lower right corner of the exit button (90 to 156 across, 150 to
    // 160 down) and is built after it, so if it took touches that corner would stop working.
    UiKit::Picture(Element(e, "TitleGlow", page, 90, 150, 900, 260), "menu_title_glow")
        .raycastTarget = false;
    // Written out rather than bound to a term, so the title stays the same in each language.
    host::Text& title = UiKit::Label(e, Element(e, "Title", page, 0, 160, 1080, 240), "Text",
                                     "Umbra", 200, Anchor::MiddleCenter, kMoonlight);
    title.bold = true;
}

void BuildMainPage(Engine& e, GameObject& canvas, Menu& menu) {
    host::CanvasGroup& panel = UiKit::HiddenPanel(e, "canvas_MainMenu", canvas, {0, 0, 0, 0});
    // HiddenPanel leaves the group hidden, and this page is the one to show first. Visibility
    // belongs to the panel and position to the page inside it, so the two can change
    // independently.
    panel.SetVisible(true);
    menu.canvas_MainMenu = &panel;
    GameObject& page = UiKit::Fill(e, "object_MainMenu", panel.gameObject());
    // Visible but not yet in place: the page starts at kMainPageOutX, and the controller has to
    // bring it in.
    page.GetComponent<host::RectTransform>()->anchoredPosition.x = Menu::kMainPageOutX;
    menu.object_MainMenu = &page;
    BuildTopBar(e, page, menu);
    BuildTitle(e, page);
    BuildRecords(e, page, menu);
    Menu* m = &menu;
    host::Button& play = TermButton(
        e, page, "ClickPlay", "ui_play", {240, 1420, 600, 170}, [m] { m->ClickPlay(); }, 84);
    play.gameObject().GetComponentInChildren<host::Text>()->bold = true;
    play.focusFirst = true;
    const struct {
        const char* name;
        Icon icon;
        const char* term;
        void (Menu::*click)();
    } row[] = {{"ClickTutorial", Icon::Tutorial, "ui_tutorial", &Menu::ClickTutorial},
               {"ClickMemory", Icon::Memories, "ui_memories", &Menu::ClickMemory},
               {"ClickDisguise", Icon::Disguise, "ui_disguise", &Menu::ClickDisguise},
               {"ClickSettings", Icon::Settings, "ui_settings", &Menu::ClickSettings}};
    // The four icons stand at 90, 340, 590 and 840; the last ends at 990, as far from the right
    // edge of a 1080 wide canvas as the first is from the left. Captions of 240 at steps of 250
    // leave 10 between them.
    for (int i = 0; i < 4; ++i) {
        // Copies the member pointer out of the table, which is a local and gone by the time the
        // button is clicked.
        const auto click = row[i].click;
        CaptionedIcon(e, page, row[i].name, row[i].icon, row[i].term, 90 + i * 250.0f, 1640,
                      [m, click] { (m->*click)(); });
    }
}

void BuildSettings(Engine& e, GameObject& canvas, Menu& menu) {
    Menu* m = &menu;
    host::CanvasGroup& panel = UiKit::HiddenPanel(e, "canvas_Settings", canvas, {0, 0, 0, 0});
    menu.canvas_Settings = &panel;
    GameObject& page = UiKit::Fill(e, "object_Settings", panel.gameObject());
    page.GetComponent<host::RectTransform>()->anchoredPosition.x = Menu::kSettingsOutX;
    menu.object_Settings = &page;
    TermLabel(e, Element(e, "Title", page, 0, 130, 1080, 140), "Text", "ui_settings", 96,
              Anchor::MiddleCenter, kMoonlight)
        .bold = true;
    UiKit::SolidPanel(e, Element(e, "Frame", page, 80, 290, 920, 1250));
    menu.img_BGMStatus =
        &SwitchRow(e, page, "ClickBGM", Icon::Music, "ui_music", 330, [m] { m->ClickBGM(); });
    menu.img_SFXStatus =
        &SwitchRow(e, page, "ClickSFX", Icon::Sound, "ui_sound", 470, [m] { m->ClickSFX(); });
    menu.img_Vibration = &SwitchRow(e, page, "ClickVibration", Icon::Vibration, "ui_vibration", 610,
                                    [m] { m->ClickVibration(); });
    const struct {
        const char* name;
        Icon icon;
        const char* term;
        void (Menu::*click)();
    } links[] = {
        {"ClickLanguage", Icon::Language, "ui_language", &Menu::ClickLanguage},
        {"ClickHint", Icon::Hint, "ui_hint", &Menu::ClickHint},
        {"ClickCustomerSupport", Icon::Support, "ui_customer_support", &Menu::ClickCustomerSupport},
        {"ClickPrivatePolicy", Icon::Privacy, "ui_privacy_policy", &Menu::ClickPrivatePolicy},
        {"ClickTermsOfService", Icon::Terms, "ui_terms_of_service", &Menu::ClickTermsOfService},
        {"ClickAccess", Icon::Access, "ui_accessibility", &Menu::ClickAccess}};
    // Six rows of 124 at steps of 128: the last starts at 760 + 5 * 128 = 1400 and ends at 1524,
    // just inside the frame that ends at 1540. A seventh would not fit.
    for (int i = 0; i < 6; ++i) {
        const auto click = links[i].click;
        LinkRow(e, page, links[i].name, links[i].icon, links[i].term, 760 + i * 128.0f,
                [m, click] { (m->*click)(); });
    }
    TermButton(e, page, "ClickBack", "ui_back", {290, 1610, 500, 140}, [m] { m->ClickBack(); });
    menu.sprite_On = "ui_switch_on";
    menu.sprite_Off = "ui_switch_off";
    // Besides the hidden group, the object itself is switched off, so making the group visible is
    // not enough: it has to be set active as well.
    panel.gameObject().SetActive(false);
}

// Refers to objects the scene owns, so the struct can be thrown away while addresses taken through
// it stay good.
struct TitledPanel {
    host::CanvasGroup& panel;
    host::Text& title;
};

// A hidden panel over the dimmed menu: a solid frame at `frame` (x, y, width, height) with the
// term's title across its top.
TitledPanel BuildTitledPanel(Engine& e, GameObject& canvas, const std::string& name,
                             glm::vec4 frame, float titleHeight, const std::string& term,
                             float titleSize) {
    host::CanvasGroup& panel = UiKit::HiddenPanel(e, name, canvas, {0, 0, 0.03f, 0.7f});
    GameObject& p = panel.gameObject();
    UiKit::SolidPanel(e, Element(e, "Frame", p, frame.x, frame.y, frame.z, frame.w));
    host::Text& title =
        TermLabel(e, Element(e, "Title", p, frame.x, frame.y + 40, frame.z, titleHeight), "Text",
                  term, titleSize, Anchor::MiddleCenter, kMoonlight);
    return {panel, title};
}

void BuildLanguagePanel(Engine& e, GameObject& canvas, Menu& menu) {
    host::CanvasGroup& panel =
        BuildTitledPanel(e, canvas, "canvas_Language", {140, 500, 800, 900}, 110, "ui_language", 72)
            .panel;
    menu.canvas_Language = &panel;
    GameObject& p = panel.gameObject();
    auto& languages = p.AddComponent<MainMenu_LanguagePanel>();
    MainMenu_LanguagePanel* chooser = &languages;
    // The rows start at 690, 850 and 1010, and the last ends at 1140, 80 above the close button at
    // 1220. A fourth entry in kLanguages needs this bound raised too, and its row would start at
    // 1170 and run into that button.
    for (int i = 0; i < 3; ++i) {
        const std::string language = kLanguages[i];
        GameObject& button = Element(e, "Language_" + language, p, 220, 690 + i * 160.0f, 640, 130);
        UiKit::Picture(button, "ui_input").type = host::Image::Type::Sliced;
        button.AddComponent<host::Button>().onClick.AddListener(
            [chooser, language] { chooser->Choose(language); });
        // The term is made from the code, so "es" needs a term "language_es".
        TermLabel(e, Element(e, "Caption", button, 40, 0, 460, 130), "Text", "language_" + language,
                  54, Anchor::MiddleLeft, kInk);
        host::Image& mark = UiKit::Picture(Element(e, "Chosen", button, 520, 15, 100, 100),
                                           ArtMenu::IconName(Icon::Check));
        mark.raycastTarget = false;
        // The marks are all built alike; pairing each with its code lets the component tell which
        // one belongs to the chosen language.
        languages.choices.push_back({language, &mark});
    }
    Menu* m = &menu;
    TermButton(e, p, "CloseLanguage", "ui_close", {290, 1220, 500, 130},
               [m] { m->CloseLanguage(); });
}

// Four switches and the text size, whose button steps through the sizes offered.
void BuildAccessPanel(Engine& e, GameObject& canvas, Menu& menu) {
    Menu* m = &menu;
    TitledPanel titled = BuildTitledPanel(e, canvas, "canvas_Access", {80, 380, 920, 1160}, 110,
                                          "ui_accessibility", 72);
    titled.title.bold = true;
    menu.canvas_Access = &titled.panel;
    GameObject& p = titled.panel.gameObject();
    // Rows are 140 apart from 560 on; the fifth starts at 1120 and ends at 1244, clear of the
    // close button at 1320. The text size row takes the third place at 840, so the switches go
    // round it.
    menu.img_FewerFlashes = &SwitchRow(e, p, "ClickFewerFlashes", Icon::Hint, "ui_fewer_flashes",
                                       560, [m] { m->ClickFewerFlashes(); });
    menu.img_LessMotion = &SwitchRow(e, p, "ClickLessMotion", Icon::Vibration, "ui_less_motion",
                                     700, [m] { m->ClickLessMotion(); });
    // Neither row helper fits: this one is pressed anywhere like a LinkRow, but shows a value
    // where the arrow would be. So it is put together here from SettingsRow, and renamed as a link
    // row is.
    GameObject& size = SettingsRow(e, p, "ClickTextSize", Icon::Terms, "ui_text_size", 840, 50);
    UiKit::Picture(size, "ui_input").type = host::Image::Type::Sliced;
    size.AddComponent<host::Button>().onClick.AddListener([m] { m->ClickTextSize(); });
    size.name = "ClickTextSize";
    menu.text_TextSize = &UiKit::Label(e, Element(e, "Value", size, 620, 0, 200, 124), "Text",
                                       "100%", 50, Anchor::MiddleRight, kInk);
    menu.img_FearCue = &SwitchRow(e, p, "ClickFearCue", Icon::Access, "ui_fear_cue", 980,
                                  [m] { m->ClickFearCue(); });
    menu.img_Captions = &SwitchRow(e, p, "ClickCaptions", Icon::Sound, "ui_captions", 1120,
                                   [m] { m->ClickCaptions(); });
    TermButton(e, p, "CloseAccess", "ui_close", {290, 1320, 500, 130}, [m] { m->CloseAccess(); });
}

void BuildHintPage(Engine& e, GameObject& canvas, Menu& menu) {
    TitledPanel titled =
        BuildTitledPanel(e, canvas, "canvas_Guide", {90, 300, 900, 1260}, 120, "ui_hint", 80);
    titled.title.bold = true;
    menu.canvas_Guide = &titled.panel;
    GameObject& h = titled.panel.gameObject();
    UiKit::Picture(Element(e, "HintHold", h, 390, 480, 300, 300), "ui_hint_hold").preserveAspect =
        true;
    TermLabel(e, Element(e, "HintText", h, 150, 820, 780, 480), "Text", "ui_hint_text", 46,
              Anchor::UpperCenter, kInk)
        .wrap = true;
    Menu* m = &menu;
    TermButton(e, h, "ClickCloseHint", "ui_close", {290, 1360, 500, 130},
               [m] { m->ClickCloseHint(); });
}

void BuildExitDialog(Engine& e, GameObject& canvas, Menu& menu) {
    GameObject& holder = UiKit::DialogHolder(e, "ExitHolder", canvas);
    GameObject& dialog = Element(e, "canvas_ExitGame", holder, 140, 700, 800, 520);
    UiKit::SolidPanel(e, dialog);
    auto& group = dialog.AddComponent<host::CanvasGroup>();
    // Hidden twice over, by the group and by a zero scale in x and y. Whoever opens the dialog has
    // to undo both, or it stays unseen.
    group.SetVisible(false);
    dialog.transform.localScale = {0.0f, 0.0f, 1.0f};
    menu.canvas_ExitGame = &group;
    TermLabel(e, Element(e, "ExitText", dialog, 40, 60, 720, 200), "Text", "ui_exit_question", 58,
              Anchor::MiddleCenter, kInk);
    Menu* m = &menu;
    TermButton(e, dialog, "ClickExitYes", "ui_yes", {70, 330, 300, 120},
               [m] { m->ClickExitYes(); });
    // "No" asks for the first focus, so confirming without choosing keeps the player in the game.
    TermButton(e, dialog, "ClickExitNo", "ui_no", {430, 330, 300, 120}, [m] {
        m->ClickExitNo();
    }).focusFirst = true;
}

// Opaque when the scene is built, so nothing of the menu shows before it has decided to stay.
void BuildBlackCover(Engine& e, GameObject& canvas, Menu& menu) {
    menu.img_Black = &UiKit::Picture(UiKit::Fill(e, "img_Black", canvas), "", {0, 0, 0, 1});
    // Takes no touches even when opaque, so a cover that has faded need not be switched off for
    // the buttons beneath to work.
    menu.img_Black->raycastTarget = false;
    UiKit::SoftenFlash(menu.img_Black->gameObject());
}

void WireServices(Engine& e, Menu& menu) {
    host::Platform* platform = &e.GetPlatform();
    menu.openWebPage = [platform](const std::string& key) {
        return WebPages::OpenSetting(*platform, key);
    };
    menu.showSupportConversation = [] {
        // Looked up at the click, not when the scene is built, so a profile that appears or goes
        // later is handled. Without a profile, or without a HelpShift found from its object, the
        // call does nothing.
        GameManager* profile = GameManager::instance.Get();
        if (auto* support =
                profile ? profile->gameObject().GetComponentInChildren<HelpShift>() : nullptr)
            support->ShowConversation();
    };
}

}  // namespace

void BuildMainMenuScene(Engine& e, host::Scene& scene) {
    e.CreateObject("Main Camera").AddComponent<host::Camera>();
    Menu& menu = e.CreateObject("MainMenu").AddComponent<Menu>();
    GameObject& canvas = UiKit::Canvas(e, "Canvas");
    // The order of these calls is the layering: scenery first, then pages and panels, the dialog,
    // and the black cover over them all. Moving a line changes what hides what.
    BuildNight(e, canvas, menu);
    BuildDoorAndChild(e, canvas, menu);
    BuildMainPage(e, canvas, menu);
    BuildSettings(e, canvas, menu);
    BuildLanguagePanel(e, canvas, menu);
    BuildHintPage(e, canvas, menu);
    BuildAccessPanel(e, canvas, menu);
    BuildExitDialog(e, canvas, menu);
    BuildBlackCover(e, canvas, menu);
    WireServices(e, menu);
    menu.canvasScalers = UiKit::ScalersOf(scene);
}

void RegisterMainMenuScene(Engine& engine) {
    engine.Scenes().Register(SceneNames::kMainMenu, BuildMainMenuScene);
}
