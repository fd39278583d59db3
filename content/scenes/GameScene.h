#pragma once
#include "host/fwd.h"

// The scene "Game": one night. Builds the child, the camera, the path driver and run
// controller, the sky with the moon, the weather, and the whole interface of a night (score
// board, intro, pause menu, hint page, quit dialog, flash and the pick-up and trap bars).
void RegisterGameScene(host::Engine& engine);
// The builder registered as "Game", for scenes and benchmarks that start from a night.
void BuildGameScene(host::Engine& engine, host::Scene& scene);
