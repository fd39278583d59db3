#pragma once
#include "host/fwd.h"

// The scene "Leaderboard", loaded over the night by the game-over screen: a backdrop, the
// waiting panel with the login error and its retry button, the name panel with its input field,
// the board with its pooled rows and the player's own line, and a close button over them all.
void RegisterLeaderboardScene(host::Engine& engine);

// Builds the scene's objects into the scene being loaded (for tests that load it by hand).
void BuildLeaderboardScene(host::Engine& engine, host::Scene& built);
