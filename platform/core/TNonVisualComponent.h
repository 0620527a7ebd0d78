#pragma once
// A component that is not a control: data sets, data sources, image lists,
// item sources. It is a QObject so that it can be the Sender of its events.
#include "platform/core/TComponent.h"
#include "platform/core/TObject.h"

class TNonVisualComponent : public QObject, public TComponent {
public:
    explicit TNonVisualComponent(TComponent* AOwner = nullptr) : TComponent(AOwner) {}
};
