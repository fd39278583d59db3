#include "host/AtomicFile.h"

#include "host/AtomicFileWriter.h"

namespace host {

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view contents,
                       std::string* error) {
    AtomicFileWriter writer(file);
    const bool written = writer.Append(contents) && writer.Commit();
    if (!written) {
        writer.Abandon();
        if (error)
            *error = writer.Error();
    }
    return written;
}

}  // namespace host
