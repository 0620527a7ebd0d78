#pragma once
// The colour dialog: Execute shows it starting at Color and returns whether
// the user confirmed a colour, which Color then holds.
//
// Like the message box and the popup menu it goes through a replaceable
// handler, so that a program or a test answers instead of a modal dialog
// opening; on a display-less platform (offscreen, minimal) without a
// handler nothing opens and nothing is chosen.
#include "platform/core/TNonVisualComponent.h"
#include "platform/graphics/TColor.h"

#include <functional>

class TColorDialog;

// Answers a colour request: true to confirm, with the chosen colour in
// Color (which starts as the dialog's Color).
using TColorDialogHandler = std::function<bool(const TColorDialog& dialog, TColor& Color)>;

class TColorDialog : public TNonVisualComponent {
public:
    explicit TColorDialog(TComponent* AOwner = nullptr);
    ~TColorDialog() override;

    // System colours start the dialog at the colour they stand for; the
    // colour chosen is always a plain RGB value. clNone starts it at black.
    TColor Color() const { return color_; }
    void SetColor(TColor value) { color_ = value; }

    // True when a colour was confirmed; Color is unchanged otherwise. The
    // dialog may be freed by what the modal loop runs: use a guarded
    // reference across the call when that can happen.
    bool Execute();

private:
    TColor color_ = clBlack;
};

// Installs a handler (nullptr restores the real dialog); returns the previous.
TColorDialogHandler SetColorDialogHandler(TColorDialogHandler handler);

class TScopedColorDialogHandler {
public:
    explicit TScopedColorDialogHandler(TColorDialogHandler handler)
        : previous_(SetColorDialogHandler(std::move(handler)))
    {
    }
    ~TScopedColorDialogHandler() { SetColorDialogHandler(std::move(previous_)); }
    TScopedColorDialogHandler(const TScopedColorDialogHandler&) = delete;
    TScopedColorDialogHandler& operator=(const TScopedColorDialogHandler&) = delete;

private:
    TColorDialogHandler previous_;
};
