#include <gtest/gtest.h>

#include "services/DesktopShareSheet.h"

// The folder's address goes to the opener as one argument; every byte that could read as
// anything but a path is escaped.
TEST(DesktopShareSheet, TheFolderAddressEscapesEverythingButPlainPathBytes) {
    struct Case {
        const char* path;
        const char* url;
    };
    for (const Case& c : {Case{"/tmp/umbra-cache", "file:///tmp/umbra-cache"},
                          Case{"/tmp/a b;$(x)", "file:///tmp/a%20b%3B%24%28x%29"},
                          Case{"/home/zoë/.cache", "file:///home/zo%C3%AB/.cache"},
                          Case{"/tmp/-x_y.z~", "file:///tmp/-x_y.z~"}}) {
        EXPECT_EQ(DesktopShareSheet::FileUrl(c.path), c.url);
    }
}

TEST(DesktopShareSheet, AProgramIsFoundOnlyAsAnExecutableOnThePath) {
    EXPECT_TRUE(DesktopShareSheet::ProgramOnPath("sh"));
    EXPECT_FALSE(DesktopShareSheet::ProgramOnPath("umbra-no-such-program"));
}
