// Which links leave the game, how the desktop is asked to open them (one argument, no
// shell) and what becomes of a link the desktop cannot open.

#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/support/TempFolder.h"

namespace {

using engine::UrlKind;

// One link and the kind it must be given. The link is a std::string so that it can carry a zero
// byte.
struct UrlCase {
    const char* name;
    std::string url;
    UrlKind kind;
};

// Cut to 60 characters so that the overlong case does not flood the test output.
void PrintTo(const UrlCase& c, std::ostream* os) {
    *os << c.url.substr(0, 60);
}

class UrlTable : public ::testing::TestWithParam<UrlCase> {};

// Both functions are held to the same table, so the classifier and the argument builder cannot
// drift apart. A refused link yields an empty vector, leaving a caller nothing to run.
TEST_P(UrlTable, IsClassifiedAndOnlyAcceptedLinksGetAnArgumentVector) {
    const UrlCase& c = GetParam();
    EXPECT_EQ(engine::ClassifyUrl(c.url), c.kind);
    const std::vector<std::string> argv = engine::OpenerArguments(c.url);
    if (c.kind == UrlKind::Refused) {
        EXPECT_TRUE(argv.empty());
    } else {
        EXPECT_EQ(argv, (std::vector<std::string>{"xdg-open", c.url}));
    }
}

// Accepted links come first, then refusals that each break one rule. Position matters: "@" passes
// in a query but is refused before the host, and "&" is refused even between query parameters. The
// zero-byte case passes its length, 23, since the literal would otherwise stop at the zero. The
// overlong case puts 20 characters in front of the maximum, so it exceeds the limit by 20.
const UrlCase kUrls[] = {
    {"WebPage", "https://example.com", UrlKind::Web},
    {"WebQueryAndFragment", "https://www.example.org/privacy/policy?lang=en#top", UrlKind::Web},
    {"WebPortAndEscapes", "https://sub.example-site.org:8443/a/b%20c%2Fd", UrlKind::Web},
    {"WebAllMarks", "https://example.com/p_1.x~y?k=v+w,z:a@b", UrlKind::Web},
    {"StoreLink", "market://details?id=org.example.minigolf", UrlKind::Store},
    {"StoreLinkDigitsUnderscores", "market://details?id=com.studio_2.golf3d", UrlKind::Store},
    {"PlainHttp", "http://example.com", UrlKind::Refused},
    {"Javascript", "javascript:alert(1)", UrlKind::Refused},
    {"File", "file:///etc/passwd", UrlKind::Refused},
    {"Data", "data:text/html,<b>hi</b>", UrlKind::Refused},
    {"UpperCaseScheme", "HTTPS://example.com", UrlKind::Refused},
    {"LooksLikeAnOption", "--help", UrlKind::Refused},
    {"Empty", "", UrlKind::Refused},
    {"NoHost", "https://", UrlKind::Refused},
    {"HostWithSpace", "https://exa mple.com", UrlKind::Refused},
    {"HostStartsWithHyphen", "https://-example.com", UrlKind::Refused},
    {"EmptyLabel", "https://example..com", UrlKind::Refused},
    {"UserInfo", "https://user@example.com/", UrlKind::Refused},
    {"BadPort", "https://example.com:80a/", UrlKind::Refused},
    {"Semicolon", "https://example.com/;reboot", UrlKind::Refused},
    {"CommandSubstitution", "https://example.com/$(reboot)", UrlKind::Refused},
    {"Backticks", "https://example.com/`id`", UrlKind::Refused},
    {"Pipe", "https://example.com/a|sh", UrlKind::Refused},
    {"Ampersand", "https://example.com/?a=1&b=2", UrlKind::Refused},
    {"Redirect", "https://example.com/a>b", UrlKind::Refused},
    {"Glob", "https://example.com/*", UrlKind::Refused},
    {"SingleQuote", "https://example.com/a'b", UrlKind::Refused},
    {"DoubleQuote", "https://example.com/a\"b", UrlKind::Refused},
    {"Backslash", "https://example.com/a\\b", UrlKind::Refused},
    {"Newline", "https://example.com/a\nb", UrlKind::Refused},
    {"NulByte", std::string("https://example.com/a\0b", 23), UrlKind::Refused},
    {"NonAscii", "https://example.com/caf\xc3\xa9", UrlKind::Refused},
    {"BrokenEscape", "https://example.com/%zz", UrlKind::Refused},
    {"CutEscape", "https://example.com/%2", UrlKind::Refused},
    {"TooLong", "https://example.com/" + std::string(engine::kMaxUrlLength, 'a'), UrlKind::Refused},
    {"StoreIdWithQuote", "market://details?id=org.example.minigolf'", UrlKind::Refused},
    {"StoreIdWithCommand", "market://details?id=org.example;reboot", UrlKind::Refused},
    {"StoreIdWithSecondParameter", "market://details?id=org.example&x=1", UrlKind::Refused},
    {"StoreIdEmpty", "market://details?id=", UrlKind::Refused},
    {"StoreIdOneSegment", "market://details?id=minigolf", UrlKind::Refused},
    {"StoreIdEmptySegment", "market://details?id=org..minigolf", UrlKind::Refused},
    {"StoreIdSegmentStartsWithDigit", "market://details?id=org.1minigolf", UrlKind::Refused},
    {"StoreSearch", "market://search?q=golf", UrlKind::Refused},
};

// The names become part of the test names, which gtest requires to be unique and made of plain
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Links, UrlTable, ::testing::ValuesIn(kUrls),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoreLink, IsBuiltOnlyFromAnApplicationIdentifier) {
    EXPECT_EQ(engine::StoreLink("org.example.minigolf"),
              "market://details?id=org.example.minigolf");
    // An identifier needs at least two non-empty segments, so a single word and a leading or
    // trailing dot fail. The quote, slash, space and query would otherwise end up inside the link.
    for (const char* bad : {"", "minigolf", "org.example.", ".org.example", "org.exam ple",
                            "org.example\"", "org/example", "org.example?id=x"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(engine::IsApplicationId(bad));
        // A bad identifier gives no link at all, so callers have to check the optional before
        // using it.
        EXPECT_EQ(engine::StoreLink(bad), std::nullopt);
    }
}

TEST(OpenerArguments, KeepTheLinkWhole) {
    // What a shell would split or expand stays one argument, byte for byte.
    const std::string url = "https://example.com/a%20b?q=x+y#frag";
    // The second argument replaces the default program, and it also becomes the first element of
    // the vector.
    EXPECT_EQ(engine::OpenerArguments(url, "/usr/bin/opener"),
              (std::vector<std::string>{"/usr/bin/opener", url}));
}

// Runs the desktop opener against real child processes. The log is shared by the whole test
// program, so it is cleared both before and after each test to keep messages from leaking between
// them.
class DesktopOpener : public ::testing::Test {
  protected:
    void SetUp() override { engine::Log::Instance().Clear(); }
    void TearDown() override { engine::Log::Instance().Clear(); }
    static bool Logged(const std::string& line) { return engine::Log::Instance().Contains(line); }

    // A program that writes its argument count and arguments, one a line, to a file.
    std::filesystem::path RecordingProgram() {
        const std::filesystem::path script = folder / "opener.sh";
        // The stream is a temporary, so the script is flushed and closed at the end of this
        // statement; running a file still open for writing can fail. The shell's printf repeats
        // its format for each argument, so one link gives "1" on the first line and the link on
        // the second. A link split in two would give "2" and three lines.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" +
                                     (folder / "args.txt").string() + "\"\n";
        ::chmod(script.c_str(), 0755);
        return script;
    }
    // Call it after WaitAll, or the program may not have written yet. A missing file reads as an
    // empty string.
    std::string RecordedArguments() {
        std::ifstream in(folder / "args.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    testing_support::TempFolder folder;
};

TEST_F(DesktopOpener, HandsTheLinkToTheProgramAsItsOneArgument) {
    engine::DesktopUrlOpener opener(RecordingProgram().string());
    const std::string url = "market://details?id=org.example.minigolf";
    // True means that the program was started, not that the link was opened.
    EXPECT_TRUE(opener.OpenURL(url));
    // The program runs beside the test, so its output and the count of running programs are
    // settled only after this wait.
    opener.WaitAll();
    EXPECT_EQ(RecordedArguments(), "1\n" + url + "\n");
    EXPECT_TRUE(Logged("Opening link: " + url));
    EXPECT_EQ(opener.running(), 0u);
}

// Covers two kinds of failure that surface at different times: a program that starts and then
// exits with an error, and one that cannot be started.
TEST_F(DesktopOpener, AStoreLinkTheDesktopCannotOpenIsLoggedAndTheGameGoesOn) {
    const std::string url = "market://details?id=org.example.minigolf";
    {
        SCOPED_TRACE("the opener fails");
        // The standard "false" command ignores its arguments and exits with 1, which stands for a
        // desktop with no handler for the link.
        engine::DesktopUrlOpener opener("false");
        EXPECT_TRUE(opener.OpenURL(url));
        opener.WaitAll();
        // The message appears only once the exit status has been collected, so it is checked after
        // WaitAll.
        EXPECT_TRUE(
            Logged("Store link not opened on this desktop: " + url + " (false exited with 1)"));
    }
    {
        SCOPED_TRACE("the opener is missing");
        const std::string missing = (folder / "no-such-opener").string();
        engine::DesktopUrlOpener opener(missing);
        // Nothing could be started, so the failure is returned and logged within the call and no
        // wait is needed.
        EXPECT_FALSE(opener.OpenURL(url));
        EXPECT_EQ(opener.running(), 0u);
        EXPECT_TRUE(Logged("Store link not opened on this desktop: " + url + " (" + missing +
                           ": No such file or directory)"));
    }
    {
        SCOPED_TRACE("a web page the opener fails on");
        engine::DesktopUrlOpener opener("false");
        EXPECT_TRUE(opener.OpenURL("https://example.com/"));
        opener.WaitAll();
        // The same failure is worded "Link" and not "Store link" here, so the message depends on
        // the kind of link.
        EXPECT_TRUE(
            Logged("Link not opened on this desktop: https://example.com/ (false exited "
                   "with 1)"));
    }
}

TEST_F(DesktopOpener, ARefusedLinkStartsNothingAndIsLoggedReadably) {
    engine::DesktopUrlOpener opener(RecordingProgram().string());
    // The link holds a line break. It is logged as the four characters \x0a, so the link cannot
    // forge a second log line.
    EXPECT_FALSE(opener.OpenURL("https://example.com/$(reboot)\nInjected line"));
    EXPECT_EQ(opener.running(), 0u);
    // The recording program would have created this file had it run, so its absence backs up the
    // zero count above.
    EXPECT_FALSE(std::filesystem::exists(folder / "args.txt"));
    EXPECT_TRUE(Logged("Link refused: https://example.com/$(reboot)\\x0aInjected line"));
}

// What became of a link: pending while the desktop's program runs, then opened only when it
// exited with 0; known at once when nothing could be started.
TEST_F(DesktopOpener, AFollowedLinkTellsWhetherItOpened) {
    const std::string url = "market://details?id=org.example.minigolf";
    struct Case {
        const char* name;
        std::string program;
        std::string url;
        // Expected straight after the call, before waiting.
        engine::UrlOutcome atOnce;
        // Expected once WaitAll has returned. It equals the first value when no program was
        // started.
        engine::UrlOutcome atEnd;
    };
    const std::string missing = (folder / "no-such-opener").string();
    const Case cases[] = {
        {"opens", "true", url, engine::UrlOutcome::Pending, engine::UrlOutcome::Opened},
        {"the desktop fails on it", "false", url, engine::UrlOutcome::Pending,
         engine::UrlOutcome::NotOpened},
        {"no opener program", missing, url, engine::UrlOutcome::NotOpened,
         engine::UrlOutcome::NotOpened},
        {"refused", "true", "market://details?id=$(reboot)", engine::UrlOutcome::NotOpened,
         engine::UrlOutcome::NotOpened},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::DesktopUrlOpener opener(c.program);
        // The outcome is shared with the opener: the test keeps this one pointer and sees its
        // value change during WaitAll.
        const auto outcome = opener.OpenURLFollowed(c.url);
        ASSERT_NE(outcome, nullptr);
        // A program this short may already have ended, so Pending here relies on the outcome
        // staying unchanged until WaitAll.
        EXPECT_EQ(*outcome, c.atOnce);
        opener.WaitAll();
        EXPECT_EQ(*outcome, c.atEnd);
    }
    // The log is not cleared between the cases, so the line from the failing one is still there.
    EXPECT_TRUE(Logged("Store link not opened on this desktop: " + url + " (false exited with 1)"));
}

TEST(FollowedLinks, OnlyTheDesktopAndTheRecordingOneOpenThem) {
    engine::Log::Instance().Clear();
    engine::LoggingUrlOpener headless;
    // NotOpened although the link is acceptable. The plain OpenURL of this opener returns true for
    // such a link, so a caller who must know whether a page appeared should use the followed form.
    EXPECT_EQ(*headless.OpenURLFollowed("https://example.com/"), engine::UrlOutcome::NotOpened);
    EXPECT_TRUE(
        engine::Log::Instance().Contains("Link not opened (no desktop): https://example.com/"));
    engine::RecordingUrlOpener recording;
    // The recording opener has no process to wait for, so the outcome is final at once.
    EXPECT_EQ(*recording.OpenURLFollowed("https://example.com/"), engine::UrlOutcome::Opened);
    EXPECT_EQ(*recording.OpenURLFollowed("javascript:alert(1)"), engine::UrlOutcome::NotOpened);
    // The refused link must not show up among the opened ones, even when it came in through the
    // followed call.
    EXPECT_EQ(recording.opened, std::vector<std::string>{"https://example.com/"});
    engine::Log::Instance().Clear();
}

TEST(HeadlessOpener, OnlyLogs) {
    engine::Log::Instance().Clear();
    engine::LoggingUrlOpener opener;
    // True says that the link was accepted; nothing is opened in a headless run.
    EXPECT_TRUE(opener.OpenURL("market://details?id=org.example.minigolf"));
    EXPECT_FALSE(opener.OpenURL("file:///etc/passwd"));
    EXPECT_TRUE(engine::Log::Instance().Contains(
        "Link not opened (no desktop): market://details?id=org.example.minigolf"));
    EXPECT_TRUE(engine::Log::Instance().Contains("Link refused: file:///etc/passwd"));
    engine::Log::Instance().Clear();
}

TEST(RecordingOpener, KeepsWhatWasOpenedAndWhatWasRefused) {
    engine::RecordingUrlOpener opener;
    EXPECT_TRUE(opener.OpenURL("https://example.com/"));
    EXPECT_FALSE(opener.OpenURL("javascript:alert(1)"));
    EXPECT_TRUE(opener.OpenURL("https://example.com/"));
    // Repeats are kept in call order, so a test can count how often a link was followed.
    EXPECT_EQ(opener.opened,
              (std::vector<std::string>{"https://example.com/", "https://example.com/"}));
    EXPECT_EQ(opener.refused, (std::vector<std::string>{"javascript:alert(1)"}));
}

TEST(FileUrl, EscapesEverythingButPlainPathCharacters) {
    EXPECT_EQ(engine::FileUrl("/usr/share/minigolf/content/pages/privacy.html"),
              "file:///usr/share/minigolf/content/pages/privacy.html");
    // Slashes and dots stay, while other characters become upper-case hex escapes: a space turns
    // into %20 and ";" into %3B. The accented letter is two bytes in UTF-8 and is escaped byte by
    // byte, as %C3%A9.
    EXPECT_EQ(engine::FileUrl("/opt/Mini Golf/a;b$(c)'d\xc3\xa9.html"),
              "file:///opt/Mini%20Golf/a%3Bb%24%28c%29%27d%C3%A9.html");
    // A relative path has no file link, because it would depend on the working folder.
    EXPECT_EQ(engine::FileUrl("content/pages/privacy.html"), std::nullopt);
}

// A shipped page, added by name: exactly its file link passes, and no other file of the
// machine, near it or not.
TEST(LocalPage, OnlyTheAddedPagesOwnFileLinkPasses) {
    testing_support::TempFolder folder;
    // The space in the folder name makes the escaped link differ from the raw path, which the last
    // refused link below relies on.
    const auto page = folder.Path() / "my pages" / "privacy.html";
    std::filesystem::create_directories(page.parent_path());
    std::ofstream(page) << "<p>hi</p>";
    std::ofstream(folder.Path() / "my pages" / "other.html") << "<p>no</p>";

    engine::RecordingUrlOpener opener;
    EXPECT_EQ(opener.LocalPage("privacy"), std::nullopt);
    // The detour through ".." must be resolved when the page is added, since the link is compared
    // with that of the canonical path.
    opener.AddLocalPage("privacy", folder.Path() / "my pages" / ".." / "my pages" / "privacy.html");
    const auto url = opener.LocalPage("privacy");
    ASSERT_TRUE(url.has_value());
    EXPECT_EQ(*url, engine::FileUrl(std::filesystem::canonical(page)));
    EXPECT_NE(url->find("my%20pages/privacy.html"), std::string::npos);
    EXPECT_TRUE(opener.OpenURL(*url));

    // This neighbour exists on disk, so its refusal cannot be put down to a missing file. The
    // canonical path is absolute, so the optional holds a value and can be dereferenced.
    const std::string other =
        *engine::FileUrl(std::filesystem::canonical(page).parent_path() / "other.html");
    // The match is on the exact text of the link. A query or fragment after it is enough for
    // refusal, and so is the last entry, which names the same page with its space left unescaped.
    for (const std::string& refused :
         {other, *url + "?x", *url + "#top", std::string("file:///etc/passwd"),
          "file://" + std::filesystem::canonical(page).string()}) {
        SCOPED_TRACE(refused);
        EXPECT_FALSE(opener.OpenURL(refused));
    }
    EXPECT_EQ(opener.opened, (std::vector<std::string>{*url}));
    // Another opener was given no page: the same link is refused there.
    EXPECT_EQ(engine::ClassifyUrl(*url), UrlKind::Refused);
    // The free functions know nothing of pages added to an opener, so they give no arguments for
    // this link either.
    EXPECT_EQ(engine::OpenerArguments(*url), std::vector<std::string>{});
}

TEST(LocalPage, AMissingFileIsLoggedAndNotAdded) {
    engine::Log::Instance().Clear();
    testing_support::TempFolder folder;
    engine::LoggingUrlOpener opener;
    // The file was never created. Adding it must not throw: it logs the path and leaves the name
    // unknown.
    opener.AddLocalPage("privacy", folder.Path() / "privacy.html");
    EXPECT_EQ(opener.LocalPage("privacy"), std::nullopt);
    EXPECT_TRUE(engine::Log::Instance().Contains("Local page privacy not found: " +
                                                 (folder.Path() / "privacy.html").string()));
    engine::Log::Instance().Clear();
}

TEST(InstallUrlOpener, AHeadlessRunGetsTheLoggingOneAndAWindowRunTheDesktopOne) {
    for (const bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "window");
        // A new world for each round, so an opener installed by the first cannot satisfy the
        // lookup in the second.
        engine::World world;
        engine::InstallUrlOpener(world, headless);
        engine::UrlOpener* opener = world.services().Get<engine::UrlOpener>();
        ASSERT_NE(opener, nullptr);
        // Each cast is compared with the flag, so the test checks both that the right type is
        // installed and that the other is not.
        EXPECT_EQ(dynamic_cast<engine::LoggingUrlOpener*>(opener) != nullptr, headless);
        EXPECT_EQ(dynamic_cast<engine::DesktopUrlOpener*>(opener) != nullptr, !headless);
    }
}

}  // namespace
