/*
 * Runs each write through an AtomicFileWriter: append the pieces, then commit, with all failures
 * leaving through one helper that abandons the writer and reports its error.
 */
#include "host/AtomicFile.h"

#include <sys/types.h>

#include "host/AtomicFileWriter.h"

namespace host {
namespace {

bool Failed(AtomicFileWriter& writer, std::string* error) {
    writer.Abandon();
    if (error)
        *error = writer.Error();
    return false;
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view contents,
                       std::string* error) {
    return Write(
        file, [contents](const Sink& write) { return write(contents); }, error);
}

bool AtomicFile::Write(const std::filesystem::path& file,
                       const std::function<bool(const Sink&)>& produce, std::string* error) {
    AtomicFileWriter writer(file);
    // The producer is not called if the writer has already failed. The sink refers to the local
    // writer, so the producer must not keep it.
    const bool produced = !writer.Failed() && produce([&writer](std::string_view piece) {
        return writer.Append(piece);
    });
    // The writer is asked again, so a failed append counts even if the producer ignored it and
    // returned true.
    if (!produced || writer.Failed() || !writer.Commit())
        return Failed(writer, error);
    return true;
}

bool AtomicFile::Create(const std::filesystem::path& file, std::string_view contents,
                        std::filesystem::perms mode, std::string* error) {
    AtomicFileWriter writer(file, static_cast<mode_t>(mode));
    // CommitNew, unlike the Commit used by Write, refuses to replace an existing file.
    if (!writer.Append(contents) || !writer.CommitNew())
        return Failed(writer, error);
    return true;
}

}  // namespace host
