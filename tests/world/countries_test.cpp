/*
 * Checks string list files, the country table read from one, the European country sets, the
 * fitting of names into short buffers and the random name generator. StringListFile builds the
 * bytes of a list file, PutData stores them as a data file, and the global g_countries and
 * g_nameGen then load from it. Those two globals outlive a test, so the fixture empties them at
 * its end.
 */
#include "world/countries.h"

#include <set>

#include "platform/rand.h"
#include "world_fixture.h"

using namespace wt;

namespace {

// Builds a correct file first and then bends its header, so the defaults give a loadable file and
// each argument damages one header field. The magic text needs at least four characters, since
// four bytes are copied.
std::vector<uint8_t> StringListFile(const std::vector<std::string>& texts, int totalAdjust = 0,
                                    const char* magic = "VKRQ", int countAdjust = 0) {
    CStringListFile f = CStringListFile::Of(texts);
    std::memcpy(f.magic, magic, 4);
    f.total = uint32_t(int(f.total) + totalAdjust);
    f.count = uint32_t(int(f.count) + countAdjust);
    CDataWriter w;
    EXPECT_TRUE(w.OpenMemory());
    EXPECT_EQ(WriteStringListFile(w, f), 1);
    return w.Buffer();
}

class NamesTest : public WorldTest {
protected:
    void TearDown() override {
        g_nameGen.Clear();
        g_countries.Clear();
        WorldTest::TearDown();
    }
};

TEST_F(NamesTest, StringListResults) {
    PutData("DBDAT/PAISES.30", StringListFile({"International", "Valdoria", "", "England"}));
    CStringList list;
    ASSERT_EQ(list.Load("DBDAT\\PAISES.30"), 0);
    ASSERT_EQ(list.count, 4u);
    EXPECT_STREQ(list.Get(1), "Valdoria");
    EXPECT_STREQ(list.Get(2), "");
    EXPECT_EQ(list.Get(4), nullptr);
    // The result is 0 for loaded, 1 for a missing file and 2 for a damaged one. A failed load also
    // drops the four strings read before.
    EXPECT_EQ(list.Load("DBDAT\\NOPE.30"), 1);
    EXPECT_EQ(list.count, 0u);

    struct Bad {
        const char* why;
        std::vector<uint8_t> bytes;
    };
    // The strings stay intact here and the header lies about them: "count too large" claims three
    // strings where two are stored. The absurd values must be rejected without trusting them for a
    // size.
    std::vector<Bad> bad = {
        {"magic", StringListFile({"a"}, 0, "VKRX")},
        {"total too small", StringListFile({"Valdoria", "Kestrania"}, -3)},
        {"count too large", StringListFile({"a", "b"}, 0, "VKRQ", 1)},
        {"count absurd", StringListFile({"a"}, 0, "VKRQ", 0x7FFFFFF0)},
        {"total absurd", StringListFile({"a"}, 0x7FFFFFF0)},
    };
    std::vector<uint8_t> cut = StringListFile({"Valdoria", "Kestrania"});
    // The header still promises the full length, but the last two bytes are gone.
    cut.resize(cut.size() - 2);
    bad.push_back({"cut", cut});
    bad.push_back({"header only", std::vector<uint8_t>(cut.begin(), cut.begin() + 6)});
    for (const Bad& b : bad) {
        PutData("DBDAT/BAD.30", b.bytes);
        EXPECT_EQ(list.Load("DBDAT\\BAD.30"), 2) << b.why;
        EXPECT_EQ(list.count, 0u) << b.why;
    }
}

TEST_F(NamesTest, CountryTable) {
    EXPECT_STREQ(g_countries.GetName(3), "");  // not loaded
    PutData("DBDAT/PAISES.30", StringListFile({"International", "Valdoria", "Kestrania"}));
    g_countries.Load();
    EXPECT_EQ(g_countries.GetCount(), 3u);
    EXPECT_EQ(g_countries.largeFlags.count, 3);
    EXPECT_EQ(g_countries.smallFlags.data[2].owned, 1u);
    EXPECT_STREQ(g_countries.GetName(2), "Kestrania");
    EXPECT_STREQ(g_countries.GetName(3), "International");  // beyond the table: id 0
    EXPECT_STREQ(g_countries.GetName(-1), "International");
}

TEST_F(NamesTest, EuropeanSets) {
    int eu = 0, european = 0;
    // Starts below zero because ids out of range must simply count as not European. Adding up the
    // results counts the members of each set.
    for (int id = -5; id < 256; ++id) {
        eu += IsEuCountry(id);
        european += IsEuropeanCountry(id);
        if (IsEuCountry(id)) { EXPECT_TRUE(IsEuropeanCountry(id)) << id; }
    }
    EXPECT_EQ(eu, 18);
    EXPECT_EQ(european, 45);
    EXPECT_TRUE(IsEuCountry(30));
    EXPECT_FALSE(IsEuCountry(1));
    EXPECT_TRUE(IsEuropeanCountry(114));
    EXPECT_FALSE(IsEuropeanCountry(3));
}

// The size n includes the terminator. "Mark Hadro" has 10 characters and needs 11; at 10 the first
// name shrinks to its initial, and "M. Hadro" needs 9. At 8 the surname stands alone, at 4 it is
// cut to "Had", and at 1 there is room for the terminator and nothing else.
TEST_F(NamesTest, NameFormatsByBufferSize) {
    struct Case {
        size_t n;
        const char* full;
        const char* shortForm;
    };
    const Case cases[] = {
        {11, "Mark Hadro", "M. Hadro"}, {10, "M. Hadro", "M. Hadro"}, {9, "M. Hadro", "M. Hadro"},
        {8, "Hadro", "Hadro"},          {4, "Had", "Had"},            {1, "", ""},
    };
    for (const Case& c : cases) {
        char buf[32];
        std::memset(buf, 'x', sizeof buf);
        EXPECT_STREQ(FormatFullName("Mark", "Hadro", buf, c.n), c.full) << c.n;
        // The last byte must be zero even when the text ends earlier: with n = 10 the name stops
        // at index 8, yet index 9 may not keep its 'x'.
        EXPECT_EQ(buf[c.n - 1], 0);
        EXPECT_STREQ(FormatShortName("Mark", "Hadro", buf, c.n), c.shortForm) << c.n;
    }
    char untouched[4] = "abc";
    FormatFullName("Mark", "Hadro", untouched, 0);
    EXPECT_STREQ(untouched, "abc");
    char buf[32];
    EXPECT_STREQ(FormatShortName("", "Hadro", buf, sizeof buf), "Hadro");
    // Null names count as empty, which leaves just the space between them.
    EXPECT_STREQ(FormatFullName(nullptr, nullptr, buf, sizeof buf), " ");
}

TEST_F(NamesTest, GeneratorNeverRepeatsAndPairs) {
    std::vector<std::string> first, last;
    for (int i = 0; i < 6; ++i) {
        // First name and surname carry the same number at the same index, so a paired draw can be
        // recognised. Six names keep that number to one digit, which the substr(5, 1) below relies
        // on.
        first.push_back("First" + std::to_string(i));
        last.push_back("Last" + std::to_string(i));
    }
    PutData("DBDAT/NOMBRES.30", StringListFile(first));
    PutData("DBDAT/APELLIDO.30", StringListFile(last));
    plat::SRand(7);
    std::string prev;
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const char* f = g_nameGen.RandomFirstName();
        ASSERT_NE(f, nullptr);
        EXPECT_NE(prev, f);
        prev = f;
        seen.insert(f);
    }
    EXPECT_EQ(seen.size(), 6u);
    char buf[64];
    for (int i = 0; i < 20; ++i) {
        g_nameGen.RandomPairedFullName(buf, sizeof buf);
        const std::string name = buf;
        const std::string n = name.substr(5, 1);
        EXPECT_EQ(name, "First" + n + " Last" + n);
        EXPECT_EQ(g_nameGen.lastSurname, g_nameGen.lastFirstName);
    }
    g_nameGen.RandomPairedShortName(buf, sizeof buf);
    EXPECT_EQ(std::string(buf).substr(0, 3), "F. ");
    g_nameGen.RandomShortName(buf, sizeof buf);
    char last2[64];
    // LastShortName rebuilds the name drawn last without drawing again.
    EXPECT_STREQ(g_nameGen.LastShortName(last2, sizeof last2), buf);
}

// With a single name the rule against repeats cannot hold, so the generator has to return it again
// instead of searching on. An empty list gives null.
TEST_F(NamesTest, ShortListsDoNotHang) {
    struct Case {
        std::vector<std::string> names;
        const char* expect;
    };
    const Case cases[] = {{{"Only"}, "Only"}, {{}, nullptr}};
    for (const Case& c : cases) {
        g_nameGen.Clear();
        PutData("DBDAT/NOMBRES.30", StringListFile(c.names));
        PutData("DBDAT/APELLIDO.30", StringListFile(c.names));
        for (int i = 0; i < 3; ++i) {
            const char* f = g_nameGen.RandomFirstName();
            const char* s = g_nameGen.RandomSurname();
            if (c.expect) {
                EXPECT_STREQ(f, c.expect);
                EXPECT_STREQ(s, c.expect);
            } else {
                EXPECT_EQ(f, nullptr);
                EXPECT_EQ(s, nullptr);
            }
        }
        char buf[32];
        g_nameGen.RandomFullName(buf, sizeof buf);  // no crash on missing names
    }
    g_nameGen.Clear();
    EXPECT_EQ(g_nameGen.LastFirstName(), nullptr);
}

}  // namespace
