/*
 * Looks a name up in a fixed order: the root itself, what it owns, then its owner and the owner's
 * components. The first hit wins, and with no root or an empty name nothing is found.
 */
#include "platform/stream/TReferenceProperty.h"

namespace streamdetail {

TComponent* FindReferencedComponent(const TStreamContext& Context, const QString& Name)
{
    TComponent* root = Context.Root;
    if (!root || Name.isEmpty())
        return nullptr;
    if (root->Name().compare(Name, Qt::CaseInsensitive) == 0)
        return root;
    if (TComponent* owned = root->FindComponent(Name))
        return owned;
    if (TComponent* owner = root->Owner()) {
        if (owner->Name().compare(Name, Qt::CaseInsensitive) == 0)
            return owner;
        return owner->FindComponent(Name);
    }
    return nullptr;
}

} // namespace streamdetail
