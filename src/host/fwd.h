#pragma once

// Forward declarations of the engine's types, so headers stay light.
namespace host {
class Engine;
class Scene;
class SceneManager;
class GameObject;
class Component;
class Transform;
class Collider;
class Platform;
class Clock;
class Random;
class Routine;
struct Time;
struct Prefab;
}  // namespace host
