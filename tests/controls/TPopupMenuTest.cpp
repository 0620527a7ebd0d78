// The popup menu: entries, the handler that chooses instead of a user, and
// the display-less platform where nothing opens.
#include "platform/controls/TPopupMenu.h"

#include <gtest/gtest.h>

// OnPopup runs before the handler chooses, so the handler already sees the Checked flag it set.
// The handler gets the menu and the popup X and Y and returns the index to click; the Delete
// entry's handler runs and Popup returns 1.
TEST(TPopupMenu, TheChosenEntryClicksAfterOnPopupPreparedTheEntries)
{
    TPopupMenu menu;
    std::vector<QString> log;
    menu.Add("Open", [&](TObject*) { log.push_back("open"); });
    menu.Add("Delete", [&](TObject*) { log.push_back("delete"); });
    menu.OnPopup = [&](TObject*) {
        log.push_back("prepare");
        menu.Items(1)->Checked = true;
    };
    int seenX = 0;
    bool seenChecked = false;
    TScopedPopupMenuHandler choose([&](const TPopupMenu& m, int X, int) {
        seenX = X;
        seenChecked = m.Items(1)->Checked;
        return 1;
    });
    EXPECT_EQ(menu.Popup(30, 40), 1);
    EXPECT_EQ(log, (std::vector<QString>{"prepare", "delete"}));
    EXPECT_EQ(seenX, 30);
    EXPECT_TRUE(seenChecked);
}

TEST(TPopupMenu, NothingIsClickedForADisabledOrMissingChoice)
{
    TPopupMenu menu;
    int clicks = 0;
    // Add returns the new entry, so its flags can be set in the same statement.
    menu.Add("A", [&](TObject*) { ++clicks; })->Enabled = false;
    menu.Add("B", [&](TObject*) { ++clicks; })->Visible = false;
    // Disabled 0, hidden 1, past the end 2, negative and far too large: each gives -1 and no
    // click.
    for (int choice : {0, 1, 2, -1, 99}) {
        TScopedPopupMenuHandler choose([=](const TPopupMenu&, int, int) { return choice; });
        EXPECT_EQ(menu.Popup(0, 0), -1) << choice;
    }
    EXPECT_EQ(clicks, 0);
}

TEST(TPopupMenu, AClickHandlerMayFreeTheMenu)
{
    // The menu deletes itself from its own click handler, and Popup must still return 0
    // afterwards.
    auto* menu = new TPopupMenu;
    bool clicked = false;
    menu->Add("Close", [&](TObject*) {
        delete menu;
        clicked = true;
    });
    TScopedPopupMenuHandler choose([](const TPopupMenu&, int, int) { return 0; });
    EXPECT_EQ(menu->Popup(0, 0), 0);
    EXPECT_TRUE(clicked);
}

TEST(TPopupMenu, OffscreenWithoutAHandlerNothingOpens)
{
    TPopupMenu menu;
    menu.Add("A");
    EXPECT_EQ(menu.Popup(10, 10), -1); // returns at once: the tests run offscreen
    // An index past the end gives null.
    EXPECT_EQ(menu.Items(5), nullptr);
    menu.Delete(0);
    EXPECT_EQ(menu.Count(), 0);
}
