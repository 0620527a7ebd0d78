#pragma once
// The picture tiled behind the planner's time slots; empty means none.
#include "platform/core/TPersistent.h"
#include "platform/graphics/TBitmap.h"

class TPlanner;

class TBackground : public TPersistent {
public:
    explicit TBackground(TPlanner* planner) : planner_(planner) {}

    TBitmap* Bitmap() { return &bitmap_; }
    const TBitmap* Bitmap() const { return &bitmap_; }
    void SetBitmap(const TBitmap* value);

    void Assign(const TPersistent* Source) override;
    TPersistent* GetOwner() const override;

private:
    TPlanner* planner_;
    TBitmap bitmap_;
};
