#include "host/ui/ScrollList.h"

#include "host/ui/CanvasGroup.h"
#include "tests/host/ui/UiFixture.h"

namespace {

// A list 350 units high with rows 100 apart: three fit.
class ScrollListTest : public UiFixture {
  protected:
    ScrollListTest() {
        host::GameObject& box = Element("List", *canvasObject, {100, 1000}, {800, 350});
        list = &box.AddComponent<host::ScrollList>();
        for (int i = 0; i < 5; ++i)
            rows.push_back(&Element("Row" + std::to_string(i), box, {0, 0}, {800, 90}));
        world.Frames(1);
    }

    // Where each row sits (top edge, screen pixels from the top), or -1 when it is hidden.
    std::vector<int> Shown() {
        world.Frames(1);
        std::vector<int> tops;
        for (host::GameObject* row : rows) {
            const bool visible = row->ActiveSelf() && host::CanvasGroup::AlphaOf(*row) > 0.0f &&
                                 host::CanvasGroup::BlocksRaycastsOf(*row);
            tops.push_back(
                visible ? static_cast<int>(std::lround(
                              row->GetComponent<host::RectTransform>()->ScreenRect().rect.min.y))
                        : -1);
        }
        return tops;
    }

    host::ScrollList* list = nullptr;
    std::vector<host::GameObject*> rows;
};

}  // namespace

TEST_F(ScrollListTest, StacksTheActiveRowsAndShowsTheWindowThatFits) {
    // The list's top edge is 1920 - 1350 = 570 pixels down.
    EXPECT_EQ(list->WindowSize(), 3);
    EXPECT_EQ(Shown(), (std::vector<int>{570, 670, 770, -1, -1}));
    rows[1]->SetActive(false);
    EXPECT_EQ(Shown(), (std::vector<int>{570, -1, 670, 770, -1}));
    rows[1]->SetActive(true);
    list->ScrollBy(10);
    EXPECT_EQ(list->firstShown, 2);
    EXPECT_EQ(Shown(), (std::vector<int>{-1, -1, 570, 670, 770}));
    EXPECT_FALSE(list->CanScrollOn());
    EXPECT_TRUE(list->CanScrollBack());
}

TEST_F(ScrollListTest, ScrollingToARowMovesTheWindowAsLittleAsPossible) {
    list->ScrollTo(4);
    EXPECT_EQ(list->firstShown, 2);
    list->ScrollTo(3);
    EXPECT_EQ(list->firstShown, 2);
    list->ScrollTo(0);
    EXPECT_EQ(list->firstShown, 0);
    list->ScrollBy(-3);
    EXPECT_EQ(list->firstShown, 0);
    // Fewer rows than the window: nothing to scroll, whatever was asked before.
    list->firstShown = 2;
    for (int i = 2; i < 5; ++i)
        rows[i]->SetActive(false);
    EXPECT_EQ(Shown(), (std::vector<int>{570, 670, -1, -1, -1}));
    EXPECT_FALSE(list->CanScrollOn());
}
