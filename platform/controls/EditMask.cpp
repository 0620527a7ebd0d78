/*
 * Translates a classic edit mask into a Qt input mask plus a per-position literal map, and turns
 * the text a masked edit shows back into the text to store. EditMaskToQt walks the mask once. It
 * emits Qt slot characters and escaped literals, records one Literal entry per shown position,
 * then reads the ";save;blank" suffix. MaskedText uses that Literal vector to decide, position by
 * position, what to keep. A rejected mask returns a default-constructed result that is not Valid.
 */
#include "platform/controls/EditMask.h"

namespace {

// Characters with a meaning in Qt's input masks: a classic literal that is
// one of them must be escaped.
bool IsQtMaskMeta(QChar c)
{
    // The same set serves literals written after a backslash and plain literal characters, so
    // either kind reaches Qt as a literal.
    static const QString meta = QStringLiteral("AaNnXx90DdHhBb#><![]{};\\");
    return meta.contains(c);
}

// Gives Qt's slot character of the same kind, or a null QChar when c is not an input character, so
// that the caller treats it as a literal; classic '0' (digit required) becomes Qt '9', and classic
// '9' (digit optional) becomes Qt '0'.
QChar QtSlot(QChar c)
{
    switch (c.unicode()) {
    case '0': return QLatin1Char('9');
    case '9': return QLatin1Char('0');
    case '#': return QLatin1Char('#');
    case 'L': return QLatin1Char('A');
    case 'l': return QLatin1Char('a');
    case 'A': return QLatin1Char('N');
    case 'a': return QLatin1Char('n');
    case 'C': return QLatin1Char('X');
    case 'c': return QLatin1Char('x');
    default: return QChar();
    }
}

} // namespace

TQtEditMask EditMaskToQt(QStringView EditMask)
{
    TQtEditMask result;
    TQtEditMask invalid;
    QString mask;
    int i = 0;
    const int n = static_cast<int>(EditMask.size());
    bool hasInput = false;
    // The mask part ends at the first ';' that is not escaped.
    for (; i < n; ++i) {
        const QChar c = EditMask[i];
        // Surrogates and NUL make the whole mask unusable rather than being passed to Qt.
        if (c.isSurrogate() || c.isNull())
            return invalid;
        if (c == QLatin1Char(';'))
            break;
        if (c == QLatin1Char('\\')) {
            if (i + 1 >= n || EditMask[i + 1].isSurrogate() || EditMask[i + 1].isNull())
                return invalid;
            // The escaped character is consumed here; classic "\0" reaches Qt as "\0" (a literal
            // zero), while "\-" reaches it as a bare "-".
            const QChar lit = EditMask[++i];
            if (IsQtMaskMeta(lit))
                mask += QLatin1Char('\\');
            mask += lit;
            result.Literal.push_back(true);
        } else if (c == QLatin1Char('!') && result.Literal.empty() && mask.isEmpty()) {
            // Classic: blanks lead rather than trail; Qt has no such mode.
        } else if (c == QLatin1Char('<') && i + 1 < n && EditMask[i + 1] == QLatin1Char('>')) {
            // Qt's '!' turns case conversion off; i also skips the '>' of the pair.
            mask += QLatin1Char('!');
            ++i;
        } else if (c == QLatin1Char('>') || c == QLatin1Char('<')) {
            // Case switches occupy no shown position, so they add no Literal entry.
            mask += c;
        } else if (const QChar slot = QtSlot(c); !slot.isNull()) {
            mask += slot;
            result.Literal.push_back(false);
            hasInput = true;
        } else {
            if (IsQtMaskMeta(c))
                mask += QLatin1Char('\\');
            mask += c;
            result.Literal.push_back(true);
        }
        // Checked after each step, so a mask of 1025 shown positions is refused.
        if (static_cast<int>(result.Literal.size()) > MaxEditMaskPositions)
            return invalid;
    }
    // A mask made only of literals, such as "(--)", is refused.
    if (!hasInput)
        return invalid;
    // The suffix: ";save;blank".
    if (i < n) {
        // For "000;0;*": save is "0", so SaveLiterals turns false, and the blank becomes '*'; any
        // save part other than a trimmed "0", including an empty one, keeps literals.
        const QStringView rest = EditMask.mid(i + 1);
        const qsizetype second = rest.indexOf(QLatin1Char(';'));
        const QStringView save = second < 0 ? rest : rest.left(second);
        if (save.trimmed() == QLatin1String("0"))
            result.SaveLiterals = false;
        if (second >= 0) {
            const QStringView blank = rest.mid(second + 1);
            // Only the first character counts; an empty or unusable one keeps '_'.
            if (!blank.isEmpty() && !blank[0].isSurrogate() && !blank[0].isNull())
                result.Blank = blank[0];
        }
    }
    result.Valid = true;
    result.InputMask = mask + QLatin1Char(';') + result.Blank;
    return result;
}

QString MaskedText(const TQtEditMask& Mask, QStringView EditText)
{
    // The shown text must have exactly one character per mask position.
    if (!Mask.Valid || static_cast<size_t>(EditText.size()) != Mask.Literal.size())
        return EditText.toString();
    QString text;
    bool filled = false;
    // For mask "00-00" saving literals with blank '_', shown "1_-__" gives "1 -  "; shown "__-__"
    // fills nothing and gives an empty text.
    for (size_t p = 0; p < Mask.Literal.size(); ++p) {
        const QChar c = EditText[static_cast<qsizetype>(p)];
        if (Mask.Literal[p]) {
            if (Mask.SaveLiterals)
                text += c;
        } else if (c == Mask.Blank) {
            text += QLatin1Char(' ');
        } else {
            text += c;
            filled = true;
        }
    }
    return filled ? text : QString();
}
