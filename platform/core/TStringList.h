#pragma once
// A list of strings that reports every change once through OnChange.
// Changes inside BeginUpdate/EndUpdate report once, at the outermost
// EndUpdate, and only when something did change.
#include "platform/core/Events.h"
#include "platform/core/TPersistent.h"

#include <QString>
#include <QStringList>

class TStringList : public TPersistent {
public:
    TStringList() = default;
    TStringList(const TStringList&) = delete;
    TStringList& operator=(const TStringList&) = delete;

    int Count() const { return static_cast<int>(lines_.size()); }
    // The line at Index; an empty string for an index out of range.
    QString Strings(int Index) const;
    void SetStrings(int Index, const QString& S);
    const QStringList& Lines() const { return lines_; }

    int Add(const QString& S);
    void Insert(int Index, const QString& S);
    void Delete(int Index);
    void Clear();
    // The index of the first line equal to S (case-insensitive), or -1.
    int IndexOf(const QString& S) const;

    void Assign(const TPersistent* Source) override;
    void SetLines(const QStringList& lines);

    // Every line followed by LineBreak. Setting splits at CR LF, CR or LF.
    QString Text() const;
    void SetText(const QString& value);
    const QString& LineBreak() const { return lineBreak_; }
    void SetLineBreak(const QString& value) { lineBreak_ = value; }

    void BeginUpdate() { ++updateCount_; }
    void EndUpdate();

    TNotifyEvent OnChange;

private:
    void Changed();

    QStringList lines_;
    QString lineBreak_ = QStringLiteral("\r\n");
    int updateCount_ = 0;
    bool changedInUpdate_ = false;
};
