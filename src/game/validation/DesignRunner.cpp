#include "game/validation/DesignRunner.h"

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UI.h"
#include "game/construction/BeamPoint.h"
#include "game/construction/BridgeBeam.h"
#include "game/construction/DrawControl.h"
#include "game/core/A.h"
#include "game/core/Constants.h"
#include "game/core/Preload.h"
#include "game/economy/CoinCreator.h"
#include "game/levels/Level.h"
#include "game/levels/LevelControl.h"
#include "game/levels/LvlObj.h"
#include "game/modes/FallModeSelectionPanel.h"
#include "game/scenario/DrawGesture.h"
#include "game/scenario/LevelFileSession.h"
#include "game/scenario/TapGesture.h"
#include "game/scene/GameScenes.h"
#include "game/services/LocalPublisherKit.h"
#include "game/services/PublisherServices.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace spanfall {

namespace {
constexpr int RELEASE_FRAMES = DrawGesture::RELEASE_FRAMES;
constexpr int START_UP_FRAMES = 30;
constexpr int MENU_FRAMES = 180;
/// The main menu opens for a second (the camera glides to the level) before the player
/// starts; a gesture aimed before that can land off its points.
constexpr int MENU_OPENING_FRAMES = 60;
constexpr int SETTLE_FRAMES = 30;
/// How near a beam's end must be to a build point to be the beam's end there, in metres.
constexpr float ON_POINT_METRES = 0.3f;

void ResetGameState() {
    GameStatus::status = Status::NONE;
    GameStatus::gameMode = GameMode::NORMAL;
    GameStatus::controlStatus = ControlStatus::BUILDING;
    A::lastVibrateTime = 0;
    Haptics::ClearPlayed();
}

/// Nothing of a scratch store is kept, yet the store syncs every write to disk: in memory
/// (/dev/shm) those syncs cost nothing, where on disk they took two thirds of a validation.
/// TMPDIR, when set, still decides.
std::filesystem::path ScratchRoot() {
    std::error_code error;
    const char* tmp = std::getenv("TMPDIR");
    if ((!tmp || !*tmp) && std::filesystem::is_directory("/dev/shm", error))
        return "/dev/shm";
    return std::filesystem::temp_directory_path(error);
}

/// A scratch store in a folder of its own, closed and removed when it goes.
class ScratchStore {
public:
    ScratchStore() {
        std::string pattern = (ScratchRoot() / "spanfall-validate-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            folder = pattern;
        if (!folder.empty() && PrefsStore::Open(folder)) {
            DataFolder::Set(folder);
            PrefsStore::SetInt(Constants::GameData::LEVEL_COUNTER_KEY,
                               LevelFileSession::SANDBOX_LEVEL_COUNTER);
            PrefsStore::SetInt(Constants::GameData::TUTORIAL_FINISHED_KEY, 1);
        } else {
            folder.clear();
        }
    }
    ~ScratchStore() {
        PrefsStore::Close();
        if (!folder.empty()) {
            std::error_code error;
            std::filesystem::remove_all(folder, error);
        }
    }
    bool Ok() const { return !folder.empty(); }

private:
    std::string folder;
};

class Play {
public:
    explicit Play(Engine& inEngine) : engine(inEngine) {}

    void Frames(int count) {
        for (int i = 0; i < count && !engine.quitRequested(); ++i)
            engine.RunFrames(1);
    }

    bool Press(const std::string& name) {
        SceneObject* widget = UI::FindWidget(name);
        Button* button = widget ? widget->GetComponent<Button>() : nullptr;
        if (!widget || !widget->activeInHierarchy() || !button || !button->IsInteractable())
            return false;
        button->Click();
        Frames(1);
        return true;
    }

    bool OnScreen(int index, Vector2& outScreen) {
        Level* level = LevelControl::Instance() ? LevelControl::Instance()->currentLevel.Get() : nullptr;
        if (!level || index < 0 || index >= static_cast<int>(level->points.size()) ||
            !level->points[static_cast<size_t>(index)])
            return false;
        return OnScreen(level->points[static_cast<size_t>(index)]->transform().position(), outScreen);
    }

    /// The middle of `beam` as it is now.
    bool OnScreen(BridgeBeam& beam, Vector2& outScreen) {
        return OnScreen(
            (beam.PointStart()->transform().position() + beam.PointEnd()->transform().position()) * 0.5f,
            outScreen);
    }

    bool OnScreen(Vector3 world, Vector2& outScreen) {
        Camera* camera = Camera::main();
        if (!camera)
            return false;
        Vector3 s = camera->WorldToScreenPoint(world);
        outScreen = {s.x, s.y};
        return s.z > 0 && s.x >= 0 && s.y >= 0 && s.x < static_cast<float>(Screen::width()) &&
               s.y < static_cast<float>(Screen::height());
    }

    void Tap(Vector2 at) {
        Input::InjectTouches({{0, TouchEvent::Type::Down, at}});
        Frames(1);
        Input::InjectTouches({{0, TouchEvent::Type::Up, at}});
        Frames(RELEASE_FRAMES);
    }

    /// Draws one beam with a finger; the problem, or "" when a beam was added.
    std::string Draw(const ProofBeam& beam) {
        Vector2 from, to;
        std::string name = std::to_string(beam.from) + "-" + std::to_string(beam.to);
        if (!OnScreen(beam.from, from) || !OnScreen(beam.to, to))
            return "beam " + name + ": a point is off the screen";
        DrawControl* draw = DrawControl::Instance();
        size_t before = draw->bridgeBeams.size();
        draw->currentBeamType = beam.type;
        DrawGesture::Draw(0, from, to, [this](int count) { Frames(count); });
        if (draw->bridgeBeams.size() != before + 1)
            return "beam " + name + ": the gesture drew no beam";
        return "";
    }

private:
    Engine& engine;
};

/// Game time until the level is no longer running or the verdict wait is over, counted
/// from `framesSoFar`; the verdict, its time and the pose hash go to `out`.
void WaitForVerdict(Engine& engine, Play& play, int framesSoFar, DesignOutcome& out) {
    const double frameSeconds = engine.settings().headlessFrameSeconds;
    int frames = framesSoFar;
    const int limit = static_cast<int>(DesignRunner::VERDICT_SECONDS / frameSeconds);
    while (GameStatus::status == Status::RUNNING && frames < limit) {
        play.Frames(1);
        ++frames;
    }
    out.verdict = GameStatus::status;
    out.secondsToVerdict = frames * frameSeconds;
    out.hash = PhysicsWorld::Current().StateHash();
}

/// The kit, the main scene with `level` as every level, and the menu open and offering its
/// start button; the problem, or "" when the menu is ready.
std::string OpenMenu(Engine& engine, const LevelFile& level, Play& play) {
    LocalKitSettings kitSettings;
    kitSettings.ads = AdsOutcome::CLOSE;
    kitSettings.dataFolder = DataFolder::Get();
    kitSettings.seed = DesignRunner::SEED;
    kitSettings.readySeconds = 0;
    SceneObject* kitObject = SceneObject::Create("LocalPublisherKit");
    PublisherServices::Install(kitObject->AddComponent<LocalPublisherKit>(kitSettings));
    DontDestroyOnLoad(*kitObject);

    SceneManager& scenes = engine.runtime().scenes;
    if (!RegisterGameScenes(scenes))
        return "the shipped levels do not load";
    Preload::IsInit = true;
    scenes.LoadSceneNow(Preload::c_MainSceneBuildIndex);
    std::vector<std::string> problems = LevelFileSession::Install(level);
    if (!problems.empty())
        return problems.front();
    for (int i = 0;
         i < START_UP_FRAMES && scenes.ActiveScene().buildIndex() != Preload::c_MainSceneBuildIndex; ++i)
        play.Frames(1);
    play.Frames(MENU_OPENING_FRAMES);
    // The menu takes a moment to offer its play button (the publisher's start gate).
    for (int i = 0; i < MENU_FRAMES; ++i) {
        SceneObject* start = UI::FindWidget("startGameBtn");
        Button* button = start ? start->GetComponent<Button>() : nullptr;
        if (start && start->activeInHierarchy() && button && button->IsInteractable())
            return "";
        play.Frames(1);
    }
    return "the menu's start button cannot be pressed";
}

/// The menu, the play button and the greeting's tap: the level open for building; the
/// problem, or "" when it is.
std::string StartBuilding(Engine& engine, const LevelFile& level, Play& play) {
    std::string problem = OpenMenu(engine, level, play);
    if (!problem.empty())
        return problem;
    if (!play.Press("startGameBtn"))
        return "the menu's start button cannot be pressed";
    play.Frames(SETTLE_FRAMES);
    // The first touch on the play field closes the screens' greeting; it is on no point.
    play.Tap({static_cast<float>(Screen::width()) / 2, static_cast<float>(Screen::height()) * 0.94f});
    return "";
}

/// Draws `beams` on the level open for building and presses Go; the problem, or "".
std::string DrawAndGo(Play& play, const std::vector<ProofBeam>& beams, DesignOutcome& out) {
    for (const ProofBeam& beam : beams) {
        std::string problem = play.Draw(beam);
        if (!problem.empty())
            return problem;
        ++out.beamsDrawn;
    }
    DrawControl* draw = DrawControl::Instance();
    out.usedCost = static_cast<int>(draw->usedCost);
    out.totalCost = draw->totalCost;
    out.stars = draw->GetStar();
    return play.Press("playBtn") ? "" : "the Go button cannot be pressed";
}

/// Every load of the level open for building weighed `scale` times what the level shares
/// out among them.
void ScaleLoadMass(float scale) {
    Level* level = LevelControl::Instance()->currentLevel.Get();
    if (!level || level->lvlObjs.empty())
        return;
    float each = static_cast<float>(level->totalMass) * scale / static_cast<float>(level->lvlObjs.size());
    for (const Handle<LvlObj>& load : level->lvlObjs)
        if (load)
            load->SetMass(each);
}

struct DesignPlay {
    bool freeDrawing = false;
    float massScale = 1;
};

DesignOutcome PlayDesign(Engine& engine, const LevelFile& level, const std::vector<ProofBeam>& beams,
                         DesignPlay how) {
    DesignOutcome out;
    Play play(engine);
    out.problem = StartBuilding(engine, level, play);
    if (!out.problem.empty())
        return out;
    if (how.massScale != 1)
        ScaleLoadMass(how.massScale);
    // The level number a level file plays as hides the kind buttons, and the free-drawing
    // toggle with them: the mode is switched as the toggle switches it.
    if (how.freeDrawing)
        DrawControl::Instance()->SetDrawModeCpi(true);
    out.problem = DrawAndGo(play, beams, out);
    if (!out.problem.empty())
        return out;
    WaitForVerdict(engine, play, 1, out);
    return out;
}

DesignOutcome PlayBonus(Engine& engine, const LevelFile& level, const std::vector<ProofBeam>& beams,
                        double seconds) {
    DesignOutcome out;
    Play play(engine);
    out.problem = StartBuilding(engine, level, play);
    if (!out.problem.empty())
        return out;
    if (!LevelControl::Instance()->isBonusLvl) {
        out.problem = "the level does not play as a bonus level";
        return out;
    }
    // The league's greeting opens over this level number in its cohort.
    play.Press("unlockedPanelCloseBtn");
    out.problem = DrawAndGo(play, beams, out);
    if (!out.problem.empty())
        return out;
    play.Frames(static_cast<int>(seconds / engine.settings().headlessFrameSeconds));
    out.verdict = GameStatus::status;
    out.coinsCreated = CoinCreator::Instance()->createdCoinCount;
    return out;
}

/// The build point within ON_POINT_METRES of `position`, or -1.
int PointIndexAt(Vector3 position) {
    Level* level = LevelControl::Instance()->currentLevel.Get();
    for (size_t i = 0; level && i < level->points.size(); ++i)
        if (level->points[i] &&
            Vector3::Distance(level->points[i]->transform().position(), position) < ON_POINT_METRES)
            return static_cast<int>(i);
    return -1;
}

std::optional<ProofLink> DrawAlone(Engine& engine, const LevelFile& level, const ProofBeam& beam) {
    Play play(engine);
    if (!StartBuilding(engine, level, play).empty() || !play.Draw(beam).empty())
        return std::nullopt;
    const BridgeBeam* drawn = DrawControl::Instance()->bridgeBeams.back().Get();
    if (!drawn || !drawn->PointStart() || !drawn->PointEnd())
        return std::nullopt;
    ProofLink link{PointIndexAt(drawn->PointStart()->transform().position()),
                   PointIndexAt(drawn->PointEnd()->transform().position())};
    if (link.from < 0 || link.to < 0)
        return std::nullopt;
    return link;
}

DesignOutcome PlayFallStage(Engine& engine, const LevelFile& level, const std::vector<ProofLink>& removals) {
    DesignOutcome out;
    Play play(engine);
    out.problem = OpenMenu(engine, level, play);
    if (!out.problem.empty())
        return out;
    // The stage selection, whose first group the scratch store has opened, then stage 1:
    // the level under proof is every stage.
    if (!play.Press("fallModeBtnMain") || !play.Press("fallStageBtn0")) {
        out.problem = "the first fall stage cannot be chosen from the stage selection";
        return out;
    }
    std::vector<Handle<BridgeBeam>> targets;
    for (const ProofLink& link : removals) {
        BridgeBeam* beam = DesignRunner::StageBeam(link.from, link.to);
        if (!beam) {
            out.problem = "removal " + std::to_string(link.from) + "-" + std::to_string(link.to) +
                          ": the stage has no such beam";
            return out;
        }
        targets.push_back(beam);
    }
    play.Frames(SETTLE_FRAMES);
    if (GameStatus::status != Status::RUNNING) {
        out.verdict = GameStatus::status;
        out.problem = "the stage ended before any removal";
        return out;
    }
    for (size_t i = 0; i < targets.size(); ++i) {
        BridgeBeam* beam = targets[i].Get();
        if (GameStatus::status != Status::RUNNING)
            break;
        Vector2 at;
        if (!beam || !play.OnScreen(*beam, at)) {
            out.problem = "removal " + std::to_string(i + 1) + ": the beam is off the screen";
            return out;
        }
        TapGesture::DoubleTap(0, at, [&play](int count) { play.Frames(count); });
        if (!beam->IsBreaked()) {
            out.problem = "removal " + std::to_string(i + 1) + ": the double tap removed nothing";
            return out;
        }
        ++out.beamsDrawn;
    }
    WaitForVerdict(engine, play, 0, out);
    return out;
}
} // namespace

namespace {
/// Runs `play` on a fresh headless engine over a scratch store seeded with `storeSeed`, and
/// leaves the process's store, data folder and game state as it found them.
DesignOutcome InScratch(const std::vector<PrefsEntry>& storeSeed,
                        const std::function<DesignOutcome(Engine&)>& play) {
    std::string dataFolder = DataFolder::Get();
    DesignOutcome out;
    {
        ScratchStore store;
        if (!store.Ok()) {
            out.problem = "no scratch store could be made";
            return out;
        }
        for (const PrefsEntry& entry : storeSeed)
            PrefsStore::Set(entry);
        ResetGameState();
        Random::InitState(DesignRunner::SEED);
        Engine engine(EngineSettings{.headless = true});
        out = play(engine);
        PublisherServices::Install(nullptr);
    }
    ResetGameState();
    DataFolder::Set(dataFolder);
    return out;
}
} // namespace

DesignOutcome DesignRunner::Run(const LevelFile& level, const std::vector<ProofBeam>& beams,
                                const std::vector<PrefsEntry>& storeSeed) {
    return InScratch(storeSeed, [&](Engine& engine) { return PlayDesign(engine, level, beams, {}); });
}

DesignOutcome DesignRunner::RunScaledLoad(const LevelFile& level, const std::vector<ProofBeam>& beams,
                                          float massScale) {
    return InScratch(
        {}, [&](Engine& engine) { return PlayDesign(engine, level, beams, {.massScale = massScale}); });
}

DesignOutcome DesignRunner::RunFreeDrawing(const LevelFile& level, const std::vector<ProofBeam>& beams) {
    return InScratch({},
                     [&](Engine& engine) { return PlayDesign(engine, level, beams, {.freeDrawing = true}); });
}

std::optional<ProofLink> DesignRunner::Drawn(const LevelFile& level, const ProofBeam& beam) {
    std::optional<ProofLink> link;
    InScratch({}, [&](Engine& engine) {
        link = DrawAlone(engine, level, beam);
        return DesignOutcome{};
    });
    return link;
}

BridgeBeam* DesignRunner::StageBeam(int from, int to) {
    Level* level = LevelControl::Instance()->currentLevel.Get();
    if (!level || from < 0 || to < 0 || from >= static_cast<int>(level->points.size()) ||
        to >= static_cast<int>(level->points.size()))
        return nullptr;
    Vector3 p = level->points[static_cast<size_t>(from)]->transform().position();
    Vector3 q = level->points[static_cast<size_t>(to)]->transform().position();
    auto near = [](Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < ON_POINT_METRES; };
    DrawControl* draw = DrawControl::Instance();
    for (const auto* list : {&draw->initialBeams, &draw->bridgeBeams})
        for (const Handle<BridgeBeam>& b : *list) {
            if (!b || !b->PointStart() || !b->PointEnd())
                continue;
            Vector3 s = b->PointStart()->transform().position(), e = b->PointEnd()->transform().position();
            if ((near(s, p) && near(e, q)) || (near(s, q) && near(e, p)))
                return b.Get();
        }
    return nullptr;
}

DesignOutcome DesignRunner::RunBonus(const LevelFile& level, const std::vector<ProofBeam>& beams,
                                     double seconds) {
    // Level number 5 is a bonus level in and outside the interleaving cohort.
    std::vector<PrefsEntry> seed{{Constants::GameData::LEVEL_COUNTER_KEY, 4}};
    return InScratch(seed, [&](Engine& engine) { return PlayBonus(engine, level, beams, seconds); });
}

DesignOutcome DesignRunner::RunFall(const LevelFile& level, const std::vector<ProofLink>& removals) {
    // Outside the interleaving cohort at level number 10, which reaches the first stage
    // groups, with the first group opened: stage 1 from the stage selection, as a player
    // reaches it.
    std::vector<PrefsEntry> seed{{Constants::GameData::LEVEL_COUNTER_KEY, 9},
                                 {std::string(FallModeSelectionPanel::FALL_LOCK_GROUP) + "_0", 1}};
    return InScratch(seed, [&](Engine& engine) { return PlayFallStage(engine, level, removals); });
}

} // namespace spanfall
