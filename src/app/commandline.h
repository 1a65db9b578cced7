// What a start was asked on its command line: to run and open song files, or only to answer on the terminal.
#pragma once

#include <QCoreApplication>
#include <QStringList>

#include <vector>

class QTextStream;

// Read before any window system is reached, so that help, the version and a refused option need no display.
// Every argument that begins with "-" is an option, never a file: ours, or one of Qt's own, which goes on to
// the application object with its value. After "--" every argument is a file; "-" alone is a file name too.
class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    enum class Request { Run, Help, Version, Refused };

    // arguments as main() received them, the program first.
    explicit CommandLine(int argc, char **argv);
    explicit CommandLine(const QStringList &arguments);

    Request request() const { return m_request; }
    // The files to open, in the order given, as given (relative ones too).
    const QStringList &files() const { return m_files; }
    // The program and Qt's own options with their values, for the application object (which keeps the
    // pointers): files never reach it, so none is taken for one of its options.
    std::vector<char *> applicationArguments(int argc, char **argv) const;

    // For every request but Run: writes the help or the version to out, or the refusal to errors, and answers
    // the exit status.
    int answer(QTextStream &out, QTextStream &errors) const;

private:
    void read(const QStringList &arguments);
    void answerOnly(Request request);
    // Answers how many arguments Qt's option at index takes (the option itself included); 0 when it is none.
    static int qtOptionLength(const QStringList &arguments, qsizetype index);
    QString usage() const;

    Request m_request = Request::Run;
    QString m_program;
    QStringList m_files;
    // Indexes of the arguments that go to the application object, the program's own first.
    QList<qsizetype> m_applicationArguments;
    QString m_refusedOption;
};
