#pragma once

namespace host {

// How a tween with more than one loop plays its next loop: from the start again, or backwards.
enum class LoopType { Restart, Yoyo };

// Where a tween is in its life. Running includes the delay; Completed and Killed are final,
// and an empty handle reads as Killed.
enum class TweenState { Running, Paused, Completed, Killed };

}  // namespace host
