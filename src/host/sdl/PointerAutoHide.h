#pragma once

namespace host {

// Decides when the mouse pointer shows: while a night is played it hides once the mouse has
// stood still for two seconds (counted from the later of its last movement and the start of
// play), and it shows again at the first movement or as soon as play stops.
class PointerAutoHide {
  public:
    static constexpr double kIdleSeconds = 2.0;

    void Moved(double nowSeconds) { lastMovedSeconds_ = nowSeconds; }
    // Whether the pointer shows at `nowSeconds` (real time, never decreasing).
    bool Visible(bool playing, double nowSeconds);

  private:
    double lastMovedSeconds_ = 0.0;
    bool wasPlaying_ = false;
};

}  // namespace host
