#pragma once
#include "host/ScriptedPlatform.h"

namespace host::testing {

// The platform of unit tests: scripted pointer, back key and focus; vibrations and opened
// addresses are recorded for the test to read.
class FakePlatform : public ScriptedPlatform {
  public:
    using ScriptedPlatform::ScriptedPlatform;
};

}  // namespace host::testing
