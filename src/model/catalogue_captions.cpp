// Section captions, the pages of the tab bar and the captions SelectPage writes per page.
#include "model/catalogue.h"

namespace cantovox {

namespace {
// clang-format off
constexpr SectionCaption kSections[] = {
//   page group  control           caption zh           caption en          slots
    {2,  "AdvGroupBox16",   "麦克风1噪声门",      "Mic 1 Noise",       2,  4},
    {2,  "AdvGroupBox1",    "麦克风1压限",        "MIC 1 Limit",       5,  8},
    {4,  "",                "回声高低通",         "",                  9,  12},
    {5,  "",                "混响高低通",         "Rvb LHP ",          6,  9},
    {6,  "OutLimiteGroup",  "主输出压限",         "Limit",             14, 17},
    {6,  "OutLHPGroup",     "主输出分频",         "HP/LP",             18, 21},
    // The system panel: its first page holds the working volumes, its second page the
    // maximum volumes in their own section.
    {18, "",                "主控界面",           "Main Setting",      0,  2},
    {18, "",                "系统设定",           "System setting",    3,  5},
    {18, "",                "最大音量设置",       "Max volume Set",    3,  5},
    {30, "",                "保存 / 调用模式",    "Load/Save Mode",    2,  2},
};

constexpr PageInfo kPages[] = {
//   index tab button          caption zh    caption en     page address  page group
    {0, "FormMusTabBtn",   "音乐",       "Music",       0x0000,  0},
    {1, "FormDYNBtn",      "动态均衡",   "Dynamic EQ",  0x0108,  1},
    {2, "FormMICATabBtn",  "麦克1",      "MIC 1",       0x0201,  2},
    {3, "FormMICBTabBtn",  "麦克2",      "MIC 2",       0x0201,  2},
    {4, "FormEFFTabBtn",   "效果",       "Effect",      0x0402,  4},
    {5, "FormMAINTabBtn",  "主输出",     "Main",        0x0603,  6},
    {6, "FormSURTabBtn",   "环绕",       "Surround",    0x0603,  6},
    {7, "FormCENTabBtn",   "中置",       "Center",      0x0603,  6},
    {8, "FormSUBTabBtn",   "超低音",     "SUB",         0x0603,  6},
    {9, "FormHintTabBtn",  "隐藏",       "Hint",        0x0F04,  15},
};

// The output sections are written on every page change, with empty texts away from the four
// output pages; the channel-copy buttons are emptied on the centre and subwoofer pages, whose
// copy group is hidden.
constexpr PageCaption kPageCaptions[] = {
    {0, "LeftBtn",         "音乐左",          "Left"},
    {0, "RightBtn",        "音乐右",          "Right"},
    {0, "OutLimiteGroup",  "",                ""},
    {0, "OutLHPGroup",     "",                ""},

    {1, "OutLimiteGroup",  "",                ""},
    {1, "OutLHPGroup",     "",                ""},

    {2, "AdvGroupBox1",    "麦克风1压限",     "MiC 1 Limit"},
    {2, "AdvGroupBox16",   "麦克风1 噪声门",  "MIC1 Noise"},
    {2, "LeftBtn",         "麦克1",           "MIC 1"},
    {2, "RightBtn",        "麦克2",           "MIC 2"},
    {2, "OutLimiteGroup",  "",                ""},
    {2, "OutLHPGroup",     "",                ""},

    {3, "AdvGroupBox1",    "麦克风2压限",     "MiC 2 Limit"},
    {3, "AdvGroupBox16",   "麦克风2 噪声门",  "MIC2 Noise"},
    {3, "LeftBtn",         "麦克1",           "MIC 1"},
    {3, "RightBtn",        "麦克2",           "MIC 2"},
    {3, "OutLimiteGroup",  "",                ""},
    {3, "OutLHPGroup",     "",                ""},

    {4, "OutLimiteGroup",  "",                ""},
    {4, "OutLHPGroup",     "",                ""},

    {5, "LeftBtn",         "主左",            "Main L"},
    {5, "RightBtn",        "主右",            "Main R"},
    {5, "OutLimiteGroup",  "主输出压限",      "Main Limit"},
    {5, "OutLHPGroup",     "主输出分频",      "Main LHF"},
    {5, "MainLmuteBtn",    "左静音",          "L Mute"},
    {5, "OutLDelayLabel",  "左声道延时",      "Left Delay"},

    {6, "LeftBtn",         "环左",            "SUR L"},
    {6, "RightBtn",        "环右",            "SUR R"},
    {6, "OutLimiteGroup",  "环绕压限",        "Surround Limit"},
    {6, "OutLHPGroup",     "环绕分频",        "Surround LHF"},
    {6, "MainLmuteBtn",    "左静音",          "L Mute"},
    {6, "OutLDelayLabel",  "左声道延时",      "Left Delay"},

    {7, "LeftBtn",         "",                ""},
    {7, "RightBtn",        "",                ""},
    {7, "OutLimiteGroup",  "中置压限",        "Center Limit"},
    {7, "OutLHPGroup",     "中置分频",        "Center LHF"},
    {7, "MainLmuteBtn",    "中置静音",        "Cen Mute"},
    {7, "OutLDelayLabel",  "中置延时",        "Center Delay"},

    {8, "LeftBtn",         "",                ""},
    {8, "RightBtn",        "",                ""},
    {8, "OutLimiteGroup",  "超低压限",        "SUB Limit"},
    {8, "OutLHPGroup",     "超低分频",        "SUB LHF"},
    {8, "MainLmuteBtn",    "超低静音",        "SUB Mute"},
    {8, "OutLDelayLabel",  "超低延时",        "SUB Delay"},

    {9, "OutLimiteGroup",  "",                ""},
    {9, "OutLHPGroup",     "",                ""},
};
// clang-format on
}  // namespace

std::span<const SectionCaption> sectionCaptions() {
    return kSections;
}
std::span<const PageInfo> pageInfos() {
    return kPages;
}
std::span<const PageCaption> pageCaptions() {
    return kPageCaptions;
}

std::vector<PageCaption> pageCaptionsFor(int pageIndex) {
    std::vector<PageCaption> out;
    for (const auto& c : kPageCaptions) {
        if (c.pageIndex == pageIndex)
            out.push_back(c);
    }
    return out;
}

}  // namespace cantovox
