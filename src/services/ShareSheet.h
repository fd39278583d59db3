#pragma once
#include <filesystem>
#include <string>

#include "host/Installed.h"

// The system's share sheet: hands one file, with a subject and a text, to whatever the player
// picks to share it with. The installed one is reached through Current(); none is installed on
// a build without a share sheet.
class ShareSheet {
  public:
    using Use = host::Installed<ShareSheet>;

    virtual ~ShareSheet() = default;
    virtual void ShareFile(const std::filesystem::path& file, const std::string& subject,
                           const std::string& text) = 0;

    static ShareSheet* Current() { return Use::Get(); }
};
