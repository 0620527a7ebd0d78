#pragma once
// A property of a base class seen from a derived class's table.
#include "platform/stream/TPropertyInfo.h"

#include <memory>

namespace streamdetail {

// A property of base class B seen from derived class C.
template <class C, class B>
class TInheritedProperty final : public TPropertyInfo {
public:
    explicit TInheritedProperty(std::shared_ptr<const TPropertyInfo> base)
        : TPropertyInfo(base->Name())
        , base_(std::move(base))
    {
    }
    std::optional<TJson> Save(const void* Object, const QString& Path) const override
    {
        return base_->Save(static_cast<const B*>(static_cast<const C*>(Object)), Path);
    }
    void Check(const TJson& Value, const QString& Path, const TStreamContext& Context) const override
    {
        base_->Check(Value, Path, Context);
    }
    void Load(void* Object, const TJson& Value, const QString& Path, const TStreamContext& Context) const override
    {
        base_->Load(static_cast<B*>(static_cast<C*>(Object)), Value, Path, Context);
    }

private:
    std::shared_ptr<const TPropertyInfo> base_;
};

} // namespace streamdetail
