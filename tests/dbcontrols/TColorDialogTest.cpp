// The colour dialog through its handler: the start colour, confirm and
// cancel, and the display-less platform where nothing opens.
#include "platform/dbcontrols/TColorDialog.h"

#include <gtest/gtest.h>

TEST(TColorDialog, TheHandlerStartsAtTheColourAndItsAnswerDecides)
{
    TColorDialog dialog;
    dialog.SetColor(clYellow);
    TColor seen = clNone;
    const TColorDialog* seenDialog = nullptr;
    {
        TScopedColorDialogHandler answer([&](const TColorDialog& d, TColor& Color) {
            seenDialog = &d;
            seen = Color;
            Color = RGB(1, 2, 3);
            return true;
        });
        EXPECT_TRUE(dialog.Execute());
    }
    EXPECT_EQ(seenDialog, &dialog);
    EXPECT_EQ(seen, clYellow);
    EXPECT_EQ(dialog.Color(), RGB(1, 2, 3));
    {
        TScopedColorDialogHandler cancel([](const TColorDialog&, TColor& Color) {
            Color = clRed;
            return false;
        });
        EXPECT_FALSE(dialog.Execute());
    }
    EXPECT_EQ(dialog.Color(), RGB(1, 2, 3));
}

TEST(TColorDialog, SystemColoursStartAtWhatTheyStandForAndNothingOpensOffscreen)
{
    TColorDialog dialog;
    dialog.SetColor(clWindow);
    TColor seen = clNone;
    {
        TScopedColorDialogHandler answer([&](const TColorDialog&, TColor& Color) {
            seen = Color;
            return true;
        });
        EXPECT_TRUE(dialog.Execute());
    }
    EXPECT_EQ(seen, ColorToRGB(clWindow));
    EXPECT_FALSE(IsSystemColor(dialog.Color()));
    // The scoped handler is gone: offscreen, no dialog opens and the
    // answer is "cancelled" rather than a hang.
    dialog.SetColor(clBlue);
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.Color(), clBlue);
}

TEST(TColorDialog, ADialogFreedByTheHandlerReportsNothingChosen)
{
    auto* dialog = new TColorDialog;
    TScopedColorDialogHandler answer([&](const TColorDialog&, TColor&) {
        delete dialog;
        return true;
    });
    EXPECT_FALSE(dialog->Execute());
}
