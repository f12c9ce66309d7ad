/*
 * Checks that 7.5 formats as "7,5" with a comma separator.
 */
#include <gtest/gtest.h>

#include "core/numbers.h"

namespace falomir {
namespace {

TEST(FormatNumber, Smoke) { EXPECT_EQ(FormatNumberText(7.5L, ",").view(), "7,5"); }

}  // namespace
}  // namespace falomir
