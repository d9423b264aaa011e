/*
 * Describes the running game as one JSON object and remembers what a single look would miss.
 * Observe is meant to run as frames pass: it collects toasts and, while the player builds, notes
 * where the ends of the beams lie. Capture adds to this what the game's controls and the platform
 * services say at the moment it is called. BeamBetween uses the same end labels as the report, so
 * a beam asked for by its two points is the one the report shows between them.
 */
#include "game/scenario/StateReport.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DateTimeText.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/RecentHistory.h"
#include "engine/platform/RecordingNotificationService.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Clock.h"
#include "engine/ui/Animator.h"
#include "game/construction/BeamPoint.h"
#include "game/construction/BridgeBeam.h"
#include "game/construction/DrawControl.h"
#include "game/core/BeamTypeName.h"
#include "game/core/GameStatus.h"
#include "game/economy/CoinControl.h"
#include "game/economy/DailyRewardControl.h"
#include "game/economy/DoubleRewardControl.h"
#include "game/levels/Level.h"
#include "game/levels/LevelControl.h"
#include "game/meta/LeaderBoardControl.h"
#include "game/meta/ProfileControl.h"
#include "game/modes/BattleControl.h"
#include "game/modes/FamousControl.h"
#include "game/presentation/ViewControl.h"
#include "game/presentation/VisualControl.h"
#include "game/services/LocalPublisherKit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace spanfall {

namespace {
using Json = StateReport::Json;

/// An end this close to a build point is on it.
constexpr float ON_POINT_DISTANCE = 0.1f;

double Rounded(double value) {
    return std::round(value * 1000.0) / 1000.0;
}

// The scene is searched only while the handle is empty. An object found once is reused until its
// handle no longer resolves, and a search that found nothing is made again at the next call, so
// the result may be null.
template <class T> T* Cached(Handle<T>& cache) {
    if (!cache)
        cache = FindObjectOfType<T>();
    return cache.Get();
}

std::string FileName(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

Json HapticJson(const HapticEvent& e) {
    switch (e.kind) {
    case HapticEvent::Kind::DURATION:
        return {{"kind", "duration"}, {"milliseconds", e.milliseconds}};
    case HapticEvent::Kind::PATTERN:
        return {{"kind", "pattern"}, {"pattern", e.pattern}};
    case HapticEvent::Kind::STANDARD:
        break;
    }
    return {{"kind", "standard"}};
}

Json StoreJson() {
    Json store = Json::object();
    // The visit keeps the type each value was stored with, so a number is reported as a number and
    // text as text.
    for (const PrefsEntry& e : PrefsStore::AllEntries())
        std::visit([&](const auto& v) { store[e.key] = v; }, e.value);
    return store;
}

/// The screens and panels of ViewControl that are visible, by their field names.
Json VisibleScreens(const ViewControl& view) {
    // The table points to the handles themselves, and an empty handle is simply skipped. A name is
    // listed only when the object is active in the hierarchy, so switching off a parent takes its
    // screens out of the report.
    const std::pair<const char*, const Handle<SceneObject>*> screens[] = {
        {"mainView", &view.mainView},
        {"gamePlayView", &view.gamePlayView},
        {"fallModePlayView", &view.fallModePlayView},
        {"fallModeStageSelectionView", &view.fallModeStageSelectionView},
        {"completeView", &view.completeView},
        {"rankView", &view.rankView},
        {"failView", &view.failView},
        {"fallUnlockRVView", &view.fallUnlockRVView},
        {"tutorialView", &view.tutorialView},
        {"shopView", &view.shopView},
        {"skipStageView", &view.skipStageView},
        {"skipStageViewFall", &view.skipStageViewFall},
        {"levelsPanelView", &view.levelsPanelView},
        {"famousLevelsPanel", &view.famousLevelsPanel},
        {"ironBeamIntro", &view.ironBeamIntro},
        {"superBeamIntro", &view.superBeamIntro},
        {"drawIntro", &view.drawIntro},
        {"bonusLvlUnlock", &view.bonusLvlUnlock}};
    Json visible = Json::array();
    for (const auto& [name, screen] : screens)
        if (SceneObject* o = screen->Get(); o && o->activeInHierarchy())
            visible.push_back(name);
    return visible;
}

using Panel = std::pair<const char*, const Handle<SceneObject>*>;

void AddVisible(std::initializer_list<Panel> panels, Json& visible) {
    for (const auto& [name, panel] : panels)
        if (SceneObject* o = panel->Get(); o && o->activeInHierarchy())
            visible.push_back(name);
}

/// The panels of the league, the profile and the rewards that are visible, by their field names (the
/// daily panel and the double reward's offer under their objects' names).
void AddVisiblePanels(Json& visible) {
    if (LeaderBoardControl* league = FindObjectOfType<LeaderBoardControl>())
        AddVisible({{"leaderBoardPanel", &league->leaderBoardPanel},
                    {"congratsPanel", &league->congratsPanel},
                    {"lostPanel", &league->lostPanel},
                    {"unlockedPanel", &league->unlockedPanel}},
                   visible);
    if (ProfileControl* profile = FindObjectOfType<ProfileControl>())
        AddVisible({{"profilePanel", &profile->profilePanel}}, visible);
    if (FamousControl* famous = FindObjectOfType<FamousControl>())
        AddVisible({{"famousPopup", &famous->popup}}, visible);
    if (BattleControl* battle = FindObjectOfType<BattleControl>())
        AddVisible({{"searchPanel", &battle->searchPanel},
                    {"unlockPanel", &battle->unlockPanel},
                    {"playPanel", &battle->playPanel},
                    {"winPanel", &battle->winPanel},
                    {"losePanel", &battle->losePanel}},
                   visible);
    if (DailyRewardControl* daily = FindObjectOfType<DailyRewardControl>())
        AddVisible({{"dailyRewardPanel", &daily->panel}, {"acheivementPanel", &daily->acheivementPanel}},
                   visible);
    if (DoubleRewardControl* reward = FindObjectOfType<DoubleRewardControl>())
        AddVisible({{"doubleRewardPanel", &reward->popUpPanel}, {"doubleRewardTimer", &reward->timerParent}},
                   visible);
}

/// The reminders a headless run scheduled and did not cancel.
Json PendingNotifications() {
    Json pending = Json::array();
    // Only the recording service is read here. With another service in place the list is empty,
    // which then does not mean that no reminder was scheduled.
    if (auto* recorder = dynamic_cast<RecordingNotificationService*>(&NotificationService::Current()))
        for (const LocalNotification& n : recorder->pending)
            pending.push_back({{"id", n.id},
                               {"title", n.title},
                               {"text", n.text},
                               {"fireTime", DateTimeText::Format(n.fireTime)}});
    return pending;
}

// Null tells a missing joint apart from a joint that carries no force, which gives 0.
Json HingeForce(const Handle<HingeJoint>& joint) {
    if (HingeJoint* j = joint.Get())
        return Rounded(j->currentForce().Magnitude());
    return nullptr;
}
} // namespace

// These names must match the keys that Capture writes, so a new field belongs in both places.
// Capture leaves some keys out while their control is missing, such as "coins" without a
// CoinControl, so a name listed here need not be in a given report.
const std::vector<std::string>& StateReport::FieldNames() {
    static const std::vector<std::string> names{
        "time",        "frames",    "clock",      "status",   "gameMode",     "controlStatus",
        "levelNumber", "levelFile", "isBonusLvl", "isFamous", "usedCost",     "totalCost",
        "stars",       "coins",     "screens",    "toasts",   "ads",          "events",
        "sounds",      "haptics",   "store",      "beams",    "notifications"};
    return names;
}

LevelControl* StateReport::Levels() const {
    return Cached(levels);
}
DrawControl* StateReport::Draw() const {
    return Cached(draw);
}
VisualControl* StateReport::Visual() const {
    return Cached(visual);
}
ViewControl* StateReport::Screens() const {
    return Cached(view);
}

Level* StateReport::CurrentLevel() const {
    LevelControl* control = Levels();
    return control ? control->currentLevel.Get() : nullptr;
}

std::string StateReport::PhysicsHash() {
    // Room for sixteen hex digits and the closing zero. The padding gives hashes one length, so
    // 255 reads "00000000000000ff".
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx",
                  static_cast<unsigned long long>(PhysicsWorld::Current().StateHash()));
    return hex;
}

// outPosition is written only on success. False covers a missing level, an index outside the list
// and a point whose handle is empty.
bool StateReport::PointPosition(int index, Vector3& outPosition) const {
    Level* level = CurrentLevel();
    if (!level || index < 0 || index >= static_cast<int>(level->points.size()))
        return false;
    SceneObject* point = level->points[static_cast<size_t>(index)].Get();
    if (!point)
        return false;
    outPosition = point->transform().position();
    return true;
}

std::vector<BridgeBeam*> StateReport::Beams() const {
    std::vector<BridgeBeam*> beams;
    DrawControl* control = Draw();
    if (!control)
        return beams;
    // The beams of initialBeams come before those of bridgeBeams, and inactive ones are left out.
    // BeamsNow reports them in this order, and BeamBetween returns the first that matches.
    for (const auto* list : {&control->initialBeams, &control->bridgeBeams})
        for (const Handle<BridgeBeam>& b : *list)
            if (BridgeBeam* beam = b.Get(); beam && beam->gameObject().activeInHierarchy())
                beams.push_back(beam);
    return beams;
}

// An end gets one of three labels: null without an end object, the index of the first build point
// within 0.1 of it, or its rounded position under "free". An end 0.05 away from point 4 is
// labelled 4, unless an earlier point is within reach too.
Json StateReport::EndLabel(const SceneObject* endPoint) const {
    if (!endPoint)
        return nullptr;
    Vector3 at = endPoint->transform().position();
    if (Level* level = CurrentLevel()) {
        for (size_t i = 0; i < level->points.size(); ++i) {
            SceneObject* point = level->points[i].Get();
            if (point && Vector3::Distance(point->transform().position(), at) <= ON_POINT_DISTANCE)
                return static_cast<int>(i);
        }
    }
    return {{"free", {Rounded(at.x), Rounded(at.y), Rounded(at.z)}}};
}

void StateReport::RememberEnds() {
    // Entries whose beam handle no longer resolves are dropped first. A beam that is only inactive
    // keeps its old entry, since Beams passes over it below.
    std::erase_if(laidEnds, [](const Ends& e) { return !e.beam; });
    for (BridgeBeam* beam : Beams()) {
        BeamPoint* start = beam->PointStart();
        BeamPoint* end = beam->PointEnd();
        Json startLabel = EndLabel(start ? &start->gameObject() : nullptr);
        Json endLabel = EndLabel(end ? &end->gameObject() : nullptr);
        auto known =
            std::find_if(laidEnds.begin(), laidEnds.end(), [&](const Ends& e) { return e.beam == beam; });
        if (known == laidEnds.end())
            laidEnds.push_back({Handle<BridgeBeam>(beam), startLabel, endLabel});
        else
            *known = {Handle<BridgeBeam>(beam), startLabel, endLabel};
    }
}

// Remembered labels win over present positions: once the bridge moves, a beam laid from point 2 to
// point 5 is still reported that way. A beam that was never remembered is labelled by where its
// ends are now.
std::pair<Json, Json> StateReport::EndsOf(BridgeBeam& beam) const {
    for (const Ends& e : laidEnds)
        if (e.beam == &beam)
            return {e.start, e.end};
    return {EndLabel(beam.PointStart() ? &beam.PointStart()->gameObject() : nullptr),
            EndLabel(beam.PointEnd() ? &beam.PointEnd()->gameObject() : nullptr)};
}

BridgeBeam* StateReport::BeamBetween(int a, int b) const {
    for (BridgeBeam* beam : Beams()) {
        auto [start, end] = EndsOf(*beam);
        // The ends match in either order, so asking for 5 and 2 finds a beam laid from 2 to 5. A
        // null or "free" label equals no index, so a beam with a loose end is not found.
        if ((start == a && end == b) || (start == b && end == a))
            return beam;
    }
    return nullptr;
}

void StateReport::WatchToasts() {
    VisualControl* messages = Visual();
    if (!messages)
        return;
    // Each of the two toast animators has its own ToastWatch. Play heads of 0.1, 0.2 and then 0.0
    // record the text twice, at first sight and at the restart. An equal play head counts as a
    // restart too, so Observe should run only once for each advance of the animation.
    auto watch = [this](ToastWatch& w, Animator* animator, Text* text) {
        bool showing = animator && text && animator->gameObject().activeInHierarchy() &&
                       animator->isPlaying() && animator->currentState() == "play";
        float head = showing ? animator->timeSeconds() : -1;
        // A restart puts the play head back to the start; a toast that keeps showing only moves on.
        if (showing && (!w.wasShowing || head <= w.lastPlayhead))
            AppendRecent(toasts, text->text());
        w.wasShowing = showing;
        w.lastPlayhead = head;
    };
    watch(errorToast, messages->errorVisualTxtAnimator.Get(), messages->errorVisualTxt.Get());
    watch(praiseToast, messages->visualTxtAnimator.Get(), messages->visualTxt.Get());
}

// Must run often enough to meet a toast while it plays, and at least once between the laying of a
// beam and the start of the run; otherwise EndsOf has only the beam's current position to go by.
void StateReport::Observe() {
    WatchToasts();
    // While the player builds, the ends lie where they were laid; later they move.
    if (GameStatus::status != Status::RUNNING && GameStatus::status != Status::COMPLETE &&
        GameStatus::status != Status::GAMEOVER)
        RememberEnds();
}

Json StateReport::BeamsNow() const {
    Json beams = Json::array();
    for (BridgeBeam* beam : Beams()) {
        auto [start, end] = EndsOf(*beam);
        beams.push_back({{"kind", ToString(beam->beamType)},
                         {"start", start},
                         {"end", end},
                         {"isBase", beam->isBase},
                         {"broken", beam->IsBreaked()},
                         {"startForce", HingeForce(beam->startJoint)},
                         {"endForce", HingeForce(beam->endJoint)},
                         {"breakForce", beam->totalBreakForce}});
    }
    return beams;
}

Json StateReport::Capture() const {
    Json s = Json::object();
    s["time"] = Rounded(Time::time());
    s["frames"] = Time::frameCount();
    s["clock"] = DateTimeText::Now();
    s["status"] = ToString(GameStatus::status);
    s["gameMode"] = ToString(GameStatus::gameMode);
    s["controlStatus"] = ToString(GameStatus::controlStatus);
    s["levelNumber"] = LevelControl::GetLevelNumber();
    if (LevelControl* control = Levels()) {
        Level* level = control->currentLevel.Get();
        // Null means that there is a LevelControl but no level with a definition; without a
        // LevelControl the key is left out. Both branches are Json because the conditional needs
        // one common type.
        s["levelFile"] = level && level->definition ? Json(FileName(level->definition->path)) : Json(nullptr);
        s["isBonusLvl"] = control->isBonusLvl;
        s["isFamous"] = control->isFamous;
    }
    if (DrawControl* control = Draw()) {
        s["usedCost"] = Rounded(control->usedCost);
        s["totalCost"] = control->totalCost;
        s["stars"] = control->GetStar();
    }
    if (CoinControl* coins = FindObjectOfType<CoinControl>())
        s["coins"] = coins->coin;
    if (ViewControl* view = Screens()) {
        s["screens"] = VisibleScreens(*view);
        // The panels join the same array as the screens, so they too are left out when there is no
        // ViewControl.
        AddVisiblePanels(s["screens"]);
    }
    s["toasts"] = toasts;
    s["notifications"] = PendingNotifications();
    if (LocalPublisherKit* kit = FindObjectOfType<LocalPublisherKit>()) {
        Json ads = Json::array();
        for (const LocalPublisherKit::AdRequest& r : kit->AdRequests())
            ads.push_back({{"kind", r.kind}, {"tag", r.tag}, {"shown", r.shown}});
        s["ads"] = ads;
        Json events = Json::array();
        for (const std::string& line : kit->EventLines()) {
            // With exceptions off, a line that is not JSON parses to a discarded value; it is then
            // reported as plain text instead of ending the capture.
            Json e = Json::parse(line, nullptr, false);
            events.push_back(e.is_discarded() ? Json(line) : e);
        }
        s["events"] = events;
    }
    Json sounds = Json::array();
    // Played clips are read from the null device only. Without a runtime, an audio system or that
    // device the list stays empty, but the key is still written.
    if (Runtime::Exists())
        if (AudioSystem* audio = Runtime::Current().FindSystem<AudioSystem>())
            if (NullAudioDevice* device = audio->nullDevice())
                for (const PlayedClip& clip : device->played())
                    sounds.push_back(clip.clip);
    s["sounds"] = sounds;
    Json haptics = Json::array();
    for (const HapticEvent& e : Haptics::Played())
        haptics.push_back(HapticJson(e));
    s["haptics"] = haptics;
    s["store"] = StoreJson();
    s["beams"] = BeamsNow();
    return s;
}

} // namespace spanfall
