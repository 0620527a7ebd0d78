#include "platform/stream/ComponentStreaming.h"

#include "platform/core/Exceptions.h"

#include <QFile>
#include <QSaveFile>

TJson ParseStoredForm(const QString& Text)
{
    try {
        return TJson::parse(Text.toStdString());
    } catch (const nlohmann::json::exception& e) {
        // The library's message starts with its own error code in brackets.
        QString message = QString::fromStdString(e.what());
        const qsizetype close = message.indexOf(u']');
        if (message.startsWith(u'[') && close > 0)
            message = message.mid(close + 1).trimmed();
        throw EStreamError(QStringLiteral("Invalid JSON: ") + message);
    }
}

QString StoredFormToText(const TJson& Document)
{
    return QString::fromStdString(Document.dump(2)) + u'\n';
}

QString ReadStoredFormFile(const QString& FileName)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EStreamError(QStringLiteral("Cannot read \"%1\": %2").arg(FileName, file.errorString()));
    return QString::fromUtf8(file.readAll());
}

void WriteStoredFormFile(const QString& FileName, const QString& Text)
{
    QSaveFile file(FileName);
    const QByteArray bytes = Text.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EStreamError(QStringLiteral("Cannot write \"%1\": %2").arg(FileName, file.errorString()));
}

void ReadComponentProperties(TComponent& Component, void* Object, const TPropertyList& Table, const TJson& Document)
{
    const TStreamContext context{&Component};
    // Everything that can be wrong with the document shows here, before
    // the component is touched.
    Table.CheckObject(Document, QString(), context);
    Component.BeginLoading();
    try {
        Table.LoadObject(Object, Document, QString(), context);
    } catch (...) {
        // The setter's error is the one to report; a failing Loaded on the
        // way out must not replace it.
        try {
            Component.EndLoading();
        } catch (...) {
        }
        throw;
    }
    Component.EndLoading();
}

void ReadObjectProperties(void* Object, const TPropertyList& Table, const TJson& Document)
{
    const TStreamContext context;
    Table.CheckObject(Document, QString(), context);
    Table.LoadObject(Object, Document, QString(), context);
}
