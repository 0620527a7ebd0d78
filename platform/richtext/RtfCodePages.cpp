#include "platform/richtext/RtfCodePages.h"

#include <QStringDecoder>

namespace rtf {

namespace {

// cp1252 differs from Latin-1 only in 0x80-0x9F; the five holes of the code
// page decode as the C1 control of the same value, as Windows does.
const char16_t Cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void DecodeCp1252(const QByteArray& bytes, QString& out)
{
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        out += (b >= 0x80 && b < 0xA0) ? QChar(Cp1252High[b - 0x80]) : QChar(b);
    }
}

} // namespace

int CodePageOfCharset(int charset)
{
    switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return 0; // ANSI, default, symbol and unknown charsets
    }
}

bool IsKnownCodePage(int codePage)
{
    switch (codePage) {
    case 437: case 850: case 874: case 932: case 936: case 949: case 950: case 1250: case 1251:
    case 1252: case 1253: case 1254: case 1255: case 1256: case 1257: case 1258: case 1361:
    case 10000: case 65001:
        return true;
    default:
        return false;
    }
}

bool IsLeadByte(int codePage, unsigned char byte)
{
    switch (codePage) {
    case 932: return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 936:
    case 949:
    case 950: return byte >= 0x81 && byte <= 0xFE;
    case 1361: return (byte >= 0x84 && byte <= 0xD3) || (byte >= 0xD8 && byte <= 0xF9);
    default: return false;
    }
}

ByteDecoder::ByteDecoder() = default;
ByteDecoder::~ByteDecoder() = default;

QStringDecoder* ByteDecoder::DecoderFor(int codePage)
{
    if (!IsKnownCodePage(codePage))
        return nullptr;
    auto found = decoders_.find(codePage);
    if (found != decoders_.end())
        return found->second.get();
    const auto flags = QStringConverter::Flag::Stateless;
    std::unique_ptr<QStringDecoder> decoder;
    if (codePage == 65001) {
        decoder = std::make_unique<QStringDecoder>(QStringConverter::Utf8, flags);
    } else {
        const QByteArray number = QByteArray::number(codePage);
        const QByteArray names[] = {codePage == 10000 ? QByteArray("macintosh") : "cp" + number,
                                    "windows-" + number, "ibm-" + number};
        for (const QByteArray& name : names) {
            decoder = std::make_unique<QStringDecoder>(name.constData(), flags);
            if (decoder->isValid())
                break;
            decoder.reset();
        }
    }
    // A code page this Qt cannot convert is remembered as such.
    return decoders_.emplace(codePage, std::move(decoder)).first->second.get();
}

void ByteDecoder::Decode(int codePage, const QByteArray& bytes, QString& out)
{
    if (bytes.isEmpty())
        return;
    QStringDecoder* decoder = codePage == CodePageAnsi ? nullptr : DecoderFor(codePage);
    if (!decoder) {
        DecodeCp1252(bytes, out);
        return;
    }
    // A lead byte without its trail byte would be swallowed by the
    // converter; it is shown as a replacement character instead.
    qsizetype whole = bytes.size();
    bool cutLead = false;
    if (IsLeadByte(codePage, static_cast<unsigned char>(bytes.back()))) {
        // Pairs are found from the start: the last byte is an unpaired lead
        // when the walk steps onto it alone.
        qsizetype j = 0;
        qsizetype last = 0;
        while (j < bytes.size()) {
            last = j;
            j += IsLeadByte(codePage, static_cast<unsigned char>(bytes[j])) ? 2 : 1;
        }
        cutLead = last == bytes.size() - 1;
        if (cutLead)
            whole = bytes.size() - 1;
    }
    out += decoder->decode(QByteArrayView(bytes.constData(), whole));
    if (cutLead)
        out += QChar(QChar::ReplacementCharacter);
}

} // namespace rtf
