/*
 * Halts a night at its touch input, its controller and its scrolling path, skipping input or path
 * if the night has none. Release sets the time scale to 1 whatever it was before.
 */
#include "run/NightFreeze.h"

#include "host/Engine.h"
#include "run/Game_BGScroll.h"
#include "run/Game_PlayerScreen.h"
#include "run/Game_SceneController.h"

void NightFreeze::Hold(Game_SceneController& night) {
    if (Game_PlayerScreen* touch = night.playerScreen) {
        touch->UnsubscribeTouch();
        touch->UnsubscribeUntouch();
    }
    night.StopMove();
    if (night.scroll)
        night.scroll->StopMoving();
}

void NightFreeze::Release(Game_SceneController& night) {
    night.engine().time.timeScale = 1;
    if (Game_PlayerScreen* touch = night.playerScreen) {
        touch->SubscribeTouch();
        touch->SubscribeUntouch();
    }
}
