#include "host/render/Light.h"

#include "host/render/LiveList.h"

namespace host {

// An engine torn down without disabling its objects must not leave this behind in the list.
Light::~Light() {
    LiveList<Light>::Remove(this);
}

void Light::OnEnable() {
    LiveList<Light>::Add(this);
}

void Light::OnDisable() {
    LiveList<Light>::Remove(this);
}

}  // namespace host
