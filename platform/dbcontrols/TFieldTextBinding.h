#pragma once
// What a data edit and a data memo share: a field data link and the rules
// that move text between the field and the control.
//
// Call flow. The dataset shows another record or the field changes ->
// OnDataChange -> the control shows the field's text (unless the user is
// halfway through a change). The user changes the text -> UserChanged ->
// the dataset goes into edit state (the notification that Edit sends must
// not wipe what was just typed) and the link is marked modified. The
// control is left, Enter is pressed (edit), or the dataset posts ->
// UpdateRecord -> the text goes into the field. A text the field cannot
// take raises there (EConvertError): the field keeps its value, the link
// stays modified and the control keeps the text, so the user corrects it.
#include "platform/data/TFieldDataLink.h"

#include <QString>
#include <functional>

class TFieldTextBinding {
public:
    struct Control {
        std::function<QString()> Text;
        std::function<void(const QString&)> SetText;
        // Whether the user may type: the control's own flag and the field's.
        std::function<void(bool)> SetReadOnly;
    };

    explicit TFieldTextBinding(Control control);
    ~TFieldTextBinding();

    TFieldDataLink& Link() { return link_; }
    const TFieldDataLink& Link() const { return link_; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value);

    // The user changed the text. Raises what the dataset's Edit raises
    // (the control shows the field again then).
    void UserChanged();
    // Writes a pending text into the field; raises when the field refuses it.
    void UpdateRecord();
    // Drops the pending text: the field's value shows again.
    void Reset();
    // Shows the field's value now.
    void ShowField();

private:
    void UpdateReadOnly();

    Control control_;
    TFieldDataLink link_;
    bool readOnly_ = false;
    // Set while the control's own actions would echo back as a data change.
    bool entering_ = false;
    bool showing_ = false;
};
