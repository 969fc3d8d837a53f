/*
 * Checks how language codes, POSIX locale names and the locale environment variables are turned
 * into the engine's language names. The three functions differ in what they do without a usable
 * value: an empty code is Unknown, while an empty locale or an environment with nothing set means
 * English. The environment belongs to the whole process, so its tests run in a fixture that saves
 * and restores it.
 */
#include "engine/text/Language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace engine {
namespace {

TEST(LanguageTest, NamesFromIsoCodes) {
    // Chinese needs more than the language: TW, HK and Hant give the traditional form, but an
    // explicit Hans wins over HK. The code must match as a whole, so "english" is not read as
    // "en".
    const std::pair<const char*, const char*> cases[] = {
        {"en", "English"},        {"fr", "French"},   {"de", "German"},
        {"it", "Italian"},        {"ja", "Japanese"}, {"ko", "Korean"},
        {"pt", "Portuguese"},     {"ru", "Russian"},  {"es", "Spanish"},
        {"zh", "ChineseSimplified"},
        {"FR", "French"},         {"pt-BR", "Portuguese"}, {"es_MX", "Spanish"},
        {"zh-CN", "ChineseSimplified"}, {"zh-Hans-HK", "ChineseSimplified"},
        {"zh-TW", "ChineseTraditional"}, {"zh_TW", "ChineseTraditional"},
        {"zh-Hant", "ChineseTraditional"}, {"zh-HK", "ChineseTraditional"},
        {"nl", "Unknown"},        {"", "Unknown"},    {"english", "Unknown"},
    };
    for (const auto& [code, name] : cases) {
        EXPECT_EQ(LanguageNameFromIso639(code), name) << code;
    }
}

TEST(LanguageTest, NamesFromPosixLocales) {
    // The encoding after the dot and the modifier after the at sign do not affect the result.
    EXPECT_EQ(LanguageNameFromLocale("fr_FR.UTF-8"), "French");
    EXPECT_EQ(LanguageNameFromLocale("de_DE@euro"), "German");
    EXPECT_EQ(LanguageNameFromLocale("zh_TW.Big5"), "ChineseTraditional");
    EXPECT_EQ(LanguageNameFromLocale("C"), "English");
    EXPECT_EQ(LanguageNameFromLocale("C.UTF-8"), "English");
    EXPECT_EQ(LanguageNameFromLocale("POSIX"), "English");
    EXPECT_EQ(LanguageNameFromLocale(""), "English");
    EXPECT_EQ(LanguageNameFromLocale("sv_SE.UTF-8"), "Unknown");
}

// Sets the three locale variables for one test and puts the old values back.
class LocaleEnvTest : public ::testing::Test {
protected:
    // A position here is also the position in _saved, so both arrays and the loop bounds must
    // change together.
    static constexpr const char* Names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

    void SetUp() override {
        for (std::size_t index = 0; index < 3; ++index) {
            const char* value = std::getenv(Names[index]);
            // Copies the text, because a later setenv may invalidate the pointer from getenv. An
            // unset variable stays distinct from an empty one, so TearDown can restore either.
            _saved[index] = value == nullptr ? std::nullopt : std::optional<std::string>(value);
        }
    }

    void TearDown() override {
        for (std::size_t index = 0; index < 3; ++index) {
            Set(Names[index], _saved[index] ? _saved[index]->c_str() : nullptr);
        }
    }

    static void Set(const char* name, const char* value) {
        if (value == nullptr) {
            unsetenv(name);
        } else {
            // The 1 allows an existing value to be replaced.
            setenv(name, value, 1);
        }
    }

    static void SetAll(const char* all, const char* messages, const char* lang) {
        Set("LC_ALL", all);
        Set("LC_MESSAGES", messages);
        Set("LANG", lang);
    }

private:
    std::optional<std::string> _saved[3];
};

TEST_F(LocaleEnvTest, FirstNonEmptyVariableWins) {
    SetAll("ja_JP.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8");
    EXPECT_EQ(DeviceLanguageFromLocaleEnv(), "Japanese");
    // An empty variable is passed over just like an unset one.
    SetAll("", "fr_FR.UTF-8", "de_DE.UTF-8");
    EXPECT_EQ(DeviceLanguageFromLocaleEnv(), "French");
    SetAll(nullptr, nullptr, "ru_RU.UTF-8");
    EXPECT_EQ(DeviceLanguageFromLocaleEnv(), "Russian");
    SetAll(nullptr, nullptr, "C");
    EXPECT_EQ(DeviceLanguageFromLocaleEnv(), "English");
    SetAll(nullptr, nullptr, nullptr);
    EXPECT_EQ(DeviceLanguageFromLocaleEnv(), "English");
}

} // namespace
} // namespace engine
