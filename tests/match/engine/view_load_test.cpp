// Loading the 3D match's data: every file it opens, when missing, stops the
// load with the file-not-found exception naming it (never a crash or
// another error), in the order the viewer reads them; once all are there
// the match starts as it does from the demo data. The nets' mesh picture
// alone may be missing; when there, each loaded view holds it once.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/exception.h"
#include "match/engine/view_fixture.h"
#include "platform/paths.h"
#include "render3d/raster.h"
#include "render3d/texture.h"

namespace {

class ViewLoad : public ViewFixture {
protected:
    void TearDown() override {
        ViewFixture::TearDown();
        plat::SetDataRoot("");
        plat::SetUserRoot("");
        plat::ClearDirCache();
        std::error_code ec;
        for (const std::string& d : dirs_) std::filesystem::remove_all(d, ec);
    }
    std::string TempDir(const char* name) {
        std::string tmpl = ::testing::TempDir() + name + ".XXXXXX";
        if (!::mkdtemp(tmpl.data())) return {};
        dirs_.push_back(tmpl);
        return tmpl;
    }
    // Copies a game file from the demo data into the user folder.
    static bool CopyFromDemo(const std::string& dataRoot, const char* gamePath) {
        plat::SetDataRoot("");
        const std::string from = plat::ResolveData(gamePath);
        plat::SetDataRoot(dataRoot);
        if (from.empty()) return false;
        std::ifstream in(from, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const std::string to = plat::ResolveWrite(gamePath, true);
        if (to.empty()) return false;
        std::ofstream(to, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        plat::ClearDirCache();
        return true;
    }
    std::vector<std::string> dirs_;
};

TEST_F(ViewLoad, EachMissingFileStopsTheLoadByNameInReadingOrder) {
    Load(3);
    // The pitch lines' texels: (7.1, 2.1)-(9.9, 5.9) in 16.16.
    EXPECT_EQ(g_lineTextureRect.left, 465306);
    EXPECT_EQ(g_lineTextureRect.top, 137626);
    EXPECT_EQ(g_lineTextureRect.right, 648806);
    EXPECT_EQ(g_lineTextureRect.bottom, 386662);
    const uint64_t fromDemo = view->StateHash();
    view.reset();

    const std::string data = TempDir("vdviewdata"), user = TempDir("vdviewuser");
    ASSERT_FALSE(data.empty());
    ASSERT_FALSE(user.empty());
    plat::SetDataRoot(data);
    plat::SetUserRoot(user);
    plat::ClearDirCache();

    std::vector<std::string> missing;
    bool loaded = false;
    for (int attempt = 0; attempt < 64 && !loaded; ++attempt) {
        SetMatchRandomSeed(4242);
        view = std::make_unique<CMatchView>();
        view->sound = &cues;
        try {
            loaded = view->LoadData(day.get());
        } catch (const CGFXException& e) {
            ASSERT_EQ(e.code, CGFXException::kFileNotFound) << e.text;
            missing.push_back(e.text);
            ASSERT_TRUE(CopyFromDemo(data, e.text)) << e.text;
        }
    }
    ASSERT_TRUE(loaded);
    // The colour tables, the shirt numbers and the palette, in this order.
    const char* const kOrder[] = {"datsim\\jugcam.ind",  "DatSim\\paletas\\p96a0000.dat", "DatSim\\paletas\\palarb",
                                  "DatSim\\paletas\\pallin", "DatSim\\paletas\\pallin",   "DatSim\\NumCam.bmp",
                                  "Dat\\simul"};
    ASSERT_GE(missing.size(), std::size(kOrder));
    for (size_t i = 0; i < std::size(kOrder); ++i)
        EXPECT_EQ(plat::SameNameNoCase(missing[i].substr(0, std::strlen(kOrder[i])), kOrder[i]), true)
            << i << ": " << missing[i];
    EXPECT_NE(missing[3], missing[4]);  // the referee's and the linesman's tables
    // Each file is asked for once: a copied file is found the next time.
    for (size_t i = 0; i < missing.size(); ++i)
        for (size_t j = i + 1; j < missing.size(); ++j) EXPECT_NE(missing[i], missing[j]);
    EXPECT_EQ(view->StateHash(), fromDemo);
    // The nets' mesh picture was never copied: the match loaded without it
    // and holds nothing, so its end releases nothing.
    EXPECT_EQ(view->netMeshTexture, nullptr);
    EXPECT_EQ(g_textureCache.Holders(CMatchView::kNetMeshTexture), 0);
    view.reset();
    EXPECT_EQ(g_textureCache.Holders(CMatchView::kNetMeshTexture), 0);
}

// The nets' mesh picture: each loaded view holds it once from the demo
// data's "datsim\redhw.bmp" and lets it go as it ends; a view that never
// loaded lets go of nothing, even of a hold that is someone else's.
TEST_F(ViewLoad, EachLoadedViewHoldsTheNetMeshOnceUntilItEnds) {
    const char* const kName = CMatchView::kNetMeshTexture;
    ASSERT_EQ(g_textureCache.Holders(kName), 0);
    Load(3);
    ASSERT_NE(view->netMeshTexture, nullptr);
    EXPECT_EQ(g_textureCache.Holders(kName), 1);
    EXPECT_EQ(g_textureCache.Holders("REDH.BMP"), 1);
    EXPECT_EQ(view->netMeshTexture->width, 256);
    EXPECT_EQ(view->netMeshTexture->height, 256);
    // Loading the same view again keeps its one hold.
    SetMatchRandomSeed(4242);
    ASSERT_NO_THROW(view->LoadData(day.get()));
    EXPECT_EQ(g_textureCache.Holders(kName), 1);
    view.reset();
    EXPECT_EQ(g_textureCache.Holders(kName), 0);

    // Someone else's hold stays through views that never loaded, through
    // two loaded views one after the other, and through two at once.
    CTexture* other = g_textureCache.Acquire(kName, "datsim\\redhw.bmp", -1);
    ASSERT_NE(other, nullptr);
    for (int i = 0; i < 2; ++i) {
        view = std::make_unique<CMatchView>();
        view.reset();
        EXPECT_EQ(g_textureCache.Holders(kName), 1) << "unloaded view " << i;
    }
    for (int i = 0; i < 2; ++i) {
        Load(3);
        EXPECT_EQ(view->netMeshTexture, other) << i;
        EXPECT_EQ(g_textureCache.Holders(kName), 2) << i;
        view.reset();
        EXPECT_EQ(g_textureCache.Holders(kName), 1) << "after view " << i;
    }
    Load(3);
    auto second = std::make_unique<CMatchView>();
    second->sound = &cues;
    ASSERT_NO_THROW(second->LoadData(day.get()));
    EXPECT_EQ(g_textureCache.Holders(kName), 3);
    view.reset();
    EXPECT_EQ(g_textureCache.Holders(kName), 2);
    second.reset();
    EXPECT_EQ(g_textureCache.Holders(kName), 1);
    g_textureCache.Release(kName);
    EXPECT_EQ(g_textureCache.Holders(kName), 0);
}

}  // namespace
