#include "host/render/SpriteRenderer.h"

#include "host/render/LiveList.h"

namespace host {

void SpriteRenderer::OnEnable() {
    LiveList<SpriteRenderer>::Add(this);
}

void SpriteRenderer::OnDisable() {
    LiveList<SpriteRenderer>::Remove(this);
}

}  // namespace host
