#include "host/render/Light.h"

#include "host/render/LiveList.h"

namespace host {

void Light::OnEnable() {
    LiveList<Light>::Add(this);
}

void Light::OnDisable() {
    LiveList<Light>::Remove(this);
}

}  // namespace host
