// Where an inplace editor lies over its item, and which one an item gets.
#include "planner/view/EditorPlacement.h"

#include <gtest/gtest.h>
#include <tuple>

namespace {

TEditorFrame Vertical()
{
    TEditorFrame f;
    f.Vertical = true;
    f.Cell = TRect(100, 40, 220, 60); // a 120 px position, 20 px slots
    f.Slots = 4;
    f.SlotExtent = 20;
    f.TrackWidth = 4;
    f.ItemGap = 3;
    f.Client = TRect(0, 0, 800, 600);
    return f;
}

std::tuple<int, int, int, int> Box(const TRect& r)
{
    return {r.Left, r.Top, r.Width(), r.Height()};
}

} // namespace

TEST(EditorPlacement, TheEditorFollowsTheItemsTextRoom)
{
    struct Case {
        const char* name;
        void (*change)(TEditorFrame&);
        TEditorKind kind;
        std::tuple<int, int, int, int> expected; // left, top, width, height
    };
    const Case cases[] = {
        // Left past the track and a pixel; width less track, 3 and the gap;
        // height four slots less 10.
        {"plain rectangle, memo", [](TEditorFrame&) {}, TEditorKind::Memo, {105, 46, 110, 70}},
        {"masked edit is 2 px taller", [](TEditorFrame&) {}, TEditorKind::MaskEdit, {105, 46, 110, 72}},
        {"a caption band of 14 px text", [](TEditorFrame& f) { f.CaptionBand = true; f.CaptionTextHeight = 14; },
         TEditorKind::Memo, {105, 62, 110, 54}},
        {"a hexagon: 10 px off each side, no track", [](TEditorFrame& f) { f.Shape = psHexagon; },
         TEditorKind::Memo, {111, 46, 94, 70}},
        {"a rounded item: 4 px", [](TEditorFrame& f) { f.Shape = psRounded; }, TEditorKind::Memo,
         {105, 46, 106, 70}},
        {"images beside the text", [](TEditorFrame& f) { f.Images = true; f.ImageWidth = 16; f.ImageHeight = 16; },
         TEditorKind::Memo, {123, 46, 92, 70}},
        {"images in the caption band",
         [](TEditorFrame& f) {
             f.Images = true;
             f.ImageWidth = 16;
             f.ImageHeight = 16;
             f.CaptionBand = true;
             f.CaptionTextHeight = 12;
         },
         TEditorKind::Memo, {105, 64, 110, 52}},
        // The second of three lanes of 40 px.
        {"second of three lanes", [](TEditorFrame& f) { f.Conflicts = 3; f.ConflictPos = 1; }, TEditorKind::Memo,
         {145, 46, 30, 70}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEditorFrame f = Vertical();
        c.change(f);
        EXPECT_EQ(Box(EditorRect(f, c.kind)), c.expected);
    }
}

TEST(EditorPlacement, TimeAcrossUsesTheMemosRoomForRichTextToo)
{
    TEditorFrame f;
    f.Vertical = false;
    f.Cell = TRect(200, 100, 220, 160); // 20 px slots across, a 60 px position
    f.Slots = 5;
    f.SlotExtent = 20;
    f.TrackWidth = 4;
    f.ItemGap = 3;
    f.Client = TRect(0, 0, 900, 500);
    const TRect memo = EditorRect(f, TEditorKind::Memo);
    EXPECT_EQ(Box(memo), std::make_tuple(203, 106, 94, 47));
    EXPECT_EQ(EditorRect(f, TEditorKind::RichText), memo);
    EXPECT_EQ(Box(EditorRect(f, TEditorKind::MaskEdit)), std::make_tuple(203, 106, 94, 53));
}

TEST(EditorPlacement, NarrowLanesAndTheGridsEdgeStillGiveAUsableEditor)
{
    TEditorFrame f = Vertical();
    f.Conflicts = 12; // 10 px lanes: the formula gives a negative width
    f.ConflictPos = 5;
    const TRect narrow = EditorRect(f, TEditorKind::Memo);
    EXPECT_GE(narrow.Width(), MinEditorWidth);
    EXPECT_GE(narrow.Height(), MinEditorHeight);
    // An item at the client's far corner: moved inside, never past it.
    f = Vertical();
    f.Cell = TRect(790, 590, 830, 610);
    f.Client = TRect(0, 0, 800, 600);
    const TRect corner = EditorRect(f, TEditorKind::Memo);
    EXPECT_FALSE(corner.IsEmpty());
    EXPECT_EQ(corner.Intersected(f.Client), corner);
    EXPECT_GE(corner.Width(), MinEditorWidth);
    // A huge item is cut at the client.
    f = Vertical();
    f.Slots = 2000000000;
    const TRect huge = EditorRect(f, TEditorKind::Memo);
    EXPECT_EQ(huge.Bottom, 600);
}

TEST(EditorPlacement, TheEditorFollowsTheTextAndTheItemsChoice)
{
    EXPECT_EQ(ChooseEditor("{\\rtf1 x}", peMemo), TEditorKind::RichText);
    EXPECT_EQ(ChooseEditor("{\\rtf1 x}", peEdit), TEditorKind::RichText);
    EXPECT_EQ(ChooseEditor("plain", peRichText), TEditorKind::RichText);
    EXPECT_EQ(ChooseEditor("plain", peMemo), TEditorKind::Memo);
    EXPECT_EQ(ChooseEditor("plain", peEdit), TEditorKind::MaskEdit);
    EXPECT_EQ(ChooseEditor("plain", peMaskEdit), TEditorKind::MaskEdit);
    EXPECT_EQ(ChooseEditor("{ not rtf", peEdit), TEditorKind::MaskEdit);
}
