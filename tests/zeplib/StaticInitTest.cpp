// The constants and the slope base distance already hold their values while another shared
// library that links the quantity library runs its static initialisation.

#include "StaticInitFixture.h"

#include "ZeplibTestSupport.h"

using zeplib_test::WithinUlps;

TEST(StaticInitialisation, ConstantsAndBaseDistanceHoldTheirValuesForOtherLibraries) {
    const SeenAtLoad& seen = ValuesSeenAtLoad();
    EXPECT_EQ(seen.pi, 3.141592653589793);
    EXPECT_EQ(seen.piMul2, 6.283185307179586);
    EXPECT_EQ(seen.piDiv2, 1.5707963267948966);
    EXPECT_EQ(seen.pi3Div2, 4.71238898038469);
    EXPECT_TRUE(WithinUlps(seen.slopeOverBase, 0.10033467208545055));
    EXPECT_TRUE(WithinUlps(seen.ratioToRadians, 0.4636476090008061));
    EXPECT_EQ(seen.foldedQuarter, 4.71238898038469);

    EXPECT_EQ(seen.pi, zeplib::CZPi);
    EXPECT_EQ(seen.pi3Div2, zeplib::CZPi3div2);
}
