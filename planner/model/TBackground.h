#pragma once
// The picture tiled behind the planner's time slots; empty means none.
#include "platform/core/TPersistent.h"
#include "platform/graphics/TBitmap.h"

class TPlannerHost;

class TBackground : public TPersistent {
public:
    explicit TBackground(TPlannerHost* host) : host_(host) {}

    TBitmap* Bitmap() { return &bitmap_; }
    const TBitmap* Bitmap() const { return &bitmap_; }
    void SetBitmap(const TBitmap* value);

    void Assign(const TPersistent* Source) override;
    TPersistent* GetOwner() const override;

private:
    TPlannerHost* host_;
    TBitmap bitmap_;
};
