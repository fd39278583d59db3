#pragma once

// The names the scenes are registered, loaded and told apart by.
namespace SceneNames {

inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kGame = "Game";
inline constexpr const char* kUpgrade = "Upgrade";
inline constexpr const char* kMemories = "Memories";
inline constexpr const char* kDisguise = "Disguise";
inline constexpr const char* kGacha = "Gacha";
inline constexpr const char* kLeaderboard = "Leaderboard";
inline constexpr const char* kGallery = "Gallery";

}  // namespace SceneNames
