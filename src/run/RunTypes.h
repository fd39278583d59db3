#pragma once

// The run's shared enumerations; their numeric values are part of the game's rules.

// Difficulty of one night, chosen from the night number.
enum class LevelDifficulty : int { Easy = 0, Medium = 1, Hard = 2 };

// The level state of the player path: the run's main switch that every run component tests.
enum class LevelState : int { Transition = 0, Normal = 1, Bonus = 2, Dead = 3 };

// The kinds of item an item spot can offer.
enum class ItemType : int { OilLamp = 0, TeddyBear = 1, Flower = 2, JarOfStars = 3 };

// The kinds of trap a trap slot can hold.
enum class TrapType : int { Spike = 0, Mud = 1 };

// What hit the child: in the tutorial either sends it back to the start, otherwise it is lost.
enum class HitBy { Enemy, Spikes };

// Names of the run's tags, fixed by the scene set-up.
namespace RunTags {
inline constexpr const char* kScript = "Script";
inline constexpr const char* kRoom = "Room";
inline constexpr const char* kStarCoin = "StarCoin";
inline constexpr const char* kPlayer = "Player";
}  // namespace RunTags
