#pragma once
// An owned, ordered list of items with stable IDs.
//
// Call flow: TCollection::Add creates an item through the virtual CreateItem;
// the item's constructor already sits in the list (so it knows its Index
// while constructing), then the collection calls Added and Changed. Any
// change of an item calls Changed on it, which reaches the collection's
// virtual Update unless the collection is inside BeginUpdate/EndUpdate;
// the outermost EndUpdate calls Update(nullptr) once. Deleting an item
// (Delete, Clear, or delete on the item) calls Deleting first, then the
// item's destructor leaves the list.
#include "platform/core/TPersistent.h"

#include <QString>
#include <vector>

class TCollection;

class TCollectionItem : public TPersistent {
public:
    explicit TCollectionItem(TCollection* ACollection);
    ~TCollectionItem() override;

    TCollectionItem(const TCollectionItem&) = delete;
    TCollectionItem& operator=(const TCollectionItem&) = delete;

    TCollection* Collection() const { return collection_; }
    // Position in the collection, or -1 when the item has none.
    int Index() const;
    // Moves the item within its collection.
    void SetIndex(int value);
    // Unique within the collection and never reused while it lives.
    int ID() const { return id_; }

    virtual QString GetDisplayName() const;
    TPersistent* GetOwner() const override;

protected:
    // Reports a change: of this item only, or of all items.
    void Changed(bool AllItems);

private:
    friend class TCollection;
    TCollection* collection_ = nullptr;
    int id_ = 0;
    // The item's place, kept by the collection as items come, go and move;
    // checked before it is trusted.
    mutable int indexHint_ = 0;
};

class TCollection : public TPersistent {
public:
    explicit TCollection(TPersistent* AOwner = nullptr) : owner_(AOwner) {}
    ~TCollection() override;

    TCollection(const TCollection&) = delete;
    TCollection& operator=(const TCollection&) = delete;

    TCollectionItem* Add();
    // Creates an item and moves it to Index.
    TCollectionItem* Insert(int Index);
    int Count() const { return static_cast<int>(items_.size()); }
    // The item at Index, or nullptr for an index out of range.
    TCollectionItem* Items(int Index) const;
    TCollectionItem* FindItemID(int ID) const;
    int IndexOf(const TCollectionItem* Item) const;

    void Clear();
    // Frees the item at Index; an index out of range does nothing.
    void Delete(int Index);

    virtual void BeginUpdate();
    virtual void EndUpdate();
    int UpdateCount() const { return updateCount_; }

    // Replaces the items by copies of Source's items.
    void Assign(const TPersistent* Source) override;
    TPersistent* GetOwner() const override { return owner_; }

protected:
    // Makes a new item of the collection's kind, in this collection.
    virtual TCollectionItem* CreateItem();
    // Item is the item that changed, or nullptr when all of them may have.
    virtual void Update(TCollectionItem* Item) { (void)Item; }
    virtual void Added(TCollectionItem* Item) { (void)Item; }
    virtual void Deleting(TCollectionItem* Item) { (void)Item; }
    void Changed();

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem* Item);
    void RemoveItem(TCollectionItem* Item);
    void MoveItem(int from, int to);
    // Brings the index hints of the items from index first on up to date.
    void RenumberFrom(int first);

    TPersistent* owner_;
    std::vector<TCollectionItem*> items_;
    int nextId_ = 0;
    int updateCount_ = 0;
};
