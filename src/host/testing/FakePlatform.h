#pragma once
#include "host/ScriptedPlatform.h"

namespace host::testing {

// The platform of unit tests: scripted pointer, back key and focus; vibrations are counted and
// opened addresses listed for the test to read.
class FakePlatform : public ScriptedPlatform {
  public:
    using ScriptedPlatform::ScriptedPlatform;
};

}  // namespace host::testing
