// The pages of FormPageItem: music, microphones, effects (echo and reverb on EffPageControl),
// outputs, hint EQ, the two empty pages, the system page and the dynamic EQ.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "model/catalogue.h"
#include "ui/page_builder.h"
#include "ui/widgets/caption_label.h"
#include "ui/widgets/section_box.h"
#include "ui/widgets/tab_button.h"
#include "ui/widgets/tab_sheet.h"

namespace cantovox {

QWidget* buildBandColumn(ControlFactory& f, int group, int band, QWidget* parent);

namespace {

// A section of parameter rows on a page: page group, slots and caption. Sections with a name
// of their own in the catalogue (retitled or switched by name) take it from there.
struct SectionRow {
    // Must be 0 or 1: addSections keeps exactly two columns and indexes them with this value.
    int column;  // column of sections on the page
    const char* name;
    const char* zh;
    const char* en;
    int group;
    // first and last are passed unchanged to buildParamSection as the section's slot range within
    // the group.
    int first;
    int last;
};

// clang-format off
constexpr SectionRow kMusicSections[] = {
    {0, "MusInputGroup",   "输入",            "Input",           0, 0,  3},
    {0, "MusLHPGroup",     "高低通",          "HP/LP",           0, 4,  7},
    {0, "MusSourceGroup",  "输入设置",        "Input Setting",   0, 87, 88},
};
// Two microphone sections go in each column, all of them in group 2.
constexpr SectionRow kMicSections[] = {
    {0, "MicInputGroup",   "输入",            "Input",           2, 0,  1},
    {0, "AdvGroupBox16",   "麦克风1噪声门",   "Mic 1 Noise",     2, 2,  4},
    {1, "AdvGroupBox1",    "麦克风1压限",     "MIC 1 Limit",     2, 5,  8},
    {1, "MicLHPGroup",     "高低通",          "HP/LP",           2, 9,  12},
};
// Like the reverb rows, these put the high/low-pass section in the second column.
constexpr SectionRow kEchoSections[] = {
    {0, "EchoGroup",       "回声",            "Echo",            4, 0,  8},
    {1, "EchoLHPGroup",    "回声高低通",      "",                4, 9,  12},
};
constexpr SectionRow kReverbSections[] = {
    {0, "RvbGroup",        "混响",            "Reverb",          5, 0,  5},
    {1, "RvbLHPGroup",     "混响高低通",      "Rvb LHP ",        5, 6,  9},
};
constexpr SectionRow kOutputSections[] = {
    {0, "AdvGroupBox6",    "混音电平",        "Mix Level",       6, 0,  9},
    {0, "OutDelayGroup",   "延时",            "Delay",           6, 10, 13},
    {1, "OutLimiteGroup",  "主输出压限",      "Limit",           6, 14, 17},
    {1, "OutLHPGroup",     "主输出分频",      "HP/LP",           6, 18, 21},
};
// clang-format on

template <std::size_t N>
void addSections(ControlFactory& f, const SectionRow (&rows)[N], QHBoxLayout* into, QWidget* parent,
                 const int (&columnWidths)[2]) {
    // Both column layouts are made up front; a column that no row uses is deleted, since it never
    // gets a widget to own it.
    QVBoxLayout* columns[2] = {new QVBoxLayout, new QVBoxLayout};
    bool used[2] = {false, false};
    for (const auto& r : rows) {
        columns[r.column]->addWidget(
            buildParamSection(f, QLatin1String(r.name), QString::fromUtf8(r.zh),
                              QString::fromUtf8(r.en), r.group, r.first, r.last, parent));
        used[r.column] = true;
    }
    for (int i = 0; i < 2; ++i) {
        if (!used[i]) {
            delete columns[i];
            continue;
        }
        // A closing stretch keeps each column's sections packed at the top.
        columns[i]->addStretch(1);
        auto* holder = new QWidget(parent);
        holder->setLayout(columns[i]);
        columns[i]->setContentsMargins(0, 0, 0, 0);
        // Column widths are fixed per page, for example 280 and 220 on the echo and reverb pages.
        holder->setFixedWidth(columnWidths[i]);
        // Holders go in column order, column 0 on the left, whatever the order of the rows.
        into->addWidget(holder);
    }
}

// A page with sections on the left and the EQ strip in its own section on the right.
// A scrolling strip's section grows with the page up to all of its bands.
TabSheet* sectionsAndStrip(UiContext& ui, ControlFactory& f, TabSheet* page, QWidget* sections,
                           int group, const BandStripInfo* scrolling, const QString& eqSection) {
    auto* h = new QHBoxLayout(page);
    h->setContentsMargins(4, 4, 4, 4);
    h->addWidget(sections);
    SectionBox* eq = f.section(eqSection, QStringLiteral("均衡"), QStringLiteral("EQ"), page);
    auto* v = new QVBoxLayout(eq);
    v->setContentsMargins(4, 2, 4, 2);
    // SetMinAndMaxSize lets the EQ section take its size bounds from the band strip, so it grows
    // no larger than the strip allows.
    v->setSizeConstraint(QLayout::SetMinAndMaxSize);
    v->addWidget(buildBandStrip(ui, f, group, scrolling, eq), 1);
    // With a scrolling strip the EQ section takes the spare width; with a fixed strip the trailing
    // stretch takes it and the section keeps its natural width.
    h->addWidget(eq, scrolling != nullptr ? 1 : 0);
    h->addStretch(scrolling != nullptr ? 0 : 1);
    return page;
}

template <std::size_t N>
QWidget* sectionColumns(ControlFactory& f, const SectionRow (&rows)[N], QWidget* parent,
                        int firstWidth = 205, int secondWidth = 205) {
    auto* w = new QWidget(parent);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    addSections(f, rows, h, w, {firstWidth, secondWidth});
    return w;
}

TabSheet* sheet(ControlFactory& f, const char* name, const char* zh, const char* en) {
    // The factory registers the sheet under `name`, with both captions.
    return f.reg(new TabSheet(QLatin1String(name), QString::fromUtf8(zh), QString::fromUtf8(en)));
}

// A row of three sub-page tabs, the first one selected.
QWidget* subTabs(ControlFactory& f, QWidget* parent, const char* const (&names)[3],
                 const char* const (&zh)[3], const char* const (&en)[3]) {
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        TabButton* t = f.tab(QLatin1String(names[i]), QString::fromUtf8(zh[i]),
                             QString::fromUtf8(en[i]), i, row);
        // Only the first tab starts with the selected look.
        t->setSelectedLook(i == 0);
        // Setting the same style sheet again makes Qt apply it anew after the look has changed.
        t->setStyleSheet(t->styleSheet());
        h->addWidget(t);
    }
    h->addStretch(1);
    // One dark rounded background behind the whole row of tabs.
    row->setStyleSheet(QStringLiteral("background:#2c313a;border-radius:3px;"));
    return row;
}

TabSheet* effectPage(UiContext& ui, ControlFactory& f) {
    TabSheet* page = sheet(f, "EffTabSheet", "效果", "Effect");
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(4, 4, 4, 4);
    const char* const names[3] = {"EchoAToolButton", "EchoBToolButton", "RvbToolButton"};
    const char* const zh[3] = {"回声A", "回声B", "混响"};
    const char* const en[3] = {"Echo A", "Echo B", "Rvb"};
    v->addWidget(subTabs(f, page, names, zh, en));
    auto* eff = new QStackedWidget(page);
    eff->setObjectName(QStringLiteral("EffPageControl"));
    // Registered, so the stack can be found as EffPageControl.
    f.reg(eff);
    // The level rows end in a phase button: the first column is the wider one, so that their
    // bars keep a usable length.
    TabSheet* echo = sheet(f, "EchoTabSheet", "回声A", "Echo");
    // The echo page is built for grp::EchoA, with a fixed band strip and a wider first column.
    sectionsAndStrip(ui, f, echo, sectionColumns(f, kEchoSections, echo, 280, 220), grp::EchoA,
                     nullptr, QStringLiteral("EchoEQGroup"));
    // The reverb sheet carries "Rvb" as its caption in both languages.
    TabSheet* rvb = sheet(f, "RvbTabSheet", "Rvb", "Rvb");
    sectionsAndStrip(ui, f, rvb, sectionColumns(f, kReverbSections, rvb, 280, 220), grp::Reverb,
                     nullptr, QStringLiteral("RvbEQGroup"));
    // The stack gets two pages, echo at index 0 and reverb at index 1, under the row of three
    // tabs.
    eff->addWidget(echo);
    eff->addWidget(rvb);
    v->addWidget(eff, 1);
    return page;
}

TabSheet* hintPage(UiContext& ui, ControlFactory& f) {
    TabSheet* page = sheet(f, "HintTabSheet", "中置", "Hint");
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(4, 4, 4, 4);
    const char* const names[3] = {"HintMusBtn", "HintMicABtn", "HintMicBBtn"};
    const char* const zh[3] = {"音乐", "话筒1", "话筒2"};
    const char* const en[3] = {"Music", "Mic 1", "Mic 2"};
    v->addWidget(subTabs(f, page, names, zh, en));
    SectionBox* eq = f.section(QStringLiteral("HintEQGroup"), QStringLiteral("均衡"),
                               QStringLiteral("EQ"), page);
    auto* ev = new QVBoxLayout(eq);
    // The hint page's strip is fixed and built for grp::HintMusic.
    ev->addWidget(buildBandStrip(ui, f, grp::HintMusic, nullptr, eq));
    // The trailing stretch keeps the EQ section at its natural width on the left.
    auto* h = new QHBoxLayout;
    h->addWidget(eq);
    h->addStretch(1);
    v->addLayout(h, 1);
    return page;
}

TabSheet* systemPage(ControlFactory& f) {
    TabSheet* page = sheet(f, "SysTabSheet", "系统", "System");
    auto* v = new QVBoxLayout(page);
    SectionBox* remote = f.section(QStringLiteral("SysRemoteGroup"), QStringLiteral("红外遥控管理"),
                                   QStringLiteral("Remote"), page);
    auto* h = new QHBoxLayout(remote);
    h->addWidget(f.label(QStringLiteral("SysRemoteOnLabel"), QStringLiteral("开启"),
                         QStringLiteral("On"), remote));
    // Btn2 stands next to "On" and Btn1 next to "Off".
    h->addWidget(f.fixed("SysRemoteBtn2", remote));
    h->addWidget(f.label(QStringLiteral("SysRemoteOffLabel"), QStringLiteral("关闭"),
                         QStringLiteral("Off"), remote));
    h->addWidget(f.fixed("SysRemoteBtn1", remote));
    v->addWidget(remote);
    // The stretch keeps the remote section at the top of the page.
    v->addStretch(1);
    return page;
}

}  // namespace

void buildFormPages(UiContext& ui, ControlFactory& f, QStackedWidget* pages) {
    TabSheet* music = sheet(f, "MusTabSheet", "音乐", "Music");
    // The first three entries of bandStrips() are used, in order, for the music, microphone and
    // output pages.
    const auto strips = bandStrips();
    sectionsAndStrip(ui, f, music, sectionColumns(f, kMusicSections, music, 230), grp::Music,
                     &strips[0], QStringLiteral("MusEQGroup"));
    TabSheet* mic = sheet(f, "MicTabSheet", "话筒", "MIC");
    sectionsAndStrip(ui, f, mic, sectionColumns(f, kMicSections, mic), grp::Mic1, &strips[1],
                     QStringLiteral("MicEQGroup"));
    TabSheet* out = sheet(f, "MainTabSheet", "主输出", "Main");
    // The output page has two columns of 290, the widest here, with sections in both.
    sectionsAndStrip(ui, f, out, sectionColumns(f, kOutputSections, out, 290, 290), grp::Main,
                     &strips[2], QStringLiteral("AdvGroupBox21"));

    TabSheet* deq = sheet(f, "DEQTabSheet", "动态均衡", "Dynamic EQ");
    auto* dv = new QVBoxLayout(deq);
    dv->setContentsMargins(4, 4, 4, 4);
    // The dynamic EQ page is built whole by buildDynamicEqPage and only given margins here.
    dv->addWidget(buildDynamicEqPage(f, deq));

    // The stack index is the page number shownFormPage returns; graph_binding checks for the
    // output page at index 3, so this order must hold.
    pages->addWidget(music);                                     // 0
    pages->addWidget(mic);                                       // 1
    pages->addWidget(effectPage(ui, f));                         // 2
    pages->addWidget(out);                                       // 3
    pages->addWidget(hintPage(ui, f));                           // 4
    // Pages 5 and 6 are bare sheets with no layout or controls.
    pages->addWidget(sheet(f, "SubTabSheet", "超低音", "SUB"));  // 5
    pages->addWidget(sheet(f, "RearTabSheet", "后置", "Rear"));  // 6
    pages->addWidget(systemPage(f));                             // 7
    pages->addWidget(deq);                                       // 8
}

}  // namespace cantovox
