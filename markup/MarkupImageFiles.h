#pragma once
// Pictures that markup names by path ("FILE://") or by program resource
// ("RES://"). Markup comes from item texts that users and databases supply,
// so a path is untrusted: only regular files of a sane size are read, and
// only pictures of a sane pixel count are decoded. Anything else gives a
// null image, which the renderer treats as a missing picture.
#include <QImage>
#include <QString>

// Largest file read, and largest picture decoded (in pixels).
constexpr qint64 MaxMarkupImageFileSize = 16 * 1024 * 1024;
constexpr qint64 MaxMarkupImagePixels = 16 * 1024 * 1024;

// Reads a picture file. Directories, devices, pipes, sockets, files larger
// than MaxMarkupImageFileSize and pictures above MaxMarkupImagePixels give
// a null image; so does anything that is not a readable picture.
QImage LoadMarkupImageFile(const QString& Path);

// The size a picture file says it has, read from its header only, with the
// same checks as LoadMarkupImageFile; invalid when there is none.
QSize MarkupImageFileSize(const QString& Path);

// A picture compiled into the program's Qt resources: "name" is looked up
// as ":/name" (a name that already starts with ":" as it stands).
QImage LoadMarkupResource(const QString& Name);

// Decodes picture data, refusing pictures above MaxMarkupImagePixels.
QImage DecodeMarkupImage(const QByteArray& Data);
