/*
 * PlanFilterImport checks each parsed filter line, skips the unusable ones, and lays the rest onto
 * the group's EQ bands in file order through importBand. It then sets every band after the last
 * imported filter to type 0 at 0 dB. BandTyping keeps a ModelContext whose page image takes each
 * value as it is typed. Each value is clamped with ClampRaw as a user edit at the band's page
 * address and recorded as a write at its device address in the plan. After each field is set, the
 * asked value is compared with the step actually set, and a move of more than half a step goes
 * into the report.
 */
#include "model/filter_import.h"

#include <algorithm>
#include <cmath>

#include "model/addressing.h"
#include "model/catalogue.h"
#include "model/group_tables.h"
#include "model/model_context.h"
#include "model/value_codec.h"
#include "model/value_tables.h"

namespace cantovox {

namespace {

// The Q typed for a shelf whose line gives none; skipped() only demands a Q from peaking filters.
constexpr double kShelfDefaultQ = 0.71;
// The gain cell steps in 0.2 dB from -24 dB, so raw 95 reads 95 / 5.0 - 24.0 = -5.0 dB.
constexpr double kGainStepDb = 0.2;

// Codec ids passed to ParseValueText, ClampRaw and FormatValue for the three typed fields of a
// band.
constexpr int kCodecFrequency = 2;
constexpr int kCodecGain = 3;
constexpr int kCodecQ = 4;

// Value of a band's type cell; Other and the unused bands after the import get 0.
int bandTypeOf(FilterShape shape) {
    switch (shape) {
        case FilterShape::Peaking:
            return 1;
        case FilterShape::LowShelf:
            return 2;
        case FilterShape::HighShelf:
            return 3;
        case FilterShape::Other:
            break;
    }
    return 0;
}

// The value of step `index` of a table of numbers and the distance to its neighbour on the
// side of `asked` (the other neighbour at the ends of the table).
template <typename Table>
double stepGap(const Table& table, int index, double asked) {
    const int last = static_cast<int>(table.size()) - 1;
    const double here = table[static_cast<std::size_t>(index)].value;
    // Picks the neighbour on the side of `asked`; at index 0 with `asked` below the step, other is
    // -1, so index 1 is used instead.
    int other = asked > here ? index + 1 : index - 1;
    if (other < 0 || other > last)
        other = asked > here ? index - 1 : index + 1;
    return std::fabs(static_cast<double>(table[static_cast<std::size_t>(other)].value) - here);
}

bool movedMoreThanHalfAStep(double asked, double set, double gap) {
    // Exact halves (a frequency tie, a gain of x.x5) are within half a step; the slack covers
    // the single-precision table values.
    const double slack = 1e-6 * std::max(1.0, std::fabs(set));
    // With gain asked -5.1, set -5.0 and gap 0.2, |0.1| is not above 0.1 + 5e-6, so the value is
    // not reported; -5.2 set from -4.9 would be.
    return std::fabs(asked - set) > gap / 2.0 + slack;
}

// The first failing check decides the reason, so a line with a fault is Unreadable even when OFF;
// Q is only demanded of peaking filters because shelves fall back to kShelfDefaultQ.
std::optional<SkippedFilter> skipped(const FilterLine& f) {
    auto skip = [&f](SkipReason reason, std::string why) {
        return SkippedFilter{f.number, f.line, f.type, std::move(why), reason};
    };
    if (!f.fault.empty())
        return skip(SkipReason::Unreadable, f.fault);
    if (!f.on)
        return skip(SkipReason::Off, "OFF");
    if (f.shape == FilterShape::Other) {
        return skip(SkipReason::Type, "type " + (f.type.empty() ? std::string("(none)") : f.type) +
                                          " is not imported");
    }
    if (!f.frequency)
        return skip(SkipReason::NoFrequency, "no Fc");
    if (!f.gain)
        return skip(SkipReason::NoGain, "no Gain");
    if (f.shape == FilterShape::Peaking && !f.q)
        return skip(SkipReason::NoQ, "no Q");
    return std::nullopt;
}

// Typing into the edit boxes of one band of the group, with the window's rules: the group's
// page is the current one (the dynamic EQ's gain limit) and the band's type decides the Q
// limit and cell.
class BandTyping {
  public:
    // The context's current page is set to slot 0 of the group's page group, or to the dynamic EQ
    // page when that is the page group.
    BandTyping(int group, FilterImportPlan& plan)
        : group_(group), pageGroup_(pageGroupOfDevice(group)), plan_(plan) {
        ctx_.CurrentPage = makeAddress(pageGroup_, 0);
        if (pageGroup_ == grp::DynamicEq)
            ctx_.CurrentPage = page::DynamicEq;
    }

    // In-band index 0 is the type cell; it goes into the page image too, so clamps of the band's
    // later cells read it from there.
    void setType(int band, int type) {
        const int slot = BandSlot(group_, band, 0);
        ctx_.PageImage.set(makeAddress(pageGroup_, slot), type);
        plan_.writes.push_back({makeAddress(group_, slot), type});
    }

    // Types `asked` into the box of in-band index k with `codec`; returns the raw value set.
    std::int32_t type(int band, int k, int codec, double asked) {
        // The text value is parsed, clamped as a user edit at the page address, and stored in the
        // page image before being queued at the device address.
        const int slot = BandSlot(group_, band, k);
        const int pageAddress = makeAddress(pageGroup_, slot);
        const std::int32_t raw = ClampRaw(ctx_, codec, ParseValueText(codec, asked), kStepSet,
                                          ClampSource::UserEdit, pageAddress);
        ctx_.PageImage.set(pageAddress, raw);
        plan_.writes.push_back({makeAddress(group_, slot), raw});
        return raw;
    }

    // Formats at the page address, the same one the value was clamped at.
    std::string text(int codec, std::int32_t raw, int band, int k) const {
        return FormatValue(ctx_, codec, raw, makeAddress(pageGroup_, BandSlot(group_, band, k)));
    }

  private:
    int group_;
    int pageGroup_;
    FilterImportPlan& plan_;
    ModelContext ctx_;
};

// Cells are set in a fixed order: type first, then frequency (k 1), gain (k 2) and Q (k 3 for
// peaking, 4 for shelves).
void importBand(BandTyping& typing, const FilterLine& f, int band, FilterImportReport& report) {
    const auto moved = [&](ImportField field, double asked, double set, double gap, int codec,
                           std::int32_t raw, int k) {
        if (movedMoreThanHalfAStep(asked, set, gap))
            report.moved.push_back(
                {f.number, band, field, asked, set, typing.text(codec, raw, band, k)});
    };

    typing.setType(band, bandTypeOf(f.shape));

    const double frequency = *f.frequency;
    const std::int32_t fi = typing.type(band, 1, kCodecFrequency, frequency);
    // The set frequency is read back from the table step fi, and the gap is measured to the
    // neighbouring step on the asked side.
    moved(ImportField::Frequency, frequency, freqStep(fi).value, stepGap(FreqTable, fi, frequency),
          kCodecFrequency, fi, 1);

    const double gain = *f.gain;
    const std::int32_t gi = typing.type(band, 2, kCodecGain, gain);
    // The gain's set value comes straight from the raw step, with the fixed 0.2 dB gap.
    moved(ImportField::Gain, gain, gi / 5.0 - 24.0, kGainStepDb, kCodecGain, gi, 2);

    const bool shelf = f.shape != FilterShape::Peaking;
    const int qIndex = shelf ? 4 : 3;
    const double q = f.q.value_or(kShelfDefaultQ);
    const std::int32_t qi = typing.type(band, qIndex, kCodecQ, q);
    moved(ImportField::Q, q, qStep(qi).value, stepGap(QTable, qi, q), kCodecQ, qi, qIndex);
}

}  // namespace

std::string_view importFieldName(ImportField field) {
    switch (field) {
        case ImportField::Frequency:
            return "frequency";
        case ImportField::Gain:
            return "gain";
        case ImportField::Q:
            return "Q";
    }
    return "";
}

FilterImportPlan PlanFilterImport(int group, const FilterText& text) {
    FilterImportPlan plan;
    plan.group = group;
    FilterImportReport& report = plan.report;
    report.group = group;
    report.truncated = text.truncated;
    // Groups outside 0 to HintMic2 get no bands, so every importable filter lands in `dropped` and
    // no band writes are made.
    const int bands = (group >= 0 && group <= grp::HintMic2) ? bandCountOf(group) : 0;
    report.bandCount = bands;

    BandTyping typing(group, plan);
    // Counts imported filters only; skipped lines use no band.
    int band = 0;
    for (const FilterLine& f : text.filters) {
        if (std::optional<SkippedFilter> skip = skipped(f)) {
            report.skipped.push_back(std::move(*skip));
            continue;
        }
        // Dropping comes after the skip test, so `dropped` holds only filters that would otherwise
        // have been imported.
        if (band >= bands) {
            report.dropped.push_back({f.number, f.type});
            continue;
        }
        report.imported.push_back({f.number, band, f.shape, f.type});
        importBand(typing, f, band, report);
        ++band;
    }
    // With 10 bands and 3 imported filters, bands 3 to 9 get type 0 and gain 0.0; their other
    // cells get no write.
    for (int b = band; b < bands; ++b) {
        typing.setType(b, 0);
        typing.type(b, 2, kCodecGain, 0.0);
        report.bypassed.push_back(b);
    }
    return plan;
}

// Same slot, with the device group replaced by the page group it is shown under.
int pageAddressOfDevice(int address) {
    return makeAddress(pageGroupOfDevice(groupOf(address)), slotOf(address));
}

}  // namespace cantovox
