// Compiling a filter: a lexer turns the text into tokens, a recursive-descent
// parser builds the tree and binds each comparison to its field, reading
// the literal as a value of the field's type. Matching walks the tree.
#include "platform/data/TFilterExpression.h"

#include "platform/core/Exceptions.h"
#include "platform/text/StrToDate.h"
#include "platform/text/TFormatSettings.h"

#include <QLocale>
#include <cmath>
#include <vector>

enum class CompareOp { Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual };

// And and Or nodes hold two or more children, Not holds exactly one, and Compare holds none. A
// Compare keeps a column index into the field defs, and so into each record's values, plus the
// literal already converted to that field's representation.
struct TFilterExpression::Node {
    enum Kind { And, Or, Not, Compare } kind = Compare;
    std::vector<std::unique_ptr<Node>> children;
    int field = 0;
    CompareOp op = CompareOp::Equal;
    TFieldValue literal;
};

namespace {

enum class Tok { Ident, Literal, Op, LParen, RParen, And, Or, Not, End };

struct Token {
    Tok kind = Tok::End;
    QString text;
    CompareOp op = CompareOp::Equal;
    // For the End token this is one past the text: in "A='1'" the End token's position is 6.
    int pos = 0; // 1-based, for messages
};

// A filter can be as long as the user or a table makes it; a message
// quotes at most this much of it, or of a token in it, and says so.
constexpr qsizetype MaxQuoted = 60;

// Example: a 100-character filter is quoted as its first 60 characters followed by "... (100
// characters)". A surrogate pair is never split.
QString Quoted(const QString& text)
{
    if (text.size() <= MaxQuoted)
        return text;
    qsizetype keep = MaxQuoted;
    if (text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.left(keep) + QStringLiteral("... (%1 characters)").arg(text.size());
}

bool isIdentStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

class Parser {
public:
    // Reading the first token here means tok_ already holds a token when ParseAll starts. The
    // parser keeps references, so the text and the field defs must outlive it.
    Parser(const QString& text, const TFieldDefs& fields) : text_(text), fields_(fields) { Advance(); }

    std::unique_ptr<TFilterExpression::Node> ParseAll()
    {
        auto root = ParseOr(0);
        // A complete expression followed by more text raises. In "A = '1' B" the message names 'B'
        // at position 9.
        if (tok_.kind != Tok::End)
            Fail(QStringLiteral("unexpected %1 at position %2").arg(Describe(tok_)).arg(tok_.pos));
        return root;
    }

private:
    using Node = TFilterExpression::Node;

    [[noreturn]] void Fail(const QString& what) const
    {
        throw EDatabaseError(QStringLiteral("Invalid filter \"%1\": %2").arg(Quoted(text_), what));
    }

    static QString Describe(const Token& t)
    {
        switch (t.kind) {
        case Tok::End: return QStringLiteral("end of filter");
        case Tok::Literal: return QStringLiteral("literal '%1'").arg(Quoted(t.text));
        default: return QStringLiteral("'%1'").arg(Quoted(t.text));
        }
    }

    void Advance() { tok_ = Lex(); }

    Token Lex()
    {
        // Whitespace between tokens is skipped, and t.pos records where the token itself begins.
        while (pos_ < text_.size() && text_.at(pos_).isSpace())
            ++pos_;
        Token t;
        t.pos = static_cast<int>(pos_) + 1;
        if (pos_ >= text_.size())
            return t;
        const QChar c = text_.at(pos_);
        if (c == u'\'')
            return LexLiteral(t);
        if (isIdentStart(c)) {
            const qsizetype start = pos_;
            while (pos_ < text_.size() && isIdentChar(text_.at(pos_)))
                ++pos_;
            t.text = text_.mid(start, pos_ - start);
            // The words AND, OR and NOT in any letter case always become keywords and never name a
            // field.
            t.kind = Keyword(t.text);
            return t;
        }
        // Every other token is a single character; anything besides ( ) = < > raises below.
        ++pos_;
        t.text = QString(c);
        switch (c.unicode()) {
        case u'(': t.kind = Tok::LParen; return t;
        case u')': t.kind = Tok::RParen; return t;
        case u'=': t.kind = Tok::Op; t.op = CompareOp::Equal; return t;
        case u'<':
        case u'>': return LexRelation(t, c);
        default: break;
        }
        // Double quotes get their own message, since apostrophes are the only quote.
        if (c == u'"')
            Fail(QStringLiteral("literals are quoted with apostrophes, not '\"' (position %1)").arg(t.pos));
        Fail(QStringLiteral("unexpected character '%1' at position %2").arg(c).arg(t.pos));
    }

    Token LexRelation(Token t, QChar first)
    {
        t.kind = Tok::Op;
        // A null QChar at the end of the text makes a trailing "<" a plain Less.
        const QChar next = pos_ < text_.size() ? text_.at(pos_) : QChar();
        if (first == u'<' && next == u'>') {
            ++pos_;
            t.op = CompareOp::NotEqual;
        } else if (next == u'=') {
            ++pos_;
            t.op = first == u'<' ? CompareOp::LessEqual : CompareOp::GreaterEqual;
        } else {
            t.op = first == u'<' ? CompareOp::Less : CompareOp::Greater;
        }
        // t.pos is 1-based, so t.pos - 1 is the start index. For "<=" at index 4, pos_ is 6 here
        // and mid(4, 2) yields "<=".
        t.text = text_.mid(t.pos - 1, pos_ - (t.pos - 1));
        return t;
    }

    Token LexLiteral(Token t)
    {
        ++pos_; // opening apostrophe
        QString value;
        for (;;) {
            if (pos_ >= text_.size())
                Fail(QStringLiteral("the literal starting at position %1 has no closing apostrophe").arg(t.pos));
            const QChar c = text_.at(pos_++);
            if (c != u'\'') {
                value += c;
                continue;
            }
            // A doubled apostrophe stands for one apostrophe: 'it''s' yields it's.
            if (pos_ < text_.size() && text_.at(pos_) == u'\'') {
                value += c;
                ++pos_;
                continue;
            }
            break;
        }
        t.kind = Tok::Literal;
        t.text = value;
        return t;
    }

    static Tok Keyword(const QString& word)
    {
        if (word.compare(QLatin1String("AND"), Qt::CaseInsensitive) == 0)
            return Tok::And;
        if (word.compare(QLatin1String("OR"), Qt::CaseInsensitive) == 0)
            return Tok::Or;
        if (word.compare(QLatin1String("NOT"), Qt::CaseInsensitive) == 0)
            return Tok::Not;
        return Tok::Ident;
    }

    // AND and OR chains are flat lists, so that a long chain nests no deeper
    // than a short one.
    std::unique_ptr<Node> ParseChain(int depth, Tok joiner, Node::Kind kind)
    {
        // For OR the operands are AND chains, and for AND they are NOT, parenthesis or comparison
        // terms. So "A='1' OR B='2' AND C='3'" groups the AND first. Chains pass depth on
        // unchanged.
        auto first = joiner == Tok::Or ? ParseChain(depth, Tok::And, Node::And) : ParseNot(depth);
        // A single operand is returned bare, with no one-child chain around it.
        if (tok_.kind != joiner)
            return first;
        auto chain = std::make_unique<Node>();
        chain->kind = kind;
        chain->children.push_back(std::move(first));
        while (tok_.kind == joiner) {
            Advance();
            chain->children.push_back(joiner == Tok::Or ? ParseChain(depth, Tok::And, Node::And) : ParseNot(depth));
        }
        return chain;
    }

    std::unique_ptr<Node> ParseOr(int depth) { return ParseChain(depth, Tok::Or, Node::Or); }

    std::unique_ptr<Node> ParseNot(int depth)
    {
        // Depth grows only with NOT and parentheses, so a thousand ANDs in a row stay at one
        // level.
        if (depth >= TFilterExpression::MaxDepth)
            Fail(QStringLiteral("nested deeper than %1 levels at position %2").arg(TFilterExpression::MaxDepth).arg(tok_.pos));
        if (tok_.kind == Tok::Not) {
            Advance();
            auto node = std::make_unique<Node>();
            node->kind = Node::Not;
            node->children.push_back(ParseNot(depth + 1));
            return node;
        }
        if (tok_.kind == Tok::LParen) {
            const int open = tok_.pos;
            Advance();
            // Parentheses produce no node of their own; the inner tree is returned as it is.
            auto inner = ParseOr(depth + 1);
            if (tok_.kind != Tok::RParen)
                Fail(QStringLiteral("the '(' at position %1 is not closed (found %2 at position %3)")
                         .arg(open)
                         .arg(Describe(tok_))
                         .arg(tok_.pos));
            Advance();
            return inner;
        }
        return ParseComparison();
    }

    std::unique_ptr<Node> ParseComparison()
    {
        // A comparison takes one field name and one quoted literal, in either order; two names or
        // two literals raise below.
        if (tok_.kind != Tok::Ident && tok_.kind != Tok::Literal)
            Fail(QStringLiteral("expected a field name or a quoted literal at position %1, found %2")
                     .arg(tok_.pos)
                     .arg(Describe(tok_)));
        const Token left = tok_;
        Advance();
        if (tok_.kind != Tok::Op)
            Fail(QStringLiteral("expected =, <>, <, >, <= or >= at position %1, found %2").arg(tok_.pos).arg(Describe(tok_)));
        CompareOp op = tok_.op;
        Advance();
        const Token right = tok_;
        Token field = left;
        Token literal = right;
        if (left.kind == Tok::Literal) {
            if (right.kind != Tok::Ident)
                Fail(QStringLiteral("expected a field name at position %1, found %2").arg(right.pos).arg(Describe(right)));
            field = right;
            literal = left;
            // With the literal first, the operator is mirrored: "'5' < Qty" becomes Qty > '5'.
            op = Mirror(op);
        } else if (right.kind != Tok::Literal) {
            Fail(QStringLiteral("expected a quoted literal at position %1, found %2").arg(right.pos).arg(Describe(right)));
        }
        // The right-hand token is consumed only after it has been checked.
        Advance();
        return Bind(field, op, literal);
    }

    static CompareOp Mirror(CompareOp op)
    {
        switch (op) {
        case CompareOp::Less: return CompareOp::Greater;
        case CompareOp::Greater: return CompareOp::Less;
        case CompareOp::LessEqual: return CompareOp::GreaterEqual;
        case CompareOp::GreaterEqual: return CompareOp::LessEqual;
        default: return op;
        }
    }

    std::unique_ptr<Node> Bind(const Token& field, CompareOp op, const Token& literal)
    {
        int index = -1;
        // The first case-insensitive match wins, the same rule TFields::FindField uses.
        for (size_t i = 0; i < fields_.size(); ++i)
            if (fields_[i].Name.compare(field.text, Qt::CaseInsensitive) == 0) {
                index = static_cast<int>(i);
                break;
            }
        if (index < 0)
            Fail(QStringLiteral("field '%1' (position %2) not found").arg(Quoted(field.text)).arg(field.pos));
        auto node = std::make_unique<Node>();
        node->kind = Node::Compare;
        node->field = index;
        node->op = op;
        // Converting now means a bad literal raises at compile time, and matching compares like
        // representations only.
        node->literal = ReadLiteral(fields_[static_cast<size_t>(index)], literal);
        return node;
    }

    TFieldValue ReadLiteral(const TFieldDef& def, const Token& literal) const
    {
        const QString text = literal.text.trimmed();
        auto bad = [&](const QString& expected) { BadLiteral(def, literal, expected); };
        bool ok = false;
        switch (def.DataType) {
        // String literals are kept untrimmed, so ' a' matches only a value with a leading space;
        // other types are trimmed first.
        case ftString: return literal.text;
        case ftInteger: {
            // '12' gives 12, while '1.5' or a value outside the qint64 range fails.
            const qint64 v = text.toLongLong(&ok);
            if (!ok)
                bad(QStringLiteral("an integer"));
            return v;
        }
        case ftFloat: {
            const double v = QLocale::c().toDouble(text, &ok);
            if (!ok || !std::isfinite(v))
                bad(QStringLiteral("a number"));
            return v;
        }
        case ftBoolean:
            if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                return true;
            if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                return false;
            // BadLiteral never returns, so control cannot run on into the date case.
            BadLiteral(def, literal, QStringLiteral("True or False"));
        case ftDateTime: {
            TDateTime v = 0;
            if (!TryStrToDateTime(text, v))
                bad(QStringLiteral("a date in the short date format %1").arg(FormatSettings().ShortDateFormat));
            return v;
        }
        case ftUnknown: break;
        }
        // ftUnknown fields cannot be compared.
        BadLiteral(def, literal, QStringLiteral("comparable"));
    }

    [[noreturn]] void BadLiteral(const TFieldDef& def, const Token& literal, const QString& expected) const
    {
        Fail(QStringLiteral("'%1' (position %2) is not %3 for field '%4'")
                 .arg(Quoted(literal.text))
                 .arg(literal.pos)
                 .arg(expected, def.Name));
    }

    const QString& text_;
    const TFieldDefs& fields_;
    qsizetype pos_ = 0;
    Token tok_;
};

// Every operator is derived from == and < alone; for example, GreaterEqual is !(a < b).
template <class T>
bool Relate(const T& a, const T& b, CompareOp op)
{
    switch (op) {
    case CompareOp::Equal: return a == b;
    case CompareOp::NotEqual: return !(a == b);
    case CompareOp::Less: return a < b;
    case CompareOp::Greater: return b < a;
    case CompareOp::LessEqual: return !(b < a);
    case CompareOp::GreaterEqual: return !(a < b);
    }
    return false;
}

// The record value and the literal must hold the same alternative. A null or mismatched value
// never matches, not even with <>. Strings compare case-sensitively through the sign of
// QString::compare: "b" against 'a' gives a positive result, so Greater holds because 0 <
// positive.
bool CompareValue(const TFieldValue& value, const TFilterExpression::Node& node)
{
    if (const auto* s = std::get_if<QString>(&value)) {
        const auto* lit = std::get_if<QString>(&node.literal);
        return lit && Relate(QString::compare(*s, *lit, Qt::CaseSensitive), 0, node.op);
    }
    if (const auto* i = std::get_if<qint64>(&value)) {
        const auto* lit = std::get_if<qint64>(&node.literal);
        return lit && Relate(*i, *lit, node.op);
    }
    if (const auto* d = std::get_if<double>(&value)) {
        const auto* lit = std::get_if<double>(&node.literal);
        return lit && Relate(*d, *lit, node.op);
    }
    if (const auto* b = std::get_if<bool>(&value)) {
        const auto* lit = std::get_if<bool>(&node.literal);
        return lit && Relate(*b, *lit, node.op);
    }
    return false; // null
}

// And stops at the first false child and Or at the first true one, so later children are not
// evaluated.
bool Evaluate(const TFilterExpression::Node& node, const TRecordValues& values)
{
    using Node = TFilterExpression::Node;
    switch (node.kind) {
    case Node::And:
        for (const auto& c : node.children)
            if (!Evaluate(*c, values))
                return false;
        return true;
    case Node::Or:
        for (const auto& c : node.children)
            if (Evaluate(*c, values))
                return true;
        return false;
    case Node::Not: return !Evaluate(*node.children.front(), values);
    case Node::Compare: break;
    }
    const auto index = static_cast<size_t>(node.field);
    // A column index past the end of the record's values counts as no match.
    return index < values.size() && CompareValue(values[index], node);
}

} // namespace

TFilterExpression::TFilterExpression() = default;
TFilterExpression::TFilterExpression(TFilterExpression&&) noexcept = default;
TFilterExpression& TFilterExpression::operator=(TFilterExpression&&) noexcept = default;
TFilterExpression::~TFilterExpression() = default;

TFilterExpression TFilterExpression::Compile(const QString& Text, const TFieldDefs& Fields)
{
    TFilterExpression result;
    // Blank or whitespace-only text yields no tree, and Matches then accepts every record.
    if (Text.trimmed().isEmpty())
        return result;
    Parser parser(Text, Fields);
    // Any syntax, field or literal error raises EDatabaseError here, before a result is returned.
    result.root_ = parser.ParseAll();
    return result;
}

bool TFilterExpression::Matches(const TRecordValues& Values) const
{
    return !root_ || Evaluate(*root_, Values);
}
