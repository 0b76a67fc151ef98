/*
 * Tests the text formatting of numbers, money, weights and heights, and the fixed-size string that
 * holds up to 255 characters. Number and money formatting read two global separators, which
 * SetSeparatorsForLanguage changes, so each test in the fixture starts and ends with those of
 * language 1. The free formatting functions write into a buffer of the caller, while CFixedString
 * keeps its text inside itself and cuts what does not fit. The last part asks for the free disk
 * space under changed environment variables.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "frame/format.h"
#include "platform/rand.h"

namespace {

// The separators as the program is loaded, before any test or language sets
// them.
const char kSeparatorsAtLoad[2] = {g_thousandsSeparator, g_decimalSeparator};

// Sets the separators for one test and puts the English ones back after.
class FormatTest : public ::testing::Test {
protected:
    void SetUp() override { SetSeparatorsForLanguage(1); }
    void TearDown() override { SetSeparatorsForLanguage(1); }
};

std::string Money(double amount) {
    char buf[256];
    return FormatMoney(buf, amount);
}

}  // namespace

TEST_F(FormatTest, SeparatorsBeforeAnyLanguageIsChosen) {
    // Checks the copies taken at load time, as SetUp has already replaced the globals with
    // language 1's by now.
    EXPECT_EQ(kSeparatorsAtLoad[0], '.');
    EXPECT_EQ(kSeparatorsAtLoad[1], ',');
}

TEST_F(FormatTest, SeparatorsPerLanguage) {
    // Differs from language 1's pair, so the first case has to change something.
    SetNumberSeparators('.', ',');
    struct Case { int language; char thousands, decimal; } cases[] = {
        {1, ',', '.'}, {0, '.', ','}, {4, '.', ','},  // 4 keeps what 0 set
        {1, ',', '.'}, {4, ',', '.'},                 // and what 1 set
        {2, '.', ','}, {3, '.', ','}, {5, '.', ','},
    };
    for (auto c : cases) {
        SetSeparatorsForLanguage(c.language);
        EXPECT_EQ(g_thousandsSeparator, c.thousands) << c.language;
        EXPECT_EQ(g_decimalSeparator, c.decimal) << c.language;
    }
}

TEST_F(FormatTest, NumbersWithSeparators) {
    // Surplus decimals are cut, not rounded: 1999.99 with one decimal gives 1,999.9. 1234.56 gives
    // .55 because the nearest double lies just below it.
    struct Case { int language; double x; int decimals; const char* want; } cases[] = {
        {1, 12345, 0, "12,345"},     {1, 1000, 0, "1,000"},         {1, 999, 0, "999"},
        {1, 1000000, 0, "1,000,000"}, {1, 0, 0, "0"},               {1, -5, 0, "-5"},
        {1, 0.5, 0, "0"},             {1, 1234.56, 2, "1,234.55"},  {1, 1999.99, 0, "1,999"},
        {1, 1999.99, 1, "1,999.9"},   {1, 12.5, 1, "12.5"},         {1, -1234567.25, 2, "-1,234,567.25"},
        {1, 1000001, 3, "1,000,001.000"}, {0, 1234.5, 1, "1.234,5"}, {0, 1e9, 0, "1.000.000.000"},
    };
    for (auto c : cases) {
        SetSeparatorsForLanguage(c.language);
        CFixedString s;
        EXPECT_STREQ(s.FormatDecimal(c.x, c.decimals).text, c.want) << c.x << " " << c.decimals;
        // Whole numbers that fit an int32_t must come out the same from FormatInteger. The bound
        // goes before the cast, which is undefined for a double out of range.
        if (c.decimals == 0 && c.x == std::floor(c.x) && std::fabs(c.x) < 2e9) {
            CFixedString i;
            EXPECT_STREQ(i.FormatInteger(static_cast<int32_t>(c.x)).text, c.want) << c.x;
        }
    }
    SetSeparatorsForLanguage(1);
    CFixedString s;
    // The lowest value has no positive counterpart in 32 bits, so it can't simply be negated
    // first.
    EXPECT_STREQ(s.FormatInteger(INT32_MIN).text, "-2,147,483,648");
    EXPECT_STREQ(s.FormatInteger(INT32_MAX).text, "2,147,483,647");
}

TEST_F(FormatTest, BrokenNumbersStayBounded) {
    CFixedString s;
    for (double x : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()})
        EXPECT_STREQ(s.FormatDecimal(x, 0).text, "0");
    // The full text would be over 500 characters; the string keeps 255 and the terminator.
    s.FormatDecimal(1e300, 200);
    EXPECT_EQ(s.Length(), 255);
    s.FormatDecimal(-std::numeric_limits<double>::max(), 0);
    EXPECT_LE(s.Length(), 255);
    char buf[256];
    FormatMoney(buf, 1e300);
    EXPECT_EQ(std::strlen(buf), 255u);
}

TEST_F(FormatTest, Money) {
    // Amounts are divided by 200 and the fraction dropped: 199 gives 0 and 1000000 gives 5,000.
    // The pound sign stands apart from the digits in the source because a hex escape would swallow
    // them.
    struct Case { int language; double amount; const char* want; } cases[] = {
        {1, 1000000, "\xA3" "5,000"}, {1, 199, "\xA3" "0"},   {1, -400, "\xA3-2"},
        {1, 200, "\xA3" "1"},         {1, 0, "\xA3" "0"},     {0, 2000000, "\xA3" "10.000"},
        {1, 2.5e9, "\xA3" "12,500,000"},
    };
    for (auto c : cases) {
        SetSeparatorsForLanguage(c.language);
        EXPECT_EQ(Money(c.amount), c.want) << c.amount;
    }
}

TEST_F(FormatTest, WeightsHeightsOrdinalsAndPlainNumbers) {
    char buf[256];
    // Stones and pounds, 14 pounds to the stone and the pounds in two digits: 80 kg is about 176
    // pounds, or 12 stone and 8.
    struct W { uint32_t kg; const char* want; } weights[] = {{70, "11 00"}, {80, "12 08"}, {0, "0 00"}, {64, "10 01"}};
    for (auto c : weights) EXPECT_STREQ(FormatWeight(buf, c.kg), c.want) << c.kg;
    // Feet and inches with the fraction of an inch dropped: 180 cm is 70.87 inches, so 5 feet 10.
    struct H { uint32_t cm; const char* want; } heights[] = {{180, "5 10"}, {183, "6 0"}, {0, "0 0"}, {152, "4 11"}};
    for (auto c : heights) EXPECT_STREQ(FormatHeight(buf, c.cm), c.want) << c.cm;
    struct O { uint32_t n; const char* want; } ordinals[] = {
        {1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},   {11, "11th"}, {12, "12th"},   {13, "13th"},
        {21, "21st"}, {22, "22nd"}, {23, "23rd"}, {0, "0th"},   {10, "10th"}, {111, "111st"}, {112, "112nd"}};
    for (auto c : ordinals) EXPECT_STREQ(FormatOrdinal(buf, c.n), c.want) << c.n;
    EXPECT_STREQ(FormatUnsigned(buf, 4294967295u), "4294967295");
    // The cast wraps: 4294967296 - 1234 is 4294966062.
    EXPECT_STREQ(FormatUnsigned(buf, static_cast<uint32_t>(-1234)), "4294966062");
    EXPECT_STREQ(FormatSigned(buf, -1234567), "-1234567");
    EXPECT_STREQ(FormatSigned(buf, 1234567), "1234567");
}

TEST(FixedString, Selections) {
    const CFixedString abc("ABCDE");
    // A positive count keeps characters from the left, a negative one from the right, and one
    // beyond the length keeps the whole text. INT32_MIN is the count that can't be negated.
    struct L { int n; const char* want; } lefts[] = {
        {2, "AB"}, {-2, "DE"}, {10, "ABCDE"}, {-10, "ABCDE"}, {0, ""}, {5, "ABCDE"}, {INT32_MIN, "ABCDE"}};
    for (auto c : lefts) {
        EXPECT_STREQ(abc.Left(c.n).text, c.want) << c.n;
        CFixedString t(abc);
        EXPECT_STREQ(t.TruncateTo(c.n).text, c.want) << c.n;
    }
    // Mid and DeleteLeft leave out the first n characters and DropRight the last n; a negative n
    // leaves out nothing.
    struct M { int n; const char* mid; const char* del; const char* drop; } mids[] = {
        {0, "ABCDE", "ABCDE", "ABCDE"}, {2, "CDE", "CDE", "ABC"}, {5, "", "", ""},
        {9, "", "", ""},                {-1, "ABCDE", "ABCDE", "ABCDE"}};
    for (auto c : mids) {
        EXPECT_STREQ(abc.Mid(c.n).text, c.mid) << c.n;
        CFixedString t(abc);
        EXPECT_STREQ(t.DeleteLeft(c.n).text, c.del) << c.n;
        EXPECT_STREQ(abc.DropRight(c.n).text, c.drop) << c.n;
    }
    EXPECT_STREQ(abc.text, "ABCDE");  // the copy-returning forms leave the source alone
    EXPECT_STREQ(CFixedString("FILE.BMP").DropRight(4).text, "FILE");

    // The photo name: the last five characters of "0000" and the id.
    CFixedString photo("0000");
    std::strcat(photo.text, "123");
    EXPECT_STREQ(photo.TruncateTo(-5).text, "00123");
}

TEST(FixedString, FindPadAndLimits) {
    EXPECT_EQ(CFixedString("A\\B\\C").ReverseFind('\\'), 3);
    EXPECT_EQ(CFixedString("ABC").ReverseFind('\\'), -1);
    EXPECT_EQ(CFixedString("").ReverseFind('A'), -1);
    EXPECT_EQ(CFixedString("ABA").ReverseFind('A'), 2);

    // The width is a minimum: a longer text is not cut and a negative width adds nothing.
    struct P { const char* in; char fill; int width; const char* want; } pads[] = {
        {"7", '0', 3, "007"}, {"1234", '0', 3, "1234"}, {"", ' ', 2, "  "}, {"12", '0', 2, "12"}, {"5", '0', -4, "5"}};
    for (auto c : pads) {
        CFixedString s(c.in);
        EXPECT_STREQ(s.PadLeft(c.fill, c.width).text, c.want) << c.in << " " << c.width;
    }
    CFixedString wide("x");
    EXPECT_EQ(wide.PadLeft('-', 1000).Length(), 255);
    EXPECT_EQ(wide.text[255], 0);

    const std::string big(400, 'q');
    CFixedString cut(big.c_str());
    EXPECT_EQ(cut.Length(), 255);
    CFixedString copy;
    copy = cut;
    EXPECT_EQ(copy.Length(), 255);
    EXPECT_STREQ(copy.Clear().text, "");
    EXPECT_STREQ(CFixedString(nullptr).text, "");
}

TEST(FreeDiskSpace, FollowsTheUserFolder) {
    // The test environment points XDG_DATA_HOME into the build folder; the
    // game's folder may not exist yet, which must still give an answer.
    EXPECT_GT(GetFreeDiskSpace(), 0.0);
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied, since setenv and unsetenv may invalidate the pointer getenv gave.
    const std::string keep = old ? old : "";
    setenv("XDG_DATA_HOME", "/nonexistent/deeper/still", 1);
    EXPECT_GT(GetFreeDiskSpace(), 0.0);  // the root file system answers
    unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    const std::string keepHome = home ? home : "";
    unsetenv("HOME");
    // With neither variable set there is no folder to ask about, and the answer is 0.
    EXPECT_EQ(GetFreeDiskSpace(), 0.0);
    // The environment belongs to the whole process, so later tests would see the changes.
    if (!keepHome.empty()) setenv("HOME", keepHome.c_str(), 1);
    if (!keep.empty()) setenv("XDG_DATA_HOME", keep.c_str(), 1);
}
