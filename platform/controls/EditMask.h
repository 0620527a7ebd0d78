#pragma once
// Edit masks in the classic syntax, translated to Qt's input masks.
//
// Classic mask characters: 0 digit required, 9 digit optional, # digit or
// sign optional, L letter required, l letter optional, A letter or digit
// required, a letter or digit optional, C any character required, c any
// character optional; > upper-cases, < lower-cases and <> stops case
// conversion for the characters that follow; \ takes the next character
// literally; a leading ! is accepted and ignored; every other character is
// a literal. A suffix ";S;B" says whether the literals are part of the
// text (S = 0: no, anything else: yes, the default) and gives the blank
// character shown in unfilled positions (default '_').
//
// Masks come with item data and are untrusted: a mask that cannot be
// translated (a dangling \, no input position, too long, characters Qt
// cannot mask) is not an error but no mask at all, so the text stays
// editable.
#include <QString>
#include <QStringView>
#include <vector>

struct TQtEditMask {
    // False for an empty or unusable mask: edit without a mask.
    bool Valid = false;
    // For QLineEdit::setInputMask, blank character suffix included; empty
    // when not Valid.
    QString InputMask;
    bool SaveLiterals = true;
    QChar Blank = QLatin1Char('_');
    // One entry per shown position: true for a literal, false for an input
    // position.
    std::vector<bool> Literal;
};

// The longest mask (in shown positions) that is translated.
constexpr int MaxEditMaskPositions = 1024;

TQtEditMask EditMaskToQt(QStringView EditMask);

// The text of a masked edit from what it shows (literals and blanks in
// place): literals only when the mask saves them, unfilled positions as
// spaces, and an empty text when no position is filled. Shown text that
// does not fit the mask comes back unchanged.
QString MaskedText(const TQtEditMask& Mask, QStringView EditText);
