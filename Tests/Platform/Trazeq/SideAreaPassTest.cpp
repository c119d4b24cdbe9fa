// Which areas of a page's flow stay in it and which become frames at their places, on pages of numbers.
#include "Placed/SideAreaPass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trazeq
{
namespace
{
constexpr int32_t PAGE_WIDTH = 12240;

// An area of the page (column 0) or of a column, read at `read`, holding text or a picture.
FlowArea Area(_ZS_RECT box, size_t read, bool picture = false, uint32_t column = 0)
{
    FlowArea area;
    area.area = {1, 1, static_cast<uint32_t>(read + 1)};
    area.box = box;
    area.rects = {box};
    area.column = column ? _ZS_OBJID{1, 1, 100 + column} : _ZS_OBJID{};
    area.picture = picture;
    area.firstRead = read;
    area.read = true;
    area.paragraphs = !picture;
    return area;
}

// What stays in the flow, and which areas are frames.
std::string Outline(const std::vector<FlowArea>& areas, const std::vector<const char*>& names)
{
    std::string out;
    for (size_t i = 0; i < areas.size(); ++i)
        out += std::string(names[i]) + (areas[i].stays ? " flows" : " framed") + (i + 1 < areas.size() ? ", " : "");
    return out;
}

TEST(SideAreaPass, OfTwoAreasSideBySideTheTextStaysAndThePictureIsFramedAtItsPlace)
{
    std::vector<FlowArea> areas{Area({1000, 1000, 3000, 2000}, 0, true), Area({3500, 1100, 11000, 1900}, 1),
                                Area({1000, 2500, 11000, 9000}, 2)};
    PlaceSideAreas(areas, PAGE_WIDTH);
    EXPECT_EQ(Outline(areas, {"logo", "title", "body"}), "logo framed, title flows, body flows");
    // The frame grows to its right by an eighth of its width, short of the title beside it.
    EXPECT_EQ(areas[0].frame.left, 1000);
    EXPECT_EQ(areas[0].frame.top, 1000);
    EXPECT_GT(areas[0].frame.right, 3000);
    EXPECT_LE(areas[0].frame.right, 3500);
}

// Areas that overlap down the page by less than half the shorter's height stand one under the other; of those
// side by side, the first read stays.
TEST(SideAreaPass, OfPageAreasSideBySideTheFirstReadStaysAndOneBarelyBesideItStandsAlone)
{
    std::vector<FlowArea> areas{Area({1000, 1000, 6000, 2000}, 0), Area({6500, 1900, 11000, 4000}, 1),
                                Area({1000, 2100, 6000, 3000}, 2)};
    PlaceSideAreas(areas, PAGE_WIDTH);
    EXPECT_EQ(Outline(areas, {"upper", "beside lower", "lower"}), "upper flows, beside lower flows, lower framed");
}

TEST(SideAreaPass, OfAreasSideBySideInOneColumnTheFirstTextReadStaysInTheColumn)
{
    std::vector<FlowArea> areas{Area({4000, 1000, 6000, 2000}, 1, false, 7),
                                Area({1000, 1000, 3500, 2000}, 0, false, 7),
                                Area({7000, 1000, 11000, 2000}, 2, false, 8)};
    PlaceSideAreas(areas, PAGE_WIDTH);
    EXPECT_EQ(Outline(areas, {"right", "left", "other column"}), "right framed, left flows, other column flows");
    EXPECT_LE(areas[0].frame.right, PAGE_WIDTH);
}

// An area read after text of the flow that stands below it would come after that text in the document: it goes to
// its place as a frame, though text goes before pictures, and the picture beside it stays.
TEST(SideAreaPass, AnAreaReadAfterTheTextBelowItIsFramed)
{
    std::vector<FlowArea> areas{Area({1000, 1000, 4000, 3000}, 0, true), Area({4500, 1000, 11000, 3000}, 3),
                                Area({1000, 3500, 11000, 9000}, 1)};
    PlaceSideAreas(areas, PAGE_WIDTH);
    EXPECT_EQ(Outline(areas, {"picture", "note", "below"}), "picture flows, note framed, below flows");
}
// A picture that lies on a text area's box stands beside that area's text: the flow would set it above or below the
// whole area. The text wraps round its frame only where an area of paragraphs reaches into the frame, its lines
// running on beside the picture and below it; text in an area of its own beside it, or in a table's cells, keeps its
// own lines. The flow wraps round a frame of text.
TEST(SideAreaPass, APictureOnATextAreaIsFramedAndOnlyTextThatRunsRoundItWraps)
{
    struct Case
    {
        const char* what;
        FlowArea text;
        bool wraps;
    };
    FlowArea table = Area({1000, 1000, 11000, 2600}, 0, false, 7); // its first cell empty, the title beside it
    table.paragraphs = false;
    FlowArea wrapping = Area({1000, 1000, 11000, 9000}, 0, false, 7); // a title beside, text below
    FlowArea stepping = Area({1000, 1000, 11000, 9000}, 0, false, 7); // its lines step round the picture
    stepping.rects = {{3000, 1000, 11000, 2600}, {1000, 2600, 11000, 9000}};
    const Case cases[] = {{"a logo in a table's empty cell", table, false},
                          {"a logo in the corner of a text area", wrapping, true},
                          {"a logo that a text area's shape steps round", stepping, true},
                          {"a logo beside a title of its own", Area({3000, 1200, 11000, 2000}, 0, false, 7), false}};
    for (const Case& c : cases)
    {
        std::vector<FlowArea> areas{Area({1200, 1100, 2600, 2500}, 1, true), c.text};
        PlaceSideAreas(areas, PAGE_WIDTH);
        EXPECT_EQ(Outline(areas, {"logo", "text"}), "logo framed, text flows") << c.what;
        EXPECT_EQ(areas[0].wraps, c.wraps) << c.what;
        EXPECT_EQ(areas[0].frame.top, 1100) << c.what;
        EXPECT_EQ(areas[0].frame.left, 1200) << c.what;
    }
    // The flow wraps round a frame of text beside the text, which grows with its text.
    std::vector<FlowArea> note{Area({1000, 1000, 3000, 2000}, 1), Area({3500, 1000, 11000, 2000}, 0)};
    PlaceSideAreas(note, PAGE_WIDTH);
    EXPECT_EQ(Outline(note, {"note", "text"}), "note framed, text flows");
    EXPECT_TRUE(note[0].wraps);
    // A picture above a text area, touching none of its rectangles, stays in the flow above it.
    std::vector<FlowArea> above{Area({1200, 500, 2600, 900}, 0, true), Area({1000, 1000, 11000, 9000}, 1)};
    PlaceSideAreas(above, PAGE_WIDTH);
    EXPECT_EQ(Outline(above, {"picture", "text"}), "picture flows, text flows");
}

// The order the page is written in: the flow's objects, each side area's frame where it goes among them.
std::string WrittenOrder(const std::vector<int32_t>& frameTops, const std::vector<const char*>& frames,
                         const std::vector<int32_t>& flowTops, const std::vector<const char*>& flow)
{
    const std::vector<size_t> before = SidesAmongFlow(frameTops, flowTops);
    std::string out;
    size_t frame = 0;
    for (size_t object = 0; object <= flow.size(); ++object)
    {
        for (; frame < before.size() && before[frame] == object; ++frame)
            out += std::string(out.empty() ? "" : ", ") + frames[frame];
        if (object < flow.size())
            out += std::string(out.empty() ? "" : ", ") + flow[object];
    }
    return out;
}

// A side area is written just before the first object of the flow below its top, so that a word processor sets it
// on that object's page; one below the whole flow comes after it.
TEST(SideAreaPass, ASideAreaIsWrittenBeforeTheFirstObjectOfTheFlowBelowItsTop)
{
    struct Case
    {
        const char* what;
        std::vector<int32_t> frameTops;
        std::vector<int32_t> flowTops;
        const char* written;
    };
    const Case cases[] = {
        {"beside the second paragraph", {1900}, {1000, 2000, 4000}, "first, logo, second, third"},
        {"level with the second paragraph's top", {2000}, {1000, 2000, 4000}, "first, second, logo, third"},
        {"above the whole flow", {500}, {1000, 2000, 4000}, "logo, first, second, third"},
        {"below the whole flow", {5000}, {1000, 2000, 4000}, "first, second, third, logo"},
        {"two beside one paragraph", {1500, 1800}, {1000, 2000, 4000}, "first, logo, note, second, third"},
        // The third is read out of its place, above the second: the frame beside the second goes before it still,
        // and one lower follows the frame above it.
        {"the flow read out of its place", {3000, 3500}, {1000, 4000, 2000}, "first, logo, note, second, third"}};
    for (const Case& c : cases)
        EXPECT_EQ(WrittenOrder(c.frameTops, {"logo", "note"}, c.flowTops, {"first", "second", "third"}), c.written)
            << c.what;
}
} // namespace
} // namespace trazeq
