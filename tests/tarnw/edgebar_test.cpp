#include "edgebar.h"
#include <gtest/gtest.h>
TEST(EdgeBar, RecordIs48Bytes) { EXPECT_EQ(sizeof(EdgeBarState), 48u); }
