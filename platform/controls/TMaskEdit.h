#pragma once
// A borderless single-line editor with an optional edit mask in the classic
// syntax (EditMask.h), laid over a cell or an item to edit it in place.
//
// Like the inplace memo it reports and its owner decides: Escape and focus
// loss go to OnEscape and OnExit, either of which may free the edit.
#include "platform/controls/EditMask.h"
#include "platform/core/Events.h"
#include "platform/graphics/TColor.h"
#include "platform/graphics/TFont.h"

#include <QLineEdit>

class TMaskEdit : public QLineEdit {
public:
    explicit TMaskEdit(QWidget* AParent = nullptr);

    // The classic mask as given; an unusable one edits without a mask
    // (HasMask() tells).
    const QString& EditMask() const { return editMask_; }
    void SetEditMask(const QString& value);
    bool HasMask() const { return mask_.Valid; }

    // The text: with a mask, literals only when the mask saves them,
    // unfilled positions as spaces, empty when nothing is filled (see
    // MaskedText). Setting it fills the positions from the text, skipping
    // literals it lacks, and clears Modified.
    QString Text() const;
    void SetText(const QString& value);
    // What the edit shows: literals and blank characters in place.
    QString EditText() const;

    // True when the user changed the text since the last SetText.
    bool Modified() const { return isModified(); }

    TColor Color() const { return color_; }
    void SetColor(TColor value);
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& value);

    TNotifyEvent OnEscape;
    // The edit lost the focus (other than to its own context menu).
    TNotifyEvent OnExit;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void Fire(const TNotifyEvent& hook);

    QString editMask_;
    TQtEditMask mask_;
    TColor color_ = clWindow;
    TFont font_;
};
