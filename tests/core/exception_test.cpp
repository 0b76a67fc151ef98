#include <gtest/gtest.h>

#include <cstring>

#include "core/exception.h"

// A copy is the same record byte for byte, whatever the buffer held after
// the text.
TEST(Exception, CopiesTheWholeRecord) {
    CGFXException e("short", CGFXException::kOutOfMemory);
    std::memset(e.text + 6, 0x5A, sizeof e.text - 6);
    const CGFXException copy = e;
    EXPECT_EQ(copy.code, e.code);
    EXPECT_EQ(std::memcmp(copy.text, e.text, sizeof e.text), 0);
    CGFXException assigned;
    assigned = e;
    EXPECT_EQ(std::memcmp(&assigned, &e, sizeof e), 0);
    // A text longer than the buffer is cut, not overrun.
    std::string longText(600, 'x');
    CGFXException cut(longText.c_str(), 20030);
    EXPECT_EQ(std::strlen(cut.text), sizeof cut.text - 1);
}
