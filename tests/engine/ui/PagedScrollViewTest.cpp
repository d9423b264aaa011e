/*
 * Drives a book of five pages with finger drags and page calls, then checks where it settles and
 * which page-change events it sends. The fixture puts the view on a 1000 x 1200 widget, with a
 * content object below it that holds the pages, each with one centred button. Swipe plays a whole
 * gesture and waits for the view to come to rest. Meanwhile the listeners fill `changes` and
 * `pageButtonClicks`, which the tests compare afterwards.
 */
#include "UiTestScene.h"

#include "engine/ui/Button.h"
#include "engine/ui/PagedScrollView.h"

#include <vector>

namespace spanfall {
namespace {

struct PagedScrollViewTest : test::UiTestScene {
    PagedScrollView* view = nullptr;
    std::vector<int> changes;
    float pagePixels = 0;
    int pageButtonClicks = 0;

    PagedScrollViewTest() {
        SceneObject* book = Widget("Book", {0.5f, 0.5f}, {0, 0}, {1000, 1200});
        view = book->AddComponent<PagedScrollView>();
        SceneObject* content = SceneObject::Create("Content", &book->transform());
        RectTransform::Of(*content);
        for (int i = 0; i < 5; ++i) {
            // Pages are created with no size of their own; the view lays them out, and the last
            // test checks that a page becomes as wide as the view.
            SceneObject* page = Widget("Page" + std::to_string(i), {0, 0}, {0, 0}, {0, 0}, content);
            SceneObject* b = Widget("Level" + std::to_string(i), {0.5f, 0.5f}, {0, 0}, {300, 300}, page);
            b->AddComponent<Button>()->onClick.AddListener([this] { ++pageButtonClicks; });
        }
        view->onPageChanged.AddListener([this](int page) { changes.push_back(page); });
        engine.RunFrames(1);
        // Measured in screen pixels, like the touch positions: 1000 canvas units at half a pixel
        // each give 500.
        pagePixels = book->GetComponent<RectTransform>()->screenRect().width;
    }

    /// A finger drags by `dxPixels` over `frames` frames, then lifts.
    void Swipe(float dxPixels, int frames) {
        Vector2 at = CenterOf(&view->gameObject());
        Touch(TouchEvent::Type::Down, at);
        engine.RunFrames(1);
        for (int i = 1; i <= frames; ++i) {
            Touch(TouchEvent::Type::Move, at + Vector2{dxPixels * static_cast<float>(i) / frames, 0});
            engine.RunFrames(1);
        }
        // Hold still a moment so that only a real flick carries speed.
        engine.RunFrames(frames > 2 ? 10 : 0);
        Touch(TouchEvent::Type::Up, at + Vector2{dxPixels, 0});
        engine.RunFrames(1);
        // A second of engine time lets the snap finish, so callers can check the resting state at
        // once.
        engine.RunHeadless(1.0);
    }
};

struct SwipeCase {
    const char* name;
    float pages; // drag distance in pages, negative: finger moves left (towards the next page)
    int frames;
    int expectPage;
};

TEST_F(PagedScrollViewTest, ReleasedDragSnapsToAWholePage) {
    const SwipeCase cases[] = {
        {"short slow drag springs back", -0.2f, 20, 0},
        {"past half way turns the page", -0.7f, 20, 1},
        {"quick flick turns the page", -0.15f, 2, 1},
        {"long drag turns two pages", -1.6f, 30, 2},
    };
    for (const SwipeCase& c : cases) {
        SCOPED_TRACE(c.name);
        view->SetPage(0, false);
        // Cleared after the reset, because leaving the page turned by the previous case sends an
        // event of its own.
        changes.clear();
        // -0.7 pages is 350 of 500 pixels, so page 1 is nearer than page 0. -0.15 is only 75
        // pixels, but it takes two frames and lifts without a hold, so speed turns the page.
        Swipe(c.pages * pagePixels, c.frames);
        EXPECT_EQ(view->currentPage(), c.expectPage);
        EXPECT_FLOAT_EQ(view->scrollPages(), static_cast<float>(c.expectPage)) << "settled on the page";
        EXPECT_FALSE(view->isMoving());
        if (c.expectPage == 0)
            EXPECT_TRUE(changes.empty());
        else
            EXPECT_EQ(changes, std::vector<int>{c.expectPage});
    }
    EXPECT_EQ(pageButtonClicks, 0) << "a drag that starts on a button never clicks it";
}

TEST_F(PagedScrollViewTest, PagesAreClampedAtBothEnds) {
    view->SetPage(99, false);
    EXPECT_EQ(view->currentPage(), 4);
    view->Next();
    EXPECT_EQ(view->currentPage(), 4);
    Swipe(-2 * pagePixels, 30);
    EXPECT_EQ(view->currentPage(), 4) << "dragging past the last page stays on it";
    view->SetPage(-3);
    engine.RunHeadless(1.0);
    EXPECT_EQ(view->currentPage(), 0);
    EXPECT_FLOAT_EQ(view->scrollPages(), 0);
    view->Previous();
    // 99 became 4 and -3 became 0; Next on the last page, the drag past it and Previous on the
    // first page added nothing.
    EXPECT_EQ(changes, (std::vector<int>{4, 0})) << "events only for real changes";
}

TEST_F(PagedScrollViewTest, NextGlidesAndLaysOutTheShownPageInTheView) {
    view->Next();
    EXPECT_TRUE(view->isMoving());
    engine.RunHeadless(view->snapSeconds + 0.05);
    EXPECT_FALSE(view->isMoving());
    EXPECT_EQ(view->currentPage(), 1);
    Rect viewRect = view->GetComponent<RectTransform>()->screenRect();
    // Child 0 of the book is the content object, whose child 1 is the second page.
    SceneObject* page1 = &view->transform().GetChild(0)->GetChild(1)->gameObject();
    ASSERT_NE(page1, nullptr);
    UISystem::Current().Layout();
    Rect pageRect = page1->GetComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(pageRect.x, viewRect.x, 0.01f);
    EXPECT_NEAR(pageRect.width, viewRect.width, 0.01f);
    // The shown page's button is clickable; a tap is not a drag.
    Tap(CenterOf(&page1->transform().GetChild(0)->gameObject()));
    EXPECT_EQ(pageButtonClicks, 1);
}

} // namespace
} // namespace spanfall
