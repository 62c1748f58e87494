/*
 * Tests the feed that fills a panel with copies of an item template when the panel is shown. The
 * fixture builds an inactive panel and sets the feed's fields; activating the panel then makes the
 * items, which the tests read back through the content object's children. They check names, texts,
 * pictures, places and the backdrop's size, that showing the panel again replaces the old set, and
 * that a template lacking its picture and text still works.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/COFeed.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "tests/frontend/MenuFixture.h"

namespace busway {
namespace {

// The template has a picture of its own, so an item left without a photo can be told from one that
// was given one.
const SpriteRef kTemplatePicture{"sprite/ring"};

// A feed panel made in code: the content, an inactive item template, the backdrop and the feed.
class COFeedTest : public test::MenuTest {
  protected:
    // The panel starts inactive so that every field is set before the feed runs. The tests
    // activate it themselves, after any further change to the feed.
    COFeed& makeFeed(int items, int photos, float height = -60.0f) {
        panel = &object("Feed", false);
        content = &object("Content", true, panel);
        content->addComponent<UiRect>();
        SceneObject& item = object("Item", false, panel);
        item.addComponent<UiRect>();
        object("newsimage", true, &item).addComponent<Image>().setSprite(kTemplatePicture);
        object("newstext", true, &item).addComponent<Text>().setText("template");
        backdrop = &object("Backdrop", true, panel).addComponent<Image>();
        COFeed& feed = panel->addComponent<COFeed>();
        feed.content = content;
        feed.livefeedItemTemplate = &item;
        feed.livefeedItemHeight = height;
        feed.feedtemplate = backdrop;
        feed.numItems = items;
        for (int i = 0; i < photos; ++i)
            feed.photos.push_back({"texture/photo" + std::to_string(i)});
        return feed;
    }

    // An object due for destruction can still be a child until a frame has run, so such items are
    // left out along with the inactive ones.
    std::vector<SceneObject*> shownItems() const {
        std::vector<SceneObject*> shown;
        for (std::size_t i = 0; i < content->transform().childCount(); ++i) {
            SceneObject& o = content->transform().child(i).object();
            if (o.activeInHierarchy() && !o.isBeingDestroyed()) shown.push_back(&o);
        }
        return shown;
    }

    static std::string pictureOf(const SceneObject& item) {
        // The child and its Image are used unchecked, so this suits only items made from the full
        // template, not the bare one.
        return item.transform().findChild("newsimage")->object().get<Image>()->sprite().name;
    }
    static std::string textOf(const SceneObject& item) {
        return item.transform().findChild("newstext")->object().get<Text>()->text();
    }

    // Counts the lines equal to the whole text; a line that merely contains it does not count.
    static int logged(const std::string& line) {
        const std::vector<std::string> lines = Log::lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    // Each makeFeed call points these at its new objects; the fixture does not own them.
    SceneObject* panel = nullptr;
    SceneObject* content = nullptr;
    Image* backdrop = nullptr;
};

TEST_F(COFeedTest, EachItemGetsItsNamePlaceTextAndAPictureThatCyclesThroughTenPhotos) {
    struct Case {
        int items;
        int photos;
        std::vector<std::string> pictures;  // item by item; "" keeps the template's picture
    };
    const std::string p = "texture/photo";
    // Item i shows photo i modulo the photo count, capped at ten: item 11 of 12 shows photo 1, and
    // item 3 with three photos shows photo 0. With no photos there is nothing to cycle through and
    // the template's picture stays.
    const Case cases[] = {
        {12,
         10,
         {p + "0", p + "1", p + "2", p + "3", p + "4", p + "5", p + "6", p + "7", p + "8", p + "9",
          p + "0", p + "1"}},
        // More than ten photos: only the first ten are shown.
        {12,
         12,
         {p + "0", p + "1", p + "2", p + "3", p + "4", p + "5", p + "6", p + "7", p + "8", p + "9",
          p + "0", p + "1"}},
        // Fewer photos than items and than ten: they repeat instead of reading past the list.
        {5, 3, {p + "0", p + "1", p + "2", p + "0", p + "1"}},
        {4, 4, {p + "0", p + "1", p + "2", p + "3"}},
        {3, 0, {kTemplatePicture.name, kTemplatePicture.name, kTemplatePicture.name}},
        {0, 10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.items << " items, " << c.photos << " photos");
        // Clearing before each case keeps the line counts below to this case's panel.
        Log::clear();
        makeFeed(c.items, c.photos);
        panel->setActive(true);
        const std::vector<SceneObject*> items = shownItems();
        ASSERT_EQ(items.size(), c.pictures.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(items[i]->name(), "feeditem " + std::to_string(i));
            EXPECT_EQ(textOf(*items[i]), "dummytext" + std::to_string(i));
            EXPECT_EQ(pictureOf(*items[i]), c.pictures[i]);
            // The height is negative, so the items run from 0 through -60 to -120 and onwards.
            EXPECT_EQ(items[i]->get<UiRect>()->anchoredPosition(),
                      glm::vec2(0.0f, -60.0f * static_cast<float>(i)));
            EXPECT_EQ(items[i]->transform().localScale(), glm::vec3(1.0f));
        }
        // The backdrop is stretched by scale, with y the item height times the count: 12 items
        // give -720 and none give 0.
        EXPECT_EQ(backdrop->object().transform().localScale(),
                  glm::vec3(3.0f, -60.0f * static_cast<float>(c.items), 3.0f));
        EXPECT_EQ(logged("CreateItems"), 1);
        EXPECT_EQ(logged("AddFeedItem"), c.items);
        // The frame after the destroy lets the old panel go before the next case builds its own.
        t.engine().destroy(*panel);
        t.frame();
    }
}

TEST_F(COFeedTest, ShowingThePanelAgainShowsOneSetNotTwoStacked) {
    makeFeed(4, 10);
    panel->setActive(true);
    t.frame();
    ASSERT_EQ(shownItems().size(), 4u);
    for (int showing = 2; showing <= 3; ++showing) {
        SCOPED_TRACE(showing);
        // No frame runs between hiding and showing, so the old items may still be children here.
        // That is why the raw child count is checked only after the next frame.
        panel->setActive(false);
        panel->setActive(true);
        std::vector<SceneObject*> items = shownItems();
        ASSERT_EQ(items.size(), 4u) << "the same frame shows the new set alone";
        t.frame();
        items = shownItems();
        ASSERT_EQ(items.size(), 4u);
        EXPECT_EQ(content->transform().childCount(), 4u) << "the old set is gone";
        for (std::size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(items[i]->name(), "feeditem " + std::to_string(i));
    }
    // One build for the first showing and one for each of the two after it.
    EXPECT_EQ(logged("CreateItems"), 3);
}

TEST_F(COFeedTest, AnItemTemplateWithoutItsPictureOrTextStillGivesNumberedItems) {
    COFeed& feed = makeFeed(2, 10);
    SceneObject& bare = object("Bare", false, panel);
    // The template keeps its UiRect but has no newsimage or newstext child, so the feed has
    // nowhere to put a photo or a text.
    bare.addComponent<UiRect>();
    feed.livefeedItemTemplate = &bare;
    panel->setActive(true);
    const std::vector<SceneObject*> items = shownItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1]->name(), "feeditem 1");
}

}  // namespace
}  // namespace busway
