#pragma once
// A property that is written only when a predicate on the object holds.
#include "platform/stream/TPropertyInfo.h"

#include <functional>
#include <memory>

namespace streamdetail {

// Another property, written only when a predicate on the object holds.
template <class C>
class TConditionalProperty final : public TPropertyInfo {
public:
    TConditionalProperty(std::shared_ptr<const TPropertyInfo> property, std::function<bool(const C&)> stored)
        : TPropertyInfo(property->Name())
        , property_(std::move(property))
        , stored_(std::move(stored))
    {
    }
    std::optional<TJson> Save(const void* Object, const QString& Path) const override
    {
        if (!stored_(*static_cast<const C*>(Object)))
            return std::nullopt;
        return property_->Save(Object, Path);
    }
    void Check(const TJson& Value, const QString& Path, const TStreamContext& Context) const override
    {
        property_->Check(Value, Path, Context);
    }
    void Load(void* Object, const TJson& Value, const QString& Path, const TStreamContext& Context) const override
    {
        property_->Load(Object, Value, Path, Context);
    }

private:
    std::shared_ptr<const TPropertyInfo> property_;
    std::function<bool(const C&)> stored_;
};

} // namespace streamdetail
