/*
 * Runs the coin rain as one routine and the flight home as another, both working on the list
 * `coins`. Create takes coins from the pool, appends them and raises the displayed count;
 * ToRootCoinImae empties the list from its end and replaces coins with flying images. StartCreate,
 * StopCreating and Reset stop both routines at once. The coin balance isn't touched here.
 */
#include "game/economy/CoinCreator.h"

#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/construction/PoolerManager.h"
#include "game/core/GameStatus.h"
#include "game/economy/CoinImage.h"
#include "game/economy/RandomPoint.h"
#include "game/levels/LevelControl.h"
#include "game/presentation/SoundControl.h"

#include <string>

namespace spanfall {

void CoinCreator::StartCreate() {
    // Ends an earlier rain or flight first; otherwise two routines would add to the same count and
    // list.
    StopAllRoutines();
    createdCoinCount = 0;
    SceneObject* spot = LevelControl::Instance()->GetCoinCreateTrans();
    createTransform = spot;
    if (!spot) {
        Log::Error("CoinCreator: the bonus level has no coin spot; no coins rain");
        return;
    }
    const SphereCollider* sphere = spot->GetComponent<SphereCollider>();
    // Without a sphere the radius is 0, which makes each random offset zero, so the coins drop
    // from one point.
    float radius = sphere ? sphere->radius() : 0.0f;
    if (!sphere)
        Log::Warning("CoinCreator: the coin spot " + spot->name +
                     " has no sphere; coins drop from its centre");
    StartRoutine(Create(radius));
}

void CoinCreator::StopCreating() {
    StopAllRoutines();
}

// Doesn't stop the rain itself. That ends through StopCreating or its own status check, and should
// be over first, since it appends to the list this routine empties.
void CoinCreator::CoinsToRootCoinImage() {
    StartRoutine(ToRootCoinImae());
}

void CoinCreator::Reset() {
    if (Text* text = coinCountTxt.Get())
        text->SetText("");
    createdCoinCount = 0;
    StopAllRoutines();
    // The pool takes the coins back before the handles to them are dropped.
    PoolerManager::Instance()->DisableCoins();
    coins.clear();
}

Routine CoinCreator::Create(float radius) {
    for (;;) {
        // Tested before each drop, so after completion the routine wakes once more from its wait
        // and ends without another coin.
        if (GameStatus::status == Status::COMPLETE)
            co_return;
        SceneObject* spot = createTransform.Get();
        // If the spot has been destroyed during the rain, coins fall around the world origin.
        Vector3 centre = spot ? spot->transform().position() : Vector3::Zero();
        Transform* coin = PoolerManager::Instance()->GetCoinObject(centre + InsideUnitSphere() * radius,
                                                                   InsideUnitSphere(), &transform());
        if (!coin) {
            Log::Error("CoinCreator: there is no coin pool; the rain stops");
            co_return;
        }
        coins.push_back(&coin->gameObject());
        // Three coins, for example, show as 18.
        createdCoinCount += COIN_VALUE;
        if (Text* text = coinCountTxt.Get())
            text->SetText(std::to_string(createdCoinCount));
        SoundControl::Instance()->CoinSound();
        co_await WaitSeconds(Random::Range(0.1f, 0.3f));
    }
}

Routine CoinCreator::ToRootCoinImae() {
    co_await WaitSeconds(1.0f);
    // Takes two coins per round, newest first, and sends an image for the first of them. Five
    // coins give three images: 5 with 4, 3 with 2, then 1 alone. A coin already destroyed is just
    // removed from the list, without an image if it was the first of its pair.
    while (!coins.empty()) {
        SceneObject* last = coins.back().Get();
        coins.pop_back();
        if (last) {
            FlyHomeImage(*last);
            last->SetActive(false);
        }
        if (!coins.empty()) {
            if (SceneObject* second = coins.back().Get())
                second->SetActive(false);
            coins.pop_back();
        }
        co_await WaitSeconds(Random::Range(0.05f, 0.1f));
    }
}

void CoinCreator::FlyHomeImage(SceneObject& coinObject) {
    Camera* camera = mainCamera ? mainCamera.Get() : Camera::main();
    if (!camera)
        return;
    // Must run while the coin is still where it lies, before the caller hides it; the depth is
    // dropped because the image lives on the flat screen.
    Vector3 onScreen = camera->WorldToScreenPoint(coinObject.transform().position());
    SceneObject* image =
        PoolerManager::Instance()->GetCoinImage({onScreen.x, onScreen.y, 0}, Vector3::Zero());
    if (!image)
        return;
    if (CoinImage* flying = image->GetComponent<CoinImage>())
        flying->SetCoinRootTrans(coinRootImageTrans.Get());
}

} // namespace spanfall
