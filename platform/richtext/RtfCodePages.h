#pragma once
// Byte decoding for RTF text: "\'hh" escapes and font names are bytes in a
// Windows code page, chosen by "\ansicpg" or by a font's "\fcharset".
// cp1252 is decoded by our own table; other code pages go through Qt's
// converters when the Qt build has them, and fall back to cp1252 when not,
// so that a document never fails to read over its code page.
#include <QString>

#include <memory>
#include <unordered_map>

class QStringDecoder;

namespace rtf {

constexpr int CodePageAnsi = 1252;

// The code page of a font charset ("\fcharsetN"); 0 when the charset means
// the document's own code page.
int CodePageOfCharset(int charset);

// True for the code pages we decode; others are read as cp1252, which also
// keeps the number of converters a document can make small.
bool IsKnownCodePage(int codePage);

// True when `codePage` is a double-byte code page and `byte` starts a
// two-byte character in it.
bool IsLeadByte(int codePage, unsigned char byte);

// One decoder per code page, made on first use and kept for the document.
class ByteDecoder {
public:
    ByteDecoder();
    ~ByteDecoder();
    ByteDecoder(const ByteDecoder&) = delete;
    ByteDecoder& operator=(const ByteDecoder&) = delete;

    // Appends the characters of `bytes` to `out`. Bytes that do not form a
    // character come out as U+FFFD, never dropped.
    void Decode(int codePage, const QByteArray& bytes, QString& out);

private:
    QStringDecoder* DecoderFor(int codePage);
    std::unordered_map<int, std::unique_ptr<QStringDecoder>> decoders_;
};

} // namespace rtf
