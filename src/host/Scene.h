#pragma once
#include <memory>
#include <string>
#include <vector>

#include "host/fwd.h"

namespace host {

// What listeners learn about a scene: its name and handle stay readable after it is unloaded.
struct SceneInfo {
    std::string name;
    int handle = 0;
    bool IsValid() const { return handle != 0; }
    bool operator==(const SceneInfo&) const = default;
};

// One loaded scene: it owns its root objects.
class Scene {
  public:
    Scene(std::string name, int handle);
    ~Scene();

    const std::string& Name() const { return name_; }
    int Handle() const { return handle_; }
    SceneInfo Info() const { return {name_, handle_}; }
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }

  private:
    friend class Engine;
    friend class GameObject;
    friend class SceneManager;
    void AddRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> TakeRoot(GameObject& root);

    std::string name_;
    int handle_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace host
