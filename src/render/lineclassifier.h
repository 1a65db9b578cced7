// Tests that recognise pieces of song text: directive lines, their per-user and per-instrument
// variants, link words and the direction the text runs in.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <Qt>

// Whose directive variants count as "ours": the current user (may be empty) and the current
// instrument's title. Read from the application's settings at the moment of use.
struct DirectiveOwner
{
    QString user;
    QString instrument;
};

class LineClassifier
{
public:
    // The line, trimmed of blanks and tabs, starts with "{" and the keyword, ignoring case.
    // A keyword is the directive name with or without its colon: "soc", "t:", "c-".
    static bool isKeyWordLine(QStringView line, const QString &keyword);
    static bool isKeyWordLine(QStringView line, const QStringList &keywords);

    // The keyword itself, or its form for the current instrument or the current user:
    // "c:" gives "c-Guitar:" and "c-Vocals:", "define" gives "define-Guitar".
    static bool isUserKeyWordLine(QStringView line, const QString &keyword, const DirectiveOwner &owner);
    static bool isUserKeyWordLine(QStringView line, const QStringList &keywords, const DirectiveOwner &owner);

    // The line is exactly one directive "{name-X: value}" (name compared case-sensitively) whose X is
    // neither the current user nor the current instrument: somebody else's line. The keyword must
    // contain a colon ("c:", "comment:"); one without is a programming error and answers false.
    static bool isEmptyUserKeyWordLine(QStringView line, const QString &keyword, const DirectiveOwner &owner);
    static bool isEmptyUserKeyWordLine(QStringView line, const QStringList &keywords, const DirectiveOwner &owner);

    // Shown and handled as a link: starts with "www.", "http" or "file:", or contains ".com" or ".de".
    static bool isLinkWord(QStringView word);
    // Whether a text may hold a link word: each holds "www.", "http", "file:", ".com" or ".de".
    static bool mayHoldLinkWord(QStringView text);

    // The text starts with the prefix, ignoring case as Qt does.
    static bool startsWithIgnoringCase(QStringView text, QStringView prefix);
    // The length of the keyword's variant for one name ("c:" and "Vocals": "c-Vocals:", "define": "define-Vocals")
    // when the text starts with it, ignoring case; else 0.
    static qsizetype variantLength(QStringView text, QStringView keyword, QStringView name);
};
