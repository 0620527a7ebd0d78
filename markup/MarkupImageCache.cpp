#include "markup/MarkupImageCache.h"

#include "markup/MarkupImageFiles.h"

#include <QFile>

#include <climits>
#include <cstdlib>
#include <sys/stat.h>

namespace {

// What an entry costs the budget: its pixels, and a little for the entry
// itself, so that a flood of tiny or missing pictures is bounded too.
qint64 costOf(const QString& key, const QImage& image)
{
    return qint64(image.sizeInBytes()) + 2 * key.size() + 256;
}

// The key of a picture file: its real path, size and modification time.
// Empty for anything but an existing regular file.
QString fileKey(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    if (native.isEmpty() || native.contains('\0'))
        return {};
    struct stat st {};
    if (::stat(native.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    char* real = ::realpath(native.constData(), nullptr);
    if (!real)
        return {};
    const QString canonical = QFile::decodeName(real);
    std::free(real);
    return QStringLiteral("file:%1:%2:%3:").arg(st.st_size).arg(qint64(st.st_mtim.tv_sec)).arg(qint64(st.st_mtim.tv_nsec))
        + canonical;
}

} // namespace

MarkupImageCache& MarkupImageCache::Instance()
{
    static MarkupImageCache cache;
    return cache;
}

bool MarkupImageCache::Find(const QString& Key, QImage& Image)
{
    std::lock_guard lock(mutex_);
    const auto it = index_.find(Key);
    if (it == index_.end())
        return false;
    order_.splice(order_.begin(), order_, it->second);
    Image = it->second->Image;
    return true;
}

void MarkupImageCache::Insert(const QString& Key, const QImage& Image)
{
    std::lock_guard lock(mutex_);
    const qint64 cost = costOf(Key, Image);
    if (const auto it = index_.find(Key); it != index_.end()) {
        bytes_ -= it->second->Cost;
        order_.erase(it->second);
        index_.erase(it);
    }
    if (cost > budget_)
        return;
    EvictTo(budget_ - cost);
    order_.push_front(Entry{Key, Image, cost});
    index_.emplace(Key, order_.begin());
    bytes_ += cost;
}

void MarkupImageCache::EvictTo(qint64 Bytes)
{
    while (bytes_ > Bytes && !order_.empty()) {
        bytes_ -= order_.back().Cost;
        index_.erase(order_.back().Key);
        order_.pop_back();
    }
}

void MarkupImageCache::Clear()
{
    std::lock_guard lock(mutex_);
    EvictTo(-1);
}

qint64 MarkupImageCache::Budget() const
{
    std::lock_guard lock(mutex_);
    return budget_;
}

void MarkupImageCache::SetBudget(qint64 Bytes)
{
    std::lock_guard lock(mutex_);
    budget_ = std::max<qint64>(0, Bytes);
    EvictTo(budget_);
}

qint64 MarkupImageCache::CallPixelBudget() const
{
    std::lock_guard lock(mutex_);
    return callPixelBudget_;
}

void MarkupImageCache::SetCallPixelBudget(qint64 Pixels)
{
    std::lock_guard lock(mutex_);
    callPixelBudget_ = std::max<qint64>(0, Pixels);
}

qint64 MarkupImageCache::Bytes() const
{
    std::lock_guard lock(mutex_);
    return bytes_;
}

int MarkupImageCache::Count() const
{
    std::lock_guard lock(mutex_);
    return int(index_.size());
}

// ---------------------------------------------------------------------------

TMarkupPictures::Picture TMarkupPictures::File(const QString& Path)
{
    const QString seenKey = QStringLiteral("f:") + Path;
    if (const auto it = seen_.find(seenKey); it != seen_.end())
        return it->second;
    Picture picture;
    const QString key = fileKey(Path);
    MarkupImageCache& cache = MarkupImageCache::Instance();
    if (!key.isEmpty() && !cache.Find(key, picture.Image)) {
        // Not kept: decode it when this call can still afford the pixels,
        // else only read its size from the header and leave the box empty.
        const QSize size = MarkupImageFileSize(Path);
        const qint64 pixels = size.isValid() ? qint64(size.width()) * size.height() : 0;
        if (size.isValid() && pixels > MaxMarkupImagePixels) {
            cache.Insert(key, QImage()); // never drawn: do not ask again
        } else if (decoded_ + pixels <= cache.CallPixelBudget() && decoded_ < cache.CallPixelBudget()) {
            // A format that cannot tell its size up front is decoded while
            // the call has pixels left, and counted after.
            picture.Image = LoadMarkupImageFile(Path);
            cache.CountFileDecode();
            decoded_ += qint64(picture.Image.width()) * picture.Image.height();
            cache.Insert(key, picture.Image);
        } else {
            picture.Size = size;
        }
    }
    if (!picture.Image.isNull())
        picture.Size = picture.Image.size();
    seen_.emplace(seenKey, picture);
    return picture;
}

TMarkupPictures::Picture TMarkupPictures::Resource(const QString& Name)
{
    const QString seenKey = QStringLiteral("r:") + Name;
    if (const auto it = seen_.find(seenKey); it != seen_.end())
        return it->second;
    Picture picture;
    // Resources never change while the program runs.
    const QString key = QStringLiteral("res:") + Name;
    MarkupImageCache& cache = MarkupImageCache::Instance();
    if (!cache.Find(key, picture.Image)) {
        picture.Image = LoadMarkupResource(Name);
        cache.Insert(key, picture.Image);
    }
    picture.Size = picture.Image.size();
    seen_.emplace(seenKey, picture);
    return picture;
}
