// SPDX-License-Identifier: MIT
#include "strace_reader.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <map>
#include <set>

namespace quillow::harness {

namespace {

// A double-quoted string in which a backslash escapes any character, so \" does not end it;
// capture 1 is the text inside, still escaped.
const QRegularExpression& quoted()
{
    static const QRegularExpression expression(R"re("((?:[^"\\]|\\.)*)")re");
    return expression;
}

// A trailing newline gives a last empty line, which no pattern matches.
QStringList linesOf(std::string_view trace)
{
    return QString::fromUtf8(trace.data(), static_cast<qsizetype>(trace.size())).split('\n');
}

std::string unescapedText(const QString& traced)
{
    return unescaped(traced.toStdString());
}

}  // namespace

// Octal runs give one byte each: \347\264\253 is three bytes, which together are one UTF-8
// character. A backslash as the last character is kept as it is.
std::string unescaped(std::string_view text)
{
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            bytes += text[i];
            continue;
        }
        const char next = text[++i];
        if (next >= '0' && next <= '7') {
            int value = 0;
            // At most three digits: in a\0011 the run is 001 and the last 1 stays a plain
            // character. The loop leaves i past the run, and the --i below makes up for the outer
            // loop's ++i.
            for (int digits = 0; digits < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7'; ++digits, ++i) {
                value = value * 8 + (text[i] - '0');
            }
            --i;
            bytes += static_cast<char>(value);
        } else if (next == 'x' && i + 2 < text.size()) {
            bytes += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            // Any other escaped character, such as \" or \\, gives that character.
            static const std::map<char, char> named = {{'n', '\n'}, {'t', '\t'}, {'r', '\r'}, {'v', '\v'}, {'f', '\f'}};
            const auto found = named.find(next);
            bytes += found == named.end() ? next : found->second;
        }
    }
    return bytes;
}

// Takes every quoted argument of every line, whatever the call, not only those that are paths.
std::vector<std::string> tracedPaths(std::string_view trace)
{
    std::vector<std::string> paths;
    for (const QString& line : linesOf(trace)) {
        auto matches = quoted().globalMatch(line);
        while (matches.hasNext()) paths.push_back(unescapedText(matches.next().captured(1)));
    }
    return paths;
}

std::vector<FileWrite> fileWrites(std::string_view trace)
{
    // A line that begins with a process id and a call name; "<... resumed>" and "+++ exited" lines
    // do not match.
    static const QRegularExpression callLine(R"re(^\d+\s+(\w+)\((.*)$)re");
    // With -y, the first argument shows a descriptor with its path in angle brackets, and AT_FDCWD
    // shows the working directory.
    static const QRegularExpression firstDescriptor(R"re(^(?:AT_FDCWD|\d+)<([^>]*)>)re");
    static const QRegularExpression writing(R"re(\bO_(WRONLY|RDWR|CREAT|TRUNC|APPEND|TMPFILE)\b)re");
    static const std::set<std::string> opens = {"open", "openat", "openat2", "creat"};
    static const std::set<std::string> pathChanges = {
        "mkdir",   "mkdirat",  "rmdir",  "unlink",   "unlinkat", "rename",    "renameat", "renameat2",
        "link",    "linkat",   "symlink", "symlinkat", "truncate", "chmod",     "fchmodat", "chown",
        "lchown",  "fchownat", "utime",  "utimes",   "utimensat", "futimesat", "mknod",    "mknodat",
        "setxattr", "lsetxattr", "removexattr", "lremovexattr"};
    static const std::set<std::string> descriptorWrites = {"write",    "writev",    "pwrite64", "pwritev",
                                                           "pwritev2", "ftruncate", "fallocate"};
    std::vector<FileWrite> writes;
    for (const QString& line : linesOf(trace)) {
        const auto call = callLine.match(line);
        if (!call.hasMatch()) continue;  // resumed calls were reported when they began
        const std::string name = call.captured(1).toStdString();
        const QString arguments = call.captured(2);
        const auto directory = firstDescriptor.match(arguments);
        const auto whole = [&](const QString& quotedPath) {
            const std::string path = unescapedText(quotedPath);
            // mkdir("图片") has no descriptor, so its relative path stays as called.
            if (path.starts_with('/') || !directory.hasMatch()) return path;
            return unescapedText(directory.captured(1)) + '/' + path;
        };
        if (opens.contains(name)) {
            const auto path = quoted().match(arguments);
            // An open without any writing flag, such as O_RDONLY alone, is skipped; creat always
            // writes.
            if (path.hasMatch() && (name == "creat" || writing.match(arguments).hasMatch())) {
                writes.push_back({name, whole(path.captured(1))});
            }
        } else if (pathChanges.contains(name)) {
            // Two-path calls such as renameat2 give one entry per quoted path, each made whole
            // with the first argument's directory.
            auto paths = quoted().globalMatch(arguments);
            while (paths.hasNext()) writes.push_back({name, whole(paths.next().captured(1))});
        } else if (descriptorWrites.contains(name) && directory.hasMatch()) {
            // Pipes, sockets, event counters and shared memory are no files.
            const QString target = directory.captured(1);
            // -y shows pipes and sockets as pipe:[…] or socket:[…], not as a path beginning with
            // '/'.
            if (target.startsWith('/') && !target.startsWith("/memfd:")) writes.push_back({name, unescapedText(target)});
        }
    }
    return writes;
}

}  // namespace quillow::harness
