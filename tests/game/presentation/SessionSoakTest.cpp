#include "engine/platform/PrefsStore.h"
#include "engine/platform/Random.h"
#include "game/economy/CoinControl.h"
#include "game/economy/EconomyFixture.h"
#include "game/levels/LevelControl.h"
#include "game/presentation/LevelCompletePanel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <unistd.h>

namespace spanfall {
namespace {

/// Resident memory of this process, in bytes.
long ResidentBytes() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// A long session in one process: every win, its reward and the next level's set-up leave
// nothing behind that grows with the number of levels played.
TEST_F(EconomyFixture, ThreeHundredWinsInOneSessionKeepMemoryFlat) {
#if defined(__SANITIZE_ADDRESS__)
    // Freed memory waits in AddressSanitizer's quarantine (256 MB) and would read as growth;
    // the SessionSoak test runs this case again with the quarantine off.
    const char* asan = std::getenv("ASAN_OPTIONS");
    if (!asan || !std::strstr(asan, "quarantine_size_mb=0"))
        GTEST_SKIP() << "needs ASAN_OPTIONS=quarantine_size_mb=0 (the SessionSoak test)";
#endif
    Random::InitState(3);
    LevelControl::SaveLevel(6);
    BuildEconomy("", Numbered(8));
    const int WINS = 300, SETTLED = 100;
    long settled = 0;
    for (int win = 1; win <= WINS; ++win) {
        ASSERT_TRUE(WinCurrentLevel()) << "win " << win;
        engine->RunHeadless(3.2);
        int before = CoinControl::Instance()->coin;
        panel->OnClickNoThanksButton();
        ASSERT_GT(CoinControl::Instance()->coin, before) << "win " << win;
        // Level 7 again: a plain level every time, never a bonus one.
        LevelControl::SaveLevel(6);
        if (win == SETTLED)
            settled = ResidentBytes();
    }
    EXPECT_EQ(PrefsStore::GetInt("COIN"), CoinControl::Instance()->coin);
    long grown = ResidentBytes() - settled;
    std::printf("resident memory after %d wins: %ld MB, %+ld KB over the last %d\n", WINS,
                ResidentBytes() >> 20, grown >> 10, WINS - SETTLED);
    EXPECT_LT(grown, 4L << 20) << "memory grew by " << (grown >> 10) << " KB over " << WINS - SETTLED
                               << " wins";
}

} // namespace
} // namespace spanfall
