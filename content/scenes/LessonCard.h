#pragma once
#include "host/Component.h"

namespace host {
class Image;
class Text;
}  // namespace host

// The dark card behind a lesson text: it keeps its opacity a fixed share of the text's, so it
// comes and goes with whatever fades the text, and the words stay readable over the night.
class LessonCard : public host::Component {
  public:
    host::Text* text = nullptr;
    host::Image* card = nullptr;
    float cardOpacity = 0.95f;  // at a fully visible text

    void LateUpdate() override;
};
