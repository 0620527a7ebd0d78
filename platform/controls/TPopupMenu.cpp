/*
 * Keeps the menu's entries as owned TMenuItem objects and shows them either through a process-wide
 * handler or, when none is installed, through a temporary QMenu built from the entries. Popup ties
 * the steps together: it fires OnPopup, chooses, then fires the chosen entry's click.
 */
#include "platform/controls/TPopupMenu.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QPoint>

namespace {

TPopupMenuHandler& installedHandler()
{
    // Created on first use and shared by every menu; an empty function means no handler is
    // installed.
    static TPopupMenuHandler handler;
    return handler;
}

bool canShowMenus()
{
    const QString platform = QGuiApplication::platformName();
    // These Qt platforms have no display to open a menu on.
    return platform != "offscreen" && platform != "minimal";
}

} // namespace

TPopupMenuHandler SetPopupMenuHandler(TPopupMenuHandler handler)
{
    TPopupMenuHandler previous = std::move(installedHandler());
    installedHandler() = std::move(handler);
    return previous;
}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TNonVisualComponent(AOwner) {}

TPopupMenu::~TPopupMenu()
{
    Destroying();
}

TMenuItem* TPopupMenu::Add(const QString& caption, TNotifyEvent onClick)
{
    items_.push_back(std::make_unique<TMenuItem>());
    items_.back()->Caption = caption;
    items_.back()->OnClick = std::move(onClick);
    return items_.back().get();
}

TMenuItem* TPopupMenu::Items(int index) const
{
    return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].get() : nullptr;
}

void TPopupMenu::Delete(int index)
{
    if (index >= 0 && index < Count())
        items_.erase(items_.begin() + index);
}

int TPopupMenu::Choose(int X, int Y) const
{
    if (const TPopupMenuHandler& handler = installedHandler())
        return handler(*this, X, Y);
    if (!canShowMenus())
        return -1;
    QMenu menu;
    std::vector<QAction*> actions;
    for (const auto& item : items_) {
        QAction* action = menu.addAction(item->Caption);
        // An unchecked entry is not made checkable at all.
        action->setCheckable(item->Checked);
        action->setChecked(item->Checked);
        action->setEnabled(item->Enabled);
        action->setVisible(item->Visible);
        actions.push_back(action);
    }
    QAction* chosen = menu.exec(QPoint(X, Y));
    // The chosen action is matched back to its entry by position; a cancelled menu returns null
    // and so -1.
    for (size_t i = 0; i < actions.size(); ++i)
        if (actions[i] == chosen)
            return static_cast<int>(i);
    return -1;
}

int TPopupMenu::Popup(int X, int Y)
{
    fire(OnPopup, this);
    const int chosen = Choose(X, Y);
    TMenuItem* item = Items(chosen);
    // An index from a handler is checked like a click: an out-of-range, disabled or hidden entry
    // fires nothing and answers -1.
    if (!item || !item->Enabled || !item->Visible)
        return -1;
    // Copied: the handler may clear the entries or free the menu.
    const TNotifyEvent onClick = item->OnClick;
    fire(onClick, this);
    return chosen;
}
