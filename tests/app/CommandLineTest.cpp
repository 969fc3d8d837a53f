#include "app/CommandLine.h"

#include "RunCommand.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace squelbo {
namespace {

TEST(CommandLineTest, ReadsEveryOption) {
    const ParseOutcome parsed = ParseCommandLine(
        {"--headless", "--frames", "300", "--seed", "42", "--data-dir", "/tmp/d", "--content", "/tmp/c"});
    ASSERT_TRUE(parsed.Options) << parsed.Error;
    EXPECT_TRUE(parsed.Options->Headless);
    EXPECT_EQ(parsed.Options->Frames, 300);
    EXPECT_EQ(parsed.Options->Seed, 42u);
    EXPECT_EQ(parsed.Options->DataDir, "/tmp/d");
    EXPECT_EQ(parsed.Options->ContentDir, "/tmp/c");
}

TEST(CommandLineTest, RejectsUnknownFlagsAndBadValuesWithOneLine) {
    const std::array<std::vector<std::string>, 6> bad = {{{"--bogus"},
                                                         {"--frames"},
                                                         {"--frames", "ten"},
                                                         {"--frames", "-1"},
                                                         {"--seed", "1.5"},
                                                         {"--data-dir", ""}}};
    for (const auto& arguments : bad) {
        const ParseOutcome parsed = ParseCommandLine(arguments);
        EXPECT_FALSE(parsed.Options) << arguments.front();
        EXPECT_FALSE(parsed.Error.empty());
        EXPECT_EQ(parsed.Error.find('\n'), std::string::npos);
    }
}

TEST(CommandLineTest, DataFolderFollowsXdg) {
    setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(DefaultDataDir(), "/xdg/squelbo");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(DefaultDataDir(), "/home/player/.local/share/squelbo");
}

std::pair<int, std::string> RunGame(const std::string& arguments) {
    return test::RunCommand(std::string(SQUELBO_BINARY) + " " + arguments);
}

TEST(CommandLineTest, GameRunsTheFirstSceneHeadlessAndSummarises) {
    char folder[] = "/tmp/squelbo-app-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const auto [status, output] =
        RunGame(std::string("--headless --frames 300 --seed 7 --data-dir ") + folder + " --content " + SQUELBO_ASSETS_DIR);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("Ran 300 frames, "), std::string::npos) << output;
    EXPECT_NE(output.find("simulated seconds"), std::string::npos);
    EXPECT_EQ(output.find("[Error]"), std::string::npos) << output;
    std::system((std::string("rm -rf ") + folder).c_str());
}

TEST(CommandLineTest, GameExitsWithStatusTwoOnABadFlag) {
    const auto [status, output] = RunGame("--frames x");
    EXPECT_EQ(status, 2);
    EXPECT_NE(output.find("--frames"), std::string::npos);
    EXPECT_EQ(RunGame("--help").first, 0);
}

} // namespace
} // namespace squelbo
