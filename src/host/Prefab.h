#pragma once
#include <functional>
#include <string>

#include "host/fwd.h"

namespace host {

// A template for objects: a function that builds a fresh tree under a new root object. Copies
// need no reference remapping because each one is built anew.
struct Prefab {
    std::string name;
    std::function<void(GameObject& root)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace host
