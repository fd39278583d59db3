#pragma once

class Game_SceneController;

// The start of a night once its rooms stand. A normal night shows its number (fading in, held,
// fading out) while presses are ignored, then opens; the tutorial night opens at once and keeps
// touch control as it was set up, since its lessons hand presses out themselves. Opening puts
// the path in its normal state at the start, lets the fear listen and starts the music.
class NightIntro {
  public:
    static void Show(Game_SceneController& night);

  private:
    static void FadeNumberThenOpen(Game_SceneController& night);
    static void Open(Game_SceneController& night, bool tutorial);
};
