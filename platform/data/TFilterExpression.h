#pragma once
// The filter language of datasets, compiled once against the dataset's
// fields and then matched against every record.
//
//   filter     := orExpr
//   orExpr     := andExpr { OR andExpr }
//   andExpr    := notExpr { AND notExpr }
//   notExpr    := NOT notExpr | '(' orExpr ')' | comparison
//   comparison := FIELD op 'literal' | 'literal' op FIELD
//   op         := = | <> | < | > | <= | >=
//
// Keywords and field names ignore letter case; a literal is quoted with
// apostrophes, an apostrophe inside it doubled. The literal is read as a
// value of the field's type when the filter is compiled: a date-time field
// reads it in the locale's short date format (FormatSettings), optionally
// followed by a time. Strings compare case-sensitively, character by
// character. A null field value makes its comparison false.
//
// Any text either compiles or raises EDatabaseError with a message that
// quotes the filter and says what is wrong where; nesting is limited so
// that no input can exhaust the stack.
#include "platform/data/TFieldDef.h"

#include <QString>
#include <memory>

class TFilterExpression {
public:
    struct Node;

    // Raises EDatabaseError for a malformed filter or an unknown field.
    // An empty or blank text compiles to a filter that accepts every record.
    static TFilterExpression Compile(const QString& Text, const TFieldDefs& Fields);

    TFilterExpression();
    TFilterExpression(TFilterExpression&&) noexcept;
    TFilterExpression& operator=(TFilterExpression&&) noexcept;
    ~TFilterExpression();

    bool Matches(const TRecordValues& Values) const;
    bool AcceptsAll() const { return !root_; }

    // Deepest nesting of NOT and parentheses accepted.
    static constexpr int MaxDepth = 64;

private:
    std::unique_ptr<Node> root_;
};
