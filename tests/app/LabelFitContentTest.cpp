// Every text the game ships, in every language, laid out with the bundled font in the widget
// label that shows it: it keeps within the label's box, at its own size or, on a label that
// shrinks to fit, no smaller than the engine lets it shrink, and no wrapped line opens on a
// punctuation mark.
#include "foundation/Localization.h"
#include "src/ShippedGame.h"

#include "engine/core/Object.h"
#include "engine/desktop/GlyphAtlas.h"
#include "engine/test/Harness.h"
#include "engine/text/FitText.h"
#include "engine/text/Format.h"
#include "engine/widgets/WidgetLabel.h"
#include "foundation/LocalisableText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace squelbo {
namespace {

using engine::desktop::GlyphAtlas;

// The texts code writes into a label, by the label's object name: each entry gives every text
// the label can show in the current language.
using CodeTexts = std::function<std::vector<std::string>()>;

std::string BossName(int hill) { return Localization::Get(engine::Format("BOSS_Name_{0}", hill)); }
std::string HillTitle(int hill) { return Localization::Get(engine::Format("HILL_Title_{0}", hill)); }

std::vector<std::string> EachHill(const std::function<std::string(int)>& text) {
    std::vector<std::string> texts;
    for (int hill = 1; hill <= 5; ++hill) {
        texts.push_back(text(hill));
    }
    return texts;
}

const std::map<std::string, CodeTexts>& TextsWrittenByCode() {
    static const std::map<std::string, CodeTexts> texts = {
        // The quest card's tracker: the boss to beat over the quests done, at the widest count.
        {"InfoText", [] {
             return EachHill([](int hill) {
                 return engine::Format(Localization::Get("QUESTS_Tracker1"), BossName(hill)) + "\n" +
                        engine::Format(Localization::Get("QUESTS_Tracker2"), 8, 8);
             });
         }},
        {"LevelName", [] { return EachHill(HillTitle); }},
        {"HillName", [] { return EachHill(HillTitle); }},
        {"UnlockText", [] {
             return EachHill([](int hill) { return engine::Format(Localization::Get("MONSTERLOVE_Locked"), HillTitle(hill)); });
         }},
    };
    return texts;
}

struct LabelBox {
    std::string Name;
    int FontSize;
    engine::TextBox Box;
    std::string Key; // the label's text key, or "" when code writes its text

    auto Tie() const { return std::tie(Name, FontSize, Box.Width, Box.Height, Box.Wrap, Box.Shrink, Key); }
    bool operator<(const LabelBox& other) const { return Tie() < other.Tie(); }
};

// The text key a label shows: its localisable text's key, else its own text when that is one.
std::string KeyOf(const engine::Object& object, const engine::WidgetLabel& label, const std::set<std::string>& keys) {
    const LocalisableText* text = object.GetComponent<LocalisableText>();
    if (text == nullptr) {
        return {};
    }
    const std::string& key = text->LocalisationKey.empty() ? label.Text : text->LocalisationKey;
    return keys.count(key) == 1 ? key : std::string();
}

void CollectLabels(const engine::Object& object, const std::set<std::string>& keys, std::set<LabelBox>& boxes) {
    if (const engine::WidgetLabel* label = object.GetComponent<engine::WidgetLabel>()) {
        // What code writes wins over the key the content starts the label with.
        const bool writtenByCode = TextsWrittenByCode().count(object.Name()) == 1;
        LabelBox box{object.Name(), label->FontSize, {label->Width, label->Height, label->Wrap, label->ShrinkToFit},
                     writtenByCode ? std::string() : KeyOf(object, *label, keys)};
        if (!box.Key.empty() || writtenByCode) {
            boxes.insert(box);
        }
    }
    for (const engine::Object* child : object.Children()) {
        CollectLabels(*child, keys, boxes);
    }
}

std::string ReadBundledFont() {
    std::ifstream in(std::string(SQUELBO_ASSETS_DIR) + "/Fonts/DejaVuSans-Bold.ttf", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class LabelFitContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<engine::test::Harness>(ShippedGameConfig());
        Localization::Init();
        const std::set<std::string> keys = ShippedTextKeys();
        ForEachShippedScene([&](const std::vector<engine::Object*>& roots) {
            for (const engine::Object* root : roots) {
                CollectLabels(*root, keys, boxes);
            }
        });
    }

    GlyphAtlas& AtlasOf(int fontSize) {
        std::unique_ptr<GlyphAtlas>& atlas = atlases[fontSize];
        if (atlas == nullptr) {
            std::string error;
            atlas = GlyphAtlas::Create(fontBytes, fontSize, error);
            EXPECT_NE(atlas, nullptr) << error;
        }
        return *atlas;
    }

    // What is wrong with the text in the label, or "" when it fits.
    std::string Misfit(const LabelBox& label, const std::string& text) {
        GlyphAtlas& atlas = AtlasOf(label.FontSize);
        std::u32string lines;
        const engine::FittedText fitted = engine::FitText(
            GlyphAtlas::DecodeUtf8(text), label.Box, atlas.LineHeight(),
            [&atlas](char32_t character) {
                const engine::desktop::Glyph* glyph = atlas.Find(character);
                return glyph != nullptr ? glyph->Advance : 0.0f;
            },
            lines);
        constexpr float slack = 0.5f;
        if (fitted.Width > label.Box.Width + slack) {
            return engine::Format("{0} px wide at scale {1} in a {2} px label", fitted.Width, fitted.Scale, label.Box.Width);
        }
        if (label.Box.Wrap && fitted.Height > label.Box.Height + slack) {
            return engine::Format("{0} px tall at scale {1} in a {2} px label", fitted.Height, fitted.Scale, label.Box.Height);
        }
        constexpr std::u32string_view marks = U"!?:;»";
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const bool lineStart = i == 0 || lines[i - 1] == U'\n';
            if (lineStart && marks.find(lines[i]) != std::u32string_view::npos) {
                return "a line opens on a punctuation mark";
            }
        }
        return {};
    }

    std::unique_ptr<engine::test::Harness> harness;
    std::set<LabelBox> boxes;
    std::string fontBytes = ReadBundledFont();
    std::map<int, std::unique_ptr<GlyphAtlas>> atlases;
};

TEST_F(LabelFitContentTest, EveryShippedTextFitsItsLabelInEveryLanguage) {
    ASSERT_FALSE(fontBytes.empty());
    ASSERT_FALSE(boxes.empty());
    std::set<std::string> codeLabelsSeen;
    for (const std::string& language : Localization::Languages()) {
        Localization::SetLanguage(language);
        for (const LabelBox& label : boxes) {
            std::vector<std::string> texts;
            if (!label.Key.empty()) {
                texts.push_back(Localization::Get(label.Key));
            } else {
                texts = TextsWrittenByCode().at(label.Name)();
                codeLabelsSeen.insert(label.Name);
            }
            for (const std::string& text : texts) {
                const std::string misfit = Misfit(label, text);
                EXPECT_EQ(misfit, "") << language << ", label " << label.Name << " (" << label.Key << "): \"" << text << "\"";
            }
        }
    }
    // Every label the table names is still in the game under that name.
    EXPECT_EQ(codeLabelsSeen.size(), TextsWrittenByCode().size());
}

} // namespace
} // namespace squelbo
