/*
 * Gathers the names of the stored records as compile-time strings, so that a misspelt constant
 * fails to compile instead of silently opening a second record. The strings are part of the
 * players' saved data: a constant may be renamed freely, but a changed string no longer finds what
 * was saved under the old one. No two constants may share a string.
 */
#pragma once

// Every key the game keeps in the preference store, spelt exactly as it is stored (case, spaces
// and all), so that every part reads and writes the same records.
struct PrefKeys {
    static constexpr const char* FIRST_TIME = "FIRST_TIME";
    static constexpr const char* NOT_REAL_FIRST_TIME = "NOT_REAL_FIRST_TIME";
    static constexpr const char* SKIN_CURRENT_ID = "SKIN_CURRENT_ID";
    static constexpr const char* AVAILABLE_SKINS = "AVAILABLE_SKINS";
    // The two mute switches are read both through BoolPrefs and, when there is no sound manager,
    // as plain integers where 1 means muted, so their stored form must suit both readers.
    static constexpr const char* VIBRATION_STATUS = "VIBRATION_STATUS";
    static constexpr const char* AUDIO_BGM_MUTED = "AUDIO_BGM_MUTED";
    static constexpr const char* AUDIO_SFX_MUTED = "AUDIO_SFX_MUTED";
    static constexpr const char* Ads = "Ads";
    // This key is also the beginning of the seven item level keys below, so records must be
    // matched by the whole string and not by prefix.
    static constexpr const char* PREF_KEY_LOCAL_LEVEL = "PREF_KEY_LOCAL_LEVEL";
    static constexpr const char* PREF_KEY_LOCAL_HIGHSCORE = "PREF_KEY_LOCAL_HIGHSCORE";
    static constexpr const char* PREF_KEY_DAILY_DATE = "PREF_KEY_DAILY_DATE";
    static constexpr const char* PREF_KEY_DAILY_HIGHSCORE = "PREF_KEY_DAILY_HIGHSCORE";
    static constexpr const char* PREF_KEY_LOCAL_CURRENCY = "PREF_KEY_LOCAL_CURRENCY";
    static constexpr const char* LOCAL_GACHA_TIMES = "LOCAL_GACHA_TIMES";
    // The stored string has a space where the constant has an underscore.
    static constexpr const char* Upgrade_Level = "Upgrade Level";
    static constexpr const char* PREF_KEY_PLAYERNAME = "PREF_KEY_PLAYERNAME";

    // The accessibility choices; the text size is a percent (100, 125 or 150).
    static constexpr const char* ACCESS_FEWER_FLASHES = "ACCESS_FEWER_FLASHES";
    static constexpr const char* ACCESS_LESS_MOTION = "ACCESS_LESS_MOTION";
    // A stored 125 stands for a text scale of 1.25 in host::AccessibilityOptions.
    static constexpr const char* ACCESS_TEXT_SIZE = "ACCESS_TEXT_SIZE";
    static constexpr const char* ACCESS_FEAR_CUE = "ACCESS_FEAR_CUE";
    static constexpr const char* ACCESS_CAPTIONS = "ACCESS_CAPTIONS";

    static constexpr const char* PREF_KEY_LOCAL_LEVEL_TEDDY = "PREF_KEY_LOCAL_LEVEL_TEDDY";
    static constexpr const char* PREF_KEY_LOCAL_LEVEL_OILLAMP = "PREF_KEY_LOCAL_LEVEL_OILLAMP";
    static constexpr const char* PREF_KEY_LOCAL_LEVEL_JAROFSTARS =
        "PREF_KEY_LOCAL_LEVEL_JAROFSTARS";
    static constexpr const char* PREF_KEY_LOCAL_LEVEL_DANDELION = "PREF_KEY_LOCAL_LEVEL_DANDELION";
    static constexpr const char* PREF_KEY_LOCAL_LEVEL_STORYBOOK = "PREF_KEY_LOCAL_LEVEL_STORYBOOK";
    static constexpr const char* PREF_KEY_LOCAL_LEVEL_CLOVER = "PREF_KEY_LOCAL_LEVEL_CLOVER";
    static constexpr const char* PREF_KEY_LOCAL_LEVEL_CHARM = "PREF_KEY_LOCAL_LEVEL_CHARM";

    // One key for each item's stat, the value its component derives from the level: a teddy at
    // level 2 reads column 1 of its table, 0.126.
    static constexpr const char* PREF_KEY_LOCAL_SHIELD_TEDDY = "PREF_KEY_LOCAL_SHIELD_TEDDY";
    static constexpr const char* PREF_KEY_LOCAL_USAGE_OILLAMP = "PREF_KEY_LOCAL_USAGE_OILLAMP";
    static constexpr const char* PREF_KEY_LOCAL_PICKUP_DANDELION =
        "PREF_KEY_LOCAL_PICKUP_DANDELION";
    static constexpr const char* PREF_KEY_LOCAL_FEARENDURANCE_STORYBOOK =
        "PREF_KEY_LOCAL_FEARENDURANCE_STORYBOOK";
    static constexpr const char* PREF_KEY_LOCAL_TOTALSTARS_JAROFSTARS =
        "PREF_KEY_LOCAL_TOTALSTARS_JAROFSTARS";
    static constexpr const char* PREF_KEY_LOCAL_PERCENTAGE_CLOVER =
        "PREF_KEY_LOCAL_PERCENTAGE_CLOVER";
    static constexpr const char* PREF_KEY_LOCAL_PERCENTAGE_CHARM =
        "PREF_KEY_LOCAL_PERCENTAGE_CHARM";
};
