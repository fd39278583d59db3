#pragma once
#include <algorithm>
#include <vector>

#include "host/Component.h"

namespace host {

// The live (enabled, on an active object) components of one kind, in the order they went live,
// so the renderer finds them without walking every scene. Components join in OnEnable and leave
// in OnDisable; the list is shared by every engine of the process and filtered per engine.
template <typename T>
class LiveList {
  public:
    static void Add(T* component) { Items().push_back(component); }
    static void Remove(T* component) { std::erase(Items(), component); }

    static std::vector<T*> Of(const Engine& engine) {
        std::vector<T*> out;
        for (T* c : Items()) {
            if (&c->engine() == &engine)
                out.push_back(c);
        }
        return out;
    }

  private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
};

}  // namespace host
