/*
 * Assembles the shop's widgets in code and hands them to the objects that drive them. Each row
 * turns a list of looks into materials, tiles, prices and icons, stored in ShopControl under
 * matching positions. Upgrade buttons go to IncrementalSystem, which also listens to the balance.
 * Click and balance callbacks hold handles and test them at each call, so they do nothing once
 * their target is gone.
 */
#include "game/economy/ShopScene.h"

#include "engine/render/Material.h"
#include "engine/ui/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "game/construction/BeamPooler.h"
#include "game/construction/PoolerManager.h"
#include "game/economy/CoinControl.h"
#include "game/economy/IncrementalBtn.h"
#include "game/economy/IncrementalSystem.h"
#include "game/economy/ShopControl.h"
#include "game/economy/ShopItem.h"
#include "game/economy/ShopPanel.h"
#include "game/economy/ShopTextures.h"
#include "game/presentation/ViewControl.h"
#include "game/presentation/screens/ScreenWidgets.h"

#include <array>

namespace spanfall {

namespace {
using W = ScreenWidgets;
using Pattern = ShopTextures::Pattern;
constexpr Vector2 TOP{0.5f, 1};
constexpr Vector2 MIDDLE{0.5f, 0.5f};
constexpr float TILE = 190;
// Centres 224 or 225 apart leave about 35 between tiles 190 wide, and about 15 between their
// frames, which are 210 wide.
constexpr std::array<float, 4> TILE_X{-337, -112, 112, 337};

/// One look on sale: its tint over a texture (the kind's own, or a painted pattern), its
/// price, and whether only the daily reward gives it.
struct Look {
    Color color;
    std::shared_ptr<Texture> texture;
    int cost;
    bool isRewardItem;
};

/// Item 0 of a row is the look the kind's beams wear from their data.
std::shared_ptr<Material> DefaultLook(BeamType type) {
    // The pool's own material is shared, not copied. Without a pool or a material in it, a plain
    // white one over the built-in texture stands in, so callers get a non-null base either way.
    BeamPooler* pool = PoolerManager::Instance()->beamPooler[static_cast<size_t>(type)].Get();
    if (pool && pool->instMaterial)
        return pool->instMaterial;
    return std::make_shared<Material>(Color::White(),
                                      Texture::Builtin(type == BeamType::IRON ? "iron" : "wood"));
}

std::vector<Look> Looks(BeamType type) {
    // Position in the list is the item's index and its column. A null texture marks the default
    // look, and a reward look costs 0 because it is not sold.
    if (type == BeamType::WOOD)
        return {{Color::White(), nullptr, 0, false},
                {{0.5f, 0.34f, 0.24f, 1}, Texture::Builtin("wood"), 120, false},
                {{0.62f, 0.82f, 0.4f, 1}, ShopTextures::Painted(Pattern::BAMBOO), 250, false},
                {{1, 0.62f, 0.78f, 1}, ShopTextures::Painted(Pattern::DOTS), 0, true}};
    return {{Color::White(), nullptr, 0, false},
            {{0.9f, 0.55f, 0.35f, 1}, Texture::Builtin("iron"), 150, false},
            {{0.3f, 0.3f, 0.34f, 1}, ShopTextures::Painted(Pattern::CHECKER), 300, false},
            {{0.35f, 0.9f, 1, 1}, ShopTextures::Painted(Pattern::STRIPES), 0, true}};
}

std::shared_ptr<Material> MaterialOf(const Look& look, const std::shared_ptr<Material>& base) {
    // The default look returns the base itself and ignores the look's colour, so item 0 points at
    // the same material as the pool.
    if (!look.texture)
        return base;
    auto material = std::make_shared<Material>(look.color, look.texture);
    // Takes over the base's texture scale, so a bought look repeats along a beam just as the
    // default one does.
    material->SetTextureScale("_MainTex", base->mainTextureScale());
    return material;
}

/// The look as a picture: its texture tinted by its colour, as a beam wears it.
Sprite IconOf(const Material& material) {
    const Texture* source = material.mainTexture.get();
    if (!source)
        return Sprite::Icon("rounded");
    // The tint is baked into a new texture, pixel by pixel, so the icon needs no material of its
    // own.
    auto icon = std::make_shared<Texture>("shop_icon", source->width(), source->height());
    for (int y = 0; y < source->height(); ++y)
        for (int x = 0; x < source->width(); ++x) {
            // Multiplies channel by channel and forces full opacity. A checker grey of 0.6 under
            // the tint 0.3, 0.3, 0.34 becomes about 0.18, 0.18, 0.2.
            Color c = source->GetPixel(x, y);
            icon->SetPixel(x, y, {c.r * material.color.r, c.g * material.color.g, c.b * material.color.b, 1});
        }
    return Sprite::FromTexture(icon);
}

ShopItem* Tile(const std::string& name, SceneObject& card, float x, float y, const Look& look) {
    SceneObject* tile = W::Place(name, card, TOP, {x, -y}, {TILE, TILE});
    // At 210 across, the frame reaches 10 past each side of the 190 tile.
    Image* frame = W::Icon(name + "Stroke", *tile, MIDDLE, {}, {TILE + 20, TILE + 20}, "", W::GOLD);
    frame->cornerRadius = 30;
    auto* background = tile->AddComponent<Image>();
    background->color = {0.2f, 0.23f, 0.3f, 1};
    background->cornerRadius = 26;
    auto* button = tile->AddComponent<Button>();
    auto* item = tile->AddComponent<ShopItem>();
    // ShopItem::Init reads this flag to decide whether to write a price, so it has to be set
    // before Init runs or the reward label would be overwritten.
    item->isRewardItem = look.isRewardItem;
    item->stroke = &frame->gameObject();
    // Starts hidden; ShopItem::Select shows it.
    frame->gameObject().SetActive(false);
    Image* icon = W::Icon(name + "Icon", *tile, MIDDLE, {0, 18}, {140, 120}, "", Color::White());
    icon->cornerRadius = 16;
    item->icon = icon;
    // A reward item is never priced: its label says where it comes from.
    Text* cost = W::Label(name + "CostTxt", *tile, {0.5f, 0}, {0, 6}, {180, 48}, 36,
                          look.isRewardItem ? "签到奖励" : "", look.isRewardItem ? W::GREEN : W::GOLD);
    cost->bold = true;
    item->costTxt = cost;
    Handle<ShopItem> self(item);
    button->onClick.AddListener([self] {
        if (ShopItem* i = self.Get())
            i->OnClick();
    });
    return item;
}

// Appends to four lists of one kind in step: entry i of the items, materials, costs and icons
// describes the same look. Adding to one list alone would give later items the wrong price or
// picture. Tiles sit 90 below the row's title, so the wood row at 260 has its tiles at 350.
void BuildRow(ShopControl& shop, SceneObject& card, BeamType type, float y) {
    bool wood = type == BeamType::WOOD;
    const std::string kind = wood ? "wood" : "iron";
    W::Label(kind + "RowTxt", card, TOP, {-360, -y}, {200, 70}, 52, wood ? "木头" : "钢铁")->bold = true;
    Image* preview = W::Icon(kind + "Preview", card, TOP, {100, -y - 12}, {620, 46}, "", Color::White());
    preview->cornerRadius = 10;
    (wood ? shop.woodenBeam : shop.ironBeam) = preview;
    std::shared_ptr<Material> base = DefaultLook(type);
    std::vector<Look> looks = Looks(type);
    // Also bounded by the four columns: a fifth look would be left out rather than read past the
    // end of TILE_X.
    for (size_t i = 0; i < looks.size() && i < TILE_X.size(); ++i) {
        std::shared_ptr<Material> material = MaterialOf(looks[i], base);
        ShopItem* item = Tile(kind + "Item" + std::to_string(i), card, TILE_X[i], y + 90, looks[i]);
        (wood ? shop.woodItems : shop.ironItems).push_back(item);
        (wood ? shop.woodMaterials : shop.ironMaterials).push_back(material);
        (wood ? shop.costOfWoods : shop.costOfIrons).push_back(looks[i].cost);
        (wood ? shop.woodIcons : shop.ironIcons).push_back(IconOf(*material));
    }
}

IncrementalBtn* UpgradeButton(SceneObject& card, int index, float x, float y, const std::string& title) {
    const std::string name = "incrementalBtn" + std::to_string(index);
    Button* button = W::Btn(name, card, TOP, {x, -y}, {290, 230}, W::GREEN, "", "", nullptr);
    auto* upgrade = button->gameObject().AddComponent<IncrementalBtn>();
    upgrade->button = button;
    upgrade->image = button->gameObject().GetComponent<Image>();
    // Index 2 is the coin multiplier in the titles of BuildUpgrades; 0 and 1 are the wood and
    // steel strengths.
    upgrade->isCoin = index == 2;
    W::Label(name + "Title", button->gameObject(), TOP, {0, -16}, {270, 56}, 38, title)->bold = true;
    Text* level = W::Label(name + "LvlTxt", button->gameObject(), MIDDLE, {0, 4}, {270, 70}, 54, "");
    level->bold = true;
    upgrade->lvlTxt = level;
    W::Icon(name + "Coin", button->gameObject(), {0.5f, 0}, {-50, 22}, {48, 48}, "coin", W::GOLD);
    Text* price =
        W::Label(name + "CoinTxt", button->gameObject(), {0.5f, 0}, {30, 18}, {120, 56}, 42, "", W::GOLD);
    price->bold = true;
    upgrade->coinTxt = price;
    upgrade->upIcon =
        &W::Icon(name + "Up", button->gameObject(), {1, 1}, {-10, -10}, {56, 56}, "arrow_up")->gameObject();
    auto* pop = button->gameObject().AddComponent<Animator>();
    AnimationClip play;
    play.name = "play";
    // Ends at scale 1, so the button is back at its normal size after each click's pop.
    play.tweens.push_back(Tween::Scale({1.12f, 1.12f, 1}, {1, 1, 1}, 0.25f, Ease::OutBack));
    pop->AddState(std::move(play));
    upgrade->clickAnimator = pop;
    Handle<IncrementalBtn> self(upgrade);
    button->onClick.AddListener([self] {
        if (IncrementalBtn* b = self.Get())
            b->OnClickBtn();
    });
    return upgrade;
}

void BuildUpgrades(SceneObject& card, float y) {
    auto* upgrades = SceneObject::Create("IncrementalSystem")->AddComponent<IncrementalSystem>();
    W::Label("upgradesTxt", card, TOP, {-360, -y}, {200, 70}, 52, "升级")->bold = true;
    // Titles and positions follow the button index. If ITEMS grows, both need a new entry: a
    // missing title would be a null pointer turned into a string, which is undefined.
    const std::array<const char*, IncrementalSystem::ITEMS> titles{"木头强度", "钢铁强度", "金币倍数"};
    const std::array<float, IncrementalSystem::ITEMS> xs{-310, 0, 310};
    for (int i = 0; i < IncrementalSystem::ITEMS; ++i)
        upgrades->incrementalBtns.push_back(
            UpgradeButton(card, i, xs[static_cast<size_t>(i)], y + 80, titles[static_cast<size_t>(i)]));
    Handle<IncrementalSystem> self(upgrades);
    // Subscribes to balance changes, so that the offers are refreshed while the shop stays open
    // too. CoinControl must already exist here.
    CoinControl::Instance()->coinsChanged.push_back([self] {
        if (IncrementalSystem* s = self.Get())
            s->CoinChanged();
    });
}

/// A badge with the affordable item's icon on the menu's shop button.
void BuildAlert(ShopControl& shop) {
    SceneObject* shopButton = UI::FindWidget("shopBtnMain");
    // Without the menu's button there is no badge and both alert handles stay unset, which is why
    // ShopPanel tests the handle before hiding it.
    if (!shopButton)
        return;
    SceneObject* alert = W::Place("unlockedAlertObj", *shopButton, {1, 1}, {20, 30}, {96, 96});
    auto* background = alert->AddComponent<Image>();
    background->color = W::RED;
    background->cornerRadius = 48;
    // Lets taps on the badge through to the shop button beneath it.
    background->raycastTarget = false;
    Image* icon = W::Icon("unlockedAlertIcon", *alert, MIDDLE, {}, {64, 64}, "", Color::White());
    icon->cornerRadius = 12;
    alert->SetActive(false);
    shop.unlockedAlertObj = alert;
    shop.unlockedAlertIcon = icon;
}
} // namespace

void ShopScene::Build(ViewControl& view) {
    // Created first because the alert and both rows store their widgets in it.
    auto* shop = SceneObject::Create("ShopControl")->AddComponent<ShopControl>();
    // Done before the screen check, so the menu's badge exists even when the shop screen does not.
    BuildAlert(*shop);
    SceneObject* screen = view.shopView.Get();
    SceneObject* card = UI::FindWidget("shopViewCard");
    // Leaving here means no rows, upgrades or free-coins button, and the view's checkItemAvailable
    // is not set.
    if (!screen || !card)
        return;
    screen->AddComponent<ShopPanel>();
    BuildRow(*shop, *card, BeamType::WOOD, 260);
    BuildRow(*shop, *card, BeamType::IRON, 570);
    BuildUpgrades(*card, 880);
    Handle<ShopControl> self(shop);
    W::Btn("freeCoinBtn", *card, {0.5f, 0}, {0, 60}, {600, 140}, W::GREEN, "免费金币 +100", "play", [self] {
        if (ShopControl* s = self.Get())
            s->OnGetFreeCoinBtn();
    });
    // The view gets the affordability check as a callback and needs no pointer to ShopControl.
    view.checkItemAvailable = [self] {
        if (ShopControl* s = self.Get())
            s->CheckItemAvailable();
    };
}

} // namespace spanfall
