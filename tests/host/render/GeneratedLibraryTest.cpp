#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "host/render/PictureLibrary.h"

namespace {

// A picture that tells which painter drew it.
host::Picture PaintedBy(int painter) {
    host::Picture p;
    p.width = 1 + painter;
    p.height = 1;
    p.pixels.assign(static_cast<std::size_t>(p.width), 0xFF000000u);
    return p;
}

std::string NameOf(int i) {
    return "web:" + std::to_string(i);
}

}  // namespace

// The warm-up thread walks the catalogue while the main thread adds downloaded pictures: every
// picture is found and drawn by its own painter, whichever thread asks first. (Before the
// library was guarded, the walk read the name list while an add grew it.)
TEST(GeneratedLibrary, AWarmUpThreadReadsWhileAnotherAdds) {
    constexpr int kAdded = 2000;
    host::PictureLibrary library;
    for (int i = 0; i < 8; ++i)
        library.Add(NameOf(i), [i] { return PaintedBy(i); });

    std::atomic<bool> adding{true};
    std::atomic<int> wrong{0};
    std::thread warmUp([&] {
        while (adding) {
            const std::vector<std::string> names = library.Names();
            for (auto it = names.rbegin(); it != names.rend(); ++it) {
                const int i = std::stoi(it->substr(4));
                const host::Picture* p = library.Get(*it);
                if (p == nullptr || p->width != 1 + i)
                    ++wrong;
            }
        }
    });
    for (int i = 8; i < kAdded; ++i) {
        library.Add(NameOf(i), [i] { return PaintedBy(i); });
        if (i % 7 == 0)
            library.Get(NameOf(i - 3));
    }
    adding = false;
    warmUp.join();

    EXPECT_EQ(wrong, 0);
    ASSERT_EQ(library.Names().size(), static_cast<std::size_t>(kAdded));
    EXPECT_EQ(library.Get(NameOf(kAdded - 1))->width, kAdded);
    EXPECT_EQ(library.Version(), 0u) << "only added, never replaced";
}

// A replaced painter draws the next Get, while a picture handed out before stays readable: the
// thread that holds it may still be copying its pixels.
TEST(GeneratedLibrary, ReplacingAPainterKeepsThePictureHandedOut) {
    host::PictureLibrary library;
    library.Add("door", [] { return PaintedBy(1); });
    const host::Picture* before = library.Get("door");
    library.Add("door", [] { return PaintedBy(5); });

    EXPECT_EQ(before->width, 2);
    EXPECT_EQ(library.Get("door")->width, 6);
    EXPECT_EQ(library.Version(), 1u);
    EXPECT_EQ(library.Names(), std::vector<std::string>{"door"});
}
