#pragma once
#include <stdexcept>
#include <string>

// A room file that does not describe a room: it names the file, the field (as a path such as
// "items[1].kinds[0]", empty for the document as a whole) and what is wrong with it.
class RoomTemplateError : public std::runtime_error {
  public:
    RoomTemplateError(std::string file, std::string field, const std::string& problem);

    const std::string& File() const { return file_; }
    const std::string& Field() const { return field_; }

  private:
    std::string file_;
    std::string field_;
};
