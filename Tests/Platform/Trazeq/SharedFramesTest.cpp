// The frames that several objects share, on pages of numbers: their objects stand one under another.
#include "Placed/SharedFrames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace trazeq
{
namespace
{
constexpr _ZS_OBJID FRAME{1, 1, 7};

struct InFrame
{
    _ZS_RECT box{};
    int32_t after = 0;
    bool written = true;
};

// Where a word processor sets the top of each object of a shared frame: at its own place on the page, but never
// over what stands above it in the frame. None for an object in a frame of its own.
std::vector<std::optional<int32_t>> TopsSet(SharedFrames& frames, const std::vector<InFrame>& objects)
{
    std::vector<std::optional<int32_t>> tops;
    for (const InFrame& object : objects)
    {
        const std::optional<int32_t> from = frames.From(FRAME);
        tops.push_back(from ? std::optional{std::max(*from, object.box.top)} : std::nullopt);
        frames.Placed(FRAME, object.box, object.written, object.after);
    }
    return tops;
}

// A title and the text under it in one frame: the text stands below the title, where the page has it, and one whose
// box the page set over the title's space after stands below that space.
TEST(SharedFrames, TwoParagraphsInOneFrameStandOneUnderTheOther)
{
    SharedFrames frames;
    frames.Hold(FRAME, 1000, {{3, true}, {4, true}, {5, true}});
    const std::vector<InFrame> objects{
        {{1000, 1000, 4000, 1400}, 100}, {{1000, 1600, 4000, 3000}, 200}, {{1000, 3100, 4000, 3500}, 0}};
    const std::vector<std::optional<int32_t>> tops = TopsSet(frames, objects);
    EXPECT_EQ(tops, (std::vector<std::optional<int32_t>>{1000, 1600, 3200}));
}

// An object that writes nothing (a picture that cannot be cut) leaves the next standing below what is above it.
TEST(SharedFrames, AnObjectWrittenAsNothingTakesNoRoom)
{
    SharedFrames frames;
    frames.Hold(FRAME, 1000, {{0, true}, {1, true}, {2, true}});
    const std::vector<InFrame> objects{
        {{1000, 1000, 4000, 1400}, 0}, {{1000, 1000, 4000, 3000}, 0, false}, {{1000, 1200, 4000, 2000}, 0}};
    EXPECT_EQ(TopsSet(frames, objects).back(), 1400);
}

// The objects of a frame share it only where they are several paragraphs and pictures written one after another.
TEST(SharedFrames, OnlySeveralParagraphsWrittenTogetherShareAFrame)
{
    struct Case
    {
        const char* what;
        std::vector<FramedObject> objects;
        bool shared;
    };
    const Case cases[] = {{"a paragraph and a picture", {{2, true}, {3, true}}, true},
                          {"one paragraph", {{2, true}}, false},
                          {"a paragraph and a table", {{2, true}, {3, false}}, false},
                          {"two paragraphs that another object comes between", {{2, true}, {4, true}}, false}};
    for (const Case& c : cases)
    {
        SharedFrames frames;
        frames.Hold(FRAME, 1000, c.objects);
        EXPECT_EQ(frames.From(FRAME).has_value(), c.shared) << c.what;
    }
}
} // namespace
} // namespace trazeq
