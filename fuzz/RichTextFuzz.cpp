// Fuzzes the RTF reader and writer: any text is read into a document,
// written, read again and written again. Nothing may crash or hang, the
// written text must be ASCII RTF, both readings must give the same plain
// text as the plain-text extraction, and writing what was read from our own
// output must reproduce it exactly.
#include "platform/richtext/RichText.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

struct Environment {
    Environment()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        static int argc = 1;
        static char name[] = "fuzz_richtext";
        static char* argv[] = {name, nullptr};
        app = new QGuiApplication(argc, argv);
    }
    QGuiApplication* app;
};

// The document's plain text shows no-break spaces as spaces.
QString DocumentText(const QTextDocument& d)
{
    return d.toPlainText();
}

QString Extracted(QStringView rtf)
{
    return RtfToPlainText(rtf).replace(QChar(0x00A0), QChar(u' '));
}

void Check(bool ok)
{
    if (!ok)
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Environment env;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));

    QTextDocument first;
    ReadRtf(text, first);
    Check(DocumentText(first) == Extracted(text));
    const QString written = WriteRtf(first);
    Check(IsRtfText(written));
    for (const QChar c : written)
        Check(c.unicode() < 0x80);

    QTextDocument second;
    Check(ReadRtf(written, second));
    Check(DocumentText(second) == DocumentText(first));
    Check(Extracted(written) == Extracted(text));
    Check(WriteRtf(second) == written);
    return 0;
}
