/*
 * Turns the text of an input script into a list of changes, each stamped with its frame. Load
 * reads the file and Parse walks its lines: ReadFrame works out the frame, ReadChange looks up the
 * verb in Verbs, and the verb's reader takes its values from a LineReader. Errors grow on the way
 * back: the LineReader keeps the first reason, ReadChange adds the verb and its usage, Parse the
 * source and line. One bad line means no script at all. Entries end up in frame order, because a
 * frame below the previous one is rejected.
 */
#include "engine/input/InputScript.h"

#include "engine/input/InputNames.h"
#include "engine/text/Parse.h"
#include "engine/text/Strings.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <utility>

namespace engine {
namespace {

using Change = InputScript::Change;

// The words a script may use, with their values. Copying such a list copies only a view of the
// pairs, so the tables below can be passed by value.
template <class T>
using Names = std::initializer_list<std::pair<std::string_view, T>>;

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t QuotedLength = 40;

const Names<KeyCode> KeyNames{{"Escape", KeyCode::Escape},         {"Space", KeyCode::Space},
                              {"Return", KeyCode::Return},         {"LeftArrow", KeyCode::LeftArrow},
                              {"RightArrow", KeyCode::RightArrow}, {"UpArrow", KeyCode::UpArrow},
                              {"DownArrow", KeyCode::DownArrow}};
const Names<TouchPhase> PhaseNames{{"began", TouchPhase::Began},
                                   {"moved", TouchPhase::Moved},
                                   {"stationary", TouchPhase::Stationary},
                                   {"ended", TouchPhase::Ended},
                                   {"canceled", TouchPhase::Canceled}};
const Names<std::string_view> AxisNames{
    {AxisHorizontal, AxisHorizontal}, {AxisVertical, AxisVertical}, {AxisTrigger, AxisTrigger}};
const Names<std::string_view> ButtonNames{{ButtonFire, ButtonFire}};
const Names<bool> DownUp{{"down", true}, {"up", false}};
const Names<bool> ConnectDisconnect{{"connect", true}, {"disconnect", false}};
const Names<bool> OnOff{{"on", true}, {"off", false}};

// A word as an error shows it: short, and without control characters that would garble a terminal.
std::string Quote(std::string_view word) {
    std::string text = "'";
    for (const char c : word.substr(0, QuotedLength)) {
        // Plain char may be signed. Without the cast, bytes from 0x80 up would be negative, count
        // as below 0x20 and turn accented letters into question marks.
        const auto byte = static_cast<unsigned char>(c);
        text += byte < 0x20 || byte == 0x7f ? '?' : c;
    }
    // A word of exactly 40 bytes is shown whole; from 41 on it is cut and marked with dots.
    return text + (word.size() > QuotedLength ? "...'" : "'");
}

// The words are views into the line, so the script's text must outlive them.
std::vector<std::string_view> SplitWords(std::string_view line) {
    // A '#' starts a comment even inside a word: "tap 1 2#x" leaves "tap", "1" and "2". Without
    // one, find returns npos and the whole line is kept.
    line = line.substr(0, line.find('#'));
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        if (IsBlank(line[at])) {
            ++at;
            continue;
        }
        const std::size_t start = at;
        while (at < line.size() && !IsBlank(line[at])) {
            ++at;
        }
        words.push_back(line.substr(start, at - start));
    }
    return words;
}

// Keeps signs and empty words away from ParseInt, so the numbers read through it are plain digits
// such as "12", not "+12" or "-1".
bool AllDigits(std::string_view word) {
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The words of one change after its name, read in turn. The first read that fails keeps its
// reason; the reads after it fail too.
class LineReader {
public:
    explicit LineReader(std::vector<std::string_view> words) : _words(std::move(words)) {}

    bool More() const { return _next < _words.size(); }
    const std::string& Error() const { return _error; }

    // False, keeping the first reason given.
    bool Fail(std::string reason) {
        if (_error.empty()) {
            _error = std::move(reason);
        }
        return false;
    }

    // Takes the next word. Once an error is set nothing more is read, which lets the readers below
    // make all their reads first and check the results together.
    std::optional<std::string_view> Word(std::string_view wanted) {
        if (!_error.empty()) {
            return std::nullopt;
        }
        if (!More()) {
            Fail("needs " + std::string(wanted));
            return std::nullopt;
        }
        return _words[_next++];
    }

    // The words left, one space apart.
    std::optional<std::string> Rest(std::string_view wanted) {
        const std::optional<std::string_view> first = Word(wanted);
        if (!first) {
            return std::nullopt;
        }
        std::string text(*first);
        // Uses up every word, so that ReadChange finds none left over.
        for (; More(); ++_next) {
            text += ' ';
            text += _words[_next];
        }
        return text;
    }

    std::optional<int> Whole(std::string_view wanted, int low, int high) {
        const std::optional<std::string_view> word = Word(wanted);
        if (!word) {
            return std::nullopt;
        }
        // Words that are not all digits fail here, so a negative number is refused whatever the
        // range.
        const std::optional<int> value = AllDigits(*word) ? ParseInt(*word) : std::nullopt;
        if (!value || *value < low || *value > high) {
            Fail(Quote(*word) + " is not " + std::string(wanted) + " from " + std::to_string(low) + " to " +
                 std::to_string(high));
            return std::nullopt;
        }
        return value;
    }

    std::optional<float> Number(std::string_view wanted, int low, int high) {
        const std::optional<std::string_view> word = Word(wanted);
        if (!word) {
            return std::nullopt;
        }
        return InRange(*word, ParseFloatInvariant(*word), wanted, low, high);
    }

    // Pixels, or a fraction of the screen with its unit: 'w' for x, 'h' for y.
    std::optional<InputScript::Coordinate> Coordinate(char unit, char otherUnit) {
        const std::string wanted = unit == 'w' ? "an x" : "a y";
        std::optional<std::string_view> word = Word(wanted);
        if (!word) {
            return std::nullopt;
        }
        // A unit of the wrong axis, such as "0.5h" for an x, gets its own message with the right
        // spelling.
        if (word->ends_with(otherUnit)) {
            Fail(Quote(*word) + " is " + wanted + ": pixels, or a fraction such as '0.5" + unit + "'");
            return std::nullopt;
        }
        // "0.5w" for an x becomes the number 0.5 with ofScreen set, while "320" stays a count of
        // pixels.
        const bool ofScreen = word->ends_with(unit);
        const std::string_view number = ofScreen ? word->substr(0, word->size() - 1) : *word;
        const int limit = static_cast<int>(InputScript::MaxCoordinate);
        // Fractions and pixels share one limit, and negative values are allowed, so a point may
        // lie off the screen. The whole word is passed along so that an error quotes it with its
        // unit.
        const std::optional<float> value = InRange(*word, ParseFloatInvariant(number), wanted, -limit, limit);
        if (!value) {
            return std::nullopt;
        }
        return InputScript::Coordinate{*value, ofScreen};
    }

    std::optional<InputScript::Point> Point() {
        // x and y are read in separate statements to take their words in order. If x fails,
        // reading y does nothing and the reason given for x stays.
        const std::optional<InputScript::Coordinate> x = Coordinate('w', 'h');
        const std::optional<InputScript::Coordinate> y = Coordinate('h', 'w');
        if (!x || !y) {
            return std::nullopt;
        }
        return InputScript::Point{*x, *y};
    }

    template <class T>
    std::optional<T> Named(std::string_view wanted, Names<T> names) {
        const std::optional<std::string_view> word = Word(wanted);
        if (!word) {
            return std::nullopt;
        }
        // The match is exact, including upper and lower case. A miss lists every word that would
        // have been accepted.
        const auto found =
            std::find_if(names.begin(), names.end(), [&](const auto& name) { return name.first == *word; });
        if (found != names.end()) {
            return found->second;
        }
        std::string known;
        for (const auto& [name, value] : names) {
            known += (known.empty() ? "" : ", ") + std::string(name);
        }
        Fail(Quote(*word) + " is not " + std::string(wanted) + " (" + known + ")");
        return std::nullopt;
    }

private:
    std::optional<float> InRange(std::string_view word, std::optional<float> value, std::string_view wanted, int low,
                                 int high) {
        if (!value || *value < static_cast<float>(low) || *value > static_cast<float>(high)) {
            Fail(Quote(word) + " is not " + std::string(wanted) + " from " + std::to_string(low) + " to " +
                 std::to_string(high));
            return std::nullopt;
        }
        return value;
    }

    std::vector<std::string_view> _words;
    std::size_t _next = 0;
    std::string _error;
};

std::optional<Change> ReadMove(LineReader& line) {
    const std::optional<InputScript::Point> at = line.Point();
    return at ? std::optional<Change>(InputScript::Move{*at}) : std::nullopt;
}

std::optional<Change> ReadMouseButton(LineReader& line, bool pressed) {
    // The button may be left out: "press" alone means button 0.
    const std::optional<int> button = line.More() ? line.Whole("a mouse button", 0, 2) : 0;
    return button ? std::optional<Change>(InputScript::MouseButton{*button, pressed}) : std::nullopt;
}

std::optional<Change> ReadPress(LineReader& line) { return ReadMouseButton(line, true); }

std::optional<Change> ReadRelease(LineReader& line) { return ReadMouseButton(line, false); }

std::optional<Change> ReadTap(LineReader& line) {
    const std::optional<InputScript::Point> at = line.Point();
    return at ? std::optional<Change>(InputScript::Tap{*at}) : std::nullopt;
}

std::optional<Change> ReadDrag(LineReader& line) {
    const std::optional<int> frames = line.Whole("a duration in frames", 1, InputScript::MaxFrame);
    if (!frames) {
        return std::nullopt;
    }
    InputScript::Drag drag{*frames, {}};
    // Points are read until the words run out, so an odd count fails at the last one: "drag 10 0 0
    // 5 5 9" ends with "needs a y".
    while (line.More()) {
        const std::optional<InputScript::Point> point = line.Point();
        if (!point) {
            return std::nullopt;
        }
        drag.Path.push_back(*point);
    }
    if (drag.Path.size() < 2) {
        line.Fail("needs at least two points");
        return std::nullopt;
    }
    return drag;
}

std::optional<Change> ReadKey(LineReader& line) {
    // The reads follow the order of the words in the script, state first and then key, although
    // the fields of Key are filled the other way round.
    const std::optional<bool> pressed = line.Named("down or up", DownUp);
    const std::optional<KeyCode> key = line.Named("a key", KeyNames);
    return pressed && key ? std::optional<Change>(InputScript::Key{*key, *pressed}) : std::nullopt;
}

std::optional<Change> ReadAxis(LineReader& line) {
    const std::optional<std::string_view> name = line.Named("an axis", AxisNames);
    const std::optional<float> value = line.Number("a value", -1, 1);
    return name && value ? std::optional<Change>(InputScript::Axis{std::string(*name), *value}) : std::nullopt;
}

std::optional<Change> ReadButton(LineReader& line) {
    const std::optional<bool> pressed = line.Named("down or up", DownUp);
    const std::optional<std::string_view> name = line.Named("a button", ButtonNames);
    return pressed && name ? std::optional<Change>(InputScript::Button{std::string(*name), *pressed}) : std::nullopt;
}

std::optional<Change> ReadJoypad(LineReader& line) {
    const std::optional<bool> connected = line.Named("connect or disconnect", ConnectDisconnect);
    // A joypad's name may contain spaces, so it takes the rest of the line.
    std::optional<std::string> name = line.Rest("a joypad name");
    return connected && name ? std::optional<Change>(InputScript::Joypad{std::move(*name), *connected}) : std::nullopt;
}

std::optional<Change> ReadTouch(LineReader& line) {
    const std::optional<int> finger = line.Whole("a finger", 0, InputScript::MaxFinger);
    const std::optional<TouchPhase> phase = line.Named("a touch phase", PhaseNames);
    const std::optional<InputScript::Point> at = line.Point();
    if (!finger || !phase || !at) {
        return std::nullopt;
    }
    return InputScript::Finger{*finger, *phase, *at};
}

std::optional<Change> ReadMultiTouch(LineReader& line) {
    const std::optional<bool> enabled = line.Named("on or off", OnOff);
    return enabled ? std::optional<Change>(InputScript::MultiTouch{*enabled}) : std::nullopt;
}

// One kind of change. A Read function that returns nothing must have left a reason in the
// LineReader, because ReadChange decides by that reason alone whether there is a change to use.
struct Verb {
    std::string_view Name;
    std::string_view Usage;
    std::optional<Change> (*Read)(LineReader& line);
};

// A new kind of change needs a row here: the lookup, the list of verbs and the usage in errors all
// come from this table.
constexpr std::array Verbs{
    Verb{"move", "move X Y", ReadMove},
    Verb{"press", "press [BUTTON 0-2]", ReadPress},
    Verb{"release", "release [BUTTON 0-2]", ReadRelease},
    Verb{"tap", "tap X Y", ReadTap},
    Verb{"drag", "drag FRAMES X Y X Y [X Y ...]", ReadDrag},
    Verb{"key", "key down|up NAME", ReadKey},
    Verb{"axis", "axis NAME VALUE", ReadAxis},
    Verb{"button", "button down|up NAME", ReadButton},
    Verb{"joypad", "joypad connect|disconnect NAME", ReadJoypad},
    Verb{"touch", "touch FINGER PHASE X Y", ReadTouch},
    Verb{"multitouch", "multitouch on|off", ReadMultiTouch},
};

std::string VerbList() {
    std::string list;
    for (const Verb& verb : Verbs) {
        list += (list.empty() ? "" : ", ") + std::string(verb.Name);
    }
    return list;
}

// "120", or "+30" for 30 frames after the line above.
std::optional<int> ReadFrame(std::string_view word, int previous, std::string& error) {
    const bool relative = word.starts_with('+');
    const std::string_view digits = relative ? word.substr(1) : word;
    const std::optional<int> value = AllDigits(digits) ? ParseInt(digits) : std::nullopt;
    // After a line at frame 120, "+30" gives 150. On the first line previous is 0, so "+1" is
    // frame 1 and "+0" is refused below. The sum is made in 64 bits, as two large ints could
    // overflow before the range check.
    const std::int64_t frame = std::int64_t{relative ? previous : 0} + value.value_or(0);
    if (!value || frame < 1 || frame > InputScript::MaxFrame) {
        error = Quote(word) + " is not a frame from 1 to " + std::to_string(InputScript::MaxFrame) +
                ", nor +N for N frames after the line above";
        return std::nullopt;
    }
    // Only an absolute frame can end up here, since a relative one never goes back. The same frame
    // again is fine, so several changes can share a frame.
    if (frame < previous) {
        error = "frame " + std::to_string(frame) + " comes before frame " + std::to_string(previous) +
                " of the line above; lines go in time order";
        return std::nullopt;
    }
    return static_cast<int>(frame);
}

std::optional<InputScript::Entry> ReadChange(int frame, const std::vector<std::string_view>& words,
                                             std::string& error) {
    if (words.size() < 2) {
        error = "a frame needs a change after it (" + VerbList() + ")";
        return std::nullopt;
    }
    const auto verb =
        std::find_if(Verbs.begin(), Verbs.end(), [&](const Verb& known) { return known.Name == words[1]; });
    if (verb == Verbs.end()) {
        error = Quote(words[1]) + " is not a change (" + VerbList() + ")";
        return std::nullopt;
    }
    // words[0] is the frame and words[1] the verb, so the values start at the third word. The size
    // check above makes this offset valid even when there are none.
    LineReader line({words.begin() + 2, words.end()});
    std::optional<Change> change = verb->Read(line);
    // Catches surplus values, as in "move 1 2 3", where '3' is one too many. Word cannot fail
    // here: the change was read without an error and More has just found another word.
    if (change && line.More()) {
        line.Fail(Quote(*line.Word("")) + " is one value too many");
    }
    if (!line.Error().empty()) {
        // A bare "move" after its frame gives "move: needs an x; write 'move X Y'".
        error = std::string(verb->Name) + ": " + line.Error() + "; write '" + std::string(verb->Usage) + "'";
        return std::nullopt;
    }
    return InputScript::Entry{frame, std::move(*change)};
}

} // namespace

Vector2 InputScript::Point::Resolve(Vector2 screen) const {
    // On a screen 800 wide, "0.5w" becomes 400, while a plain 400 stays 400 on any screen.
    return {X.OfScreen ? X.Value * screen.x : X.Value, Y.OfScreen ? Y.Value * screen.y : Y.Value};
}

InputScript::Outcome InputScript::Parse(std::string_view text, std::string_view source) {
    // Some editors begin UTF-8 files with this mark. Left in place it would stick to the first
    // word and make the first frame unreadable.
    if (text.starts_with(ByteOrderMark)) {
        text.remove_prefix(ByteOrderMark.size());
    }
    InputScript script;
    int previous = 0;
    int number = 0;
    // The <= gives a text that is empty or ends in a newline one last empty line, which is
    // skipped; start then passes the size and the loop ends. The count goes up for blank and
    // comment lines too, so errors name the line an editor shows.
    for (std::size_t start = 0; start <= text.size(); ++number) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::vector<std::string_view> words = SplitWords(text.substr(start, end - start));
        // Moved on before the check for an empty line, or the continue would read the same line
        // forever.
        start = end + 1;
        if (words.empty()) {
            continue;
        }
        std::string error;
        const std::optional<int> frame = ReadFrame(words.front(), previous, error);
        std::optional<Entry> entry = frame ? ReadChange(*frame, words, error) : std::nullopt;
        if (!entry) {
            // The entries read so far are dropped with the local script.
            return {std::nullopt, std::string(source) + ":" + std::to_string(number + 1) + ": " + error};
        }
        previous = entry->Frame;
        script._entries.push_back(std::move(*entry));
    }
    return {std::move(script), {}};
}

InputScript::Outcome InputScript::Load(const std::string& path) {
    const auto failure = [&path](std::string_view why) {
        return Outcome{std::nullopt, "cannot read the input script '" + path + "': " + std::string(why)};
    };
    // With an error code the check does not throw. A path that does not exist counts as no folder
    // and fails at the open below.
    std::error_code status;
    // Some systems let a folder be opened like a file and fail only on reading, so it is ruled out
    // first for a clearer message.
    if (std::filesystem::is_directory(path, status)) {
        return failure("it is a folder");
    }
    // Binary mode leaves line endings untranslated, so the limit applies to the bytes in the file.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return failure(std::strerror(errno));
    }
    // One byte more than allowed tells a file at the limit from a longer one.
    std::string text(MaxFileBytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer ends the read with the end-of-file and fail bits set, which
    // is the normal case; bad alone means a real read error. gcount then says how much arrived.
    if (file.bad()) {
        return failure("a read failed");
    }
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.size() > MaxFileBytes) {
        return failure("it is longer than " + std::to_string(MaxFileBytes / 1024) + " KiB");
    }
    return Parse(text, path);
}

} // namespace engine
