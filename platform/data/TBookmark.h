#pragma once
// A bookmark remembers a record by its identity (the table's row id), not by
// its place in the cursor, so it stays valid while other records are added,
// removed or filtered, and going to it can tell when its record is gone.
#include <QtGlobal>

class TBookmark {
public:
    TBookmark() = default;
    explicit TBookmark(qint64 id) : id_(id), valid_(true) {}

    bool IsNull() const { return !valid_; }
    qint64 Id() const { return id_; }
    void Reset() { valid_ = false; }

    friend bool operator==(const TBookmark&, const TBookmark&) = default;

private:
    qint64 id_ = 0;
    bool valid_ = false;
};
