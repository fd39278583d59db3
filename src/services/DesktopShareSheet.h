#pragma once
#include <filesystem>
#include <string>

#include "host/Component.h"
#include "services/ShareSheet.h"

// The share sheet on the desktop, installed while it exists: the picture stays where the game
// wrote it, the log says where, and the folder opens in the file manager when the desktop has
// xdg-open to open it with.
class DesktopShareSheet : public host::Component, public ShareSheet {
  public:
    DesktopShareSheet() : use_(*this) {}

    void ShareFile(const std::filesystem::path& file, const std::string& subject,
                   const std::string& text) override;

    // A file:// address of an absolute path, every byte but the unreserved ones and '/'
    // percent-encoded.
    static std::string FileUrl(const std::filesystem::path& path);
    // Whether an executable of that name is on $PATH.
    static bool ProgramOnPath(const std::string& name);

  private:
    ShareSheet::Use use_;
};
