// Mode names: what the box can keep, and how the mode box shows them.
#include <gtest/gtest.h>

#include "presets/mode_names.h"

namespace cantovox {
namespace {

// A name is refused when it is longer than twenty characters or holds anything other than
// printable ASCII. The UTF-8 é and the tab both count. The empty name is accepted.
TEST(ModeNames, AreTwentyAsciiCharactersAtMost) {
    struct Case {
        const char* name;
        bool refused;
    };
    const Case cases[] = {
        {"", false},
        {"Party", false},
        {"Twenty characters ok", false},
        {"Twenty-one characters", true},
        {"Caf\xc3\xa9", true},
        {"Tab\there", true},
        {"~!@#$%^&*()_+{}|:<>?", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkModeName(QString::fromUtf8(c.name)).refused(), c.refused) << c.name;
}

// modeItemText puts the number and a dash before the name, then strips only trailing spaces and
// NULs. The leading space of " Late Show " stays. The length-taking string constructor keeps the
// two NULs inside "Club".
TEST(ModeNames, TheItemTextDropsTheBoxsPaddingOnly) {
    EXPECT_EQ(modeItemText(3, "Party               "), "3-Party");
    EXPECT_EQ(modeItemText(1, " Late Show "), "1- Late Show");
    EXPECT_EQ(modeItemText(6, std::string("Club\0\0", 6)), "6-Club");
    EXPECT_EQ(modeItemText(2, ""), "2-");
}

}  // namespace
}  // namespace cantovox
