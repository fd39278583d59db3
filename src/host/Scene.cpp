#include "host/Scene.h"

#include <algorithm>

#include "host/GameObject.h"

namespace host {

Scene::Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}

Scene::~Scene() = default;

void Scene::AddRoot(std::unique_ptr<GameObject> root) {
    roots_.push_back(std::move(root));
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject& root) {
    auto it =
        std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &root; });
    if (it == roots_.end())
        return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

}  // namespace host
