#include "host/render/SpriteRenderer.h"

#include "host/render/LiveList.h"

namespace host {

// An engine torn down without disabling its objects must not leave this behind in the list.
SpriteRenderer::~SpriteRenderer() {
    LiveList<SpriteRenderer>::Remove(this);
}

void SpriteRenderer::OnEnable() {
    LiveList<SpriteRenderer>::Add(this);
}

void SpriteRenderer::OnDisable() {
    LiveList<SpriteRenderer>::Remove(this);
}

}  // namespace host
