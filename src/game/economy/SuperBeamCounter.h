#pragma once

#include "engine/scene/Singleton.h"

namespace spanfall {

class BeamBtnsHandle;
class Text;

/// The stock of super beams, the strongest kind: every super beam placed uses one, and with
/// none left the super kind cannot be chosen; its offer panel refills the stock by five for
/// a rewarded video or for coins. The stock is stored under "SB_COUNT"; a new player starts
/// with five.
class SuperBeamCounter : public Singleton<SuperBeamCounter> {
public:
    static constexpr const char* SB_COUNT = "SB_COUNT";
    static constexpr int FIRST_LAUNCH_COUNT = 5;
    /// Super beams that one refill gives.
    static constexpr int REFILL_COUNT = 5;
    /// The refill's price in coins, the other way besides the video.
    static constexpr int REFILL_COST = 100;

    /// The counter on the play screen; may be unset.
    Handle<Text> countTxt;
    /// The beam-kind buttons that the counter locks and unlocks; may be unset.
    Handle<BeamBtnsHandle> beamBtnsHandle;
    /// The offer of a refill; may be unset.
    Handle<SceneObject> buyPanel;
    /// Super beams owned.
    int count = 0;

    /// Gives a new player the first five, then reads the stock (a negative one as 0, logged).
    void Awake() override;
    void Start() override;

    void FirstLaunch();
    /// The super kind was chosen: with none left, the offer opens and wood is chosen instead.
    void OnSelected();
    /// The offer's video button: five super beams once the video was watched to the end.
    void OnClickGetFree();
    /// The offer's coin button: five super beams for REFILL_COST in one purchase; without
    /// the coins, the "金币不足!" toast and nothing else.
    void OnClickBuy();
    void RVComplete();
    /// Closes the offer, keeps wood chosen and asks for the "SuperBeam close" interstitial.
    void OnClickClose();
    /// A drawn super beam was added to the structure: one fewer; the last one opens the offer.
    void Used();
    /// Adds `value` super beams (the league's promotion gives five) and stores them at once.
    void AddCount(int value);

    static int GetCount();
    static void SaveCount(int value);
    void UpdateTxt();

private:
    void Refilled();
    void OpenOffer();
};

} // namespace spanfall
