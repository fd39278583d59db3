/*
 * Writes real files below the system's temporary directory and checks that a replaced file is seen
 * whole or not at all. Each test clears its own directory at the start and again at the end, so
 * leftovers of an aborted run cannot spoil the next one. Directory entries are counted after the
 * writes, because a forgotten temporary would show as one more.
 */
#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "host/AtomicFile.h"
#include "host/AtomicFileWriter.h"

namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// The folder nested is not made here, so Write has to create it. The second text is shorter, 6
// bytes against 21, so a tail of the first would show if the file were overwritten in place
// without being cut.
TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
    const auto dir = std::filesystem::temp_directory_path() / "umbra-atomic-file-test";
    std::filesystem::remove_all(dir);
    const auto file = dir / "nested" / "state.json";
    ASSERT_TRUE(host::AtomicFile::Write(file, "a long first version\n"));
    ASSERT_TRUE(host::AtomicFile::Write(file, "short\n"));
    EXPECT_EQ(Read(file), "short\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()),
                            std::filesystem::directory_iterator()),
              1);

    // A target that cannot be replaced (a folder stands there) fails and keeps what was there.
    std::filesystem::create_directories(dir / "taken" / "inside");
    EXPECT_FALSE(host::AtomicFile::Write(dir / "taken", "text"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "taken" / "inside"));
    // The two entries are nested and taken. The iterator does not descend, so inside is not
    // counted.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                            std::filesystem::directory_iterator()),
              2);
    std::filesystem::remove_all(dir);
}

// A piece that does not fit (a file size limit stands for a full disk) is taken back: what is put
// in place holds whole pieces only, and the writer says it failed.
TEST(AtomicFileWriter, KeepsWholePiecesOnlyWhenTheDiskFillsAndRefusesADevice) {
    const auto dir = std::filesystem::temp_directory_path() / "umbra-atomic-writer-test";
    std::filesystem::remove_all(dir);
    const auto file = dir / "session.txt";
    {
        host::AtomicFileWriter writer(file);
        ASSERT_TRUE(writer.Append("line one\n"));
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        // Going over the size limit raises SIGXFSZ, which by default ends the process; ignored, it
        // lets the write fail with an error instead.
        const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        // Both pieces are 9 bytes long: the first fits under 12, but the two together need 18.
        small.rlim_cur = 12;
        setrlimit(RLIMIT_FSIZE, &small);
        const bool fitted = writer.Append("line two\n");
        // The limit holds for the whole process, so it is lifted before the checks, whose output
        // may itself go to a file.
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, oldHandler);
        EXPECT_FALSE(fitted);
        EXPECT_FALSE(writer.Append("line three\n")) << "nothing more after a failure";
        EXPECT_FALSE(writer.Commit());
        EXPECT_NE(writer.Error().find("session.txt: File too large"), std::string::npos)
            << writer.Error();
    }
    // Read after the writer's scope has ended: the first piece is in place although Commit
    // returned false.
    EXPECT_EQ(Read(file), "line one\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                            std::filesystem::directory_iterator()),
              1);

    host::AtomicFileWriter device("/dev/full");
    EXPECT_EQ(device.Error(), "/dev/full: not a regular file");
    EXPECT_FALSE(device.Append("x"));
    EXPECT_FALSE(device.Commit());
    std::filesystem::remove_all(dir);
}

// A file written piece by piece is the pieces in order; one whose maker gives up leaves the old
// file as it was and no temporary beside it.
TEST(AtomicFile, AFileWrittenInPiecesIsWholeOrNotWrittenAtAll) {
    const auto dir = std::filesystem::temp_directory_path() / "umbra-atomic-pieces-test";
    std::filesystem::remove_all(dir);
    const auto file = dir / "cache.bin";
    ASSERT_TRUE(host::AtomicFile::Write(file, [](const host::AtomicFile::Sink& write) {
        // The chain stops at the first false, so the empty piece must report success for the later
        // ones to be written.
        return write("head|") && write("") && write(std::string(3, 'x')) && write("|end");
    }));
    EXPECT_EQ(Read(file), "head|xxx|end");
    // The piece itself is accepted; the maker then returns false, and that calls the replacement
    // off.
    EXPECT_FALSE(host::AtomicFile::Write(
        file, [](const host::AtomicFile::Sink& write) { return write("half of it") && false; }));
    EXPECT_EQ(Read(file), "head|xxx|end");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                            std::filesystem::directory_iterator()),
              1);
    std::filesystem::remove_all(dir);
}

TEST(AtomicFile, CreateNeverReplacesAndSetsThePermissionsGiven) {
    const auto dir = std::filesystem::temp_directory_path() / "umbra-atomic-create-test";
    std::filesystem::remove_all(dir);
    const auto file = dir / "secret";
    const auto ownerOnly = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    ASSERT_TRUE(host::AtomicFile::Create(file, "first", ownerOnly));
    // This call also asks for other permissions, so the checks below show that neither the text
    // nor the mode changed.
    EXPECT_FALSE(host::AtomicFile::Create(file, "second", std::filesystem::perms::all));
    EXPECT_EQ(Read(file), "first");
    EXPECT_EQ(std::filesystem::status(file).permissions(), ownerOnly);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir),
                            std::filesystem::directory_iterator()),
              1);
    std::filesystem::remove_all(dir);
}
