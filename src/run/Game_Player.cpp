/*
 * Turns the child's trigger contacts into effects, chosen by the tag on the touched volume.
 * Touching an item only offers it: the volume is remembered, the icon takes over from its picture,
 * and Game_PlayerScreen starts a fill. A finished fill comes back here through GotTheItem, while
 * leaving the volume first goes through GoWithoutTakeItem, which undoes the offer. Both classes
 * use cangetitem to tell whether an item is on offer. Mud, enemies and spikes respect immortal,
 * and a tutorial run replaces their harsher results with a text or a restart of the room.
 */
#include "run/Game_Player.h"

#include "core/GameManager.h"
#include "core/ProfileAccess.h"
#include "host/Collider.h"
#include "host/Engine.h"
#include "host/GameObject.h"
#include "host/render/SpriteRenderer.h"
#include "host/tween/TweenRunner.h"
#include "host/ui/Graphic.h"
#include "host/ui/Image.h"
#include "run/Game_BGScroll.h"
#include "run/Game_Enemy_InnerFear.h"
#include "run/Game_ItemManager.h"
#include "run/Game_PlayerScreen.h"
#include "run/Game_Room.h"
#include "run/Game_SceneController.h"
#include "run/Game_SendBackReason.h"
#include "run/Game_StarCoin.h"
#include "run/Game_Trap.h"
#include "run/RunServices.h"

// OnTriggerExit relies on this list matching the item branches of OnTriggerEnter: a kind added
// there but not here would stay on offer after the child walked away.
bool Game_Player::IsItemTag(const std::string& tag) {
    return tag == kTagOilLamp || tag == kTagTeddyBear || tag == kTagFlower || tag == kTagStarJar;
}

bool Game_Player::IsTutorialRun() const {
    return RunServices::IsTutorialRun(engine());
}

void Game_Player::OnTriggerEnter(host::Collider& other) {
    host::GameObject& volume = other.gameObject();
    const std::string& tag = volume.tag;
    GameManager* profile = GameManager::instance.Get();
    if (tag == kTagOilLamp) {
        PickUpItem(volume, ItemType::OilLamp, oilLamp);
    } else if (tag == kTagTeddyBear) {
        PickUpItem(volume, ItemType::TeddyBear, teddyBear);
    } else if (tag == kTagFlower) {
        // The lesson needs both a profile and a scene, but the pick-up stands outside this check,
        // so the flower can be taken without them and outside the tutorial.
        if (IsTutorialRun() && profile && scene) {
            profile->tutorialMode4 = true;
            scene->ShowTutorial4();
        }
        PickUpItem(volume, ItemType::Flower, flower);
    } else if (tag == kTagStarJar) {
        if (IsTutorialRun() && profile && scene) {
            profile->tutorialMode1 = true;
            scene->ShowTutorial1();
        }
        PickUpItem(volume, ItemType::JarOfStars, jarOfStars);
    } else if (tag == kTagMud) {
        // The immortal flag blocks mud, enemies and spikes only; items, coins, markers and rooms
        // still count while it is set.
        if (!immortal)
            EnterMud(volume);
    } else if (tag == kTagEnemy) {
        if (!immortal) {
            ProfileAccess::PlayOnce(ProfileAccess::Sound::FadeBlack);
            Hit(HitBy::Enemy);
        }
    } else if (tag == kTagSpike) {
        if (!immortal) {
            ProfileAccess::PlayOnce(ProfileAccess::Sound::Trap_Spike);
            Hit(HitBy::Spikes);
        }
    } else if (tag == RunTags::kStarCoin) {
        CollectStarCoin(volume);
    } else if (tag == kTagTutorial) {
        ReachTutorialMarker(other);
    } else if (tag == RunTags::kRoom) {
        EnterRoom(volume);
    }
}

void Game_Player::OnTriggerExit(host::Collider& other) {
    if (IsItemTag(other.gameObject().tag))
        GoWithoutTakeItem();
}

void Game_Player::PickUpItem(host::GameObject& volume, ItemType kind, const std::string& icon) {
    // The kind has to be set before StartProgressBar runs, because that method reads holdingItem
    // and starts no fill when the value is outside the item range.
    if (items)
        items->holdingItem = static_cast<int>(kind);
    HoldingItem(volume, icon);
    if (playerScreen)
        playerScreen->StartProgressBar();
}

void Game_Player::HoldingItem(host::GameObject& item, const std::string& icon) {
    // Leaving the item does not clear this pointer, so cangetitem, not currentItem, is the value
    // to test for an item within reach.
    currentItem = &item;
    cangetitem = true;
    if (holdingIcon)
        holdingIcon->sprite = icon;
    SetIconAlpha(1.0f);
    ShowItemPicture(currentItem, false);
}

void Game_Player::GoWithoutTakeItem() {
    cangetitem = false;
    if (playerScreen)
        playerScreen->StopProgressBar();
    SetIconAlpha(0.0f);
    ShowItemPicture(currentItem, true);
}

// The item's effect has been applied by now; its picture stays hidden with the volume gone.
void Game_Player::GotTheItem() {
    if (currentItem)
        currentItem->SetActive(false);
    // With this down, Game_PlayerScreen neither resumes nor starts a fill on the next release.
    cangetitem = false;
    SetIconAlpha(0.0f);
}

// Without light the fear starts at once, so the mud is a race against it.
void Game_Player::EnterMud(host::GameObject& volume) {
    // The tutorial shows a text in place of waking the fear; the stop and the trap below apply to
    // both kinds of run.
    if (IsTutorialRun()) {
        if (host::Graphic* text = scene ? scene->text_Tutorial_6 : nullptr) {
            host::Tweens(engine())
                .Alpha([text] { return text->color; }, [text](glm::vec4 c) { text->color = c; })
                .To(1.0f)
                .Over(kTutorialTextFadeSeconds)
                .Owner(text->gameObject());
        }
    } else if (fear && !fear->hasLight) {
        fear->FearCloser();
    }
    if (scroll)
        scroll->StopMoving();
    // While the scene reports trapped, a press in Game_PlayerScreen no longer resumes the walk,
    // and the trap bar is kept over the child. The trap script is looked up from the touched
    // volume towards its parents.
    if (scene) {
        scene->StopMove();
        scene->SetTrapped(true, volume.GetComponentInParent<Game_Trap>());
    }
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Trap_Web);
}

// In the tutorial a hit only sends the child back to the start of the room, and says why.
void Game_Player::Hit(HitBy by) {
    if (IsTutorialRun()) {
        if (playerScreen)
            playerScreen->ClearStartText();
        if (scroll)
            scroll->RestartTutorial();
        if (Game_SendBackReason* reason = scene ? scene->sendBackReason : nullptr)
            reason->Show(by);
        // Returning here keeps a tutorial hit away from GameOver. The cause in `by` matters on
        // this path alone: outside the tutorial, enemies and spikes lead to the same end.
        return;
    }
    if (fear)
        fear->RestartInnerFear();
    if (scene)
        scene->GameOver();
}

// Coins touched during a flash are counted but not animated.
void Game_Player::CollectStarCoin(host::GameObject& volume) {
    ProfileAccess::PlayOnce(ProfileAccess::Sound::Items_Stars);
    if (scene)
        scene->AddStarCoin(1);
    // The tag sits on the touched volume and the script on its parent. A coin without that script
    // has already been counted above and merely goes without its animation.
    host::GameObject* coinObject = volume.Parent();
    Game_StarCoin* coin = coinObject ? coinObject->GetComponent<Game_StarCoin>() : nullptr;
    if (!coin || !scroll)
        return;
    if (scroll->levelState == LevelState::Normal)
        coin->GotCoin();
    else if (scroll->levelState == LevelState::Bonus)
        coin->GotCoinBonus();
}

void Game_Player::ReachTutorialMarker(host::Collider& marker) {
    if (!IsTutorialRun())
        return;
    // Switching the collider off makes the marker work once; this comes after the tutorial check,
    // so other runs leave the marker as it was.
    marker.SetEnabled(false);
    if (GameManager* profile = GameManager::instance.Get())
        profile->tutorialMode3 = true;
    if (scene)
        scene->ShowTutorial3();
}

// Rooms 0 and 1 are filled when the night starts, so entering them has nothing to change.
void Game_Player::EnterRoom(host::GameObject& room) {
    const Game_Room* script = room.GetComponent<Game_Room>();
    if (script && scene && script->myRoomNumber >= 2)
        scene->RoomChange(script->myRoomNumber);
}

void Game_Player::SetIconAlpha(float alpha) {
    if (holdingIcon)
        holdingIcon->color.a = alpha;
}

void Game_Player::ShowItemPicture(host::GameObject* volume, bool visible) {
    host::GameObject* item = volume ? volume->Parent() : nullptr;
    if (!item)
        return;
    // Only the renderer is switched, not the item object, so the volume stays in place and walking
    // out of it can still be noticed.
    if (auto* picture = item->GetComponentInChildren<host::SpriteRenderer>(true))
        picture->SetEnabled(visible);
}
