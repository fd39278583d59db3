#pragma once
#include <filesystem>
#include <string>

namespace host {

// The device's unique identifier: 32 hexadecimal digits made once and kept in a file of the
// host's own in the data folder (`device-id`), apart from the player's preference store, so that
// clearing the player's data keeps the device's online account.
class DeviceIdentifier {
  public:
    static constexpr const char* kFileName = "device-id";

    // The kept identifier; on first use `adopted` when it is a usable identifier (one an older
    // build kept elsewhere), else a new one, written before it is returned. With no folder the
    // identifier lives for this run only. A file that cannot be written is logged and the
    // identifier is still returned.
    static std::string LoadOrCreate(const std::filesystem::path& dataDir,
                                    const std::string& adopted = {});

    static bool IsUsable(const std::string& id);
    static std::string Generate();
};

}  // namespace host
