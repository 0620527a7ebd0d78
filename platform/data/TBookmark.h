#pragma once
// A bookmark remembers a record by its identity, not by its place in the
// cursor, so it stays valid while other records are added, removed or
// filtered, and going to it can tell when its record is gone. The identity
// is the row id together with a serial number that the dataset never hands
// out twice: a storage may give a deleted record's row id to a new record,
// and the bookmark must not take the new record for the old one.
// Bookmarks stay valid while the dataset is open (Refresh included).
#include <QtGlobal>

class TBookmark {
public:
    TBookmark() = default;
    TBookmark(qint64 id, quint64 serial) : id_(id), serial_(serial), valid_(true) {}

    bool IsNull() const { return !valid_; }
    qint64 Id() const { return id_; }
    quint64 Serial() const { return serial_; }
    void Reset() { valid_ = false; }

    friend bool operator==(const TBookmark&, const TBookmark&) = default;

private:
    qint64 id_ = 0;
    quint64 serial_ = 0;
    bool valid_ = false;
};
