// The two band tables: ClassifyBand's limits and texts in the calculators,
// and ShowBandReference's rows in the reference window.
#include "core/bands.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/core/band_texts.h"
#include "tests/core/recording_views.h"

namespace falomir {
namespace {

using testdata::ReferenceBand;
using testing::RecordingBandReferenceView;
using testing::RecordingCalculatorView;
using testing::Row;

// The neighbouring extended values of a band limit: one unit of the last
// place of its significand either way (the limits are positive and no power
// of two, so the exponent stays).
Extended Above(Extended f) {
    const ExtendedBits bits = BitsOf(f);
    return FromBits(bits.sign_exponent, bits.significand + 1);
}
Extended Below(Extended f) {
    const ExtendedBits bits = BitsOf(f);
    return FromBits(bits.sign_exponent, bits.significand - 1);
}

// Row 1 holds both its limits; every other row excludes its lower one.
TEST(ClassifyBand, Limits) {
    const struct {
        Extended f;
        std::optional<int> row;
    } cases[] = {
        {0, std::nullopt},
        {-7e6L, std::nullopt},
        {2999.9L, std::nullopt},
        {Below(3000), std::nullopt},
        {3000, 1},
        {30000, 1},
        {Above(30000), 2},
        {30000.000001L, 2},
        {3e5L, 2},
        {Above(3e5L), 3},
        {3e6L, 3},
        {Above(3e6L), 4},
        {7e6L, 4},
        {3e7L, 4},
        {Above(3e7L), 5},
        {3e8L, 5},
        {Above(3e8L), 6},
        {3e9L, 6},
        {Above(3e9L), 7},
        {3e10L, 7},
        {Above(3e10L), 8},
        {3e11L, 8},
        {Above(3e11L), 9},
        {3e12L, 9},
        {Above(3e12L), std::nullopt},
        {1e300L, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "f = " << static_cast<double>(c.f));
        RecordingCalculatorView view("", std::nullopt);
        ClassifyBand(view, c.f);
        EXPECT_EQ(view.log(), c.row ? Row(*c.row) : std::vector<std::string>{});
    }
}

// The reference window's log: every item asked about, and the selected
// item's zakre, oznac, nomen, zast1 and zast2 written after its question.
std::vector<std::string> ReferenceLog(std::optional<int> selected) {
    std::vector<std::string> log;
    for (int i = 0; i < 9; ++i) {
        log.push_back("?item " + std::to_string(i));
        if (selected == i) {
            const testdata::ExpectedReferenceBand& t = ReferenceBand(i);
            for (const auto& [name, text] :
                 {std::pair{"zakre", &t.zakre}, std::pair{"oznac", &t.oznac},
                  std::pair{"nomen", &t.nomen}, std::pair{"zast1", &t.zast1},
                  std::pair{"zast2", &t.zast2}}) {
                log.push_back(std::string(name) + "=[" + *text + "]");
            }
        }
    }
    return log;
}

// Every item is asked about, in order; the selected row's five texts are
// written in order, and with nothing selected nothing is.
TEST(ShowBandReference, WritesTheSelectedRow) {
    for (std::optional<int> selected :
         {std::optional<int>{}, std::optional<int>{0}, std::optional<int>{1}, std::optional<int>{2},
          std::optional<int>{3}, std::optional<int>{4}, std::optional<int>{5},
          std::optional<int>{6}, std::optional<int>{7}, std::optional<int>{8}}) {
        SCOPED_TRACE(selected ? "item " + std::to_string(*selected) : "nothing selected");
        RecordingBandReferenceView view(selected);
        ShowBandReference(view);
        EXPECT_EQ(view.log(), ReferenceLog(selected));
    }
}

// An empty use line is written, not skipped, so the previous row's does not
// stay; row 8's designation and name (single spaces) replace row 6's; with
// nothing selected the last texts stay.
TEST(ShowBandReference, LaterSelectionReplacesEveryText) {
    ASSERT_NE(ReferenceBand(5).zast2, "");
    ASSERT_EQ(ReferenceBand(6).zast2, "");
    ASSERT_EQ(ReferenceBand(8).oznac, " ");
    ASSERT_EQ(ReferenceBand(8).nomen, " ");
    RecordingBandReferenceView view(5);
    ShowBandReference(view);
    EXPECT_EQ(view.text(ReferenceField::zast2), ReferenceBand(5).zast2);
    view.Select(6);
    ShowBandReference(view);
    EXPECT_EQ(view.text(ReferenceField::zast2), "");
    EXPECT_EQ(view.text(ReferenceField::zakre), ReferenceBand(6).zakre);
    view.Select(8);
    ShowBandReference(view);
    EXPECT_EQ(view.text(ReferenceField::oznac), " ");
    EXPECT_EQ(view.text(ReferenceField::nomen), " ");
    view.Select(std::nullopt);
    ShowBandReference(view);
    EXPECT_EQ(view.text(ReferenceField::zakre), ReferenceBand(8).zakre);
}

// The list items, in order.
TEST(ShowBandReference, ItemNames) {
    ASSERT_EQ(kReferenceBands.size(), 9U);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(kReferenceBands[static_cast<std::size_t>(i)].name, ReferenceBand(i).name);
    }
}

}  // namespace
}  // namespace falomir
