#include "support/game/GameFixture.h"

#include "engine/platform/DataFolder.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PrefsStore.h"
#include "game/core/A.h"
#include "game/core/GameStatus.h"
#include "game/services/PublisherServices.h"

namespace spanfall {

namespace {
void ResetGameState() {
    GameStatus::status = Status::NONE;
    GameStatus::gameMode = GameMode::NORMAL;
    GameStatus::controlStatus = ControlStatus::BUILDING;
    A::lastVibrateTime = 0;
    Haptics::ClearPlayed();
}
} // namespace

GameFixture::GameFixture() {
    DataFolder::Set(dataDir.path);
    PrefsStore::Open(dataDir.path);
    engine = std::make_unique<Engine>();
}

GameFixture::~GameFixture() {
    PublisherServices::Install(nullptr);
    engine.reset();
    PrefsStore::Close();
    ResetGameState();
}

LocalPublisherKit& GameFixture::StartKit(const std::string& cohort, bool ready, AdsOutcome ads) {
    LocalKitSettings s;
    s.cohort = cohort;
    s.ads = ads;
    s.dataFolder = dataDir.path;
    s.readySeconds = ready ? 0.0f : 0.5f;
    SceneObject* o = SceneObject::Create("LocalPublisherKit");
    kit = o->AddComponent<LocalPublisherKit>(s);
    DontDestroyOnLoad(*o);
    PublisherServices::Install(kit);
    if (ready)
        engine->RunFrames(1);
    return *kit;
}

void GameFixture::Relaunch() {
    PublisherServices::Install(nullptr);
    kit = nullptr;
    engine.reset();
    PrefsStore::Close();
    PrefsStore::Open(dataDir.path);
    engine = std::make_unique<Engine>();
}

} // namespace spanfall
