#pragma once
// The one place where markup pictures are kept between calls.
//
// Call flow: the renderer asks TMarkupPictures (one per DrawMarkupText call)
// for the picture of a "FILE://", "RES://", "SSYS:" or "LSYS:" reference.
// A call remembers what it resolved, so repeated references in one text
// cost one lookup; below that the process-wide MarkupImageCache keeps
// decoded pictures and shell icons, least recently used first out, within a
// memory budget. A file is keyed by its canonical path, size and
// modification time, so a changed file is read again and a file reached
// through two names is read once.
//
// Item texts come from a shared table: a call may decode at most
// CallPixelBudget pixels of pictures that are not cached yet. A
// picture past that budget keeps its room (from WIDTH and HEIGHT, or from
// the file's header) but is drawn as an empty box.
#include <QImage>
#include <QSize>
#include <QString>

#include <cstddef>
#include <list>
#include <mutex>
#include <unordered_map>

// Pixels a single call may decode, by default.
constexpr qint64 MarkupCallPixelBudget = 32 * 1024 * 1024;
// Bytes of pictures the process keeps by default.
constexpr qint64 MarkupCacheDefaultBudget = 128 * 1024 * 1024;

class MarkupImageCache {
public:
    static MarkupImageCache& Instance();

    // A kept picture (a null image is a kept "there is none"); false when
    // the key is not kept. A hit becomes the most recently used entry.
    bool Find(const QString& Key, QImage& Image);
    // Keeps a picture; one larger than the whole budget is not kept.
    void Insert(const QString& Key, const QImage& Image);
    void Clear();

    qint64 Budget() const;
    // Shrinks (evicting at once) or grows the memory budget.
    void SetBudget(qint64 Bytes);
    qint64 Bytes() const;
    int Count() const;

    // Pixels one call may decode (pictures found in the cache are free).
    qint64 CallPixelBudget() const;
    void SetCallPixelBudget(qint64 Pixels);

    // Pictures decoded from files and shell icons looked up since start,
    // for tests and benchmarks that check what the cache saves.
    qint64 FileDecodes() const { return fileDecodes_; }
    qint64 IconLookups() const { return iconLookups_; }
    void CountFileDecode() { ++fileDecodes_; }
    void CountIconLookup() { ++iconLookups_; }

private:
    MarkupImageCache() = default;
    struct Entry {
        QString Key;
        QImage Image;
        qint64 Cost = 0;
    };
    void EvictTo(qint64 Bytes);

    mutable std::mutex mutex_;
    std::list<Entry> order_; // most recently used first
    std::unordered_map<QString, std::list<Entry>::iterator> index_;
    qint64 bytes_ = 0;
    qint64 budget_ = MarkupCacheDefaultBudget;
    qint64 callPixelBudget_ = MarkupCallPixelBudget;
    qint64 fileDecodes_ = 0;
    qint64 iconLookups_ = 0;
};

// The pictures of one call.
class TMarkupPictures {
public:
    struct Picture {
        QImage Image;
        // The picture's own size; valid also for one drawn as an empty box.
        QSize Size;
    };

    // A picture file; a missing or unreadable file gives no size.
    Picture File(const QString& Path);
    // A picture compiled into the program.
    Picture Resource(const QString& Name);

    qint64 DecodedPixels() const { return decoded_; }

private:
    std::unordered_map<QString, Picture> seen_;
    qint64 decoded_ = 0;
};
