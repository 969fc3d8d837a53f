#pragma once

#include "data/SaveCipher.h"
#include "data/SaveData.h"
#include "foundation/BuildDetails.h"
#include "src/ShippedGame.h"

#include "engine/storage/Files.h"
#include "engine/storage/Json.h"
#include "engine/test/Harness.h"
#include "engine/test/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace squelbo::test {

// The game's global scene from assets/, whose save data starts up over whatever files a test
// put in the data folder first. Saves use a cipher pair of the tests' own.
class SaveFixture : public ::testing::Test {
protected:
    static engine::EngineConfig Config() {
        return ShippedGameConfig();
    }

public:
    static engine::Aes256Cbc::Key TestKey() {
        return *engine::Aes256Cbc::KeyFromHex("00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff");
    }
    static engine::Aes256Cbc::Iv TestIv() { return *engine::Aes256Cbc::IvFromHex("0f0e0d0c0b0a09080706050403020100"); }

protected:
    SaveFixture() { SaveCipher::UsePair(std::pair{TestKey(), TestIv()}); }

    // Loads the global scene; its save data reads the save file at start.
    SaveData& Start() {
        loadEvents = 0;
        loadConnection = SaveData::LoadEvent.SubscribeScoped([this] { ++loadEvents; });
        EXPECT_TRUE(harness.LoadScene("Global").IsDone());
        harness.RunFrames(1);
        return *SaveData::Instance();
    }

    static std::string SavePath() { return SaveData::SavePath(); }
    static std::string DataPath(std::string_view name) { return engine::Files::DataFilePath(name); }

    // Writes `plain` enciphered as the save file, as the game would.
    static void WriteSave(const std::string& plain) {
        ASSERT_TRUE(engine::Files::WriteAll(SavePath(), SaveCipher::Encipher(plain)));
    }
    static void WriteSave(const nlohmann::json& file) { WriteSave(engine::Json::Dump(file)); }

    static nlohmann::json ReadSave() {
        const engine::ReadResult read = engine::Files::ReadAll(SavePath());
        EXPECT_TRUE(read.Ok);
        const std::optional<std::string> plain = SaveCipher::Decipher(read.Bytes);
        EXPECT_TRUE(plain.has_value());
        return plain ? engine::Json::Parse(*plain).value_or(nlohmann::json()) : nlohmann::json();
    }

    engine::test::LogCapture log;
    engine::test::Harness harness{Config()};
    int loadEvents = 0;
    engine::ScopedConnection loadConnection;
};

} // namespace squelbo::test
