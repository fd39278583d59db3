/*
 * Serves files from a temporary web root and checks status, type, compression and caching of the
 * answers. The fixture builds the root one level below its base folder, so that a secret file and
 * two symbolic links can tempt requests out of it. Tests pass the target, the accepted encodings
 * and the client's known tag to one call and inspect the answer.
 */
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "StaticFiles.h"

namespace {

namespace fs = std::filesystem;

// A web root with a page, a program and a folder, beside a secret the root must never reach.
class StaticFilesTest : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so the pattern has to be a
        // modifiable string.
        std::string pattern = (fs::temp_directory_path() / "umbra-static-XXXXXX").string();
        base_ = mkdtemp(pattern.data());
        root_ = base_ / "page";
        fs::create_directories(root_ / "sub");
        Write(root_ / "index.html", "<!doctype html><title>Umbra</title>");
        Write(root_ / "umbra.wasm", std::string(4000, 'w'));
        Write(root_ / "sub" / "a b.txt", "spaced");
        Write(base_ / "secret.txt", "not for the web");
        // Both links lie inside the root but lead out of it, so checking the text of a path is not
        // enough to stop them.
        fs::create_symlink(base_ / "secret.txt", root_ / "leak.txt");
        fs::create_directory_symlink(base_, root_ / "up");
    }
    // remove_all deletes symbolic links without following them, so the link back to the base
    // folder causes no loop.
    void TearDown() override { fs::remove_all(base_); }

    static void Write(const fs::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }

    fs::path base_;
    fs::path root_;
};

std::string Gunzip(const std::string& packed) {
    z_stream stream{};
    // 15 is the largest window size, and adding 16 makes zlib expect a gzip header instead of a
    // zlib one.
    inflateInit2(&stream, 15 + 16);
    // The buffer is fixed at 65536 bytes, ample for the 4000 packed here; a larger test file would
    // need more.
    std::string out(1 << 16, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    inflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    inflateEnd(&stream);
    return out;
}

}  // namespace

// Plain and percent-encoded parent steps, links, a backslash, a folder, a zero byte, a bad escape
// and targets without a leading slash all get the same 404. "/sub/%2E%2E/index.html" is refused
// although it would end at a file within the root.
TEST_F(StaticFilesTest, NothingOutsideTheRootIsServed) {
    const StaticFiles files(root_);
    for (const char* target :
         {"/../secret.txt", "/sub/../../secret.txt", "/%2e%2e/secret.txt", "/sub/%2E%2E/index.html",
          "/leak.txt", "/up/secret.txt", "/..%5csecret.txt", "/sub", "/missing.html",
          "/index.html%00.txt", "/%zz", "relative.html", ""}) {
        EXPECT_EQ(files.Get(target, "", "").status, 404) << target;
    }
}

TEST_F(StaticFilesTest, FilesComeWithTheirTypeAndEscapesAndQueriesAreUnderstood) {
    const StaticFiles files(root_);
    // The target "/" stands for index.html, and the query is dropped before the file is looked up.
    const StaticFiles::Answer page = files.Get("/?script=frames%201", "", "");
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
    EXPECT_EQ(page.body, "<!doctype html><title>Umbra</title>");
    EXPECT_EQ(files.Get("/umbra.wasm", "", "").contentType, "application/wasm");
    EXPECT_EQ(files.Get("/sub/a%20b.txt", "", "").body, "spaced");
}

TEST_F(StaticFilesTest, GzipOnlyWhereTheClientTakesItAndAnUnchangedFileIsNotSentAgain) {
    const StaticFiles files(root_);
    const StaticFiles::Answer plain = files.Get("/umbra.wasm", "br, deflate", "");
    EXPECT_EQ(plain.contentEncoding, "");
    EXPECT_EQ(plain.body.size(), 4000u);
    // A quality of 0 means the client refuses gzip, so finding the word in the header is not
    // enough.
    EXPECT_EQ(files.Get("/umbra.wasm", "gzip;q=0", "").contentEncoding, "");
    const StaticFiles::Answer packed = files.Get("/umbra.wasm", "gzip, deflate, br", "");
    EXPECT_EQ(packed.contentEncoding, "gzip");
    EXPECT_LT(packed.body.size(), 100u);
    EXPECT_EQ(Gunzip(packed.body), std::string(4000, 'w'));
    EXPECT_EQ(packed.cacheControl, "no-cache");
    ASSERT_FALSE(packed.etag.empty());
    // Sending the tag back yields 304 with an empty body.
    const StaticFiles::Answer again = files.Get("/umbra.wasm", "gzip", packed.etag);
    EXPECT_EQ(again.status, 304);
    EXPECT_TRUE(again.body.empty());
    // The same StaticFiles object is asked again after this write, so it must notice a changed
    // file rather than keep its first reading.
    Write(root_ / "umbra.wasm", std::string(5000, 'x'));
    EXPECT_EQ(files.Get("/umbra.wasm", "gzip", packed.etag).status, 200);
}
