/*
 * Runs the picture library, the sound bank and their shared cache through simulated launches on
 * one file, and checks when content is drawn again and when it is read back. Start plays a whole
 * launch, so building two in a row on the same file gives a cold start and then a warm one.
 * Between launches the fixture can read the raw file or overwrite it with damaged bytes. Painted
 * makes the expected content from a seed, and Same compares the result field by field.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "host/render/GeneratedCache.h"
#include "host/render/GeneratedCodec.h"
#include "host/render/PictureLibrary.h"
#include "host/render/SoundBank.h"

namespace fs = std::filesystem;
using host::GeneratedCache;

namespace {

// The seed changes the size, pixel density, border and pixel values, so a block handed back under
// the wrong name cannot pass Same. Seed 2 gives 5 by 2 pixels with values 0xFF000000 plus 2000 to
// 2009.
host::Picture Painted(int seed) {
    host::Picture p;
    p.width = 3 + seed;
    p.height = 2;
    p.pivot = {0.25f, 0.75f};
    p.pixelsPerUnit = 50.0f + static_cast<float>(seed);
    p.border = {1, 0, seed, 0};
    p.opaque = seed % 2 == 0;
    for (int i = 0; i < p.width * p.height; ++i)
        p.pixels.push_back(0xFF000000u | static_cast<std::uint32_t>(seed * 1000 + i));
    return p;
}

bool Same(const host::Picture& a, const host::Picture& b) {
    return a.width == b.width && a.height == b.height && a.pixels == b.pixels &&
           a.pivot == b.pivot && a.pixelsPerUnit == b.pixelsPerUnit && a.border == b.border &&
           a.opaque == b.opaque;
}

// The index of a name is also its painter's seed, so the door is Painted(2); the order decides as
// well where each block lies in the file.
const std::vector<std::string> kNames = {"sky", "moon", "door"};

// One start of the game: a fresh library of three painters that count their calls, reading
// the cache file of `version`, asking for every picture, then saving as the warm-up does.
struct Start {
    // The painters capture this, so a Start must stay where it was built: moved, its library would
    // count into the old object's map.
    Start(const fs::path& file, const std::string& version) {
        for (std::size_t i = 0; i < kNames.size(); ++i)
            library.Add(kNames[i], [this, i] {
                ++painted[kNames[i]];
                return Painted(static_cast<int>(i));
            });
        cache = std::make_shared<GeneratedCache>(file, version);
        // The painters are added before the cache is attached, because names added after that are
        // not kept in the file.
        library.UseCache(cache);
        // Get runs as an argument of Same, so the && skips it once a picture has been wrong; after
        // a mismatch PaintedCount may come out low.
        for (std::size_t i = 0; i < kNames.size(); ++i)
            correct = correct && Same(*library.Get(kNames[i]), Painted(static_cast<int>(i)));
        saved = library.SaveCache();
    }
    int PaintedCount() const {
        int n = 0;
        for (const auto& [name, count] : painted)
            n += count;
        return n;
    }

    host::PictureLibrary library;
    std::shared_ptr<GeneratedCache> cache;
    std::map<std::string, int> painted;
    bool correct = true;
    bool saved = false;
};

class GeneratedCacheTest : public testing::Test {
  protected:
    GeneratedCacheTest() {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~GeneratedCacheTest() override { fs::remove_all(dir_); }

    std::string Bytes() const {
        std::ifstream in(file_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // the next start opens the file. The folder has to exist already, which an earlier Start has
    // seen to.
    void SetBytes(const std::string& bytes) const {
        std::ofstream(file_, std::ios::binary | std::ios::trunc) << bytes;
    }

    // The process id keeps test processes running side by side out of each other's files. dir_
    // stays above file_, which is initialised from it.
    const fs::path dir_ =
        fs::temp_directory_path() / ("umbra-generated-cache-" + std::to_string(getpid()));
    const fs::path file_ = dir_ / "cache" / "pictures.cache";
};

}  // namespace

TEST_F(GeneratedCacheTest, ASecondStartReadsWhatTheFirstDrewAndWritesNothing) {
    const Start cold(file_, "v1");
    EXPECT_EQ(cold.PaintedCount(), 3);
    EXPECT_TRUE(cold.saved) << "the cache folder is made on first use";
    const Start warm(file_, "v1");
    EXPECT_EQ(warm.cache->Count(), 3u);
    EXPECT_EQ(warm.PaintedCount(), 0);
    EXPECT_TRUE(warm.correct);
    EXPECT_FALSE(warm.saved) << "nothing new to keep";
}

// A block read gives its pages back; they, and those it shared with its neighbours, read again
// from the file as they were.
TEST_F(GeneratedCacheTest, BlocksGivenBackReadAgainUnchanged) {
    const Start cold(file_, "v1");
    const Start warm(file_, "v1");
    ASSERT_TRUE(warm.correct);
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        SCOPED_TRACE(kNames[i]);
        warm.cache->Forget(kNames[i]);
        const auto bytes = warm.cache->Read(kNames[i]);
        ASSERT_TRUE(bytes);
        const auto picture = host::GeneratedCodec::DecodePicture(*bytes);
        ASSERT_TRUE(picture);
        EXPECT_TRUE(Same(*picture, Painted(static_cast<int>(i))));
    }
    warm.cache->Forget("not in the file");
}

TEST_F(GeneratedCacheTest, AStaleOrDamagedCacheIsMadeAgainNeverTrusted) {
    const Start first(file_, "v1");
    const std::string good = Bytes();
    // The blocks come last, in catalogue order: the door's bytes end the file.
    const std::size_t doorSize = host::GeneratedCodec::Encode(Painted(2)).size();
    auto flipped = [&good](std::size_t at) {
        std::string bad = good;
        bad[at] = static_cast<char>(bad[at] ^ 0x5A);
        return bad;
    };
    struct Case {
        const char* what;
        std::string bytes;
        std::string version;
        int repainted;
    };
    // Damage inside one block costs only that picture, so one repaint. A wrong version, mark,
    // index or length costs the whole file, so all three are drawn.
    const std::vector<Case> cases = {
        {"made by other code", good, "v2", 3},
        {"a byte of the door's pixels", flipped(good.size() - doorSize / 2), "v1", 1},
        {"the file's mark", flipped(0), "v1", 3},
        {"a byte of the index", flipped(24), "v1", 3},
        {"cut short by a byte", good.substr(0, good.size() - 1), "v1", 3},
        {"cut in the index", good.substr(0, 30), "v1", 3},
        {"empty", "", "v1", 3},
        {"something else", std::string(500, '\x7f'), "v1", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetBytes(c.bytes);
        const Start damaged(file_, c.version);
        EXPECT_EQ(damaged.PaintedCount(), c.repainted);
        EXPECT_TRUE(damaged.correct) << "what the cache holds is read only when it checks out";
        EXPECT_TRUE(damaged.saved) << "and the file is made again";
        // A correct repaint says nothing about the rewritten file, so a second start has to find
        // it complete.
        const Start after(file_, c.version);
        EXPECT_EQ(after.PaintedCount(), 0);
        EXPECT_TRUE(after.correct);
        SetBytes(good);
    }
}

// Once a texture holds a picture its pixels may go where the cache can read them again; the
// picture stays where it is, and comes back whole when asked for in full, without a repaint.
TEST_F(GeneratedCacheTest, PixelsGoOnlyWhereTheCacheCanReadThemAgain) {
    // This cache was opened before any file existed, and saving does not change that: the start
    // cannot give pixels back even though its own save has just written them.
    Start cold(file_, "v1");
    EXPECT_FALSE(cold.library.Readable("sky"));
    EXPECT_FALSE(cold.library.Shed("sky")) << "the file read at the start does not hold it";
    Start warm(file_, "v1");
    warm.library.Add("downloaded", [] { return Painted(7); });
    warm.library.Get("downloaded");
    EXPECT_FALSE(warm.library.Shed("downloaded"));
    EXPECT_FALSE(warm.library.Shed("unknown"));
    const host::Picture* sky = warm.library.Get("sky");
    ASSERT_TRUE(warm.library.Shed("sky"));
    EXPECT_TRUE(sky->pixels.empty());
    EXPECT_EQ(sky->width, Painted(0).width) << "what it is stays readable";
    // The same address must come back, because callers still hold the pointer from the first Get;
    // Full refills the pixels in place.
    EXPECT_EQ(warm.library.Full("sky"), sky);
    EXPECT_TRUE(Same(*sky, Painted(0)));
    EXPECT_EQ(warm.PaintedCount(), 0);
}

// A picture given back is still written whole when the cache is made again around it.
TEST_F(GeneratedCacheTest, AShedPictureIsKeptWholeWhenTheFileIsWrittenAgain) {
    const Start first(file_, "v1");
    std::string bytes = Bytes();
    bytes[bytes.size() - 4] = static_cast<char>(bytes[bytes.size() - 4] ^ 0x5A);  // the door's
    SetBytes(bytes);
    host::PictureLibrary again;
    for (std::size_t i = 0; i < kNames.size(); ++i)
        again.Add(kNames[i], [i] { return Painted(static_cast<int>(i)); });
    again.UseCache(std::make_shared<GeneratedCache>(file_, "v1"));
    again.Get("sky");
    // Sky has no pixels in memory when the save below runs, so they have to come from the old file
    // before it is replaced.
    ASSERT_TRUE(again.Shed("sky"));
    again.Get("moon");
    again.Get("door");  // damaged: painted, so the file is written again
    ASSERT_TRUE(again.SaveCache());
    const Start after(file_, "v1");
    EXPECT_EQ(after.PaintedCount(), 0);
    EXPECT_TRUE(after.correct);
}

TEST_F(GeneratedCacheTest, PicturesAddedLaterAreNeverKept) {
    {
        Start first(file_, "v1");
        first.library.Add("downloaded", [] { return Painted(7); });
        first.library.Add("moon", [] { return Painted(8); });  // a painter replaced at run time
        first.library.Get("downloaded");
        first.library.Get("moon");
        // Both draws used painters set after UseCache, so neither counts as new content and the
        // save reports that nothing was written.
        EXPECT_FALSE(first.library.SaveCache()) << "none of the cache's own had to be drawn";
    }
    EXPECT_EQ(GeneratedCache(file_, "v1").Count(), 3u);
    EXPECT_FALSE(GeneratedCache(file_, "v1").Read("downloaded"));
}

TEST_F(GeneratedCacheTest, SoundsComeBackSampleForSample) {
    // The counter is shared by both banks, so 1 at the end means that only the cold bank ran the
    // maker.
    auto bank = [](int& made) {
        auto b = std::make_unique<host::SoundBank>();
        b->Add("chime", [&made] {
            ++made;
            host::SoundClip clip;
            clip.samples = {1, -2, 300, -32768, 32767, 0};
            return clip;
        });
        return b;
    };
    int made = 0;
    auto cold = bank(made);
    cold->UseCache(std::make_shared<GeneratedCache>(file_, "s1"));
    cold->Generate();
    EXPECT_TRUE(cold->SaveCache());
    auto warm = bank(made);
    warm->UseCache(std::make_shared<GeneratedCache>(file_, "s1"));
    const host::SoundClip* chime = warm->Get("chime");
    EXPECT_EQ(made, 1);
    EXPECT_EQ(chime->name, "chime");
    EXPECT_EQ(chime->samples, (std::vector<std::int16_t>{1, -2, 300, -32768, 32767, 0}));
}

TEST(GeneratedCodec, BlocksWhoseSizesDisagreeWithTheirBytesAreRefused) {
    const std::string picture = host::GeneratedCodec::Encode(Painted(1));
    EXPECT_TRUE(host::GeneratedCodec::DecodePicture(picture));
    EXPECT_FALSE(host::GeneratedCodec::DecodePicture(picture.substr(0, picture.size() - 4)));
    // Four extra bytes are one more 32-bit pixel, so a check that the rest divides evenly would
    // miss them; the count has to match the size.
    EXPECT_FALSE(host::GeneratedCodec::DecodePicture(picture + "xxxx"));
    EXPECT_FALSE(host::GeneratedCodec::DecodePicture(""));
    std::string huge = picture;
    huge[0] = huge[1] = huge[2] = '\x7f';  // a width of millions
    EXPECT_FALSE(host::GeneratedCodec::DecodePicture(huge));
    host::SoundClip clip;
    clip.samples = {1, 2};
    const std::string sound = host::GeneratedCodec::Encode(clip);
    EXPECT_TRUE(host::GeneratedCodec::DecodeSound(sound));
    // One byte short splits a sample, while the two extra below make a whole one; both have to be
    // refused.
    EXPECT_FALSE(host::GeneratedCodec::DecodeSound(sound.substr(0, sound.size() - 1)));
    EXPECT_FALSE(host::GeneratedCodec::DecodeSound(sound + "zz"));
}
