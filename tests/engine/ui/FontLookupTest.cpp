/*
 * Checks that FontLookup::FindChinese returns a font only when it can be read and covers the
 * wanted characters. It first finds an installed Chinese font, then copies it, whole or cut short,
 * into separate folders and searches each folder by itself. Without an installed Chinese font the
 * test is skipped.
 */
#include "engine/ui/FontLookup.h"
#include "engine/ui/Fonts.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace spanfall {
namespace {

namespace fs = std::filesystem;

TEST(FontLookupTest, OnlyAReadableChineseFaceIsFound) {
    const std::vector<uint32_t> game = {U'关', U'卡', U'超', U'出', U'预', U'算'};
    std::string chinese = FontLookup::FindChinese(game);
    if (chinese.empty())
        GTEST_SKIP() << "no CJK font installed (fonts-wqy-microhei)";
    EXPECT_TRUE(Fonts::IsChineseFont(chinese));
    const std::string latin = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    test::TempDir dir;
    auto folder = [&](const std::string& name) {
        fs::path p = fs::path(dir.path) / name;
        fs::create_directories(p);
        return p;
    };
    fs::path withChinese = folder("chinese");
    fs::copy_file(chinese, withChinese / fs::path(chinese).filename());
    // The Latin font gives the search a wrong candidate to pass over. Where it is not installed,
    // the Latin folder stays empty and must still give no result.
    if (fs::exists(latin))
        fs::copy_file(latin, withChinese / "DejaVuSans.ttf");
    fs::path latinOnly = folder("latin");
    if (fs::exists(latin))
        fs::copy_file(latin, latinOnly / "DejaVuSans.ttf");
    fs::path damaged = folder("damaged");
    {
        // The Chinese font cut short: its tables point past the end of the file.
        std::ifstream in(chinese, std::ios::binary);
        std::string head(64 * 1024, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        // The stream is a temporary and closes at the end of this statement, so the file is fully
        // written before the search. It keeps the font's own name, so only the content can rule it
        // out.
        std::ofstream(damaged / fs::path(chinese).filename(), std::ios::binary) << head;
    }
    fs::path none = folder("none");

    const std::pair<fs::path, std::string> cases[] = {
        {withChinese, (withChinese / fs::path(chinese).filename()).string()},
        {latinOnly, ""},
        {damaged, ""},
        {none, ""},
    };
    for (const auto& [where, expected] : cases)
        EXPECT_EQ(FontLookup::FindChinese(game, {where.string()}), expected) << where;
}

} // namespace
} // namespace spanfall
