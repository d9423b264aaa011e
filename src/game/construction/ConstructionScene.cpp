/*
 * Creates in code the objects that drawing, pooling and messages work on, and stores pointers to
 * them in singletons such as PoolerManager, DrawControl and VisualControl. Build sets the layer
 * matrix first, then makes the pools, the snapping trigger with the budget display, and the
 * message texts, and last gives the input its layer masks. The helpers keep no state of their own,
 * so a singleton's fields are the link between what is made here and what uses it. Several sizes
 * and offsets here are relied on by DrawControl's marker arithmetic and must change together with
 * it.
 */
#include "game/construction/ConstructionScene.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/AssetFolder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/construction/BeamPooler.h"
#include "game/construction/BeamTemplates.h"
#include "game/construction/DrawControl.h"
#include "game/construction/DrawTrigger.h"
#include "game/construction/InputController.h"
#include "game/construction/Pooler.h"
#include "game/construction/PoolerManager.h"
#include "game/construction/StarMarks.h"
#include "game/core/Constants.h"
#include "game/presentation/SoundControl.h"
#include "game/presentation/VisualControl.h"
#include "game/presentation/screens/ScreenWidgets.h"

namespace spanfall {

namespace {
using Layers = Constants::LayerData;

constexpr float MODE_ALERT_SECONDS = 2.0f;
// A toast answers a tap on any panel, the shop and the reward cards included, so it draws over
// every screen but an advert.
constexpr int MESSAGES_SORT = 40;

SceneObject* Child(const std::string& name, SceneObject& parent) {
    return SceneObject::Create(name, &parent.transform());
}

// Creates a child of `parent`, lays it out and returns its new T. `anchor` is a fraction of the
// parent's rectangle: {0.5, 1} is the middle of its top edge, and a negative y in `position` goes
// down from there.
template <class T>
T* Widget(const std::string& name, SceneObject& parent, Vector2 anchor, Vector2 position, Vector2 size) {
    SceneObject* o = Child(name, parent);
    RectTransform::Of(*o).Place(anchor, position, size);
    return o->AddComponent<T>();
}

Text* Label(const std::string& name, SceneObject& parent, Vector2 anchor, Vector2 position, Vector2 size,
            float fontSize) {
    Text* t = Widget<Text>(name, parent, anchor, position, size);
    t->fontSize = fontSize;
    return t;
}

/// A text that pops in, holds and fades out, then hides its object.
void BuildPools(const std::string& folder) {
    auto* manager = PoolerManager::Instance();
    SceneObject* root = &manager->gameObject();
    // `k` is both the BeamType value and the index into the cost and pool arrays, so the kinds
    // must be numbered from 0 without gaps up to KINDS - 1.
    for (int k = 0; k < PoolerManager::KINDS; ++k) {
        BeamSettings settings = BeamTemplates::LoadKind(folder, static_cast<BeamType>(k));
        manager->beamCosts[static_cast<size_t>(k)] = settings.costValuePer1unit;
        // Two pools per kind, a plain one and one for drawn strokes, built from the same settings
        // so that both cost and behave as the same kind.
        for (bool drawing : {false, true}) {
            auto* pool =
                Child(std::string(drawing ? "DrawBeamPooler " : "BeamPooler ") + std::to_string(k), *root)
                    ->AddComponent<BeamPooler>();
            pool->_template = BeamTemplates::Beam(settings, drawing);
            pool->instMaterial = BeamTemplates::KindMaterial(settings);
            (drawing ? manager->drawBeamPooler : manager->beamPooler)[static_cast<size_t>(k)] = pool;
        }
    }
    // Makes a named pool under the manager's object. `_parent` starts as the pool's own object; a
    // pool whose instances belong elsewhere must have it replaced afterwards, as the coin images
    // do below.
    auto pooler = [&](const std::string& name, Template recipe) {
        auto* pool = Child(name, *root)->AddComponent<Pooler>();
        pool->_template = std::move(recipe);
        pool->_parent = &pool->gameObject();
        return pool;
    };
    manager->anchorPointPooler = pooler("AnchorPointPooler", BeamTemplates::AnchorPoint());
    manager->beamDeletedParticlePooler =
        pooler("BeamDeletedParticlePooler",
               BeamTemplates::Effect("BeamDeleted", {1, 1, 1, 1}, {0.6f, 0.6f, 0.6f, 0}, 30));
    manager->beamCreatedPooler =
        pooler("BeamCreatedPooler",
               BeamTemplates::Effect("BeamCreated", {0.5f, 0.9f, 1, 1}, {0.2f, 0.6f, 1, 0}, 30));
    manager->beamDestroyedParticlePooler =
        pooler("BeamDestroyedParticlePooler",
               BeamTemplates::Effect("BeamDestroyed", {0.9f, 0.7f, 0.45f, 1}, {0.5f, 0.3f, 0.1f, 0}, 16));
    manager->snapedParticlePooler = pooler(
        "SnapedParticlePooler", BeamTemplates::Effect("Snaped", {1, 1, 0.7f, 1}, {1, 0.9f, 0.3f, 0}, 12));

    Template coin;
    coin.name = "CoinObject";
    coin.scale = {0.5f, 0.06f, 0.5f};
    // The mesh and the material are created inside the callback, so each object it runs on gets a
    // Material of its own and tinting one coin leaves the others alone.
    coin.With([](SceneObject& o) {
            o.AddComponent<MeshFilter>(Mesh::Primitive(PrimitiveType::Cylinder));
            o.AddComponent<MeshRenderer>(std::make_shared<Material>(Color{1, 0.82f, 0.2f, 1}));
        })
        .With([](SceneObject& o) { o.AddComponent<RigidBody>()->SetMass(0.1f); })
        // Flat like the coin it looks like, so that it settles where it lands instead of rolling off.
        .With([](SceneObject& o) { o.AddComponent<BoxCollider>(); });
    manager->coinObjectPooler = pooler("CoinObjectPooler", coin);

    // Sort order 20 lies below MESSAGES_SORT (40), so a toast is drawn over the coin images and
    // not hidden by them.
    SceneObject* coinCanvas = SceneObject::Create("CoinImageCanvas");
    coinCanvas->AddComponent<Canvas>()->sortOrder = 20;
    Template coinImage;
    coinImage.name = "CoinImage";
    coinImage.With([](SceneObject& o) {
        RectTransform::Of(o).Place({0, 0}, {}, {90, 90});
        auto* image = o.AddComponent<Image>();
        image->sprite = Sprite::Icon("coin");
        // With this off a touch passes through the image to whatever lies beneath; the same holds
        // for the other display-only images built below.
        image->raycastTarget = false;
    });
    manager->coinImagePooler = pooler("CoinImagePooler", coinImage);
    // Replaces the default parent: an Image has to sit under a Canvas to be laid out and drawn,
    // and the pool's own object is not given one.
    manager->coinImagePooler->_parent = coinCanvas;
}

void BuildDrawControl() {
    auto* draw = DrawControl::Instance();
    // A layer mask has one bit per layer: 1 << 12 = 4096 selects the obstacle layer alone, so the
    // line test that DrawControl::MouseUp makes with it ignores beams and points.
    draw->unDrawLayerMask = 1 << ConstructionScene::OBSTACLE_LAYER;

    SceneObject* trigger = SceneObject::Create("DrawTrigger");
    trigger->SetLayer(ConstructionScene::DRAW_TRIGGER_LAYER);
    auto* body = trigger->AddComponent<RigidBody>();
    // Kinematic, so that gravity does not pull the trigger away from where DrawControl puts it
    // with UpdatePos.
    body->SetIsKinematic(true);
    auto* sphere = trigger->AddComponent<SphereCollider>();
    sphere->SetRadius(0.3f);
    sphere->SetIsTrigger(true);
    // Starts switched off: a disabled collider touches nothing, so no point can be entered before
    // a stroke begins.
    sphere->SetEnabled(false);
    auto* drawTrigger = trigger->AddComponent<DrawTrigger>();
    drawTrigger->_collider = sphere;
    drawTrigger->_rigidbody = body;
    draw->drawTrigger = drawTrigger;

    SceneObject* hud = SceneObject::Create("BudgetHud");
    hud->AddComponent<Canvas>();
    const Vector2 top{0.5f, 1};
    SceneObject* bar = Child("CostBar", *hud);
    RectTransform::Of(*bar).Place(top, {0, -480}, {760, 56});
    auto* background = bar->AddComponent<Image>();
    background->color = {0.1f, 0.1f, 0.12f, 0.6f};
    background->cornerRadius = 20;
    background->raycastTarget = false;
    // The fill is 740 x 40 inside a bar of 760 x 56, which leaves a border of 10 at each side and
    // 8 above and below.
    Image* fill = Widget<Image>("costFillImage", *bar, {0.5f, 0.5f}, {}, {740, 40});
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = 0;
    fill->color = {0.35f, 0.8f, 0.45f, 1};
    fill->raycastTarget = false;
    draw->costFillImage = fill;
    // The two indicators stand at 740 / 2 = 370 either side of the centre, exactly on the fill's
    // edges. DrawControl places the star marker between them, so a cost share and the fill amount
    // meet at the same x; if the fill's width changes, these offsets must follow.
    draw->indicatorStart = Widget<RectTransform>("indicatorStart", *bar, {0.5f, 0.5f}, {-370, 0}, {4, 4});
    draw->indicatorEnd = Widget<RectTransform>("indicatorEnd", *bar, {0.5f, 0.5f}, {370, 0}, {4, 4});
    // The width of 100 is tied to DrawControl::PlaceStarMarker, which divides the wanted width by
    // 100 to get the x scale.
    Image* marker = Widget<Image>("starIndicatorImage", *bar, {0.5f, 0.5f}, {}, {100, 56});
    marker->color = {1, 0.85f, 0.2f, 0.35f};
    marker->raycastTarget = false;
    // The pivot is on the left edge, so scaling x stretches the marker to the right from the first
    // star's threshold and leaves that edge in place.
    RectTransform::Of(marker->gameObject()).pivot = {0, 0.5f};
    draw->starIndicatorImageTrans = &RectTransform::Of(marker->gameObject());
    auto* marks = bar->AddComponent<StarMarks>();
    // Ticks and zone words are all created at the bar's centre; `marks` receives the pointers
    // through which they can be moved to their thresholds.
    for (size_t i = 0; i < marks->ticks.size(); ++i) {
        Image* tick = Widget<Image>("starTick" + std::to_string(i), *bar, {0.5f, 0.5f}, {}, {6, 56});
        tick->color = {1, 1, 1, 0.9f};
        tick->raycastTarget = false;
        marks->ticks[i] = &RectTransform::Of(tick->gameObject());
    }
    for (size_t i = 0; i < marks->zoneTxts.size(); ++i) {
        Text* word = Label("starZoneTxt" + std::to_string(i), *bar, {0.5f, 0.5f}, {}, {76, 50}, 30);
        // Counts down from left to right: index 0 reads 3, index 1 reads 2, index 2 reads 1. The
        // subtraction is unsigned, so an index above 3 would wrap to a huge number.
        word->SetText(std::to_string(3 - i) + "星");
        word->bold = true;
        marks->zoneTxts[i] = word;
    }
    draw->costTxt = Label("costTxt", *hud, top, {0, -546}, {560, 60}, 44);
    Text* popup = Label("costChangedTxt", *hud, top, {390, -546}, {200, 60}, 44);
    // The popup plays when its object is activated, which is how DrawControl::ShowPopup restarts
    // it for each change of cost.
    ScreenWidgets::Popup(popup->gameObject(), 0.4f);
    draw->costChangedTxt = popup;
    for (int i = 0; i < 2; ++i) {
        // The stars come out at x = -40 and -40 + 80 = 40; being 70 wide, they leave a gap of 10
        // around the centre.
        Image* star =
            Widget<Image>(i == 0 ? "star1" : "star2", *hud, top, {-40.0f + 80.0f * i, -404}, {70, 70});
        star->sprite = Sprite::Icon("star");
        star->color = {1, 0.85f, 0.2f, 1};
        star->raycastTarget = false;
        (i == 0 ? draw->star1 : draw->star2) = &star->gameObject();
    }
}

void BuildMessages() {
    auto* visual = VisualControl::Instance();
    SceneObject* canvas = SceneObject::Create("MessagesHud");
    canvas->AddComponent<Canvas>()->sortOrder = MESSAGES_SORT;
    const Vector2 middle{0.5f, 0.5f};
    // On a dark plate, so that the toast reads over a bright sky and over a panel's labels alike.
    Image* plate = Widget<Image>("errorVisual", *canvas, middle, {0, 250}, {1000, 150});
    plate->color = {0.05f, 0.05f, 0.08f, 0.78f};
    plate->cornerRadius = 40;
    plate->raycastTarget = false;
    Text* error = Label("errorVisualTxt", plate->gameObject(), middle, {}, {960, 150}, 56);
    error->color = {1, 0.42f, 0.36f, 1};
    visual->errorVisualTxt = error;
    // The popup is on the plate rather than on the text, so that the plate and the label inside it
    // appear and vanish as one.
    visual->errorVisualTxtAnimator = ScreenWidgets::Popup(plate->gameObject(), 1.2f);
    // Above the complete panel's card, which it greets: inside the card it covered the level title.
    Text* praise = Label("visualTxt", *canvas, middle, {0, 740}, {1000, 120}, 96);
    praise->color = {1, 0.9f, 0.3f, 1};
    visual->visualTxt = praise;
    visual->visualTxtAnimator = ScreenWidgets::Popup(praise->gameObject(), 1.5f);
    Text* notReady = Label("videoNotReady", *canvas, middle, {0, 0}, {900, 120}, 48);
    notReady->SetText("视频还没有准备好");
    visual->videoNotReady = &notReady->gameObject();
    ScreenWidgets::Popup(notReady->gameObject(), 1.5f);
    // Both mode labels fill the same rectangle and would overlap if shown together, so each is
    // handed over separately and can be switched on alone, while the popup runs on their common
    // parent.
    SceneObject* alert = Child("modeAlertObj", *canvas);
    RectTransform::Of(*alert).Place(middle, {0, 600}, {900, 140});
    Text* build = Label("buildModeObj", *alert, middle, {}, {900, 140}, 64);
    build->SetText("建造模式");
    Text* fall = Label("fallModeObj", *alert, middle, {}, {900, 140}, 64);
    fall->SetText("倒塌模式");
    visual->modeAlertObj = alert;
    visual->buildModeObj = &build->gameObject();
    visual->fallModeObj = &fall->gameObject();
    // The alert names the mode as a level starts, then gets out of the way.
    ScreenWidgets::Popup(*alert, MODE_ALERT_SECONDS);
}
} // namespace

void ConstructionScene::SetUpLayers() {
    // Beam ends meet at shared spots: beams, their ends and anchors never push each other,
    // and broken beams fall through the standing structure.
    const int structure[] = {Layers::BEAM, Layers::POINT, Layers::BREAKED_BEAM};
    // Goes through every pair of the three layers, each layer with itself included, so two beams
    // do not push each other either.
    for (int a : structure)
        for (int b : structure)
            Physics::IgnoreLayerCollision(a, b, true);
    // Points are for finding, not for holding: a load falls past an anchor.
    Physics::IgnoreLayerCollision(Layers::POINT, 0, true);
    // The last argument means "ignore". For the trigger it is false only at POINT, which leaves
    // that one pair colliding and switches off the other 31 layers; for the drawing surface it is
    // true throughout.
    for (int layer = 0; layer < 32; ++layer) {
        Physics::IgnoreLayerCollision(DRAW_TRIGGER_LAYER, layer, layer != Layers::POINT);
        Physics::IgnoreLayerCollision(DRAWING_SURFACE_LAYER, layer, true);
    }
}

void ConstructionScene::Build(const std::string& beamsFolder) {
    SetUpLayers();
    BuildPools(beamsFolder.empty() ? AssetFolder::Path("beams") : beamsFolder);
    BuildDrawControl();
    BuildMessages();
    // Called only for its effect: asking for the instance makes sure that the sound control exists
    // from here on.
    SoundControl::Instance();
    auto* input = InputController::Instance();
    // Each mask holds a single layer, so a ray cast with one of them reports that kind of object
    // and passes through everything else.
    input->pointLayerMask = 1 << Layers::POINT;
    input->hideLayerMask = 1 << Layers::HIDDEN;
    input->beamLayerMask = 1 << Layers::BEAM;
}

} // namespace spanfall
