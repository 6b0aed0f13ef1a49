/*
 * Turns a FilterImportReport into readable lines, in Chinese when language is 1 and in English
 * otherwise. Both texts list the same facts in the same order: imported filters, skipped, dropped,
 * the bypass range, moved values, then the truncation note. Asked numbers go through
 * shortNumberText, which uses std::to_chars, so they print the same in every locale. Set values
 * are shown as setText, the edit box's own text.
 */
#include "model/filter_import_report.h"

#include <charconv>
#include <sstream>

namespace cantovox {

namespace {

// Q has no unit; the units carry their leading space.
const char* unitOf(ImportField field) {
    switch (field) {
        case ImportField::Frequency:
            return " Hz";
        case ImportField::Gain:
            return " dB";
        case ImportField::Q:
            break;
    }
    return "";
}

// Q keeps its Latin name in the Chinese text.
const char* chineseFieldName(ImportField field) {
    switch (field) {
        case ImportField::Frequency:
            return "频率";
        case ImportField::Gain:
            return "增益";
        case ImportField::Q:
            break;
    }
    return "Q";
}

// The reason in Chinese; a field that did not read is named as the file writes it.
std::string chineseReason(const SkippedFilter& f) {
    // Unreadable falls through to the default, which appends the parser's fault text unchanged.
    switch (f.reason) {
        case SkipReason::Off:
            return "OFF";
        case SkipReason::Type:
            return "类型 " + (f.type.empty() ? std::string("（无）") : f.type) + " 不导入";
        case SkipReason::NoFrequency:
            return "缺少 Fc";
        case SkipReason::NoGain:
            return "缺少 Gain";
        case SkipReason::NoQ:
            return "缺少 Q";
        case SkipReason::Unreadable:
            break;
    }
    return "无法读取：" + f.why;
}

std::string englishReport(const FilterImportReport& r) {
    std::ostringstream out;
    for (const ImportedFilter& f : r.imported)
        out << "filter " << f.number << ": band " << f.band + 1 << " " << f.type << "\n";
    for (const SkippedFilter& f : r.skipped)
        out << "filter " << f.number << ": skipped (" << f.why << ")\n";
    for (const DroppedFilter& f : r.dropped) {
        // Each dropped line repeats the group number and its band count.
        out << "filter " << f.number << ": dropped (group " << r.group << " has " << r.bandCount
            << " bands)\n";
    }
    // PlanFilterImport adds bypassed bands as one ascending run to the last band, so front and
    // back give the range: bands 3 to 9 print as "bands 4 to 10".
    if (!r.bypassed.empty()) {
        out << "band" << (r.bypassed.size() > 1 ? "s " : " ") << r.bypassed.front() + 1;
        if (r.bypassed.size() > 1)
            out << " to " << r.bypassed.back() + 1;
        out << ": bypass at 0 dB\n";
    }
    for (const MovedValue& m : r.moved) {
        out << "filter " << m.number << " " << importFieldName(m.field) << ": asked "
            << shortNumberText(m.asked) << unitOf(m.field) << ", set " << m.setText << "\n";
    }
    if (r.truncated)
        out << "the file is longer than the import reads; the rest was not read\n";
    return out.str();
}

std::string chineseReport(const FilterImportReport& r) {
    std::ostringstream out;
    for (const ImportedFilter& f : r.imported)
        out << "滤波器 " << f.number << "：第 " << f.band + 1 << " 段 " << f.type << "\n";
    for (const SkippedFilter& f : r.skipped)
        out << "滤波器 " << f.number << "：跳过（" << chineseReason(f) << "）\n";
    for (const DroppedFilter& f : r.dropped) {
        out << "滤波器 " << f.number << "：舍弃（第 " << r.group << " 组只有 " << r.bandCount
            << " 段）\n";
    }
    // Same run logic as the English text, with band numbers shown from 1.
    if (!r.bypassed.empty()) {
        out << "第 " << r.bypassed.front() + 1;
        if (r.bypassed.size() > 1)
            out << " 至 " << r.bypassed.back() + 1;
        out << " 段：直通，0 dB\n";
    }
    for (const MovedValue& m : r.moved) {
        out << "滤波器 " << m.number << " " << chineseFieldName(m.field) << "：要求 "
            << shortNumberText(m.asked) << unitOf(m.field) << "，设为 " << m.setText << "\n";
    }
    if (r.truncated)
        out << "文件超出导入读取的长度，其余部分未读取\n";
    return out.str();
}

}  // namespace

// std::to_chars without a format writes the shortest round-trip form; 32 characters hold the
// longest such double.
std::string shortNumberText(double v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Any language other than 1 gives English.
std::string FilterImportReportText(const FilterImportReport& report, int language) {
    return language == 1 ? chineseReport(report) : englishReport(report);
}

}  // namespace cantovox
