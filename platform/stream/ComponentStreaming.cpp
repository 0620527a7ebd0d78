#include "platform/stream/ComponentStreaming.h"

#include "platform/core/Exceptions.h"
#include "platform/stream/StreamJson.h"

#include <QFile>
#include <QSaveFile>
#include <vector>

namespace {

// Where the parser is, as the property path the readers use in their
// messages ("Items[2].Shape"), so that a broken hand-edited form says which
// property it broke in and not only a column number.
class ParsePath {
public:
    bool Step(TJson::parse_event_t Event, const TJson& Parsed)
    {
        using E = TJson::parse_event_t;
        switch (Event) {
        case E::object_start: frames_.push_back({false, {}, 0}); break;
        case E::array_start: frames_.push_back({true, {}, 0}); break;
        case E::key:
            if (!frames_.empty() && Parsed.is_string())
                frames_.back().Key = QString::fromStdString(Parsed.get<std::string>());
            break;
        case E::object_end:
        case E::array_end:
            if (!frames_.empty())
                frames_.pop_back();
            [[fallthrough]];
        case E::value:
            if (!frames_.empty() && frames_.back().Array)
                ++frames_.back().Index;
            break;
        }
        return true;
    }
    QString Path() const
    {
        QString path;
        for (const Frame& f : frames_) {
            if (f.Array)
                path += QStringLiteral("[%1]").arg(f.Index);
            else if (!f.Key.isEmpty())
                path = JoinPath(path, f.Key);
        }
        return path;
    }

private:
    struct Frame {
        bool Array;
        QString Key;
        int Index;
    };
    std::vector<Frame> frames_;
};

} // namespace

TJson ParseStoredForm(const QString& Text)
{
    ParsePath where;
    try {
        return TJson::parse(Text.toStdString(),
                            [&where](int, TJson::parse_event_t event, TJson& parsed) { return where.Step(event, parsed); });
    } catch (const nlohmann::json::exception& e) {
        // The library's message starts with its own error code in brackets.
        QString message = QString::fromStdString(e.what());
        const qsizetype close = message.indexOf(u']');
        if (message.startsWith(u'[') && close > 0)
            message = message.mid(close + 1).trimmed();
        ThrowStreamError(where.Path(), QStringLiteral("Invalid JSON: ") + message);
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
