/*
 * Takes root objects into a scene and hands them back out, moving ownership with the unique_ptr; a
 * root not found here yields null.
 */
#include "host/Scene.h"

#include <algorithm>
#include <iterator>

#include "host/GameObject.h"

namespace host {

Scene::Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}

Scene::~Scene() = default;

void Scene::AddRoot(std::unique_ptr<GameObject> root) {
    roots_.push_back(std::move(root));
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject& root) {
    // From the back: unloading takes the newest roots first.
    auto it = std::find_if(roots_.rbegin(), roots_.rend(),
                           [&](const auto& r) { return r.get() == &root; });
    if (it == roots_.rend())
        return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    // A reverse iterator's base lies one past its element, so the base of the next one is the
    // element found.
    roots_.erase(std::next(it).base());
    return owned;
}

}  // namespace host
