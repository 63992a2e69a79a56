#include "engine/Drive/DriveScript.h"

#include "engine/Drive/DriveKeys.h"
#include "engine/Platform/BoundedFile.h"

#include <charconv>
#include <cmath>
#include <map>

namespace ds {

namespace {

constexpr std::size_t kMaxScriptBytes = 1 << 20;

using Verb = DriveCommand::Verb;

// A word of a line: its text with quotes removed, and where it began in the line.
struct Token {
    std::string text;
    std::size_t start = 0;
    std::size_t end = 0;
    bool quoted = false;
};

// Splits a line into words; false when a quote is left open.
bool Tokenize(std::string_view line, std::vector<Token>& tokens) {
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size())
            return true;
        Token token;
        token.start = i;
        if (line[i] == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\'))
                    token.text.push_back(line[i++]);
                else
                    token.text.push_back(c);
            }
            if (!closed)
                return false;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t')
                token.text.push_back(line[i++]);
        }
        token.end = i;
        tokens.push_back(std::move(token));
    }
}

std::optional<double> Number(const std::string& text) {
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The words from `first` to `last` (exclusive) as one argument: a single quoted word as it was
// quoted, otherwise the line's own text from the first word's start to the last word's end.
std::string Span(std::string_view line, const std::vector<Token>& tokens, std::size_t first,
                 std::size_t last) {
    if (last == first + 1 && tokens[first].quoted)
        return tokens[first].text;
    return std::string(
        line.substr(tokens[first].start, tokens[last - 1].end - tokens[first].start));
}

struct Grammar {
    Verb verb;
    // Words before the numbers: 0 (numbers only), 1 (a subject) or 2 (subject and text).
    int words;
    // Exact count of numbers, or -1 for one optional time-out.
    int numbers;
};

const std::map<std::string, Grammar, std::less<>>& Verbs() {
    static const std::map<std::string, Grammar, std::less<>> verbs = {
        {"wait-scene", {Verb::WaitScene, 1, -1}},
        {"wait", {Verb::Wait, 0, 1}},
        {"wait-visible", {Verb::WaitVisible, 1, -1}},
        {"tap", {Verb::Tap, 1, 0}},
        {"drag", {Verb::Drag, 0, 5}},
        {"circle", {Verb::Circle, 0, 5}},
        {"type", {Verb::Type, 1, 0}},
        {"key", {Verb::Key, 1, 0}},
        {"expect-visible", {Verb::ExpectVisible, 1, 0}},
        {"expect-hidden", {Verb::ExpectHidden, 1, 0}},
        {"wait-hidden", {Verb::WaitHidden, 1, -1}},
        {"expect-text", {Verb::ExpectText, 2, 0}},
        {"expect-count", {Verb::ExpectCount, 1, 1}},
        {"shot", {Verb::Shot, 1, 0}},
        {"dump-prefs", {Verb::DumpPrefs, 1, 0}},
        {"debug", {Verb::Debug, 1, 0}},
        {"quit", {Verb::Quit, 0, 0}},
    };
    return verbs;
}

// Reads one command line; an empty `why` on success.
DriveCommand ReadCommand(std::string_view line, int number, std::string& why) {
    DriveCommand command;
    command.line = number;
    command.source = std::string(line);
    std::vector<Token> tokens;
    if (!Tokenize(line, tokens)) {
        why = "a quote is not closed";
        return command;
    }
    const auto found = Verbs().find(tokens[0].text);
    if (found == Verbs().end()) {
        why = "unknown command '" + tokens[0].text + "'";
        return command;
    }
    const Grammar& g = found->second;
    command.verb = g.verb;
    const std::string& name = found->first;
    std::size_t end = tokens.size();

    if (g.numbers != 0) {
        // Numbers close the line: all of it for drag, circle and wait, the count after
        // expect-count's subject, one optional time-out after other subjects.
        const std::size_t count =
            g.numbers > 0
                ? static_cast<std::size_t>(g.numbers)
                : (tokens.size() > 2 && !tokens.back().quoted && Number(tokens.back().text) ? 1
                                                                                            : 0);
        // A subject before exact numbers (expect-count) takes at least one word.
        const std::size_t least = count + 1 + static_cast<std::size_t>(g.words);
        if (g.numbers > 0 && (g.words == 0 ? tokens.size() != count + 1 : tokens.size() < least)) {
            why = name + " takes " + std::to_string(count) + " number" + (count > 1 ? "s" : "");
            return command;
        }
        for (std::size_t i = tokens.size() - count; i < tokens.size(); ++i) {
            const auto value = Number(tokens[i].text);
            if (!value) {
                why = "'" + tokens[i].text + "' is not a number";
                return command;
            }
            command.numbers.push_back(*value);
        }
        end = tokens.size() - count;
    }
    if (g.words == 0 && end > 1) {
        why = name + " takes no other arguments";
        return command;
    }
    if (g.words >= 1) {
        if (end < 1 + static_cast<std::size_t>(g.words)) {
            why = name + " needs " + (g.words == 2 ? "a target and a text" : "an argument");
            return command;
        }
        if (g.words == 2) {
            command.subject = tokens[1].text;
            command.expected = Span(line, tokens, 2, end);
        } else {
            command.subject = Span(line, tokens, 1, end);
        }
    }

    for (const double value : command.numbers) {
        if ((g.verb == Verb::Wait || g.numbers < 0) && value < 0.0)
            why = "a time cannot be negative";
    }
    if (g.verb == Verb::ExpectCount &&
        (command.numbers[0] < 0.0 || command.numbers[0] != std::floor(command.numbers[0])))
        why = "a count is a whole number from 0";
    if ((g.verb == Verb::Drag || g.verb == Verb::Circle) && command.numbers.back() <= 0.0)
        why = name + " needs a duration above 0 seconds";
    if (g.verb == Verb::Circle && (command.numbers[2] <= 0.0 || command.numbers[3] == 0.0))
        why = "circle needs a radius above 0 and a number of turns other than 0";
    if (g.verb == Verb::Key && !DriveKeys::Find(command.subject))
        why = "unknown key '" + command.subject + "'";
    if (g.numbers < 0)
        command.timeout =
            command.numbers.empty() ? DriveScript::kDefaultTimeout : command.numbers[0];
    return command;
}

}  // namespace

std::optional<DriveScript> DriveScript::Parse(std::string_view text, std::string& error) {
    DriveScript script;
    int number = 0;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t stop = text.find('\n', at);
        if (stop == std::string_view::npos)
            stop = text.size();
        std::string_view line = text.substr(at, stop - at);
        at = stop + 1;
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#')
            continue;
        line = line.substr(first);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
        std::string why;
        DriveCommand command = ReadCommand(line, number, why);
        if (!why.empty()) {
            error = "line " + std::to_string(number) + ": " + why;
            return std::nullopt;
        }
        script.commands.push_back(std::move(command));
    }
    return script;
}

std::optional<DriveScript> DriveScript::Load(const std::filesystem::path& file,
                                             std::string& error) {
    const BoundedFile::Result read = BoundedFile::Read(file, kMaxScriptBytes);
    if (!read.bytes) {
        error = read.error;
        return std::nullopt;
    }
    return Parse(*read.bytes, error);
}

}  // namespace ds
