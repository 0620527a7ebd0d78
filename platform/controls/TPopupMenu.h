#pragma once
// A context menu: a list of entries with captions, check marks and click
// handlers, shown at a screen point with Popup. It is a component, so that
// stored forms can refer to it by name and its users hear when it goes.
//
// Like the message box, Popup goes through an interceptable handler: a
// program or a test can choose the entry instead of a menu opening, and on
// a display-less platform nothing opens and nothing is chosen.
#include "platform/core/Events.h"
#include "platform/core/TNonVisualComponent.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

struct TMenuItem {
    QString Caption;
    bool Checked = false;
    bool Enabled = true;
    bool Visible = true;
    int Tag = 0;
    TNotifyEvent OnClick;
};

class TPopupMenu;

// Chooses an entry of a menu about to open: its index, or -1 for none.
using TPopupMenuHandler = std::function<int(const TPopupMenu& menu, int X, int Y)>;

class TPopupMenu : public TNonVisualComponent {
public:
    explicit TPopupMenu(TComponent* AOwner = nullptr);
    ~TPopupMenu() override;

    TMenuItem* Add(const QString& caption, TNotifyEvent onClick = {});
    int Count() const { return static_cast<int>(items_.size()); }
    // nullptr outside 0..Count()-1.
    TMenuItem* Items(int index) const;
    void Delete(int index);
    void Clear() { items_.clear(); }

    // Fires OnPopup (where handlers prepare the entries), shows the menu
    // at the screen point and fires the chosen entry's OnClick. Returns
    // the chosen index, or -1. The menu may be freed by the click handler.
    int Popup(int X, int Y);

    // The control the menu was last opened for.
    TComponent* PopupComponent() const { return popupComponent_; }
    void SetPopupComponent(TComponent* value) { popupComponent_ = value; }

    TNotifyEvent OnPopup;

private:
    int Choose(int X, int Y) const;

    std::vector<std::unique_ptr<TMenuItem>> items_;
    TComponent* popupComponent_ = nullptr;
};

// Installs a handler (nullptr restores the real menu); returns the previous.
TPopupMenuHandler SetPopupMenuHandler(TPopupMenuHandler handler);

class TScopedPopupMenuHandler {
public:
    explicit TScopedPopupMenuHandler(TPopupMenuHandler handler) : previous_(SetPopupMenuHandler(std::move(handler)))
    {
    }
    ~TScopedPopupMenuHandler() { SetPopupMenuHandler(std::move(previous_)); }
    TScopedPopupMenuHandler(const TScopedPopupMenuHandler&) = delete;
    TScopedPopupMenuHandler& operator=(const TScopedPopupMenuHandler&) = delete;

private:
    TPopupMenuHandler previous_;
};
