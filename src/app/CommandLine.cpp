/*
 * Turns the program's arguments into a CommandLine, stopping with an exception at the first one it
 * cannot accept. ParseCommandLine walks the list once from left to right; an option that takes a
 * value fetches it through Need, which moves the shared index past it, and numbers then go through
 * ParseNumber. Forms and ranges are checked here, but no file is opened, so a missing --input file
 * is not noticed at this stage. A later --scene replaces an earlier one, while each --inspect adds
 * to a list.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <regex>
#include <stdexcept>
#include <type_traits>

#include "engine/platform/NumberText.h"

namespace app {

namespace {

// Leaves i on the value, so the caller's loop steps to the next option: for "--seed 7 --headless"
// i goes from 0 to 1 here and to 2 in the loop. The value is taken as it stands, even when it
// begins with dashes.
std::string Need(const std::vector<std::string>& args, std::size_t& i) {
    // This test comes first because the next one reads args[i + 1].
    if (i + 1 >= args.size()) throw std::invalid_argument(args[i] + " needs a value");
    // An empty value names nothing: "--data-dir ''" must not fall back to the home folder.
    if (args[i + 1].empty()) throw std::invalid_argument(args[i] + " needs a value, not \"\"");
    return args[++i];
}

// The whole text must be the number; the option's name is passed only for the message.
template <typename T>
T ParseNumber(const std::string& option, const std::string& text) {
    T value{};
    bool read = false;
    if constexpr (std::is_floating_point_v<T>) {
        const std::optional<double> plain = engine::ParsePlainNumber(text);
        read = plain.has_value();
        if (read) value = static_cast<T>(*plain);
    } else {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // ec catches an empty text and a value too big for T, such as 99999999999 for an int; the
        // end test catches leftovers, as in "540px". For an unsigned T, from_chars takes no minus
        // sign, so a seed of -1 is refused.
        read = ec == std::errc() && end == text.data() + text.size();
    }
    if (!read) throw std::invalid_argument(option + ": \"" + text + "\" is not a number");
    return value;
}

// A --clock of the right form whose year lies before 1 or after 9999 (the years a date-time
// text can hold): the nearest end of that range, so the run goes on with a clock it can
// count with. nullopt for anything else.
std::optional<engine::DateTime> ClockOutOfRange(const std::string& text) {
    // Static, so the pattern is compiled once. The year is held to nine digits, which keeps stoll
    // below within a long long.
    static const std::regex form(
        R"(^(-?[0-9]{1,9})-([0-9]{2})-([0-9]{2})T([0-9]{2}):([0-9]{2}):([0-9]{2})$)");
    std::smatch m;
    if (!std::regex_match(text, m, form)) return std::nullopt;
    const long long year = std::stoll(m[1].str());
    // ParseCommandLine asks here only after ParseIsoDateTime has refused the text, so a year
    // within range means some other part is wrong and the error must stand.
    if (year >= 1 && year <= 9999) return std::nullopt;
    // The rest must still be a real date and time, checked on a year that has every day.
    const std::string rest = text.substr(static_cast<std::size_t>(m.position(2)));
    // 2000 is a leap year, so 12000-02-29T08:00:00 passes as 2000-02-29T08:00:00, while a 30th of
    // February is still refused.
    if (!engine::ParseIsoDateTime("2000-" + rest)) return std::nullopt;
    // Year 0 or -5 gives the earliest date-time, 12000 the latest; the month, day and time given
    // are dropped.
    return year < 1 ? engine::kMinDateTime : engine::kMaxDateTime;
}

}  // namespace

// Written by hand: the default size, the default seed and the one-day limit repeat values from
// CommandLine.h and must change along with them.
const char* UsageText() {
    return "usage: minigolf [--headless] [--data-dir DIR] [--scene NAME] [--screen WxH]\n"
           "                [--seconds S] [--input FILE] [--record FILE] [--inspect TYPE]...\n"
           "                [--dump-tree]\n"
           "                [--seed N] [--clock YYYY-MM-DDTHH:MM:SS] [--screenshot FILE]\n"
           "                [--ads SCRIPT] [--fullscreen] [--verbose] [--help] [--version]\n"
           "\n"
           "  --headless        no window and no sound device, on a virtual clock of 60 frames\n"
           "                    per second; with --seconds prints a JSON report on stdout\n"
           "  --data-dir DIR    keep the save file, preferences and log in DIR\n"
           "  --scene NAME      start in content/scenes/NAME.json\n"
           "  --screen WxH      window or virtual screen size in pixels (default 540x960)\n"
           "  --seconds S       stop after S seconds of real game time (at most a day)\n"
           "  --input FILE      scripted pointer events (JSON): points, or taps on UI elements\n"
           "                    by name, and keys\n"
           "  --record FILE     keep the run's input as an --input file (a relative FILE goes\n"
           "                    into the data folder's records folder, without \"..\")\n"
           "  --inspect TYPE    report the fields of the single instance of a behaviour type\n"
           "  --dump-tree       report every active object with its path, tag and screen rect\n"
           "  --seed N          seed of the random source (default 1)\n"
           "  --clock T         the local date and time the run starts at\n"
           "  --screenshot FILE write a PNG of the last frame (window runs)\n"
           "  --ads SCRIPT      a scripted ad network: reward, close-early, load-fails or\n"
           "                    show-fails (headless runs always script it)\n"
           "  --fullscreen      start in fullscreen (F11 or Alt+Enter toggles)\n"
           "  --verbose         echo the debug log on stderr\n";
}

// Expects the arguments without the program's name, which would be refused as an unknown option.
// --help and --version only set a flag, so a bad option after them still throws.
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine cl;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--fullscreen") {
            cl.fullscreen = true;
        } else if (a == "--dump-tree") {
            cl.dumpTree = true;
        } else if (a == "--verbose") {
            cl.verbose = true;
        } else if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--version") {
            cl.version = true;
        } else if (a == "--data-dir") {
            cl.dataDir = Need(args, i);
        } else if (a == "--scene") {
            cl.scene = Need(args, i);
        } else if (a == "--screen") {
            std::string v = Need(args, i);
            // Split at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" leaves
            // "720x2" for the height, which ParseNumber refuses.
            auto x = v.find('x');
            if (x == std::string::npos)
                throw std::invalid_argument("--screen: expected WxH, got \"" + v + "\"");
            cl.screenWidth = ParseNumber<int>("--screen", v.substr(0, x));
            cl.screenHeight = ParseNumber<int>("--screen", v.substr(x + 1));
            if (cl.screenWidth < 64 || cl.screenHeight < 64 || cl.screenWidth > 8192 ||
                cl.screenHeight > 8192) {
                throw std::invalid_argument("--screen: each side must be 64 to 8192 pixels");
            }
        } else if (a == "--seconds") {
            double s = ParseNumber<double>("--seconds", Need(args, i));
            // Written as negated comparisons so that a NaN, for which both are false, is refused
            // too.
            if (!(s >= 0.0) || !(s <= kMaxSeconds)) {
                throw std::invalid_argument("--seconds must be 0 to " +
                                            std::to_string(static_cast<int>(kMaxSeconds)) +
                                            " (a day of game time)");
            }
            // Zero is not the same as leaving the option out: RunHeadless then runs no frames but
            // prints its report, where without --seconds it runs one second and prints none.
            cl.seconds = s;
        } else if (a == "--input") {
            cl.input = Need(args, i);
        } else if (a == "--record") {
            cl.record = Need(args, i);
            // A relative FILE stays inside the records folder.
            if (cl.record->is_relative()) {
                // Compared part by part, so "a/../b" is refused but a file named "..b" is not. An
                // absolute path skips this check.
                for (const auto& part : *cl.record) {
                    if (part == "..")
                        throw std::invalid_argument("--record: \"" + cl.record->string() +
                                                    "\" goes out of the records folder; a "
                                                    "relative FILE may not hold \"..\"");
                }
            }
        } else if (a == "--inspect") {
            cl.inspect.push_back(Need(args, i));
        } else if (a == "--seed") {
            cl.seed = ParseNumber<std::uint64_t>("--seed", Need(args, i));
        } else if (a == "--clock") {
            std::string v = Need(args, i);
            cl.clock = engine::ParseIsoDateTime(v);
            // Only a text the normal parser refuses gets the second try. When that succeeds, the
            // text as typed is kept beside the moved clock, so the change can be told.
            if (!cl.clock) {
                cl.clock = ClockOutOfRange(v);
                if (cl.clock) cl.clockMovedFrom = v;
            }
            // Reached with no clock when both tries failed.
            if (!cl.clock)
                throw std::invalid_argument("--clock: expected YYYY-MM-DDTHH:MM:SS, got \"" + v +
                                            "\"");
        } else if (a == "--screenshot") {
            cl.screenshot = Need(args, i);
        } else if (a == "--ads") {
            std::string v = Need(args, i);
            engine::AdScript script;
            // script has no value until ParseAdScript succeeds, so it is read only after this
            // test.
            if (!engine::ParseAdScript(v, &script))
                throw std::invalid_argument(
                    "--ads: expected reward, close-early, load-fails or show-fails, got \"" + v +
                    "\"");
            cl.adScript = script;
        } else {
            // There are no positional arguments, so a bare word ends here as well.
            throw std::invalid_argument("unknown option \"" + a + "\"");
        }
    }
    return cl;
}

}  // namespace app
