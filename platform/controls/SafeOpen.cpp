#include "platform/controls/SafeOpen.h"

#include "platform/controls/MessageBox.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QSet>

namespace {

TOpenHandler& CurrentHandler()
{
    static TOpenHandler handler;
    return handler;
}

bool OpenWithHandler(const QUrl& url)
{
    // Copied so that a handler replacing itself does not destroy the
    // function that is running.
    TOpenHandler handler = CurrentHandler();
    if (handler)
        return handler(url);
    return QDesktopServices::openUrl(url);
}

// Item data can be arbitrarily long; the message only has to say which one.
QString Shown(const QString& s)
{
    constexpr int maxShown = 200;
    QString one = s;
    one.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    return one.size() <= maxShown ? one : one.left(maxShown) + QChar(0x2026);
}

TOpenResult Refused(TOpenRefusal why, const QString& message)
{
    return TOpenResult{why, message};
}

// Suffixes the desktop would run (or hand to an interpreter) rather than
// show: the permission bits are no guide for them, since a download or a
// mounted share may leave a script without them, and on some desktops a
// launcher file runs regardless.
bool HasProgramSuffix(const QFileInfo& fi)
{
    static const QSet<QString> suffixes{
        "sh",     "bash", "zsh",  "csh",     "ksh",     "fish",     "command", "tool", "exe",
        "bat",    "cmd",  "com",  "msi",     "msp",     "scr",      "pif",     "cpl",  "msc",
        "vbs",    "vbe",  "js",   "jse",     "wsf",     "wsh",      "ps1",     "psm1", "hta",
        "reg",    "inf",  "lnk",  "url",     "scf",     "desktop",  "appimage", "run", "bin",
        "out",    "elf",  "so",   "dll",     "dylib",   "app",      "py",      "pyw",  "pyc",
        "pl",     "rb",   "php",  "lua",     "tcl",     "jar",      "jnlp",    "class", "apk",
        "deb",    "rpm",  "snap", "flatpakref", "action", "workflow", "applescript", "scpt",
    };
    return suffixes.contains(fi.suffix().toLower());
}

constexpr QFileDevice::Permissions kExecute =
    QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther;

} // namespace

TOpenHandler SetOpenHandler(TOpenHandler handler)
{
    TOpenHandler previous = std::move(CurrentHandler());
    CurrentHandler() = std::move(handler);
    return previous;
}

TOpenResult OpenUrlSafely(const QString& Url)
{
    const QString text = Url.trimmed();
    if (text.isEmpty())
        return Refused(TOpenRefusal::EmptyTarget, QStringLiteral("There is no link to open."));
    const QString refusedText = QStringLiteral("Only web and mail links are opened: %1").arg(Shown(text));
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return Refused(TOpenRefusal::BadUrl, refusedText);
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        // A user part lets "http://bank.example@elsewhere" look like one
        // site while going to another.
        if (url.host().isEmpty() || !url.userInfo().isEmpty())
            return Refused(TOpenRefusal::BadUrl, refusedText);
    } else if (scheme == QLatin1String("mailto")) {
        if (url.path().isEmpty())
            return Refused(TOpenRefusal::BadUrl, refusedText);
    } else {
        return Refused(TOpenRefusal::SchemeNotAllowed, refusedText);
    }
    if (!OpenWithHandler(url))
        return Refused(TOpenRefusal::HandlerFailed,
                       QStringLiteral("The link could not be opened: %1").arg(Shown(text)));
    return {};
}

TOpenResult OpenAttachmentSafely(const QString& Path)
{
    if (Path.isEmpty())
        return Refused(TOpenRefusal::EmptyTarget, QStringLiteral("There is no file to open."));
    const QFileInfo given(Path);
    // The canonical path follows every link; it is empty when the file or
    // a link's target does not exist.
    const QString canonical = given.canonicalFilePath();
    if (canonical.isEmpty())
        return Refused(TOpenRefusal::FileMissing,
                       QStringLiteral("The file does not exist: %1").arg(Shown(Path)));
    const QFileInfo target(canonical);
    if (!target.isFile() || target.isSymLink())
        return Refused(TOpenRefusal::NotRegularFile,
                       QStringLiteral("Only files are opened, not folders or devices: %1").arg(Shown(Path)));
    // Both names count: the one the user sees and the one that opens.
    if ((target.permissions() & kExecute) || HasProgramSuffix(target) || HasProgramSuffix(given))
        return Refused(TOpenRefusal::Executable,
                       QStringLiteral("Programs and scripts are not opened: %1").arg(Shown(Path)));
    if (!OpenWithHandler(QUrl::fromLocalFile(canonical)))
        return Refused(TOpenRefusal::HandlerFailed,
                       QStringLiteral("The file could not be opened: %1").arg(Shown(Path)));
    return {};
}

void TellRefusal(const TOpenResult& Result)
{
    if (Result.Opened())
        return;
    MessageDlg(Result.Message, mtWarning, TMsgDlgButtons{mbOK});
}
