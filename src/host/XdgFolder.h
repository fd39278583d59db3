#pragma once
#include <filesystem>

namespace host {

// $`variable`/umbra, else ~/`fallback`/umbra: one of the XDG base directories.
std::filesystem::path XdgFolder(const char* variable, const char* fallback);

}  // namespace host
