#include "markup/MarkupImageFiles.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opens without blocking (a pipe with no writer would otherwise hang the
// paint) and checks the opened file itself, so that the path cannot be
// swapped for something else between the check and the read.
QByteArray readRegularFile(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    if (native.isEmpty() || native.contains('\0'))
        return {};
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return {};
    QByteArray data;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0
        && st.st_size <= MaxMarkupImageFileSize) {
        data.resize(qsizetype(st.st_size));
        qsizetype done = 0;
        while (done < data.size()) {
            const ssize_t n = ::read(fd, data.data() + done, size_t(data.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
        data.truncate(done);
    }
    ::close(fd);
    return data;
}

} // namespace

QSize MarkupImageFileSize(const QString& Path)
{
    const QByteArray native = QFile::encodeName(Path);
    if (native.isEmpty() || native.contains('\0'))
        return {};
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return {};
    QSize size;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 && st.st_size <= MaxMarkupImageFileSize) {
        QFile file;
        if (file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
            QImageReader reader(&file);
            size = reader.size();
        }
    }
    ::close(fd);
    return size;
}

QImage DecodeMarkupImage(const QByteArray& Data)
{
    if (Data.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(Data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Formats that cannot tell their size up front are still bounded by
    // the reader's allocation limit (in megabytes; 4 bytes a pixel).
    reader.setAllocationLimit(int(MaxMarkupImagePixels * 4 / (1024 * 1024)));
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > MaxMarkupImagePixels)
        return {};
    QImage image;
    if (!reader.read(&image))
        return {};
    return image;
}

QImage LoadMarkupImageFile(const QString& Path)
{
    if (Path.isEmpty())
        return {};
    return DecodeMarkupImage(readRegularFile(Path));
}

QImage LoadMarkupResource(const QString& Name)
{
    if (Name.isEmpty())
        return {};
    const QString path = Name.startsWith(QLatin1Char(':')) ? Name : QStringLiteral(":/") + Name;
    QFile file(path);
    // Only compiled-in resources: a name such as "/etc/x" must not reach the
    // file system through this door.
    if (!path.startsWith(QLatin1String(":/")) || !file.open(QIODevice::ReadOnly)
        || file.size() > MaxMarkupImageFileSize)
        return {};
    return DecodeMarkupImage(file.readAll());
}
