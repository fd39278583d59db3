/*
 * Holds the literal event names and parameter keys as compile-time constants. Some go to the
 * service as event names, some as parameter keys, and some, such as af_share, serve as both.
 * Others, such as inter_ad and inter_ad_click, are matched by text inside AppsFlyerManager, which
 * sends af_ad_view or af_ad_click in their place. Changing a value therefore changes what the
 * service receives or which table row a string selects.
 */
#pragma once

// The analytics service's event names and parameter keys, as the service receives them (the
// skin milestones keep the spelling the account was set up with).
struct AFKey {
    static constexpr const char* app_open = "app_open";
    static constexpr const char* adProvider = "adProvider";
    static constexpr const char* adType = "adType";
    static constexpr const char* af_ad_click = "af_ad_click";
    static constexpr const char* af_ad_view = "af_ad_view";
    static constexpr const char* banner_ad = "banner_ad";
    static constexpr const char* banner_ad_click = "banner_ad_click";
    static constexpr const char* inter_ad = "inter_ad";
    static constexpr const char* inter_ad_click = "inter_ad_click";
    static constexpr const char* reward_ad = "reward_ad";
    static constexpr const char* reward_ad_click = "reward_ad_click";
    static constexpr const char* af_tutorial_completion = "af_tutorial_completion";
    static constexpr const char* af_share = "af_share";
    static constexpr const char* session_5mins = "session_5mins";
    static constexpr const char* reach_score_less_20 = "reach_score_less_20";
    static constexpr const char* reach_score_20 = "reach_score_20";
    static constexpr const char* reach_score_50 = "reach_score_50";
    static constexpr const char* reach_score_100 = "reach_score_100";
    static constexpr const char* reach_score_200 = "reach_score_200";
    static constexpr const char* reach_score_500 = "reach_score_500";
    // In this group the value differs from its identifier by a letter, so take the constant, not a
    // retyped name.
    static constexpr const char* character_unlocked_5 = "chracter_unlocked_5";
    static constexpr const char* character_unlocked_10 = "chracter_unlocked_10";
    static constexpr const char* character_unlocked_15 = "chracter_unlocked_15";
    static constexpr const char* character_unlocked_20 = "chracter_unlocked_20";
};
