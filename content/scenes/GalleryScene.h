#pragma once

namespace host {
class Engine;
}

// Registers the scene "Gallery": every picture on pages, every sound on a button, a lit stage
// with weather, and a sample of each interface element.
void RegisterGalleryScene(host::Engine& engine);
