// Framed objects nest under the first later framed object of the list (by increasing area) whose box holds
// theirs, however many there are; the index of boxes answers as comparing every box with every later one does.
#include "Formatter/PageFormatter/BoxContainment.h"
#include "Formatter/PageFormatter/LogicalPageBuilder.h"
#include "Vima/Logical/VimaLFramed.h"
#include "Vima/Logical/VimaLogPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <random>
#include <vector>

namespace
{
bool Contains(const _ZS_RECT& outer, const _ZS_RECT& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

std::vector<size_t> EveryWithEveryLater(const std::vector<_ZS_RECT>& boxes)
{
    std::vector<size_t> outer(boxes.size(), NO_ENCLOSING_BOX);
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size() && outer[i] == NO_ENCLOSING_BOX; ++j)
            if (Contains(boxes[j], boxes[i]))
                outer[i] = j;
    return outer;
}

VimaPtr Framed(const _ZS_RECT& box)
{
    const VimaPtr node(new VimaLFramed(nullptr));
    node->m_shape.SetRect(box.left, box.top, box.right, box.bottom);
    return node;
}
} // namespace

TEST(FramedNesting, TheIndexAnswersAsEveryBoxComparedWithEveryLaterOne)
{
    // Coordinates from a few values only, so that equal edges, equal boxes and chains of boxes are common.
    std::mt19937 random(2026);
    for (const int32_t spread : {4, 12, 40})
        for (const size_t count : {1u, 2u, 50u, 700u})
        {
            std::uniform_int_distribution<int32_t> coordinate(0, spread);
            std::vector<_ZS_RECT> boxes(count);
            for (_ZS_RECT& box : boxes)
            {
                int32_t edges[4];
                for (int32_t& edge : edges)
                    edge = coordinate(random);
                box = {std::min(edges[0], edges[1]), std::min(edges[2], edges[3]), std::max(edges[0], edges[1]),
                       std::max(edges[2], edges[3])};
            }
            EXPECT_EQ(FirstLaterEnclosingBoxes(boxes), EveryWithEveryLater(boxes)) << spread << " " << count;
        }
}

// A page of many boxed notes: rows of small frames, each inside a frame of its row, the rows inside one frame
// of the page. Given from the smallest up, as the builder sorts them, each nests under its own row's frame.
TEST(FramedNesting, ALargeCountOfFramesNestsUnderTheirOwnFrames)
{
    constexpr int32_t ROWS = 100;
    constexpr int32_t PER_ROW = 200;
    std::list<VimaPtr> framed;
    std::vector<VimaPtr> notes;
    for (int32_t r = 0; r < ROWS; ++r)
        for (int32_t c = 0; c < PER_ROW; ++c)
        {
            notes.push_back(Framed({10 + 50 * c, 10 + 100 * r, 50 + 50 * c, 90 + 100 * r}));
            framed.push_back(notes.back());
        }
    std::vector<VimaPtr> rows;
    for (int32_t r = 0; r < ROWS; ++r)
    {
        rows.push_back(Framed({5, 5 + 100 * r, 5 + 50 * PER_ROW, 95 + 100 * r}));
        framed.push_back(rows.back());
    }
    const VimaPtr page = Framed({0, 0, 20 + 50 * PER_ROW, 100 * ROWS});
    framed.push_back(page);

    NestFramedObjects(framed);
    EXPECT_EQ(framed, std::list<VimaPtr>{page});
    for (size_t i = 0; i < notes.size(); ++i)
        ASSERT_EQ(notes[i]->m_Parent, rows[i / PER_ROW]) << i;
    for (const VimaPtr& row : rows)
    {
        ASSERT_EQ(row->m_Parent, page);
        EXPECT_EQ(row->Children().size(), static_cast<size_t>(PER_ROW));
    }
    page->ReleaseTree();
}

// A framed object that covers a third of its page or more is released onto the page; on the largest page a file
// may give, a million twips square, and for frames reaching a million twips either side, the areas are measured
// in full, not wrapped round in 32 bits.
TEST(FramedNesting, PageSizedFramesAreFoundOnTheLargestPages)
{
    constexpr int32_t SIDE = 1000000;
    const struct
    {
        _ZS_SIZE page;
        _ZS_RECT frame;
        bool released;
    } cases[] = {
        {{SIDE, SIDE}, {0, 0, SIDE, SIDE / 2}, true},       // half the page
        {{SIDE, SIDE}, {0, 0, SIDE, 2 * SIDE / 5}, true},   // two fifths, a product that 32 bits wrap below zero
        {{SIDE, SIDE}, {0, 0, SIDE, SIDE / 4}, false},      // a quarter
        {{SIDE, SIDE}, {-SIDE, -SIDE, SIDE, SIDE}, true},   // reaching past the page on every side
        {{12240, 15840}, {-SIDE, -SIDE, SIDE, SIDE}, true}, // the same round a letter page
        {{12240, 15840}, {0, 0, 12240, 4000}, false},       // a band across a letter page
    };
    for (const auto& c : cases)
    {
        const VimaPtr page(new VimaLogPage(nullptr));
        static_cast<VimaLogPage&>(*page).m_PageSize = c.page;
        const VimaPtr frame = Framed(c.frame);
        page->AddChild(frame);
        std::list<VimaPtr> extra;
        ReleasePageSizedFrames(page, extra);
        EXPECT_EQ(extra.size(), c.released ? 1u : 0u) << c.frame.bottom << " on " << c.page.width;
        page->ReleaseTree();
    }
}
